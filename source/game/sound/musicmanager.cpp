// MusicManager: pause-and-resume of the music cues by name.
#include "game/sound/musicmanager.h"

#include "framework/audio/audiodevice.h"
#include "framework/core/debug.h"

#include <chrono>
#include <thread>

namespace
{
// Bit flags tested against an effect's GetState(). Preparing keeps WaitWhilePreparing looping.
// Stopping or Stopped makes FindPlayingCue skip an effect, so a cue that is fading out counts as
// not playing.
constexpr int Preparing = 0x2;
constexpr int Stopping = 0x10;
constexpr int Stopped = 0x20;

// Each device access below checks this first, so with no device, or a closed one, the manager only
// keeps track of the name and plays nothing.
bool HasDevice() { return F::Audio::AudioDevice::HasInstance() && F::Audio::AudioDevice::Instance()->IsOpen(); }
} // namespace

MusicManager::MusicManager() { Register(this); }

MusicManager::~MusicManager()
{
  // Stop rather than StopWithRelease, so the cue ends at once instead of fading out as Stop()
  // below lets it.
  F::Ptr<F::Audio::SoundEffect> cue = this->GetCurrentCue();
  if (cue.IsValid())
    cue->Stop();
  this->currentName = F::UniqString();
  Unregister();
}

F::Ptr<F::Audio::SoundEffect> MusicManager::FindPlayingCue(const F::UniqString& name)
{
  if (!name.IsValid() || !HasDevice())
    return F::Ptr<F::Audio::SoundEffect>();
  F::Audio::AudioDevice* device = F::Audio::AudioDevice::Instance();
  F::Ptr<F::Audio::SoundBank> bank;
  const int cue = device->FindSoundEffect(name, bank);
  if (cue == -1)
    return F::Ptr<F::Audio::SoundEffect>();
  // Effects are matched by the cue index that FindSoundEffect returns for the name. The first live
  // match in the device's list wins, so an earlier instance still releasing is never taken for the
  // current one.
  for (const F::Ptr<F::Audio::SoundEffect>& effect : device->GetSoundEffects())
    if (effect->GetEffectIndex() == cue && (effect->GetState() & (Stopping | Stopped)) == 0)
      return effect;
  return F::Ptr<F::Audio::SoundEffect>();
}

F::Ptr<F::Audio::SoundEffect> MusicManager::GetCurrentCue() const { return FindPlayingCue(this->currentName); }

bool MusicManager::WaitWhilePreparing(const F::Ptr<F::Audio::SoundEffect>& effect) const
{
  // A backend that never finishes preparing costs the music, never the game.
  const auto limit = std::chrono::steady_clock::now() + std::chrono::milliseconds(this->prepareTimeout.Milliseconds());
  while ((effect->GetState() & Preparing) != 0)
  {
    if (std::chrono::steady_clock::now() >= limit)
    {
      F::Warning("MusicManager: a music cue was still being prepared after %d ms and stays silent.\n",
                 static_cast<int>(this->prepareTimeout.Milliseconds()));
      effect->Stop();
      return false;
    }
    // The device is updated on each pass so the effect's state can move on while this thread
    // waits; the 1 ms sleep keeps the poll from spinning.
    F::Audio::AudioDevice::Instance()->Update();
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return true;
}

void MusicManager::Play(const F::UniqString& name)
{
  // Only a different, valid earlier name is paused, so asking again for the cue already current
  // never pauses and resumes it.
  if (name != this->currentName && this->currentName.IsValid())
  {
    F::Ptr<F::Audio::SoundEffect> old = this->GetCurrentCue();
    if (old.IsValid() && old->IsPlaying())
      old->Pause();
  }
  if (name.IsValid() && HasDevice())
  {
    F::Audio::AudioDevice* device = F::Audio::AudioDevice::Instance();
    F::Ptr<F::Audio::SoundEffect> effect = FindPlayingCue(name);
    F::Ptr<F::Audio::SoundBank> bank;
    // A new instance starts only when no live one exists and the device knows the name; for an
    // unknown name the effect stays null.
    if (!effect.IsValid() && device->FindSoundEffect(name, bank) != -1)
      effect = device->PlaySoundEffect(name);
    if (effect.IsValid() && this->WaitWhilePreparing(effect))
    {
      // A freshly started effect that is not playing is played, and one paused by an earlier Play
      // or Pause is resumed where it stopped.
      if (!effect->IsPlaying())
        effect->Play();
      if (effect->IsPaused())
        effect->Resume();
    }
  }
  // The name is stored even when nothing sounds (no device, unknown cue, timeout), and
  // GetCurrentCue then simply finds no effect.
  this->currentName = name;
}

void MusicManager::Pause()
{
  F::Ptr<F::Audio::SoundEffect> cue = this->GetCurrentCue();
  // If the cue is still preparing after the timeout, WaitWhilePreparing has already stopped it, so
  // it is stopped rather than paused.
  if (cue.IsValid() && this->WaitWhilePreparing(cue))
    cue->Pause();
  this->currentName = F::UniqString();
}

void MusicManager::Stop()
{
  F::Ptr<F::Audio::SoundEffect> cue = this->GetCurrentCue();
  if (cue.IsValid() && this->WaitWhilePreparing(cue))
    cue->StopWithRelease();
  this->currentName = F::UniqString();
}
