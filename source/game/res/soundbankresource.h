#pragma once
// SoundBankResource: "sound:<name>", the sound bank and wave bank of that name in the audio
// device.
#include "framework/audio/soundbank.h"
#include "framework/core/ptr.h"
#include "framework/resource/resourcehandle.h"

class SoundBankResource : public F::Resource::ResourceHandle
{
  F_DECLARE_CLASS(SoundBankResource);

public:
  static constexpr int Priority = 40;
  void SetStreaming(bool value) { this->streaming = value; }
  const F::Ptr<F::Audio::SoundBank>& SoundBank() const { return this->soundbank; }

protected:
  int OnLoad() override;
  /// Stops what still plays of the bank (waiting for it at most about 100 ms), then unloads it.
  void OnUnload() override;

private:
  bool streaming = false;
  F::Ptr<F::Audio::SoundBank> soundbank;
};
