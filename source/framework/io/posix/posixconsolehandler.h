#pragma once
// F::Io::PosixConsoleHandler: the console handler of the process's standard output, error and
// input; it turns every error into a fatal error.
#include "framework/io/consolehandler.h"

namespace F::Io
{
/// Texts are written as UTF-8. Debug output is not shown: there is no debugger channel, and
/// the terminal is kept for prints, warnings and errors.
class PosixConsoleHandler : public ConsoleHandler
{
  F_DECLARE_CLASS(PosixConsoleHandler);

public:
  PosixConsoleHandler() = default;

  /// The whole text to standard output.
  void Print(const String& text) override;
  /// "ERROR (Thread: <name>): <text>" to standard error, then the fatal-error report, which
  /// ends the process with exit code 1.
  void Error(const String& text) override;
  /// "WARNING: <text>" to standard error.
  void Warning(const String& text) override;
  /// A line is waiting on standard input when it is a terminal.
  bool HasInput() override;
  /// The next line of standard input without its line end (at most 4096 bytes), or "".
  String GetInput() override;
};
} // namespace F::Io
