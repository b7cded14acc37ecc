// Wide printf formats: %s and %c are wide, %S, %hs, %C and %hc are 8-bit.
#include "framework/util/wideformat.h"

#include <gtest/gtest.h>

namespace
{
// Bridges the variadic call to the va_list form that FormatWideText takes, with va_end before
// returning.
std::u16string Format(const char16_t* format, ...)
{
  va_list args;
  va_start(args, format);
  std::u16string text = F::FormatWideText(format, args);
  va_end(args);
  return text;
}
} // namespace

TEST(WideFormat, StringsAndCharactersFollowTheWideRules)
{
  EXPECT_EQ(Format(u"%s in %s", u"Müller", u"Köln"), u"Müller in Köln");
  EXPECT_EQ(Format(u"%ls/%ws", u"a", u"b"), u"a/b");
  // %S and %hs read 8-bit strings and widen them.
  EXPECT_EQ(Format(u"%S and %hs", "Gr\xfc\xdf", "x"), u"Grüß and x");
  // char16_t and char arguments reach the variadic call promoted to int; %c and %lc read them as
  // wide, %C and %hc as 8-bit.
  EXPECT_EQ(Format(u"%c%C%hc%lc", u'€', 'a', 'b', u'ß'), u"€abß");
  EXPECT_EQ(Format(u"[%5s][%-4s][%.2s]", u"ab", u"c", u"xyz"), u"[   ab][c   ][xy]");
  EXPECT_EQ(Format(u"[%*s]", 4, u"z"), u"[   z]");
  // A null pointer of either string width prints (null) instead of being read.
  EXPECT_EQ(Format(u"%s|%S", static_cast<const char16_t*>(nullptr), static_cast<const char*>(nullptr)),
            u"(null)|(null)");
  // A character outside the BMP, a surrogate pair in UTF-16, passes through both the format and
  // %s.
  EXPECT_EQ(Format(u"😀 %s", u"😀"), u"😀 😀");
}

TEST(WideFormat, NumbersAndOtherConversions)
{
  EXPECT_EQ(Format(u"%d %i %u", -5, 7, 4000000000u), u"-5 7 4000000000");
  EXPECT_EQ(Format(u"%ld %lld %I64d %zu", -1L, 1LL << 40, 1LL << 41, size_t{9}),
            u"-1 1099511627776 2199023255552 9");
  EXPECT_EQ(Format(u"%x %X %o %#x", 255, 255, 8, 16), u"ff FF 10 0x10");
  EXPECT_EQ(Format(u"%+05d|%-4d|", 42, 7), u"+0042|7   |");
  // 1.005 is stored slightly below 1.005, so %.2f gives 1.00.
  EXPECT_EQ(Format(u"%.2f %e %g", 1.005, 12345.0, 0.5), u"1.00 1.234500e+04 0.5");
  EXPECT_EQ(Format(u"%*.*f", 8, 3, 3.14159), u"   3.142");
  EXPECT_EQ(Format(u"100%%"), u"100%");
  int written = 0;
  EXPECT_EQ(Format(u"a%nb", &written), u"ab");
  // %n consumes its pointer but writes nothing and prints nothing.
  EXPECT_EQ(written, 0);
  // An unknown conversion and a trailing lone % are copied as they are.
  EXPECT_EQ(Format(u"%q %"), u"%q %");
}
