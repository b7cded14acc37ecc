/*
 * Looks the screen up through the host's own FindScreen and calls SwitchScreen only when one
 * exists.
 */
#include "game/states/screenhost.h"

bool ScreenHost::SwitchToScreen(int group, int sub, int activationInt, const F::Ptr<F::RefCounted>& activationObject)
{
  const F::Ptr<InGameScreen> screen = this->FindScreen(group, sub);
  if (!screen.IsValid())
    return false;
  this->SwitchScreen(screen, activationInt, activationObject);
  return true;
}
