#pragma once
// F::Audio::WaveBank: the waves of a wave-bank file (".xwb"), our own XML format:
//
//   <WaveBank>
//     <Wave name="click" file="sounds/click.ogg"/>
//   </WaveBank>
//
// Each file is a WAV or Ogg Vorbis file named relative to the bank file's folder. A bank held
// in memory decodes every wave into an OpenAL buffer when it is prepared; a streamed bank only
// checks that its files open, and each cue decodes its file while it plays.
#include "framework/audio/openal/wavedecoder.h"
#include "framework/util/string.h"

#include <memory>
#include <vector>

namespace F::Xml
{
class XmlReader;
}

namespace F::Audio
{
class WaveBank
{
public:
  struct Wave
  {
    String name;
    String file;
    int channels = 0;
    int rate = 0;
    int64_t frames = 0;
    /// The OpenAL buffer of a wave held in memory; 0 when streamed or without output.
    unsigned buffer = 0;
  };

  WaveBank() = default;
  /// Deletes the buffers.
  ~WaveBank();
  WaveBank(const WaveBank&) = delete;
  WaveBank& operator=(const WaveBank&) = delete;

  /// Reads the list of waves; a damaged file is refused with a warning.
  bool Read(const void* data, int size);
  /// Opens every wave below the folder (which ends with a separator or is empty): a bank in
  /// memory decodes it, into OpenAL buffers when withBuffers is set. A file that is missing or
  /// damaged fails the bank, with a warning.
  bool Prepare(const String& folder, bool streaming, bool withBuffers);

  bool IsStreaming() const { return this->streaming; }
  int WaveCount() const { return static_cast<int>(this->waves.size()); }
  const Wave& GetWave(int index) const { return this->waves[index]; }
  /// -1 when the bank has no wave of that name.
  int FindWave(const String& name) const;
  /// A decoder at the start of a streamed wave; null, with a warning, when it fails to open.
  std::unique_ptr<WaveDecoder> OpenWave(int index) const;

  /// Cues that play the bank's waves keep it in use; a bank in use must not be destroyed.
  bool IsInUse() const { return this->users > 0; }
  void AddUser() { ++this->users; }
  void RemoveUser() { --this->users; }

private:
  bool ReadWave(const Xml::XmlReader& reader);
  bool Decode(Wave& wave, WaveDecoder& decoder, bool withBuffers);

  std::vector<Wave> waves;
  String folder;
  bool streaming = false;
  int users = 0;
};
} // namespace F::Audio
