// Stack capture, its text and the process exit of the platform facade.
#include "framework/core/system.h"

#include "framework/util/string.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace
{
void ReportExitHandlers()
{
  std::fputs("exit handlers ran\n", stderr);
}

// Declared ahead so that the volatile pointer below can be initialised with it before its
// definition.
int Recurse(int depth, F::System::StackTrace& trace);
// Called through a volatile pointer so that the compiler keeps one real frame per level.
int (*volatile recurse)(int, F::System::StackTrace&) = Recurse;

// Descends depth levels through recurse and captures the stack only at the bottom, then returns
// trace.count plus depth.
int Recurse(int depth, F::System::StackTrace& trace)
{
  if (depth == 0)
    F::System::CaptureStackTrace(trace, 0);
  else
    recurse(depth - 1, trace);
  return trace.count + depth;
}
} // namespace

TEST(System, StackTraceIsCutAtItsMaximumDepth)
{
  F::System::StackTrace shallow;
  // A single level gives a stack that is not empty but still shorter than the cap.
  recurse(0, shallow);
  EXPECT_GT(shallow.count, 0);
  EXPECT_LT(shallow.count, F::System::StackTrace::MaxStackDepth);

  F::System::StackTrace deep;
  // Two hundred levels go past MaxStackDepth, so the capture is cut and holds exactly the cap.
  recurse(200, deep);
  EXPECT_EQ(deep.count, F::System::StackTrace::MaxStackDepth);
}

TEST(SystemDeathTest, ExitEndsAtOnceWithTheGivenCode)
{
  // The threadsafe style runs the death test in a freshly started copy of the test binary instead
  // of a plain fork.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  // Exit ends the process without the runtime's exit handlers, yet text already handed to
  // stdio still appears.
  EXPECT_EXIT(
    {
      std::atexit(ReportExitHandlers);
      std::fputs("before exit\n", stderr);
      F::System::Exit(7);
    },
    testing::ExitedWithCode(7),
    testing::AllOf(testing::HasSubstr("before exit"), testing::Not(testing::HasSubstr("exit handlers ran"))));
}

TEST(System, StackTraceTextNamesExportedFunctions)
{
  F::System::StackTrace trace;
  F::System::CaptureStackTrace(trace, 0);
  // Each frame becomes one newline-terminated line, and the test body's own frame must carry its
  // symbol name followed by its address.
  const std::string text = F::System::StackTraceToString(trace).AsCharPtr();
  EXPECT_NE(text.find("System_StackTraceTextNamesExportedFunctions_Test::TestBody() [0x"), std::string::npos)
    << text;
  size_t lines = 0;
  // Counts one line per newline; text whose last line lacks a newline fails the ASSERT_NE inside
  // the loop.
  for (size_t start = 0; start < text.size(); lines++)
  {
    const size_t end = text.find('\n', start);
    ASSERT_NE(end, std::string::npos);
    // A named frame reads as name, then [0x with sixteen hex digits, then + and an offset; an
    // unnamed frame reads (No symbol) and its address with no offset.
    EXPECT_TRUE(testing::internal::RE::FullMatch(text.substr(start, end - start),
                                                 "(.+ \\[0x[0-9a-f]{16}\\+[0-9]+\\])|(\\(No symbol\\) \\[0x[0-9a-f]{16}\\])"))
      << text.substr(start, end - start);
    start = end + 1;
  }
  EXPECT_EQ(lines, static_cast<size_t>(trace.count));
}

TEST(System, PlatformAndCpuNames)
{
  // Numbers 0, 1 and 3 have platform names and only 0 and 1 have CPU names; 2 and -1 fall back to
  // the unknown texts.
  const struct
  {
    int number;
    const char* platform;
    const char* cpu;
  } cases[] = {
    {0, "Win32", "x86-32"},
    {1, "Win64", "x86-64"},
    {2, "unknown platform", "unknown CPU"},
    {3, "Linux", "unknown CPU"},
    {-1, "unknown platform", "unknown CPU"},
  };
  for (const auto& c : cases)
  {
    EXPECT_EQ(F::System::PlatformName(c.number), c.platform);
    EXPECT_EQ(F::System::CpuName(c.number), c.cpu);
  }
}

namespace
{
// Global, because the signal handler has no other way to hand its trace to the test.
F::System::StackTrace signalTrace;

// With SA_SIGINFO the third argument is the interrupted context, and WalkStack starts its walk
// there.
void RecordSignalStack(int, siginfo_t*, void* context)
{
  F::System::WalkStack(signalTrace, context);
}
} // namespace

TEST(System, WalkStackStartsAtTheInterruptedCode)
{
  struct sigaction action = {};
  struct sigaction previous = {};
  action.sa_sigaction = RecordSignalStack;
  action.sa_flags = SA_SIGINFO;
  // previous keeps the old disposition of SIGUSR1 so that it is restored right after the raise.
  ASSERT_EQ(sigaction(SIGUSR1, &action, &previous), 0);
  // A signal raised on this thread and not blocked is delivered before raise returns, so
  // signalTrace is filled by the next line.
  raise(SIGUSR1);
  sigaction(SIGUSR1, &previous, nullptr);

  ASSERT_GT(signalTrace.count, 0);
  const std::string text = F::System::StackTraceToString(signalTrace).AsCharPtr();
  // The walk starts at the interrupted frame: WalkStack's own frame must be absent and the test
  // body that raised the signal present.
  EXPECT_EQ(text.find("F::System::WalkStack"), std::string::npos) << text;
  EXPECT_NE(text.find("System_WalkStackStartsAtTheInterruptedCode_Test::TestBody()"), std::string::npos) << text;
}
