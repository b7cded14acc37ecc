// Class codes and their four-character texts.
#include "framework/util/fourcc.h"

#include <gtest/gtest.h>

TEST(FourCC, TextHasTheMostSignificantByteFirst)
{
  // The most significant byte becomes the first character of the text, and FromString reverses the
  // mapping.
  const F::FourCC code(0x53433232u);
  EXPECT_EQ(code.ToString(), "SC22");
  EXPECT_EQ(F::FourCC::FromString("SC22"), code);
  EXPECT_EQ(F::FourCC("CONS").AsUInt(), 0x434F4E53u);
  // A code point that does not fit in one byte, here U+20AC, turns into a zero byte in its
  // position.
  EXPECT_EQ(F::FourCC::FromString(F::String(u"A\x20ac" u"BC")).AsUInt(), 0x41004243u);
  EXPECT_FALSE(F::FourCC().IsValid());
  EXPECT_TRUE(code.IsValid());
  EXPECT_LT(F::FourCC("AAAA"), F::FourCC("AAAB"));
}

TEST(FourCCDeathTest, TextOfOtherLengthIsAnAssertion)
{
  // An assertion in FromString ends the process with exit code 1 and the message below, which
  // EXPECT_EXIT checks using the threadsafe death-test style.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  for (const char* text : {"SC2", "SC222"})
    EXPECT_EXIT(F::FourCC::FromString(text), testing::ExitedWithCode(1), "Assertion\\(s.Length\\(\\) == 4\\) failed!");
}
