#pragma once
// NewGameState: asks for the company's and the player's name and starts a new game when both
// are given. A name is the typed text without leading and trailing spaces; the start button
// stays disabled while one is empty. Each box takes at most 20 characters, and a hint shows
// while one is full.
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

  /// Enables the start button when both names are given; shows the hint while a box is full.
  bool ValidateInput(const CEGUI::EventArgs& args);
  bool StartGame(const CEGUI::EventArgs& args);
};
