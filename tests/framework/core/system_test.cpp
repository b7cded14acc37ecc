// Stack capture, its text and the process exit of the platform facade.
#include "framework/core/system.h"

#include <gtest/gtest.h>

#include <cstdio>

namespace
{
int Recurse(int depth, F::System::StackTrace& trace);
// Called through a volatile pointer so that the compiler keeps one real frame per level.
int (*volatile recurse)(int, F::System::StackTrace&) = Recurse;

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
  recurse(0, shallow);
  EXPECT_GT(shallow.count, 0);
  EXPECT_LT(shallow.count, F::System::StackTrace::MaxStackDepth);

  F::System::StackTrace deep;
  recurse(200, deep);
  EXPECT_EQ(deep.count, F::System::StackTrace::MaxStackDepth);
}

TEST(SystemDeathTest, ExitEndsAtOnceWithTheGivenCode)
{
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  // Exit skips the C library's buffered output flush only for what it cannot reach: text
  // already handed to stdio still appears.
  EXPECT_EXIT(
    {
      std::fputs("before exit\n", stderr);
      F::System::Exit(7);
    },
    testing::ExitedWithCode(7), "before exit");
}
