// A program on the framework's application alone (tests/support/frameworkapp.cpp): a normal run
// writes its log and ends with 0, a failed open hook prints "Failed to open application!" and
// ends with 1.
#include "support/tempfolder.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace
{
// exitCode stays -1 when popen fails or when the child did not exit normally, for example when
// killed by a signal.
struct Outcome
{
  int exitCode = -1;
  std::string output;
};

// The program is built beside the tests.
std::string DemoPath()
{
  // On Linux /proc/self/exe names the running test binary, so the program is found beside it
  // whatever the working folder is.
  const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe");
  return (self.parent_path() / "frameworkapp").string();
}

Outcome RunDemo(const std::string& home, const std::string& arguments)
{
  // With the two XDG variables removed and HOME set to the temporary folder, the program's log
  // lands under that folder where the test reads it; 2>&1 merges stderr into the captured text.
  const std::string command = "env -u XDG_DOCUMENTS_DIR -u XDG_CONFIG_HOME HOME='" + home + "' '" +
    DemoPath() + "' " + arguments + " 2>&1";
  Outcome outcome;
  FILE* pipe = popen(command.c_str(), "r");
  if (pipe == nullptr)
    return outcome;
  std::array<char, 4096> buffer;
  size_t count;
  // fread returns 0 only at end of stream or on error, so the loop collects everything the child
  // writes until it closes its output.
  while ((count = fread(buffer.data(), 1, buffer.size(), pipe)) > 0)
    outcome.output.append(buffer.data(), count);
  const int status = pclose(pipe);
  // pclose returns a wait status, not an exit code; WEXITSTATUS is only meaningful when WIFEXITED
  // says the child exited normally.
  outcome.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return outcome;
}
} // namespace

TEST(FrameworkDemo, RunsItsFramesWritesTheLogAndEndsWithZero)
{
  ASSERT_TRUE(std::filesystem::exists(DemoPath())) << DemoPath();
  TestSupport::TempFolder home;
  const Outcome outcome = RunDemo(home.path, "");
  EXPECT_EQ(outcome.exitCode, 0) << outcome.output;
  // "frame 5" present and "frame 6" absent means exactly five frames are printed.
  EXPECT_NE(outcome.output.find("frame 5\n"), std::string::npos) << outcome.output;
  EXPECT_EQ(outcome.output.find("frame 6\n"), std::string::npos) << outcome.output;
  const std::string log = home.Read("Documents/My Games/Tramix Demo/Logs/game.txt");
  EXPECT_NE(log.find("frame 1\nframe 2\n"), std::string::npos) << log;
  EXPECT_NE(log.find("5 frames, closing"), std::string::npos) << log;
}

TEST(FrameworkDemo, AFailingOpenHookReportsAndEndsWithOne)
{
  TestSupport::TempFolder home;
  const Outcome outcome = RunDemo(home.path, "--fail-open");
  EXPECT_EQ(outcome.exitCode, 1);
  EXPECT_NE(outcome.output.find("ERROR (Thread: MainThread): Failed to open application!"),
            std::string::npos)
    << outcome.output;
  // A failed open must not leave a log file behind.
  EXPECT_FALSE(std::filesystem::exists(home / "Documents/My Games/Tramix Demo/Logs/game.txt"));
}
