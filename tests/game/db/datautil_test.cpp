// Tests of the data utilities' hour codec, span conversions, year counts and date texts.
#include "game/db/datautil.h"

#include "game/db/textsource.h"
#include "support/fakeconsole.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
/// Texts named after their string ids, dates in the two styles the utilities use.
class FakeTexts : public DataUtil::TextSource
{
public:
  // Registers itself as the utilities' text source for its lifetime and clears the registration
  // when destroyed, so it must outlive every localised call.
  FakeTexts() { DataUtil::SetTextSource(this); }
  ~FakeTexts() override { DataUtil::SetTextSource(nullptr); }
  // Echoes the key in angle brackets, so the expected texts show which string id was chosen.
  F::String GetString(const char* key) const override { return F::String("<") + key + ">"; }
  F::String FormatDate(F::DateTime date, int style) const override
  {
    // Style 2 drops the year; DateRangeText uses it for the start of a range that stays within one
    // year.
    return date.ToString(style == 2 ? "%d.%m." : "%d.%m.%y");
  }
};

F::TimeSpan Minutes(std::int64_t minutes) { return F::TimeSpan(minutes * F::TimeSpan::TicksPerMinute); }
} // namespace

TEST(DataUtil, TimeOriginIsStartOf2000)
{
  EXPECT_EQ(DataUtil::TimeOrigin, F::DateTime(2000, 1, 1));
  // The limit value decodes to the first hour after 2099, the upper end of the codec's window.
  EXPECT_EQ(DataUtil::HoursToDateTime(DataUtil::DateTimeLimitVal), F::DateTime(2100, 1, 1));
}

TEST(DataUtil, HourCodecCases)
{
  struct Case
  {
    F::DateTime date;
    int code;
    F::DateTime decoded;
  };
  // Codes count whole hours from 2000-01-01 and drop minutes and seconds. 2010-06-30 is 3833 days
  // on (3653 for 2000 to 2009 with three leap years, plus 180), and 3833 × 24 + 14 = 92006. The
  // last hour of 2099 is 36525 × 24 − 1 = 876599. Code 0 decodes to MinValue, so half past
  // midnight on the origin day comes back as MinValue too. MaxValue encodes as 999999.
  const Case cases[] = {
    {F::DateTime::MinValue, 0, F::DateTime::MinValue},
    {F::DateTime::MaxValue, 999999, F::DateTime::MaxValue},
    {F::DateTime(2000, 1, 1, 1, 0, 0), 1, F::DateTime(2000, 1, 1, 1, 0, 0)},
    {F::DateTime(2000, 1, 1, 0, 30, 0), 0, F::DateTime::MinValue},
    {F::DateTime(2010, 6, 30, 14, 45, 10), 92006, F::DateTime(2010, 6, 30, 14, 0, 0)},
    {F::DateTime(2099, 12, 31, 23, 59, 59), 876599, F::DateTime(2099, 12, 31, 23, 0, 0)},
  };
  for (const Case& c : cases)
  {
    EXPECT_EQ(DataUtil::DateTimeToHours(c.date), c.code);
    EXPECT_EQ(DataUtil::HoursToDateTime(c.code), c.decoded);
  }
  // Codes above MaxValue's code also decode to MaxValue.
  EXPECT_EQ(DataUtil::HoursToDateTime(1500000), F::DateTime::MaxValue);
}

TEST(DataUtil, HourCodecAssertsOutsideItsWindow)
{
  TestSupport::FakeConsole console;
  // Both ends of the window are exclusive. 2100-01-01 and the day before the origin each report
  // the window assertion once. A negative code reports its own assertion and decodes to MinValue,
  // three messages in all.
  DataUtil::DateTimeToHours(F::DateTime(2100, 1, 1));
  DataUtil::DateTimeToHours(F::DateTime(1999, 12, 31));
  EXPECT_EQ(DataUtil::HoursToDateTime(-3), F::DateTime::MinValue);
  ASSERT_EQ(console.seen.size(), 3u);
  EXPECT_NE(console.seen[0].find("(dt > TimeOrigin) && (dt < F::DateTime(2100, 1, 1))"), std::string::npos);
  EXPECT_NE(console.seen[2].find("(val > DateTimeMinVal) && (val < DateTimeMaxVal)"), std::string::npos);
}

TEST(DataUtil, FullYearsBetween)
{
  EXPECT_EQ(DataUtil::FullYearsBetween(F::DateTime(2000, 2, 29), F::DateTime(2001, 2, 28)), 0);
  // Full years counted from 29 February complete only on 1 March of the next year. A reversed pair
  // gives a negative count: 2010-05-10 back to 2008-05-11, short of two years, gives -2.
  EXPECT_EQ(DataUtil::FullYearsBetween(F::DateTime(2000, 2, 29), F::DateTime(2001, 3, 1)), 1);
  EXPECT_EQ(DataUtil::FullYearsBetween(F::DateTime(1970, 5, 10), F::DateTime(2010, 5, 10)), 40);
  EXPECT_EQ(DataUtil::FullYearsBetween(F::DateTime(2010, 5, 10), F::DateTime(2008, 5, 11)), -2);
}

TEST(DataUtil, SpanHourConversionsClampAndSaturate)
{
  EXPECT_FLOAT_EQ(DataUtil::TimeSpanToHours(F::TimeSpan(0, 1, 30, 0)), 1.5f);
  // Hours are clamped to ±1,000,000. Converting ±1,000,000 back saturates to the TimeSpan's
  // MaxTicks and MinTicks.
  EXPECT_FLOAT_EQ(DataUtil::TimeSpanToHours(F::TimeSpan(2000000 * F::TimeSpan::TicksPerHour)), 1000000.0f);
  EXPECT_FLOAT_EQ(DataUtil::TimeSpanToHours(F::TimeSpan(-2000000 * F::TimeSpan::TicksPerHour)), -1000000.0f);
  EXPECT_EQ(DataUtil::HoursToTimeSpan(1.5f), F::TimeSpan(0, 1, 30, 0));
  EXPECT_EQ(DataUtil::HoursToTimeSpan(1000000.0f).Ticks(), F::TimeSpan::MaxTicks);
  EXPECT_EQ(DataUtil::HoursToTimeSpan(-1000000.0f).Ticks(), F::TimeSpan::MinTicks);

  float whole = 0.0f;
  // The whole part is truncated toward zero and both parts keep the sign: -2.25 splits into -2 and
  // -0.25.
  EXPECT_FLOAT_EQ(DataUtil::SplitFloat(-2.25f, whole), -0.25f);
  EXPECT_FLOAT_EQ(whole, -2.0f);
}

TEST(DataUtil, DurationTextCases)
{
  FakeTexts texts;
  struct Case
  {
    F::TimeSpan span;
    const char* text;
  };
  // Any non-zero span under a minute rounds up to one minute, and zero reads as "0" days. Below a
  // day, hours and minutes are shown and a zero part is left out, as 60 minutes giving "1 hour"
  // shows. Once days appear, minutes are rounded into hours: 23:59:59 becomes one day, 1 day 23:30
  // becomes two days, 2 days 13:40 gives "2 days, 14 hours", and 1 day 1:10 gives one hour.
  // Negative spans show their magnitude, and the singular key is used only for 1.
  const Case cases[] = {
    {F::TimeSpan(0), "0 <TimeDays>"},
    {F::TimeSpan(1), "1 <TimeMinute>"},
    {F::TimeSpan(0, 0, 0, 20), "1 <TimeMinute>"},
    {Minutes(95), "1 <TimeHour>, 35 <TimeMinutes>"},
    {Minutes(60), "1 <TimeHour>"},
    {-Minutes(150), "2 <TimeHours>, 30 <TimeMinutes>"},
    {F::TimeSpan(0, 23, 59, 59), "1 <TimeDay>"},
    {F::TimeSpan(1, 23, 30, 0), "2 <TimeDays>"},
    {F::TimeSpan(2, 13, 40, 0), "2 <TimeDays>, 14 <TimeHours>"},
    {F::TimeSpan(1, 1, 10, 0), "1 <TimeDay>, 1 <TimeHour>"},
    {F::TimeSpan(F::TimeSpan::MinTicks), "10675199 <TimeDays>, 3 <TimeHours>"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(DataUtil::DurationText(c.span), c.text) << c.text;
}

TEST(DataUtil, DateRangeTextCases)
{
  FakeTexts texts;
  const F::DateTime min = F::DateTime::MinValue;
  const F::DateTime max = F::DateTime::MaxValue;
  struct Case
  {
    F::DateTime from;
    F::DateTime until;
    const char* text;
  };
  // A range open at both ends reads as any time, and one open at a single end reads as until or
  // from; an end in 3001 also counts as open. Within one year the start date drops its year, and
  // the two dates are joined by an en dash (U+2013).
  const Case cases[] = {
    {min, max, "<TimeAnyTime>"},
    {min, F::DateTime(2010, 4, 7), "<TimeUntil> 07.04.10"},
    {F::DateTime(2010, 3, 5), max, "<TimeFrom> 05.03.10"},
    {F::DateTime(2010, 3, 5), F::DateTime(3001, 1, 1), "<TimeFrom> 05.03.10"},
    {F::DateTime(2010, 3, 5), F::DateTime(2010, 4, 7), "05.03.\u201307.04.10"},
    {F::DateTime(2010, 12, 28), F::DateTime(2011, 1, 3), "28.12.10\u201303.01.11"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(DataUtil::DateRangeText(F::DateTimeRange(c.from, c.until)), F::String::FromUtf8(c.text)) << c.text;
}

TEST(DataUtil, DateRangeDebugTextCases)
{
  const F::DateTime min = F::DateTime::MinValue;
  const F::DateTime max = F::DateTime::MaxValue;
  struct Case
  {
    F::DateTimeRange range;
    const char* text;
  };
  // Debug texts use the month abbreviation and the day. A second date in the same month gives only
  // its day, even across years, as "Mar05-07" for 2005 to 2006 shows.
  const Case cases[] = {
    {F::DateTimeRange::Empty, "empty"},
    {F::DateTimeRange::All, "all"},
    {F::DateTimeRange(min, F::DateTime(2005, 3, 7)), "until Mar07"},
    {F::DateTimeRange(F::DateTime(2005, 3, 5), max), "from Mar05"},
    {F::DateTimeRange(F::DateTime(2005, 3, 5), F::DateTime(2006, 3, 7)), "Mar05-07"},
    {F::DateTimeRange(F::DateTime(2005, 3, 5), F::DateTime(2005, 4, 7)), "Mar05-Apr07"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(DataUtil::DateRangeDebugText(c.range), c.text) << c.text;
  EXPECT_EQ(DataUtil::ShortDateText(min), "min");
  EXPECT_EQ(DataUtil::ShortDateText(max), "max");
}

TEST(DataUtil, LocalisedTextsNeedTheLocalisation)
{
  // With no text source the localised helpers stop on the "singleton != nullptr" assertion, which
  // EXPECT_DEATH detects in a child process.
  DataUtil::SetTextSource(nullptr);
  EXPECT_DEATH(DataUtil::DurationText(F::TimeSpan(5)), "singleton != nullptr");
}
