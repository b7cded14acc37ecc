// Assertion texts and the routes of the report functions with and without a console.
#include "framework/core/debug.h"

#include "support/fakeconsole.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>


TEST(Debug, ReportsReachTheConsoleWithTheirExactTexts)
{
  TestSupport::FakeConsole console;
  // The line the next F_ASSERT sits on; the F_ASSERT_MSG after it is on line + 1.
  const int line = __LINE__ + 1;
  F_ASSERT(1 + 1 == 3);
  F_ASSERT_MSG(sizeof(char) == 2, "Attribute not found in table!");
  F::Printf("%d apples", 3);
  F::Warning("file '%s' missing", "a.txt");
  F::Error("index out of bounds");
  F::PrintfWide(u"%d", 1);

  const std::string file = __FILE__;
  // Assertions carry the file, line and condition and end in a newline; other reports keep their
  // format text as given, and the fake console records a wide print only as "wide".
  const std::vector<std::string> expected = {
    "error:" + file + "(" + std::to_string(line) + "): Assertion(1 + 1 == 3) failed!\n",
    "error:" + file + "(" + std::to_string(line + 1) +
      "): Assertion(sizeof(char) == 2) failed: Attribute not found in table!\n",
    "print:3 apples",
    "warning:file 'a.txt' missing",
    "error:index out of bounds",
    "wide",
  };
  EXPECT_EQ(console.seen, expected);
}

TEST(Debug, PrintfWithoutConsoleIsDropped)
{
  // Both streams are captured to show that a Printf with no console writes to neither.
  testing::internal::CaptureStderr();
  testing::internal::CaptureStdout();
  F::Printf("nobody hears %s", "this");
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
}

TEST(Debug, WarningWithoutConsoleIsShownAndReturns)
{
  testing::internal::CaptureStderr();
  // Without a console each warning goes to stderr under an APPLICATION MESSAGE heading, "%%"
  // prints as "%", and wide text comes out as UTF-8.
  F::Warning("disk %d%% full", 95);
  F::WarningWide(u"%s f\u00e4hrt", u"Lkw \u00c4");
  // A wide Printf with no console is dropped, like the narrow one.
  F::PrintfWide(u"dropped");
  EXPECT_EQ(testing::internal::GetCapturedStderr(),
            "APPLICATION MESSAGE\ndisk 95% full\nAPPLICATION MESSAGE\nLkw \u00c4 f\u00e4hrt\n");
}

TEST(DebugDeathTest, FailedAssertionWithoutConsoleEndsWithCode1AndAStackTrace)
{
  // The threadsafe style runs the death statement in a fresh process started from the top.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  // A regular expression: a stack trace naming F::AssertionFailed, then the APPLICATION ERROR
  // heading and the assertion text.
  const std::string expected = std::string("--- BEGIN stack trace: ---\n") +
                               ".*F::AssertionFailed.*-- END stack trace ---\n"
                               "APPLICATION ERROR\n.*debug_test.cpp\\([0-9]+\\): "
                               "Assertion\\(2 < 1\\) failed!\n";
  EXPECT_EXIT(F_ASSERT(2 < 1), testing::ExitedWithCode(1), expected);
}

TEST(DebugDeathTest, ErrorWithoutConsoleEndsWithCode1)
{
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  // A narrow or wide Error with no console prints under APPLICATION ERROR and exits with code 1.
  EXPECT_EXIT(F::Error("Invalid string value for %s!", "bool"), testing::ExitedWithCode(1),
              "APPLICATION ERROR\nInvalid string value for bool!\n");
  EXPECT_EXIT(F::ErrorWide(u"Datei '%s' fehlt", u"\u00d6l.txt"), testing::ExitedWithCode(1),
              "APPLICATION ERROR\nDatei '\u00d6l.txt' fehlt\n");
}
