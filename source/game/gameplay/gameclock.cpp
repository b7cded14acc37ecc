// The game clock's step and the work of its passes.
#include "game/gameplay/gameclock.h"

#include "framework/core/debug.h"
#include "game/gameplay/types.h"

namespace Game
{
const F::TimeSpan Clock::MaxFrameTime(100 * F::TimeSpan::TicksPerMillisecond);
const F::TimeSpan Clock::CalendarShift(0, 8, 0, 0);

void Clock::Start(int64_t frameTicks)
{
  this->lastRealTime = frameTicks;
  this->step = F::TimeSpan();
}

F::TimeSpan Clock::Step(int64_t frameTicks, int factor)
{
  F_ASSERT_MSG(this->pushTime == F::DateTime::MinValue, "this->pushTime == DateTime::MinValue");
  // Real time since the previous reading. Playtime below adds it before the clamp and even while
  // paused.
  F::TimeSpan realDt(frameTicks - this->lastRealTime);
  // The host's frame timer does not run back; should a reading do so all the same, the frame is
  // empty and the next one counts from that reading, so the game neither steps back nor stands
  // still until the old reading comes round again.
  if (realDt.Ticks() < 0)
  {
    F::Warning("The frame timer ran back by %lld ms; the game time stands still for one frame.\n",
               static_cast<long long>(-realDt.Ticks() / F::TimeSpan::TicksPerMillisecond));
    realDt = F::TimeSpan();
  }
  this->playtime = this->playtime + realDt;
  F::TimeSpan remainder;
  // A factor of 0 or less moves no game time, but lastRealTime still advances so the pause is not
  // made up later.
  if (factor <= 0)
    this->step = F::TimeSpan();
  else
  {
    if (realDt > MaxFrameTime)
      realDt = MaxFrameTime;
    const F::TimeSpan gameDt(static_cast<int64_t>(factor) * realDt.Ticks());
    const F::DateTime end = this->now + gameDt;
    // Example: now 23:59:59 with gameDt 3 s reaches 00:00:02. The step is cut at 23:59:59.9999999,
    // and the remainder of 2 s plus one tick is returned for the second pass. An end exactly at
    // midnight leaves a one-tick second pass.
    if (end.Date() > this->now.Date())
    {
      const F::DateTime lastTick = end.Date() + F::TimeSpan(-1);
      remainder = end - lastTick;
      this->step = gameDt + (-remainder);
    }
    else
      this->step = gameDt;
  }
  this->now = this->now + this->step;
  // Updated on every path, so the next frame counts from this reading.
  this->lastRealTime = frameTicks;
  return remainder;
}

void Clock::NextPass(F::TimeSpan remainder)
{
  this->step = remainder;
  this->now = this->now + remainder;
}

Clock::Work Clock::PassWork()
{
  Work work;
  // The pass covers [last, now]. Shifting both ends back eight hours makes the year, month and
  // week boundaries show up at 08:00. A pass from Jan 1 07:59:59 to 08:00:00.5 gives last8 on Dec
  // 31 and now8 on Jan 1, so year and month both change.
  const F::DateTime last = this->now + (-this->step);
  const F::DateTime now8 = this->now + (-CalendarShift);
  const F::DateTime last8 = now8 + (-this->step);
  F_ASSERT_MSG((this->now - last).Days() <= 1, "a clock pass covers at most one day");
  work.newDay = this->now.Date() > last.Date();
  work.newYear = now8.GetDatePart(F::DateTime::YearPart) != last8.GetDatePart(F::DateTime::YearPart);
  work.newMonth = now8.GetDatePart(F::DateTime::MonthPart) != last8.GetDatePart(F::DateTime::MonthPart);
  work.newWeek = WeekStart(last8) != WeekStart(now8);
  for (int hour : WorkHours)
  {
    if (HourPassed(hour, this->now, this->step))
      work.hours |= 1u << hour;
  }
  this->minuteAccumulator = this->minuteAccumulator + this->step;
  // Whatever lies beyond the minute is dropped when the tick is raised.
  if (this->minuteAccumulator.Minutes() != 0)
  {
    work.minuteTick = true;
    this->minuteAccumulator = F::TimeSpan();
  }
  return work;
}

bool Clock::FlushMinute()
{
  // Any time gathered toward a minute is reported, then both the step and the gathered time are
  // cleared.
  this->minuteAccumulator = this->minuteAccumulator + this->step;
  const bool pending = this->minuteAccumulator != F::TimeSpan();
  this->minuteAccumulator = F::TimeSpan();
  this->step = F::TimeSpan();
  return pending;
}

bool Clock::HourPassed(int hour, F::DateTime now, F::TimeSpan dt)
{
  F_ASSERT_MSG((hour >= 0) && (hour < 24), "an hour of the day lies in 0..23");
  F_ASSERT_MSG(dt >= F::TimeSpan(), "the clock does not run backwards");
  // Moving the clock back by the hour turns that hour into midnight, so the question becomes
  // whether the step crosses a day. A step ending exactly at 08:00 crosses and counts, while a
  // step starting at 08:00 does not.
  const F::DateTime shifted = now + F::TimeSpan(0, -hour, 0, 0);
  return (shifted + (-dt)).GetDatePart(F::DateTime::DayPart) != shifted.GetDatePart(F::DateTime::DayPart);
}
} // namespace Game
