#pragma once
// A piece of background music in our readable score format (data/audio/music/*.score):
//
//   tempo 68                  beats per minute
//   bar 4                     beats per bar
//   chords Cmaj7 Am7 G6:2 G:2 one chord a bar, or for the beats after the colon
//   arpeggio 8 updown         notes a bar on the piano (or "pluck"), in the given order
//   bass 2                    the chord's root every 2 beats ("pulse 2": eighths, muted)
//   melody E5:3 D5:1 -:4      the flute: notes with their beats, "-" rests
//
// Lines starting with "#" are comments. The piece is as long as its chords and loops.
#include <string>
#include <vector>

namespace SoundSynth
{
struct Score
{
  struct Chord
  {
    int root = 0;                // MIDI note of the root in octave 3
    std::vector<int> intervals;  // semitones above the root
    double beats = 0;
  };
  struct Note
  {
    int note = -1;               // -1: a rest
    double beats = 0;
  };

  double tempo = 72;
  int bar = 4;
  std::vector<Chord> chords;
  int arpeggioNotes = 8;
  std::string arpeggioOrder = "up";
  std::string arpeggioVoice = "piano";
  double bassBeats = 0;
  bool bassPulse = false;
  std::vector<Note> melody;

  double Seconds() const;
};

/// Reads a score; false with a message on standard error naming the line at fault.
bool ReadScore(const std::string& path, Score& score);
/// A note name such as "C#5" or "Bb3" as a MIDI note number; -1 when it is none.
int ParseNote(const std::string& name);
} // namespace SoundSynth
