#pragma once
// F::Io::TextWriter: texts and lines written to a stream as UTF-8.
#include "framework/io/streamwriter.h"

namespace F::Io
{
class TextWriter : public StreamWriter
{
  F_DECLARE_CLASS(TextWriter);

public:
  TextWriter() = default;

  /// Writes the text's whole UTF-8 form in one stream write; false when it was not written.
  bool Write(const String& text);
  /// The text followed by the line break.
  bool WriteLine(const String& text);
  /// "\r\n" unless set.
  void SetLineBreak(const String& lineBreak) { this->lineBreak = lineBreak; }
  const String& GetLineBreak() const { return this->lineBreak; }

private:
  String lineBreak{"\r\n"};
};
} // namespace F::Io
