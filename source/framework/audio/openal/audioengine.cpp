// The OpenAL output, the categories and the work pump.
#include "framework/audio/openal/audioengine.h"

#include "framework/audio/openal/cue.h"
#include "framework/audio/openal/cuebank.h"
#include "framework/audio/openal/wavebank.h"
#include "framework/core/debug.h"

#define AL_ALEXT_PROTOTYPES
#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>

#include <algorithm>
#include <cstring>

namespace F::Audio
{
AudioEngine::~AudioEngine()
{
  if (this->initialized)
    this->ShutDown();
}

// OpenAL lists the names one after another, each ended by a NUL, with an empty name ending the
// list. The full list is used when ALC_ENUMERATE_ALL_EXT exists. The default device moves to the
// front: for example, A, B, C with default B gives B, A, C.
std::vector<String> AudioEngine::Renderers()
{
  std::vector<String> names;
  const bool all = alcIsExtensionPresent(nullptr, "ALC_ENUMERATE_ALL_EXT") == ALC_TRUE;
  const char* list = alcGetString(nullptr, all ? ALC_ALL_DEVICES_SPECIFIER : ALC_DEVICE_SPECIFIER);
  const char* fallback = alcGetString(nullptr, all ? ALC_DEFAULT_ALL_DEVICES_SPECIFIER : ALC_DEFAULT_DEVICE_SPECIFIER);
  for (; list != nullptr && *list != '\0'; list += std::strlen(list) + 1)
  {
    const String name = String::FromUtf8(list);
    if (fallback != nullptr && std::strcmp(list, fallback) == 0)
      names.insert(names.begin(), name);
    else
      names.push_back(name);
  }
  return names;
}

void AudioEngine::Initialize(const void* settingsData, int settingsSize, NotificationCallback notify, int renderer,
                             Output output)
{
  F_ASSERT(!this->initialized);
  // A damaged project warns and continues. The volumes are then rebuilt with one entry per
  // category that settings holds, indexed like the categories.
  if (settingsData != nullptr && !this->settings.Read(settingsData, settingsSize))
    Warning("AudioEngine: the sound project is damaged; only the category 'Global' exists.");
  this->volumes.clear();
  for (int i = 0; i < this->settings.CategoryCount(); ++i)
    this->volumes.push_back(this->settings.GetCategory(i).volume);
  this->callback = notify;
  this->loopback = output == Output::Loopback;
  if (this->loopback)
  {
    // The loopback device has no hardware. It renders 44100 Hz stereo floats with HRTF off, and
    // only when RenderSamples asks.
    this->device = alcLoopbackOpenDeviceSOFT(nullptr);
    const ALCint attributes[] = {ALC_FREQUENCY,        LoopbackRate,   ALC_FORMAT_CHANNELS_SOFT, ALC_STEREO_SOFT,
                                 ALC_FORMAT_TYPE_SOFT, ALC_FLOAT_SOFT, ALC_HRTF_SOFT,            ALC_FALSE,
                                 0};
    this->context = this->device != nullptr ? alcCreateContext(this->device, attributes) : nullptr;
  }
  else
  {
    const std::vector<String> names = Renderers();
    // Any index outside the list, -1 included, opens the default device. A named device that fails
    // falls back once to the default device.
    const bool named = renderer >= 0 && renderer < static_cast<int>(names.size());
    this->device = alcOpenDevice(named ? names[renderer].AsCharPtr() : nullptr);
    if (this->device == nullptr && named)
      this->device = alcOpenDevice(nullptr);
    this->context = this->device != nullptr ? alcCreateContext(this->device, nullptr) : nullptr;
  }
  // On any failure, whatever was opened is released and both handles are left null, so HasOutput
  // is false and the engine runs silent; initialized is still set.
  if (this->context == nullptr || alcMakeContextCurrent(this->context) != ALC_TRUE)
  {
    Warning("AudioEngine: no sound device could be opened; the sound stays silent.");
    if (this->context != nullptr)
      alcDestroyContext(this->context);
    if (this->device != nullptr)
      alcCloseDevice(this->device);
    this->context = nullptr;
    this->device = nullptr;
  }
  this->initialized = true;
}

void AudioEngine::ShutDown()
{
  F_ASSERT(this->initialized);
  F_ASSERT(this->cues.empty());
  if (this->context != nullptr)
  {
    // The context is unset before it is destroyed, and the device is closed last.
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(this->context);
    alcCloseDevice(this->device);
  }
  this->context = nullptr;
  this->device = nullptr;
  this->registrations.clear();
  // Registrations, pending notifications and settings are reset, so a later Initialize starts
  // clean.
  this->pendingPrepared = 0;
  this->settings = GlobalSettings();
  this->initialized = false;
}

void AudioEngine::RegisterNotification(int type, void* context)
{
  this->registrations.push_back(Registration{type, context});
}

void AudioEngine::DoWork()
{
  // A cue may be destroyed by nothing here, so the list stays as it is during the walk.
  for (Cue* cue : this->cues)
    cue->Work();
  // Each bank counted by CreateWaveBank sends one callback to every WaveBankPrepared registration.
  // For example, two banks and one registration give two calls in one pump, and the counter ends
  // at zero.
  for (; this->pendingPrepared > 0; --this->pendingPrepared)
    for (const Registration& registration : this->registrations)
      if (registration.type == WaveBankPrepared && this->callback != nullptr)
        this->callback(WaveBankPrepared, registration.context);
}

void AudioEngine::RenderSamples(float* out, int frames)
{
  F_ASSERT(this->loopback);
  if (this->device != nullptr)
    alcRenderSamplesSOFT(this->device, out, frames);
  else
    std::fill(out, out + 2 * frames, 0.0f);
}

void AudioEngine::SetCategoryVolume(int category, float volume)
{
  F_ASSERT(category >= 0 && category < static_cast<int>(this->volumes.size()));
  // The volume is clamped, so 1.5 becomes 1. Every attached cue then recomputes its gain at once.
  this->volumes[category] = std::clamp(volume, 0.0f, 1.0f);
  for (Cue* cue : this->cues)
    cue->UpdateGain();
}

double AudioEngine::PlayedSeconds() const
{
  if (this->device == nullptr)
    return 0.0;
  ALCint64SOFT nanoseconds = 0;
  // The clock is in nanoseconds: for example, 1500000000 gives 1.5 seconds.
  alcGetInteger64vSOFT(this->device, ALC_DEVICE_CLOCK_SOFT, 1, &nanoseconds);
  return static_cast<double>(nanoseconds) / 1e9;
}

float AudioEngine::CategoryGain(int category) const
{
  float gain = 1.0f;
  // The loop multiplies volumes up the parent chain until it reaches a negative parent. For
  // example, a category at 0.5 under Global at 0.8 gives 0.4.
  for (; category >= 0; category = this->settings.GetCategory(category).parent)
    gain *= this->volumes[category];
  return gain;
}

std::unique_ptr<WaveBank> AudioEngine::CreateWaveBank(const void* data, int size, const String& folder,
                                                      bool streaming)
{
  std::unique_ptr<WaveBank> bank(new WaveBank);
  // A bank that fails to read or prepare is not counted, so no notification is sent for it.
  if (!bank->Read(data, size) || !bank->Prepare(folder, streaming, this->HasOutput()))
    return nullptr;
  ++this->pendingPrepared;
  return bank;
}

std::unique_ptr<CueBank> AudioEngine::CreateSoundBank(const void* data, int size, WaveBank& waves)
{
  std::unique_ptr<CueBank> bank(new CueBank);
  if (!bank->Read(data, size, waves, this->settings))
    return nullptr;
  return bank;
}

void AudioEngine::Attach(Cue* cue)
{
  this->cues.push_back(cue);
}

void AudioEngine::Detach(Cue* cue)
{
  // The cue must be in the list.
  this->cues.erase(std::find(this->cues.begin(), this->cues.end(), cue));
}
} // namespace F::Audio
