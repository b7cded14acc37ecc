#pragma once
// ConsoleCommand: what the debug shell runs under a name. The shell owns every registered
// command and deletes it when the name is taken over or the shell goes.
#include "framework/util/array.h"
#include "framework/util/string.h"

class DebugShell;

class ConsoleCommand
{
public:
  virtual ~ConsoleCommand() = default;
  /// args[0] is the name as typed (for an alias the alias name); false means missing or
  /// invalid arguments, for which the shell prints the usage.
  virtual bool Execute(DebugShell& shell, const F::Array<F::String>& args) = 0;
  /// The usage text for the name the command was called by.
  virtual F::String GetHelp(const F::String& name) { return name; }
};

/// The arguments of a command line: blanks separate, double quotes group, a backslash makes
/// the next character literal. An unmatched quote warns and keeps what was read.
F::Array<F::String> QuotedSplit(const F::String& line);
