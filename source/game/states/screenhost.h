#pragma once
// ScreenHost: what an in-game screen needs of the game state that creates and drives it. The
// game state hands itself to each screen it creates, so that a screen switches screens, lights
// the panel's alert and asks whether the player is leaving without looking the state up.
#include "framework/core/ptr.h"
#include "framework/core/refcounted.h"
#include "game/states/ingamescreen.h"

class ScreenHost
{
public:
  virtual void SwitchScreen(const F::Ptr<InGameScreen>& screen, int activationInt,
                            const F::Ptr<F::RefCounted>& activationObject) = 0;
  /// The screen of that group and sub; null when there is none.
  virtual F::Ptr<InGameScreen> FindScreen(int group, int sub) const = 0;
  /// The player is leaving the running game for the menu.
  virtual bool IsLeavingToMainMenu() const = 0;
  /// Starts or stops the alert of the panel's messages item.
  virtual void ShowPanelAlert(bool on) = 0;

  /// Switches to the screen of that group and sub with the activation values; false when it
  /// does not exist.
  bool SwitchToScreen(int group, int sub, int activationInt, const F::Ptr<F::RefCounted>& activationObject);

protected:
  ~ScreenHost() = default;
};
