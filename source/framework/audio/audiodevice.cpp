// The sound device: engine, project, banks, cues, categories and the work pump.
#include "framework/audio/audiodevice.h"

#include "framework/audio/openal/audiofile.h"
#include "framework/audio/openal/cue.h"
#include "framework/core/debug.h"

F_IMPLEMENT_CLASS(F::Audio::AudioDevice, "Audio::AudioDevice", "ADEV", F::RefCounted);

namespace F::Audio
{
namespace
{
/// Destroys the stopped effects or sounds and drops them from the list, keeping its order.
template<class T>
void RemoveStopped(Array<Ptr<T>>& list)
{
  // The index advances only when the element is kept, because EraseIndex moves the next element
  // into slot i; advancing every time would skip that element.
  for (int i = 0; i < list.Size();)
  {
    if (list[i]->IsStopped())
    {
      // Destroy runs while the list still holds its reference, and the erase follows.
      list[i]->Destroy();
      list.EraseIndex(i);
    }
    else
      ++i;
  }
}
} // namespace

AudioDevice::AudioDevice()
{
  // Register makes this object the singleton before the engine exists. The destructor unregisters
  // only after the engine is reset.
  Register(this);
  this->CreateEngine();
}

AudioDevice::~AudioDevice()
{
  // Close destroys every effect and sound before ShutDown, which asserts that no cue is still
  // attached.
  if (this->IsOpen())
    this->Close();
  F_ASSERT(!this->IsOpen());
  F_ASSERT(this->engine != nullptr);
  this->engine.reset();
  Unregister();
}

Ptr<AudioDevice> AudioDevice::Create()
{
  return Ptr<AudioDevice>(new AudioDevice);
}

void AudioDevice::CreateEngine()
{
  F_ASSERT(this->engine == nullptr);
  this->engine.reset(new AudioEngine);
}

void AudioDevice::SetGlobalSettingsUri(const Io::URI& uri)
{
  F_ASSERT(!this->IsOpen());
  this->globalSettingsUri = uri;
}

void AudioDevice::SetRendererIndex(int index)
{
  F_ASSERT(!this->IsOpen());
  this->rendererIndex = index;
}

void AudioDevice::SetOutput(AudioEngine::Output value)
{
  F_ASSERT(!this->IsOpen());
  this->output = value;
}

bool AudioDevice::Open()
{
  F_ASSERT(!this->IsOpen());
  // A missing or unreadable project is only a warning. The engine then gets a null settings
  // pointer and has only the category Global.
  if (!this->LoadGlobalSettings())
    Warning("AudioDevice failed to load global settings from '%s'.", this->globalSettingsUri.AsString().AsCharPtr());
  // DefaultRenderer (127) resolves to 0 when any device is listed, else to -1, which the engine
  // opens as the default device. The resolved index is kept for later opens.
  if (this->rendererIndex == DefaultRenderer)
    this->rendererIndex = this->FindDefaultRenderer();
  const bool haveSettings = !this->globalSettingsBuffer.empty();
  this->engine->Initialize(haveSettings ? this->globalSettingsBuffer.data() : nullptr,
                           static_cast<int>(this->globalSettingsBuffer.size()), &AudioDevice::OnNotification,
                           this->rendererIndex, this->output);
  // The device passes itself as the context, so OnNotification can reach this object's event when
  // a wave bank is prepared.
  this->engine->RegisterNotification(AudioEngine::WaveBankPrepared, this);
  this->isOpen = true;
  return true;
}

bool AudioDevice::LoadGlobalSettings()
{
  // The buffer must be empty here; Close clears it, so each Open reads the project anew.
  F_ASSERT(this->globalSettingsBuffer.empty());
  if (!this->globalSettingsUri.IsValid())
    return false;
  return ReadAudioFile(this->globalSettingsUri.AsString(), this->globalSettingsBuffer);
}

int AudioDevice::FindDefaultRenderer() const
{
  // The engine lists the default device first.
  return this->NumAdapters() > 0 ? 0 : -1;
}

int AudioDevice::NumAdapters() const
{
  return static_cast<int>(AudioEngine::Renderers().size());
}

void AudioDevice::Close()
{
  // Cues go first, then the banks are unloaded, and only then is the engine shut down, whose
  // assert needs an empty cue list.
  F_ASSERT(this->IsOpen());
  for (const Ptr<SoundEffect>& effect : this->soundEffects)
    effect->Destroy();
  for (const Ptr<Sound>& sound : this->sounds)
    sound->Destroy();
  this->soundEffects.Clear();
  this->sounds.Clear();
  for (auto it = this->soundBanks.begin(); it != this->soundBanks.end(); ++it)
    it.Value()->Unload();
  this->soundBanks.Clear();
  this->engine->ShutDown();
  this->globalSettingsBuffer.clear();
  this->isOpen = false;
}

// This is static so that it fits the engine's plain function-pointer callback. The context is the
// device registered in Open.
void AudioDevice::OnNotification(int type, void* context)
{
  if (type == AudioEngine::WaveBankPrepared && context != nullptr)
    static_cast<AudioDevice*>(context)->eventHandle.Set();
}

// Each pump may deliver the pending notification, which sets the event. If the event is not set
// within 10 ms, the loop pumps again. Reset re-arms the event for the next bank.
void AudioDevice::WaitForWaveBankPrepared()
{
  // Our engine reports a prepared bank at its next pump, so the first pump normally ends the wait.
  do
    this->engine->DoWork();
  while (!this->eventHandle.Wait(10));
  this->eventHandle.Reset();
}

void AudioDevice::Update()
{
  F_ASSERT(this->IsOpen());
  this->RemoveStoppedSounds();
  this->RemoveStoppedSoundEffects();
  this->engine->DoWork();
}

void AudioDevice::RemoveStoppedSounds()
{
  RemoveStopped(this->sounds);
}

void AudioDevice::RemoveStoppedSoundEffects()
{
  RemoveStopped(this->soundEffects);
}

bool AudioDevice::LoadSoundBank(const UniqString& resId, bool streaming)
{
  // Loading an id that is already present is a caller error.
  F_ASSERT(!this->HasSoundBank(resId));
  // A closed engine never reports a prepared wave bank: waiting for it would never end.
  if (!this->isOpen)
  {
    Warning("AudioDevice: the sound bank '%s' cannot be loaded while the device is closed.", resId.Get().AsCharPtr());
    return false;
  }
  Ptr<SoundBank> bank(new SoundBank);
  // A failed load leaves the dictionary untouched.
  if (!bank->Load(resId, streaming))
    return false;
  this->soundBanks.Set(resId, bank);
  return true;
}

void AudioDevice::UnloadSoundBank(const UniqString& resId)
{
  F_ASSERT(this->HasSoundBank(resId));
  // The bank is unloaded before the dictionary drops its reference.
  this->soundBanks.ValueOf(resId)->Unload();
  this->soundBanks.Erase(this->soundBanks.Find(resId));
}

bool AudioDevice::HasSoundBank(const UniqString& resId) const
{
  return this->soundBanks.Contains(resId);
}

Ptr<SoundBank> AudioDevice::SoundBankByName(const UniqString& resId) const
{
  return this->soundBanks.ValueOf(resId);
}

int AudioDevice::FindSoundEffect(const UniqString& name, Ptr<SoundBank>& bank) const
{
  for (auto it = this->soundBanks.begin(); it != this->soundBanks.end(); ++it)
  {
    // Banks are searched in dictionary order and the first hit wins, so a cue name found in two
    // banks resolves to the earlier one. bank is written only on a hit.
    const int index = it.Value()->GetSoundEffectIndexMap().ValueOrDefault(name, -1);
    if (index != -1)
    {
      bank = it.Value();
      return index;
    }
  }
  return -1;
}

Ptr<SoundEffect> AudioDevice::PlaySoundEffect(const UniqString& name)
{
  F_ASSERT(this->IsOpen());
  Ptr<SoundBank> bank;
  const int index = this->FindSoundEffect(name, bank);
  if (index == -1)
  {
    Warning("PlaySoundEffect(): effect '%s' not found in any loaded sound bank!",
            name.IsValid() ? name.Get().AsCharPtr() : "");
    return Ptr<SoundEffect>();
  }
  // The effect stays in the list so that Update can destroy it once it stops, while the caller
  // shares the same pointer.
  Ptr<SoundEffect> effect(new SoundEffect);
  effect->Setup(bank, index);
  this->soundEffects.Append(effect);
  return effect;
}

void AudioDevice::SetCategoryVolume(const UniqString& name, float volume)
{
  F_ASSERT(this->IsOpen());
  // An invalid name skips the lookup and goes straight to the warning.
  const int category = name.IsValid() ? this->engine->FindCategory(name.Get()) : -1;
  if (category == -1)
  {
    Warning("AudioDevice::SetCategoryVolume(): the sound project has no category '%s'.",
            name.IsValid() ? name.Get().AsCharPtr() : "");
    return;
  }
  this->engine->SetCategoryVolume(category, volume);
}
} // namespace F::Audio
