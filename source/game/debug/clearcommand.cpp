// The built-in "clear": empties the debug shell's line buffer.
#include "game/debug/clearcommand.h"

#include "game/debug/debugshell.h"

bool ClearCommand::Execute(DebugShell& shell, const F::Array<F::String>& args)
{
  if (args.Size() != 1)
    return false;
  shell.ClearLines();
  return true;
}

F::String ClearCommand::GetHelp(const F::String& name) { return name + " - Clears line buffer."; }
