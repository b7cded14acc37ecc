// F::DateTime: calendar, parts of a date, rounding, arithmetic and the text forms.
#include "framework/time/datetime.h"

#include "support/fakeconsole.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <string>

using F::DateTime;
using F::String;
using F::TimeSpan;

namespace
{
// Shorthand for a DateTime that defaults to midnight.
DateTime At(int year, int month, int day, int hour = 0, int minute = 0, int second = 0)
{
  return DateTime(year, month, day, hour, minute, second);
}

// Prints the date parts and the time, then after "+" the ticks left within the second, so a failed
// comparison shows sub-second differences too; 14:05:09 plus 1234567 ticks prints as
// "...T14:05:09+1234567".
std::string Text(DateTime t)
{
  char text[64];
  std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d+%lld", t.GetDatePart(DateTime::YearPart),
                t.GetDatePart(DateTime::MonthPart), t.GetDatePart(DateTime::DayPart), t.Hour(), t.Minute(),
                t.Second(), static_cast<long long>(t.Ticks() % TimeSpan::TicksPerSecond));
  return text;
}
} // namespace

TEST(DateTime, LeapYearsAndMonthLengthsFollowTheGregorianRules)
{
  // 1900 is divisible by 100 but not 400, so it is not a leap year, while 2000, divisible by 400,
  // is.
  const struct { int year, month, days; bool leap; } cases[] = {
    {1900, 2, 28, false}, {2000, 2, 29, true}, {2012, 2, 29, true}, {2011, 2, 28, false},
    {1, 2, 28, false},    {4, 2, 29, true},    {400, 2, 29, true},  {9999, 2, 28, false},
    {2011, 1, 31, false}, {2011, 4, 30, false}, {2012, 12, 31, true},
  };
  for (const auto& c : cases)
  {
    EXPECT_EQ(DateTime::IsLeapYear(c.year), c.leap) << c.year;
    EXPECT_EQ(DateTime::DaysInMonth(c.year, c.month), c.days) << c.year << "-" << c.month;
  }
}

TEST(DateTime, DateToDaysCountsFromTheFirstDayOfTheCalendar)
{
  // Day 0 is 1 January of year 1; 1 March 2000 is 31 + 29 = 60 days after 1 January 2000, so
  // 730119 + 60 = 730179.
  const struct { int year, month, day, days; } cases[] = {
    {1, 1, 1, 0}, {1, 12, 31, 364}, {2, 1, 1, 365}, {1970, 1, 1, 719162}, {2000, 1, 1, 730119},
    {2000, 3, 1, 730179}, {9999, 12, 31, 3652058},
  };
  for (const auto& c : cases)
    EXPECT_EQ(DateTime::DateToDays(c.year, c.month, c.day), c.days) << c.year << "-" << c.month << "-" << c.day;
}

// Walks the whole calendar a day at a time and checks that splitting the day count into cycles
// gives back the date it was built from.
TEST(DateTime, DatePartsMatchEveryDayOfTheCalendar)
{
  int year = 1, month = 1, day = 1, dayOfYear = 1;
  // 3652058 is the count of 31 December 9999 from the table above, the last day of the calendar.
  for (std::int64_t days = 0; days <= 3652058; ++days)
  {
    const DateTime t(days * TimeSpan::TicksPerDay);
    if (t.GetDatePart(DateTime::YearPart) != year || t.GetDatePart(DateTime::MonthPart) != month ||
        t.GetDatePart(DateTime::DayPart) != day || t.GetDatePart(DateTime::DayOfYearPart) != dayOfYear)
    {
      FAIL() << "day " << days << " gives " << Text(t) << ", expected " << year << "-" << month << "-" << day;
    }
    // The comma operator advances dayOfYear on every step, and only the day decides whether the
    // month rolls over.
    if (++dayOfYear, ++day > DateTime::DaysInMonth(year, month))
    {
      day = 1;
      if (++month > 12)
      {
        month = 1;
        dayOfYear = 1;
        // The loop ends by passing year 9999, so the check after it confirms the walk reached the
        // end of the calendar.
        if (++year > 9999)
          break;
      }
    }
  }
  EXPECT_EQ(year, 10000);
}

TEST(DateTime, ExtremesAreTheFirstAndLastTickOfTheCalendar)
{
  EXPECT_EQ(DateTime::MinValue, At(1, 1, 1));
  // MaxValue is the last tick of 31 December 9999, one tick short of the next second.
  EXPECT_EQ(DateTime::MaxValue.Ticks(), At(9999, 12, 31, 23, 59, 59).Ticks() + TimeSpan::TicksPerSecond - 1);
  EXPECT_EQ(DateTime(), DateTime::MinValue);
}

TEST(DateTime, TimeOfDayAndWeekday)
{
  // 2012-06-30 is a Saturday, weekday 6 with 0 for Sunday, and its day of year is 31 + 29 + 31 +
  // 30 + 31 + 30 = 182.
  const DateTime t = At(2012, 6, 30, 14, 5, 9) + TimeSpan(1234567);
  EXPECT_EQ(t.Hour(), 14);
  EXPECT_EQ(t.Minute(), 5);
  EXPECT_EQ(t.Second(), 9);
  EXPECT_EQ(t.TimeOfDay(), TimeSpan(0, 14, 5, 9) + TimeSpan(1234567));
  EXPECT_EQ(t.DayOfWeek(), 6);
  EXPECT_EQ(t.GetDatePart(DateTime::DayOfYearPart), 182);
  // The first day of the calendar, 1 January of year 1, falls on a Monday.
  EXPECT_EQ(DateTime::MinValue.DayOfWeek(), 1);
  EXPECT_EQ(At(2010, 1, 1).DayOfWeek(), 5);
  EXPECT_EQ(At(2012, 6, 24).DayOfWeek(), 0);
}

TEST(DateTime, AddMonthsClampsTheDayAndKeepsTheTime)
{
  // The result keeps the time of day, and the day is clamped to the target month's length: 31
  // January 2012 plus one month is 29 February, and 31 May 2012 plus 13 months is 30 June 2013.
  const struct { DateTime from; int months; DateTime expected; } cases[] = {
    {At(2012, 1, 31), 1, At(2012, 2, 29)},
    {At(2012, 3, 31, 17, 45, 3), -1, At(2012, 2, 29, 17, 45, 3)},
    {At(2012, 3, 31), -15, At(2010, 12, 31)},
    {At(2011, 12, 15), 1, At(2012, 1, 15)},
    {At(2012, 1, 15), -1, At(2011, 12, 15)},
    {At(2012, 5, 31), 13, At(2013, 6, 30)},
    {At(2012, 2, 29), 12, At(2013, 2, 28)},
    {At(2012, 6, 30), -24, At(2010, 6, 30)},
    {At(2012, 12, 31, 23, 59, 59), 0, At(2012, 12, 31, 23, 59, 59)},
    {At(2012, 12, 1), 1, At(2013, 1, 1)},
    {At(9999, 11, 30), 1, At(9999, 12, 30)},
    {At(1, 2, 28), -1, At(1, 1, 28)},
  };
  for (const auto& c : cases)
    EXPECT_EQ(Text(c.from.AddMonths(c.months)), Text(c.expected)) << Text(c.from) << " + " << c.months;
}

TEST(DateTime, FromWeekGivesTheMondayOfTheIsoWeek)
{
  // Week 1 is the week that holds the year's first Thursday; in 2010, 1 January is a Friday, so
  // week 1 begins on Monday 4 January, and week 10 begins 63 days later on 8 March.
  const struct { int year, week; DateTime expected; } cases[] = {
    {2010, 1, At(2010, 1, 4)},   // 1 January a Friday
    {2009, 1, At(2008, 12, 29)}, // a Thursday
    {2009, 53, At(2009, 12, 28)},
    {2011, 1, At(2011, 1, 3)},   // a Saturday
    {2012, 1, At(2012, 1, 2)},   // a Sunday
    {2018, 1, At(2018, 1, 1)},   // a Monday
    {2013, 1, At(2012, 12, 31)}, // a Tuesday
    {2014, 1, At(2013, 12, 30)}, // a Wednesday
    {2010, 10, At(2010, 3, 8)},
    {1, 1, At(1, 1, 1)},
  };
  for (const auto& c : cases)
    EXPECT_EQ(Text(DateTime::FromWeek(c.year, c.week)), Text(c.expected)) << c.year << " week " << c.week;
}

TEST(DateTime, PreviousDayOfWeekGoesBackToMidnight)
{
  // A Monday afternoon; asking for Monday gives the same day at midnight, while asking for Tuesday
  // goes back six days to 19 June.
  const DateTime monday = At(2012, 6, 25, 15, 0, 0);
  const struct { int weekday; DateTime expected; } cases[] = {
    {1, At(2012, 6, 25)}, {0, At(2012, 6, 24)}, {2, At(2012, 6, 19)}, {6, At(2012, 6, 23)},
  };
  for (const auto& c : cases)
    EXPECT_EQ(Text(monday.PreviousDayOfWeek(c.weekday)), Text(c.expected)) << c.weekday;
}

TEST(DateTime, RoundingToDaysAndHoursKeepsTheOpenEndsWhereMeant)
{
  const DateTime lastDay = At(9999, 12, 31);
  // Date and TruncateToDay differ only at MaxValue, where Date keeps the value and TruncateToDay
  // drops to midnight. Rounding up leaves exact boundaries alone, and at MaxValue it stays put
  // because the next boundary lies outside the calendar.
  const struct { DateTime t; DateTime date, truncated, upToDay, upToHour; } cases[] = {
    {At(2012, 6, 30), At(2012, 6, 30), At(2012, 6, 30), At(2012, 6, 30), At(2012, 6, 30)},
    {At(2012, 6, 30, 0, 0, 1), At(2012, 6, 30), At(2012, 6, 30), At(2012, 7, 1), At(2012, 6, 30, 1, 0, 0)},
    {At(2012, 6, 30, 10, 0, 0), At(2012, 6, 30), At(2012, 6, 30), At(2012, 7, 1), At(2012, 6, 30, 10, 0, 0)},
    {At(2012, 12, 31, 23, 30, 0), At(2012, 12, 31), At(2012, 12, 31), At(2013, 1, 1), At(2013, 1, 1)},
    {DateTime::MinValue, DateTime::MinValue, DateTime::MinValue, DateTime::MinValue, DateTime::MinValue},
    {DateTime::MaxValue, DateTime::MaxValue, lastDay, DateTime::MaxValue, DateTime::MaxValue},
  };
  for (const auto& c : cases)
  {
    EXPECT_EQ(Text(c.t.Date()), Text(c.date)) << Text(c.t);
    EXPECT_EQ(Text(c.t.TruncateToDay()), Text(c.truncated)) << Text(c.t);
    EXPECT_EQ(Text(c.t.RoundUpToDay()), Text(c.upToDay)) << Text(c.t);
    EXPECT_EQ(Text(c.t.RoundUpToHour()), Text(c.upToHour)) << Text(c.t);
  }
}

TEST(DateTime, JulianDay)
{
  // Julian days begin at noon, so midnight gives .5; 19:26:24 is 19.44 hours, or 0.81 of a day.
  const struct { DateTime t; double julianDay; } cases[] = {
    {At(2000, 1, 1, 12, 0, 0), 2451545.0},
    {At(1999, 1, 1), 2451179.5},
    {At(1987, 6, 19, 12, 0, 0), 2446966.0},
    {At(1957, 10, 4, 19, 26, 24), 2436116.31},
    {At(1600, 1, 1), 2305447.5},
    {At(2012, 3, 1, 6, 0, 0), 2455987.75},
  };
  for (const auto& c : cases)
    EXPECT_NEAR(c.t.ToJulianDay(), c.julianDay, 1e-6) << Text(c.t);
}

TEST(DateTime, AddMillisecondsRoundsHalfUp)
{
  const DateTime base = At(2012, 6, 30);
  // Results are whole milliseconds of 10000 ticks, with halves rounded upward: 0.5 gives 1 ms,
  // -0.5 gives 0, and -1.5 gives -1 ms.
  const struct { double milliseconds; std::int64_t ticks; } cases[] = {
    {0.0, 0}, {0.4, 0}, {0.5, 10000}, {1.5, 20000}, {-0.5, 0}, {-1.5, -10000}, {-0.6, -10000},
    {86400000.0, TimeSpan::TicksPerDay}, {-3600000.0, -TimeSpan::TicksPerHour},
  };
  for (const auto& c : cases)
    EXPECT_EQ((base.AddMilliseconds(c.milliseconds) - base).Ticks(), c.ticks) << c.milliseconds;
}

TEST(DateTime, AdditionAndDifference)
{
  const DateTime a = At(2012, 2, 28, 23, 0, 0);
  EXPECT_EQ(a + TimeSpan(0, 2, 0, 0), At(2012, 2, 29, 1, 0, 0));
  EXPECT_EQ(a + TimeSpan(-1, 0, 0, 0), At(2012, 2, 27, 23, 0, 0));
  // 2012 is a leap year, so the difference between the two New Year days is 366 days.
  EXPECT_EQ(At(2013, 1, 1) - At(2012, 1, 1), TimeSpan(366, 0, 0, 0));
  EXPECT_EQ(At(2012, 1, 1) - At(2013, 1, 1), TimeSpan(-366, 0, 0, 0));
  // The extremes lie MaxTicks apart, so MinValue sits at tick 0.
  EXPECT_EQ(DateTime::MaxValue - DateTime::MinValue, TimeSpan(DateTime::MaxTicks));
  EXPECT_EQ(DateTime::Max(a, a + TimeSpan(1)), a + TimeSpan(1));
  EXPECT_EQ(DateTime::Min(a, a + TimeSpan(1)), a);
}

TEST(DateTime, NowIsLocalTimeAndUtcNowUniversalTime)
{
  const DateTime utc = DateTime::UtcNow();
  // A lower bound that only checks that the reading comes from a working clock.
  EXPECT_GE(utc.GetDatePart(DateTime::YearPart), 2024);
  const char* savedZone = std::getenv("TZ");
  // The value is copied because setenv may invalidate the pointer getenv returned.
  const std::string zone = savedZone != nullptr ? savedZone : "";
  setenv("TZ", "XST-2", 1); // two hours east of Greenwich, no daylight saving
  tzset();
  const TimeSpan offset = DateTime::Now() - DateTime::UtcNow();
  // The previous zone is restored before any check, so a failing assertion does not leave later
  // tests in the changed zone.
  if (savedZone != nullptr)
    setenv("TZ", zone.c_str(), 1);
  else
    unsetenv("TZ");
  tzset();
  // The two readings lie a moment apart; the offset in whole minutes is exact.
  EXPECT_EQ((offset.Ticks() + 30 * TimeSpan::TicksPerSecond) / TimeSpan::TicksPerMinute, 120);
}

TEST(DateTime, ToStringWritesEachDirective)
{
  const DateTime t = At(2012, 6, 30, 14, 5, 9) + TimeSpan(1234567);
  // Each run of n f letters prints the first n digits of the seven-digit tick fraction, %% prints
  // one percent sign, and text outside directives, including characters beyond ASCII, passes
  // through unchanged.
  const struct { String format; const char* expected; } cases[] = {
    {"%Y-%m-%dT%H:%M:%S", "2012-06-30T14:05:09"},
    {"%y|%I %p|%%|100%%", "12|02 PM|%|100%"},
    {"%A %a %B %b", "Saturday Sat June Jun"},
    {"%f %ff %fff %ffffff %fffffff", "1 12 123 123456 1234567"},
    {"%S.%fff", "09.123"},
    {"%a,%d-%b[%H:%M]", "Sat,30-Jun[14:05]"},
    {"no directives", "no directives"},
    {"", ""},
    {u"%d. M\u00e4rz \u20ac \U0001F69A", "30. M\u00e4rz \u20ac \U0001F69A"},
  };
  for (const auto& c : cases)
    EXPECT_STREQ(t.ToString(c.format).AsCharPtr(), c.expected) << c.format.AsCharPtr();
}

TEST(DateTime, ToStringTwelveHourClockNamesAndFraction)
{
  // Half past midnight reads 12 AM and noon reads 12 PM; 5 ticks give "0000005" with seven digits
  // but "000000" with six, so the fraction is truncated, not rounded.
  const struct { DateTime t; const char* format; const char* expected; } cases[] = {
    {At(2012, 6, 30, 0, 30, 0), "%I %p", "12 AM"},
    {At(2012, 6, 30, 11, 59, 0), "%I %p", "11 AM"},
    {At(2012, 6, 30, 12, 0, 0), "%I %p", "12 PM"},
    {At(2012, 6, 30, 13, 5, 0), "%I %p", "01 PM"},
    {DateTime::MinValue, "%A %a %B %b %Y %y", "Monday Mon January Jan 0001 01"},
    {At(2010, 12, 5), "%A %B %b", "Sunday December Dec"},
    {At(2012, 6, 30) + TimeSpan(5), "%fffffff %ffffff %f", "0000005 000000 0"},
    {DateTime::MaxValue, "%Y-%m-%dT%H:%M:%S.%fffffff", "9999-12-31T23:59:59.9999999"},
  };
  for (const auto& c : cases)
    EXPECT_STREQ(c.t.ToString(c.format).AsCharPtr(), c.expected) << c.format;
}

TEST(DateTime, ToStringReportsInvalidDirectives)
{
  // An unknown letter, a lone trailing percent sign, eight f letters and %E each produce exactly
  // one error line on the console.
  for (const char* format : {"%q", "%Y %", "%ffffffff", "%E"})
  {
    TestSupport::FakeConsole console;
    At(2012, 6, 30).ToString(format);
    ASSERT_EQ(console.seen.size(), 1u) << format;
    EXPECT_EQ(console.seen[0], "error:DateTime::ToString() invalid time format!\n") << format;
  }
}

TEST(DateTime, DefaultTextRoundTrips)
{
  EXPECT_STREQ(DateTime::DefaultFormat.AsCharPtr(), "%Y-%m-%dT%H:%M:%S");
  EXPECT_STREQ(At(2012, 6, 30, 14, 5, 0).ToDefaultString().AsCharPtr(), "2012-06-30T14:05:00");
  // Text compares the sub-second ticks too, so these whole-second values must come back from
  // parsing without any fraction.
  const DateTime cases[] = {
    DateTime::MinValue, At(1, 12, 31, 23, 59, 59), At(999, 2, 3, 4, 5, 6), At(2000, 2, 29, 12, 0, 0),
    At(2012, 6, 30, 14, 5, 9), At(9999, 12, 31, 23, 59, 59),
  };
  TestSupport::FakeConsole console;
  for (const DateTime t : cases)
    EXPECT_EQ(Text(DateTime::Parse(t.ToDefaultString())), Text(t));
  // Every day of a leap year and its neighbours, each at another time of day.
  for (DateTime t = At(2011, 12, 31, 0, 0, 1); t < At(2013, 1, 2); t = t + TimeSpan(1, 1, 1, 1))
    ASSERT_EQ(Text(DateTime::Parse(t.ToDefaultString())), Text(t));
  // Parsing valid text must not print any warning.
  EXPECT_TRUE(console.seen.empty());
}

TEST(DateTime, ParseTakesDigitsUpToTheFieldsLimits)
{
  // Fields may have fewer digits than their width, and anything after the seconds is left unread.
  const struct { const char* text; DateTime expected; } cases[] = {
    {"2012-06-30T14:05:09", At(2012, 6, 30, 14, 5, 9)},
    {"2012-6-3T4:5:9", At(2012, 6, 3, 4, 5, 9)},
    {"0001-01-01T00:00:00", DateTime::MinValue},
    {"2012-06-30T14:05:09Z", At(2012, 6, 30, 14, 5, 9)},   // text after the format is ignored
    {"2012-06-30T14:05:095", At(2012, 6, 30, 14, 5, 9)},   // the second takes two digits at most
    {"2012-02-29T23:59:59", At(2012, 2, 29, 23, 59, 59)},
  };
  TestSupport::FakeConsole console;
  for (const auto& c : cases)
  {
    EXPECT_EQ(Text(DateTime::Parse(c.text)), Text(c.expected)) << c.text;
    // Parse and ParseUtf8 must agree on every input.
    EXPECT_EQ(Text(DateTime::ParseUtf8(c.text)), Text(c.expected)) << c.text;
  }
  EXPECT_TRUE(console.seen.empty());
}

TEST(DateTime, ParseRejectsMalformedText)
{
  // Each text must yield MinValue and exactly one warning; "12345" fails because the year takes
  // four digits and then finds 5 where the dash belongs.
  const char* const cases[] = {
    "2012/06/30T14:05:09", // slashes as date separators
    "",
    "2012-06-30",
    "2012-06-30 14:05:09",
    " 2012-06-30T14:05:09",
    "12345-06-30T14:05:09",
    "0000-01-01T00:00:00",
    "2012-13-01T00:00:00",
    "2012-00-10T00:00:00",
    "2012-06-00T00:00:00",
    "2012-06-32T00:00:00",
    "2012-06-30T24:00:00",
    "2012-06-30T123:00:00", // the hour takes 12, then the 3 is not the colon
    "2012-06-30T14:60:00",
    "2012-06-30T14:05:",
    "2012-06-30T14:05:x9",
    "-2012-06-30T14:05:09",
    "2012-02-30T00:00:00", // a day the month does not have
    "2011-02-29T00:00:00",
    "2012-04-31T12:00:00",
  };
  for (const char* text : cases)
  {
    // The unary plus turns the captureless lambda into a plain function pointer, so both entries
    // of the list have the same type as &DateTime::ParseUtf8.
    for (auto parse : {+[](const char* t) { return DateTime::Parse(t); }, &DateTime::ParseUtf8})
    {
      TestSupport::FakeConsole console;
      // A failed parse returns the same value as valid text for 0001-01-01T00:00:00; only the
      // warning tells the two apart.
      EXPECT_EQ(parse(text), DateTime::MinValue) << text;
      ASSERT_EQ(console.seen.size(), 1u) << text;
      EXPECT_EQ(console.seen[0], "warning:DateTime::Parse() error during parsing!\n") << text;
    }
  }
}

TEST(DateTimeDeathTest, OutOfRangeValuesAreAssertionFailures)
{
  EXPECT_DEATH(DateTime(2012, 2, 30), "Assertion\\(day >= 1 && day <= DaysInMonth\\(year, month\\)\\) failed");
  EXPECT_DEATH(DateTime(2012, 13, 1), "Assertion\\(month >= 1 && month <= 12\\) failed");
  EXPECT_DEATH(DateTime(10000, 1, 1), "Assertion\\(year >= 1 && year <= 9999\\) failed");
  EXPECT_DEATH(DateTime(2012, 1, 1, 24, 0, 0), "Assertion\\(hour >= 0 && hour <= 23\\) failed");
  // A tick count of -1 lies below MinTicks.
  EXPECT_DEATH(DateTime(-1), "Assertion\\(this->ticks >= MinTicks && this->ticks <= MaxTicks\\) failed");
  EXPECT_DEATH(DateTime::MaxValue + TimeSpan(1), "Assertion\\(ticks >= MinTicks && ticks <= MaxTicks\\) failed");
  EXPECT_DEATH(DateTime::MinValue + TimeSpan(-1), "Assertion\\(ticks >= MinTicks && ticks <= MaxTicks\\) failed");
  // "No duration" added to a date must not wrap around into the calendar.
  EXPECT_DEATH(At(2012, 1, 1) + TimeSpan::MaxValue, "Assertion\\(ticks >= MinTicks && ticks <= MaxTicks\\) failed");
  EXPECT_DEATH(At(2012, 1, 1).AddMilliseconds(1e300), "Assertion\\(ticks >= MinTicks && ticks <= MaxTicks\\) failed");
  // NaN is caught by the finite check before any tick count is computed.
  EXPECT_DEATH(At(2012, 1, 1).AddMilliseconds(std::nan("")), "Assertion\\(Math::Double::IsFinite\\(value\\)\\) failed");
  // December 9999 plus one month would be year 10000, which the year check rejects.
  EXPECT_DEATH(At(9999, 12, 1).AddMonths(1), "Assertion\\(year >= 1 && year <= 9999\\) failed");
  // Week numbers start at 1.
  EXPECT_DEATH(DateTime::FromWeek(2012, 0), "Assertion\\(week >= 1\\) failed");
}
