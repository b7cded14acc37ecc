// MusicManager against the game's sound project on the sound device's loopback output.
#include "game/sound/musicmanager.h"

#include "support/gameshell.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
// Each test drives the program-wide MusicManager instance, so a cue left current by one test would
// be seen by the next; TearDown keeps them apart.
class MusicManagerTest : public ::testing::Test
{
protected:
  // Stopping and then updating the device ends each test with no current cue.
  void TearDown() override
  {
    music.Stop();
    F::Audio::AudioDevice::Instance()->Update();
  }
  // Looks a cue up by name through the static FindPlayingCue rather than through the current cue,
  // so a stopped cue can be checked for being gone.
  static F::Ptr<F::Audio::SoundEffect> Cue(const char* name) { return MusicManager::FindPlayingCue(F::UniqString(name)); }

  MusicManager& music = *MusicManager::Instance();
};

// Playing the current name again keeps the same cue object; another name pauses it, and its name
// coming back resumes that object and pauses the other.
TEST_F(MusicManagerTest, ACueLeftForAnotherPausesAndResumesWhereItWas)
{
  music.Play(F::UniqString("menu"));
  const F::Ptr<F::Audio::SoundEffect> menu = music.GetCurrentCue();
  ASSERT_TRUE(menu.IsValid());
  EXPECT_TRUE(menu->IsPlaying());
  music.Play(F::UniqString("menu"));
  EXPECT_EQ(menu, music.GetCurrentCue()) << "the same name keeps the cue, no restart";
  music.Play(F::UniqString("ingame"));
  EXPECT_TRUE(menu->IsPaused());
  const F::Ptr<F::Audio::SoundEffect> ingame = music.GetCurrentCue();
  ASSERT_TRUE(ingame.IsValid());
  EXPECT_NE(menu, ingame);
  music.Play(F::UniqString("menu"));
  EXPECT_EQ(menu, music.GetCurrentCue());
  EXPECT_FALSE(menu->IsPaused());
  EXPECT_TRUE(ingame->IsPaused());
}

// Pause and an empty name clear the current cue but only pause its sound, so the same name resumes
// the same object; Stop clears it for good.
TEST_F(MusicManagerTest, PauseStopAndAnEmptyNameForgetTheCue)
{
  music.Play(F::UniqString("motion"));
  const F::Ptr<F::Audio::SoundEffect> motion = music.GetCurrentCue();
  ASSERT_TRUE(motion.IsValid());
  music.Pause();
  EXPECT_FALSE(music.GetCurrentCue().IsValid());
  EXPECT_TRUE(motion->IsPaused());
  music.Play(F::UniqString("motion"));
  EXPECT_EQ(motion, music.GetCurrentCue()) << "pause, then play resumes";
  music.Play(F::UniqString());
  EXPECT_FALSE(music.GetCurrentName().IsValid());
  EXPECT_TRUE(motion->IsPaused());
  music.Play(F::UniqString("motion"));
  music.Stop();
  EXPECT_FALSE(music.GetCurrentCue().IsValid());
  EXPECT_FALSE(Cue("motion").IsValid()) << "a stopped cue is not found again";
}

TEST_F(MusicManagerTest, StopLetsTheCueFadeOutThroughItsRelease)
{
  F::Audio::AudioDevice* device = F::Audio::AudioDevice::Instance();
  music.Play(F::UniqString("menu"));
  const F::Ptr<F::Audio::SoundEffect> menu = music.GetCurrentCue();
  ASSERT_TRUE(menu.IsValid());
  music.Stop();
  EXPECT_FALSE(music.GetCurrentCue().IsValid());
  EXPECT_TRUE(menu->IsStopping()) << "the music fades, it is not cut off";
  EXPECT_TRUE(device->GetSoundEffects().Contains(menu));
  // Two seconds of sound outlast the release: the cue has ended and left the device.
  std::vector<float> out(2 * 1024);
  // Each pass updates the device and renders a block of 1024 samples, adding 1024 until the count
  // reaches twice LoopbackRate: two seconds of sound.
  for (int frames = 0; frames < 2 * F::Audio::AudioEngine::LoopbackRate; frames += 1024)
  {
    device->Update();
    device->GetEngine().RenderSamples(out.data(), 1024);
  }
  // One more update after the last block before checking that the device has let the cue go.
  device->Update();
  EXPECT_FALSE(menu->IsValid());
  EXPECT_FALSE(device->GetSoundEffects().Contains(menu));
}

TEST_F(MusicManagerTest, ACueNoBankHasPlaysNothingButBecomesCurrent)
{
  // A name no bank has still becomes the current name, while the current cue stays invalid.
  music.Play(F::UniqString("gibtsnicht"));
  EXPECT_EQ(F::UniqString("gibtsnicht"), music.GetCurrentName());
  EXPECT_FALSE(music.GetCurrentCue().IsValid());
}
} // namespace
