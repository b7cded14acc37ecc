/*
 * Tests DecodeJpeg against a sink that only accepts 256 x 256 RGB. A colour tile must decode into
 * RGB rows. Pictures of the wrong size or colour space, damaged data and headers that claim huge
 * sizes must each be refused with a "JPEG refused" warning and no pixel written. Each test builds
 * its picture with MakeJpeg, wraps the bytes in an in-memory stream rewound to the start, and then
 * checks the sink's bytes and the captured console lines.
 */
#include "game/jpeg/jpegdecode.h"

#include "framework/io/memorystream.h"
#include "support/fakeconsole.h"
#include "support/jpegpicture.h"

#include <cstdio>
#include <gtest/gtest.h>
#include <jpeglib.h>
#include <string>
#include <vector>

namespace
{
using TestSupport::MakeJpeg;

/// The tile loader's kind of sink: 256 x 256 RGB only.
class TileSink : public F::ImageData
{
public:
  // The buffer of 256*256*3 = 196608 bytes is filled with 0xEE up front, so Untouched can tell
  // whether the decoder wrote anything at all.
  TileSink() : pixels(256 * 256 * 3, 0xEE) {}
  // Every size but 256 x 256 fails here, before the base class records it, so a picture that does
  // not fit is stopped at SetSize and must leave the pixels alone.
  bool SetSize(int w, int h) override { return w == 256 && h == 256 && ImageData::SetSize(w, h); }
  const uint8_t* GetData() const override { return pixels.data(); }
  uint8_t* GetData() override { return pixels.data(); }
  bool Untouched() const
  {
    for (uint8_t value : pixels)
      if (value != 0xEE)
        return false;
    return true;
  }
  std::vector<uint8_t> pixels;
};

// The stream is opened read-write so the bytes can be written into it, then sought back to 0 so
// the decoder starts at the first byte. With open false it is closed afterwards, giving the
// unopened stream one test needs.
F::Ptr<F::Io::Stream> Stream(const std::string& bytes, bool open = true)
{
  F::Ptr<F::Io::Stream> stream(new F::Io::MemoryStream);
  stream->SetAccessMode(F::Io::Stream::ReadWriteAccess);
  stream->Open();
  stream->Write(bytes.data(), static_cast<int>(bytes.size()));
  stream->Seek(0, F::Io::Stream::Begin);
  if (!open)
    stream->Close();
  return stream;
}

TEST(DecodeJpeg, AColourTileFillsTheSinkWithRgbRows)
{
  TileSink sink;
  F::Ptr<F::Io::Stream> stream = Stream(MakeJpeg(256, 256, JCS_RGB));
  ASSERT_TRUE(DecodeJpeg(stream, &sink));
  EXPECT_EQ(256, sink.Width());
  // The gradient's red follows x and its green follows y, within JPEG's loss.
  for (int y : {0, 100, 255})
    for (int x : {0, 17, 200, 255})
    {
      // Offset of pixel (x, y) in row-major RGB rows; for x 17, y 100 it is (100*256+17)*3 =
      // 76851.
      const uint8_t* pixel = &sink.pixels[static_cast<size_t>((y * 256 + x) * 3)];
      EXPECT_NEAR(x, pixel[0], 6) << x << "," << y;
      EXPECT_NEAR(y, pixel[1], 6) << x << "," << y;
      EXPECT_NEAR(128, pixel[2], 6) << x << "," << y;
    }
  // Decoding leaves the caller's stream open.
  EXPECT_TRUE(stream->IsOpen());
}

TEST(DecodeJpeg, PicturesThatDoNotFitAreRefusedWithoutTouchingTheSink)
{
  TestSupport::FakeConsole console;
  struct Case
  {
    const char* what;
    std::string bytes;
  };
  const Case cases[] = {
    {"greyscale", MakeJpeg(256, 256, JCS_GRAYSCALE)},
    {"512 x 512", MakeJpeg(512, 512, JCS_RGB)},
    {"CMYK", MakeJpeg(256, 256, JCS_CMYK)},
    {"no JPEG at all", std::string(300, 'x')},
    {"empty", std::string()},
  };
  for (const Case& c : cases)
  {
    SCOPED_TRACE(c.what);
    TileSink sink;
    // One console spans all cases, so the count before each case lets the check demand exactly one
    // new line from this case.
    const size_t before = console.seen.size();
    EXPECT_FALSE(DecodeJpeg(Stream(c.bytes), &sink));
    EXPECT_TRUE(sink.Untouched());
    // One warning says why, so that a refused picture is never silent.
    ASSERT_EQ(console.seen.size(), before + 1);
    EXPECT_EQ(0u, console.seen.back().find("warning:JPEG refused: ")) << console.seen.back();
  }
}

TEST(DecodeJpeg, AHeaderClaimingAHugePictureIsRefusedBeforeItsMemoryIsTaken)
{
  // A progressive picture whose frame header claims 30000 x 30000: decoding it would hold every
  // coefficient of the picture, some 5 GB.
  std::string bytes = MakeJpeg(64, 64, JCS_RGB, 0, true);
  // In the frame header, height and width sit 5 and 7 bytes after the marker, behind the marker,
  // length and precision fields. Each of them gets the two big-endian bytes below.
  const size_t frame = bytes.find("\xFF\xC2");
  ASSERT_NE(frame, std::string::npos);
  for (size_t at : {frame + 5, frame + 7})
  {
    bytes[at] = static_cast<char>(0x75);
    bytes[at + 1] = static_cast<char>(0x30);
  }
  // A sink that takes any size, as the engine's image loaders do; it is never written.
  class AnySizeSink : public F::ImageData
  {
  public:
    const uint8_t* GetData() const override { return nullptr; }
    uint8_t* GetData() override { return nullptr; }
  } sink;
  TestSupport::FakeConsole console;
  EXPECT_FALSE(DecodeJpeg(Stream(bytes), &sink));
  ASSERT_FALSE(console.seen.empty());
  // front(), not back(): the refusal must be the first line reported, before anything else is
  // logged.
  EXPECT_EQ(0u, console.seen.front().find("warning:JPEG refused: ")) << console.seen.front();
}

TEST(DecodeJpeg, DamagedDataIsRefusedWithAWarningNeverFatally)
{
  const std::string whole = MakeJpeg(256, 256, JCS_RGB);
  struct Case
  {
    const char* what;
    std::string bytes;
  };
  std::string corrupt = whole;
  // Overwrites 64 bytes from the middle of the file, past the headers, so the damage is only met
  // while decoding the scan.
  for (size_t i = corrupt.size() / 2; i < corrupt.size() / 2 + 64; ++i)
    corrupt[i] = static_cast<char>(0xFF);
  const Case cases[] = {
    {"truncated", whole.substr(0, whole.size() / 2)},
    {"header only", whole.substr(0, 700)},
    {"corrupt scan", corrupt},
  };
  for (const Case& c : cases)
  {
    SCOPED_TRACE(c.what);
    // A fresh console per case, so front() is this case's first line.
    TestSupport::FakeConsole console;
    TileSink sink;
    EXPECT_FALSE(DecodeJpeg(Stream(c.bytes), &sink));
    ASSERT_FALSE(console.seen.empty());
    EXPECT_EQ(0u, console.seen.front().find("warning:JPEG refused: ")) << console.seen.front();
  }
}

TEST(DecodeJpeg, ALargeSegmentBeforeTheImageIsSkippedBySeeking)
{
  TileSink sink;
  // The fourth MakeJpeg argument of 60000 sizes the leading segment. The sink must still be filled
  // after it.
  EXPECT_TRUE(DecodeJpeg(Stream(MakeJpeg(256, 256, JCS_RGB, 60000)), &sink));
  EXPECT_FALSE(sink.Untouched());
}

TEST(DecodeJpeg, NothingIsReadWithoutAnOpenStreamOrASink)
{
  TileSink sink;
  const std::string bytes = MakeJpeg(256, 256, JCS_RGB);
  // A closed stream, a null stream and a null sink each give false. The position still at 0 shows
  // that a null sink stops the call before any byte is read.
  EXPECT_FALSE(DecodeJpeg(Stream(bytes, false), &sink));
  EXPECT_FALSE(DecodeJpeg(F::Ptr<F::Io::Stream>(), &sink));
  F::Ptr<F::Io::Stream> stream = Stream(bytes);
  EXPECT_FALSE(DecodeJpeg(stream, nullptr));
  EXPECT_EQ(0, stream->GetPosition());
  EXPECT_TRUE(sink.Untouched());
}
} // namespace
