// Reading texts and lines from a stream, UTF-8 with an ISO 8859-1 fallback.
#include "framework/io/textreader.h"

#include "framework/memory/memory.h"

#include <algorithm>
#include <climits>
#include <cstring>
#include <string>

namespace F::Io
{
F_IMPLEMENT_CLASS(TextReader, "Io::TextReader", "TXTR", StreamReader);

String TextReader::Decode(const char* bytes, int length)
{
  return String::FromUtf8OrLatin1(bytes, length);
}

String TextReader::ReadAll()
{
  F_ASSERT(this->isOpen);
  if (!this->isOpen)
    return String();
  // Reading starts at the beginning whatever the stream's position was. Sizes of 0 or less, or of
  // INT32_MAX and more, give an empty text.
  this->stream->SeekToBegin();
  const int64_t size = this->stream->GetSize();
  if (size <= 0 || size >= INT32_MAX)
    return String();
  char* buffer = static_cast<char*>(Memory::Alloc(Memory::TempHeap, static_cast<size_t>(size) + 1));
  const int read = this->stream->Read(buffer, static_cast<int>(size));
  // The extra allocated byte holds the terminator. A failed read gives an empty text, and strlen
  // cuts at the first zero byte, so the bytes "ab\0cd" give "ab".
  buffer[read > 0 ? read : 0] = '\0';
  const String text = Decode(buffer, static_cast<int>(std::strlen(buffer)));
  Memory::Free(Memory::TempHeap, buffer);
  return text;
}

String TextReader::ReadLine()
{
  F_ASSERT(this->isOpen);
  if (!this->isOpen || this->stream->Eof())
    return String();
  constexpr int PieceSize = 128;
  char* piece = static_cast<char*>(Memory::Alloc(Memory::TempHeap, PieceSize));
  std::string line;
  bool lineEnded = false;
  while (!lineEnded && !this->stream->Eof())
  {
    // Reading PieceSize - 1 bytes leaves room for the terminator written after them.
    const int read = this->stream->Read(piece, PieceSize - 1);
    if (read <= 0)
      break;
    piece[read] = '\0';
    const char* newline = static_cast<const char*>(std::memchr(piece, '\n', static_cast<size_t>(read)));
    int take = read;
    if (newline != nullptr)
    {
      take = static_cast<int>(newline - piece);
      // The stream has read past the line, so seeking back by the bytes after the '\n' leaves it
      // right behind it. Example: 127 bytes read with '\n' at index 10 give take 10 and a seek of
      // 11 - 127 = -116.
      this->stream->Seek(take + 1 - read, Stream::Current);
      lineEnded = true;
    }
    const size_t zero = std::strlen(piece);
    // A zero byte inside the piece cuts what this piece adds to the line.
    line.append(piece, std::min(static_cast<size_t>(take), zero));
  }
  Memory::Free(Memory::TempHeap, piece);
  // A trailing '\r' is stripped only when a '\n' ended the line; a last line without '\n' keeps
  // it.
  if (lineEnded && !line.empty() && line.back() == '\r')
    line.pop_back();
  return Decode(line.data(), static_cast<int>(line.size()));
}

Array<String> TextReader::ReadLines()
{
  Array<String> lines;
  if (!this->isOpen)
    return lines;
  const int64_t rest = this->stream->GetSize() - this->stream->GetPosition();
  // An unknown or too large rest falls back to reading line by line.
  if (rest <= 0 || rest >= INT32_MAX)
  {
    while (!this->Eof())
      lines.Append(this->ReadLine());
    return lines;
  }
  // One read for the whole rest: line by line a file costs a few system calls per line.
  std::string bytes(static_cast<size_t>(rest), '\0');
  const int read = this->stream->Read(&bytes[0], static_cast<int>(rest));
  bytes.resize(read > 0 ? static_cast<size_t>(read) : 0);
  size_t start = 0;
  // A final '\n' ends the loop without adding an empty line: "a\n\nb\n" gives "a", "" and "b".
  while (start < bytes.size())
  {
    size_t end = bytes.find('\n', start);
    const bool lineEnded = end != std::string::npos;
    if (!lineEnded)
      end = bytes.size();
    const char* line = bytes.data() + start;
    const void* zero = std::memchr(line, '\0', end - start);
    size_t length = zero != nullptr ? static_cast<size_t>(static_cast<const char*>(zero) - line) : end - start;
    if (lineEnded && length > 0 && line[length - 1] == '\r')
      length--;
    lines.Append(Decode(line, static_cast<int>(length)));
    start = end + 1;
  }
  return lines;
}

bool TextReader::Eof() const
{
  return this->stream->Eof();
}
} // namespace F::Io
