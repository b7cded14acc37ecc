#pragma once
// The built-in "togglestats": shows or hides the stat lines.
#include "game/debug/consolecommand.h"

class ToggleStatsCommand : public ConsoleCommand
{
public:
  bool Execute(DebugShell& shell, const F::Array<F::String>& args) override;
  F::String GetHelp(const F::String& name) override;
};
