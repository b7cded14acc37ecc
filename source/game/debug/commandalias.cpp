// Aliases of debug shell commands.
#include "game/debug/commandalias.h"

#include "framework/core/debug.h"

#include <utility>

CommandAlias::CommandAlias(const F::String& target, Lookup lookup) : target(target), lookup(std::move(lookup))
{
  // This only checks that the target exists when the alias is made; a target that disappears later
  // is handled in the calls below.
  F_ASSERT(this->lookup(target) != nullptr);
}

bool CommandAlias::Execute(DebugShell& shell, const F::Array<F::String>& args)
{
  ConsoleCommand* command = this->lookup(this->target);
  // Once the target has been removed, the alias does nothing and returns true, so the call counts
  // as handled.
  if (command == nullptr)
    return true;
  return command->Execute(shell, args);
}

F::String CommandAlias::GetHelp(const F::String&)
{
  ConsoleCommand* command = this->lookup(this->target);
  // Help is asked under the target's name rather than the alias's, so the text shows the real
  // command.
  return command != nullptr ? command->GetHelp(this->target) : F::String();
}
