// The game's sounds as the data build packs them into "audio.fca": every cue the game names
// exists, plays audibly through the archive and stays below full scale, the music is about a
// minute long, and the categories and cue variable the game sets exist.
#include "framework/audio/audiodevice.h"
#include "framework/audio/openal/cuebank.h"
#include "framework/audio/openal/wavebank.h"
#include "framework/io/iodevice.h"
#include "framework/io/zip/zipfilesystem.h"
#include "game/keys/gamekeys.h"
#include "game/keys/unmaskkey.h"
#include "support/fakeconsole.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

using F::Ptr;
using F::UniqString;
using namespace F::Audio;

namespace
{
/// The data folder of the data build, ending in "/"; empty without it.
std::string BuiltData()
{
#ifdef TRAMIX_SEALED_DATA
  return TRAMIX_SEALED_DATA;
#else
  return std::string();
#endif
}

class GameSoundsTest : public ::testing::Test
{
protected:
  GameSoundsTest()
  {
    io->Open();
    if (data.empty())
      return;
    const F::Io::URI archive(F::String::FromUtf8((data + "audio.fca").c_str()));
    mounted = F::Io::ZipFileSystem::Of(*io)->Mount(archive);
    if (mounted)
      F::Io::ZipFileSystem::Of(*io)->FindArchive(archive)->SetPassword(
        UnmaskKey(F::String(GameKeys::MaskedArchivePassword), F::String(GameKeys::KeyMask)));
    device->SetGlobalSettingsUri(F::Io::URI(F::String::FromUtf8((data + "audio/tramix5.xgs").c_str())));
    device->SetOutput(AudioEngine::Output::Loopback);
    device->Open();
  }

  UniqString Bank(const char* name) const { return UniqString((data + "audio/" + name).c_str()); }

  /// The peak and RMS of the cue's first frames, the device pumped as a frame would.
  void Measure(const char* cue, int frames, float& peak, double& rms)
  {
    Ptr<SoundEffect> effect = device->PlaySoundEffect(cue);
    ASSERT_TRUE(effect.IsValid());
    std::vector<float> out(2 * frames);
    for (int done = 0; done < frames; done += 1024)
    {
      device->Update();
      device->GetEngine().RenderSamples(out.data() + 2 * done, std::min(1024, frames - done));
    }
    peak = 0;
    double sum = 0;
    for (float s : out)
    {
      peak = std::max(peak, std::abs(s));
      sum += static_cast<double>(s) * s;
    }
    rms = std::sqrt(sum / out.size());
    if (effect->IsValid())
      effect->Stop();
    device->Update();
  }

  void SetUp() override
  {
    if (data.empty())
      GTEST_SKIP() << "the data build is switched off";
  }

  const std::string data = BuiltData();
  TestSupport::FakeConsole console;
  Ptr<F::Io::IoDevice> io{new F::Io::IoDevice};
  bool mounted = false;
  Ptr<AudioDevice> device = AudioDevice::Create();
};
} // namespace

TEST_F(GameSoundsTest, EveryCueTheGameNamesPlaysAudiblyFromTheArchive)
{
  ASSERT_TRUE(mounted);
  ASSERT_TRUE(device->LoadSoundBank(Bank("waves"), false));
  ASSERT_TRUE(device->LoadSoundBank(Bank("streams"), true));
  const struct
  {
    const char* cue;
    int frames;
    double minRms;
  } cues[] = {
    {"click", 4096, 0.005},    // the buttons' click sound
    {"reward", 44100, 0.02},   // a reward bought
    {"menu", 88200, 0.02},     // the menu states
    {"ingame", 88200, 0.02},   // the office screens
    {"motion", 88200, 0.02},   // the vehicle-on-tour screen
  };
  for (const auto& c : cues)
  {
    SCOPED_TRACE(c.cue);
    float peak = 0;
    double rms = 0;
    Measure(c.cue, c.frames, peak, rms);
    EXPECT_GT(rms, c.minRms);
    EXPECT_LT(peak, 0.9f);
  }
  EXPECT_TRUE(std::none_of(console.seen.begin(), console.seen.end(),
                           [](const std::string& line) { return line.rfind("print:", 0) != 0; }));
}

TEST_F(GameSoundsTest, TheMusicPiecesLastAboutAMinuteAndLoop)
{
  ASSERT_TRUE(mounted);
  ASSERT_TRUE(device->LoadSoundBank(Bank("streams"), true));
  const WaveBank& waves = device->SoundBankByName(Bank("streams"))->GetWaveBank();
  ASSERT_EQ(waves.WaveCount(), 3);
  for (int i = 0; i < waves.WaveCount(); ++i)
  {
    SCOPED_TRACE(waves.GetWave(i).name.AsCharPtr());
    const double seconds = static_cast<double>(waves.GetWave(i).frames) / waves.GetWave(i).rate;
    EXPECT_GT(seconds, 50.0);
    EXPECT_LT(seconds, 70.0);
    EXPECT_EQ(waves.GetWave(i).channels, 2);
    EXPECT_TRUE(device->SoundBankByName(Bank("streams"))->GetCueBank().GetEntry(i).loop);
  }
}

TEST_F(GameSoundsTest, TheCategoriesAndTheCueVariableTheGameSetsExist)
{
  ASSERT_TRUE(mounted);
  ASSERT_TRUE(device->LoadSoundBank(Bank("streams"), true));
  for (const char* category : {"Global", "Music", "Effects"})
    device->SetCategoryVolume(category, 0.5f);
  Ptr<SoundEffect> motion = device->PlaySoundEffect("motion");
  ASSERT_TRUE(motion.IsValid());
  for (float tempo : {0.0f, 20.0f, 30.0f})
    EXPECT_TRUE(motion->SetVariable("MotionTempo", tempo));
  EXPECT_TRUE(console.seen.empty());
}
