// Aliases of debug shell commands.
#include "game/debug/commandalias.h"

#include "framework/core/debug.h"
#include "game/debug/debugshell.h"

CommandAlias::CommandAlias(const F::String& target) : target(target)
{
  F_ASSERT(DebugShell::Instance()->GetCommand(target) != nullptr);
}

bool CommandAlias::Execute(DebugShell& shell, const F::Array<F::String>& args)
{
  ConsoleCommand* command = shell.GetCommand(this->target);
  if (command == nullptr)
    return true;
  return command->Execute(shell, args);
}

F::String CommandAlias::GetHelp(const F::String&)
{
  ConsoleCommand* command = DebugShell::Instance()->GetCommand(this->target);
  return command != nullptr ? command->GetHelp(this->target) : F::String();
}
