#pragma once
// MenuStateHandler: what the main menu and its sub-menus share: the menu frame with its
// background picture (covering the window) and version caption, the mouse cursor, the menu music when no game runs, the
// menu's event subscriptions (dropped together on leave) and the report of a failed game start.
// SubMenuStateHandler adds the back button and Escape, both leading to "MainMenu".
#include "framework/core/ptr.h"
#include "framework/util/string.h"
#include "game/gui/eventcollection.h"
#include "game/states/statehandler.h"

namespace CEGUI
{
class EventArgs;
}
class GameState;

class MenuStateHandler : public StateHandler
{
  F_DECLARE_CLASS(MenuStateHandler);

public:
  void OnEnter(const F::String& previous) override;
  void OnLeave(const F::String& next) override;
  F::String OnFrame() override;
  /// Escape runs OnEscape, as if the menu's back or exit button were clicked.
  bool OnInput(const irr::SEvent& event) override;

  const F::String& MainWindowName() const { return this->mainWindowName; }
  static GameState* GetGameState();
  static bool IsGameRunning();
  static bool HasSavegame();
  /// True once after a failed game start; the game state's failure is then taken.
  static bool TakeStartFailure();

protected:
  MenuStateHandler() = default;
  ~MenuStateHandler() override;
  void SetMainWindowName(const F::String& value);
  /// The menu's way out, which Escape takes as its button does; false when the menu has none.
  virtual bool OnEscape(const CEGUI::EventArgs& /*args*/) { return false; }

  EventCollection events;

private:
  F::String mainWindowName;
};

class SubMenuStateHandler : public MenuStateHandler
{
  F_DECLARE_CLASS(SubMenuStateHandler);

public:
  void OnEnter(const F::String& previous) override;
  void OnLeave(const F::String& next) override;
  virtual bool OnBack(const CEGUI::EventArgs& args);

protected:
  bool OnEscape(const CEGUI::EventArgs& args) override;
};
