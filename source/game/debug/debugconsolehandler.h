#pragma once
// F::Io::DebugConsoleHandler: copies every console message into the debug shell's lines, one
// line per message, with "ERROR: ", "WARNING: " or "DEBUG: " in front by its kind.
#include "framework/io/consolehandler.h"

namespace F::Io
{
class DebugConsoleHandler : public ConsoleHandler
{
  F_DECLARE_CLASS(DebugConsoleHandler);

public:
  DebugConsoleHandler() = default;
  ~DebugConsoleHandler() override;

  void Print(const String& text) override;
  void Error(const String& text) override;
  void Warning(const String& text) override;
  void DebugOut(const String& text) override;

  /// The shell line of a message: the prefix and the message without its trailing white space.
  static String FormatLine(const char* prefix, const String& text);
};
} // namespace F::Io
