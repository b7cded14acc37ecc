// F::Io::Console and its handlers: fan-out order, closing, the log file's lines, output from
// many threads and the fatal path of an error.
#include "framework/io/console.h"

#include "framework/io/iodevice.h"
#include "framework/io/logfileconsolehandler.h"
#include "support/fulldisk.h"
#include "support/tempfolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <string>
#include <thread>
#include <vector>

using F::Ptr;
using F::String;
using namespace F::Io;

namespace
{
/// Records what reaches it as "<handler>:<call>:<text>" in one shared list, and counts calls
/// that arrive while another call of any recorder is still running.
class Recorder : public ConsoleHandler
{
public:
  // The list is held by reference and the name by pointer, so both must outlive the recorder.
  // Every name used here is a string literal.
  Recorder(std::vector<std::string>& calls, const char* name) : calls(calls), name(name) {}

  void Open() override
  {
    ConsoleHandler::Open();
    Add("open", "");
  }
  void Close() override
  {
    ConsoleHandler::Close();
    Add("close", "");
  }
  void Print(const String& text) override { Add("print", text.AsCharPtr()); }
  void Warning(const String& text) override { Add("warning", text.AsCharPtr()); }
  void Error(const String& text) override { Add("error", text.AsCharPtr()); }

  // inside counts recorders that are currently in Add; overlaps counts entries that found another
  // Add still running. Both are shared by every Recorder and persist across tests.
  static std::atomic<int> inside;
  static std::atomic<int> overlaps;

private:
  void Add(const char* call, const std::string& text)
  {
    // fetch_add returns the earlier count, so any nonzero value means another Add of any recorder
    // has not finished yet.
    if (inside.fetch_add(1) != 0)
      overlaps++;
    // The push_back into the shared vector has no lock of its own, so this list stays consistent
    // only while the console delivers one call at a time.
    calls.push_back(std::string(name) + ":" + call + ":" + text);
    inside--;
  }

  std::vector<std::string>& calls;
  const char* name;
};

/// A closed log-file handler that will write the file at `path`.
Ptr<LogFileConsoleHandler> LogFile(const std::string& path)
{
  Ptr<LogFileConsoleHandler> log = LogFileConsoleHandler::Create();
  log->SetUri(URI(String::FromUtf8(path.c_str())));
  return log;
}

std::atomic<int> Recorder::inside{0};
std::atomic<int> Recorder::overlaps{0};

class ConsoleTest : public ::testing::Test
{
protected:
  // The destructor body runs before the members are destroyed. This releases the console while
  // calls, declared after it and therefore destroyed first, still exists.
  ~ConsoleTest() override { console.Clear(); }

  Ptr<Console> console{new Console};
  std::vector<std::string> calls;
};
} // namespace

TEST_F(ConsoleTest, MessagesWhileClosedAreDropped)
{
  // Attaching to a console that was never opened still opens the handler, as "a:open:" shows. None
  // of the three later messages reaches it.
  console->AttachHandler(Ptr<ConsoleHandler>(new Recorder(calls, "a")));
  F::Printf("hidden");
  F::Warning("hidden");
  console->Print("hidden");
  EXPECT_EQ(calls, std::vector<std::string>{"a:open:"});
}

TEST_F(ConsoleTest, HandlersReceiveInAttachOrderAndCloseInReverse)
{
  console->Open();
  // A null handler is attached first; the expected list shows it is skipped without disturbing the
  // order of the recorders.
  console->AttachHandler(Ptr<ConsoleHandler>());
  for (const char* name : {"a", "b", "c"})
    console->AttachHandler(Ptr<ConsoleHandler>(new Recorder(calls, name)));
  // Drops the three open records so that only the messages and the closes are compared.
  calls.clear();

  F::Printf("%d trucks\n", 3);
  F::Warning("low fuel");
  console->Close();
  // A Printf after Close reaches no handler.
  F::Printf("after close");

  // Each message goes to a, b, c in attach order, while Close walks them in reverse as c, b, a.
  EXPECT_EQ(calls, (std::vector<std::string>{
                     "a:print:3 trucks\n", "b:print:3 trucks\n", "c:print:3 trucks\n",
                     "a:warning:low fuel", "b:warning:low fuel", "c:warning:low fuel",
                     "c:close:", "b:close:", "a:close:"}));
}

TEST_F(ConsoleTest, OutputOfManyThreadsNeverOverlaps)
{
  console->Open();
  console->AttachHandler(Ptr<ConsoleHandler>(new Recorder(calls, "a")));
  console->AttachHandler(Ptr<ConsoleHandler>(new Recorder(calls, "b")));
  // The counter is static, so it is reset before this test counts.
  Recorder::overlaps = 0;
  std::vector<std::thread> threads;
  for (int t = 0; t < 4; t++)
    threads.emplace_back([] {
      for (int i = 0; i < 100; i++)
        F::Printf("line %d\n", i);
    });
  for (std::thread& thread : threads)
    thread.join();
  EXPECT_EQ(Recorder::overlaps.load(), 0);
  // Two open records plus 4 threads times 100 lines for each of the two recorders gives 2 + 800 =
  // 802 entries; a lost or duplicated entry changes the count.
  EXPECT_EQ(calls.size(), 2u + 2 * 400);
}

TEST(LogFileConsoleHandler, WritesPrefixedLinesWithoutTrailingWhiteSpace)
{
  TestSupport::TempFolder folder;
  // In every log test here, the device is opened before the log and closed after it.
  Ptr<IoDevice> device(new IoDevice);
  device->Open();
  Ptr<LogFileConsoleHandler> log = LogFile(folder / "game.txt");
  log->Open();
  // A plain print keeps its own "\n" and gets no prefix, unlike the warning, error and debug lines
  // that follow.
  log->Print("started\n");
  // The Latin-1 byte of this narrow text is stored as its two-byte UTF-8 form. The trailing space,
  // newline and tab are stripped, and the prefixed line ends in \r\n.
  log->Warning("Stra\xdf" "e fehlt \n\t");
  log->Error(String::FromUtf8("M\xc3\xbcller  \r\n"));
  // Form feed and vertical tab are stripped as trailing white space too.
  log->DebugOut("tick\f\v");
  log->Close();
  device->Close();
  EXPECT_EQ(folder.Read("game.txt"),
            "started\n[WARNING] Stra\xc3\x9f" "e fehlt\r\n[ERROR] M\xc3\xbcller\r\n[DEBUG] tick\r\n");
}

// A name goes into a narrow format as its UTF-8 text and comes out of the log as the same
// UTF-8; a format of ISO 8859-1 bytes still reads as before.
TEST_F(ConsoleTest, TheLogKeepsTheUmlautsOfNarrowFormats)
{
  TestSupport::TempFolder folder;
  Ptr<IoDevice> device(new IoDevice);
  device->Open();
  Ptr<LogFileConsoleHandler> log = LogFile(folder / "game.txt");
  console->Open();
  console->AttachHandler(log);
  const String name = String::FromUtf8("J\xc3\xbcrgen Gr\xc3\xb6\xc3\x9f");
  // The UTF-8 bytes of a String passed through %s come out unchanged rather than being converted a
  // second time.
  F::Printf("Fahrer %s eingestellt\n", name.AsCharPtr());
  F::Warning("%s ist krank", name.AsCharPtr());
  F::Printf("Stra\xdf" "e gesperrt\n");
  console->Close();
  device->Close();
  EXPECT_EQ(folder.Read("game.txt"), "Fahrer J\xc3\xbcrgen Gr\xc3\xb6\xc3\x9f eingestellt\n"
                                     "[WARNING] J\xc3\xbcrgen Gr\xc3\xb6\xc3\x9f ist krank\r\n"
                                     "Stra\xc3\x9f" "e gesperrt\n");
}

// The file stream warns about a failed write; a log that wrote that warning into the failing
// file again ran out of stack on a full disk.
TEST_F(ConsoleTest, ALogThatCannotWriteFallsSilentAfterOneWarning)
{
  using TestSupport::FaultyFileStream;
  // Each case pairs a trace label and a log path with the fault passed to FullDisk together with
  // the name game.txt.
  struct Case
  {
    const char* what;
    const char* file;
    FaultyFileStream::Fault fault;
  };
  // Three ways for the log's writes to fail: a device that is always full, an injected sync fault,
  // and a parent folder that does not exist.
  const Case cases[] = {
    {"a full disk", "/dev/full", FaultyFileStream::NoFault},
    {"a sync that fails", "game.txt", FaultyFileStream::SyncFails},
    {"a folder that does not exist", "missing/game.txt", FaultyFileStream::NoFault},
  };
  Ptr<IoDevice> device(new IoDevice);
  device->Open();
  console->Open();
  // Recorder a stays attached through all cases and collects the warnings that the failing log
  // raises.
  console->AttachHandler(Ptr<ConsoleHandler>(new Recorder(calls, "a")));
  for (const Case& c : cases)
  {
    SCOPED_TRACE(c.what);
    TestSupport::TempFolder folder;
    TestSupport::FullDisk disk(c.fault, "game.txt");
    // Only the first case has an absolute path; the others are placed in the case's own fresh temp
    // folder.
    const std::string path = c.file[0] == '/' ? std::string(c.file) : folder / c.file;
    Ptr<LogFileConsoleHandler> log = LogFile(path);
    calls.clear();
    console->AttachHandler(log);
    F::Printf("started\n");
    F::Warning("the disk is full");
    F::Warning("still full");
    F::Printf("going on\n");
    // Removing the log before the next case means each case starts with a new handler and only its
    // own calls.
    console->RemoveHandler(log);
    // rfind at position 0 is a prefix test. It counts only warnings starting with "The log file",
    // which neither of the test's own warnings does.
    const auto logWarnings = std::count_if(calls.begin(), calls.end(), [](const std::string& call) {
      return call.rfind("a:warning:The log file", 0) == 0;
    });
    EXPECT_EQ(logWarnings, 1);
    // The final print must still reach a, so a failing log does not stop output to the other
    // handlers.
    EXPECT_NE(std::find(calls.begin(), calls.end(), "a:print:going on\n"), calls.end());
  }
  console->Close();
  device->Close();
}

TEST(Console, AnErrorEndsTheProcessAndLeavesItsStackTraceInTheLog)
{
  TestSupport::TempFolder folder;
  const std::string logPath = folder / "Logs/game.txt";
  // EXPECT_EXIT runs the block in a child process, so the process ends and the log is written
  // there. The regex is matched against the child's stderr, and the parent only reads the file
  // afterwards.
  EXPECT_EXIT(
    {
      Ptr<IoDevice> device(new IoDevice);
      device->Open();
      device->CreateDirectory(URI(String::FromUtf8(logPath.c_str())));
      Ptr<Console> console(new Console);
      console->Open();
      Ptr<LogFileConsoleHandler> log = LogFile(logPath);
      console->AttachHandler(log);
      F::Warning("about to fail");
      F::Error("cargo lost");
    },
    ::testing::ExitedWithCode(1), "ERROR \\(Thread: .*\\): cargo lost");
  const std::string text = folder.Read("Logs/game.txt");
  // rfind at 0 checks that the warning is the file's first line.
  EXPECT_EQ(text.rfind("[WARNING] about to fail\r\n", 0), 0u) << text;
  // The terminal handler comes first and ends the process: the log gets no error line.
  EXPECT_EQ(text.find("[ERROR]"), std::string::npos) << text;
  // The stack trace markers show that the fatal path writes its trace into the log even though the
  // error line itself never arrives there.
  EXPECT_NE(text.find("BEGIN stack trace"), std::string::npos) << text;
  EXPECT_NE(text.find("END stack trace"), std::string::npos) << text;
}
