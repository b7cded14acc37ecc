/*
 * Each command returns false from Execute when its argument count does not fit, and builds its
 * GetHelp usage line from the name it is called by.
 */
#pragma once
// The commands every debug shell has: "clear", "help" and "togglestats".
#include "game/app/shell/consolecommand.h"

class ClearCommand : public ConsoleCommand
{
public:
  bool Execute(DebugShell& shell, const F::Array<F::String>& args) override;
  F::String GetHelp(const F::String& name) override;
};

class HelpCommand : public ConsoleCommand
{
public:
  bool Execute(DebugShell& shell, const F::Array<F::String>& args) override;
  F::String GetHelp(const F::String& name) override;
};

class ToggleStatsCommand : public ConsoleCommand
{
public:
  bool Execute(DebugShell& shell, const F::Array<F::String>& args) override;
  F::String GetHelp(const F::String& name) override;
};
