#pragma once
// F::DateTime: a point in time as 100-nanosecond ticks since 0001-01-01 in the proleptic Gregorian calendar.
#include "framework/core/debug.h"
#include "framework/time/timespan.h"
#include "framework/util/string.h"

#include <cstdint>

namespace F
{
class DateTime
{
public:
  static constexpr std::int64_t MinTicks = 0;
  /// 9999-12-31T23:59:59.9999999.
  static constexpr std::int64_t MaxTicks = 3155378975999999999;

  /// Besides being the ends of the calendar, both mean "not set" or "open-ended" throughout the system.
  static const DateTime MinValue;
  static const DateTime MaxValue;

  /// "%Y-%m-%dT%H:%M:%S", the text form of dates in databases and savegames.
  static const String DefaultFormat;

  /// The parts GetDatePart returns.
  enum DatePart
  {
    YearPart = 0,
    DayOfYearPart = 1, ///< 1 on 1 January
    MonthPart = 2,     ///< 1 to 12
    DayPart = 3        ///< day of the month, from 1
  };

  constexpr DateTime() : ticks(MinTicks) {}
  constexpr explicit DateTime(std::int64_t ticks) : ticks(ticks)
  {
    F_ASSERT(this->ticks >= MinTicks && this->ticks <= MaxTicks);
  }
  /// Midnight of the date.
  DateTime(int year, int month, int day);
  DateTime(int year, int month, int day, int hour, int minute, int second);

  static bool IsLeapYear(int year);
  static int DaysInMonth(int year, int month);
  /// Days from 0001-01-01 (day 0, a Monday) to the date.
  static int DateToDays(int year, int month, int day);

  /// The current local time.
  static DateTime Now();
  /// The current universal time.
  static DateTime UtcNow();

  /// Midnight of the Monday that starts ISO week `week` of `year` (it may lie in the previous December).
  static DateTime FromWeek(int year, int week);

  /// The earlier of two times.
  static DateTime Min(DateTime a, DateTime b) { return b < a ? b : a; }
  /// The later of two times, the first when equal.
  static DateTime Max(DateTime a, DateTime b) { return b > a ? b : a; }

  constexpr std::int64_t Ticks() const { return ticks; }

  int GetDatePart(DatePart part) const;
  int Hour() const;
  int Minute() const;
  int Second() const;
  /// 0 = Sunday to 6 = Saturday.
  int DayOfWeek() const;
  TimeSpan TimeOfDay() const;

  /// Midnight of the date; MinValue and MaxValue stay unchanged.
  DateTime Date() const;
  /// Midnight of the date for every value (MaxValue becomes 9999-12-31T00:00:00).
  DateTime TruncateToDay() const;
  /// The next midnight at or after this time; MinValue and MaxValue stay unchanged.
  DateTime RoundUpToDay() const;
  /// The next whole hour at or after this time; MinValue and MaxValue stay unchanged.
  DateTime RoundUpToHour() const;

  /// Adds the milliseconds rounded half up to whole milliseconds; the value must be finite.
  DateTime AddMilliseconds(double milliseconds) const;
  /// The same day and time of day `months` months later (or earlier), the day clamped to the target
  /// month's length: 2012-01-31 plus one month is 2012-02-29.
  DateTime AddMonths(int months) const;
  /// Midnight of the latest day on or before this date whose weekday is `dayOfWeek` (0 = Sunday).
  DateTime PreviousDayOfWeek(int dayOfWeek) const;

  /// The astronomical Julian day; 2000-01-01T12:00:00 is 2451545.0.
  double ToJulianDay() const;

  /// The time by a strftime-like format: %Y %y %m %d %H %I %M %S %p %A %a %B %b, %f to %fffffff for
  /// one to seven digits of the fraction of the second, %% for a percent sign; other characters are
  /// copied. Any other directive is the error "DateTime::ToString() invalid time format!".
  String ToString(const String& format) const;
  /// ToString with DefaultFormat, e.g. "2012-06-30T14:05:00".
  String ToDefaultString() const;
  /// The characters of ToDefaultString, without making a String.
  static constexpr int DefaultTextLength = 19;
  void WriteDefaultText(char (&text)[DefaultTextLength + 1]) const;
  /// Reads a time written in DefaultFormat; text after it is ignored. Text that does not match, or
  /// names no date of the calendar (2012-02-31), is the warning "DateTime::Parse() error during
  /// parsing!" and gives MinValue.
  static DateTime Parse(const String& text);
  /// Parse of UTF-8 text; the usual form, as every database cell holds it, is read without
  /// making a String first.
  static DateTime ParseUtf8(const char* text);

  DateTime operator+(TimeSpan span) const;
  TimeSpan operator-(DateTime other) const { return TimeSpan(ticks - other.ticks); }

  constexpr bool operator==(DateTime other) const { return ticks == other.ticks; }
  constexpr bool operator!=(DateTime other) const { return ticks != other.ticks; }
  constexpr bool operator<(DateTime other) const { return ticks < other.ticks; }
  constexpr bool operator<=(DateTime other) const { return ticks <= other.ticks; }
  constexpr bool operator>(DateTime other) const { return ticks > other.ticks; }
  constexpr bool operator>=(DateTime other) const { return ticks >= other.ticks; }

private:
  struct DateParts
  {
    int year;
    int dayOfYear;
    int month;
    int day;
  };

  DateParts SplitDate() const;

  std::int64_t ticks;
};

inline constexpr DateTime DateTime::MinValue{DateTime::MinTicks};
inline constexpr DateTime DateTime::MaxValue{DateTime::MaxTicks};
} // namespace F
