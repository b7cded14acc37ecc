#pragma once
// NewGameState: asks for the company's and the player's name and starts a new game when both
// are given, each as typed (at most 20 characters; a name of blanks is a name). The start
// button stays disabled while one is empty; typing goes to the player's name first.
#include "game/states/menu/menustatehandler.h"

class NewGameState : public SubMenuStateHandler
{
  F_DECLARE_CLASS(NewGameState);

public:
  static const F::String Name;
  static constexpr int MaxNameLength = 20;

  NewGameState();

  void OnEnter(const F::String& previous) override;
  bool OnInput(const irr::SEvent& event) override;

  /// Enables the start button exactly when both boxes hold text.
  bool ValidateInput(const CEGUI::EventArgs& args);
  bool StartGame(const CEGUI::EventArgs& args);
};
