#pragma once
// F::Audio::Cue: one started cue of a sound bank, or one wave played directly, on its own
// OpenAL source. A wave held in memory plays from its buffer; a streamed wave is decoded into a
// short queue of buffers that the engine's work pump refills, rewinding the file to loop.
#include "framework/audio/openal/cuebank.h"
#include "framework/audio/openal/wavedecoder.h"

#include <memory>
#include <vector>

namespace F::Audio
{
class AudioEngine;

class Cue
{
public:
  /// State bits as GetState reports them.
  enum State
  {
    Prepared = 0x4,
    Playing = 0x8,
    Stopping = 0x10,
    Stopped = 0x20,
    Paused = 0x40
  };
  /// Streamed waves play from this many buffers of this many frames.
  static constexpr int StreamBuffers = 4;
  static constexpr int StreamBufferFrames = 4096;

  /// A prepared cue of the entry, keeping its banks in use (soundBank may be null for a wave
  /// played directly).
  Cue(AudioEngine& engine, CueBank* soundBank, const CueBank::Entry& entry, WaveBank& waveBank);
  /// Releases the source and its buffers and the banks.
  ~Cue();
  Cue(const Cue&) = delete;
  Cue& operator=(const Cue&) = delete;

  /// Starts a prepared cue; a streamed wave that fails to open stops it, with a warning.
  void Play();
  /// Stops at once.
  void Stop();
  /// Fades a playing cue out over its release, then stops it; a cue that has no release or is
  /// not heard stops at once. It reports itself stopping meanwhile.
  void StopWithRelease();
  /// Pauses a playing cue, or resumes a paused one.
  void Pause(bool pause);
  int GetState() const { return this->state; }

  /// -1 when the project has no such variable.
  int GetVariableIndex(const String& name) const;
  void SetVariable(int index, float value);
  float GetVariable(int index) const { return this->variables[index]; }

  /// The work pump's share: refills a stream, notices the end of the wave.
  void Work();
  /// Applies the category's, the cue's and the curves' volume and pitch to the source.
  void UpdateGain();

private:
  bool FillBuffer(unsigned buffer);
  void Finish();

  AudioEngine& engine;
  CueBank* soundBank;
  CueBank::Entry entry;
  WaveBank& waveBank;
  std::vector<float> variables;
  int state = Prepared;
  unsigned source = 0;
  unsigned streamBuffers[StreamBuffers] = {};
  std::unique_ptr<WaveDecoder> decoder;
  std::vector<int16_t> scratch;
  bool streamEnded = false;
  /// The engine's played time when the release began, and the release's share of the gain.
  double releaseStart = 0.0;
  float releaseGain = 1.0f;
};
} // namespace F::Audio
