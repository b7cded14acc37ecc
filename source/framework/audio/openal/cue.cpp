// Playing cues on OpenAL sources, streamed waves through a refilled buffer queue.
#include "framework/audio/openal/cue.h"

#include "framework/audio/openal/audioengine.h"
#include "framework/audio/openal/wavebank.h"
#include "framework/core/debug.h"

#include <AL/al.h>

namespace F::Audio
{
Cue::Cue(AudioEngine& engine, CueBank* soundBank, const CueBank::Entry& entry, WaveBank& waveBank)
  : engine(engine), soundBank(soundBank), entry(entry), waveBank(waveBank)
{
  // Each cue keeps its own copy of every project variable, starting at the variable's initial
  // value, so SetVariable on one cue leaves other cues unchanged.
  const GlobalSettings& settings = engine.Settings();
  for (int i = 0; i < settings.VariableCount(); ++i)
    this->variables.push_back(settings.GetVariable(i).initial);
  // The banks count this cue as a user until the destructor removes it, which keeps both alive
  // while it plays. A wave played directly has no sound bank.
  if (this->soundBank != nullptr)
    this->soundBank->AddUser();
  this->waveBank.AddUser();
  this->engine.Attach(this);
}

Cue::~Cue()
{
  if (this->source != 0)
  {
    alSourceStop(this->source);
    // Setting AL_BUFFER to 0 releases the bank's buffer or the queued stream buffers from the
    // source before the source and the stream buffers are deleted.
    alSourcei(this->source, AL_BUFFER, 0);
    alDeleteSources(1, &this->source);
  }
  // The stream buffers exist only when a streamed cue got a source, and OpenAL never names a
  // buffer 0.
  if (this->streamBuffers[0] != 0)
    alDeleteBuffers(StreamBuffers, this->streamBuffers);
  this->engine.Detach(this);
  this->waveBank.RemoveUser();
  if (this->soundBank != nullptr)
    this->soundBank->RemoveUser();
}

void Cue::Play()
{
  // Only a prepared cue starts, so a cue plays once and a second Play does nothing.
  if (this->state != Prepared)
    return;
  this->state = Playing;
  if (this->waveBank.IsStreaming())
  {
    this->decoder = this->waveBank.OpenWave(this->entry.wave);
    if (!this->decoder)
    {
      this->state = Stopped;
      return;
    }
  }
  // Without output the cue still counts as playing but has no source. Work then ends it at once
  // unless it loops.
  if (!this->engine.HasOutput())
    return;
  alGenSources(1, &this->source);
  alSourcei(this->source, AL_SOURCE_RELATIVE, AL_TRUE);
  alSource3f(this->source, AL_POSITION, 0.0f, 0.0f, 0.0f);
  this->UpdateGain();
  if (this->decoder)
  {
    alGenBuffers(StreamBuffers, this->streamBuffers);
    // A buffer that FillBuffer refuses stays out of the queue, for example when the wave is
    // shorter than the queue.
    for (unsigned buffer : this->streamBuffers)
      if (this->FillBuffer(buffer))
        alSourceQueueBuffers(this->source, 1, &buffer);
  }
  else
  {
    alSourcei(this->source, AL_BUFFER, static_cast<ALint>(this->waveBank.GetWave(this->entry.wave).buffer));
    // A wave held in memory loops through OpenAL itself. A streamed wave loops by rewinding in
    // FillBuffer.
    alSourcei(this->source, AL_LOOPING, this->entry.loop ? AL_TRUE : AL_FALSE);
  }
  alSourcePlay(this->source);
}

void Cue::Stop()
{
  if (this->source != 0)
    alSourceStop(this->source);
  this->state = Stopped;
}

void Cue::StopWithRelease()
{
  // A second call must not restart the fade by moving releaseStart.
  if (this->state == Stopping)
    return;
  // A paused, prepared or silent cue, or one whose release is 0, stops at once.
  if (this->state != Playing || this->source == 0 || this->entry.release <= 0.0f)
  {
    this->Stop();
    return;
  }
  this->state = Stopping;
  this->releaseStart = this->engine.PlayedSeconds();
}

void Cue::Pause(bool pause)
{
  if (pause && this->state == Playing)
  {
    if (this->source != 0)
      alSourcePause(this->source);
    this->state = Paused;
  }
  else if (!pause && this->state == Paused)
  {
    if (this->source != 0)
      alSourcePlay(this->source);
    this->state = Playing;
  }
}

int Cue::GetVariableIndex(const String& name) const
{
  return this->engine.Settings().FindVariable(name);
}

void Cue::SetVariable(int index, float value)
{
  F_ASSERT(index >= 0 && index < static_cast<int>(this->variables.size()));
  const GlobalSettings::Variable& variable = this->engine.Settings().GetVariable(index);
  // The value is clamped to the variable's range. With min 0 and max 30, a value of 40 becomes 30.
  this->variables[index] = value < variable.min ? variable.min : value > variable.max ? variable.max : value;
  this->UpdateGain();
}

void Cue::UpdateGain()
{
  if (this->source == 0)
    return;
  // Example: a category gain of 1, a cue volume of 0.8 and a releaseGain of 0.5 give 0.4 before
  // the curves. Each volume curve multiplies the gain further, and each pitch curve multiplies the
  // pitch, which starts at 1.
  float gain = this->engine.CategoryGain(this->entry.category) * this->entry.volume * this->releaseGain;
  float pitch = 1.0f;
  for (const CueBank::Curve& curve : this->entry.curves)
  {
    const float value = curve.Evaluate(this->variables[curve.variable]);
    if (curve.parameter == CueBank::Parameter::Pitch)
      pitch *= value;
    else
      gain *= value;
  }
  alSourcef(this->source, AL_GAIN, gain);
  alSourcef(this->source, AL_PITCH, pitch);
}

void Cue::Work()
{
  if (this->state == Stopping)
  {
    // Timed by the sound played, not by the frames, so the release lasts its length however
    // often the pump comes.
    const double elapsed = this->engine.PlayedSeconds() - this->releaseStart;
    if (elapsed >= this->entry.release)
    {
      this->Stop();
      return;
    }
    // The fade is linear. With a release of 1.5 seconds and 0.6 seconds elapsed, the share is 1 -
    // 0.6 / 1.5 = 0.6. After this, a stopping cue falls through and refills its stream like a
    // playing one.
    this->releaseGain = static_cast<float>(1.0 - elapsed / this->entry.release);
    this->UpdateGain();
  }
  else if (this->state != Playing)
    return;
  if (this->source == 0)
  {
    // Silent: nothing measures the time, so a cue that does not loop ends here.
    if (!this->entry.loop)
      this->Finish();
    return;
  }
  ALint sourceState = AL_STOPPED;
  if (!this->decoder)
  {
    alGetSourcei(this->source, AL_SOURCE_STATE, &sourceState);
    // A looping source from memory never stops by itself, so only a wave that does not loop ends
    // here.
    if (sourceState == AL_STOPPED)
      this->Finish();
    return;
  }
  ALint processed = 0;
  alGetSourcei(this->source, AL_BUFFERS_PROCESSED, &processed);
  // Each finished buffer is refilled and queued again. A buffer that gets no more data is dropped,
  // so the queue shrinks to 0 once the stream has ended and played out.
  for (; processed > 0; --processed)
  {
    ALuint buffer = 0;
    alSourceUnqueueBuffers(this->source, 1, &buffer);
    if (this->FillBuffer(buffer))
      alSourceQueueBuffers(this->source, 1, &buffer);
  }
  ALint queued = 0;
  alGetSourcei(this->source, AL_BUFFERS_QUEUED, &queued);
  alGetSourcei(this->source, AL_SOURCE_STATE, &sourceState);
  if (queued == 0)
    this->Finish();
  // A source that played its whole queue before the pump came back has starved: go on.
  else if (sourceState != AL_PLAYING)
    alSourcePlay(this->source);
}

bool Cue::FillBuffer(unsigned buffer)
{
  if (this->streamEnded)
    return false;
  const int channels = this->decoder->Channels();
  // The scratch holds one full buffer of interleaved samples; 4096 frames of stereo are 8192
  // values.
  this->scratch.resize(static_cast<size_t>(StreamBufferFrames) * channels);
  int done = 0;
  bool rewound = false;
  while (done < StreamBufferFrames)
  {
    const int read = this->decoder->Read(this->scratch.data() + static_cast<size_t>(done) * channels,
                                         StreamBufferFrames - done);
    if (read > 0)
    {
      done += read;
      rewound = false;
      continue;
    }
    // A file that gives nothing after a rewind must not loop without end within one buffer.
    if (read < 0 || !this->entry.loop || rewound || !this->decoder->Rewind())
    {
      // Once this is set, every later FillBuffer returns false at once. That is how Work sees the
      // queue run dry.
      this->streamEnded = true;
      break;
    }
    rewound = true;
  }
  if (done == 0)
    return false;
  // A full stereo buffer is 4096 * 2 * 2 = 16384 bytes, and a full mono buffer is 8192 bytes.
  alBufferData(buffer, channels == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16, this->scratch.data(),
               static_cast<ALsizei>(static_cast<size_t>(done) * channels * sizeof(int16_t)),
               this->decoder->SampleRate());
  return true;
}

void Cue::Finish()
{
  // The source stays until the destructor; only the decoder is released here.
  this->state = Stopped;
  this->decoder.reset();
}
} // namespace F::Audio
