// DataUtil: the hour codec, time-span conversions, year counts and the date and duration texts.
#include "game/db/datautil.h"

#include "framework/core/debug.h"
#include "game/db/textsource.h"

#include <algorithm>
#include <cmath>

namespace DataUtil
{
namespace
{
constexpr std::int64_t TicksPerHour = F::TimeSpan::TicksPerHour;
constexpr std::int64_t TicksPerMinute = F::TimeSpan::TicksPerMinute;
constexpr float HoursClamp = 1000000.0f;
/// An end date in a later year means an open end.
constexpr int OpenEndYear = 3000;

const TextSource* textSource = nullptr;

int Year(F::DateTime date) { return date.GetDatePart(F::DateTime::YearPart); }

/// The count, a blank and the singular or plural text.
F::String CountText(std::int64_t count, const char* singular, const char* plural)
{
  const TextSource& texts = GetTextSource();
  return F::String::FromFormat("%lld ", static_cast<long long>(count)) +
         texts.GetString(count > 1 ? plural : singular);
}
} // namespace

void SetTextSource(const TextSource* source) { textSource = source; }

const TextSource& GetTextSource()
{
  const TextSource* singleton = textSource;
  F_ASSERT(singleton != nullptr);
  return *singleton;
}

int FullYearsBetween(F::DateTime from, F::DateTime to)
{
  const int fromMonth = from.GetDatePart(F::DateTime::MonthPart);
  const int toMonth = to.GetDatePart(F::DateTime::MonthPart);
  int years = Year(to) - Year(from);
  if (toMonth < fromMonth ||
      (toMonth == fromMonth && to.GetDatePart(F::DateTime::DayPart) < from.GetDatePart(F::DateTime::DayPart)))
    years--;
  return years;
}

F::String DateRangeText(F::DateTime from, F::DateTime until)
{
  if (Year(until) > OpenEndYear)
    until = F::DateTime::MaxValue;
  const TextSource& texts = GetTextSource();
  const bool openStart = from == F::DateTime::MinValue;
  const bool openEnd = until == F::DateTime::MaxValue;
  if (openStart && openEnd)
    return texts.GetString("TimeAnyTime");
  if (openStart)
    return texts.GetString("TimeUntil") + " " + texts.FormatDate(until, 0);
  if (openEnd)
    return texts.GetString("TimeFrom") + " " + texts.FormatDate(from, 0);
  F_ASSERT(from <= until);
  const int fromStyle = Year(from) == Year(until) ? 2 : 0;
  return texts.FormatDate(from, fromStyle) + "-" + texts.FormatDate(until, 0);
}

F::String DateRangeText(const F::DateTimeRange& range) { return DateRangeText(range.since, range.until); }

F::String DateRangeDebugText(const F::DateTimeRange& range)
{
  if (range.IsEmpty())
    return "empty";
  const bool openStart = range.since == F::DateTime::MinValue;
  const bool openEnd = range.until == F::DateTime::MaxValue;
  if (openStart && openEnd)
    return "all";
  if (openStart)
    return "until " + ShortDateText(range.until);
  if (openEnd)
    return "from " + ShortDateText(range.since);
  // Only the month numbers are compared: the text is for logs, where the year is clear.
  if (range.since.GetDatePart(F::DateTime::MonthPart) == range.until.GetDatePart(F::DateTime::MonthPart))
    return ShortDateText(range.since) + F::String::FromFormat("-%02d", range.until.GetDatePart(F::DateTime::DayPart));
  return ShortDateText(range.since) + "-" + ShortDateText(range.until);
}

F::String ShortDateText(F::DateTime date)
{
  if (date == F::DateTime::MinValue)
    return "min";
  if (date == F::DateTime::MaxValue)
    return "max";
  return date.ToString("%b%d");
}

F::String DurationText(F::TimeSpan span)
{
  std::int64_t ticks = span.Ticks();
  if (ticks == 0)
    return "0 " + GetTextSource().GetString("TimeDays");
  if (ticks < 0)
    ticks = ticks == F::TimeSpan::MinTicks ? F::TimeSpan::MaxTicks : -ticks;
  // Any started minute counts; less than one minute shows as one.
  const std::int64_t totalMinutes =
    std::max<std::int64_t>(1, ticks / TicksPerMinute + (ticks % TicksPerMinute != 0 ? 1 : 0));
  std::int64_t days = totalMinutes / 1440;
  std::int64_t hours = (totalMinutes / 60) % 24;
  const std::int64_t minutes = totalMinutes % 60;

  F::String text;
  if (days > 0)
  {
    if (minutes >= 30 && ++hours == 24)
    {
      hours = 0;
      days++;
    }
    text += CountText(days, "TimeDay", "TimeDays");
  }
  if (hours > 0)
  {
    if (days > 0)
      text += ", ";
    text += CountText(hours, "TimeHour", "TimeHours");
  }
  if (minutes > 0 && days == 0)
  {
    if (hours > 0)
      text += ", ";
    text += CountText(minutes, "TimeMinute", "TimeMinutes");
  }
  return text;
}

int DateTimeToHours(F::DateTime dt)
{
  if (dt == F::DateTime::MinValue)
    return DateTimeMinVal;
  if (dt == F::DateTime::MaxValue)
    return DateTimeMaxVal;
  F_ASSERT((dt > TimeOrigin) && (dt < F::DateTime(2100, 1, 1)));
  return static_cast<int>((dt - TimeOrigin).Ticks() / TicksPerHour);
}

F::DateTime HoursToDateTime(int val)
{
  if (val == DateTimeMinVal)
    return F::DateTime::MinValue;
  if (val >= DateTimeMaxVal)
    return F::DateTime::MaxValue;
  F_ASSERT((val > DateTimeMinVal) && (val < DateTimeMaxVal));
  if (val < DateTimeMinVal)
    return F::DateTime::MinValue;
  return TimeOrigin + F::TimeSpan(val * TicksPerHour);
}

float TimeSpanToHours(F::TimeSpan span)
{
  const float hours = static_cast<float>(static_cast<double>(span.Ticks()) / TicksPerHour);
  if (hours > HoursClamp)
    return HoursClamp;
  if (hours < -HoursClamp)
    return -HoursClamp;
  return hours;
}

F::TimeSpan HoursToTimeSpan(float hours)
{
  if (hours <= -HoursClamp)
    return F::TimeSpan(F::TimeSpan::MinTicks);
  if (hours >= HoursClamp)
    return F::TimeSpan(F::TimeSpan::MaxTicks);
  return F::TimeSpan::FromMilliseconds(static_cast<double>(hours) * 3600000.0);
}

float SplitFloat(float x, float& whole)
{
  double integral = 0.0;
  const double fraction = std::modf(static_cast<double>(x), &integral);
  whole = static_cast<float>(integral);
  return static_cast<float>(fraction);
}
} // namespace DataUtil
