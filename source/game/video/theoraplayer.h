#pragma once
// TheoraPlayer: plays the Theora stream of one Ogg file into a picture in memory. Playback time
// advances by the milliseconds the owner passes in, and the player decodes the frames that are
// due. It makes no engine calls, so it may run on any thread; the owner copies the picture into
// its texture on the main thread.
#include "framework/core/ptr.h"
#include "framework/core/refcounted.h"
#include "framework/io/stream.h"
#include "framework/io/uri.h"

#include <cstdint>
#include <ogg/ogg.h>
#include <theora/theora.h>
#include <vector>

class TheoraPlayer : public F::RefCounted
{
  F_DECLARE_CLASS(TheoraPlayer);

public:
  /// Bytes read from the file at a time.
  static constexpr int BlockSize = 4096;
  /// One update catches up at most this much playback time.
  static constexpr int MaxCatchUpMs = 500;
  /// Frames wider or higher than this are refused.
  static constexpr int MaxFrameSize = 2048;

  TheoraPlayer();
  ~TheoraPlayer() override;

  /// Stops, then loads the file and decodes its first frame. False, with a warning, when the
  /// file cannot be opened or holds no usable Theora stream; the player then does not play.
  bool Play(const F::Io::URI& file, bool loop);
  /// The same on a stream of the caller's, which the player opens when it is not open yet.
  bool Play(const F::Ptr<F::Io::Stream>& stream, bool loop);
  /// Ends playback; the last picture stays.
  bool Stop();
  bool IsPlaying() const { return this->playing; }
  bool IsLooping() const { return this->loop; }
  /// The stream's URI, or an empty URI without a stream.
  F::Io::URI GetUri() const;
  /// Advances playback by the milliseconds (clamped to 0..MaxCatchUpMs) and decodes the frames
  /// that are due; sets the new-frame mark when one was decoded.
  bool Update(int milliseconds);

  /// Frames decoded since the headers were last read; -1 right after them.
  int GetDecodedFrames() const { return this->decodedFrames; }
  int GetWidth() const { return this->width; }
  int GetHeight() const { return this->height; }
  /// The last picture: rows of GetWidth() pixels of the bytes blue, green, red, 255.
  const std::vector<uint8_t>& GetImage() const { return this->image; }
  bool HasNewFrame() const { return this->newFrame; }
  void ClearNewFrame() { this->newFrame = false; }

  /// Converts a studio-range BT.601 Y'CbCr picture (4:2:0, 4:2:2 or 4:4:4) into rows of y_width
  /// pixels of the bytes blue, green, red, 255. False, leaving bgra as it was, for a chroma
  /// layout that Theora does not make (halved rows but whole columns).
  static bool ToBgra(const yuv_buffer& picture, uint8_t* bgra);

private:
  int BufferData();
  bool ReadHeaders();
  /// Frees the Ogg and Theora state; the stream stays.
  void ClearDecoder();
  bool DecodeFrame();
  void ConvertFrame();

  F::Ptr<F::Io::Stream> stream;
  bool playing = false;
  bool loop = false;
  bool newFrame = false;
  int decodedFrames = -1;
  uint32_t elapsedMs = 0;
  int width = 0;
  int height = 0;
  std::vector<uint8_t> image;

  ogg_sync_state syncState{};
  ogg_page page{};
  ogg_stream_state streamState{};
  ogg_packet packet{};
  theora_info info{};
  theora_comment comment{};
  theora_state state{};
  bool syncReady = false;
  bool decoderReady = false;
  int headerCount = 0;
};
