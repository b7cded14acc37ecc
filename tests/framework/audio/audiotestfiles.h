#pragma once
// Sound files and banks written by the audio tests: WAV files of known samples and the XML of
// projects and banks.
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

namespace AudioTest
{
/// A 16-bit PCM WAV file of the interleaved samples.
inline std::string MakeWav(int channels, int rate, const std::vector<int16_t>& samples)
{
  std::string bytes;
  auto put32 = [&bytes](uint32_t v) {
    for (int i = 0; i < 4; ++i)
      bytes += static_cast<char>((v >> (8 * i)) & 0xFF);
  };
  auto put16 = [&bytes](uint16_t v) {
    bytes += static_cast<char>(v & 0xFF);
    bytes += static_cast<char>(v >> 8);
  };
  const uint32_t dataBytes = static_cast<uint32_t>(samples.size() * 2);
  bytes += "RIFF";
  put32(36 + dataBytes);
  bytes += "WAVEfmt ";
  put32(16);
  put16(1);
  put16(static_cast<uint16_t>(channels));
  put32(static_cast<uint32_t>(rate));
  put32(static_cast<uint32_t>(rate * channels * 2));
  put16(static_cast<uint16_t>(channels * 2));
  put16(16);
  bytes += "data";
  put32(dataBytes);
  for (int16_t s : samples)
    put16(static_cast<uint16_t>(s));
  return bytes;
}

/// Stereo samples: a 440 Hz sine of amplitude 0.5 on the left, 660 Hz of 0.25 on the right,
/// so every frame differs from its neighbours and a shift shows.
inline std::vector<int16_t> TwoTones(int frames)
{
  std::vector<int16_t> samples;
  for (int i = 0; i < frames; ++i)
  {
    const double t = i / 44100.0;
    samples.push_back(static_cast<int16_t>(std::lround(16384 * std::sin(2 * M_PI * 440 * t))));
    samples.push_back(static_cast<int16_t>(std::lround(8192 * std::sin(2 * M_PI * 660 * t))));
  }
  return samples;
}

/// The root-mean-square of the interleaved floats from frame `from` to `to`.
inline double Rms(const std::vector<float>& out, int from, int to)
{
  double sum = 0;
  for (int i = 2 * from; i < 2 * to; ++i)
    sum += static_cast<double>(out[i]) * out[i];
  return std::sqrt(sum / (2.0 * (to - from)));
}
} // namespace AudioTest
