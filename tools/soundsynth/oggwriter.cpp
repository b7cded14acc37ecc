// Ogg Vorbis encoding of synthesised sounds.
#include "oggwriter.h"

#include <vorbis/vorbisenc.h>

#include <cstdio>
#include <algorithm>

namespace SoundSynth
{
namespace
{
// True only when both the page header and the page body were written in full.
bool WritePage(std::FILE* file, const ogg_page& page)
{
  return std::fwrite(page.header, 1, page.header_len, file) == static_cast<size_t>(page.header_len) &&
         std::fwrite(page.body, 1, page.body_len, file) == static_cast<size_t>(page.body_len);
}
} // namespace

bool WriteOggVorbis(const std::string& path, const std::vector<float>& samples, int channels, int rate,
                    float quality)
{
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (file == nullptr)
    return false;
  vorbis_info info;
  vorbis_info_init(&info);
  // On failure only the info and the open file exist yet, so only those are released.
  if (vorbis_encode_init_vbr(&info, channels, rate, quality) != 0)
  {
    vorbis_info_clear(&info);
    std::fclose(file);
    return false;
  }
  vorbis_comment comment;
  vorbis_comment_init(&comment);
  vorbis_dsp_state dsp;
  vorbis_block block;
  vorbis_analysis_init(&dsp, &info);
  vorbis_block_init(&dsp, &block);
  ogg_stream_state stream;
  ogg_stream_init(&stream, 0x54726d78);

  ogg_packet header, commentHeader, codeHeader;
  // The three Vorbis header packets must lead the stream, and flushing them here puts them on
  // their own pages before any audio page.
  vorbis_analysis_headerout(&dsp, &comment, &header, &commentHeader, &codeHeader);
  ogg_stream_packetin(&stream, &header);
  ogg_stream_packetin(&stream, &commentHeader);
  ogg_stream_packetin(&stream, &codeHeader);
  bool ok = true;
  ogg_page page;
  while (ok && ogg_stream_flush(&stream, &page) != 0)
    ok = WritePage(file, page);

  // Samples are interleaved, so a frame holds one sample per channel; a trailing partial frame is
  // dropped by the integer division.
  const long frames = static_cast<long>(samples.size() / channels);
  constexpr long Chunk = 4096;
  // After the last chunk one more pass runs with a count of 0. For example, 10000 frames give
  // passes of 4096, 4096, 1808 and then 0, which ends the loop.
  for (long start = 0; ok; start += Chunk)
  {
    const long count = start < frames ? std::min(Chunk, frames - start) : 0;
    if (count > 0)
    {
      // The encoder's buffer is planar, one array per channel, so the interleaved samples are
      // split as they are copied.
      float** buffer = vorbis_analysis_buffer(&dsp, static_cast<int>(count));
      for (long i = 0; i < count; ++i)
        for (int c = 0; c < channels; ++c)
          buffer[c][i] = samples[(start + i) * channels + c];
    }
    // A count of 0 marks the end of the stream.
    vorbis_analysis_wrote(&dsp, static_cast<int>(count));
    // Drains every block the analysis can produce. The pageout call below writes only complete
    // pages, leaving the rest buffered in the stream.
    while (vorbis_analysis_blockout(&dsp, &block) == 1)
    {
      vorbis_analysis(&block, nullptr);
      vorbis_bitrate_addblock(&block);
      ogg_packet packet;
      while (vorbis_bitrate_flushpacket(&dsp, &packet) == 1)
      {
        ogg_stream_packetin(&stream, &packet);
        while (ok && ogg_stream_pageout(&stream, &page) != 0)
          ok = WritePage(file, page);
      }
    }
    if (count == 0)
      break;
  }
  // Writes the last, partly filled page that pageout held back.
  while (ok && ogg_stream_flush(&stream, &page) != 0)
    ok = WritePage(file, page);

  ogg_stream_clear(&stream);
  vorbis_block_clear(&block);
  vorbis_dsp_clear(&dsp);
  vorbis_comment_clear(&comment);
  vorbis_info_clear(&info);
  // The file is closed even after a failed write, and a failed close also fails the call.
  return std::fclose(file) == 0 && ok;
}
} // namespace SoundSynth
