// Writing texts and lines to a stream.
#include "framework/io/textwriter.h"

#include <cstring>

namespace F::Io
{
F_IMPLEMENT_CLASS(TextWriter, "Io::TextWriter", "TXTW", StreamWriter);

bool TextWriter::Write(const String& text)
{
  F_ASSERT(this->stream.IsValid());
  if (!this->stream.IsValid())
    return false;
  // The byte count of the UTF-8 form, not the character count: a text with umlauts is longer
  // in bytes than in characters.
  const char* bytes = text.AsCharPtr();
  const int count = static_cast<int>(std::strlen(bytes));
  return this->stream->Write(bytes, count) == count;
}

bool TextWriter::WriteLine(const String& text)
{
  const bool written = this->Write(text);
  return this->Write(this->lineBreak) && written;
}
} // namespace F::Io
