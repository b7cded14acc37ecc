// The sound synthesiser's scores, arrangement and effects.
#include "arrange.h"
#include "score.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

using namespace SoundSynth;

namespace
{
/// Writes the score text to a temporary file and reads it.
bool ReadText(const std::string& text, Score& score)
{
  // Tests run in parallel processes: each writes a file of its own.
  const std::string path =
    (std::filesystem::temp_directory_path() / ("soundsynth-" + std::to_string(getpid()) + ".score")).string();
  // The score is written, read and removed before the result is returned, so a refused score
  // leaves no file behind.
  std::ofstream(path) << text;
  const bool ok = ReadScore(path, score);
  std::filesystem::remove(path);
  return ok;
}

// Largest absolute sample value, so negative swings count towards the loudness limits tested
// below.
float Peak(const std::vector<float>& samples)
{
  float peak = 0;
  for (float s : samples)
    peak = std::max(peak, std::abs(s));
  return peak;
}
} // namespace

TEST(Score, NoteNamesGiveMidiNumbers)
{
  // Notes are numbered MIDI-style, with C4 at 60 and A4 at 69, and each sharp or flat shifts by
  // one. H, a missing octave, a two-digit octave and the empty string all give -1.
  const struct { const char* name; int note; } cases[] = {
    {"A4", 69}, {"C4", 60}, {"C#5", 73}, {"Bb3", 58}, {"G#4", 68}, {"C0", 12}, {"H4", -1}, {"C", -1}, {"C45", -1}, {"", -1}};
  for (const auto& c : cases)
    EXPECT_EQ(ParseNote(c.name), c.note) << c.name;
}

TEST(Score, ChordsMelodyAndPartsAreRead)
{
  Score score;
  ASSERT_TRUE(ReadText("# a comment\ntempo 60\nbar 4\nchords Cmaj7 Am:2 Gsus4:2\narpeggio 8 broken pluck\n"
                       "pulse 1\nmelody E5:3 -:1 D5\n",
                       score));
  ASSERT_EQ(score.chords.size(), 3u);
  EXPECT_EQ(score.chords[0].intervals, (std::vector<int>{0, 4, 7, 11}));
  EXPECT_EQ(score.chords[1].root, 57);
  EXPECT_EQ(score.chords[1].beats, 2.0);
  EXPECT_EQ(score.arpeggioVoice, "pluck");
  EXPECT_TRUE(score.bassPulse);
  ASSERT_EQ(score.melody.size(), 3u);
  EXPECT_EQ(score.melody[1].note, -1);
  // The length comes to 8 seconds: the 4 beats of the bar for Cmaj7 with no length, plus 2 and 2,
  // at 60 beats a minute.
  EXPECT_EQ(score.Seconds(), 8.0);
}

TEST(Score, AFaultyLineIsRefused)
{
  // Each text is broken in exactly one way. The last has no chords at all, so a score without
  // chords is refused too.
  const char* const cases[] = {"tempo fast\nchords C\n", "chords Xm7\n", "chords Cmaj13\n", "chords C:0\n",
                               "chords C\nmelody Q5\n", "chords C\narpeggio 8 sideways\n", "chords C\nvolume 3\n",
                               "tempo 60\n"};
  for (const char* text : cases)
  {
    Score score;
    EXPECT_FALSE(ReadText(text, score)) << text;
  }
}

TEST(Arrange, APieceLastsAsLongAsItsChordsAndPeaksBelowFullScale)
{
  Score score;
  ASSERT_TRUE(ReadText("tempo 120\nbar 4\nchords C G\narpeggio 8 updown\nbass 2\nmelody E5:2 D5:2 C5:4\n", score));
  const std::vector<float> samples = Arrange(score).Interleaved(2);
  // The two chords take a 4-beat bar each, so 8 beats at 120 a minute last 4 seconds. Two
  // interleaved channels double that, giving 2 × 4 × Rate samples.
  EXPECT_EQ(samples.size(), static_cast<size_t>(2 * 4.0 * Rate));
  EXPECT_NEAR(Peak(samples), 0.6f, 0.01f);
}

TEST(Effects, TheClickIsShortAndTheRewardRings)
{
  // One Mix is reused for both effects, and MakeEffect reports each effect's channel count through
  // channels: the click is mono and the reward stereo. An unknown name such as "boom" gives false.
  Mix mix(0, 0);
  int channels = 0;
  ASSERT_TRUE(MakeEffect("click", mix, channels));
  std::vector<float> samples = mix.Interleaved(channels);
  EXPECT_EQ(channels, 1);
  EXPECT_LT(samples.size(), static_cast<size_t>(0.1 * Rate));
  EXPECT_NEAR(Peak(samples), 0.5f, 0.01f);
  ASSERT_TRUE(MakeEffect("reward", mix, channels));
  samples = mix.Interleaved(channels);
  EXPECT_EQ(channels, 2);
  EXPECT_GT(samples.size(), static_cast<size_t>(2 * 1.5 * Rate));
  EXPECT_FALSE(MakeEffect("boom", mix, channels));
}
