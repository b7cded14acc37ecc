// F::DateTime: calendar, parts of a date, rounding and arithmetic.
#include "framework/time/datetime.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <string>

using F::DateTime;
using F::TimeSpan;

namespace
{
DateTime At(int year, int month, int day, int hour = 0, int minute = 0, int second = 0)
{
  return DateTime(year, month, day, hour, minute, second);
}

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
  for (std::int64_t days = 0; days <= 3652058; ++days)
  {
    const DateTime t(days * TimeSpan::TicksPerDay);
    if (t.GetDatePart(DateTime::YearPart) != year || t.GetDatePart(DateTime::MonthPart) != month ||
        t.GetDatePart(DateTime::DayPart) != day || t.GetDatePart(DateTime::DayOfYearPart) != dayOfYear)
    {
      FAIL() << "day " << days << " gives " << Text(t) << ", expected " << year << "-" << month << "-" << day;
    }
    if (++dayOfYear, ++day > DateTime::DaysInMonth(year, month))
    {
      day = 1;
      if (++month > 12)
      {
        month = 1;
        dayOfYear = 1;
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
  EXPECT_EQ(DateTime::MaxValue.Ticks(), At(9999, 12, 31, 23, 59, 59).Ticks() + TimeSpan::TicksPerSecond - 1);
  EXPECT_EQ(DateTime(), DateTime::MinValue);
}

TEST(DateTime, TimeOfDayAndWeekday)
{
  const DateTime t = At(2012, 6, 30, 14, 5, 9) + TimeSpan(1234567);
  EXPECT_EQ(t.Hour(), 14);
  EXPECT_EQ(t.Minute(), 5);
  EXPECT_EQ(t.Second(), 9);
  EXPECT_EQ(t.TimeOfDay(), TimeSpan(0, 14, 5, 9) + TimeSpan(1234567));
  EXPECT_EQ(t.DayOfWeek(), 6);
  EXPECT_EQ(t.GetDatePart(DateTime::DayOfYearPart), 182);
  EXPECT_EQ(DateTime::MinValue.DayOfWeek(), 1);
  EXPECT_EQ(At(2010, 1, 1).DayOfWeek(), 5);
  EXPECT_EQ(At(2012, 6, 24).DayOfWeek(), 0);
}

TEST(DateTime, AddMonthsClampsTheDayAndKeepsTheTime)
{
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
  EXPECT_EQ(At(2013, 1, 1) - At(2012, 1, 1), TimeSpan(366, 0, 0, 0));
  EXPECT_EQ(At(2012, 1, 1) - At(2013, 1, 1), TimeSpan(-366, 0, 0, 0));
  EXPECT_EQ(DateTime::MaxValue - DateTime::MinValue, TimeSpan(DateTime::MaxTicks));
  EXPECT_EQ(DateTime::Max(a, a + TimeSpan(1)), a + TimeSpan(1));
  EXPECT_EQ(DateTime::Min(a, a + TimeSpan(1)), a);
}

TEST(DateTime, NowIsLocalTimeAndUtcNowUniversalTime)
{
  const DateTime utc = DateTime::UtcNow();
  EXPECT_GE(utc.GetDatePart(DateTime::YearPart), 2024);
  const char* savedZone = std::getenv("TZ");
  const std::string zone = savedZone != nullptr ? savedZone : "";
  setenv("TZ", "XST-2", 1); // two hours east of Greenwich, no daylight saving
  tzset();
  const TimeSpan offset = DateTime::Now() - DateTime::UtcNow();
  if (savedZone != nullptr)
    setenv("TZ", zone.c_str(), 1);
  else
    unsetenv("TZ");
  tzset();
  // The two readings lie a moment apart; the offset in whole minutes is exact.
  EXPECT_EQ((offset.Ticks() + 30 * TimeSpan::TicksPerSecond) / TimeSpan::TicksPerMinute, 120);
}

TEST(DateTimeDeathTest, OutOfRangeValuesAreAssertionFailures)
{
  EXPECT_DEATH(DateTime(2012, 2, 30), "Assertion\\(day >= 1 && day <= DaysInMonth\\(year, month\\)\\) failed");
  EXPECT_DEATH(DateTime(2012, 13, 1), "Assertion\\(month >= 1 && month <= 12\\) failed");
  EXPECT_DEATH(DateTime(10000, 1, 1), "Assertion\\(year >= 1 && year <= 9999\\) failed");
  EXPECT_DEATH(DateTime(2012, 1, 1, 24, 0, 0), "Assertion\\(hour >= 0 && hour <= 23\\) failed");
  EXPECT_DEATH(DateTime(-1), "Assertion\\(this->ticks >= MinTicks && this->ticks <= MaxTicks\\) failed");
  EXPECT_DEATH(DateTime::MaxValue + TimeSpan(1), "Assertion\\(ticks >= MinTicks && ticks <= MaxTicks\\) failed");
  EXPECT_DEATH(DateTime::MinValue + TimeSpan(-1), "Assertion\\(ticks >= MinTicks && ticks <= MaxTicks\\) failed");
  // "No duration" added to a date must not wrap around into the calendar.
  EXPECT_DEATH(At(2012, 1, 1) + TimeSpan::MaxValue, "Assertion\\(ticks >= MinTicks && ticks <= MaxTicks\\) failed");
  EXPECT_DEATH(At(2012, 1, 1).AddMilliseconds(1e300), "Assertion\\(ticks >= MinTicks && ticks <= MaxTicks\\) failed");
  EXPECT_DEATH(At(2012, 1, 1).AddMilliseconds(std::nan("")), "isfinite");
  EXPECT_DEATH(At(9999, 12, 1).AddMonths(1), "Assertion\\(year >= 1 && year <= 9999\\) failed");
  EXPECT_DEATH(DateTime::FromWeek(2012, 0), "Assertion\\(week >= 1\\) failed");
}
