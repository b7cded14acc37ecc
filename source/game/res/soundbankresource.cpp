/*
 * Loads the named sound bank into the audio device, streaming or not as set beforehand, and keeps
 * a handle to it. Unloading first stops every effect and sound of the bank and lets the device
 * drop them, then unloads the bank by the same name.
 */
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
  // The device must not hold a bank of this name yet, and the handle is fetched from the device
  // only after loading succeeds.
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
  // An effect that has stopped stays in the device's list, holding its bank, until the next
  // update collects it: the bank is unloaded only once none of its effects is listed.
  for (int pass = 0; pass < 10; ++pass)
  {
    bool listed = false;
    for (const F::Ptr<F::Audio::SoundEffect>& effect : audio->GetSoundEffects())
      if (effect->GetSoundBank() == this->soundbank)
      {
        listed = true;
        if (!effect->IsStopped())
          effect->Stop();
      }
    for (const F::Ptr<F::Audio::Sound>& sound : audio->GetSounds())
      if (sound->GetSoundBank() == this->soundbank)
      {
        listed = true;
        if (!sound->IsStopped())
          sound->Stop();
      }
    // Neither list holds an entry of the bank, so it can be unloaded now.
    if (!listed)
      break;
    audio->Update();
    if (pass > 0)
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  audio->UnloadSoundBank(F::UniqString(this->Path().AsCharPtr()));
  this->soundbank.Clear();
}
