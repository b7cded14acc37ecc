#pragma once
// F::Audio::Sound: one wave of a sound bank played directly, outside any cue. Nothing in the
// game starts such waves; the device sweeps them like its sound effects.
#include "framework/core/ptr.h"
#include "framework/core/refcounted.h"
#include "framework/core/rtti.h"

#include <memory>

namespace F::Audio
{
class Cue;
class SoundBank;

class Sound : public RefCounted
{
  F_DECLARE_CLASS(Sound);

public:
  Sound();
  /// A sound must be destroyed before its last reference goes.
  ~Sound() override;

  /// Starts the wave of that index in the bank's wave bank.
  void Setup(const Ptr<SoundBank>& bank, int index);
  /// Stops and releases the wave and the bank.
  void Destroy();
  bool IsValid() const { return this->waveIndex != -1; }
  const Ptr<SoundBank>& GetSoundBank() const { return this->soundBank; }

  void Stop();
  bool IsPlaying() const;
  bool IsStopped() const;

private:
  Ptr<SoundBank> soundBank;
  int waveIndex = -1;
  std::unique_ptr<Cue> wave;
};
} // namespace F::Audio
