// One 512 x 512 frame decoded and converted by the player, side by side with libtheora's own
// decoding of the same frames and libyuv's conversion of its Y'CbCr output to BGRA: the ratio is
// what reading the Ogg pages and the player's own steps cost on top of the two libraries.
#include "game/video/theoraplayer.h"
#include "support/testclips.h"

#include <benchmark/benchmark.h>
#include <cstring>
#include <libyuv/convert_argb.h>
#include <theora/theoradec.h>

namespace
{
// Width and height of the clip. The player's output and the libyuv buffer are both Size*Size*4
// bytes.
constexpr int Size = 512;
constexpr int Frames = 50;

/// A moving pattern, so that every frame has real picture data to decode.
const std::string& Clip()
{
  // Encoded once, on first use, and shared by both benchmarks, so encoding is outside their timed
  // loops.
  static const std::string clip = [] {
    VideoClips::TheoraEncoder encoder(Size, Size, 25, 40);
    std::vector<uint8_t> pixels(static_cast<size_t>(Size * Size * 4));
    for (int f = 0; f < Frames; ++f)
    {
      for (int y = 0; y < Size; ++y)
        for (int x = 0; x < Size; ++x)
        {
          // Four bytes per pixel; only the first three are written, so the fourth stays zero.
          uint8_t* p = &pixels[static_cast<size_t>((y * Size + x) * 4)];
          // The frame index f shifts every channel, so consecutive frames differ.
          p[0] = static_cast<uint8_t>((x + f * 5) ^ y);
          p[1] = static_cast<uint8_t>(y * 2 - f * 3);
          p[2] = static_cast<uint8_t>((x * y) >> 7);
        }
      encoder.AddFrame(pixels.data(), Size * 4);
    }
    return encoder.Finish();
  }();
  return clip;
}

void OurDecodeAndConvert(benchmark::State& state)
{
  F::Ptr<TheoraPlayer> player(new TheoraPlayer);
  player->Play(TestSupport::MemoryFile(Clip()), true);
  for (auto _ : state)
  {
    // Each iteration advances the player by 40 and then reads the image it produced.
    player->Update(40);
    benchmark::DoNotOptimize(player->GetImage().data());
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(OurDecodeAndConvert)->Unit(benchmark::kMicrosecond);

/// The clip's packets, read once with libogg.
std::vector<std::string> Packets()
{
  const std::string& file = Clip();
  ogg_sync_state sync;
  ogg_sync_init(&sync);
  char* buffer = ogg_sync_buffer(&sync, static_cast<long>(file.size()));
  std::memcpy(buffer, file.data(), file.size());
  ogg_sync_wrote(&sync, static_cast<long>(file.size()));
  ogg_stream_state stream;
  ogg_page page;
  bool started = false;
  std::vector<std::string> packets;
  // The stream is initialised from the first page's serial number, so every page is fed into that
  // one logical stream.
  while (ogg_sync_pageout(&sync, &page) > 0)
  {
    if (!started)
      ogg_stream_init(&stream, ogg_page_serialno(&page));
    started = true;
    ogg_stream_pagein(&stream, &page);
    ogg_packet packet;
    while (ogg_stream_packetout(&stream, &packet) > 0)
      packets.emplace_back(reinterpret_cast<char*>(packet.packet), static_cast<size_t>(packet.bytes));
  }
  ogg_stream_clear(&stream);
  ogg_sync_clear(&sync);
  return packets;
}

void LibtheoraDecodeLibyuvConvert(benchmark::State& state)
{
  const std::vector<std::string> packets = Packets();
  th_info info;
  th_comment comment;
  th_setup_info* setup = nullptr;
  th_info_init(&info);
  th_comment_init(&comment);
  // The first three packets are the Theora headers (info, comment and setup), which must be read
  // before a decoder can be made.
  for (int i = 0; i < 3; ++i)
  {
    ogg_packet packet = {};
    packet.packet = reinterpret_cast<unsigned char*>(const_cast<char*>(packets[static_cast<size_t>(i)].data()));
    packet.bytes = static_cast<long>(packets[static_cast<size_t>(i)].size());
    packet.b_o_s = i == 0;
    th_decode_headerin(&info, &comment, &setup, &packet);
  }
  th_dec_ctx* decoder = th_decode_alloc(&info, setup);
  std::vector<uint8_t> bgra(static_cast<size_t>(Size * Size * 4));
  size_t next = 3;
  for (auto _ : state)
  {
    // At the end of the clip the decoder is recreated and restarts at the first frame packet, so
    // any number of iterations decode real frames.
    if (next == packets.size())
    {
      th_decode_free(decoder);
      decoder = th_decode_alloc(&info, setup);
      next = 3;
    }
    ogg_packet packet = {};
    packet.packet = reinterpret_cast<unsigned char*>(const_cast<char*>(packets[next].data()));
    packet.bytes = static_cast<long>(packets[next].size());
    // The packet number follows the packet's index in the clip.
    packet.packetno = static_cast<ogg_int64_t>(next);
    ++next;
    th_decode_packetin(decoder, &packet, nullptr);
    th_ycbcr_buffer picture;
    th_decode_ycbcr_out(decoder, picture);
    // Converts the decoded 4:2:0 planes into a Size*Size buffer of 4 bytes per pixel, which
    // libyuv's ARGB stores as B, G, R, A in memory.
    libyuv::I420ToARGB(picture[0].data, picture[0].stride, picture[1].data, picture[1].stride, picture[2].data,
                       picture[2].stride, bgra.data(), Size * 4, Size, Size);
    benchmark::DoNotOptimize(bgra.data());
  }
  th_decode_free(decoder);
  th_setup_free(setup);
  th_comment_clear(&comment);
  th_info_clear(&info);
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(LibtheoraDecodeLibyuvConvert)->Unit(benchmark::kMicrosecond);
} // namespace
