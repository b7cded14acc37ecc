// Instruments, reverb and mix of the sound synthesiser.
#include "synth.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace SoundSynth
{
namespace
{
constexpr double Pi = 3.14159265358979323846;
// Must stay a power of two, because the lookup wraps its index with a bitwise AND against
// TableSize - 1.
constexpr int TableSize = 4096;

/// A sine table with linear interpolation: the synthesiser needs hundreds of millions of sines.
class SineTable
{
public:
  // Fills TableSize + 1 entries so that interpolation at index 4095 can read one further; entry
  // 4096 holds sin(2π), the same point as entry 0.
  SineTable()
  {
    for (int i = 0; i <= TableSize; ++i)
      this->table[i] = static_cast<float>(std::sin(2 * Pi * i / TableSize));
  }
  /// The sine of a phase in cycles.
  float operator()(double cycles) const
  {
    const double x = cycles * TableSize;
    // Floors x, since the cast truncates towards zero: for cycles = -0.0001, x = -0.4096, whole
    // becomes -1 and f = 0.5904.
    int64_t whole = static_cast<int64_t>(x);
    if (x < static_cast<double>(whole))
      --whole;
    const float f = static_cast<float>(x - static_cast<double>(whole));
    // Wraps any whole, negative ones too, into 0 to 4095: -1 gives 4095, and cycles = 1.25 gives
    // 5120 & 4095 = 1024, the sine's peak.
    const int i = static_cast<int>(whole & (TableSize - 1));
    return this->table[i] + (this->table[i + 1] - this->table[i]) * f;
  }

private:
  std::array<float, TableSize + 1> table;
};

const SineTable Sine;

/// Deterministic noise for breath and the click's transient.
class Noise
{
public:
  explicit Noise(uint32_t seed) : state(seed) {}
  float operator()()
  {
    // A linear congruential step; unsigned arithmetic wraps modulo 2^32, so the sequence depends
    // only on the seed.
    this->state = this->state * 1664525u + 1013904223u;
    // Keeps the top 24 bits, which a float holds exactly, and maps them onto -1 up to just under
    // 1.
    return static_cast<float>(this->state >> 8) / static_cast<float>(1u << 24) * 2.0f - 1.0f;
  }

private:
  uint32_t state;
};

/// The time constants of the exponential decays an instrument uses; their values are kept
/// by multiplying once a sample, as a sine table is kept for the oscillators.
constexpr int MaxDecays = 4;

// An instrument's envelope, in seconds. Note turns attack into a raised-cosine rise and release
// into the time constant of the fade after the held part. Each decay becomes a running product
// that Sample receives as e.
struct Voice
{
  double attack;
  double release;
  double decays[MaxDecays];
};

Voice VoiceOf(Instrument instrument)
{
  switch (instrument)
  {
  case Instrument::Pad:
    return {1.4, 0.9, {1, 1, 1, 1}};
  case Instrument::Piano:
    return {0.004, 0.35, {0.35, 0.25, 1.6, 1}};
  case Instrument::Pluck:
    return {0.002, 0.25, {0.08, 0.45, 1, 1}};
  case Instrument::Bass:
    return {0.02, 0.18, {0.3, 1.4, 1, 1}};
  case Instrument::Flute:
    return {0.09, 0.3, {1, 1, 1, 1}};
  case Instrument::Bell:
    return {0.001, 0.8, {0.25, 0.7, 1, 1}};
  case Instrument::Click:
    return {0.0005, 0.01, {0.0035, 0.012, 0.02, 0.0015}};
  }
  return {0.01, 0.1, {1, 1, 1, 1}};
}

/// One sample of the instrument at time t into a note of frequency f; e holds exp(-t/decay)
/// for the instrument's decays.
float Sample(Instrument instrument, double f, double t, const float* e, Noise& noise, float& state)
{
  switch (instrument)
  {
  case Instrument::Pad:
  {
    // Two detuned voices of soft sawtooth partials.
    float sum = 0;
    // A detune of ±0.32 % puts the voices about 2.8 Hz apart at 440 Hz, so they beat. With
    // harmonics weighted 1/h², the eight sines sum to at most about 2.85, which 0.33 brings to
    // about 0.94.
    const double detune[2] = {0.9968, 1.0032};
    for (double d : detune)
      for (int h = 1; h <= 4; ++h)
        sum += Sine(f * d * h * t + 0.13 * h * d) / static_cast<float>(h * h);
    return sum * 0.33f;
  }
  case Instrument::Piano:
  {
    // The modulation index falls from 1.75 towards 0.15 with e[0]; dividing by 2π turns it from
    // radians into the cycles that Sine takes.
    const double index = 1.6 * e[0] + 0.15;
    const float body = Sine(f * t + index * Sine(f * t) / (2 * Pi));
    const float tine = 0.18f * e[1] * Sine(4.0 * f * t);
    return (body + tine) * e[2];
  }
  case Instrument::Pluck:
    return Sine(f * t + 2.2 * e[0] * Sine(2.0 * f * t) / (2 * Pi)) * e[1];
  case Instrument::Bass:
    return (Sine(f * t) + 0.22f * Sine(2 * f * t) * e[0]) * e[1];
  case Instrument::Flute:
  {
    // Zero for the first 0.35 s, then rising linearly to 0.004 at 0.85 s; at t = 0.6 it is 0.002.
    const double depth = 0.004 * std::min(1.0, std::max(0.0, (t - 0.35) / 0.5));
    // Adding the integral of a 5.2 Hz cosine swings the frequency by about ±depth · f, some 7
    // cents at full depth.
    const double phase = f * t + depth * f * Sine(5.2 * t) / (2 * Pi * 5.2);
    // A little low-passed breath.
    state += 0.05f * (noise() - state);
    // state belongs to the calling Note and carries the one-pole breath filter from one sample to
    // the next.
    return Sine(phase) + 0.12f * Sine(2 * phase) + 0.05f * Sine(3 * phase) + 0.6f * state;
  }
  case Instrument::Bell:
    return Sine(f * t + 2.5 * e[0] * Sine(3.5 * f * t) / (2 * Pi)) * e[1];
  case Instrument::Click:
  {
    // A wooden tock: a high tick on a short, lower body, with a breath of noise at the start.
    state += 0.35f * (noise() - state);
    // The 2300 Hz tick is the same whatever the note and fades in 3.5 ms; the body, the sub-octave
    // and the noise fade in 12, 20 and 1.5 ms.
    return 0.55f * Sine(2300 * t) * e[0] + 0.5f * Sine(f * t) * e[1] + 0.3f * Sine(0.5 * f * t) * e[2] +
           0.35f * state * e[3];
  }
  }
  return 0;
}

/// Freeverb-style comb filter with damping in its feedback.
class Comb
{
public:
  explicit Comb(int size) : buffer(size, 0.0f) {}
  // Returns what was written size calls earlier. store low-passes the feedback, more strongly as
  // damping nears 1, so high frequencies die away sooner.
  float Process(float input, float feedback, float damping)
  {
    const float output = this->buffer[this->index];
    this->store = output * (1 - damping) + this->store * damping;
    this->buffer[this->index] = input + this->store * feedback;
    this->index = (this->index + 1) % this->buffer.size();
    return output;
  }

private:
  std::vector<float> buffer;
  size_t index = 0;
  float store = 0;
};

class Allpass
{
public:
  explicit Allpass(int size) : buffer(size, 0.0f) {}
  float Process(float input)
  {
    const float delayed = this->buffer[this->index];
    this->buffer[this->index] = input + delayed * 0.5f;
    this->index = (this->index + 1) % this->buffer.size();
    return delayed - input;
  }

private:
  std::vector<float> buffer;
  size_t index = 0;
};
} // namespace

double NoteFrequency(int note)
{
  // Note 60 gives 440 · 2^(-9/12) ≈ 261.6 Hz.
  return 440.0 * std::pow(2.0, (note - 69) / 12.0);
}

// length counts the piece's own samples; the buffers also hold the zeroed tail for notes and
// reverb that run past the end.
Mix::Mix(double seconds, double tailSeconds)
  : length(static_cast<size_t>(seconds * Rate))
{
  const size_t total = this->length + static_cast<size_t>(tailSeconds * Rate);
  this->left.assign(total, 0.0f);
  this->right.assign(total, 0.0f);
}

void Mix::Note(Instrument instrument, int note, double start, double noteLength, float gain, float pan)
{
  const Voice voice = VoiceOf(instrument);
  const double f = NoteFrequency(note);
  // Equal-power panning.
  const double angle = (pan + 1) * Pi / 4;
  // Pan -1 to 1 maps to an angle of 0 to π/2. At pan 0 both gains are gain · 0.707, and cos² +
  // sin² = 1 keeps the power equal at every position.
  const float gainLeft = gain * static_cast<float>(std::cos(angle));
  const float gainRight = gain * static_cast<float>(std::sin(angle));
  const size_t first = static_cast<size_t>(start * Rate);
  // The release ends at -43 dB.
  const size_t held = static_cast<size_t>(noteLength * Rate);
  // e^-5 ≈ -43 dB; Piano's 0.35 s release adds 1.75 s, which is 77175 samples.
  const size_t frames = held + static_cast<size_t>(5 * voice.release * Rate);
  const size_t attack = std::max<size_t>(1, static_cast<size_t>(voice.attack * Rate));
  float decay[MaxDecays];
  float step[MaxDecays];
  for (int i = 0; i < MaxDecays; ++i)
  {
    decay[i] = 1.0f;
    // Multiplied in once a sample, decay[i] follows exp(-t/decay) without an exp call for each
    // sample.
    step[i] = static_cast<float>(std::exp(-1.0 / (voice.decays[i] * Rate)));
  }
  const float releaseStep = static_cast<float>(std::exp(-1.0 / (voice.release * Rate)));
  float level = 1.0f;
  // Seeded by the note and its start sample, so a render repeats exactly.
  Noise noise(static_cast<uint32_t>(note * 7919 + first));
  float state = 0;
  for (size_t i = 0; i < frames && first + i < this->left.size(); ++i)
  {
    const double t = static_cast<double>(i) / Rate;
    // Raised-cosine attack: no click at the start.
    float envelope = level;
    if (i < attack)
      envelope *= static_cast<float>(0.5 - 0.5 * std::cos(Pi * static_cast<double>(i) / attack));
    const float s = Sample(instrument, f, t, decay, noise, state) * envelope;
    this->left[first + i] += s * gainLeft;
    this->right[first + i] += s * gainRight;
    // Updated after the sample, so sample 0 sees e = 1; level shrinks only from sample held + 1
    // on.
    for (int d = 0; d < MaxDecays; ++d)
      decay[d] *= step[d];
    if (i >= held)
      level *= releaseStep;
  }
}

void Mix::Reverb(float roomSize, float damping, float wet)
{
  static const int combSizes[] = {1116, 1188, 1277, 1356, 1422, 1491, 1557, 1617};
  static const int allpassSizes[] = {556, 441, 341, 225};
  constexpr int Spread = 23;
  // roomSize 0 gives a comb feedback of 0.7, and roomSize 1 gives 0.98.
  const float feedback = 0.7f + 0.28f * roomSize;
  for (int channel = 0; channel < 2; ++channel)
  {
    std::vector<float>& samples = channel == 0 ? this->left : this->right;
    std::vector<Comb> combs;
    std::vector<Allpass> allpasses;
    // The right channel's delays are 23 samples longer, so the two channels' reverbs differ.
    for (int size : combSizes)
      combs.emplace_back(size + channel * Spread);
    for (int size : allpassSizes)
      allpasses.emplace_back(size + channel * Spread);
    // Runs over the tail too, so calling it before FoldTail wraps the reverb's ring onto the
    // start.
    for (float& sample : samples)
    {
      const float input = sample * 0.015f;
      float out = 0;
      for (Comb& comb : combs)
        out += comb.Process(input, feedback, damping);
      for (Allpass& allpass : allpasses)
        out = allpass.Process(out);
      sample = sample * (1 - wet) + out * wet * 3.0f;
    }
  }
}

void Mix::FoldTail()
{
  // Tail sample length + k adds onto sample k modulo length: with length 100, index 130 lands on
  // 30, and a tail longer than the piece wraps more than once.
  for (size_t i = this->length; i < this->left.size(); ++i)
  {
    this->left[(i - this->length) % this->length] += this->left[i];
    this->right[(i - this->length) % this->length] += this->right[i];
  }
  this->left.resize(this->length);
  this->right.resize(this->length);
}

void Mix::KeepTail()
{
  this->length = this->left.size();
  // The last tails end softly instead of being cut.
  const size_t fade = std::min(this->length / 4, static_cast<size_t>(0.15 * Rate));
  // At most a quarter of the sound or 0.15 s (6615 samples); i counts back from the last sample,
  // which gets gain 0.
  for (size_t i = 0; i < fade; ++i)
  {
    const float gain = static_cast<float>(0.5 - 0.5 * std::cos(Pi * static_cast<double>(i) / fade));
    this->left[this->length - 1 - i] *= gain;
    this->right[this->length - 1 - i] *= gain;
  }
}

void Mix::Normalize(float peak)
{
  // Starts above zero so that a silent mix does not divide by zero.
  float highest = 1e-9f;
  for (size_t i = 0; i < this->length; ++i)
    highest = std::max({highest, std::abs(this->left[i]), std::abs(this->right[i])});
  // Bring the loudest moments within reach, then round them off softly.
  const float pre = 1.15f / highest;
  // The loudest sample reaches tanh(1.15) ≈ 0.82, which norm lifts to exactly peak, while quiet
  // samples stay nearly linear. Only the first length samples are scaled.
  const float norm = peak / std::tanh(1.15f);
  for (size_t i = 0; i < this->length; ++i)
  {
    this->left[i] = std::tanh(this->left[i] * pre) * norm;
    this->right[i] = std::tanh(this->right[i] * pre) * norm;
  }
}

std::vector<float> Mix::Interleaved(int channels) const
{
  std::vector<float> out;
  out.reserve(this->length * channels);
  for (size_t i = 0; i < this->length; ++i)
  {
    if (channels == 1)
      out.push_back(0.5f * (this->left[i] + this->right[i]));
    else
    {
      out.push_back(this->left[i]);
      out.push_back(this->right[i]);
    }
  }
  return out;
}
} // namespace SoundSynth
