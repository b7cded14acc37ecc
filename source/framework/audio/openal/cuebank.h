#pragma once
// F::Audio::CueBank: the cues of a sound-bank file (".xsb"), our own XML format, each playing
// one wave of the wave bank that shares the bank's name:
//
//   <SoundBank>
//     <Cue name="motion" wave="motion" category="Music" volume="0.8" loop="true" release="1.5">
//       <Curve variable="MotionTempo" parameter="pitch" points="0:0.97 20:1 30:1.03"/>
//     </Cue>
//   </SoundBank>
//
// A curve maps a cue variable of the sound project to the cue's volume or pitch, linearly
// between its points (x:y, x ascending) and level beyond them. The release is the time in
// seconds over which a cue stopped with its release fades out (none: it stops at once).
#include "framework/util/string.h"

#include <utility>
#include <vector>

namespace F::Xml
{
class XmlReader;
}

namespace F::Audio
{
class GlobalSettings;
class WaveBank;

class CueBank
{
public:
  enum class Parameter
  {
    Volume,
    Pitch
  };
  struct Curve
  {
    int variable = -1;
    Parameter parameter = Parameter::Volume;
    std::vector<std::pair<float, float>> points;

    float Evaluate(float x) const;
  };
  struct Entry
  {
    String name;
    int wave = -1;
    int category = 0;
    float volume = 1.0f;
    bool loop = false;
    float release = 0.0f;
    std::vector<Curve> curves;
  };

  /// Reads the cues, resolving their waves in the wave bank and their categories and variables
  /// in the project; a damaged file or a name that does not resolve is refused with a warning.
  bool Read(const void* data, int size, const WaveBank& waves, const GlobalSettings& settings);

  int CueCount() const { return static_cast<int>(this->entries.size()); }
  const Entry& GetEntry(int index) const { return this->entries[index]; }
  WaveBank& Waves() const { return *this->waveBank; }

  /// Cues that play keep the bank in use; a bank in use must not be destroyed.
  bool IsInUse() const { return this->users > 0; }
  void AddUser() { ++this->users; }
  void RemoveUser() { --this->users; }

private:
  bool ReadCue(const Xml::XmlReader& reader, const WaveBank& waves, const GlobalSettings& settings);
  bool ReadCurve(const Xml::XmlReader& reader, const GlobalSettings& settings);

  std::vector<Entry> entries;
  WaveBank* waveBank = nullptr;
  int users = 0;
};
} // namespace F::Audio
