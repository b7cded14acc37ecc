// Reading the music scores.
#include "score.h"

#include <cstdio>
#include <fstream>
#include <sstream>

namespace SoundSynth
{
namespace
{
struct Quality
{
  const char* suffix;
  std::vector<int> intervals;
};

// Intervals are semitones above the root, and 14 is the ninth an octave up. The rest of the chord
// name must equal a suffix exactly, so "" matches a plain major triad.
const Quality Qualities[] = {
  {"maj9", {0, 4, 7, 11, 14}}, {"maj7", {0, 4, 7, 11}}, {"m9", {0, 3, 7, 10, 14}}, {"m7", {0, 3, 7, 10}},
  {"add9", {0, 4, 7, 14}},     {"sus4", {0, 5, 7}},     {"sus2", {0, 2, 7}},       {"m", {0, 3, 7}},
  {"9", {0, 4, 7, 10, 14}},    {"7", {0, 4, 7, 10}},    {"6", {0, 4, 7, 9}},       {"", {0, 4, 7}},
};

/// The pitch class of a note letter with an optional sharp or flat; the letters used go to `used`.
int PitchClass(const std::string& text, size_t& used)
{
  static const int classes[] = {9, 11, 0, 2, 4, 5, 7}; // A B C D E F G
  if (text.empty() || text[0] < 'A' || text[0] > 'G')
    return -1;
  int pitch = classes[text[0] - 'A'];
  used = 1;
  if (text.size() > 1 && (text[1] == '#' || text[1] == 'b'))
  {
    pitch += text[1] == '#' ? 1 : -1;
    used = 2;
  }
  // Adding 12 first keeps flats of C in range: Cb gives 0 - 1 + 12 = 11.
  return (pitch + 12) % 12;
}

/// "name:beats" with a default number of beats.
bool SplitBeats(const std::string& token, double defaultBeats, std::string& name, double& beats)
{
  // Without a colon, npos makes substr take the whole token as the name.
  const size_t colon = token.find(':');
  name = token.substr(0, colon);
  beats = defaultBeats;
  if (colon == std::string::npos)
    return true;
  try
  {
    beats = std::stod(token.substr(colon + 1));
  }
  catch (...)
  {
    return false;
  }
  return beats > 0;
}

bool ParseChord(const std::string& token, int bar, Score::Chord& chord)
{
  std::string name;
  // A chord without a length lasts one full bar of the current bar setting.
  if (!SplitBeats(token, bar, name, chord.beats))
    return false;
  size_t used = 0;
  const int pitch = PitchClass(name, used);
  if (pitch < 0)
    return false;
  // Roots lie in the octave from 48. For example, "F#m7" gives 48 + 6 = 54 with intervals {0, 3,
  // 7, 10}.
  chord.root = 48 + pitch;
  for (const Quality& quality : Qualities)
    if (name.substr(used) == quality.suffix)
    {
      chord.intervals = quality.intervals;
      return true;
    }
  return false;
}
} // namespace

int ParseNote(const std::string& name)
{
  size_t used = 0;
  const int pitch = PitchClass(name, used);
  // Exactly one octave digit from 0 to 8 must follow the letter and accidental.
  if (pitch < 0 || used + 1 != name.size() || name[used] < '0' || name[used] > '8')
    return -1;
  // For example, "C4" gives 12 * (4 + 1) + 0 = 60, and "A4" gives 69.
  return 12 * (name[used] - '0' + 1) + pitch;
}

double Score::Seconds() const
{
  double beats = 0;
  for (const Chord& chord : this->chords)
    beats += chord.beats;
  // Only the chords set the length; the melody is not counted. For example, 32 beats at tempo 120
  // last 16 seconds.
  return beats * 60.0 / this->tempo;
}

bool ReadScore(const std::string& path, Score& score)
{
  std::ifstream file(path);
  if (!file)
  {
    std::fprintf(stderr, "%s: cannot be read\n", path.c_str());
    return false;
  }
  std::string line;
  for (int number = 1; std::getline(file, line); ++number)
  {
    std::istringstream words(line);
    std::string key;
    // Blank lines and lines whose first word starts with '#' are skipped.
    if (!(words >> key) || key[0] == '#')
      continue;
    bool ok = true;
    std::string token;
    // Lines are applied in file order, so a "bar" line affects only the chord lines after it.
    if (key == "tempo")
      ok = static_cast<bool>(words >> score.tempo) && score.tempo >= 30 && score.tempo <= 200;
    else if (key == "bar")
      ok = static_cast<bool>(words >> score.bar) && score.bar >= 2 && score.bar <= 8;
    else if (key == "chords")
      while (ok && words >> token)
      {
        Score::Chord chord;
        ok = ParseChord(token, score.bar, chord);
        score.chords.push_back(chord);
      }
    else if (key == "arpeggio")
      ok = static_cast<bool>(words >> score.arpeggioNotes >> score.arpeggioOrder) &&
           (score.arpeggioOrder == "up" || score.arpeggioOrder == "updown" || score.arpeggioOrder == "broken") &&
           score.arpeggioNotes >= 0 && (!(words >> score.arpeggioVoice) || score.arpeggioVoice == "pluck" ||
                                        score.arpeggioVoice == "piano");
    else if (key == "bass" || key == "pulse")
    {
      // The last "bass" or "pulse" line decides both the mode and the beats.
      score.bassPulse = key == "pulse";
      ok = static_cast<bool>(words >> score.bassBeats) && score.bassBeats > 0;
    }
    else if (key == "melody")
      while (ok && words >> token)
      {
        Score::Note note;
        std::string name;
        ok = SplitBeats(token, 1, name, note.beats);
        // "-" is a rest: its pitch is not parsed, but its beats still advance the melody.
        if (name != "-")
        {
          note.note = ParseNote(name);
          ok = ok && note.note >= 0;
        }
        score.melody.push_back(note);
      }
    else
      ok = false;
    // The first unreadable line stops the whole read, and the score may already be partly filled.
    if (!ok)
    {
      std::fprintf(stderr, "%s:%d: cannot read \"%s\"\n", path.c_str(), number, line.c_str());
      return false;
    }
  }
  if (score.chords.empty())
  {
    std::fprintf(stderr, "%s: has no chords\n", path.c_str());
    return false;
  }
  return true;
}
} // namespace SoundSynth
