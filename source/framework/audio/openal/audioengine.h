#pragma once
// F::Audio::AudioEngine: the sound engine under the audio device, on OpenAL Soft. It opens the
// output, keeps the project's categories and their volumes, makes wave banks and sound banks,
// runs the started cues in its work pump and reports prepared wave banks to the notification
// callback from there.
//
// Without a sound device (no card, or ALSOFT_DRIVERS=null without a mixer) the engine runs
// silent: banks load and cues go through their states, a cue that does not loop ending at the
// next pump. The loopback output mixes only when RenderSamples asks, so tests see exactly what
// would be played.
#include "framework/audio/openal/globalsettings.h"
#include "framework/util/string.h"

#include <AL/alc.h>

#include <memory>
#include <vector>

namespace F::Audio
{
class Cue;
class CueBank;
class WaveBank;

class AudioEngine
{
public:
  enum class Output
  {
    Device,
    Loopback
  };
  /// The notification type of a prepared wave bank.
  static constexpr int WaveBankPrepared = 17;
  using NotificationCallback = void (*)(int type, void* context);
  /// The loopback output's rate; it renders interleaved stereo floats.
  static constexpr int LoopbackRate = 44100;

  AudioEngine() = default;
  /// Shuts an initialised engine down.
  ~AudioEngine();
  AudioEngine(const AudioEngine&) = delete;
  AudioEngine& operator=(const AudioEngine&) = delete;

  /// The names of the sound devices; the default one first.
  static std::vector<String> Renderers();

  /// Reads the project (null: only the category "Global"; damaged: a warning and the same) and
  /// opens the output on the renderer of that index (-1: the default device). A missing device
  /// is a warning: the engine then runs silent.
  void Initialize(const void* settings, int settingsSize, NotificationCallback callback, int renderer, Output output);
  /// Closes the output; every bank and cue must be gone.
  void ShutDown();
  bool IsInitialized() const { return this->initialized; }
  /// False when the engine runs silent.
  bool HasOutput() const { return this->context != nullptr; }

  /// Notifications of the type go to the callback with the context.
  void RegisterNotification(int type, void* context);
  /// Runs the cues and delivers the pending notifications.
  void DoWork();
  /// Loopback output only: mixes the next frames into out (2 floats a frame).
  void RenderSamples(float* out, int frames);

  const GlobalSettings& Settings() const { return this->settings; }
  /// -1 when the project has no such category.
  int FindCategory(const String& name) const { return this->settings.FindCategory(name); }
  /// Sets the category's volume (0..1), at once for the playing cues.
  void SetCategoryVolume(int category, float volume);
  /// The category's volume times its parents'.
  float CategoryGain(int category) const;
  /// Seconds of sound the output has played (for the loopback output: rendered), the clock of
  /// the cues' releases; 0 while the engine runs silent.
  double PlayedSeconds() const;

  /// A wave bank from its file's bytes, its waves below the folder; null, with a warning, when
  /// the file or one of its waves is damaged. Reported prepared at the next pump.
  std::unique_ptr<WaveBank> CreateWaveBank(const void* data, int size, const String& folder, bool streaming);
  /// A sound bank from its file's bytes whose cues play the waves of the wave bank; null, with a
  /// warning, when the file is damaged.
  std::unique_ptr<CueBank> CreateSoundBank(const void* data, int size, WaveBank& waves);

  /// Cues enter the pump while they exist.
  void Attach(Cue* cue);
  void Detach(Cue* cue);

private:
  struct Registration
  {
    int type;
    void* context;
  };

  GlobalSettings settings;
  std::vector<float> volumes;
  NotificationCallback callback = nullptr;
  std::vector<Registration> registrations;
  int pendingPrepared = 0;
  std::vector<Cue*> cues;
  ALCdevice* device = nullptr;
  ALCcontext* context = nullptr;
  bool loopback = false;
  bool initialized = false;
};
} // namespace F::Audio
