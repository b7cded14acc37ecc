#pragma once
// The instruments, the reverb and the stereo mix that the game's sounds are made of. Every
// voice renders a mono note with its own envelope into the mix at a pan position; the reverb
// and the level come last.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace SoundSynth
{
constexpr int Rate = 44100;

/// The frequency of a MIDI note number (69 = A4 = 440 Hz).
double NoteFrequency(int note);

enum class Instrument
{
  Pad,   // soft detuned strings: slow attack and release
  Piano, // a warm electric piano (two-operator FM)
  Pluck, // a short, bright music-box pluck
  Bass,  // a round sine bass
  Flute, // the melody: a breathy sine with delayed vibrato
  Bell,  // a glassy bell for the reward chime
  Click  // the interface's soft wooden click
};

/// A stereo mix of a fixed length, with room behind the end for release and reverb tails.
class Mix
{
public:
  Mix(double seconds, double tailSeconds);

  /// Plays a note starting at `start` seconds for `length` seconds (the release follows).
  /// pan: -1 left .. 1 right.
  void Note(Instrument instrument, int note, double start, double length, float gain, float pan);
  /// Adds a stereo reverb of the whole mix (wet: its share).
  void Reverb(float roomSize, float damping, float wet);
  /// Folds the tail behind the end onto the start, so the piece loops without a seam.
  void FoldTail();
  /// Keeps the tail as part of the sound, fading out its last moments.
  void KeepTail();
  /// Scales to the given peak after a gentle soft clip.
  void Normalize(float peak);

  /// Interleaved samples: stereo, or the two channels' mean for mono.
  std::vector<float> Interleaved(int channels) const;

private:
  std::vector<float> left, right;
  size_t length;
};
} // namespace SoundSynth
