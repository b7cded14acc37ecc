// F::String formatting: printf into strings, number and truth texts, and conversions back.
#include "framework/util/string.h"

#include "framework/math/matrix44.h"
#include "framework/math/vector3.h"
#include "framework/math/vector4.h"

#include "support/fakeconsole.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

using F::String;

TEST(StringFormat, PrintfIntoStringsOfAnyLength)
{
  // The %s and %d conversions follow printf, and FromFormat builds a new String from the result.
  EXPECT_EQ(String::FromFormat("%s hat %d Lkw", "Spedition", 12), "Spedition hat 12 Lkw");
  // The escaped 8-bit bytes must yield the same String as the UTF-8 literal. The next check then
  // requires AsCharPtr output to read back through %s unchanged.
  EXPECT_EQ(String::FromFormat("%s", "Gr\xfc\xdf"), String::FromUtf8("Grüß"));
  EXPECT_EQ(String::FromFormat("%s in %s", String::FromUtf8("Jürgen Weiß").AsCharPtr(), "Köln"),
            String::FromUtf8("Jürgen Weiß in Köln"));

  // 600 characters plus the two brackets give 602, so the result must not be cut at any fixed
  // size.
  const std::string longText(600, 'x');
  const String narrow = String::FromFormat("<%s>", longText.c_str());
  EXPECT_EQ(narrow.Length(), 602);
  EXPECT_EQ(narrow, ("<" + longText + ">").c_str());

  // 300 wide characters plus '!' give 301, and index 299 is the last 'ü', so no wide character is
  // lost or split.
  const std::u16string longWide(300, u'ü');
  const String wide = String::FromFormatWide(u"%s!", longWide.c_str());
  EXPECT_EQ(wide.Length(), 301);
  EXPECT_EQ(wide.CharAt(299), u'ü');

  // Format replaces the old text: '%05.1f' rounds 3.14159 to 3.1 and zero-pads it to five
  // characters, giving 003.1.
  String reused("old text");
  reused.Format("%05.1f", 3.14159);
  EXPECT_EQ(reused, "003.1");
}

TEST(StringFormat, NumberAndTruthTexts)
{
  EXPECT_EQ(String::FromInt(-42, "%d"), "-42");
  // The format is used as given, so a literal prefix and %04X turn 255 into 0x00FF.
  EXPECT_EQ(String::FromInt(255, "0x%04X"), "0x00FF");
  EXPECT_EQ(String::FromFloat(0.5f, "%.6f"), "0.500000");
  EXPECT_EQ(String::FromFloat(1234.5f, "%g"), "1234.5");
  String value;
  value.SetFloat(2.25f, "%.2f");
  EXPECT_EQ(value, "2.25");
  EXPECT_EQ(String::FromVector3({1.5f, -2.0f, 0.25f}, "%.6f,%.6f,%.6f"), "1.500000,-2.000000,0.250000");
  EXPECT_EQ(String::FromVector4({1, 2, 3, 4}, "%.1f;%.1f;%.1f;%.1f"), "1.0;2.0;3.0;4.0");
  F::Math::Matrix44 identity;
  identity.m[0] = identity.m[5] = identity.m[10] = identity.m[15] = 1.0f;
  EXPECT_TRUE(String::FromMatrix44(identity).IsEmpty());
  EXPECT_EQ(String::FromBool(true), "true");
  value.SetBool(false);
  EXPECT_EQ(value, "false");
}

TEST(StringFormat, FormatNumberWritesGermanFixedPoint)
{
  // Worked cases: 9.996 carries into the integer part as 10,00. -0.001 keeps its sign as -0,00,
  // while -0.0 with no decimals is 0. A group of 0 turns grouping off. -1234567.891f is stored as
  // -1234567.875, so two decimals round to ,88. 0.05f lies just above 0.05 and rounds to 0,1. 5e9f
  // is exact and beyond int range, yet it is grouped whole.
  const struct
  {
    float value;
    int decimals;
    char16_t group;
    const char* expected;
  } cases[] = {
    {1234.5f, 2, u'.', "1.234,50"},
    {-1234567.75f, 2, u'.', "-1.234.567,75"},
    {9.996f, 2, u'.', "10,00"},
    {-0.001f, 2, u'.', "-0,00"},
    {0.999f, 2, u'.', "1,00"},
    {2.7f, 0, u'.', "2"},
    {1234567.0f, 2, 0, "1234567,00"},
    {-1234567.891f, 2, u'.', "-1.234.567,88"},
    {0.0f, 2, u'.', "0,00"},
    {-0.0f, 0, u'.', "0"},
    {999.0f, 0, u'.', "999"},
    {1000.0f, 0, u'.', "1.000"},
    {0.05f, 1, u'.', "0,1"},
    {5e9f, 0, u'.', "5.000.000.000"},
    {std::numeric_limits<float>::quiet_NaN(), 2, u'.', "NaN"},
    {std::numeric_limits<float>::infinity(), 2, u'.', "Infinity"},
    {-std::numeric_limits<float>::infinity(), 2, u'.', "-Infinity"},
  };
  // The arguments are value, decimals, decimal separator, group separator and a fifth character,
  // which these cases keep at ' '.
  for (const auto& c : cases)
    EXPECT_EQ(String::FormatNumber(c.value, c.decimals, u',', c.group, u' '), c.expected) << c.expected;
}

TEST(StringFormat, TextToNumbersAndTruthValues)
{
  // AsInt skips leading spaces and stops at the first non-digit, so text with no leading number
  // gives 0.
  EXPECT_EQ(String(" 42abc").AsInt(), 42);
  EXPECT_EQ(String("abc").AsInt(), 0);
  EXPECT_FLOAT_EQ(String("2.5").AsFloat(), 2.5f);
  EXPECT_FLOAT_EQ(String("1e3").AsFloat(), 1000.0f);

  // Mixed spellings such as TRUE, Yes and OFF are accepted; each is valid and reads as the
  // matching truth value.
  for (const char* yes : {"TRUE", "Yes", "on", "1", "true"})
  {
    EXPECT_TRUE(String(yes).AsBool()) << yes;
    EXPECT_TRUE(String(yes).IsValidBool()) << yes;
  }
  for (const char* no : {"False", "no", "OFF", "0"})
  {
    EXPECT_FALSE(String(no).AsBool()) << no;
    EXPECT_TRUE(String(no).IsValidBool()) << no;
  }
  EXPECT_FALSE(String("ja").IsValidBool());
  EXPECT_FALSE(String("").IsValidBool());

  // FakeConsole records console output while it lives. Each invalid AsBool returns false and
  // reports one error line, hence two entries.
  TestSupport::FakeConsole console;
  EXPECT_FALSE(String("ja").AsBool());
  EXPECT_FALSE(String("").AsBool());
  EXPECT_EQ(console.seen, (std::vector<std::string>{"error:Invalid string value for bool!",
                                                    "error:Invalid string value for bool!"}));
}

TEST(StringFormat, ValidNumberTexts)
{
  // Empty text counts as valid for both kinds. Only the lowercase exponent gives a valid float,
  // and the hex prefix is valid for neither.
  const struct
  {
    const char* text;
    bool validInt;
    bool validFloat;
  } cases[] = {
    {"", true, true},      {"-12", true, true},   {" +7\t", true, true}, {"1e5", false, true},
    {"1E5", false, false}, {"1.5", false, true},  {"0x10", false, false},
  };
  for (const auto& c : cases)
  {
    EXPECT_EQ(String(c.text).IsValidInt(), c.validInt) << c.text;
    EXPECT_EQ(String(c.text).IsValidFloat(), c.validFloat) << c.text;
  }
}
