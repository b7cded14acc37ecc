// UiUtil: the widgets' click sounds.
#include "framework/audio/audiodevice.h"
#include "framework/audio/soundeffect.h"
#include "game/gui/uiutil.h"

namespace UiUtil
{
// Does nothing for an empty cue, or when no audio device exists or it is not open, so widgets can
// click before audio starts.
void PlaySoundCue(const CEGUI::String& cue)
{
  if (cue.empty() || !F::Audio::AudioDevice::HasInstance() || !F::Audio::AudioDevice::Instance()->IsOpen())
    return;
  F::Audio::AudioDevice::Instance()->PlaySoundEffect(F::UniqString(cue.c_str()));
}
} // namespace UiUtil
