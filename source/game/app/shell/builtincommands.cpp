// The debug shell's built-in commands.
#include "game/app/shell/builtincommands.h"

#include "game/app/shell/debugshell.h"

#include <algorithm>

// args[0] is the name the command was called by, so a size of 1 means no arguments.
bool ClearCommand::Execute(DebugShell& shell, const F::Array<F::String>& args)
{
  // Any argument after the name gives false, and nothing is cleared.
  if (args.Size() != 1)
    return false;
  shell.ClearLines();
  return true;
}

F::String ClearCommand::GetHelp(const F::String& name) { return name + " - Clears line buffer."; }

bool HelpCommand::Execute(DebugShell& shell, const F::Array<F::String>& args)
{
  // With no argument, the command names are sorted with F::String's ordering and printed one per
  // line.
  if (args.Size() == 1)
  {
    F::Array<F::String> names = shell.GetCommandNames();
    std::sort(names.begin(), names.end());
    shell.AddLines(names);
    return true;
  }
  // One argument names a command. An unknown name still returns true because the call itself fits;
  // only two or more arguments give false.
  if (args.Size() == 2)
  {
    ConsoleCommand* command = shell.GetCommand(args[1]);
    if (command != nullptr)
      shell.PrintText("Usage: " + command->GetHelp(args[1]));
    else
      shell.PrintfWide(u"Unknown command `%s`.", args[1].AsWideCharPtr());
    return true;
  }
  return false;
}

F::String HelpCommand::GetHelp(const F::String& name)
{
  return name + " [command] - Lists all available commands or displays help about a specific command.";
}

bool ToggleStatsCommand::Execute(DebugShell& shell, const F::Array<F::String>& args)
{
  if (args.Size() != 1)
    return false;
  // The line is built after the toggle, so it reports the state now in force.
  shell.SetStatsVisible(!shell.IsStatsVisible());
  shell.AddLine(F::String("stats ") + (shell.IsStatsVisible() ? "enabled" : "disabled"));
  return true;
}

F::String ToggleStatsCommand::GetHelp(const F::String& name) { return name + " - Enables or disables the stats display."; }
