#include "game/res/soundbankresource.h"

#include "framework/audio/audiodevice.h"
#include "framework/audio/sound.h"
#include "framework/audio/soundeffect.h"
#include "framework/core/debug.h"

#include <chrono>
#include <thread>

F_IMPLEMENT_CLASS(SoundBankResource, "SoundBankResource", "SBRS", F::Resource::ResourceHandle);

int SoundBankResource::OnLoad()
{
  F_ASSERT(!this->soundbank.IsValid());
  F::Audio::AudioDevice* audio = F::Audio::AudioDevice::Instance();
  const F::UniqString resId(this->Path().AsCharPtr());
  F_ASSERT(!audio->SoundBankByName(resId).IsValid());
  if (!audio->LoadSoundBank(resId, this->streaming))
    return StateFailed;
  this->soundbank = audio->SoundBankByName(resId);
  F_ASSERT(this->soundbank.IsValid());
  return StateLoaded;
}

void SoundBankResource::OnUnload()
{
  F_ASSERT(this->soundbank.IsValid());
  F::Audio::AudioDevice* audio = F::Audio::AudioDevice::Instance();
  for (int pass = 0; pass < 10; ++pass)
  {
    bool playing = false;
    for (const F::Ptr<F::Audio::SoundEffect>& effect : audio->GetSoundEffects())
      if (effect->GetSoundBank() == this->soundbank && !effect->IsStopped())
      {
        effect->Stop();
        playing = true;
      }
    for (const F::Ptr<F::Audio::Sound>& sound : audio->GetSounds())
      if (sound->GetSoundBank() == this->soundbank && !sound->IsStopped())
      {
        sound->Stop();
        playing = true;
      }
    if (!playing)
      break;
    audio->Update();
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  audio->UnloadSoundBank(F::UniqString(this->Path().AsCharPtr()));
  this->soundbank.Clear();
}
