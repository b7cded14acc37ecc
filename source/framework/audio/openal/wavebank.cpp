// Reading wave banks and decoding the waves held in memory.
#include "framework/audio/openal/wavebank.h"

#include "framework/audio/openal/audiofile.h"
#include "framework/audio/openal/audioxml.h"
#include "framework/core/debug.h"

#include <AL/al.h>

namespace F::Audio
{
namespace
{
// Names the file kind in the shared XML warnings.
const char* const Kind = "wave bank";
// Longer waves belong in a streamed bank; the limit keeps a damaged length from allocating
// without bound.
constexpr int64_t MaxInMemoryFrames = 48000 * 60 * 10;
}

WaveBank::~WaveBank()
{
  // Every cue playing the bank's waves must be gone before the bank is destroyed.
  F_ASSERT(!this->IsInUse());
  for (const Wave& wave : this->waves)
    if (wave.buffer != 0)
      alDeleteBuffers(1, &wave.buffer);
}

bool WaveBank::Read(const void* data, int size)
{
  // A bank is read only once. Every failure below clears the list, so a refused bank holds no
  // waves.
  F_ASSERT(this->waves.empty());
  Ptr<Xml::XmlReader> reader = OpenAudioXml(data, size);
  if (!reader.IsValid() || !ReadAudioXmlRoot(*reader, "WaveBank", Kind))
    return false;
  while (reader->Read())
  {
    // Only direct children of the root are checked; deeper elements are skipped.
    if (reader->GetNodeType() != Xml::XmlReader::NodeType::Element || reader->Depth() != 1)
      continue;
    if (reader->Name() != "Wave")
    {
      Warning("Audio: unknown element <%s> in a wave bank.", reader->Name().AsCharPtr());
      this->waves.clear();
      return false;
    }
    if (!this->ReadWave(*reader))
    {
      this->waves.clear();
      return false;
    }
  }
  if (!FinishAudioXml(*reader, Kind))
  {
    this->waves.clear();
    return false;
  }
  return true;
}

bool WaveBank::ReadWave(const Xml::XmlReader& reader)
{
  Wave wave;
  wave.name = reader.GetAttribute("name");
  wave.file = reader.GetAttribute("file");
  // Wave names must be unique, because FindWave returns the first match.
  if (wave.name.IsEmpty() || wave.file.IsEmpty() || this->FindWave(wave.name) != -1)
  {
    Warning("Audio: wave '%s' has no name, no file or is listed twice.", wave.name.AsCharPtr());
    return false;
  }
  this->waves.push_back(wave);
  return true;
}

bool WaveBank::Prepare(const String& folderPath, bool streamed, bool withBuffers)
{
  // OpenWave later builds paths from the folder, and Cue::Play checks the streaming flag.
  this->folder = folderPath;
  this->streaming = streamed;
  for (Wave& wave : this->waves)
  {
    // Every wave is opened, even in a streamed bank, to check that its file opens and to record
    // its format and length. The index is the wave's position in the list.
    std::unique_ptr<WaveDecoder> decoder = this->OpenWave(static_cast<int>(&wave - this->waves.data()));
    if (!decoder)
      return false;
    wave.channels = decoder->Channels();
    wave.rate = decoder->SampleRate();
    wave.frames = decoder->Frames();
    if (!this->streaming && !this->Decode(wave, *decoder, withBuffers))
      return false;
  }
  return true;
}

bool WaveBank::Decode(Wave& wave, WaveDecoder& decoder, bool withBuffers)
{
  // The length is checked before allocating. The limit is 28,800,000 frames, which is ten minutes
  // at 48000 Hz.
  if (wave.frames > MaxInMemoryFrames)
  {
    Warning("Audio: '%s' is too long to be held in memory.", wave.file.AsCharPtr());
    return false;
  }
  std::vector<int16_t> pcm(static_cast<size_t>(wave.frames) * wave.channels);
  int done = 0;
  while (done < wave.frames)
  {
    const int read = decoder.Read(pcm.data() + static_cast<size_t>(done) * wave.channels,
                                  static_cast<int>(wave.frames) - done);
    if (read < 0)
      return false;
    if (read == 0)
      break;
    done += read;
  }
  // The decoder may deliver fewer frames than it announced, so frames is reset to what was
  // actually read.
  wave.frames = done;
  // Without buffers the PCM is decoded only to check the file and is then freed, and buffer stays
  // 0. An empty wave gets no buffer either.
  if (!withBuffers || done == 0)
    return true;
  alGenBuffers(1, &wave.buffer);
  alBufferData(wave.buffer, wave.channels == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16, pcm.data(),
               static_cast<ALsizei>(static_cast<size_t>(done) * wave.channels * sizeof(int16_t)), wave.rate);
  // Any OpenAL error pending at this point fails the wave.
  return alGetError() == AL_NO_ERROR;
}

int WaveBank::FindWave(const String& name) const
{
  for (size_t i = 0; i < this->waves.size(); ++i)
    if (this->waves[i].name == name)
      return static_cast<int>(i);
  return -1;
}

std::unique_ptr<WaveDecoder> WaveBank::OpenWave(int index) const
{
  // The folder ends with a separator or is empty, so plain concatenation gives the path.
  const String path = this->folder + this->waves[index].file;
  Ptr<Io::Stream> stream = OpenAudioFile(path);
  if (!stream.IsValid())
  {
    Warning("Audio: the wave file '%s' does not open.", path.AsCharPtr());
    return nullptr;
  }
  return WaveDecoder::Open(stream, path);
}
} // namespace F::Audio
