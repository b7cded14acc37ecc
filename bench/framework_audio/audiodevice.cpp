// The audio device's hot paths on the loopback output: starting and stopping a cue, and the
// work pump with 16 playing cues (held in memory, or streamed while the mix renders a frame).
#include "framework/audio/audiodevice.h"

#include "framework/io/iodevice.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

using F::Ptr;
using F::UniqString;
using namespace F::Audio;

namespace
{
constexpr int Frames = 44100;
// One frame of a game at 60 frames a second.
constexpr int FrameSamples = 735;

std::string Wav()
{
  std::string bytes = "RIFF";
  auto put = [&bytes](uint32_t v, int n) {
    for (int i = 0; i < n; ++i)
      bytes += static_cast<char>((v >> (8 * i)) & 0xFF);
  };
  put(36 + 4 * Frames, 4);
  bytes += "WAVEfmt ";
  put(16, 4);
  put(1, 2);
  put(2, 2);
  put(44100, 4);
  put(44100 * 4, 4);
  put(4, 2);
  put(16, 2);
  bytes += "data";
  put(4 * Frames, 4);
  for (int i = 0; i < Frames; ++i)
  {
    const auto s = static_cast<uint16_t>(static_cast<int16_t>(8000 * std::sin(i * 0.05)));
    put(s, 2);
    put(s, 2);
  }
  return bytes;
}

/// A device on the loopback output with a bank "sounds" (in memory) and "music" (streamed),
/// each with a looping cue, in a folder of its own.
class Bench
{
public:
  Bench()
  {
    std::string pattern = (std::filesystem::temp_directory_path() / "tramix-bench-XXXXXX").string();
    folder = mkdtemp(&pattern[0]);
    Write("p.xgs", "<GlobalSettings><Category name=\"Effects\"/><Category name=\"Music\"/></GlobalSettings>");
    Write("tone.wav", Wav());
    for (const char* bank : {"sounds", "music"})
    {
      Write(std::string(bank) + ".xwb", "<WaveBank><Wave name=\"tone\" file=\"tone.wav\"/></WaveBank>");
      Write(std::string(bank) + ".xsb", "<SoundBank><Cue name=\"" + std::string(bank) +
                                          "\" wave=\"tone\" category=\"Effects\" loop=\"true\"/></SoundBank>");
    }
    io->Open();
    device->SetGlobalSettingsUri(F::Io::URI((folder + "/p.xgs").c_str()));
    device->SetOutput(AudioEngine::Output::Loopback);
    device->Open();
    device->LoadSoundBank(UniqString((folder + "/sounds").c_str()), false);
    device->LoadSoundBank(UniqString((folder + "/music").c_str()), true);
  }
  ~Bench()
  {
    device->Close();
    std::filesystem::remove_all(folder);
  }

  void Write(const std::string& name, const std::string& bytes) const
  {
    std::ofstream(folder + "/" + name, std::ios::binary) << bytes;
  }

  std::string folder;
  Ptr<F::Io::IoDevice> io{new F::Io::IoDevice};
  Ptr<AudioDevice> device = AudioDevice::Create();
};

void StartAndStopACue(benchmark::State& state)
{
  Bench bench;
  const UniqString cue("sounds");
  for (auto _ : state)
  {
    Ptr<SoundEffect> effect = bench.device->PlaySoundEffect(cue);
    effect->Stop();
    bench.device->Update();
  }
}
BENCHMARK(StartAndStopACue);

/// state.range(0): 0 cues held in memory, 1 streamed cues (then a frame is mixed between the
/// pumps, so that each pump has buffers to refill).
void UpdateWith16PlayingCues(benchmark::State& state)
{
  Bench bench;
  const bool streamed = state.range(0) == 1;
  const UniqString cue(streamed ? "music" : "sounds");
  for (int i = 0; i < 16; ++i)
    bench.device->PlaySoundEffect(cue);
  std::vector<float> mix(2 * FrameSamples);
  for (auto _ : state)
  {
    if (streamed)
    {
      state.PauseTiming();
      bench.device->GetEngine().RenderSamples(mix.data(), FrameSamples);
      state.ResumeTiming();
    }
    bench.device->Update();
  }
  state.SetLabel(streamed ? "streamed" : "in memory");
}
BENCHMARK(UpdateWith16PlayingCues)->Arg(0)->Arg(1);
} // namespace
