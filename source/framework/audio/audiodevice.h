#pragma once
// F::Audio::AudioDevice: the game's one sound device. It owns the sound engine, opens it with
// the sound project (the global settings file), loads and unloads pairs of wave bank and
// sound bank under resource ids, starts cues by name, sets category volumes and is pumped once
// per frame by Update, which also collects the cues that have stopped. Main thread only.
//
// Sound never ends the program: without a sound device the engine runs silent, and a missing
// project, bank or cue is a warning with a null or false result.
#include "framework/audio/openal/audioengine.h"
#include "framework/audio/sound.h"
#include "framework/audio/soundbank.h"
#include "framework/audio/soundeffect.h"
#include "framework/core/ptr.h"
#include "framework/core/refcounted.h"
#include "framework/core/rtti.h"
#include "framework/core/singleton.h"
#include "framework/io/uri.h"
#include "framework/threading/posix/posixevent.h"
#include "framework/util/array.h"
#include "framework/util/dictionary.h"
#include "framework/util/uniqstring.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace F::Audio
{
class AudioDevice : public RefCounted, public Singleton<AudioDevice>
{
  F_DECLARE_CLASS(AudioDevice);

public:
  /// The renderer index that stands for the default device.
  static constexpr int DefaultRenderer = 127;

  /// Creates the engine; one device at a time.
  AudioDevice();
  /// Closes an open device.
  ~AudioDevice() override;
  static Ptr<AudioDevice> Create();

  /// The sound project; only while closed.
  void SetGlobalSettingsUri(const Io::URI& uri);
  const Io::URI& GetGlobalSettingsUri() const { return this->globalSettingsUri; }
  /// The sound device's index in the renderer list, or DefaultRenderer; only while closed.
  void SetRendererIndex(int index);
  /// Mixing for RenderSamples instead of a sound device, for tests and tools; only while closed.
  void SetOutput(AudioEngine::Output value);

  /// Reads the project (a missing one is a warning) and starts the engine; true also when the
  /// engine runs silent.
  bool Open();
  /// Destroys the effects and sounds, unloads the banks and shuts the engine down.
  void Close();
  bool IsOpen() const { return this->isOpen; }
  /// Once per frame: collects stopped effects and sounds, then runs the engine's work.
  void Update();

  bool LoadSoundBank(const UniqString& resId, bool streaming);
  /// The caller stops the bank's cues first.
  void UnloadSoundBank(const UniqString& resId);
  bool HasSoundBank(const UniqString& resId) const;
  Ptr<SoundBank> SoundBankByName(const UniqString& resId) const;

  /// The started cue, kept in the effect list; null, with a warning, when no loaded bank has it.
  Ptr<SoundEffect> PlaySoundEffect(const UniqString& name);
  /// The cue's index in the first loaded bank (dictionary order) that has it, with that bank;
  /// -1 when none has it.
  int FindSoundEffect(const UniqString& name, Ptr<SoundBank>& bank) const;
  /// Sets a category's volume (0..1); an unknown category is a warning.
  void SetCategoryVolume(const UniqString& name, float volume);

  /// The number of sound devices.
  int NumAdapters() const;
  const Array<Ptr<SoundEffect>>& GetSoundEffects() const { return this->soundEffects; }
  const Array<Ptr<Sound>>& GetSounds() const { return this->sounds; }
  /// The engine, for the banks and effects and for rendering the loopback output.
  AudioEngine& GetEngine() { return *this->engine; }

private:
  static void OnNotification(int type, void* context);

  void CreateEngine();
  bool LoadGlobalSettings();
  int FindDefaultRenderer() const;
  void RemoveStoppedSounds();
  void RemoveStoppedSoundEffects();
  void WaitForWaveBankPrepared();
  friend class SoundBank;

  bool isOpen = false;
  int rendererIndex = DefaultRenderer;
  AudioEngine::Output output = AudioEngine::Output::Device;
  std::unique_ptr<AudioEngine> engine;
  Io::URI globalSettingsUri;
  Dictionary<UniqString, Ptr<SoundBank>> soundBanks;
  Array<Ptr<Sound>> sounds;
  Array<Ptr<SoundEffect>> soundEffects;
  std::vector<uint8_t> globalSettingsBuffer;
  Threading::Event eventHandle;
};
} // namespace F::Audio
