// The arrangement of the background music and the making of the effects.
#include "arrange.h"

#include <algorithm>
#include <cmath>

namespace SoundSynth
{
namespace
{
constexpr double ReverbTail = 6.0;

/// The note of the pitch class nearest above `low`.
int Within(int note, int low)
{
  while (note < low)
    note += 12;
  while (note >= low + 12)
    note -= 12;
  return note;
}

/// The arpeggio's notes of a chord, rising from middle C.
std::vector<int> ArpeggioTones(const Score::Chord& chord)
{
  std::vector<int> tones;
  for (int interval : chord.intervals)
    tones.push_back(Within(chord.root + interval, 60));
  std::sort(tones.begin(), tones.end());
  tones.erase(std::unique(tones.begin(), tones.end()), tones.end());
  const size_t base = tones.size();
  for (size_t i = 0; i < 2 && i < base; ++i)
    tones.push_back(tones[i] + 12);
  return tones;
}

/// The index into the tones of the arpeggio's step.
size_t ArpeggioStep(const std::string& order, size_t step, size_t count)
{
  if (order == "updown" && count > 1)
  {
    const size_t period = 2 * (count - 1);
    const size_t position = step % period;
    return position < count ? position : period - position;
  }
  if (order == "broken" && count > 2)
  {
    // 0 2 1 3 2 4 ...: up in thirds of the chord.
    const size_t pair = (step / 2) % (count - 2);
    return pair + (step % 2 == 0 ? 0 : 2);
  }
  return step % count;
}
} // namespace

Mix Arrange(const Score& score)
{
  Mix mix(score.Seconds(), ReverbTail);
  const double beat = 60.0 / score.tempo;
  double start = 0;
  size_t arpeggioStep = 0;
  for (const Score::Chord& chord : score.chords)
  {
    const double length = chord.beats * beat;
    // Pad: the chord's first four tones in the octave below middle C.
    for (size_t i = 0; i < chord.intervals.size() && i < 4; ++i)
      mix.Note(Instrument::Pad, Within(chord.root + chord.intervals[i], 52), start, length, 0.09f,
               -0.45f + 0.3f * static_cast<float>(i));
    if (score.arpeggioNotes > 0)
    {
      const std::vector<int> tones = ArpeggioTones(chord);
      const double step = score.bar * beat / score.arpeggioNotes;
      const Instrument voice = score.arpeggioVoice == "pluck" ? Instrument::Pluck : Instrument::Piano;
      for (double t = 0; t < length - 1e-6; t += step, ++arpeggioStep)
      {
        const int note = tones[ArpeggioStep(score.arpeggioOrder, arpeggioStep, tones.size())];
        // A lighter touch off the beat.
        const bool onBeat = std::abs(t / beat - std::round(t / beat)) < 1e-6;
        mix.Note(voice, note, start + t, step * 1.6, onBeat ? 0.15f : 0.11f, arpeggioStep % 2 == 0 ? -0.3f : 0.3f);
      }
    }
    if (score.bassBeats > 0)
      for (double t = 0; t < length - 1e-6; t += score.bassBeats * beat)
      {
        const double noteLength = score.bassPulse ? 0.55 * score.bassBeats * beat : score.bassBeats * beat;
        mix.Note(Instrument::Bass, Within(chord.root, 36), start + t, noteLength, score.bassPulse ? 0.2f : 0.26f,
                 0.0f);
      }
    start += length;
  }
  double t = 0;
  for (const Score::Note& note : score.melody)
  {
    if (note.note >= 0)
      mix.Note(Instrument::Flute, note.note, t, note.beats * beat * 0.92, 0.16f, 0.12f);
    t += note.beats * beat;
  }
  mix.Reverb(0.82f, 0.4f, 0.3f);
  mix.FoldTail();
  // Background music stays below the effects.
  mix.Normalize(0.6f);
  return mix;
}

bool MakeEffect(const std::string& name, Mix& mix, int& channels)
{
  if (name == "click")
  {
    mix = Mix(0.01, 0.07);
    mix.Note(Instrument::Click, 79, 0.0, 0.005, 1.0f, 0.0f);
    mix.KeepTail();
    mix.Normalize(0.5f);
    channels = 1;
    return true;
  }
  if (name == "reward")
  {
    mix = Mix(1.6, 1.2);
    // A rising C major chime over a soft chord.
    const int chime[] = {72, 76, 79, 84, 88};
    for (int i = 0; i < 5; ++i)
      mix.Note(Instrument::Bell, chime[i], 0.07 * i, 0.25, 0.22f, -0.4f + 0.2f * static_cast<float>(i));
    for (int note : {60, 64, 67})
      mix.Note(Instrument::Piano, note, 0.02, 0.7, 0.12f, 0.0f);
    mix.Reverb(0.7f, 0.3f, 0.3f);
    mix.KeepTail();
    mix.Normalize(0.7f);
    channels = 2;
    return true;
  }
  return false;
}
} // namespace SoundSynth
