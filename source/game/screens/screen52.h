#pragma once
// Screen52: a test bench for the combo boxes. Registered under a lower-case code, so the game
// state never creates it; a test layout with the windows "51_combo_N" and "51_comboup_N" shows
// the boxes filled, selected and partly disabled.
#include "game/screens/screenhandler.h"

class Screen52 : public ScreenHandler
{
  F_DECLARE_CLASS(Screen52);

public:
  void OnActivate(const F::Ptr<ScreenHandler>& previous) override;
};
