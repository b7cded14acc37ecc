// One started cue and its state.
#include "framework/audio/soundeffect.h"

#include "framework/audio/audiodevice.h"
#include "framework/audio/openal/cue.h"
#include "framework/core/debug.h"

F_IMPLEMENT_CLASS(F::Audio::SoundEffect, "Audio::SoundEffect", "SDFX", F::RefCounted);

namespace F::Audio
{
SoundEffect::SoundEffect() = default;

SoundEffect::~SoundEffect()
{
  // SoundEffect::Destroy resets effectIndex to -1, so this assertion requires Destroy to run
  // first, or Setup never to have run.
  F_ASSERT(!this->IsValid());
}

void SoundEffect::Setup(const Ptr<SoundBank>& bank, int index)
{
  F_ASSERT(!this->IsValid());
  F_ASSERT(bank.IsValid());
  // The index is bounded by the cue bank's cue count; it is the value stored in the sound bank's
  // effect index map.
  F_ASSERT(index >= 0 && index < bank->GetCueBank().CueCount());
  F_ASSERT(this->cue == nullptr);
  this->soundBank = bank;
  this->effectIndex = index;
  CueBank& cues = bank->GetCueBank();
  // The cue gets its bank, that bank's entry at the index, and the wave bank the cue bank refers
  // to; it starts playing at once.
  this->cue.reset(new Cue(AudioDevice::Instance()->GetEngine(), &cues, cues.GetEntry(index), cues.Waves()));
  this->cue->Play();
}

void SoundEffect::Destroy()
{
  F_ASSERT(this->cue != nullptr);
  // The Cue is deleted before the bank reference is dropped, so the cue never outlives its banks.
  this->cue.reset();
  this->soundBank = nullptr;
  this->effectIndex = -1;
}

void SoundEffect::Play()
{
  F_ASSERT(this->cue != nullptr);
  this->cue->Play();
}

void SoundEffect::Stop()
{
  F_ASSERT(this->cue != nullptr);
  this->cue->Stop();
}

void SoundEffect::StopWithRelease()
{
  F_ASSERT(this->cue != nullptr);
  this->cue->StopWithRelease();
}

void SoundEffect::Pause()
{
  F_ASSERT(this->cue != nullptr);
  // Pause and Resume share one cue call; the flag chooses between pausing and resuming.
  this->cue->Pause(true);
}

void SoundEffect::Resume()
{
  F_ASSERT(this->cue != nullptr);
  this->cue->Pause(false);
}

int SoundEffect::GetState() const
{
  F_ASSERT(this->cue != nullptr);
  return this->cue->GetState();
}

bool SoundEffect::IsPlaying() const
{
  // Each Is method tests one bit of GetState, which asserts that the cue exists.
  return (this->GetState() & Cue::Playing) != 0;
}

bool SoundEffect::IsStopping() const
{
  return (this->GetState() & Cue::Stopping) != 0;
}

bool SoundEffect::IsStopped() const
{
  return (this->GetState() & Cue::Stopped) != 0;
}

bool SoundEffect::IsPaused() const
{
  return (this->GetState() & Cue::Paused) != 0;
}

bool SoundEffect::SetVariable(const String& name, float value)
{
  F_ASSERT(this->cue != nullptr);
  // The name is looked up first; -1 means the sound project has no such variable, and then nothing
  // is set.
  const int index = this->cue->GetVariableIndex(name);
  if (index == -1)
  {
    Warning("SoundEffect::SetVariable(): the sound project has no variable '%s'.", name.AsCharPtr());
    return false;
  }
  this->cue->SetVariable(index, value);
  return true;
}
} // namespace F::Audio
