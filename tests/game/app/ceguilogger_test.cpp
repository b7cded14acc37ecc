/*
 * Checks the CEGUI logger made by CreateCeguiLogger: a level setting decides which events reach
 * the console, and each one passes as a plain print line tagged with its level. Logged wires a
 * fresh console to a Recorder, logs one event per level, tears down and returns everything
 * recorded. Recorder prefixes errors and warnings, so a line recorded with no prefix shows it
 * arrived as a plain print.
 */
#include "game/app/ceguilogger.h"

#include "framework/io/console.h"
#include "framework/io/consolehandler.h"

#include <gtest/gtest.h>
#include <memory>

namespace
{
class Recorder : public F::Io::ConsoleHandler
{
public:
  void Print(const F::String& text) override { printed += text.AsCharPtr(); }
  void Error(const F::String& text) override { printed += std::string("error:") + text.AsCharPtr(); }
  void Warning(const F::String& text) override { printed += std::string("warning:") + text.AsCharPtr(); }
  std::string printed;
};

/// One console with a recorder, and the logger of a setting logging one line of every level.
std::string Logged(const char* setting)
{
  F::Ptr<F::Io::Console> console(new F::Io::Console);
  console->Open();
  F::Ptr<Recorder> recorder(new Recorder);
  console->AttachHandler(recorder);
  std::unique_ptr<CEGUI::Logger> logger(CreateCeguiLogger(setting));
  logger->logEvent("e", CEGUI::Errors);
  logger->logEvent("w", CEGUI::Warnings);
  logger->logEvent("s", CEGUI::Standard);
  logger->logEvent("i", CEGUI::Informative);
  logger->logEvent("d", CEGUI::Insane);
  logger.reset();
  console->RemoveHandler(recorder);
  console->Close();
  return recorder->printed;
}

TEST(CeguiLogger, PassesTheLinesOfItsLevelAndTheMoreImportantOnesAsPlainPrints)
{
  struct Case
  {
    const char* setting;
    const char* printed;
  };
  // Each setting passes its own level and the more important ones. An empty setting and 'Warning'
  // both give the warning level, and 'none' passes nothing.
  const Case cases[] = {
    {"error", "CEGUI[error] e\n"},
    {"warning", "CEGUI[error] e\nCEGUI[warning] w\n"},
    {"std", "CEGUI[error] e\nCEGUI[warning] w\nCEGUI[std] s\n"},
    {"info", "CEGUI[error] e\nCEGUI[warning] w\nCEGUI[std] s\nCEGUI[info] i\n"},
    {"debug", "CEGUI[error] e\nCEGUI[warning] w\nCEGUI[std] s\nCEGUI[info] i\nCEGUI[debug] d\n"},
    {"", "CEGUI[error] e\nCEGUI[warning] w\n"},
    {"Warning", "CEGUI[error] e\nCEGUI[warning] w\n"},
    {"none", ""},
  };
  for (const Case& c : cases)
  {
    SCOPED_TRACE(c.setting);
    EXPECT_EQ(c.printed, Logged(c.setting));
  }
}

TEST(CeguiLogger, EndsEveryLineWithExactlyOneLineFeed)
{
  // FormatLine strips trailing spaces, tabs, CR and line feeds, then adds exactly one line feed. A
  // level outside the enum, here 7, is tagged unknown.
  EXPECT_EQ("CEGUI[error] broken", std::string(CeguiLogger::FormatLine("broken \t\r\n\n", CEGUI::Errors).AsCharPtr()).substr(0, 19));
  EXPECT_EQ("CEGUI[error] broken\n", std::string(CeguiLogger::FormatLine("broken \t\r\n\n", CEGUI::Errors).AsCharPtr()));
  EXPECT_EQ("CEGUI[unknown] x\n", std::string(CeguiLogger::FormatLine("x", static_cast<CEGUI::LoggingLevel>(7)).AsCharPtr()));
}
} // namespace
