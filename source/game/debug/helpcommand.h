#pragma once
// The built-in "help": lists the commands, or shows one command's usage.
#include "game/debug/consolecommand.h"

class HelpCommand : public ConsoleCommand
{
public:
  bool Execute(DebugShell& shell, const F::Array<F::String>& args) override;
  F::String GetHelp(const F::String& name) override;
};
