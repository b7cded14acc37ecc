#pragma once
// The deliveries whose estimates the planning's and the screens' tests hold against the running
// tour's judgement: cargo picked up at 10:00 a few hours' drive away arrives within the working
// day, picked up at 16:00 after it. Each delivery window closes `open` after the arrival, or after
// the start of the next working day, so that the unloading ends before or after it, down to the
// last minute before the close and the first minute that the grace of a minute no longer covers.
#include "framework/time/datetime.h"
#include "framework/time/timespan.h"
#include "game/gameplay/job.h"
#include "game/gameplay/types.h"

namespace TestSupport
{
struct DeliveryCase
{
  const char* what;
  /// The pickup's day from a Monday; the cases' tours lie days apart.
  int day;
  bool afterHours;
  bool fromNextMorning;
  F::TimeSpan open;
  Game::JobState::Code outcome;

  /// The start of the hour-long pickup window.
  F::DateTime Pickup(F::DateTime monday) const { return monday + F::TimeSpan(this->day, this->afterHours ? 16 : 10, 0, 0); }
  /// The end of the delivery window for the arrival.
  F::DateTime WindowEnd(F::DateTime arrival) const
  {
    return (this->fromNextMorning ? Game::NextWorkingTime(arrival) : arrival) + this->open;
  }
};

inline const DeliveryCase DeliveryCases[] = {
  {"arriving two hours before the window closes", 1, false, false, F::TimeSpan(0, 2, 0, 0), Game::JobState::Delivered},
  {"arriving in the window's last hour", 3, false, false, F::TimeSpan(0, 0, 30, 0), Game::JobState::DeliveredLate},
  {"arriving after the working day", 8, true, false, F::TimeSpan(0, 2, 0, 0), Game::JobState::DeliveredLate},
  {"arriving after the working day, unloaded in time next morning", 10, true, true, F::TimeSpan(0, 2, 0, 0),
   Game::JobState::Delivered},
  {"arriving after the working day, the window closing while it unloads next morning", 15, true, true,
   F::TimeSpan(0, 0, 30, 0), Game::JobState::DeliveredLate},
  {"the unloading ending in the window's last minute", 17, false, false, F::TimeSpan(0, 1, 0, 30),
   Game::JobState::Delivered},
  {"the unloading ending a minute after the window closes", 22, false, false, F::TimeSpan(0, 0, 59, 0),
   Game::JobState::DeliveredLate},
};
} // namespace TestSupport
