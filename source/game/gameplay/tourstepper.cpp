// The tour stepper: driving, rests, waits and loading along a tour's stops.
#include "game/gameplay/tourstepper.h"

#include "framework/core/debug.h"
#include "framework/time/datetimerange.h"
#include "game/gameplay/job.h"
#include "game/gameplay/map.h"

#include <algorithm>
#include <cmath>

using Game::TourState;

namespace
{
// Gap in day driving time at which two drivers swap the wheel when the driving-time rules are
// ignored, and the longest turn at the wheel otherwise.
const F::TimeSpan OneHour(0, 1, 0, 0);

F::TimeSpan Minus(F::TimeSpan a, F::TimeSpan b)
{
  return a + (-b);
}

// Converts fractional hours to ticks, rounded to the nearest tick: 0.1875 h becomes 0.1875 ×
// TicksPerHour ticks.
F::TimeSpan Hours(double hours)
{
  return F::TimeSpan(static_cast<int64_t>(std::llround(hours * static_cast<double>(F::TimeSpan::TicksPerHour))));
}

// Time the driver may still drive now, whichever of the day's and the week's remainder is smaller:
// 2 h left today but 1 h left this week gives 1 h.
F::TimeSpan Available(const DrivingTime& record)
{
  return std::min(record.RemainingToday(), record.RemainingThisWeek());
}
} // namespace

const F::TimeSpan TourStepper::LoadTime(0, 1, 0, 0);
// One minute of slack passed to the job window's Compare when a stop is reached.
const F::TimeSpan TourStepper::TimeTolerance(0, 0, 1, 0);

// Resets every field, so one stepper can be started again for another tour.
void TourStepper::Start(int numDrivers, const StopList& route, float speed, float speedingBonus,
                        const DrivingTime* drivingtime, F::DateTime date)
{
  F_ASSERT_MSG(speed > 0.0f, "a tour drives at a positive speed");
  F_ASSERT_MSG(speedingBonus >= 0.0f, "the speeding bonus is not negative");
  F_ASSERT_MSG(numDrivers > 0 && numDrivers <= Game::Const::MaxNumDrivers,
               "a tour has one or two drivers");
  F_ASSERT_MSG(!route.IsEmpty(), "a tour has stops");
  this->state = TourState::Inactive;
  this->now = date;
  this->until = F::DateTime::MaxValue;
  this->speed = speed;
  this->speedingBonus = speedingBonus;
  // The clamp keeps the loop below within the drivingtime array even when the asserts are compiled
  // out.
  this->numDrivers = std::max(1, std::min(numDrivers, Game::Const::MaxNumDrivers));
  this->currentDriver = 0;
  for (int i = 0; i < this->numDrivers; ++i)
  {
    F_ASSERT_MSG(drivingtime[i].DayStart() <= date, "a driver's day started before the tour");
    this->drivingtime[i] = drivingtime[i];
    // Rolls each copied record forward to the start date, so its day and week counters belong to
    // that date.
    this->drivingtime[i].Advance(date);
  }
  this->route = route;
  this->segIndex = 0;
  this->segPos = 0;
  this->distanceDriven = 0;
  this->speeding = false;
  this->ignoreDrivingTime = false;
  this->segDist.Clear();
  this->absDist = 0;
  Game::Map* map = Game::Map::Instance();
  for (int i = 0; i + 1 < route.Size(); ++i)
  {
    // Without a map every segment measures 0 km and so becomes CityZone below; 12.3456 km becomes
    // 12346 m.
    const float km = map != nullptr ? map->PositionDistance(route[i].pos, route[i + 1].pos) : 0.0f;
    int metres = static_cast<int>(std::lround(km * 1000.0f));
    // Two stops at one place still take a drive through the town.
    if (metres == 0)
      metres = CityZone;
    this->segDist.Append(metres);
    this->absDist += metres;
  }
  F_ASSERT_MSG((this->absDist > 0) || (route.Size() <= 1), "a route of several stops has a length");
}

Game::TourState::Code TourStepper::Step(F::TimeSpan& dt, bool stopOnChange)
{
  // Inactive spends no time, so it moves to Active even on the first pass; without stopOnChange
  // the loop runs until dt is used up or the tour finishes.
  while (dt > F::TimeSpan() && !this->IsFinished())
  {
    const TourState::Code before = this->state;
    TourState::Code next = before;
    switch (before)
    {
    case TourState::Inactive:
      next = TourState::Active;
      break;
    case TourState::Active:
    case TourState::AtStation:
    case TourState::AtStationLate:
    {
      const int segment = this->segIndex;
      // Drive may return Paused or Active part way along a segment; those states stand as they
      // are.
      next = this->Drive(dt);
      // Only a stop reached on this drive is decided; past the last stop the tour is over.
      if (this->segIndex != segment)
        next = this->ArriveAtStation();
      break;
    }
    case TourState::Waiting:
      // A finished wait decides the same stop again: a wait for the window may become a wait for
      // working time, then Load or Unload.
      if (this->Wait(dt))
        next = this->ArriveAtStation();
      break;
    case TourState::Paused:
    case TourState::Servicing:
    case TourState::Load:
    case TourState::Unload:
    case TourState::Police:
    case TourState::AccidentMinor:
    case TourState::AccidentMajor:
    case TourState::AccidentDisastrous:
      // Timed states become Active once their until has passed; Paused got its until from
      // PauseEnd.
      if (this->Wait(dt))
        next = TourState::Active;
      break;
    default:
      // Nothing moves a tour out of an unknown state: stepping on would never end.
      F::Warning("TourStepper::Step - invalid state\n");
      return this->state;
    }
    this->state = next;
    // The unused part of dt stays in the caller's variable for the next call.
    if (stopOnChange && next != before)
      break;
  }
  return this->state;
}

// Timed states end at now plus duration: Police for 30 minutes at 10:00 ends at 10:30, when Step
// returns the tour to Active.
void TourStepper::SetState(Game::TourState::Code newState, F::TimeSpan duration)
{
  F_ASSERT_MSG((newState >= 0) && (newState < TourState::Count), "the state is one of the TourState codes");
  F_ASSERT_MSG((TourState::NeedsDuration(newState) && ((duration >= F::TimeSpan()) && (duration < F::TimeSpan::MaxValue))) ||
                 (!TourState::NeedsDuration(newState) && (duration == F::TimeSpan::MaxValue)),
               "(TourState::NeedsDuration(state) && ((duration >= 0) && (duration < TimeSpan::MaxValue))) || "
               "(!TourState::NeedsDuration(state) && (duration == TimeSpan::MaxValue))");
  this->state = newState;
  this->until = duration == F::TimeSpan::MaxValue ? F::DateTime::MaxValue : this->now + duration;
}

// Clearing the flag does not pause at once; Drive checks the crew's time again on its next
// stretch.
void TourStepper::SetIgnoreDrivingTime(bool flag)
{
  this->ignoreDrivingTime = flag;
  if (flag && this->state == TourState::Paused)
  {
    this->state = TourState::Active;
    this->until = F::DateTime::MaxValue;
  }
}

// AtFinalStation set while segments remain does not finish the tour; after the last stop's
// unloading Step drives again, Drive returns AtFinalStation with no segment left, and only then is
// the tour finished.
bool TourStepper::IsFinished() const
{
  return this->state == TourState::Aborted ||
         (this->state == TourState::AtFinalStation && this->segIndex >= this->segDist.Size());
}

bool TourStepper::IsCityStop(int index) const
{
  return index >= 0 && index < this->route.Size() && this->route[index].pos.IsCity();
}

// Example: on a 12000 m segment at 8000 m, 4000 m are left, within CityZone, so a city next stop
// gives 4000; at 2000 m from a city start with more than CityZone left it gives the 3000 m left of
// the start's zone; the next stop's zone is checked first.
bool TourStepper::NextStop(int* outDistance, int* outCityId) const
{
  int zoneStop = -1;
  int distance = 0;
  if (this->segIndex >= this->segDist.Size())
  {
    if (this->IsCityStop(this->route.Size() - 1))
      zoneStop = this->route.Size() - 1;
  }
  else
  {
    const int left = this->segDist[this->segIndex] - this->segPos;
    if (left <= CityZone)
    {
      if (this->IsCityStop(this->segIndex + 1))
      {
        zoneStop = this->segIndex + 1;
        distance = left;
      }
    }
    else if (this->segPos < CityZone && this->IsCityStop(this->segIndex))
    {
      zoneStop = this->segIndex;
      distance = CityZone - this->segPos;
    }
  }
  if (outDistance != nullptr)
    *outDistance = zoneStop >= 0 ? distance : 0;
  if (outCityId != nullptr)
    *outCityId = zoneStop >= 0 ? this->route[zoneStop].pos.NodeId() : -1;
  return zoneStop >= 0;
}

int TourStepper::NextStopIndex() const
{
  const int index = this->segIndex + 1;
  return index < this->route.Size() ? index : -1;
}

// Zero while driving, at a stop without a job or within the window: a window ending 14:00 and a
// clock at 14:20 give 20 minutes.
F::TimeSpan TourStepper::Lateness() const
{
  if (this->segPos != 0 || this->segIndex < 0 || this->segIndex >= this->route.Size())
    return F::TimeSpan();
  const MapStop& stop = this->route[this->segIndex];
  if (stop.type != StopType::Pickup && stop.type != StopType::Delivery)
    return F::TimeSpan();
  const F::DateTimeRange window = Game::Job(stop.id).StopRange(stop.type);
  return this->now > window.until ? this->now - window.until : F::TimeSpan();
}

// Called before every stretch so each driver's availability is counted from the current clock.
void TourStepper::AdvanceDrivers()
{
  for (int i = 0; i < this->numDrivers; ++i)
    this->drivingtime[i].Advance(this->now);
}

// Each driver may drive again at his next day, or next week when his week is used up; the crew
// resumes at the earliest. Example: a day ending Sunday 06:00 is moved to Sunday 22:00.
F::DateTime TourStepper::PauseEnd() const
{
  F::DateTime pauseUntil = F::DateTime::MaxValue;
  for (int i = 0; i < this->numDrivers; ++i)
  {
    const DrivingTime& record = this->drivingtime[i];
    F::DateTime end = record.NextDay();
    if (record.RemainingThisWeek() <= F::TimeSpan())
      end = record.NextWeek();
    else if (Game::IsSunday(end))
      // No driving on a Sunday before 22:00. The driver's week end may already be the next
      // one when his day ends late on a Sunday; that Sunday's 22:00 is meant.
      end = F::DateTime::Max(end, end.Date() + F::TimeSpan(0, 22, 0, 0));
    pauseUntil = F::DateTime::Min(pauseUntil, end);
  }
  // Start allows at least one driver, so the minimum is always taken over a real date.
  F_ASSERT_MSG(pauseUntil < F::DateTime::MaxValue, "pauseUntil < DateTime::MaxValue");
  return pauseUntil;
}

// Drives in stretches that each end at a zone edge, at the end of dt, at a limit on the wheel or
// at the driver's next day or week, booking each on the driver at the wheel.
Game::TourState::Code TourStepper::Drive(F::TimeSpan& dt)
{
  F_ASSERT_MSG((this->segIndex >= 0) && (this->segIndex <= this->segDist.Size()),
               "the stepper drives on a segment of its route");
  // At the final stop no time is used, so Step's loop sees the tour as finished.
  if (this->IsFinished() || this->segIndex >= this->segDist.Size())
    return TourState::AtFinalStation;
  int remaining = this->segDist[this->segIndex] - this->segPos;
  while (dt > F::TimeSpan())
  {
    if (remaining < 1)
      break;
    this->AdvanceDrivers();
    F::TimeSpan total;
    for (int i = 0; i < this->numDrivers; ++i)
      total = total + Available(this->drivingtime[i]);
    // Any one driver with time left keeps the crew driving; the turns below move the wheel to him.
    if (!this->ignoreDrivingTime && total <= F::TimeSpan())
    {
      this->until = this->PauseEnd();
      return TourState::Paused;
    }

    int zoneLeft = 0;
    const bool inZone = this->NextStop(&zoneLeft, nullptr);
    int leg = remaining;
    float legSpeed = this->speed;
    // Example: 20000 m left with a city next stop and no zone around the vehicle gives a 15000 m
    // leg at the tour's speed, ending at the zone edge.
    if (inZone)
    {
      leg = zoneLeft;
      legSpeed = CitySpeed;
    }
    else if (this->IsCityStop(this->segIndex + 1))
      leg = remaining - CityZone;
    if (this->speeding)
      legSpeed += legSpeed * this->speedingBonus;

    // 15000 m at 80 km/h takes 0.1875 h, 11.25 minutes, unless dt is shorter.
    F::TimeSpan time = std::min(Hours(leg / 1000.0 / legSpeed), dt);
    F_ASSERT_MSG(time.Ticks() > 0, "a segment takes some time to drive");
    if (time.Ticks() <= 0)
      time = F::TimeSpan(1);

    bool limited = false;
    F::TimeSpan limit = F::TimeSpan::MaxValue;
    if (this->ignoreDrivingTime)
    {
      if (!inZone && this->numDrivers >= 2)
      {
        // The drivers share the wheel so that their day totals stay within an hour.
        const int next = (this->currentDriver + 1) % this->numDrivers;
        // Example: A at the wheel with 3 h today and B with 1 h gives 2 h, so B drives 2 h and
        // reaches 3 h; with only 30 minutes between them A keeps the wheel for up to an hour.
        const F::TimeSpan diff = Minus(this->drivingtime[this->currentDriver].DayTime(), this->drivingtime[next].DayTime());
        limited = true;
        if (diff >= OneHour)
        {
          this->currentDriver = next;
          limit = diff;
        }
        else
          limit = OneHour;
      }
    }
    else if (!inZone)
    {
      limited = true;
      // Under the rules the driver drives only his own remaining time, then the next driver takes
      // over; inside a city zone the stretch is not cut at that time.
      limit = Available(this->drivingtime[this->currentDriver]);
    }

    DrivingTime& driver = this->drivingtime[this->currentDriver];
    // Stopping at the driver's next day and next week keeps each booking within one day and one
    // week of his record.
    const F::TimeSpan stretch = std::min({time, limit, driver.NextDay() - this->now, driver.NextWeek() - this->now});
    if (stretch > F::TimeSpan())
    {
      // Hours × km/h × 1000, rounded and capped at the segment's rest: 0.1 h at 88 km/h gives 8800
      // m.
      const int driven = std::min(
        remaining, static_cast<int>(std::floor(stretch.TotalHours() * static_cast<double>(legSpeed) * 1000.0 + 0.5)));
      this->segPos += driven;
      this->distanceDriven += driven;
      remaining -= driven;
      this->now = this->now + stretch;
      driver.Add(this->now, stretch);
      if (limited)
        limit = Minus(limit, stretch);
      time = Minus(time, stretch);
      dt = Minus(dt, stretch);
      if (remaining <= 0)
        break;
      if (time <= F::TimeSpan())
        return TourState::Active;
    }
    if (limited && limit <= F::TimeSpan())
      this->currentDriver = (this->currentDriver + 1) % this->numDrivers;
  }
  if (remaining >= 1)
    return TourState::Active;
  ++this->segIndex;
  this->segPos = 0;
  // Reaching a stop moves on to the next segment from its start; ArriveAtStation then decides the
  // state there.
  return this->segIndex >= this->segDist.Size() ? TourState::AtFinalStation : TourState::AtStation;
}

// Uses up dt only as far as until; an until already reached costs no time and ends the wait at
// once.
bool TourStepper::Wait(F::TimeSpan& dt)
{
  F_ASSERT_MSG(this->until < F::DateTime::MaxValue, "a wait has an end");
  F::TimeSpan remaining = this->until - this->now;
  if (remaining > F::TimeSpan())
  {
    F_ASSERT_MSG(dt >= F::TimeSpan(), "the stepper does not run backwards");
    const F::TimeSpan step = std::min(dt, remaining);
    dt = Minus(dt, step);
    remaining = Minus(remaining, step);
    this->now = this->now + step;
  }
  if (remaining > F::TimeSpan())
    return false;
  // Cleared so that Waiting or a timed state does not end again on a stale date.
  this->until = F::DateTime::MaxValue;
  return true;
}

Game::TourState::Code TourStepper::ArriveAtStation()
{
  // A stop is only reached at the start of a segment; the final stop's index equals the segment
  // count.
  const int index = (this->segPos == 0 && this->segIndex >= 0 && this->segIndex < this->route.Size()) ? this->segIndex : -1;
  if (index == -1)
  {
    F_ASSERT_MSG(index != -1, "the arrival is at a stop of the route");
    return TourState::Active;
  }
  const MapStop& stop = this->route[index];
  const bool last = index >= this->segDist.Size();
  if (stop.type != StopType::Pickup && stop.type != StopType::Delivery)
    return last ? TourState::AtFinalStation : TourState::AtStation;

  const Game::Job job(stop.id);
  const F::DateTimeRange window = job.StopRange(stop.type);
  const int compare = window.Compare(this->now, TimeTolerance);
  const bool working = Game::IsWorkingTime(this->now);
  const bool pickup = stop.type == StopType::Pickup;
  // Checked before window and working time: a pickup whose job is in transfer loads for an hour at
  // once.
  if (pickup)
  {
    const Game::JobState::Code jobState = job.State();
    if (Game::JobState::IsTransfer(jobState))
    {
      this->until = this->now + LoadTime;
      return TourState::Load;
    }
  }
  // Example: window 10:00 to 12:00 and arrival 09:30 wait until 10:00; after the wait this method
  // runs again and, in working time, loads until 11:00.
  if (compare < 0)
  {
    this->until = window.since;
    return TourState::Waiting;
  }
  // A late delivery still unloads; only a late pickup is marked late.
  if (compare > 0 && pickup)
    return TourState::AtStationLate;
  if (working)
  {
    this->until = this->now + LoadTime;
    return pickup ? TourState::Load : TourState::Unload;
  }
  // Outside working time the stop waits for the next one and is decided again then.
  this->until = Game::NextWorkingTime(this->now);
  return TourState::Waiting;
}

void TourStepper::Run(F::DateTime* outEnd, F::Array<F::DateTime>* stationDates, F::TimeSpan* outMaxLateness,
                      F::TimeSpan* outTotalWait, F::Array<F::DateTime>* departureDates)
{
  // Both lists start with the tour's start date as the first stop's entry.
  for (F::Array<F::DateTime>* dates : {stationDates, departureDates})
  {
    if (dates == nullptr)
      continue;
    dates->Clear();
    dates->Append(this->now);
  }
  F::TimeSpan maxLateness;
  F::TimeSpan totalWait;
  // A stop's departure is its arrival until the tour loads or unloads there.
  const auto arrive = [&]() {
    for (F::Array<F::DateTime>* dates : {stationDates, departureDates})
    {
      // Appends only once per stop, even when the stop is reached again after a wait.
      if (dates != nullptr && this->segIndex >= dates->Size())
        dates->Append(this->now);
    }
  };
  while (!this->IsFinished())
  {
    // With stopOnChange, Step returns at each change, so every state reached is seen here.
    F::TimeSpan dt = F::TimeSpan::MaxValue;
    const TourState::Code before = this->state;
    const TourState::Code reached = this->Step(dt, true);
    // Step returns an unknown state unchanged, so stopping here keeps the loop from running
    // forever.
    if (reached < 0 || reached >= TourState::Count)
      break;
    switch (reached)
    {
    case TourState::Active:
      if (departureDates != nullptr && this->segPos == 0 && this->segIndex < departureDates->Size() &&
          TourState::IsDeparture(before, reached))
        (*departureDates)[this->segIndex] = this->now;
      break;
    case TourState::Waiting:
      arrive();
      // Adds the wait still ahead at the moment the state is entered.
      totalWait = totalWait + (this->until - this->now);
      break;
    case TourState::AtStationLate:
      maxLateness = std::max(maxLateness, this->Lateness());
      arrive();
      break;
    case TourState::Load:
    case TourState::Unload:
    case TourState::AtStation:
    case TourState::AtFinalStation:
      arrive();
      break;
    default:
      break;
    }
  }
  if (outEnd != nullptr)
    *outEnd = this->now;
  if (outMaxLateness != nullptr)
    *outMaxLateness = maxLateness;
  if (outTotalWait != nullptr)
    *outTotalWait = totalWait;
}

// Start resets speeding and ignoring the rules, so both are set after it.
void TourStepper::Simulate(const DrivingTime* drivingtime, F::Array<F::DateTime>* stationDates, bool ignoreDrivingTime,
                           const StopList& route, float speed, float speedingBonus, int numDrivers, bool speeding,
                           F::DateTime date, F::DateTime* outEnd, F::TimeSpan* outMaxLateness,
                           F::TimeSpan* outTotalWait, F::Array<F::DateTime>* departureDates)
{
  TourStepper stepper;
  stepper.Start(numDrivers, route, speed, speedingBonus, drivingtime, date);
  stepper.SetSpeeding(speeding);
  stepper.SetIgnoreDrivingTime(ignoreDrivingTime);
  stepper.Run(outEnd, stationDates, outMaxLateness, outTotalWait, departureDates);
}

// Stops of type Unknown are never waited at, so only driving, rests and Sunday waits count; the
// driver starts with no day or week time used.
F::DateTime TourStepper::EstimateArrival(const MapPosition& from, const MapPosition& to, float speed,
                                         float speedingBonus, F::DateTime date)
{
  StopList route;
  route.Append(MapStop(from, StopType::Unknown, -1));
  route.Append(MapStop(to, StopType::Unknown, -1));
  DrivingTime driver;
  driver.Init(date, F::TimeSpan(), F::TimeSpan());
  TourStepper stepper;
  stepper.Start(1, route, speed, speedingBonus, &driver, date);
  while (!stepper.IsFinished())
  {
    F::TimeSpan dt = F::TimeSpan::MaxValue;
    // Without stopOnChange each Step runs through pauses until dt or the tour ends.
    const TourState::Code reached = stepper.Step(dt, false);
    if (reached < 0 || reached >= TourState::Count)
      break;
  }
  return stepper.now;
}

void TourStepper::RestDrivers()
{
  for (int i = 0; i < this->numDrivers; ++i)
    this->drivingtime[i].Init(this->now, F::TimeSpan(), F::TimeSpan());
  if (this->state == TourState::Paused)
  {
    this->state = TourState::Active;
    this->until = F::DateTime::MaxValue;
  }
}

// With day and week limits booked, the next Drive pauses the tour unless the rules are ignored.
void TourStepper::ExhaustDrivers()
{
  for (int i = 0; i < this->numDrivers; ++i)
    this->drivingtime[i].Init(this->now, DrivingTime::DayLimit, DrivingTime::WeekLimit);
}

void TourStepper::SetCurrentDriver(int index)
{
  F_ASSERT_MSG(index >= 0 && index < this->numDrivers, "the driver at the wheel is one of the crew");
  // Normalises negative indices too: -1 with two drivers gives 1.
  this->currentDriver = this->numDrivers > 0 ? ((index % this->numDrivers) + this->numDrivers) % this->numDrivers : 0;
}
