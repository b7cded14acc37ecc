/*
 * Tests DebugConsoleHandler, which copies logged console messages into the shell, and how the
 * shell's own echo and command output reach the log. PrintRecorder stands in for the log file by
 * recording every Print. LoggingCommand both logs a message and adds a shell line, so the tests
 * can check that neither path duplicates the other. Each handler is attached to the fixture's
 * console and removed before the test ends. The handler is also called once after the shell is
 * gone.
 */
#include "game/debug/debugconsolehandler.h"

#include "framework/core/debug.h"
#include "game/debug/consolecommand.h"
#include "shellfixture.h"

#include <thread>

namespace
{
using TestSupport::ShellTest;
using Lines = std::vector<std::string>;

/// Keeps the plain messages that reach the console: what the log file receives.
class PrintRecorder : public F::Io::ConsoleHandler
{
public:
  explicit PrintRecorder(Lines& seen) : seen(seen) {}
  // The text is copied into a std::string, so the recorded line does not depend on the message
  // object.
  void Print(const F::String& text) override { this->seen.push_back(text.AsCharPtr()); }

private:
  Lines& seen;
};

/// Logs one message and prints one line.
class LoggingCommand : public ConsoleCommand
{
public:
  bool Execute(DebugShell& shell, const F::Array<F::String>&) override
  {
    F::Printf("logged\n");
    shell.AddLine("printed");
    return true;
  }
};

// Each message goes through one of the handler's four entry points. Trailing whitespace is
// stripped, while leading blanks and inner newlines are kept, and ERROR:, WARNING: or DEBUG: is
// prefixed by kind. For example, "odd \t\r\n" sent as a warning becomes "WARNING: odd", and a lone
// "\n" leaves just the prefix.
TEST_F(ShellTest, ConsoleMessagesBecomeOneShellLineWithTheirPrefix)
{
  F::Ptr<F::Io::DebugConsoleHandler> handler(new F::Io::DebugConsoleHandler);
  this->console->AttachHandler(handler);
  struct Case
  {
    void (*send)(F::Io::DebugConsoleHandler&, const F::String&);
    const char* message;
    const char* line;
  };
  const Case cases[] = {
    {[](F::Io::DebugConsoleHandler& h, const F::String& t) { h.Print(t); }, "plain\n", "plain"},
    {[](F::Io::DebugConsoleHandler& h, const F::String& t) { h.Error(t); }, "broken\n", "ERROR: broken"},
    {[](F::Io::DebugConsoleHandler& h, const F::String& t) { h.Warning(t); }, "odd \t\r\n", "WARNING: odd"},
    {[](F::Io::DebugConsoleHandler& h, const F::String& t) { h.DebugOut(t); }, "trace", "DEBUG: trace"},
    {[](F::Io::DebugConsoleHandler& h, const F::String& t) { h.Print(t); }, "two\nlines\n", "two\nlines"},
    {[](F::Io::DebugConsoleHandler& h, const F::String& t) { h.Warning(t); }, "\n", "WARNING: "},
    {[](F::Io::DebugConsoleHandler& h, const F::String& t) { h.Print(t); }, "  indented", "  indented"},
  };
  for (const Case& c : cases)
  {
    this->shell->ClearLines();
    c.send(*handler, c.message);
    EXPECT_EQ(Lines{c.line}, this->Stored()) << c.message;
  }
  this->shell->ClearLines();
  // These go through the console's global entry points rather than the handler directly, so they
  // reach the shell only because the handler is attached.
  F::Printf("through the console\n");
  F::Warning("careful\n");
  EXPECT_EQ((Lines{"through the console", "WARNING: careful"}), this->Stored());
  this->console->RemoveHandler(handler);
  this->shell.reset();
  // The shell has already been destroyed here. The test passes only if this call returns normally.
  handler->Print("no shell");
}

// With no DebugConsoleHandler attached, "log line" never reaches the shell. Only the echo and the
// command's own output are stored.
TEST_F(ShellTest, WithoutTheLogHandlerOnlyCommandOutputReachesTheShell)
{
  F::Printf("log line\n");
  this->shell->Execute("togglestats");
  EXPECT_EQ((Lines{"togglestats", "stats enabled"}), this->Stored());
}

// Other threads log while the main thread draws, scrolls and runs commands; the lines all
// arrive and are measured on the main thread.
TEST_F(ShellTest, LinesLoggedFromOtherThreadsArriveWhileTheShellIsUsed)
{
  // A capacity of 1000 holds all 300 logged lines, so none are dropped and the final count is
  // exact.
  this->Make(5, 1000, 5);
  F::Ptr<F::Io::DebugConsoleHandler> handler(new F::Io::DebugConsoleHandler);
  this->console->AttachHandler(handler);
  this->shell->SetVisible(true);
  const int perThread = 100;
  std::vector<std::thread> threads;
  for (int t = 0; t < 3; ++t)
  {
    threads.emplace_back([t] {
      // The long run of W makes each line wider than the view, which the final horizontal scroll
      // check relies on.
      for (int i = 0; i < perThread; ++i)
        F::Printf("thread %d line %d WWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWW\n", t, i);
    });
  }
  // Meanwhile the main thread scrolls, reads the visible lines and renders, so the shell is in use
  // while lines arrive.
  for (int i = 0; i < 50; ++i)
  {
    this->shell->Scroll(1);
    this->shell->GetVisibleLines();
    CEGUI::System::getSingleton().renderAllGUIContexts();
  }
  for (std::thread& thread : threads)
    thread.join();
  this->console->RemoveHandler(handler);
  // Three threads times 100 lines each gives 300 stored lines.
  EXPECT_EQ(3 * perThread, static_cast<int>(this->Stored().size()));
  EXPECT_GT(this->shell->MaxHorizontalScroll(), 0);
}

// The log sees the echo with a "console> " prefix and each output line with "console: ", each
// ending in a newline. Non-ASCII text passes through unchanged, and an empty line still logs a
// bare prompt.
TEST_F(ShellTest, CommandsAndWhatTheyPrintReachTheLogAndOtherLinesDoNot)
{
  Lines logged;
  this->console->AttachHandler(F::Ptr<F::Io::ConsoleHandler>(new PrintRecorder(logged)));
  struct Case
  {
    const char* line;
    Lines log;
  };
  const Case cases[] = {
    {"togglestats", {"console> togglestats\n", "console: stats enabled\n"}},
    {"nosuch ä", {"console> nosuch ä\n", "console: Unknown command `nosuch`.\n"}},
    {"clear x",
     {"console> clear x\n", "console: Missing or invalid arguments.\n", "console: Usage: clear - Clears line buffer.\n"}},
    {"", {"console> \n"}},
  };
  for (const Case& c : cases)
  {
    logged.clear();
    this->shell->Execute(F::String::FromUtf8(c.line));
    EXPECT_EQ(c.log, logged) << c.line;
  }
  logged.clear();
  // Lines added outside a command, and a script holding only a comment, produce nothing in the
  // log.
  this->shell->AddLine("outside a command");
  EXPECT_TRUE(this->shell->ExecuteScript("# only a comment\n"));
  EXPECT_EQ(Lines{}, logged);
}

// With the log copied into the shell, the shell's echo is not copied back, and a message the
// command logs is neither echoed nor shown twice.
TEST_F(ShellTest, WithTheLogInTheShellEveryLineAppearsOnceInEach)
{
  // Here the recorder and the shell handler are both attached, so the log and the shell each see
  // the other's traffic.
  Lines logged;
  this->console->AttachHandler(F::Ptr<F::Io::ConsoleHandler>(new PrintRecorder(logged)));
  F::Ptr<F::Io::DebugConsoleHandler> handler(new F::Io::DebugConsoleHandler);
  this->console->AttachHandler(handler);
  this->shell->AddCommand("logging", new LoggingCommand);
  EXPECT_TRUE(this->shell->Execute("logging"));
  EXPECT_EQ((Lines{"logging", "logged", "printed"}), this->Stored());
  // "logged" reaches the log once, without the "console: " prefix, and reaches the shell once
  // through the handler. It is not written back to the log as shell output.
  EXPECT_EQ((Lines{"console> logging\n", "logged\n", "console: printed\n"}), logged);
  this->console->RemoveHandler(handler);
}
} // namespace
