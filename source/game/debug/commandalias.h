#pragma once
// CommandAlias: a second name for a command, looked up by the target's name on every call, so
// that it follows a replaced target. Aliases never point at aliases.
#include "game/debug/consolecommand.h"

#include <functional>

class CommandAlias : public ConsoleCommand
{
public:
  /// The shell's lookup of a command by its name; the alias stays below the shell that owns it.
  using Lookup = std::function<ConsoleCommand*(const F::String& name)>;

  /// The target must be registered when the alias is made.
  CommandAlias(const F::String& target, Lookup lookup);

  /// Runs the target with the arguments unchanged; true when the target has gone.
  bool Execute(DebugShell& shell, const F::Array<F::String>& args) override;
  /// The target's usage under the target's name; empty when the target has gone.
  F::String GetHelp(const F::String& name) override;

  const F::String& GetTarget() const { return this->target; }

private:
  F::String target;
  Lookup lookup;
};
