// The console handler that writes into the debug shell; it runs on the thread that logged.
#include "game/debug/debugconsolehandler.h"

#include "game/debug/debugshell.h"

namespace F::Io
{
F_IMPLEMENT_CLASS(DebugConsoleHandler, "Io::DebugConsoleHandler", "DGCH", ConsoleHandler);

namespace
{
void Add(const char* prefix, const String& text)
{
  // Messages logged while no shell exists are dropped. The shell's AddLogLine in turn skips the
  // shell's own echoes, so a line the shell logged is not stored twice.
  if (DebugShell::HasInstance())
    DebugShell::Instance()->AddLogLine(DebugConsoleHandler::FormatLine(prefix, text));
}
} // namespace

DebugConsoleHandler::~DebugConsoleHandler()
{
  if (this->IsOpen())
    this->Close();
}

String DebugConsoleHandler::FormatLine(const char* prefix, const String& text)
{
  String message(text);
  // Example: the prefix "ERROR: " and the text "disk full\n" give the single line "ERROR: disk
  // full".
  message.TrimRight(" \t\n\r\f\v");
  String line(prefix);
  line.Append(message);
  return line;
}

void DebugConsoleHandler::Print(const String& text) { Add("", text); }

void DebugConsoleHandler::Error(const String& text) { Add("ERROR: ", text); }

void DebugConsoleHandler::Warning(const String& text) { Add("WARNING: ", text); }

void DebugConsoleHandler::DebugOut(const String& text) { Add("DEBUG: ", text); }
} // namespace F::Io
