// The built-in "help": lists the commands, or shows one command's usage.
#include "game/debug/helpcommand.h"

#include "game/debug/debugshell.h"

#include <algorithm>

bool HelpCommand::Execute(DebugShell& shell, const F::Array<F::String>& args)
{
  if (args.Size() == 1)
  {
    // GetCommandNames leaves out aliases; the rest are sorted and printed one per line.
    F::Array<F::String> names = shell.GetCommandNames();
    std::sort(names.begin(), names.end());
    shell.AddLines(names);
    return true;
  }
  if (args.Size() == 2)
  {
    ConsoleCommand* command = shell.GetCommand(args[1]);
    if (command != nullptr)
      shell.PrintText("Usage: " + command->GetHelp(args[1]));
    else
      shell.PrintfWide(u"Unknown command `%s`.", args[1].AsWideCharPtr());
    // Both outcomes count as success, so the shell adds no usage of its own after an unknown name.
    return true;
  }
  // Two or more names are invalid, and the shell then prints this command's usage.
  return false;
}

F::String HelpCommand::GetHelp(const F::String& name)
{
  return name + " [command] - Lists all available commands or displays help about a specific command.";
}
