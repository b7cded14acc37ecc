// F::DateTime: calendar arithmetic, parts of a date and the clock.
#include "framework/time/datetime.h"

#include "framework/time/posix/systemclock.h"

#include <cmath>

namespace F
{
namespace
{
constexpr int DaysToMonth365[13] = {0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334, 365};
constexpr int DaysToMonth366[13] = {0, 31, 60, 91, 121, 152, 182, 213, 244, 274, 305, 335, 366};

constexpr int DaysPer400Years = 146097;
constexpr int DaysPer100Years = 36524;
constexpr int DaysPer4Years = 1461;
constexpr int DaysPerYear = 365;

void AssertYearAndMonth(int year, int month)
{
  F_ASSERT(year >= 1 && year <= 9999);
  F_ASSERT(month >= 1 && month <= 12);
}

// Ticks are never negative here, so the remainder of a division is never negative either.
std::int64_t FloorToMultiple(std::int64_t ticks, std::int64_t unit) { return ticks - ticks % unit; }

std::int64_t CeilToMultiple(std::int64_t ticks, std::int64_t unit)
{
  const std::int64_t remainder = ticks % unit;
  return remainder == 0 ? ticks : ticks - remainder + unit;
}
} // namespace

DateTime::DateTime(int year, int month, int day) : DateTime(year, month, day, 0, 0, 0) {}

DateTime::DateTime(int year, int month, int day, int hour, int minute, int second) : ticks(MinTicks)
{
  AssertYearAndMonth(year, month);
  F_ASSERT(day >= 1 && day <= DaysInMonth(year, month));
  F_ASSERT(hour >= 0 && hour <= 23);
  F_ASSERT(minute >= 0 && minute <= 59);
  F_ASSERT(second >= 0 && second <= 59);
  ticks = DateToDays(year, month, day) * TimeSpan::TicksPerDay + hour * TimeSpan::TicksPerHour +
          minute * TimeSpan::TicksPerMinute + second * TimeSpan::TicksPerSecond;
  F_ASSERT(this->ticks >= MinTicks && this->ticks <= MaxTicks);
}

bool DateTime::IsLeapYear(int year)
{
  F_ASSERT(year >= 1 && year <= 9999);
  return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

int DateTime::DaysInMonth(int year, int month)
{
  AssertYearAndMonth(year, month);
  const int* daysToMonth = IsLeapYear(year) ? DaysToMonth366 : DaysToMonth365;
  return daysToMonth[month] - daysToMonth[month - 1];
}

int DateTime::DateToDays(int year, int month, int day)
{
  AssertYearAndMonth(year, month);
  const int* daysToMonth = IsLeapYear(year) ? DaysToMonth366 : DaysToMonth365;
  const int y = year - 1;
  return year * 365 + daysToMonth[month - 1] + y / 4 - y / 100 + y / 400 + day - 366;
}

DateTime DateTime::Now() { return DateTime(Time::SystemClock::LocalNowTicks()); }

DateTime DateTime::UtcNow() { return DateTime(Time::SystemClock::UtcNowTicks()); }

DateTime DateTime::FromWeek(int year, int week)
{
  F_ASSERT(week >= 1);
  const DateTime january1(year, 1, 1);
  const int weekday = january1.DayOfWeek();
  // Week 1 holds the year's first Thursday: from Friday to Monday its Monday lies ahead, otherwise behind.
  const int toMonday = weekday >= 2 && weekday <= 4 ? 1 - weekday : (8 - weekday) % 7;
  const std::int64_t days = static_cast<std::int64_t>(toMonday) + 7 * static_cast<std::int64_t>(week - 1);
  return january1 + TimeSpan(days * TimeSpan::TicksPerDay);
}

DateTime::DateParts DateTime::SplitDate() const
{
  int n = static_cast<int>(ticks / TimeSpan::TicksPerDay);
  const int y400 = n / DaysPer400Years;
  n -= y400 * DaysPer400Years;
  int y100 = n / DaysPer100Years;
  if (y100 == 4) // the last day of a 400-year cycle
    y100 = 3;
  n -= y100 * DaysPer100Years;
  const int y4 = n / DaysPer4Years;
  n -= y4 * DaysPer4Years;
  int y1 = n / DaysPerYear;
  if (y1 == 4) // the last day of a leap 4-year cycle
    y1 = 3;
  n -= y1 * DaysPerYear;

  DateParts parts;
  parts.year = y400 * 400 + y100 * 100 + y4 * 4 + y1 + 1;
  parts.dayOfYear = n + 1;
  // The fourth year of a 4-year cycle leaps, except in the last cycle of a century that is not the fourth.
  const bool leap = y1 == 3 && (y4 != 24 || y100 == 3);
  const int* daysToMonth = leap ? DaysToMonth366 : DaysToMonth365;
  int month = 1;
  while (n >= daysToMonth[month])
    ++month;
  parts.month = month;
  parts.day = n - daysToMonth[month - 1] + 1;
  return parts;
}

int DateTime::GetDatePart(DatePart part) const
{
  F_ASSERT(part >= YearPart && part <= DayPart);
  const DateParts parts = SplitDate();
  switch (part)
  {
  case YearPart:
    return parts.year;
  case DayOfYearPart:
    return parts.dayOfYear;
  case MonthPart:
    return parts.month;
  default:
    return parts.day;
  }
}

int DateTime::Hour() const { return static_cast<int>(ticks / TimeSpan::TicksPerHour % 24); }

int DateTime::Minute() const { return static_cast<int>(ticks / TimeSpan::TicksPerMinute % 60); }

int DateTime::Second() const { return static_cast<int>(ticks / TimeSpan::TicksPerSecond % 60); }

int DateTime::DayOfWeek() const { return static_cast<int>((ticks / TimeSpan::TicksPerDay + 1) % 7); }

TimeSpan DateTime::TimeOfDay() const { return TimeSpan(ticks % TimeSpan::TicksPerDay); }

DateTime DateTime::Date() const
{
  if (*this == MinValue || *this == MaxValue)
    return *this;
  return TruncateToDay();
}

DateTime DateTime::TruncateToDay() const { return DateTime(FloorToMultiple(ticks, TimeSpan::TicksPerDay)); }

DateTime DateTime::RoundUpToDay() const
{
  if (*this == MinValue || *this == MaxValue)
    return *this;
  return DateTime(CeilToMultiple(ticks, TimeSpan::TicksPerDay));
}

DateTime DateTime::RoundUpToHour() const
{
  if (*this == MinValue || *this == MaxValue)
    return *this;
  return DateTime(CeilToMultiple(ticks, TimeSpan::TicksPerHour));
}

DateTime DateTime::AddMilliseconds(double milliseconds) const
{
  F_ASSERT(std::isfinite(milliseconds));
  // Checked in double first: a value far outside the calendar must fail the check, not overflow the
  // conversion to 64 bits. The constructor then checks the exact tick count.
  const double delta = std::floor(milliseconds + 0.5) * TimeSpan::TicksPerMillisecond;
  {
    const double ticks = static_cast<double>(this->ticks) + delta;
    F_ASSERT(ticks >= MinTicks && ticks <= MaxTicks);
  }
  return DateTime(ticks + static_cast<std::int64_t>(delta));
}

DateTime DateTime::AddMonths(int months) const
{
  const DateParts parts = SplitDate();
  int month = parts.month + months % 12;
  int year = parts.year + months / 12;
  if (month < 1)
  {
    month += 12;
    --year;
  }
  else if (month > 12)
  {
    month -= 12;
    ++year;
  }
  F_ASSERT(year >= 1 && year <= 9999);
  const int lastDay = DaysInMonth(year, month);
  const DateTime date(year, month, parts.day < lastDay ? parts.day : lastDay);
  return date + TimeOfDay();
}

DateTime DateTime::PreviousDayOfWeek(int dayOfWeek) const
{
  F_ASSERT(dayOfWeek >= 0 && dayOfWeek <= 6);
  const int daysBack = (DayOfWeek() - dayOfWeek + 7) % 7;
  return DateTime(FloorToMultiple(ticks, TimeSpan::TicksPerDay) - daysBack * TimeSpan::TicksPerDay);
}

double DateTime::ToJulianDay() const
{
  const DateParts parts = SplitDate();
  int y = parts.year;
  int m = parts.month;
  if (m < 3)
  {
    y -= 1;
    m += 12;
  }
  const int b = y < 1582 ? 0 : y / 400 - y / 100 + 2;
  const double dayFraction = (Hour() + Minute() / 60.0 + Second() / 3600.0) / 24.0;
  return dayFraction + parts.day + std::trunc(365.25 * y) + b + std::trunc(30.6001 * (m + 1)) + 1720994.5;
}

DateTime DateTime::operator+(TimeSpan span) const
{
  std::int64_t ticks;
  // An overflowing sum lies beyond one end of the calendar; saturate so that the check below names it.
  if (__builtin_add_overflow(this->ticks, span.Ticks(), &ticks))
    ticks = span.Ticks() > 0 ? TimeSpan::MaxTicks : TimeSpan::MinTicks;
  F_ASSERT(ticks >= MinTicks && ticks <= MaxTicks);
  return DateTime(ticks);
}
} // namespace F
