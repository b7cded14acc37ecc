// F::Io::TextReader and F::Io::TextWriter: lines, line ends, UTF-8 and the open rules of the
// reader and writer bases.
#include "framework/io/textreader.h"

#include "framework/io/memorystream.h"
#include "framework/io/textwriter.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using F::Ptr;
using F::String;
using namespace F::Io;

namespace
{
// Writes the bytes into a new open memory stream and rewinds it, so a reader starts at the first
// byte.
Ptr<MemoryStream> StreamOf(const std::string& bytes)
{
  Ptr<MemoryStream> stream(new MemoryStream);
  stream->Open();
  stream->Write(bytes.data(), static_cast<int>(bytes.size()));
  stream->SeekToBegin();
  return stream;
}

// Reads the whole stream from its start. Afterwards the position stands at the end, so a caller
// that reads again must seek first.
std::string Bytes(const Ptr<MemoryStream>& stream)
{
  const int64_t size = stream->GetSize();
  stream->SeekToBegin();
  std::string bytes(static_cast<size_t>(size), '\0');
  stream->Read(&bytes[0], static_cast<int>(size));
  return bytes;
}

// Opens a TextReader on the bytes and collects every line of ReadLines as UTF-8 text.
std::vector<std::string> Lines(const std::string& bytes)
{
  Ptr<TextReader> reader(new TextReader);
  reader->SetStream(StreamOf(bytes));
  EXPECT_TRUE(reader->Open());
  std::vector<std::string> lines;
  for (const String& line : reader->ReadLines())
    lines.push_back(line.AsCharPtr());
  return lines;
}
} // namespace

TEST(TextReader, ReadLinesSplitsAtLineFeedsAndDropsCarriageReturns)
{
  const struct
  {
    std::string bytes;
    std::vector<std::string> lines;
  } cases[] = {
    {"a\r\nbb\n\nc", {"a", "bb", "", "c"}},
    {"a\n", {"a"}},
    {"", {}},
    {"x\ry\n", {"x\ry"}},
    {std::string(126, 'p') + "\r\nq", {std::string(126, 'p'), "q"}},
    {std::string("a\0b\r\nc", 6), {"a", "c"}},
  };
  for (const auto& c : cases)
    EXPECT_EQ(Lines(c.bytes), c.lines) << c.bytes;
}

TEST(TextReader, LongLinesAreReadInPiecesAndTheStreamStandsBehindTheLineFeed)
{
  // A 300-character line must come back whole. The stream position of 301 shows the reader
  // consumed exactly the line and its line feed and nothing of the next line.
  const std::string longLine(300, 'z');
  Ptr<MemoryStream> stream = StreamOf(longLine + "\nnext");
  Ptr<TextReader> reader(new TextReader);
  reader->SetStream(stream);
  ASSERT_TRUE(reader->Open());
  EXPECT_EQ(std::string(reader->ReadLine().AsCharPtr()), longLine);
  EXPECT_EQ(stream->GetPosition(), 301);
  EXPECT_EQ(std::string(reader->ReadLine().AsCharPtr()), "next");
  // After the last line Eof is true, and a further ReadLine returns an empty string instead of
  // failing.
  EXPECT_TRUE(reader->Eof());
  EXPECT_TRUE(reader->ReadLine().IsEmpty());
}

// Although the stream was moved to offset 2, ReadAll returns "abc": it reads from the start of the
// stream and ends at the zero byte.
TEST(TextReader, ReadAllStopsAtAZeroByte)
{
  Ptr<TextReader> reader(new TextReader);
  reader->SetStream(StreamOf(std::string("abc\0def", 7)));
  ASSERT_TRUE(reader->Open());
  reader->GetStream()->Seek(2, Stream::Begin);
  EXPECT_EQ(std::string(reader->ReadAll().AsCharPtr()), "abc");
}

// Valid UTF-8 is decoded as such. A byte that does not begin a valid sequence is taken as one
// Latin-1 character, so both inputs give the same text.
TEST(TextReader, Utf8IsDecodedAndOtherBytesAreReadAsLatin1)
{
  EXPECT_EQ(Lines("M\xc3\xbcller\n"), std::vector<std::string>{"M\xc3\xbcller"});
  // "Müller" written one byte per character by an older tool.
  EXPECT_EQ(Lines("M\xfcller\n"), std::vector<std::string>{"M\xc3\xbcller"});
}

TEST(TextWriter, WritesTheWholeUtf8FormAndTheLineBreak)
{
  Ptr<MemoryStream> stream(new MemoryStream);
  stream->Open();
  Ptr<TextWriter> writer(new TextWriter);
  writer->SetStream(stream);
  ASSERT_TRUE(writer->Open());
  // WriteLine ends each line with "\r\n" and writes every byte of a multi-byte UTF-8 character.
  // Reading the stream back from the start yields the same two lines without the carriage returns.
  EXPECT_TRUE(writer->WriteLine("x"));
  EXPECT_TRUE(writer->WriteLine(String::FromUtf8("Stra\xc3\x9f" "e \xe2\x82\xac")));
  EXPECT_EQ(Bytes(stream), "x\r\nStra\xc3\x9f" "e \xe2\x82\xac\r\n");

  Ptr<TextReader> reader(new TextReader);
  reader->SetStream(stream);
  ASSERT_TRUE(reader->Open());
  stream->SeekToBegin();
  const auto lines = reader->ReadLines();
  ASSERT_EQ(lines.Size(), 2);
  EXPECT_EQ(lines[1], String::FromUtf8("Stra\xc3\x9f" "e \xe2\x82\xac"));
}

// Opening a reader fails on a stream without read access. Closing a reader leaves a stream that
// was already open still open. A writer opens a closed stream itself with write access and closes
// it again. A reader with no stream cannot open.
TEST(StreamReader, AnOpenStreamMustAllowTheAccessAndStaysOpen)
{
  Ptr<MemoryStream> writeOnly(new MemoryStream);
  writeOnly->SetAccessMode(Stream::WriteAccess);
  writeOnly->Open();
  Ptr<TextReader> reader(new TextReader);
  reader->SetStream(writeOnly);
  EXPECT_FALSE(reader->Open());

  Ptr<MemoryStream> open = StreamOf("a");
  Ptr<TextReader> second(new TextReader);
  second->SetStream(open);
  ASSERT_TRUE(second->Open());
  second->Close();
  EXPECT_TRUE(open->IsOpen());

  Ptr<MemoryStream> closed(new MemoryStream);
  Ptr<TextWriter> writer(new TextWriter);
  writer->SetStream(closed);
  ASSERT_TRUE(writer->Open());
  EXPECT_EQ(closed->GetAccessMode(), Stream::WriteAccess);
  writer->Close();
  EXPECT_FALSE(closed->IsOpen());
  EXPECT_FALSE(Ptr<TextReader>(new TextReader)->Open());
}
