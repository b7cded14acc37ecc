#pragma once
// NewGameState: asks for the company's and the player's name and starts a new game when both
// are given (at most 20 characters each; the start button stays disabled while one is empty).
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

  bool ValidateInput(const CEGUI::EventArgs& args);
  bool StartGame(const CEGUI::EventArgs& args);
};
