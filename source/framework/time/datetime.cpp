// F::DateTime: calendar arithmetic, parts of a date, the clock and the text forms.
#include "framework/time/datetime.h"

#include "framework/math/scalar.h"
#include "framework/time/posix/systemclock.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cwctype>
#include <iterator>

namespace F
{
const String DateTime::DefaultFormat("%Y-%m-%dT%H:%M:%S");

namespace
{
// Days before each month, indexed by month - 1, with index 12 holding the year's length. A month's
// length is the difference of two neighbours, and SplitDate takes the month as the first entry
// above the zero-based day of the year.
constexpr int DaysToMonth365[13] = {0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334, 365};
constexpr int DaysToMonth366[13] = {0, 31, 60, 91, 121, 152, 182, 213, 244, 274, 305, 335, 366};

// Indexed by DayOfWeek (0 = Sunday); the month tables below are indexed by month - 1.
const char* const DayNames[7] = {"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"};
const char* const DayAbbreviations[7] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
const char* const MonthNames[12] = {"January", "February", "March",     "April",   "May",      "June",
                                    "July",    "August",   "September", "October", "November", "December"};
const char* const MonthAbbreviations[12] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                            "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

// Day counts of the Gregorian cycles: 400 * 365 + 97 leap days, 100 * 365 + 24, and 4 * 365 + 1.
constexpr int DaysPer400Years = 146097;
constexpr int DaysPer100Years = 36524;
constexpr int DaysPer4Years = 1461;
constexpr int DaysPerYear = 365;

// Guards the month tables, which callers index with both month and month - 1.
void AssertYearAndMonth(int year, int month)
{
  F_ASSERT(year >= 1 && year <= 9999);
  F_ASSERT(month >= 1 && month <= 12);
}

// Ticks are never negative here, so the remainder of a division is never negative either.
std::int64_t FloorToMultiple(std::int64_t ticks, std::int64_t unit) { return ticks - ticks % unit; }

bool IsDigit(char16_t c) { return c >= u'0' && c <= u'9'; }

bool IsSpace(char16_t c) { return c != 0 && std::iswspace(c); }

/// Reads a number of at most as many digits as `max` has, stopping early where one more digit
/// would pass `max`; fails without a digit or outside [min, max].
bool ReadNumber(const char16_t*& text, int min, int max, int& value)
{
  if (!IsDigit(*text))
    return false;
  // The digit limit comes from max: 9999 allows four digits, 59 and 31 allow two.
  int maxDigits = 1;
  for (int rest = max / 10; rest > 0; rest /= 10)
    ++maxDigits;
  int number = 0;
  // With max 31, "45" stops after the 4 because 40 > 31, giving 4 and leaving the 5 for the
  // caller. With max 12, "13" reads both digits and then fails the range check. The text stays
  // advanced over the digits read even on failure, and value is written only on success.
  for (int digits = 0; digits < maxDigits && IsDigit(*text) && number * 10 <= max; ++digits)
    number = number * 10 + (*text++ - u'0');
  if (number < min || number > max)
    return false;
  value = number;
  return true;
}

// The smallest multiple of unit at or above ticks: an hour and a half rounds to two hours, and an
// exact multiple stays as it is.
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
  // For 1970-01-01, DateToDays gives 719162, and that many days of ticks is
  // SystemClock::UnixEpochTicks.
  ticks = DateToDays(year, month, day) * TimeSpan::TicksPerDay + hour * TimeSpan::TicksPerHour +
          minute * TimeSpan::TicksPerMinute + second * TimeSpan::TicksPerSecond;
  F_ASSERT(this->ticks >= MinTicks && this->ticks <= MaxTicks);
}

bool DateTime::IsLeapYear(int year)
{
  F_ASSERT(year >= 1 && year <= 9999);
  // 1900 fails the century rule and is not leap; 2000 passes the 400 rule and is leap.
  return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

int DateTime::DaysInMonth(int year, int month)
{
  AssertYearAndMonth(year, month);
  const int* daysToMonth = IsLeapYear(year) ? DaysToMonth366 : DaysToMonth365;
  // February in a leap year is 60 - 31 = 29.
  return daysToMonth[month] - daysToMonth[month - 1];
}

int DateTime::DateToDays(int year, int month, int day)
{
  AssertYearAndMonth(year, month);
  const int* daysToMonth = IsLeapYear(year) ? DaysToMonth366 : DaysToMonth365;
  const int y = year - 1;
  // This equals (year - 1) * 365 + day - 1 plus the leap days of the whole years before, so
  // 0001-01-01 is 0. For 1970-01-01: 719050 + 0 + 492 - 19 + 4 + 1 - 366 = 719162.
  return year * 365 + daysToMonth[month - 1] + y / 4 - y / 100 + y / 400 + day - 366;
}

// The local ticks already include the zone offset, so the result is the wall-clock time stored
// like a universal one.
DateTime DateTime::Now() { return DateTime(Time::SystemClock::LocalNowTicks()); }

DateTime DateTime::UtcNow() { return DateTime(Time::SystemClock::UtcNowTicks()); }

DateTime DateTime::FromWeek(int year, int week)
{
  F_ASSERT(week >= 1);
  const DateTime january1(year, 1, 1);
  const int weekday = january1.DayOfWeek();
  // Week 1 holds the year's first Thursday: from Friday to Monday its Monday lies ahead, otherwise behind.
  const int toMonday = weekday >= 2 && weekday <= 4 ? 1 - weekday : (8 - weekday) % 7;
  // toMonday is -3 for a Thursday, 0 for a Monday and 1 for a Sunday. 2015-01-01 is a Thursday, so
  // week 1 starts on 2014-12-29. The week count is widened to 64 bits, so a large week reaches the
  // range check in operator+ instead of overflowing int.
  const std::int64_t days = static_cast<std::int64_t>(toMonday) + 7 * static_cast<std::int64_t>(week - 1);
  return january1 + TimeSpan(days * TimeSpan::TicksPerDay);
}

DateTime::DateParts DateTime::SplitDate() const
{
  // The day count fits in int: MaxTicks is about 3.65 million days.
  int n = static_cast<int>(ticks / TimeSpan::TicksPerDay);
  const int y400 = n / DaysPer400Years;
  n -= y400 * DaysPer400Years;
  int y100 = n / DaysPer100Years;
  // Traced for day 146096 (0400-12-31): y100 is 4 and becomes 3, leaving n = 36524. Then y4 = 24
  // and n = 1460, and y1 is 4 and becomes 3, leaving n = 365. The result is year 400, day of year
  // 366.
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
  // n is below the year's length, so the loop stops at index 12 at the latest.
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

// Day 0 is a Monday, so adding 1 maps it to 1 in the Sunday-based numbering.
int DateTime::DayOfWeek() const { return static_cast<int>((ticks / TimeSpan::TicksPerDay + 1) % 7); }

TimeSpan DateTime::TimeOfDay() const { return TimeSpan(ticks % TimeSpan::TicksPerDay); }

DateTime DateTime::Date() const
{
  // MaxValue keeps its time of day so that an open-ended bound stays recognisable; MinValue is
  // already midnight.
  if (*this == MinValue || *this == MaxValue)
    return *this;
  return TruncateToDay();
}

DateTime DateTime::TruncateToDay() const { return DateTime(FloorToMultiple(ticks, TimeSpan::TicksPerDay)); }

DateTime DateTime::RoundUpToDay() const
{
  // Rounding MaxValue up would pass MaxTicks and fail the constructor's check.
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

DateTime DateTime::AddMilliseconds(double value) const
{
  F_ASSERT(Math::Double::IsFinite(value));
  // Checked in double first: a value far outside the calendar must fail the check, not overflow the
  // conversion to 64 bits. The constructor then checks the exact tick count.
  const double delta = std::floor(value + 0.5) * TimeSpan::TicksPerMillisecond;
  {
    // delta holds the milliseconds rounded half up: 1.5 becomes 2, -1.5 becomes -1, -1.6 becomes
    // -2.
    const double ticks = static_cast<double>(this->ticks) + delta;
    // The bounds as doubles, under their own names so that the assertion reads as before.
    const double MinTicks = static_cast<double>(DateTime::MinTicks);
    const double MaxTicks = static_cast<double>(DateTime::MaxTicks);
    F_ASSERT(ticks >= MinTicks && ticks <= MaxTicks);
  }
  return DateTime(ticks + static_cast<std::int64_t>(delta));
}

DateTime DateTime::AddMonths(int months) const
{
  const DateParts parts = SplitDate();
  // % and / truncate toward zero, so the month lands in [-10, 23] and a single wrap below corrects
  // it. For March plus -14 months, -14 % 12 = -2 and -14 / 12 = -1, which gives January of the
  // year before.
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
  // The date above is midnight, so the original time of day is added back.
  return date + TimeOfDay();
}

DateTime DateTime::PreviousDayOfWeek(int dayOfWeek) const
{
  F_ASSERT(dayOfWeek >= 0 && dayOfWeek <= 6);
  // From a Wednesday (3) to Sunday (0) is 3 days back; the same weekday gives 0, which is this
  // day's midnight.
  const int daysBack = (DayOfWeek() - dayOfWeek + 7) % 7;
  return DateTime(FloorToMultiple(ticks, TimeSpan::TicksPerDay) - daysBack * TimeSpan::TicksPerDay);
}

double DateTime::ToJulianDay() const
{
  const DateParts parts = SplitDate();
  int y = parts.year;
  int m = parts.month;
  // January and February count as months 13 and 14 of the previous year, so a leap day falls at
  // the end of the counted year.
  if (m < 3)
  {
    y -= 1;
    m += 12;
  }
  // b equals 2 - A + A / 4 with A = y / 100; years before 1582 get no Gregorian correction.
  const int b = y < 1582 ? 0 : y / 400 - y / 100 + 2;
  const double dayFraction = (Hour() + Minute() / 60.0 + Second() / 3600.0) / 24.0;
  // Traced for 2000-01-01T12:00:00: y = 1999, m = 13, b = -13, trunc(730134.75) = 730134 and
  // trunc(428.4014) = 428. The sum is 0.5 + 1 + 730134 - 13 + 428 + 1720994.5 = 2451545.0.
  return dayFraction + parts.day + std::trunc(365.25 * y) + b + std::trunc(30.6001 * (m + 1)) + 1720994.5;
}

String DateTime::ToString(const String& format) const
{
  // Indexed by digit count, it reduces the seven-digit tick fraction to that many leading digits;
  // index 0 is never used.
  static const int FractionDivisors[8] = {0, 1000000, 100000, 10000, 1000, 100, 10, 1};
  const DateParts parts = SplitDate();
  const int hour = Hour();
  String text;
  char number[16];
  const auto twoDigits = [&number](int value) { std::snprintf(number, sizeof number, "%02d", value); };
  for (const char16_t* f = format.AsWideCharPtr(); *f != 0;)
  {
    const char16_t* literal = f;
    while (*f != 0 && *f != u'%')
      ++f;
    text.AppendWideChars(literal, static_cast<int>(f - literal));
    if (*f == 0)
      break;
    // A '%' at the end leaves directive 0 and f on the terminator, so the default case reports the
    // error.
    const char16_t directive = *++f;
    if (directive != 0)
      ++f;
    // By default the piece is the buffer that the numeric cases fill with snprintf.
    const char* piece = number;
    switch (directive)
    {
    case u'%':
      piece = "%";
      break;
    case u'Y':
      std::snprintf(number, sizeof number, "%04d", parts.year);
      break;
    case u'y':
      twoDigits(parts.year % 100);
      break;
    case u'm':
      twoDigits(parts.month);
      break;
    case u'd':
      twoDigits(parts.day);
      break;
    case u'H':
      twoDigits(hour);
      break;
    case u'I':
      // Hour 0 shows as 12 and hour 13 as 01.
      twoDigits(hour % 12 == 0 ? 12 : hour % 12);
      break;
    case u'M':
      twoDigits(Minute());
      break;
    case u'S':
      twoDigits(Second());
      break;
    case u'p':
      piece = hour < 12 ? "AM" : "PM";
      break;
    case u'A':
      piece = DayNames[DayOfWeek()];
      break;
    case u'a':
      piece = DayAbbreviations[DayOfWeek()];
      break;
    case u'B':
      piece = MonthNames[parts.month - 1];
      break;
    case u'b':
      piece = MonthAbbreviations[parts.month - 1];
      break;
    case u'f':
    {
      // The first 'f' is already consumed, so digits starts at 1. For %fff with a fraction of
      // 1234567 ticks, 1234567 / 10000 gives "123".
      int digits = 1;
      while (*f == u'f')
        ++digits, ++f;
      if (digits > 7)
      {
        Error("DateTime::ToString() invalid time format!\n");
        // Both error paths return the text built so far.
        return text;
      }
      const int fraction = static_cast<int>(ticks % TimeSpan::TicksPerSecond);
      std::snprintf(number, sizeof number, "%0*d", digits, fraction / FractionDivisors[digits]);
      break;
    }
    default:
      Error("DateTime::ToString() invalid time format!\n");
      return text;
    }
    text.Append(piece);
  }
  return text;
}

String DateTime::ToDefaultString() const
{
  char text[DefaultTextLength + 1];
  this->WriteDefaultText(text);
  return String(text);
}

void DateTime::WriteDefaultText(char (&text)[DefaultTextLength + 1]) const
{
  // Every date written to the database passes here, so the default format is put together by
  // hand rather than through the general formatter.
  const DateParts parts = SplitDate();
  // Digits are written from the right, padded with zeros: year 1 gives "0001".
  const auto put = [&text](int at, int value, int digits) {
    for (int i = digits - 1; i >= 0; --i, value /= 10)
      text[at + i] = static_cast<char>('0' + value % 10);
  };
  put(0, parts.year, 4);
  text[4] = '-';
  put(5, parts.month, 2);
  text[7] = '-';
  put(8, parts.day, 2);
  text[10] = 'T';
  put(11, Hour(), 2);
  text[13] = ':';
  put(14, Minute(), 2);
  text[16] = ':';
  put(17, Second(), 2);
  // The terminator sits at index DefaultTextLength.
  text[19] = '\0';
}

DateTime DateTime::Parse(const String& text)
{
  int year = 1, month = 1, day = 1, hour = 0, minute = 0, second = 0;
  struct Field
  {
    char16_t directive;
    int min, max;
    int* value;
  };
  // The day accepts up to 31 here and is checked against its month after the loop.
  const Field fields[] = {{u'Y', 1, 9999, &year}, {u'm', 1, 12, &month}, {u'd', 1, 31, &day},
                          {u'H', 0, 23, &hour},   {u'M', 0, 59, &minute}, {u'S', 0, 59, &second}};
  const char16_t* t = text.AsWideCharPtr();
  bool matches = true;
  // Fields missing from the format keep their defaults; the walk ends at the format's end or the
  // first mismatch.
  for (const char16_t* f = DefaultFormat.AsWideCharPtr(); *f != 0 && matches;)
  {
    // Whitespace in the format matches any run of whitespace in the text, including none.
    if (IsSpace(*f))
    {
      while (IsSpace(*t))
        ++t;
      ++f;
    }
    else if (*f == u'%' && f[1] != 0)
    {
      const Field* field = std::find_if(std::begin(fields), std::end(fields),
                                        [f](const Field& candidate) { return candidate.directive == f[1]; });
      // A directive with no entry in the table counts as a mismatch.
      matches = field != std::end(fields) && ReadNumber(t, field->min, field->max, *field->value);
      f += 2;
    }
    else if (*t == *f)
      ++t, ++f;
    else
      matches = false;
  }
  // A day the month does not have comes from damaged text, so it is rejected like any mismatch.
  if (!matches || day > DaysInMonth(year, month))
  {
    Warning("DateTime::Parse() error during parsing!\n");
    return MinValue;
  }
  return DateTime(year, month, day, hour, minute, second);
}

DateTime DateTime::ParseUtf8(const char* text)
{
  // "YYYY-MM-DDTHH:MM:SS": fields at fixed places; anything else takes the general way.
  static const char pattern[] = "0000-00-00T00:00:00";
  // Digits accumulate into the current field, and each separator in the pattern moves to the next
  // field.
  int fields[6] = {};
  int field = 0;
  bool plain = true;
  // The loop stops at the first mismatch, so text shorter than the pattern fails at its terminator
  // and nothing past it is read.
  for (int i = 0; plain && pattern[i] != '\0'; ++i)
  {
    if (pattern[i] != '0')
    {
      plain = text[i] == pattern[i];
      ++field;
    }
    else
    {
      plain = text[i] >= '0' && text[i] <= '9';
      fields[field] = fields[field] * 10 + (text[i] - '0');
    }
  }
  if (plain)
  {
    const int year = fields[0], month = fields[1], day = fields[2];
    // Month and year are checked before DaysInMonth, whose assertion they would otherwise trip.
    // Four digits keep the year at or below 9999, and fields built from digits are never negative.
    plain = year >= 1 && month >= 1 && month <= 12 && day >= 1 && day <= DaysInMonth(year, month) &&
            fields[3] <= 23 && fields[4] <= 59 && fields[5] <= 59;
  }
  // Rejected text such as "2012-02-31T00:00:00" goes to Parse, which gives the warning and
  // MinValue.
  if (!plain)
    return Parse(String::FromUtf8(text));
  return DateTime(fields[0], fields[1], fields[2], fields[3], fields[4], fields[5]);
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
