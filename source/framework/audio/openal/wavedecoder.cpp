// Decoding WAV and Ogg Vorbis files from framework streams.
#include "framework/audio/openal/wavedecoder.h"

#include "framework/core/debug.h"

#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cstring>

namespace F::Audio
{
namespace
{
// Sample rates outside [8000, 192000] Hz are refused for both formats.
constexpr int MinRate = 8000;
constexpr int MaxRate = 192000;

uint32_t LittleEndian32(const uint8_t* bytes)
{
  // Byte 3 is widened to unsigned before the shift so that it cannot land in the sign bit of an
  // int. The bytes 10 00 00 00 give 16.
  return bytes[0] | (bytes[1] << 8) | (bytes[2] << 16) | (static_cast<uint32_t>(bytes[3]) << 24);
}

uint16_t LittleEndian16(const uint8_t* bytes)
{
  return static_cast<uint16_t>(bytes[0] | (bytes[1] << 8));
}

// This is the fread-style read callback that vorbisfile expects. It returns the number of whole
// items read, and 0 at the end or on an error.
size_t ReadCallback(void* buffer, size_t size, size_t count, void* source)
{
  Io::Stream* stream = static_cast<Io::Stream*>(source);
  const size_t bytes = size * count;
  if (bytes == 0)
    return 0;
  // The request is capped at 2^30 bytes so that it fits the int that Stream::Read takes.
  const int read = stream->Read(buffer, static_cast<int>(bytes > (1u << 30) ? (1u << 30) : bytes));
  return read > 0 ? static_cast<size_t>(read) / size : 0;
}

int SeekCallback(void* source, ogg_int64_t offset, int whence)
{
  Io::Stream* stream = static_cast<Io::Stream*>(source);
  // SEEK_END, and any other value, maps to the end.
  const Io::Stream::SeekOrigin origin = whence == SEEK_SET   ? Io::Stream::Begin
                                        : whence == SEEK_CUR ? Io::Stream::Current
                                                             : Io::Stream::End;
  stream->Seek(offset, origin);
  return 0;
}

long TellCallback(void* source)
{
  return static_cast<long>(static_cast<Io::Stream*>(source)->GetPosition());
}
} // namespace

// Holds the vorbisfile state. The open flag records whether ov_open_callbacks succeeded, since
// ov_clear runs only on an opened file.
struct WaveDecoder::Vorbis
{
  OggVorbis_File file{};
  bool open = false;
  ~Vorbis()
  {
    if (this->open)
      ov_clear(&this->file);
  }
};

WaveDecoder::~WaveDecoder() = default;

std::unique_ptr<WaveDecoder> WaveDecoder::Open(const Ptr<Io::Stream>& stream, const String& name)
{
  F_ASSERT(stream.IsValid() && stream->IsOpen());
  std::unique_ptr<WaveDecoder> decoder(new WaveDecoder);
  decoder->stream = stream;
  decoder->name = name;
  char magic[4] = {};
  // Seeking back to 0 lets the format reader see the file from its first byte.
  const bool read = stream->Read(magic, 4) == 4 && stream->Seek(0, Io::Stream::Begin) == 0;
  bool ok = false;
  if (read && std::memcmp(magic, "RIFF", 4) == 0)
    ok = decoder->OpenWav();
  else if (read && std::memcmp(magic, "OggS", 4) == 0)
    ok = decoder->OpenVorbis();
  else
    Warning("Audio: '%s' is neither a WAV nor an Ogg Vorbis file.", name.AsCharPtr());
  if (!ok)
    return nullptr;
  return decoder;
}

bool WaveDecoder::OpenWav()
{
  uint8_t header[12];
  // The RIFF header is 12 bytes: the tag, a size, and WAVE at offset 8.
  if (this->stream->Read(header, 12) != 12 || std::memcmp(header + 8, "WAVE", 4) != 0)
  {
    Warning("Audio: '%s' has no WAVE header.", this->name.AsCharPtr());
    return false;
  }
  const int64_t size = this->stream->GetSize();
  bool haveFormat = false;
  for (;;)
  {
    uint8_t chunk[8];
    if (this->stream->Read(chunk, 8) != 8)
    {
      Warning("Audio: '%s' has no PCM data.", this->name.AsCharPtr());
      return false;
    }
    // Each chunk starts with a 4-byte id and a little-endian 32-bit size, and its body begins
    // right after them.
    const int64_t chunkSize = LittleEndian32(chunk + 4);
    const int64_t chunkStart = this->stream->GetPosition();
    if (std::memcmp(chunk, "fmt ", 4) == 0)
    {
      uint8_t format[16];
      if (chunkSize < 16 || this->stream->Read(format, 16) != 16)
        break;
      // In the fmt body, tag 1 is integer PCM, with channels at offset 2, the rate at 4 and bits
      // per sample at 14. A fmt body longer than 16 bytes is skipped by the seek to the next
      // chunk.
      const int tag = LittleEndian16(format);
      this->channels = LittleEndian16(format + 2);
      this->rate = static_cast<int>(LittleEndian32(format + 4));
      this->bitsPerSample = LittleEndian16(format + 14);
      if (tag != 1 || this->channels < 1 || this->channels > 2 || this->rate < MinRate || this->rate > MaxRate ||
          (this->bitsPerSample != 8 && this->bitsPerSample != 16))
      {
        Warning("Audio: '%s' is no 8 or 16 bit PCM of one or two channels.", this->name.AsCharPtr());
        return false;
      }
      haveFormat = true;
    }
    else if (std::memcmp(chunk, "data", 4) == 0)
    {
      // A data chunk that comes before any fmt chunk counts as damaged.
      if (!haveFormat)
        break;
      const int frameBytes = this->channels * this->bitsPerSample / 8;
      // A data size beyond the file's end, as written by recorders that never finished it,
      // plays what is there.
      const int64_t bytes = std::min(chunkSize, size - chunkStart);
      this->dataStart = chunkStart;
      // Example: 16-bit stereo has 4 bytes per frame, so 1000 data bytes hold 250 frames. The
      // stream is left at the start of the data, where ReadWav begins.
      this->frames = bytes / frameBytes;
      return true;
    }
    // Chunks are padded to even sizes.
    const int64_t next = chunkStart + chunkSize + (chunkSize & 1);
    // Example: a chunk of 17 bytes whose body starts at offset 36 is followed by the next chunk at
    // 54.
    if (next > size || this->stream->Seek(next, Io::Stream::Begin) != next)
      break;
  }
  Warning("Audio: '%s' is a damaged WAV file.", this->name.AsCharPtr());
  return false;
}

bool WaveDecoder::OpenVorbis()
{
  this->vorbis.reset(new Vorbis);
  // There is no close callback, so the stream stays owned by the decoder's Ptr.
  const ov_callbacks callbacks{ReadCallback, SeekCallback, nullptr, TellCallback};
  if (ov_open_callbacks(this->stream.Get(), &this->vorbis->file, nullptr, 0, callbacks) != 0)
  {
    Warning("Audio: '%s' is a damaged Ogg Vorbis file.", this->name.AsCharPtr());
    return false;
  }
  this->vorbis->open = true;
  const vorbis_info* info = ov_info(&this->vorbis->file, -1);
  // With -1, ov_info gives the current section's info and ov_pcm_total gives the total frames over
  // all sections. A negative total is an error from vorbisfile.
  const ogg_int64_t total = ov_pcm_total(&this->vorbis->file, -1);
  if (info == nullptr || info->channels < 1 || info->channels > 2 || info->rate < MinRate || info->rate > MaxRate ||
      total < 0)
  {
    Warning("Audio: '%s' is no Ogg Vorbis file of one or two channels.", this->name.AsCharPtr());
    return false;
  }
  this->channels = info->channels;
  this->rate = static_cast<int>(info->rate);
  this->frames = total;
  return true;
}

int WaveDecoder::Read(int16_t* out, int maxFrames)
{
  F_ASSERT(maxFrames >= 0);
  // A WAV decoder has no Vorbis state, so that pointer chooses the format.
  return this->vorbis ? this->ReadVorbis(out, maxFrames) : this->ReadWav(out, maxFrames);
}

int WaveDecoder::ReadWav(int16_t* out, int maxFrames)
{
  const int64_t left = this->frames - this->position;
  // Reading never goes past the data chunk. With 100 frames left and 4096 asked for, 100 are read,
  // and at the end 0 is returned.
  const int wanted = static_cast<int>(std::min<int64_t>(maxFrames, left));
  if (wanted <= 0)
    return 0;
  const int samples = wanted * this->channels;
  int bytes = samples * this->bitsPerSample / 8;
  // 8-bit samples are read into the back half of the output and widened front to back.
  uint8_t* raw = this->bitsPerSample == 8 ? reinterpret_cast<uint8_t*>(out) + samples : reinterpret_cast<uint8_t*>(out);
  if (this->stream->Read(raw, bytes) != bytes)
  {
    Warning("Audio: '%s' ends inside its PCM data.", this->name.AsCharPtr());
    return -1;
  }
  // Unsigned 8-bit samples centre on 128, so 255 becomes 32512 and 0 becomes -32768. Writing
  // out[i] touches bytes 2i and 2i+1, which lie below raw[i+1] at byte samples+i+1, so no unread
  // byte is overwritten. 16-bit samples are assembled little-endian whatever the host's byte
  // order.
  if (this->bitsPerSample == 8)
    for (int i = 0; i < samples; ++i)
      out[i] = static_cast<int16_t>((raw[i] - 128) * 256);
  else
    for (int i = 0; i < samples; ++i)
      out[i] = static_cast<int16_t>(LittleEndian16(raw + 2 * i));
  this->position += wanted;
  return wanted;
}

int WaveDecoder::ReadVorbis(int16_t* out, int maxFrames)
{
  const int frameBytes = 2 * this->channels;
  int done = 0;
  while (done < maxFrames)
  {
    int section = 0;
    // Asks for little-endian (0), 16-bit (2), signed (1) samples, written after the frames already
    // done. ov_read returns a byte count: 0 at the end and negative on an error.
    const long read = ov_read(&this->vorbis->file, reinterpret_cast<char*>(out + done * this->channels),
                              (maxFrames - done) * frameBytes, 0, 2, 1, &section);
    if (read == 0)
      break;
    // A chained file whose later section changes the channel count cannot be played on.
    const vorbis_info* info = ov_info(&this->vorbis->file, section);
    if (read < 0 || info == nullptr || info->channels != this->channels)
    {
      Warning("Audio: '%s' holds damaged Ogg Vorbis data.", this->name.AsCharPtr());
      return -1;
    }
    // The byte count becomes frames at 2 bytes per sample per channel.
    done += static_cast<int>(read / frameBytes);
  }
  this->position += done;
  return done;
}

bool WaveDecoder::Rewind()
{
  // For a WAV file, resetting position lets ReadWav read the whole data chunk again after the seek
  // back to dataStart. A Vorbis file seeks to sample 0.
  this->position = 0;
  if (this->vorbis)
    return ov_pcm_seek(&this->vorbis->file, 0) == 0;
  return this->stream->Seek(this->dataStart, Io::Stream::Begin) == this->dataStart;
}
} // namespace F::Audio
