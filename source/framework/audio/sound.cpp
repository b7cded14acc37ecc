// A wave played directly on the engine.
#include "framework/audio/sound.h"

#include "framework/audio/audiodevice.h"
#include "framework/audio/openal/cue.h"
#include "framework/audio/openal/wavebank.h"
#include "framework/core/debug.h"

// Sound::Destroy sets waveIndex back to -1, so the destructor's assertion holds only for a sound
// that was destroyed or never set up.
F_IMPLEMENT_CLASS(F::Audio::Sound, "Audio::Sound", "SNDC", F::RefCounted);

namespace F::Audio
{
Sound::Sound() = default;

Sound::~Sound()
{
  F_ASSERT(!this->IsValid());
}

void Sound::Setup(const Ptr<SoundBank>& bank, int index)
{
  F_ASSERT(!this->IsValid());
  F_ASSERT(bank.IsValid());
  // The index is checked against the wave bank's count, not the cue bank's, because a Sound plays
  // a single wave rather than a cue.
  F_ASSERT(index >= 0 && index < bank->GetWaveBank().WaveCount());
  F_ASSERT(this->wave == nullptr);
  this->soundBank = bank;
  this->waveIndex = index;
  // The cue is built with a null cue bank and an entry whose wave field is the index, so it plays
  // that one wave of the bank's wave bank; it starts at once.
  CueBank::Entry entry;
  entry.wave = index;
  this->wave.reset(new Cue(AudioDevice::Instance()->GetEngine(), nullptr, entry, bank->GetWaveBank()));
  this->wave->Play();
}

void Sound::Destroy()
{
  F_ASSERT(this->wave != nullptr);
  // The Cue is deleted before the bank reference is dropped, so it never outlives the bank it was
  // built from.
  this->wave.reset();
  this->soundBank = nullptr;
  this->waveIndex = -1;
}

void Sound::Stop()
{
  F_ASSERT(this->wave != nullptr);
  this->wave->Stop();
}

bool Sound::IsPlaying() const
{
  F_ASSERT(this->wave != nullptr);
  // The cue's state is a bit set; only the Playing bit is tested here.
  return (this->wave->GetState() & Cue::Playing) != 0;
}

bool Sound::IsStopped() const
{
  F_ASSERT(this->wave != nullptr);
  return (this->wave->GetState() & Cue::Stopped) != 0;
}
} // namespace F::Audio
