// Encoding: every frame is handed to libtheora one step late, so that the last one can be
// marked as the end of the stream.
#include "theoraencoder.h"

#include <cstring>
#include <ogg/ogg.h>
#include <stdexcept>
#include <theora/theoraenc.h>

namespace VideoClips
{
// Holds the libogg stream state, so the header only has to declare Ogg and need not include ogg.h.
struct TheoraEncoder::Ogg
{
  ogg_stream_state stream;
};

TheoraEncoder::TheoraEncoder(int width, int height, int fps, int quality) : width(width), height(height), ogg(new Ogg)
{
  th_info info;
  th_info_init(&info);
  info.frame_width = static_cast<ogg_uint32_t>(width);
  info.frame_height = static_cast<ogg_uint32_t>(height);
  info.pic_width = info.frame_width;
  info.pic_height = info.frame_height;
  info.fps_numerator = static_cast<ogg_uint32_t>(fps);
  info.fps_denominator = 1;
  info.aspect_numerator = 1;
  info.aspect_denominator = 1;
  info.colorspace = TH_CS_ITU_REC_470BG;
  info.pixel_fmt = TH_PF_420;
  info.quality = quality;
  // The granule position keeps the frames since the last keyframe in its low 6 bits, so keyframes
  // are at most 2^6 = 64 frames apart.
  info.keyframe_granule_shift = 6;
  this->encoder = th_encode_alloc(&info);
  th_info_clear(&info);
  if (this->encoder == nullptr)
    throw std::runtime_error("libtheora refused the clip's format");
  // A fixed serial number, so the same frames give the same bytes on every run.
  ogg_stream_init(&this->ogg->stream, 0x7A3C);

  th_comment comment;
  th_comment_init(&comment);
  ogg_packet packet;
  // The first header alone on the first page, as players expect.
  bool first = true;
  // Each header packet goes into the stream; flushing right after the first puts it on a page of
  // its own, and the remaining headers are flushed together afterwards so the first frame starts
  // on a fresh page.
  while (th_encode_flushheader(this->encoder, &comment, &packet) > 0)
  {
    ogg_stream_packetin(&this->ogg->stream, &packet);
    if (first)
      this->Flush(true);
    first = false;
  }
  this->Flush(true);
  th_comment_clear(&comment);
}

TheoraEncoder::~TheoraEncoder()
{
  if (this->encoder != nullptr)
    th_encode_free(this->encoder);
  ogg_stream_clear(&this->ogg->stream);
  delete this->ogg;
}

void TheoraEncoder::Flush(bool all)
{
  ogg_page page;
  // With all, ogg_stream_flush also forces out partly filled pages; otherwise ogg_stream_pageout
  // returns only complete pages and the rest stays buffered for later.
  while (all ? ogg_stream_flush(&this->ogg->stream, &page) > 0 : ogg_stream_pageout(&this->ogg->stream, &page) > 0)
  {
    this->bytes.append(reinterpret_cast<const char*>(page.header), static_cast<size_t>(page.header_len));
    this->bytes.append(reinterpret_cast<const char*>(page.body), static_cast<size_t>(page.body_len));
  }
}

// Encodes the frame held back by AddFrame. AddFrame calls this before overwriting the pending
// planes, so the newest frame always waits until Finish can mark it as the last one.
void TheoraEncoder::Emit(bool last)
{
  if (!this->hasPending)
    return;
  th_ycbcr_buffer planes;
  // The chroma planes are half size in both directions for 4:2:0: a 320×240 frame has 160×120 Cb
  // and Cr planes.
  const int cw = this->width / 2, ch = this->height / 2;
  planes[0] = {this->width, this->height, this->width, reinterpret_cast<unsigned char*>(this->pendingY.data())};
  planes[1] = {cw, ch, cw, reinterpret_cast<unsigned char*>(this->pendingCb.data())};
  planes[2] = {cw, ch, cw, reinterpret_cast<unsigned char*>(this->pendingCr.data())};
  th_encode_ycbcr_in(this->encoder, planes);
  ogg_packet packet;
  while (th_encode_packetout(this->encoder, last ? 1 : 0, &packet) > 0)
    ogg_stream_packetin(&this->ogg->stream, &packet);
  // Mid-stream only complete pages are written out; for the last frame everything left is flushed.
  this->Flush(last);
  this->hasPending = false;
}

void TheoraEncoder::AddFrame(const uint8_t* bgrx, int stride)
{
  this->Emit(false);
  const int cw = this->width / 2, ch = this->height / 2;
  this->pendingY.resize(static_cast<size_t>(this->width * this->height));
  this->pendingCb.resize(static_cast<size_t>(cw * ch));
  this->pendingCr.resize(static_cast<size_t>(cw * ch));
  for (int y = 0; y < this->height; ++y)
  {
    const uint8_t* row = bgrx + static_cast<ptrdiff_t>(y) * stride;
    for (int x = 0; x < this->width; ++x)
    {
      // Bytes are read as blue, green, red; the fourth byte of each pixel is ignored.
      const int b = row[x * 4], g = row[x * 4 + 1], r = row[x * 4 + 2];
      // Studio-range BT.601 luma in fixed point: black gives 16 + (128 >> 8) = 16, white gives 16
      // + ((220 × 255 + 128) >> 8) = 16 + 219 = 235.
      this->pendingY[static_cast<size_t>(y * this->width + x)] =
        static_cast<char>(16 + ((66 * r + 129 * g + 25 * b + 128) >> 8));
    }
  }
  for (int y = 0; y < ch; ++y)
    for (int x = 0; x < cw; ++x)
    {
      int r = 0, g = 0, b = 0;
      for (int dy = 0; dy < 2; ++dy)
        for (int dx = 0; dx < 2; ++dx)
        {
          const uint8_t* p = bgrx + static_cast<ptrdiff_t>(2 * y + dy) * stride + (2 * x + dx) * 4;
          b += p[0];
          g += p[1];
          r += p[2];
        }
      // Averages the 2×2 block with rounding: sums 43 for red become (43 + 2) / 4 = 11.
      r = (r + 2) / 4;
      g = (g + 2) / 4;
      b = (b + 2) / 4;
      // Chroma is centred on 128: for grey, r = g = b, the coefficients add up to zero, so Cb and
      // Cr both come out as 128.
      this->pendingCb[static_cast<size_t>(y * cw + x)] = static_cast<char>(128 + ((-38 * r - 74 * g + 112 * b + 128) >> 8));
      this->pendingCr[static_cast<size_t>(y * cw + x)] = static_cast<char>(128 + ((112 * r - 94 * g - 18 * b + 128) >> 8));
    }
  this->hasPending = true;
}

std::string TheoraEncoder::Finish()
{
  // Emit does nothing when no frame was added, so the file then holds the headers only; the final
  // Flush pushes out any page still buffered.
  this->Emit(true);
  this->Flush(true);
  return this->bytes;
}
} // namespace VideoClips
