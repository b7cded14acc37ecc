#pragma once
// F::Io::TextReader: whole texts and lines read from a stream.
//
// Text files are UTF-8; a text whose bytes are not valid UTF-8 is read one character per byte
// (ISO 8859-1), so files from older tools still load.
#include "framework/io/streamreader.h"
#include "framework/util/array.h"

namespace F::Io
{
class TextReader : public StreamReader
{
  F_DECLARE_CLASS(TextReader);

public:
  TextReader() = default;

  /// The whole stream from its beginning, up to the first zero byte.
  String ReadAll();
  /// The next line without its line end ("\n" or "\r\n"); "" at the end of the stream. The
  /// stream is left right behind the line's '\n'.
  String ReadLine();
  /// Every line up to the end of the stream, as ReadLine gives them; a zero byte ends its
  /// line's text.
  Array<String> ReadLines();
  bool Eof() const;

  /// The text of the bytes: UTF-8 when they are valid UTF-8, else one character per byte.
  static String Decode(const char* bytes, int length);
};
} // namespace F::Io
