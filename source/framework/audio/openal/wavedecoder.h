#pragma once
// F::Audio::WaveDecoder: 16-bit PCM frames from a WAV (PCM, 8 or 16 bit) or Ogg Vorbis file
// read through a framework stream, so the file may lie in a mounted archive. In-memory wave
// banks decode a file whole; streamed cues decode it piece by piece while they play.
#include "framework/core/ptr.h"
#include "framework/io/stream.h"
#include "framework/util/string.h"

#include <cstdint>
#include <memory>

namespace F::Audio
{
class WaveDecoder
{
public:
  ~WaveDecoder();
  WaveDecoder(const WaveDecoder&) = delete;
  WaveDecoder& operator=(const WaveDecoder&) = delete;

  /// A decoder on an open stream, or null with a warning naming the file when it is neither a
  /// WAV nor an Ogg Vorbis file of one or two channels, or is damaged.
  static std::unique_ptr<WaveDecoder> Open(const Ptr<Io::Stream>& stream, const String& name);

  int Channels() const { return this->channels; }
  int SampleRate() const { return this->rate; }
  /// The file's length in frames.
  int64_t Frames() const { return this->frames; }

  /// Decodes up to maxFrames interleaved frames; the number decoded, 0 at the end, -1 (with a
  /// warning) when the data turns out damaged.
  int Read(int16_t* out, int maxFrames);
  /// Back to the first frame, for looping.
  bool Rewind();

private:
  struct Vorbis;
  WaveDecoder() = default;
  bool OpenWav();
  bool OpenVorbis();
  int ReadWav(int16_t* out, int maxFrames);
  int ReadVorbis(int16_t* out, int maxFrames);

  Ptr<Io::Stream> stream;
  String name;
  std::unique_ptr<Vorbis> vorbis;
  int channels = 0;
  int rate = 0;
  int bitsPerSample = 16;
  int64_t frames = 0;
  int64_t dataStart = 0;
  int64_t position = 0;
};
} // namespace F::Audio
