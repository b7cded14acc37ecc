// Loading a wave bank and its sound bank through the I/O device.
#include "framework/audio/soundbank.h"

#include "framework/audio/audiodevice.h"
#include "framework/audio/openal/audiofile.h"
#include "framework/audio/openal/cuebank.h"
#include "framework/audio/openal/wavebank.h"
#include "framework/core/debug.h"

F_IMPLEMENT_CLASS(F::Audio::SoundBank, "Audio::SoundBank", "DBNK", F::RefCounted);

namespace F::Audio
{
namespace
{
// Turns a wave or cue name into the UniqString key of the index maps.
UniqString Interned(const String& text)
{
  UniqString name;
  name.Assign(text);
  return name;
}
} // namespace

SoundBank::SoundBank() = default;

SoundBank::~SoundBank()
{
  F_ASSERT(!this->IsValid());
}

bool SoundBank::Load(const UniqString& resId, bool streamingBank)
{
  // Load runs only on an unloaded bank whose maps are empty; a failed Load leaves it in that
  // state, so it may be tried again.
  F_ASSERT(!this->IsValid());
  F_ASSERT(this->soundIndexMap.IsEmpty());
  F_ASSERT(this->soundEffectIndexMap.IsEmpty());
  this->resourceId = resId;
  this->streaming = streamingBank;
  // The wave bank must come first, because LoadCueBank builds the cue bank against it. The
  // short-circuit means that after a wave bank failure the cue bank is never attempted.
  if (!this->LoadWaveBank() || !this->LoadCueBank())
  {
    // This rollback discards whichever bank did load and clears the id. isValid stays false, so a
    // failed Load keeps nothing.
    this->cueBank.reset();
    this->waveBank.reset();
    this->resourceId = UniqString();
    return false;
  }
  // Each wave name maps to its position in the wave bank, and each cue name to its entry index in
  // the cue bank. These are the indices that Sound::Setup and SoundEffect::Setup take.
  this->soundIndexMap.Reserve(this->waveBank->WaveCount());
  for (int i = 0; i < this->waveBank->WaveCount(); ++i)
    this->soundIndexMap.Set(Interned(this->waveBank->GetWave(i).name), i);
  this->soundEffectIndexMap.Reserve(this->cueBank->CueCount());
  for (int i = 0; i < this->cueBank->CueCount(); ++i)
    this->soundEffectIndexMap.Set(Interned(this->cueBank->GetEntry(i).name), i);
  this->isValid = true;
  return true;
}

bool SoundBank::LoadWaveBank()
{
  F_ASSERT(this->waveBank == nullptr);
  F_ASSERT(this->resourceId.IsValid());
  // The path is the id's text plus the extension; for example, "sound/ui" reads "sound/ui.xwb".
  const String path = this->resourceId.Get() + ".xwb";
  std::vector<uint8_t> bytes;
  if (!ReadAudioFile(path, bytes))
  {
    Warning("SoundBank: Failed to open %s wavebank '%s'!", this->streaming ? "streaming" : "in-memory",
            path.AsCharPtr());
    return false;
  }
  AudioDevice* device = AudioDevice::Instance();
  // The whole file is handed to the engine as bytes, with its size narrowed to int, along with its
  // folder and the streaming flag.
  this->waveBank = device->GetEngine().CreateWaveBank(bytes.data(), static_cast<int>(bytes.size()),
                                                      AudioFolderOf(path), this->streaming);
  if (this->waveBank == nullptr)
  {
    Warning("SoundBank: the wavebank '%s' is damaged.", path.AsCharPtr());
    return false;
  }
  // This blocks until the device reports the wave bank prepared, so a true result means the waves
  // are usable.
  device->WaitForWaveBankPrepared();
  return true;
}

bool SoundBank::LoadCueBank()
{
  F_ASSERT(this->cueBank == nullptr);
  const String path = this->resourceId.Get() + ".xsb";
  std::vector<uint8_t> bytes;
  if (!ReadAudioFile(path, bytes))
  {
    Warning("SoundBank: Failed to open soundbank '%s'!", path.AsCharPtr());
    return false;
  }
  // The cue bank is created against the wave bank that LoadWaveBank has just set. A null here
  // leaves that wave bank for Load to discard.
  this->cueBank = AudioDevice::Instance()->GetEngine().CreateSoundBank(bytes.data(), static_cast<int>(bytes.size()),
                                                                       *this->waveBank);
  if (this->cueBank == nullptr)
  {
    Warning("SoundBank: the soundbank '%s' is damaged.", path.AsCharPtr());
    return false;
  }
  return true;
}

void SoundBank::Unload()
{
  F_ASSERT(this->IsValid());
  // Unloading runs in the reverse of load order: the cue bank, which was built on the wave bank,
  // goes first.
  this->UnloadCueBank();
  this->UnloadWaveBank();
  this->resourceId = UniqString();
  this->soundIndexMap.Clear();
  this->soundEffectIndexMap.Clear();
  this->isValid = false;
}

void SoundBank::UnloadCueBank()
{
  F_ASSERT(this->cueBank != nullptr);
  // Every cue of the bank must already be stopped and released before this point.
  F_ASSERT(!this->cueBank->IsInUse());
  this->cueBank.reset();
}

void SoundBank::UnloadWaveBank()
{
  F_ASSERT(this->waveBank != nullptr);
  F_ASSERT(!this->waveBank->IsInUse());
  this->waveBank.reset();
}
} // namespace F::Audio
