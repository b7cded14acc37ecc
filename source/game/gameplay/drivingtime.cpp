// The driving-time record of one driver.
#include "game/gameplay/drivingtime.h"

#include "framework/core/debug.h"
#include "game/db/datautil.h"

namespace
{
const F::TimeSpan OneDay(F::TimeSpan::TicksPerDay);

F::TimeSpan NotNegative(F::TimeSpan t)
{
  return t < F::TimeSpan() ? F::TimeSpan() : t;
}
} // namespace

const F::TimeSpan DrivingTime::DayLimit(0, 9, 0, 0);
const F::TimeSpan DrivingTime::WeekLimit(0, 45, 0, 0);
const F::DateTime DrivingTime::ReferenceDate = DataUtil::TimeOrigin;

DrivingTime::DrivingTime()
{
  this->Init(F::DateTime::MinValue, F::TimeSpan(), F::TimeSpan());
}

void DrivingTime::Init(F::DateTime dayStart, F::TimeSpan dayTime, F::TimeSpan weekTime)
{
  // Dates before the reference date, including the default MinValue, are raised to it.
  const F::DateTime start = F::DateTime::Max(dayStart, ReferenceDate);
  this->nextDay = start;
  this->nextWeek = NextWeekEnd(start);
  // Advance finds start >= nextDay, so it clears both times and moves nextDay to start + 1 day,
  // which makes DayStart() return start. The times are set only after this call because Advance
  // would zero them.
  this->Advance(start);
  this->dayTime = NotNegative(dayTime);
  this->weekTime = NotNegative(weekTime);
}

F::DateTime DrivingTime::NextWeekEnd(F::DateTime date)
{
  const int sinceSunday = date.DayOfWeek();
  // Goes back DayOfWeek days from the date's midnight and adds 22 hours. If that moment is not
  // after the date, the next week's is taken: Wednesday 10:00 gives the Sunday 22:00 before it, so
  // 7 days are added. Sunday 21:00 keeps the same day's 22:00, while Sunday 22:00 moves on a week.
  const F::DateTime candidate = date.Date() + F::TimeSpan(-sinceSunday, 22, 0, 0);
  return candidate > date ? candidate : candidate + F::TimeSpan(7, 0, 0, 0);
}

void DrivingTime::Advance(F::DateTime date)
{
  F_ASSERT_MSG((this->nextDay - date).TotalHours() <= 24.0, "the next driving day starts within a day");
  if (date >= this->nextDay)
  {
    this->dayTime = F::TimeSpan();
    // A date a full day or more past the boundary starts the new day at the date itself; a nearer
    // one starts it at the old boundary. With nextDay Mon 06:00, a date of Mon 10:00 gives Tue
    // 06:00, and Tue 12:00 gives Wed 12:00.
    if ((date - this->nextDay).Days() >= 1)
      this->nextDay = date;
    this->nextDay = this->nextDay + OneDay;
    while (this->nextDay < date)
      this->nextDay = this->nextDay + OneDay;
  }
  if (date >= this->nextWeek)
  {
    this->weekTime = F::TimeSpan();
    this->nextWeek = NextWeekEnd(date);
  }
}

void DrivingTime::Add(F::DateTime date, F::TimeSpan t)
{
  F_ASSERT_MSG(t >= F::TimeSpan(), "a driving time is not negative");
  // Saved before Advance moves them, so the code can still tell where the stretch crossed a
  // boundary.
  const F::DateTime oldDay = this->nextDay;
  const F::DateTime oldWeek = this->nextWeek;
  this->Advance(date);
  F::TimeSpan dayPart = t;
  // Only the part after the crossed boundary counts. With the old day ending at 06:00, a date of
  // 07:00 and t of 3 h, 1 h goes into the day that Advance has just reset; the week follows the
  // same rule.
  if (date >= oldDay && date - oldDay < dayPart)
    dayPart = date - oldDay;
  F::TimeSpan weekPart = t;
  if (date >= oldWeek && date - oldWeek < weekPart)
    weekPart = date - oldWeek;
  this->dayTime = this->dayTime + dayPart;
  this->weekTime = this->weekTime + weekPart;
}

F::DateTime DrivingTime::DayStart() const
{
  return this->nextDay + (-OneDay);
}
