#include "game/res/soundbankresource.h"

#include "framework/audio/audiodevice.h"
#include "framework/audio/soundeffect.h"
#include "framework/resource/resourcemanager.h"
#include "framework/audio/audiotestfiles.h"
#include "support/tempfolder.h"

#include <gtest/gtest.h>
#include <string>

namespace
{
TEST(SoundBankResource, LoadsTheBankAndUnloadingStopsItsCuesFirst)
{
  TestSupport::TempFolder folder;
  folder.Write("audio/tramix5.xgs", "<GlobalSettings><Category name=\"Effects\"/></GlobalSettings>");
  folder.Write("audio/effects.xwb", R"(<WaveBank><Wave name="tone" file="sounds/tone.wav"/></WaveBank>)");
  folder.Write("audio/effects.xsb", R"(<SoundBank><Cue name="tone" wave="tone" category="Effects" loop="true"/></SoundBank>)");
  folder.Write("audio/sounds/tone.wav", AudioTest::MakeWav(2, 44100, AudioTest::TwoTones(20000)));
  F::Ptr<F::Audio::AudioDevice> audio = F::Audio::AudioDevice::Create();
  audio->SetGlobalSettingsUri(F::Io::URI((folder / "audio/tramix5.xgs").c_str()));
  audio->SetOutput(F::Audio::AudioEngine::Output::Loopback);
  ASSERT_TRUE(audio->Open());
  F::Ptr<F::Resource::ResourceManager> manager = F::Resource::ResourceManager::Create();
  manager->Open();
  manager->RegisterResourceType(SoundBankResource::RTTI, "sound");

  const std::string id = "sound:" + (folder / "audio/effects");
  F::Ptr<F::Resource::ResourceHandle> bank = manager->LoadResource(id.c_str());
  ASSERT_TRUE(bank->IsLoaded());
  EXPECT_TRUE(static_cast<SoundBankResource*>(bank.Get())->SoundBank().IsValid());
  {
    F::Ptr<F::Audio::SoundEffect> cue = audio->PlaySoundEffect("tone");
    ASSERT_TRUE(cue.IsValid());
    EXPECT_TRUE(cue->IsPlaying());
  }
  ASSERT_EQ(1, audio->GetSoundEffects().Size());
  manager->ReleaseResource(bank);
  EXPECT_FALSE(bank->IsLoaded());
  // The looping cue was stopped and collected before its bank went.
  EXPECT_EQ(0, audio->GetSoundEffects().Size());
  EXPECT_FALSE(audio->HasSoundBank((folder / "audio/effects").c_str()));
  // A cue stopped just before (as the music stops when a game ends and the program closes) is
  // still listed until the next update; it is collected before its bank goes too.
  bank = manager->LoadResource(id.c_str());
  ASSERT_TRUE(bank->IsLoaded());
  audio->PlaySoundEffect("tone")->Stop();
  ASSERT_EQ(1, audio->GetSoundEffects().Size());
  manager->ReleaseResource(bank);
  EXPECT_EQ(0, audio->GetSoundEffects().Size());
  EXPECT_FALSE(audio->HasSoundBank((folder / "audio/effects").c_str()));
  // A bank that does not exist fails to load and stays unloaded.
  bank = manager->LoadResource(("sound:" + (folder / "audio/missing")).c_str());
  EXPECT_EQ(F::Resource::ResourceHandle::StateFailed, bank->GetState());
  manager->ReleaseResource(bank);
  manager->Close();
  audio->Close();
}
} // namespace
