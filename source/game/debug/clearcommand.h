#pragma once
// The built-in "clear": empties the debug shell's line buffer.
#include "game/debug/consolecommand.h"

class ClearCommand : public ConsoleCommand
{
public:
  bool Execute(DebugShell& shell, const F::Array<F::String>& args) override;
  F::String GetHelp(const F::String& name) override;
};
