// The built-in "togglestats": shows or hides the stat lines.
#include "game/debug/togglestatscommand.h"

#include "game/debug/debugshell.h"

bool ToggleStatsCommand::Execute(DebugShell& shell, const F::Array<F::String>& args)
{
  // Takes no arguments; any extra one returns false.
  if (args.Size() != 1)
    return false;
  shell.SetStatsVisible(!shell.IsStatsVisible());
  // Visibility is read back after the switch, so the line names the new state.
  shell.AddLine(F::String("stats ") + (shell.IsStatsVisible() ? "enabled" : "disabled"));
  return true;
}

F::String ToggleStatsCommand::GetHelp(const F::String& name) { return name + " - Enables or disables the stats display."; }
