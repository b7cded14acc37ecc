#pragma once
// F::Audio::SoundEffect: one started cue. The audio device creates it in PlaySoundEffect and
// destroys it at the first Update after the cue has stopped, or when it closes.
#include "framework/core/ptr.h"
#include "framework/core/refcounted.h"
#include "framework/core/rtti.h"
#include "framework/util/string.h"

#include <memory>

namespace F::Audio
{
class Cue;
class SoundBank;

class SoundEffect : public RefCounted
{
  F_DECLARE_CLASS(SoundEffect);

public:
  SoundEffect();
  /// An effect must be destroyed before its last reference goes.
  ~SoundEffect() override;

  /// Creates and starts the cue of that index in the bank.
  void Setup(const Ptr<SoundBank>& bank, int index);
  /// Releases the cue and the bank.
  void Destroy();
  bool IsValid() const { return this->effectIndex != -1; }
  int GetEffectIndex() const { return this->effectIndex; }
  const Ptr<SoundBank>& GetSoundBank() const { return this->soundBank; }

  void Play();
  /// Stops at once.
  void Stop();
  /// Lets the cue end through its release: it fades out, reported as stopping, and is stopped
  /// once the release has played; a cue without a release, or not playing, stops at once.
  void StopWithRelease();
  void Pause();
  void Resume();
  bool IsPlaying() const;
  bool IsStopping() const;
  bool IsStopped() const;
  bool IsPaused() const;
  /// The cue's state bits (preparing 0x2, prepared 0x4, playing 0x8, stopping 0x10, stopped
  /// 0x20, paused 0x40).
  int GetState() const;
  /// Sets a cue variable of the sound project; false, with a warning, for an unknown name.
  bool SetVariable(const String& name, float value);

private:
  Ptr<SoundBank> soundBank;
  int effectIndex = -1;
  std::unique_ptr<Cue> cue;
};
} // namespace F::Audio
