// Theora playback: Ogg pages and packets by libogg, frames by libtheora, converted to BGRA.
#include "game/video/theoraplayer.h"

#include "framework/core/debug.h"
#include "framework/io/iodevice.h"

#include <algorithm>
#include <cstring>
#include <libyuv/convert_argb.h>

F_IMPLEMENT_CLASS(TheoraPlayer, "TheoraPlayer", "THVP", F::RefCounted);

namespace
{
using Conversion = int (*)(const uint8_t*, int, const uint8_t*, int, const uint8_t*, int, uint8_t*, int, int, int);

/// libyuv's conversion for the picture's chroma layout, or null for one Theora does not make.
/// libyuv's "ARGB" is the bytes blue, green, red, alpha in memory; its conversions give each
/// chroma sample to all the pixels it covers, as the decoder's planes mean it, and stay within
/// two steps of the exact BT.601 formula.
Conversion ConversionFor(const yuv_buffer& picture)
{
  // Example: 640 x 480 luma with 320 x 240 chroma is 4:2:0, with 320 x 480 it is 4:2:2, and with
  // 640 x 480 it is 4:4:4; 640 x 240 chroma gives null.
  const bool halfColumns = picture.uv_width < picture.y_width;
  if (picture.uv_height < picture.y_height)
    return halfColumns ? libyuv::I420ToARGB : nullptr;
  return halfColumns ? libyuv::I422ToARGB : libyuv::I444ToARGB;
}
} // namespace

TheoraPlayer::TheoraPlayer() = default;

TheoraPlayer::~TheoraPlayer() { this->Stop(); }

bool TheoraPlayer::Play(const F::Io::URI& file, bool loop)
{
  this->Stop();
  F::Ptr<F::Io::Stream> file_stream;
  if (F::Io::IoDevice::HasInstance())
    file_stream = F::Io::IoDevice::Instance()->CreateStream(file);
  if (!file_stream.IsValid())
  {
    F::Warning("TheoraPlayer: Failed to open file: %s", file.AsString().AsCharPtr());
    return false;
  }
  return this->Play(file_stream, loop);
}

bool TheoraPlayer::Play(const F::Ptr<F::Io::Stream>& source, bool loop)
{
  this->Stop();
  if (!source.IsValid())
    return false;
  // A stream the caller has already opened is used as it is; only a closed one is opened, for
  // reading.
  if (!source->IsOpen())
  {
    source->SetAccessMode(F::Io::Stream::ReadAccess);
    if (!source->Open())
    {
      F::Warning("TheoraPlayer: Failed to open file: %s", source->Uri().AsString().AsCharPtr());
      return false;
    }
  }
  this->stream = source;
  this->loop = loop;
  if (!this->ReadHeaders())
  {
    // On failure the decoder state is freed and the stream is closed and dropped, leaving the
    // player as after Stop.
    this->ClearDecoder();
    this->stream->Close();
    this->stream = nullptr;
    this->loop = false;
    return false;
  }
  this->playing = true;
  // Decodes exactly the first frame: decodedFrames is -1 after the headers, so with no time passed
  // 0 - (-1) = 1 frame is due. A file that ends first stops playback here, and Play returns false.
  this->Update(0);
  if (!this->playing)
    F::Warning("TheoraPlayer: %s holds no frame.", source->Uri().AsString().AsCharPtr());
  return this->playing;
}

bool TheoraPlayer::Stop()
{
  this->ClearDecoder();
  if (this->stream.IsValid())
  {
    if (this->stream->IsOpen())
      this->stream->Close();
    this->stream = nullptr;
  }
  this->loop = false;
  this->newFrame = false;
  this->playing = false;
  return true;
}

F::Io::URI TheoraPlayer::GetUri() const { return this->stream.IsValid() ? this->stream->Uri() : F::Io::URI(); }

bool TheoraPlayer::Update(int milliseconds)
{
  if (!this->playing)
    return true;
  // A stall counts for at most MaxCatchUpMs: after a 2000 ms frame only 500 ms are added, so
  // playback falls behind rather than decoding a long burst.
  this->elapsedMs += static_cast<uint32_t>(std::clamp(milliseconds, 0, MaxCatchUpMs));
  // Frames reached by the playback time: at 30000/1001 fps, 1000 ms give 30,000,000 / 1,001,000 =
  // 29 by integer division.
  const int64_t reached = static_cast<int64_t>(this->elapsedMs) * this->info.fps_numerator /
                          (int64_t{1000} * this->info.fps_denominator);
  const int64_t due = std::max<int64_t>(0, reached - this->decodedFrames);
  bool decoded = false;
  // Frames in between are still decoded, since each Theora frame may build on the one before, but
  // only the last is converted; the loop ends early once decoding stopped playback.
  for (int64_t i = 0; i < due && this->playing; ++i)
    decoded = this->DecodeFrame();
  if (decoded)
  {
    this->ConvertFrame();
    this->newFrame = true;
  }
  return true;
}

int TheoraPlayer::BufferData()
{
  // libogg's buffer takes up to BlockSize bytes; a failed read counts as 0, which ReadHeaders
  // takes as the end of data.
  char* buffer = ogg_sync_buffer(&this->syncState, BlockSize);
  const int count = std::max(0, this->stream->Read(buffer, BlockSize));
  ogg_sync_wrote(&this->syncState, count);
  return count;
}

void TheoraPlayer::ClearDecoder()
{
  // Each part is freed only if it was set up, and the marks are reset, so a second call frees
  // nothing twice.
  if (this->headerCount != 0)
    ogg_stream_clear(&this->streamState);
  if (this->decoderReady)
    theora_clear(&this->state);
  if (this->syncReady)
  {
    theora_comment_clear(&this->comment);
    theora_info_clear(&this->info);
    ogg_sync_clear(&this->syncState);
  }
  this->headerCount = 0;
  this->decoderReady = false;
  this->syncReady = false;
}

bool TheoraPlayer::ReadHeaders()
{
  // Also restarts a looping file: everything is rebuilt from the start of the stream, and the
  // frame count and playback time begin again.
  this->ClearDecoder();
  this->stream->Seek(0, F::Io::Stream::Begin);
  ogg_sync_init(&this->syncState);
  theora_info_init(&this->info);
  theora_comment_init(&this->comment);
  this->syncReady = true;
  this->decodedFrames = -1;
  this->elapsedMs = 0;

  // The Theora stream among the streams that begin the file.
  bool searching = true;
  // An Ogg file begins with one first page per stream. The first stream whose first packet decodes
  // as a Theora header is kept and the others are freed. The first later page ends the search and
  // is fed to the Theora stream, when one was found.
  while (searching && this->BufferData() > 0)
  {
    while (searching && ogg_sync_pageout(&this->syncState, &this->page) > 0)
    {
      if (!ogg_page_bos(&this->page))
      {
        if (this->headerCount != 0)
          ogg_stream_pagein(&this->streamState, &this->page);
        searching = false;
        break;
      }
      ogg_stream_state test;
      ogg_stream_init(&test, ogg_page_serialno(&this->page));
      ogg_stream_pagein(&test, &this->page);
      ogg_packet first;
      if (this->headerCount == 0 && ogg_stream_packetout(&test, &first) == 1 &&
          theora_decode_header(&this->info, &this->comment, &first) == 0)
      {
        // The trial stream's state moves over as a copy, so test is not cleared on this path; its
        // buffers now belong to streamState.
        this->streamState = test;
        this->headerCount = 1;
      }
      else
      {
        ogg_stream_clear(&test);
      }
    }
  }
  if (this->headerCount == 0)
  {
    F::Warning("TheoraPlayer: Initialization of the decoder failed.");
    return false;
  }

  // Theora has three headers; the other two come from the stream, fetching a page or more bytes
  // whenever the stream runs out of packets.
  while (this->headerCount < 3)
  {
    int result = 0;
    while (this->headerCount < 3 && (result = ogg_stream_packetout(&this->streamState, &this->packet)) > 0)
    {
      if (theora_decode_header(&this->info, &this->comment, &this->packet) != 0)
      {
        F::Warning("TheoraPlayer: Error parsing Theora stream header.");
        return false;
      }
      ++this->headerCount;
    }
    if (result < 0)
    {
      F::Warning("TheoraPlayer: Error reading Theora stream header.");
      return false;
    }
    if (this->headerCount == 3)
      break;
    if (ogg_sync_pageout(&this->syncState, &this->page) > 0)
      ogg_stream_pagein(&this->streamState, &this->page);
    else if (this->BufferData() == 0)
    {
      F::Warning("TheoraPlayer: End of file while searching for codec headers.");
      return false;
    }
  }

  const int w = static_cast<int>(this->info.width), h = static_cast<int>(this->info.height);
  // Update divides by the frame-rate denominator, and the picture buffer is sized from these
  // numbers, so sizes must lie in 1 to 2048 and both rate parts must be nonzero.
  if (w <= 0 || h <= 0 || w > MaxFrameSize || h > MaxFrameSize || this->info.fps_numerator == 0 ||
      this->info.fps_denominator == 0)
  {
    F::Warning("TheoraPlayer: Unexpected frame size %d x %d or frame rate %u/%u.", w, h, this->info.fps_numerator,
               this->info.fps_denominator);
    return false;
  }
  if (theora_decode_init(&this->state, &this->info) != 0)
  {
    F::Warning("TheoraPlayer: Initialization of the decoder failed.");
    return false;
  }
  this->decoderReady = true;
  // Pages already buffered go into the stream, so the first frame's packet can be taken without
  // another read.
  while (ogg_sync_pageout(&this->syncState, &this->page) > 0)
    ogg_stream_pagein(&this->streamState, &this->page);
  return true;
}

bool TheoraPlayer::DecodeFrame()
{
  bool rewound = false;
  // rewound allows one restart per call: looping rereads the headers from the start, and reaching
  // the end again before a packet stops playback.
  while (ogg_stream_packetout(&this->streamState, &this->packet) <= 0)
  {
    if (this->stream->Eof())
    {
      // A second end without a frame in between: the file has no frames to loop over.
      if (!this->loop || rewound)
      {
        this->Stop();
        return false;
      }
      rewound = true;
      if (!this->ReadHeaders())
      {
        F::Warning("TheoraPlayer: Restarting %s failed; playback stops.", this->GetUri().AsString().AsCharPtr());
        this->Stop();
        return false;
      }
      continue;
    }
    // Every page read is offered to the Theora stream, and libogg's stream takes only pages of its
    // own serial number.
    this->BufferData();
    while (ogg_sync_pageout(&this->syncState, &this->page) > 0)
      ogg_stream_pagein(&this->streamState, &this->page);
  }
  theora_decode_packetin(&this->state, &this->packet);
  ++this->decodedFrames;
  return true;
}

bool TheoraPlayer::ToBgra(const yuv_buffer& picture, uint8_t* bgra)
{
  const Conversion convert = ConversionFor(picture);
  // Output rows are y_width * 4 bytes, 2560 for a 640-pixel picture; libyuv returns 0 on success.
  return convert != nullptr && convert(picture.y, picture.y_stride, picture.u, picture.uv_stride, picture.v,
                                        picture.uv_stride, bgra, picture.y_width * 4, picture.y_width,
                                        picture.y_height) == 0;
}

void TheoraPlayer::ConvertFrame()
{
  yuv_buffer yuv;
  // An unusable picture returns before anything changes, so the previous picture, width and height
  // stay.
  if (theora_decode_YUVout(&this->state, &yuv) != 0 || yuv.y_width <= 0 || yuv.y_height <= 0 ||
      yuv.y_width > MaxFrameSize || yuv.y_height > MaxFrameSize || yuv.uv_width <= 0 || yuv.uv_height <= 0 ||
      ConversionFor(yuv) == nullptr)
    return;
  this->width = yuv.y_width;
  this->height = yuv.y_height;
  this->image.resize(static_cast<size_t>(this->width) * static_cast<size_t>(this->height) * 4);
  ToBgra(yuv, this->image.data());
}
