/*
 * Tests the Theora player on two levels: the static ToBgra conversion of hand-built Y'CbCr buffers
 * in each chroma layout and row order, and whole-clip playback of generated Ogg clips held in
 * memory. Helper code builds the inputs. Picture lays out planes and hands them over as a
 * yuv_buffer. EditPacket and OtherCodecFile re-pack or build Ogg streams with libogg, and
 * BreakingStream makes reads fail after repeated seeks. Playback tests call Play first, then
 * Update with elapsed milliseconds, and inspect GetImage, whose pixels are four bytes in blue,
 * green, red, alpha order. Warnings are caught by a fake console.
 */
#include "game/video/theoraplayer.h"

#include "support/fakeconsole.h"
#include "support/testclips.h"

#include <algorithm>
#include <cstring>
#include <functional>
#include <gtest/gtest.h>
#include <ogg/ogg.h>

using TestSupport::MakeColourClip;
using TestSupport::MemoryFile;
using TestSupport::Rgb;

namespace
{
// The colours are far enough apart that Near tells each frame from its neighbours.
const std::vector<Rgb> Ten = {{200, 30, 30}, {30, 200, 30}, {30, 30, 200}, {200, 200, 30}, {30, 200, 200},
                              {200, 30, 200}, {120, 120, 120}, {240, 240, 240}, {20, 20, 20}, {250, 120, 10}};

/// The centre pixel of the player's picture as red, green, blue.
Rgb Centre(const TheoraPlayer& player)
{
  // Byte offset of the middle row's middle pixel at four bytes per pixel. For 32x32 this is
  // (16*32+16)*4 = 2112.
  const size_t at = (static_cast<size_t>(player.GetHeight() / 2 * player.GetWidth() + player.GetWidth() / 2)) * 4;
  const std::vector<uint8_t>& image = player.GetImage();
  // The pixel is stored blue, green, red, so the bytes are read back in reverse.
  return {image[at + 2], image[at + 1], image[at]};
}

bool Near(Rgb a, Rgb b)
{
  // Each channel may differ by less than 12, which allows for the clip's lossy encoding.
  auto close = [](int x, int y) { return x - y < 12 && y - x < 12; };
  return close(a.r, b.r) && close(a.g, b.g) && close(a.b, b.b);
}

/// The file's packets re-packed into pages after the edit changes packet n (counted from 0 over
/// the whole file; 0 to 2 are the Theora headers).
std::string EditPacket(const std::string& file, int n, const std::function<void(std::string&)>& edit)
{
  // The whole file goes into the sync layer in one write, so ogg_sync_pageout can split all of it
  // into pages without further reads.
  ogg_sync_state sync;
  ogg_sync_init(&sync);
  char* buffer = ogg_sync_buffer(&sync, static_cast<long>(file.size()));
  std::memcpy(buffer, file.data(), file.size());
  ogg_sync_wrote(&sync, static_cast<long>(file.size()));
  // in reads packets from the file. out takes the packets, possibly edited, and forms new pages
  // under the same serial number.
  ogg_stream_state in, out;
  ogg_page page;
  bool started = false;
  int index = 0;
  std::string result;
  // Appends out's finished pages to the result. With flush set, pages are forced out even when not
  // full; otherwise only full pages leave.
  auto write = [&](bool flush) {
    ogg_page p;
    while (flush ? ogg_stream_flush(&out, &p) > 0 : ogg_stream_pageout(&out, &p) > 0)
      result.append(reinterpret_cast<char*>(p.header), static_cast<size_t>(p.header_len))
        .append(reinterpret_cast<char*>(p.body), static_cast<size_t>(p.body_len));
  };
  while (ogg_sync_pageout(&sync, &page) > 0)
  {
    if (!started)
    {
      // Both streams are set up from the serial number of the first page.
      ogg_stream_init(&in, ogg_page_serialno(&page));
      ogg_stream_init(&out, ogg_page_serialno(&page));
      started = true;
    }
    ogg_stream_pagein(&in, &page);
    ogg_packet packet;
    while (ogg_stream_packetout(&in, &packet) > 0)
    {
      // The packet is copied into a string so the edit can change its length as well as its bytes.
      std::string bytes(reinterpret_cast<char*>(packet.packet), static_cast<size_t>(packet.bytes));
      if (index == n)
        edit(bytes);
      // ogg_stream_packetin copies the body into out's own buffer, so pointing the packet at the
      // local string for this call is enough.
      packet.packet = reinterpret_cast<unsigned char*>(bytes.data());
      packet.bytes = static_cast<long>(bytes.size());
      ogg_stream_packetin(&out, &packet);
      // Flushing after each of packets 0 to 2 puts every header on a page of its own. Frame data
      // therefore never shares a page with a header; frame packets fill pages normally.
      write(index < 3);
      ++index;
    }
  }
  // Writes whatever remains as the last, possibly partial, page.
  write(true);
  ogg_stream_clear(&in);
  ogg_stream_clear(&out);
  ogg_sync_clear(&sync);
  return result;
}

/// An Ogg file whose only stream is of another codec.
std::string OtherCodecFile()
{
  ogg_stream_state stream;
  ogg_stream_init(&stream, 5);
  std::string body = "\x01vorbis and nothing else of it";
  ogg_packet packet = {};
  packet.packet = reinterpret_cast<unsigned char*>(body.data());
  packet.bytes = static_cast<long>(body.size());
  // b_o_s marks the packet as the first of its logical stream, where a decoder looks for the
  // codec's identification header.
  packet.b_o_s = 1;
  ogg_stream_packetin(&stream, &packet);
  std::string result;
  ogg_page page;
  while (ogg_stream_flush(&stream, &page) > 0)
    result.append(reinterpret_cast<char*>(page.header), static_cast<size_t>(page.header_len))
      .append(reinterpret_cast<char*>(page.body), static_cast<size_t>(page.body_len));
  ogg_stream_clear(&stream);
  return result;
}

/// A memory file whose reads come up empty once it has been rewound `rewinds` times: a clip that
/// breaks while it is being looped.
class BreakingStream : public F::Io::MemoryStream
{
public:
  // Every call is counted. Once more than one seek has happened since seeks was last set, Read
  // returns nothing and Eof reports true.
  int64_t Seek(int64_t offset, SeekOrigin origin) override
  {
    ++this->seeks;
    return MemoryStream::Seek(offset, origin);
  }
  int Read(void* buffer, int count) override { return this->seeks > 1 ? 0 : MemoryStream::Read(buffer, count); }
  bool Eof() const override { return this->seeks > 1 || MemoryStream::Eof(); }

  // Public so the test can reset the count after its own setup seek.
  int seeks = 0;
};

/// Planes of a Y'CbCr picture in one of Theora's chroma layouts, rows stored top down or, as the
/// decoder hands them out, bottom up with a negative stride.
class Picture
{
public:
  // Luma holds width x height samples, and each chroma plane is shifted down. For example, 16x16
  // in 4:2:0 (shifts 1, 1) gives two 8x8 chroma planes.
  Picture(int width, int height, int xShift, int yShift, bool bottomUp)
    : width(width), height(height), xShift(xShift), yShift(yShift), bottomUp(bottomUp),
      planes{std::vector<uint8_t>(static_cast<size_t>(width * height)),
             std::vector<uint8_t>(static_cast<size_t>((width >> xShift) * (height >> yShift))),
             std::vector<uint8_t>(static_cast<size_t>((width >> xShift) * (height >> yShift)))}
  {
  }

  /// Sample (row, column) of plane 0 (Y'), 1 (Cb) or 2 (Cr), in the plane's own coordinates.
  uint8_t& At(int plane, int row, int column)
  {
    const int w = plane == 0 ? this->width : this->width >> this->xShift;
    const int h = plane == 0 ? this->height : this->height >> this->yShift;
    // In bottom-up pictures, row 0 is stored in the plane's last row, so callers always address
    // rows top down.
    return this->planes[static_cast<size_t>(plane)][static_cast<size_t>((this->bottomUp ? h - 1 - row : row) * w + column)];
  }

  // The returned buffer points into this Picture's planes, so it is only usable while the Picture
  // lives.
  yuv_buffer Buffer()
  {
    yuv_buffer b{};
    b.y_width = this->width;
    b.y_height = this->height;
    b.uv_width = this->width >> this->xShift;
    b.uv_height = this->height >> this->yShift;
    auto top = [&](int plane, int w, int h) {
      // A bottom-up plane starts at its last stored row, and the negative stride walks back from
      // there. For a 16-wide plane of 16 rows, it starts at offset 240 and stride -16 reaches
      // offset 0 at row 15.
      return this->planes[static_cast<size_t>(plane)].data() + (this->bottomUp ? (h - 1) * w : 0);
    };
    b.y_stride = this->bottomUp ? -b.y_width : b.y_width;
    b.uv_stride = this->bottomUp ? -b.uv_width : b.uv_width;
    b.y = top(0, b.y_width, b.y_height);
    b.u = top(1, b.uv_width, b.uv_height);
    b.v = top(2, b.uv_width, b.uv_height);
    return b;
  }

  const int width, height, xShift, yShift;
  const bool bottomUp;

private:
  // Planes 0, 1 and 2 are Y', Cb and Cr.
  std::vector<uint8_t> planes[3];
};

/// The exact integer BT.601 conversion of one studio-range sample.
Rgb ExactRgb(int y, int u, int v)
{
  // Integer BT.601 with eight fractional bits. For example, y = 235 and u = v = 128 give c = 219
  // and (298*219 + 128) >> 8 = 255 in every channel.
  const int c = y - 16, d = u - 128, e = v - 128;
  // Shifts out the fraction and clamps, so out-of-range results saturate at 0 or 255 instead of
  // wrapping.
  auto clamp = [](int x) { return static_cast<uint8_t>(std::clamp(x >> 8, 0, 255)); };
  return {clamp(298 * c + 409 * e + 128), clamp(298 * c - 100 * d - 208 * e + 128), clamp(298 * c + 516 * d + 128)};
}

/// Whether the converted pixel at bgra is opaque and each channel lies within two steps of rgb.
::testing::AssertionResult WithinTwoSteps(const uint8_t* bgra, Rgb rgb)
{
  // A difference of up to two either way is allowed in each channel, so the converter may round
  // differently from ExactRgb.
  auto near = [](int a, int b) { return a - b <= 2 && b - a <= 2; };
  if (near(bgra[2], rgb.r) && near(bgra[1], rgb.g) && near(bgra[0], rgb.b) && bgra[3] == 255)
    return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "got " << int(bgra[2]) << "," << int(bgra[1]) << "," << int(bgra[0]) << ","
                                       << int(bgra[3]) << " for " << int(rgb.r) << "," << int(rgb.g) << ","
                                       << int(rgb.b);
}

// The chroma shifts per layout: 4:2:0 halves both directions, 4:2:2 halves only the width, and
// 4:4:4 halves neither.
const struct Layout
{
  const char* name;
  int xShift, yShift;
} Layouts[] = {{"4:2:0", 1, 1}, {"4:2:2", 1, 0}, {"4:4:4", 0, 0}};
} // namespace

TEST(TheoraPlayer, FlatColoursFollowBt601)
{
  // Each case is a flat Y'CbCr triple and its expected RGB. The out-of-range samples test
  // clamping; for example, 255,255,255 gives red and blue 255, with green (298*239 - 100*127 -
  // 208*127 + 128) >> 8 = 125.
  const struct
  {
    int y, u, v;
    Rgb rgb;
  } cases[] = {
    {16, 128, 128, {0, 0, 0}},      {235, 128, 128, {255, 255, 255}}, {126, 128, 128, {128, 128, 128}},
    {81, 90, 240, {255, 0, 0}},     {145, 54, 34, {0, 255, 1}},       {41, 240, 110, {0, 0, 255}},
    {0, 128, 128, {0, 0, 0}},       {255, 128, 128, {255, 255, 255}}, {255, 255, 255, {255, 125, 255}},
    {16, 240, 240, {179, 0, 226}},  {16, 0, 0, {0, 154, 0}},
  };
  for (const Layout& layout : Layouts)
  {
    for (const auto& c : cases)
    {
      // Bottom up, as the decoder hands its pictures out.
      Picture picture(16, 16, layout.xShift, layout.yShift, true);
      for (int plane = 0; plane < 3; ++plane)
        for (int row = 0; row < 16; ++row)
          for (int column = 0; column < 16; ++column)
            if (plane == 0 || (row < 16 >> layout.yShift && column < 16 >> layout.xShift))
              picture.At(plane, row, column) = static_cast<uint8_t>(plane == 0 ? c.y : plane == 1 ? c.u : c.v);
      std::vector<uint8_t> bgra(16 * 16 * 4);
      // ToBgra returns true when it accepts the buffer's layout.
      ASSERT_TRUE(TheoraPlayer::ToBgra(picture.Buffer(), bgra.data())) << layout.name;
      for (size_t at = 0; at < bgra.size(); at += 4)
        ASSERT_TRUE(WithinTwoSteps(&bgra[at], c.rgb)) << layout.name << " " << c.y << "," << c.u << "," << c.v;
    }
  }
}

// Every sample value, including 0 and 255 in each plane, in every chroma layout Theora makes and
// in both row orders: each pixel takes the chroma sample that covers it.
TEST(TheoraPlayer, PicturesConvertEveryPixelWithItsOwnChroma)
{
  constexpr int Width = 64, Height = 32;
  for (const Layout& layout : Layouts)
  {
    for (bool bottomUp : {false, true})
    {
      Picture picture(Width, Height, layout.xShift, layout.yShift, bottomUp);
      for (int row = 0; row < Height; ++row)
        for (int column = 0; column < Width; ++column)
        {
          const int n = row * Width + column;
          // The uint8_t cast wraps the products. This spreads values over 0..255, so neighbouring
          // pixels get far-apart values and the three planes differ.
          picture.At(0, row, column) = static_cast<uint8_t>(n * 7);
          // Chroma rows and columns beyond the subsampled plane have no sample and are skipped.
          if (row < Height >> layout.yShift && column < Width >> layout.xShift)
          {
            picture.At(1, row, column) = static_cast<uint8_t>(n * 37 + 11);
            picture.At(2, row, column) = static_cast<uint8_t>(n * 101 + 50);
          }
        }
      std::vector<uint8_t> bgra(Width * Height * 4);
      ASSERT_TRUE(TheoraPlayer::ToBgra(picture.Buffer(), bgra.data())) << layout.name;
      for (int row = 0; row < Height; ++row)
        for (int column = 0; column < Width; ++column)
        {
          // The pixel at (row, column) is covered by chroma sample (row >> yShift, column >>
          // xShift). For example, in 4:2:0 pixel (5, 9) uses chroma (2, 4).
          const int cRow = row >> layout.yShift, cColumn = column >> layout.xShift;
          const Rgb exact = ExactRgb(picture.At(0, row, column), picture.At(1, cRow, cColumn), picture.At(2, cRow, cColumn));
          ASSERT_TRUE(WithinTwoSteps(&bgra[static_cast<size_t>((row * Width + column) * 4)], exact))
            << layout.name << (bottomUp ? " bottom up" : " top down") << " at " << row << "," << column;
        }
    }
  }
}

TEST(TheoraPlayer, AChromaLayoutTheoraDoesNotMakeIsRefused)
{
  Picture picture(16, 16, 1, 1, false);
  yuv_buffer halfRowsOnly = picture.Buffer();
  // Widening uv_width to the full 16 while uv_height stays 8 gives full-width chroma with halved
  // rows, which matches none of the three shift pairs.
  halfRowsOnly.uv_width = 16;
  // The output is filled with 7 so the final check shows that a refused buffer leaves it
  // untouched.
  std::vector<uint8_t> bgra(16 * 16 * 4, 7);
  EXPECT_FALSE(TheoraPlayer::ToBgra(halfRowsOnly, bgra.data()));
  EXPECT_EQ(bgra, std::vector<uint8_t>(16 * 16 * 4, 7));
}

TEST(TheoraPlayer, PlayDecodesTheFirstFrameAndPacesTheRestByTheFrameRate)
{
  // Sixty frames of one grey at 32x32, enough for the longest case.
  const std::string clip = MakeColourClip(32, 32, std::vector<Rgb>(60, Rgb{90, 90, 90}));
  const struct
  {
    std::vector<int> updates;
    int frames;
  } cases[] = {{{}, 0}, {{0}, 0}, {{40}, 1}, {{39}, 0}, {{20, 20}, 1}, {{40, 40, 40}, 3}, {{2000}, 12}, {{2000, 2000}, 25}, {{-40}, 0}};
  for (const auto& c : cases)
  {
    F::Ptr<TheoraPlayer> player(new TheoraPlayer);
    ASSERT_TRUE(player->Play(MemoryFile(clip), false));
    // Play's own first picture is already new, yet the decoded count stays at 0.
    EXPECT_EQ(player->GetDecodedFrames(), 0);
    EXPECT_TRUE(player->HasNewFrame());
    EXPECT_EQ(player->GetWidth(), 32);
    for (int ms : c.updates)
      player->Update(ms);
    EXPECT_EQ(player->GetDecodedFrames(), c.frames) << "after " << c.updates.size() << " updates";
  }
}

TEST(TheoraPlayer, AClipEndsOnItsLastPictureOrLoopsToItsFirst)
{
  const std::string clip = MakeColourClip(32, 32, Ten);
  for (bool loop : {false, true})
  {
    F::Ptr<TheoraPlayer> player(new TheoraPlayer);
    ASSERT_TRUE(player->Play(MemoryFile(clip), loop));
    EXPECT_TRUE(Near(Centre(*player), Ten[0]));
    for (int frame = 1; frame < 10; ++frame)
    {
      // Clearing first means HasNewFrame proves that this very update produced the frame.
      player->ClearNewFrame();
      player->Update(40);
      EXPECT_TRUE(player->HasNewFrame());
      EXPECT_TRUE(Near(Centre(*player), Ten[static_cast<size_t>(frame)])) << "frame " << frame;
    }
    player->ClearNewFrame();
    // The update after the tenth frame either rewinds to the first picture, restarting the count
    // at 0, or stops with the last picture kept and no new frame.
    player->Update(40);
    EXPECT_EQ(player->IsPlaying(), loop);
    EXPECT_EQ(player->HasNewFrame(), loop);
    EXPECT_TRUE(Near(Centre(*player), loop ? Ten[0] : Ten[9])) << "loop " << loop;
    if (loop)
    {
      EXPECT_EQ(player->GetDecodedFrames(), 0);
    }
  }
}

TEST(TheoraPlayer, StopKeepsTheLastPictureAndForgetsTheFile)
{
  F::Ptr<TheoraPlayer> player(new TheoraPlayer);
  ASSERT_TRUE(player->Play(MemoryFile(MakeColourClip(32, 32, Ten)), true));
  // Two 40 ms frames advance from Ten[0] to Ten[2].
  player->Update(80);
  EXPECT_TRUE(player->Stop());
  EXPECT_FALSE(player->IsPlaying());
  EXPECT_FALSE(player->HasNewFrame());
  EXPECT_TRUE(Near(Centre(*player), Ten[2]));
  // An update after Stop leaves the picture unchanged.
  player->Update(40);
  EXPECT_TRUE(Near(Centre(*player), Ten[2]));
  EXPECT_TRUE(player->GetUri().AsString().IsEmpty());
}

TEST(TheoraPlayer, BadFilesAreRefusedWithAWarning)
{
  const std::string good = MakeColourClip(32, 32, Ten);
  // Builds an edit that overwrites a single byte of a packet.
  auto setByte = [](size_t at, char value) { return [=](std::string& p) { p[at] = value; }; };
  // Each case holds the file bytes and a fragment of the first warning expected. "first page only"
  // keeps the bytes up to the second "OggS" capture pattern. "too wide" sets byte 10 of packet 0,
  // the identification header, to 1. "cut after the headers" drops the last 30 bytes.
  const struct
  {
    const char* name;
    std::string bytes;
    const char* warning;
  } cases[] = {
    {"empty", "", "Initialization of the decoder failed"},
    {"not Ogg", std::string(5000, 'x'), "Initialization of the decoder failed"},
    {"another codec", OtherCodecFile(), "Initialization of the decoder failed"},
    {"first page only", good.substr(0, good.find("OggS", 4)), "End of file while searching"},
    {"cut in the headers", good.substr(0, 200), "End of file while searching"},
    {"broken comment header", EditPacket(good, 1, setByte(1, 'X')), "Error parsing Theora stream header"},
    {"broken setup header", EditPacket(good, 2, [](std::string& p) { p.resize(12); }), "Error parsing Theora stream header"},
    {"too wide", EditPacket(good, 0, setByte(10, 1)), "Unexpected frame size"},
    {"cut after the headers", good.substr(0, good.size() - 30), "holds no frame"},
  };
  for (const auto& c : cases)
  {
    TestSupport::FakeConsole console;
    F::Ptr<TheoraPlayer> player(new TheoraPlayer);
    EXPECT_FALSE(player->Play(MemoryFile(c.bytes), true)) << c.name;
    EXPECT_FALSE(player->IsPlaying()) << c.name;
    ASSERT_FALSE(console.seen.empty()) << c.name;
    EXPECT_NE(console.seen.front().find(c.warning), std::string::npos) << c.name << ": " << console.seen.front();
    // Update is still called after the failed Play, exercising it on a player that holds no file.
    player->Update(40);
  }
}

TEST(TheoraPlayer, DamagedFramesPlayOnToTheEnd)
{
  const std::string good = MakeColourClip(32, 32, Ten);
  // Packet 5, the third frame, is overwritten with one repeated byte. Packet 4, the second frame,
  // is cut to 3 bytes. Both clips must still start and then play to their end.
  const std::string cases[] = {
                               EditPacket(good, 5, [](std::string& p) { p.assign(p.size(), '\xA5'); }),
                               EditPacket(good, 4, [](std::string& p) { p.resize(3); })};
  for (const std::string& bytes : cases)
  {
    TestSupport::FakeConsole console;
    F::Ptr<TheoraPlayer> player(new TheoraPlayer);
    // On failure, the first console message is shown.
    ASSERT_TRUE(player->Play(MemoryFile(bytes), false)) << (console.seen.empty() ? "" : console.seen.front());
    // Twenty updates of 40 ms cover far more than the ten frames, so playback must have ended.
    for (int i = 0; i < 20; ++i)
      player->Update(40);
    EXPECT_FALSE(player->IsPlaying());
  }
}

// A looping file that yields no frame, or whose headers cannot be read again at its restart,
// must stop instead of restarting for ever.
TEST(TheoraPlayer, ALoopThatCannotRestartStops)
{
  const std::string good = MakeColourClip(32, 32, Ten);
  {
    TestSupport::FakeConsole console;
    F::Ptr<TheoraPlayer> player(new TheoraPlayer);
    // A clip with no frames is refused by Play, even when looping.
    EXPECT_FALSE(player->Play(MemoryFile(MakeColourClip(32, 32, {})), true));
    EXPECT_FALSE(player->IsPlaying());
  }
  {
    TestSupport::FakeConsole console;
    F::Ptr<BreakingStream> stream(new BreakingStream);
    // The clip is written into the stream and rewound. Resetting seeks afterwards leaves only the
    // player's own seeks in the count.
    stream->SetAccessMode(F::Io::Stream::ReadWriteAccess);
    stream->Open();
    stream->Write(good.data(), static_cast<int>(good.size()));
    stream->Seek(0, F::Io::Stream::Begin);
    stream->seeks = 0;
    F::Ptr<TheoraPlayer> player(new TheoraPlayer);
    ASSERT_TRUE(player->Play(F::Ptr<F::Io::Stream>(stream.Get()), true));
    // Twelve updates pass the tenth frame and make the looping player rewind. Once reads come up
    // empty, it must stop and still show the last picture.
    for (int i = 0; i < 12; ++i)
      player->Update(40);
    EXPECT_FALSE(player->IsPlaying());
    EXPECT_TRUE(Near(Centre(*player), Ten[9]));
  }
}

TEST(TheoraPlayer, AMissingFileIsAWarningNotAnError)
{
  TestSupport::FakeConsole console;
  F::Ptr<TheoraPlayer> player(new TheoraPlayer);
  EXPECT_FALSE(player->Play(F::Io::URI("file:///no/such/folder/clip.ogg"), true));
  ASSERT_EQ(console.seen.size(), 1u);
  // rfind with position 0 tests that the message starts with this prefix, severity tag included.
  EXPECT_EQ(console.seen[0].rfind("warning:TheoraPlayer: Failed to open file", 0), 0u) << console.seen[0];
}
