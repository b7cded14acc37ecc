#pragma once
// MusicManager: decides which piece of music plays. A state or screen asks for a cue by name;
// the manager pauses the cue that played before (so it can resume later where it was) and starts
// or resumes the new one. The game application creates the one manager after the volumes are set.
#include "framework/audio/soundeffect.h"
#include "framework/core/ptr.h"
#include "framework/core/singleton.h"
#include "framework/time/timespan.h"
#include "framework/util/uniqstring.h"

class MusicManager : public F::Singleton<MusicManager>
{
public:
  MusicManager();
  /// Stops the current cue at once.
  ~MusicManager();
  MusicManager(const MusicManager&) = delete;
  MusicManager& operator=(const MusicManager&) = delete;

  /// Makes the name the current cue: the old one is paused, this one started or resumed.
  void Play(const F::UniqString& name);
  /// Pauses the current cue and forgets its name.
  void Pause();
  /// Stops the current cue through its release (it fades out) and forgets its name.
  void Stop();
  /// The playing effect of the current cue; null when there is none.
  F::Ptr<F::Audio::SoundEffect> GetCurrentCue() const;
  const F::UniqString& GetCurrentName() const { return this->currentName; }
  /// The first effect of the cue in the device's list that is neither stopping nor stopped.
  static F::Ptr<F::Audio::SoundEffect> FindPlayingCue(const F::UniqString& name);

  /// How long a cue may stay in preparation before it is given up (silence and a warning).
  void SetPrepareTimeout(F::TimeSpan value) { this->prepareTimeout = value; }

private:
  /// False when the cue was still preparing after the timeout.
  bool WaitWhilePreparing(const F::Ptr<F::Audio::SoundEffect>& effect) const;

  F::UniqString currentName;
  F::TimeSpan prepareTimeout = F::TimeSpan::FromMilliseconds(2000);
};
