// F::Base64::Decode: padding, invalid lengths and bytes above 127.
#include "framework/util/base64.h"

#include <gtest/gtest.h>

TEST(Base64, DecodesGroupsAndPadding)
{
  // Input whose length is not a multiple of four, such as "TWFuT", decodes to an empty string, and
  // in "TQ=x" nothing after the first '=' adds a byte.
  const struct { const char* text; const char* decoded; } cases[] = {
    {"TWFu", "Man"}, {"TWE=", "Ma"}, {"TQ==", "M"}, {"TQ=x", "M"}, {"", ""}, {"TWFuT", ""},
    {"Zm9vYmFy", "foobar"}, {"Zm9vYg==", "foob"}, {"Zm9vYmE=", "fooba"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(F::Base64::Decode(c.text), c.decoded) << c.text;
}

TEST(Base64, DecodedBytesBecomeOneCharacterEach)
{
  // "AP8Q" carries the bytes 0x00, 0xFF and 0x10, and the byte 0xFF must come out as code point
  // 0xFF rather than as a negative char widened.
  const F::String decoded = F::Base64::Decode("AP8Q");
  ASSERT_EQ(decoded.Length(), 3);
  EXPECT_EQ(decoded.CodePoints()[0], 0x00u);
  EXPECT_EQ(decoded.CodePoints()[1], 0xFFu);
  EXPECT_EQ(decoded.CodePoints()[2], 0x10u);
}

TEST(Base64DeathTest, CharactersOutsideTheAlphabetAreAssertions)
{
  EXPECT_DEATH(F::Base64::Decode("TW-u"), "IsBase64\\(c\\)");
}
