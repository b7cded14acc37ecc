#pragma once
// F::Audio::SoundBank: a pair of wave bank (".xwb", held in memory or streamed) and sound
// bank (".xsb") loaded under one resource id, whose text plus the extension names each file,
// with the maps from wave and cue names to their indices.
#include "framework/core/ptr.h"
#include "framework/core/refcounted.h"
#include "framework/core/rtti.h"
#include "framework/util/dictionary.h"
#include "framework/util/uniqstring.h"

#include <memory>

namespace F::Audio
{
class CueBank;
class WaveBank;

class SoundBank : public RefCounted
{
  F_DECLARE_CLASS(SoundBank);

public:
  SoundBank();
  /// A bank must be unloaded before its last reference goes.
  ~SoundBank() override;

  /// Loads both files through the I/O device; a missing or damaged file is a warning and
  /// false, with nothing kept.
  bool Load(const UniqString& resId, bool streaming);
  /// Both banks must be out of use: the caller stops their cues first.
  void Unload();
  bool IsValid() const { return this->isValid; }
  bool IsStreaming() const { return this->streaming; }
  const UniqString& GetResourceId() const { return this->resourceId; }

  /// Wave and cue names to indices.
  const Dictionary<UniqString, int>& GetSoundIndexMap() const { return this->soundIndexMap; }
  const Dictionary<UniqString, int>& GetSoundEffectIndexMap() const { return this->soundEffectIndexMap; }

  /// The engine's banks, for the effects and sounds.
  CueBank& GetCueBank() const { return *this->cueBank; }
  WaveBank& GetWaveBank() const { return *this->waveBank; }

private:
  bool LoadWaveBank();
  bool LoadCueBank();
  void UnloadCueBank();
  void UnloadWaveBank();

  UniqString resourceId;
  bool isValid = false;
  bool streaming = false;
  Dictionary<UniqString, int> soundIndexMap;
  Dictionary<UniqString, int> soundEffectIndexMap;
  std::unique_ptr<WaveBank> waveBank;
  std::unique_ptr<CueBank> cueBank;
};
} // namespace F::Audio
