// F::Audio::AudioDevice on OpenAL Soft's loopback output: cues play their samples, stop at once
// or through their release, pause and resume, categories scale them, streamed music refills and
// loops, and every failure of the project, banks and cues is a warning.
#include "framework/audio/audiodevice.h"

#include "framework/core/consolehook.h"
#include "framework/io/iodevice.h"
#include "support/fakeconsole.h"
#include "support/tempfolder.h"

#include "audiotestfiles.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

using F::Ptr;
using F::UniqString;
using namespace F::Audio;

namespace
{
// Length of the in-memory tone wave in frames; tests render ToneFrames - Chunk frames to stay
// inside the wave, or more to watch it end.
constexpr int ToneFrames = 20000;
// Length of the streamed song in frames; the song wave itself is seven frames longer, so loop
// points never fall on a chunk boundary of this value.
constexpr int SongFrames = 30000;
// OpenAL Soft ramps a new source's gain in over its first mixes.
constexpr int Settle = 2048;
// Frames per RenderSamples call, with one Update before each; most windows below are whole
// multiples of it.
constexpr int Chunk = 1024;

// Declares the Music and Effects categories the cues name, and the Tempo variable starting at 20;
// without this project the banks' categories do not resolve.
const char* const Project = R"(<GlobalSettings>
  <Category name="Music"/>
  <Category name="Effects"/>
  <Variable name="Tempo" min="0" max="30" value="20"/>
</GlobalSettings>)";

class AudioDeviceTest : public ::testing::Test
{
protected:
  AudioDeviceTest()
  {
    // The IO device is opened before any file is written and lives for the whole test.
    io->Open();
    folder.Write("audio/tramix5.xgs", Project);
    // Wave file paths are relative to the bank's folder, which is why the WAV files are written
    // under audio/sounds.
    folder.Write("audio/effects.xwb", R"(<WaveBank><Wave name="tone" file="sounds/tone.wav"/></WaveBank>)");
    // "tempo" maps Tempo 0 to volume 0.5 and 20 to 1, so at the project's initial 20 it plays at
    // full volume; "fade" loops with a 0.25 s release, so StopWithRelease has something to fade.
    folder.Write("audio/effects.xsb", R"(<SoundBank>
      <Cue name="tone" wave="tone" category="Effects"/>
      <Cue name="tempo" wave="tone" category="Effects">
        <Curve variable="Tempo" parameter="volume" points="0:0.5 20:1"/>
      </Cue>
      <Cue name="fade" wave="tone" category="Effects" loop="true" release="0.25"/>
    </SoundBank>)");
    folder.Write("audio/music.xwb", R"(<WaveBank><Wave name="song" file="sounds/song.wav"/></WaveBank>)");
    // This bank is loaded streamed by OpenLoopback; "fading" is the streamed twin of "fade".
    folder.Write("audio/music.xsb", R"(<SoundBank>
      <Cue name="song" wave="song" category="Music" loop="true"/>
      <Cue name="fading" wave="song" category="Music" loop="true" release="0.25"/>
    </SoundBank>)");
    // Members are initialized before the constructor body runs, so tone and song already hold
    // their samples here; both files are stereo 16-bit at 44100 Hz.
    folder.Write("audio/sounds/tone.wav", AudioTest::MakeWav(2, 44100, tone));
    folder.Write("audio/sounds/song.wav", AudioTest::MakeWav(2, 44100, song));
  }

  // A bank id is its path without an extension; one id names both the .xwb and the .xsb file.
  UniqString Bank(const std::string& name) const { return UniqString((folder / ("audio/" + name)).c_str()); }

  // The project URI is set before Open, and loopback output lets Render pull mixed samples instead
  // of playing them; effects are held in memory (false), music is streamed (true). An ASSERT here
  // returns only from this helper, so the calling test runs on.
  void OpenLoopback()
  {
    device->SetGlobalSettingsUri(F::Io::URI((folder / "audio/tramix5.xgs").c_str()));
    device->SetOutput(AudioEngine::Output::Loopback);
    ASSERT_TRUE(device->Open());
    ASSERT_TRUE(device->LoadSoundBank(Bank("effects"), false));
    ASSERT_TRUE(device->LoadSoundBank(Bank("music"), true));
  }

  /// Renders frames in chunks with the device pumped before each, as frames would.
  std::vector<float> Render(int frames)
  {
    // Stereo interleaved output: two floats per frame.
    std::vector<float> out(2 * frames);
    // The last chunk may be short: for ToneFrames - Chunk = 18976 frames there are 18 full chunks
    // and one of 544.
    for (int done = 0; done < frames; done += Chunk)
    {
      // Update runs between chunks so streams refill and finished cues are removed while rendering
      // goes on.
      device->Update();
      device->GetEngine().RenderSamples(out.data() + 2 * done, std::min(Chunk, frames - done));
    }
    return out;
  }

  /// The largest difference between the output from frame `from` on and the wave's samples
  /// from `start` on, wrapping around the wave.
  static float Difference(const std::vector<float>& out, int from, const std::vector<int16_t>& wave, int start)
  {
    // Wave index wraps modulo the wave's length, so looping output is compared across its loop
    // points.
    const int waveFrames = static_cast<int>(wave.size() / 2);
    float worst = 0;
    for (int i = from; i < static_cast<int>(out.size() / 2); ++i)
      for (int c = 0; c < 2; ++c)
      {
        // 16-bit samples scale by 1/32768, so 16384 is expected as 0.5.
        const float expected = wave[2 * ((start + i - from) % waveFrames) + c] / 32768.0f;
        // Returns the worst error over both channels; with from at or past the end it stays 0.
        worst = std::max(worst, std::abs(out[2 * i + c] - expected));
      }
    return worst;
  }

  const std::vector<int16_t> tone = AudioTest::TwoTones(ToneFrames);
  // A different tone, so a wrong wave shows.
  const std::vector<int16_t> song = AudioTest::TwoTones(SongFrames + 7);
  // Console lines land in console.seen, which Saw searches.
  TestSupport::FakeConsole console;
  TestSupport::TempFolder folder;
  // Members are destroyed in reverse order, so the device goes before the IO device and the folder
  // it reads from.
  Ptr<F::Io::IoDevice> io{new F::Io::IoDevice};
  Ptr<AudioDevice> device = AudioDevice::Create();
};

// True if any recorded line contains part, so expected texts may be fragments of a line.
bool Saw(const TestSupport::FakeConsole& console, const std::string& part)
{
  return std::any_of(console.seen.begin(), console.seen.end(),
                     [&part](const std::string& line) { return line.find(part) != std::string::npos; });
}
} // namespace

TEST_F(AudioDeviceTest, ACuePlaysItsWaveSampleForSample)
{
  OpenLoopback();
  Ptr<SoundEffect> effect = device->PlaySoundEffect("tone");
  ASSERT_TRUE(effect.IsValid());
  EXPECT_TRUE(effect->IsPlaying());
  // Stopping one chunk short of the wave's end keeps every compared frame inside the wave.
  const std::vector<float> out = Render(ToneFrames - Chunk);
  // Output frame Settle is compared with wave frame Settle, so the cue must start with no delay.
  EXPECT_LT(Difference(out, Settle, tone, Settle), 1e-3f);
}

TEST_F(AudioDeviceTest, ACueThatEndsLeavesTheListAtTheNextUpdate)
{
  OpenLoopback();
  Ptr<SoundEffect> effect = device->PlaySoundEffect("tone");
  // Renders four chunks past the wave's end; the window from ToneFrames + Chunk leaves one chunk
  // of margin after the last sample.
  const std::vector<float> out = Render(ToneFrames + 4 * Chunk);
  EXPECT_EQ(AudioTest::Rms(out, ToneFrames + Chunk, ToneFrames + 4 * Chunk), 0.0);
  EXPECT_TRUE(device->GetSoundEffects().IsEmpty());
  // Once removed at Update, the handle the test still holds is no longer valid.
  EXPECT_FALSE(effect->IsValid());
}

TEST_F(AudioDeviceTest, StopSilencesTheCueAtOnce)
{
  OpenLoopback();
  Ptr<SoundEffect> effect = device->PlaySoundEffect("tone");
  Render(4 * Chunk);
  effect->Stop();
  EXPECT_TRUE(effect->IsStopped());
  const std::vector<float> out = Render(4 * Chunk);
  // The first chunk after Stop is left unchecked; from then on the output must be exactly silent.
  EXPECT_EQ(AudioTest::Rms(out, Chunk, 4 * Chunk), 0.0);
  EXPECT_TRUE(device->GetSoundEffects().IsEmpty());
}

TEST_F(AudioDeviceTest, AStopWithReleaseFadesAPlayingCueOutOverItsRelease)
{
  OpenLoopback();
  // Held in memory and streamed with a release of 0.25 s (11025 frames); without a release, or
  // paused (nothing to fade), the cue stops at once.
  const struct
  {
    const char* cue;
    bool paused;
    bool fades;
  } cases[] = {{"fade", false, true}, {"fading", false, true}, {"tone", false, false}, {"fade", true, false}};
  for (const auto& c : cases)
  {
    SCOPED_TRACE(std::string(c.cue) + (c.paused ? " paused" : ""));
    // All cases share the device, each ending with an empty list so the next starts alone.
    Ptr<SoundEffect> effect = device->PlaySoundEffect(c.cue);
    // The reference level is chunks 1 to 4, after the gain ramp of a new source.
    const double full = AudioTest::Rms(Render(4 * Chunk), Chunk, 4 * Chunk);
    if (c.paused)
      effect->Pause();
    effect->StopWithRelease();
    EXPECT_EQ(c.fades, effect->IsStopping());
    EXPECT_EQ(!c.fades, effect->IsStopped());
    const std::vector<float> out = Render(16 * Chunk);
    if (c.fades)
    {
      EXPECT_GT(AudioTest::Rms(out, 0, Chunk), 0.85 * full) << "the release starts at the full volume";
      // Chunks 5 to 6 span frames 5120 to 6144, centred near 5632, about half of the 11025-frame
      // release, so a linear fade there is about 0.5 of full.
      EXPECT_NEAR(AudioTest::Rms(out, 5 * Chunk, 6 * Chunk) / full, 0.5, 0.12) << "half way it is half as loud";
    }
    else
      EXPECT_EQ(AudioTest::Rms(out, 0, 16 * Chunk), 0.0);
    // Frame 12288 is past the 11025-frame release, so only silence may follow.
    EXPECT_EQ(AudioTest::Rms(out, 12 * Chunk, 16 * Chunk), 0.0) << "the release has ended";
    EXPECT_TRUE(device->GetSoundEffects().IsEmpty());
  }
}

TEST_F(AudioDeviceTest, APausedCueStaysSilentAndResumesWhereItWas)
{
  OpenLoopback();
  // Held in memory, and streamed: the paused stream keeps its queue.
  const struct
  {
    const char* cue;
    const std::vector<int16_t>& wave;
  } cases[] = {{"tone", tone}, {"song", song}};
  for (const auto& c : cases)
  {
    SCOPED_TRACE(c.cue);
    Ptr<SoundEffect> effect = device->PlaySoundEffect(c.cue);
    Render(4 * Chunk);
    effect->Pause();
    EXPECT_TRUE(effect->IsPaused());
    EXPECT_FALSE(effect->IsPlaying());
    const std::vector<float> paused = Render(8 * Chunk);
    // A paused cue must be exactly silent, except in the first chunk after Pause.
    EXPECT_EQ(AudioTest::Rms(paused, Chunk, 8 * Chunk), 0.0);
    // A paused cue stays in the list, unlike a stopped or ended one.
    EXPECT_EQ(device->GetSoundEffects().Size(), 1);

    effect->Resume();
    EXPECT_TRUE(effect->IsPlaying());
    const std::vector<float> resumed = Render(8 * Chunk);
    // Four chunks played before the pause, so resumed frame Settle must match wave frame 4096 +
    // 2048 = 6144; the pause neither drops nor repeats frames.
    EXPECT_LT(Difference(resumed, Settle, c.wave, 4 * Chunk + Settle), 1e-3f);
    effect->Stop();
    // The Update after Stop removes the cue before the next case plays.
    device->Update();
  }
}

TEST_F(AudioDeviceTest, CategoryVolumesScaleTheOutput)
{
  const struct
  {
    const char* category;
    float volume;
    const char* cue;
    double ratio;
  } cases[] = {{"Effects", 0.5f, "tone", 0.5}, {"Global", 0.5f, "tone", 0.5}, {"Music", 0.5f, "tone", 1.0},
               {"Music", 0.5f, "song", 0.5},   {"Effects", 0.0f, "tone", 0.0}, {"Effects", 1.0f, "tone", 1.0}};
  OpenLoopback();
  for (const auto& c : cases)
  {
    SCOPED_TRACE(std::string(c.category) + " " + c.cue);
    Ptr<SoundEffect> effect = device->PlaySoundEffect(c.cue);
    const std::vector<float> full = Render(4 * Chunk);
    device->SetCategoryVolume(c.category, c.volume);
    const std::vector<float> scaled = Render(8 * Chunk);
    // Restored before the next case, so the cases' volumes do not multiply.
    device->SetCategoryVolume(c.category, 1.0f);
    effect->Stop();
    device->Update();
    // Chunks 4 to 8 after the change, against chunks 1 to 4 before it, to within 0.01.
    EXPECT_NEAR(AudioTest::Rms(scaled, 4 * Chunk, 8 * Chunk) / AudioTest::Rms(full, Chunk, 4 * Chunk), c.ratio, 0.01);
  }
}

TEST_F(AudioDeviceTest, ACueVariableMovesTheCueAlongItsCurve)
{
  OpenLoopback();
  Ptr<SoundEffect> effect = device->PlaySoundEffect("tempo");
  const std::vector<float> full = Render(4 * Chunk);
  // Tempo 0 hits the curve's 0:0.5 point, halving the volume from the full level at the initial
  // 20.
  EXPECT_TRUE(effect->SetVariable("Tempo", 0.0f));
  const std::vector<float> slow = Render(8 * Chunk);
  EXPECT_NEAR(AudioTest::Rms(slow, 4 * Chunk, 8 * Chunk) / AudioTest::Rms(full, Chunk, 4 * Chunk), 0.5, 0.01);
  // An unknown variable returns false and warns, leaving the cue playing.
  EXPECT_FALSE(effect->SetVariable("Unknown", 1.0f));
  EXPECT_TRUE(Saw(console, "no variable 'Unknown'"));
}

TEST_F(AudioDeviceTest, ASoundPlaysItsWaveOutsideAnyCueUntilItEnds)
{
  OpenLoopback();
  Ptr<Sound> sound(new Sound);
  // Plays wave index 0 of the effects bank, its only wave, with no cue around it.
  sound->Setup(device->SoundBankByName(Bank("effects")), 0);
  EXPECT_TRUE(sound->IsPlaying());
  const std::vector<float> out = Render(ToneFrames + 2 * Chunk);
  // Only the first ToneFrames - Chunk frames are compared, since the wave ends inside the render.
  EXPECT_LT(Difference(std::vector<float>(out.begin(), out.begin() + 2 * (ToneFrames - Chunk)), Settle, tone, Settle),
            1e-3f);
  // A further Update after rendering lets the sound register that its wave ran out.
  device->Update();
  EXPECT_TRUE(sound->IsStopped());
  sound->Destroy();
  EXPECT_FALSE(sound->IsValid());
}

TEST_F(AudioDeviceTest, StreamedMusicPlaysAcrossRefillsAndLoops)
{
  OpenLoopback();
  ASSERT_TRUE(device->SoundBankByName(Bank("music"))->IsStreaming());
  Ptr<SoundEffect> effect = device->PlaySoundEffect("song");
  // Three and a half times the wave, many times the queue of buffers.
  const int frames = 7 * SongFrames / 2;
  const std::vector<float> out = Render(frames);
  // The wrapping comparison requires the stream to cross every refill and loop point with no gap
  // or repeated frame.
  EXPECT_LT(Difference(out, Settle, song, Settle), 1e-3f);
  EXPECT_TRUE(effect->IsPlaying());
}

TEST_F(AudioDeviceTest, TheFirstLoadedBankWithACueNameIsFound)
{
  OpenLoopback();
  Ptr<SoundBank> bank;
  // Returns the cue's index within the bank it sets: "tempo" is the second cue of effects, "song"
  // the first of music, and an unknown name gives -1.
  EXPECT_EQ(device->FindSoundEffect("tempo", bank), 1);
  EXPECT_EQ(bank, device->SoundBankByName(Bank("effects")));
  EXPECT_EQ(device->FindSoundEffect("song", bank), 0);
  EXPECT_EQ(bank, device->SoundBankByName(Bank("music")));
  EXPECT_EQ(device->FindSoundEffect("none", bank), -1);
}

TEST_F(AudioDeviceTest, UnknownCuesBanksAndCategoriesAreWarnings)
{
  OpenLoopback();
  EXPECT_FALSE(device->PlaySoundEffect("nothing").IsValid());
  EXPECT_TRUE(Saw(console, "warning:PlaySoundEffect(): effect 'nothing' not found in any loaded sound bank!"));
  EXPECT_FALSE(device->LoadSoundBank(Bank("missing"), false));
  EXPECT_FALSE(device->HasSoundBank(Bank("missing")));
  // A missing bank fails at its wave bank, the first file it opens.
  EXPECT_TRUE(Saw(console, "warning:SoundBank: Failed to open in-memory wavebank"));
  device->SetCategoryVolume("Speech", 0.5f);
  EXPECT_TRUE(Saw(console, "no category 'Speech'"));
  // None of these failures is reported as an error.
  EXPECT_FALSE(Saw(console, "error:"));
}

TEST_F(AudioDeviceTest, DamagedBanksAndSoundFilesAreRefused)
{
  const struct
  {
    const char* file;
    std::string bytes;
  } cases[] = {
    {"audio/effects.xwb", "<WaveBank><Wave name=\"tone\" file=\"sounds/tone.wav\"></WaveBank>"},
    {"audio/effects.xwb", "<WaveBank><Wave name=\"tone\" file=\"sounds/none.wav\"/></WaveBank>"},
    {"audio/effects.xwb", "<Bank/>"},
    {"audio/effects.xsb", "<SoundBank><Cue name=\"tone\" wave=\"other\"/></SoundBank>"},
    {"audio/effects.xsb", "<SoundBank><Cue name=\"tone\" wave=\"tone\" category=\"Speech\"/></SoundBank>"},
    {"audio/effects.xsb", "<SoundBank><Cue name=\"tone\" wave=\"tone\" volume=\"nan\"/></SoundBank>"},
    {"audio/effects.xsb", "<SoundBank><Cue name=\"tone\" wave=\"tone\" release=\"-1\"/></SoundBank>"},
    {"audio/effects.xsb",
     "<SoundBank><Cue name=\"t\" wave=\"tone\"><Curve variable=\"Tempo\" parameter=\"volume\" points=\"5:1 1:1\"/>"
     "</Cue></SoundBank>"},
    {"audio/sounds/tone.wav", "RIFF\x10\0\0\0WAVEfmt "},
    {"audio/sounds/tone.wav", "OggS not really"},
    {"audio/sounds/tone.wav", ""},
  };
  OpenLoopback();
  // The bank is unloaded first, since loading a bank that is already loaded breaks the
  // precondition tested below.
  device->UnloadSoundBank(Bank("effects"));
  for (const auto& c : cases)
  {
    SCOPED_TRACE(c.file + std::string(" ") + c.bytes);
    // Each case damages one file and restores it afterwards, so the other files stay good.
    const std::string good = folder.Read(c.file);
    folder.Write(c.file, c.bytes);
    // Cleared, so the warning checked must come from this load.
    console.seen.clear();
    EXPECT_FALSE(device->LoadSoundBank(Bank("effects"), false));
    EXPECT_FALSE(device->HasSoundBank(Bank("effects")));
    EXPECT_TRUE(Saw(console, "warning:"));
    folder.Write(c.file, good);
  }
  // After all eleven refusals, with the files restored, the same bank loads.
  EXPECT_TRUE(device->LoadSoundBank(Bank("effects"), false));
}

TEST_F(AudioDeviceTest, OpeningWithoutAProjectWarnsAndStillOpens)
{
  // No file exists at this path.
  device->SetGlobalSettingsUri(F::Io::URI((folder / "audio/none.xgs").c_str()));
  device->SetOutput(AudioEngine::Output::Loopback);
  EXPECT_TRUE(device->Open());
  EXPECT_TRUE(Saw(console, "warning:AudioDevice failed to load global settings from"));
  // Without the project only "Global" exists, so the banks' categories do not resolve.
  EXPECT_FALSE(device->LoadSoundBank(Bank("effects"), false));
}

TEST_F(AudioDeviceTest, ABankLoadedOnAClosedDeviceIsRefusedAtOnce)
{
  device->SetGlobalSettingsUri(F::Io::URI((folder / "audio/tramix5.xgs").c_str()));
  device->SetOutput(AudioEngine::Output::Loopback);
  // Refused before Open, with a warning.
  EXPECT_FALSE(device->LoadSoundBank(Bank("effects"), false));
  EXPECT_TRUE(Saw(console, "cannot be loaded while the device is closed"));
  ASSERT_TRUE(device->Open());
  device->Close();
  // Refused again after Close.
  EXPECT_FALSE(device->LoadSoundBank(Bank("music"), true));
  EXPECT_FALSE(device->HasSoundBank(Bank("music")));
}

TEST_F(AudioDeviceTest, LoadingABankTwiceOrUnloadingAMissingOneBreaksThePrecondition)
{
  OpenLoopback();
  // Without the test console an assertion ends the program.
  EXPECT_DEATH(
    {
      F::SetConsoleHook(nullptr);
      device->LoadSoundBank(Bank("effects"), false);
    },
    "!this->HasSoundBank\\(resId\\)");
  // Unloading a bank that was never loaded fails the opposite check.
  EXPECT_DEATH(
    {
      F::SetConsoleHook(nullptr);
      device->UnloadSoundBank(Bank("missing"));
    },
    "this->HasSoundBank\\(resId\\)");
}

TEST_F(AudioDeviceTest, CloseDestroysPlayingCuesBeforeTheBanks)
{
  OpenLoopback();
  Ptr<SoundEffect> tone = device->PlaySoundEffect("tone");
  Ptr<SoundEffect> song = device->PlaySoundEffect("song");
  Render(2 * Chunk);
  // Close invalidates the cue handles the test still holds.
  device->Close();
  EXPECT_FALSE(tone->IsValid());
  EXPECT_FALSE(song->IsValid());
  EXPECT_FALSE(device->IsOpen());
}

TEST_F(AudioDeviceTest, ASoundDeviceThatIsMissingIsNeverFatal)
{
  // No loopback output is set, so the default output is used; opening, loading, playing, setting a
  // volume and stopping must all succeed with no error.
  device->SetGlobalSettingsUri(F::Io::URI((folder / "audio/tramix5.xgs").c_str()));
  ASSERT_TRUE(device->Open());
  ASSERT_TRUE(device->LoadSoundBank(Bank("effects"), false));
  ASSERT_TRUE(device->LoadSoundBank(Bank("music"), true));
  Ptr<SoundEffect> song = device->PlaySoundEffect("song");
  ASSERT_TRUE(song.IsValid());
  device->Update();
  device->SetCategoryVolume("Music", 0.25f);
  song->Stop();
  device->Update();
  EXPECT_TRUE(device->GetSoundEffects().IsEmpty());
  EXPECT_FALSE(Saw(console, "error:"));
}
