// UiUtil: the shortcuts through which screens, messages and the simulation reach the running
// game's screens and panel, through the application (UiHost).
#include "game/gui/uihost.h"
#include "game/gui/uiutil.h"

namespace UiUtil
{
bool SwitchToScreen(int group, int sub, int activationInt, const F::Ptr<F::RefCounted>& activationObject)
{
  return UiHost::HasInstance() && UiHost::Instance()->SwitchToScreen(group, sub, activationInt, activationObject);
}

bool IsLeavingToMainMenu() { return UiHost::HasInstance() && UiHost::Instance()->IsLeavingToMainMenu(); }

void ShowPanelAlert(bool on)
{
  if (UiHost::HasInstance())
    UiHost::Instance()->ShowPanelAlert(on);
}
} // namespace UiUtil
