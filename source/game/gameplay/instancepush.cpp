// Rescheduling a tour: a delayed or re-ordered tour is timed again as seen from a date, and the
// vehicle's plan is repaired around its new span.
#include "game/gameplay/instance.h"

#include "framework/core/debug.h"
#include "game/db/gamecolumns.h"
#include "game/gameplay/job.h"
#include "game/gameplay/session.h"
#include "game/gameplay/staff.h"
#include "game/gameplay/vehicle.h"

#include <algorithm>
#include <cmath>

namespace Game
{
namespace
{
using Binding = TimedIdList<Id2>::Binding;

/// A later tour of the pushed one, kept while its jobs wait to be planned again.
struct SavedTour
{
  IdList<Const::MaxNumJobs> jobIds;
  int driverAssignment = 0;
};

/// Shifts the manager's clock to the push date for the planning steps, and back.
class PushedClock
{
public:
  explicit PushedClock(F::DateTime date) { CurrentSession().PushTime(date); }
  ~PushedClock() { CurrentSession().PopTime(); }
  PushedClock(const PushedClock&) = delete;
  PushedClock& operator=(const PushedClock&) = delete;
};

void AppendJobs(F::Array<int>& list, const IdList<Const::MaxNumJobs>& jobIds)
{
  for (int i = 0; i < jobIds.Size(); ++i)
    list.Append(jobIds[i]);
}

void AppendAll(F::Array<int>& list, const F::Array<int>& more)
{
  for (int i = 0; i < more.Size(); ++i)
    list.Append(more[i]);
}

/// The jobs that lost their tour, each once, without those that found one again.
F::Array<int> LostJobs(const F::Array<int>& collected)
{
  F::Array<int> lost;
  for (int i = 0; i < collected.Size(); ++i)
  {
    const int jobId = collected[i];
    if (lost.Contains(jobId) || !TramixDb::Instance()->HasRow(TableId::JobsCurrent, jobId))
      continue;
    const JobState::Code state = Job(jobId).State();
    if (JobState::IsOnTour(state))
      continue;
    lost.Append(jobId);
  }
  return lost;
}

/// Moves the employee's vacations out of the occupied span by whole weeks (a vacation that finds
/// no free week is given up: the tour holds the driver over that span).
void MoveVacations(Staff& staff, const F::DateTimeRange& occupied)
{
  for (int slot = 0; slot < Staff::MaxNumVacation; ++slot)
  {
    const F::DateTimeRange vacation = staff.VacationRange(slot);
    if (vacation.IsEmpty() || !vacation.Overlaps(occupied))
      continue;
    const double days = static_cast<double>((occupied.until - vacation.since).Ticks()) / F::TimeSpan::TicksPerDay;
    staff.MoveVacationLater(std::max(1, static_cast<int>(std::ceil(days / 7.0))), slot);
  }
}

/// Whether a binding of the pair covers the whole span on the vehicle.
bool PairCovers(const Vehicle& vehicle, const Binding& drivers, const F::DateTimeRange& span)
{
  const Binding current = vehicle.DriverBindings().At(span.since);
  return current.SameIds(drivers) && current.Since() <= span.since && span.until <= current.Until();
}

/// The later tours of the vehicle give up their jobs, which deletes them; they are planned
/// again, in their order, once the pushed tour has its new span.
F::Array<SavedTour> TakeOffLaterTours(const Vehicle& vehicle, int pushedId, const F::DateTimeRange& scheduled)
{
  F::Array<SavedTour> saved;
  const F::Array<ScheduleEntry> tours = vehicle.InstancesInRange(F::DateTimeRange::All, false);
  for (const ScheduleEntry& tour : tours)
  {
    Instance later(tour.instanceId);
    if (tour.instanceId == pushedId || tour.range.since <= scheduled.since || later.IsActive())
      continue;
    saved.Append(SavedTour{later.JobIds(), later.DriverAssignment()});
    later.RemoveAllJobs();
  }
  return saved;
}

/// The pushed tour's new span as seen from the date, with its arrival dates; false when a tour
/// that has not started no longer fits.
bool NewSpan(const Instance& tour, const Vehicle& vehicle, F::DateTime date, F::DateTimeRange* span,
             F::Array<F::DateTime>* dates)
{
  const F::DateTimeRange scheduled = tour.ScheduledTime();
  F::DateTime start = date;
  F::DateTime end = date;
  bool fits = true;
  if (tour.IsAborted())
  {
    // An aborted tour waits out its time at the scene, at least a second.
    end = tour.WaitUntil();
    if (end == date)
      end = date + F::TimeSpan(0, 0, 0, 1);
    F_ASSERT_MSG((end < F::DateTime::MaxValue) && (start < end), "an aborted tour's wait ends after the push date");
    fits = end < F::DateTime::MaxValue && start < end;
  }
  else if (tour.IsActive())
  {
    TourStepper stepper;
    tour.InitStepper(stepper, date, true);
    stepper.Run(&end, dates, nullptr, nullptr);
    F_ASSERT_MSG(end < F::DateTime::MaxValue, "a running tour reaches its last stop");
    fits = end < F::DateTime::MaxValue;
  }
  else
  {
    // A tour that has not started may no longer fit with the new orders or without free
    // drivers: it gives its jobs back instead of ending the game.
    const F::DateTimeRange range = vehicle.AvailableDriverBindings(scheduled, tour.Id()).IsEmpty()
                                     ? F::DateTimeRange()
                                     : tour.ReplanTimes(dates);
    fits = !range.IsEmpty();
    if (fits)
    {
      start = range.since;
      end = range.until;
    }
  }
  *span = F::DateTimeRange(start, end);
  return fits;
}

/// A servicing planned in the occupied days moves to the first free slot after them.
void MoveServicing(Vehicle& vehicle, const F::DateTimeRange& occupied)
{
  if (!vehicle.NextServiceDate().Overlaps(occupied))
    return;
  const F::DateTime slot = vehicle.NextServiceSlot(occupied.until);
  const bool serviceDateSet = vehicle.ScheduleService(vehicle.ServiceCondition(), slot);
  F_ASSERT_MSG(serviceDateSet, "a servicing moved past the tour finds a free slot");
}

/// Each driver of the pair stays free, employed and on no other vehicle over the occupied days.
void FreeDrivers(const Binding& drivers, const Vehicle& vehicle, const F::DateTimeRange& occupied,
                 F::Array<int>& collected)
{
  for (int i = 0; i < drivers.Count(); ++i)
  {
    Staff staff(drivers.Id(i));
    MoveVacations(staff, occupied);
    // Each removal fills a fresh list: the jobs collected so far stay in collected.
    F::Array<int> removed;
    staff.ApplySickness(&removed, occupied.until);
    AppendAll(collected, removed);
    if (staff.HiredUntil() < occupied.until)
    {
      TramixDb::Transaction hired;
      staff.Row().SetDateTime(Attr::HiredUntil, occupied.until);
    }
    const TimedIdList<Id1> bindings = staff.VehicleBindings();
    for (const TimedIdList<Id1>::Binding& other : bindings.Bindings())
    {
      const F::DateTimeRange common = other.Range().Intersect(occupied);
      if (other.Id() != vehicle.Id() && !common.IsEmpty())
      {
        staff.RemoveFromTours(common, true, &removed);
        AppendAll(collected, removed);
      }
    }
  }
}

/// The pair's binding is extended over the occupied days; where the vehicle's bindings still do
/// not cover them, the pair is bound without end and the crew that was due at the end day
/// follows from then. Returns the binding the tour stores.
Binding ExtendBinding(Vehicle& vehicle, const Binding& drivers, F::DateTime date, const F::DateTimeRange& occupied,
                      F::Array<int>& collected)
{
  const F::DateTime bindingStart = F::DateTime::Min(drivers.Since(), date);
  const Binding atEnd = vehicle.DriverBindings().At(occupied.until);
  const Binding extended = drivers.WithRange(F::DateTimeRange(bindingStart, occupied.until));
  F::Array<int> dropped;
  const bool driversAssigned = vehicle.SetDriverBinding(extended, true, true, nullptr, &dropped);
  F_ASSERT_MSG(driversAssigned, "the tour's pair can be bound over its new span");
  AppendAll(collected, dropped);
  if (!PairCovers(vehicle, drivers, occupied))
  {
    for (int i = 0; i < drivers.Count(); ++i)
    {
      const bool driverAssigned =
        vehicle.BindDriver(i, drivers.Id(i), true, true, &dropped, bindingStart, F::DateTime::MaxValue);
      F_ASSERT_MSG(driverAssigned, "the tour's driver can be bound without end");
      AppendAll(collected, dropped);
    }
    for (int i = 0; i < atEnd.Count(); ++i)
    {
      const bool driverAssigned =
        vehicle.BindDriver(i, atEnd.Id(i), true, true, &dropped, occupied.until, F::DateTime::MaxValue);
      F_ASSERT_MSG(driverAssigned, "the crew due at the end day can be bound again from then");
      AppendAll(collected, dropped);
    }
  }
  return extended;
}
} // namespace

void Instance::SetDriverAssignment(int value)
{
  const int previous = this->DriverAssignment();
  if (previous == value)
    return;
  TramixDb::Transaction transaction;
  this->Row().SetInt(Attr::DriverAssignment, value);
  const bool started = this->IsActive();
  if (this->IsScheduled())
    this->Push(Now());
  if (started && this->IsValid())
    this->SetDriverAssignmentMax(previous | value);
}

F::Array<int> Instance::Push(F::DateTime date)
{
  const F::DateTimeRange scheduledCurr = this->ScheduledTime();
  F_ASSERT_MSG(!scheduledCurr.IsEmpty(), "only a scheduled tour is pushed");
  if (scheduledCurr.IsEmpty())
    return F::Array<int>();
  const bool active = this->IsActive();
  const bool aborted = this->IsAborted();

  TramixDb::Transaction transaction;
  const PushedClock clock(date);
  F::Array<int> collected;
  Vehicle vehicle(this->VehicleId());
  const F::Array<SavedTour> saved = TakeOffLaterTours(vehicle, this->id, scheduledCurr);

  F::DateTimeRange span;
  F::Array<F::DateTime> dates;
  const bool fits = NewSpan(*this, vehicle, date, &span, &dates);
  if (!fits && !active)
  {
    AppendJobs(collected, this->JobIds());
    this->RemoveAllJobs();
  }
  else if (fits)
  {
    // The days the tour now holds, from its start's midnight to the midnight after its end.
    const F::DateTimeRange occupied(span.since.Date(), span.until.RoundUpToDay());
    const Binding drivers = this->Drivers(true);
    F_ASSERT_MSG((drivers.Count() > 0) || aborted, "a tour that goes on has a driver bound");
    if (!aborted)
      MoveServicing(vehicle, occupied);
    Binding stored = drivers;
    if (drivers.Count() > 0 && drivers.Until() < occupied.until)
    {
      FreeDrivers(drivers, vehicle, occupied, collected);
      stored = ExtendBinding(vehicle, drivers, date, occupied, collected);
    }
    if (!aborted)
    {
      // The pair is held over the whole new span, whatever its binding said before the push.
      const F::DateTimeRange held(F::DateTime::Min(stored.Since(), span.since),
                                  F::DateTime::Max(stored.Until(), span.until.RoundUpToHour()));
      this->StorePlan(this->Route(), dates, stored.WithRange(held));
    }
  }

  // The later tours are planned again in their order on the vehicle's planning slot.
  for (const SavedTour& tour : saved)
  {
    if (tour.jobIds.IsEmpty())
      continue;
    Instance slot(vehicle.LastInstanceId());
    if (!slot.SetJobs(tour.jobIds, tour.driverAssignment))
      AppendJobs(collected, tour.jobIds);
  }
  return LostJobs(collected);
}
} // namespace Game
