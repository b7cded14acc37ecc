/*
 * Prints the GUI library's log lines to the framework console in one line format, or drops them
 * all, as the [game] ceguilog setting text chooses.
 */
#include "game/app/ceguilogger.h"

#include "framework/core/debug.h"
#include "framework/io/console.h"

F::String CeguiLogger::FormatLine(const CEGUI::String& message, CEGUI::LoggingLevel level)
{
  // Indexed by the level's numeric value, so a level outside 0 to 4 is named "unknown".
  static const char* const names[] = {"error", "warning", "std", "info", "debug"};
  const int index = static_cast<int>(level);
  F::String text("CEGUI[");
  text.Append(index >= 0 && index <= 4 ? names[index] : "unknown");
  text.Append("] ");
  F::String body;
  body.AssignCeguiString(message);
  text.Append(body);
  text.TrimRight(" \t\n\r\f\v");
  text.Append("\n");
  return text;
}

void CeguiLogger::logEvent(const CEGUI::String& message, CEGUI::LoggingLevel level)
{
  // A larger level is less important: with Warnings set, Standard messages are dropped.
  if (level > this->getLoggingLevel())
    return;
  F::Io::Console* console = F::Io::Console::Instance();
  F_ASSERT(console != nullptr);
  console->Print(FormatLine(message, level));
}

CEGUI::Logger* CreateCeguiLogger(const F::String& setting)
{
  if (setting == "none")
    return new NullLogger;
  // Any text not matched below, "warning" included, keeps this level.
  CEGUI::LoggingLevel level = CEGUI::Warnings;
  if (setting == "error")
    level = CEGUI::Errors;
  else if (setting == "std")
    level = CEGUI::Standard;
  else if (setting == "info")
    level = CEGUI::Informative;
  else if (setting == "debug")
    level = CEGUI::Insane;
  CEGUI::Logger* logger = new CeguiLogger;
  logger->setLoggingLevel(level);
  return logger;
}
