// Fuzz target of the audio layer's readers of outside data: the first byte chooses the sound
// project, a wave bank, a sound bank or a sound file (WAV or Ogg Vorbis); the rest is the file.
// A refused file must leave its reader empty, and a decoder must never give more frames than
// it asked for.
#include "framework/audio/openal/cuebank.h"
#include "framework/audio/openal/globalsettings.h"
#include "framework/audio/openal/wavebank.h"
#include "framework/audio/openal/wavedecoder.h"
#include "framework/io/memorystream.h"
#include "fuzzconsole.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

namespace
{
// A refused project must be left in its empty state: one category and no variables.
void FuzzProject(const uint8_t* data, int size)
{
  F::Audio::GlobalSettings settings;
  if (!settings.Read(data, size) && (settings.CategoryCount() != 1 || settings.VariableCount() != 0))
    std::abort();
  // Each category after the first must name an earlier category as parent, so the parents form a
  // tree rooted at category 0.
  for (int i = 0; i < settings.CategoryCount(); ++i)
    if (i > 0 && (settings.GetCategory(i).parent < 0 || settings.GetCategory(i).parent >= i))
      std::abort();
}

void FuzzWaveBank(const uint8_t* data, int size)
{
  F::Audio::WaveBank bank;
  if (!bank.Read(data, size) && bank.WaveCount() != 0)
    std::abort();
}

void FuzzSoundBank(const uint8_t* data, int size)
{
  // A fixed project and wave bank for the cue bank to read against. If these do not parse, the
  // target aborts.
  static const std::string project =
    "<GlobalSettings><Category name=\"Music\"/><Variable name=\"Tempo\" max=\"30\"/></GlobalSettings>";
  static const std::string waves = "<WaveBank><Wave name=\"a\" file=\"a.ogg\"/><Wave name=\"b\" file=\"b.wav\"/></WaveBank>";
  F::Audio::GlobalSettings settings;
  F::Audio::WaveBank waveBank;
  if (!settings.Read(project.data(), static_cast<int>(project.size())) ||
      !waveBank.Read(waves.data(), static_cast<int>(waves.size())))
    std::abort();
  F::Audio::CueBank bank;
  if (!bank.Read(data, size, waveBank, settings))
  {
    if (bank.CueCount() != 0)
      std::abort();
    return;
  }
  for (int i = 0; i < bank.CueCount(); ++i)
    for (const F::Audio::CueBank::Curve& curve : bank.GetEntry(i).curves)
      for (float x : {-1e9f, 0.0f, 15.0f, 1e9f})
        if (!(curve.Evaluate(x) >= 0.0f))
          std::abort();
}

void FuzzSoundFile(const uint8_t* data, int size)
{
  F::Ptr<F::Io::MemoryStream> stream(new F::Io::MemoryStream);
  stream->Open();
  if (size > 0)
    stream->Write(data, size);
  stream->SeekToBegin();
  std::unique_ptr<F::Audio::WaveDecoder> decoder = F::Audio::WaveDecoder::Open(F::Ptr<F::Io::Stream>(stream), "fuzz");
  if (!decoder)
    return;
  // Holds 512 frames of every channel.
  std::vector<int16_t> frames(512 * decoder->Channels());
  for (int pass = 0; pass < 2; ++pass)
  {
    int64_t total = 0;
    // The cap of 2^22 frames per pass bounds the time spent on long streams.
    for (int read; (read = decoder->Read(frames.data(), 512)) > 0 && total < (int64_t{1} << 22);)
    {
      if (read > 512)
        std::abort();
      total += read;
    }
    // The second pass reads again after Rewind, so the rewound state is checked too.
    if (!decoder->Rewind())
      break;
  }
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
  static const bool ready = (Fuzz::InstallConsole(nullptr), true);
  (void)ready;
  // Empty inputs and inputs over 1 MiB are ignored.
  if (size < 1 || size > (1u << 20))
    return 0;
  const int rest = static_cast<int>(size - 1);
  // The first byte chooses the reader; remainder 3 falls to the default case.
  switch (data[0] % 4)
  {
  case 0:
    FuzzProject(data + 1, rest);
    break;
  case 1:
    FuzzWaveBank(data + 1, rest);
    break;
  case 2:
    FuzzSoundBank(data + 1, rest);
    break;
  default:
    FuzzSoundFile(data + 1, rest);
    break;
  }
  return 0;
}
