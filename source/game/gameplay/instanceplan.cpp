// Planning a tour: the stop order, the backward departure search, the driver pair, the stored
// plan, the jobs added and removed, and the estimated costs.
#include "game/gameplay/instance.h"

#include "framework/core/debug.h"
#include "game/db/gamecolumns.h"
#include "game/gameplay/job.h"
#include "game/gameplay/map.h"
#include "game/gameplay/session.h"
#include "game/gameplay/staff.h"
#include "game/gameplay/vehicle.h"

#include <algorithm>

namespace Game
{
namespace
{
using Binding = TimedIdList<Id2>::Binding;
using JobIdList = IdList<Const::MaxNumJobs>;

MapPosition Headquarters()
{
  return MapPosition(CurrentSession().HeadquarterCityId());
}

/// The list with the id appended (the list is not full and does not hold it).
JobIdList WithJob(const JobIdList& jobs, int jobId)
{
  // The buffer has one slot more than the list holds, but the count guard keeps the appended id
  // within the list's capacity. A negative id, an id already listed or a full list gives back the
  // jobs unchanged.
  int ids[Const::MaxNumJobs + 1];
  int count = 0;
  for (int i = 0; i < jobs.Size(); ++i)
    ids[count++] = jobs[i];
  if (jobId > -1 && !jobs.Contains(jobId) && count < Const::MaxNumJobs)
    ids[count++] = jobId;
  JobIdList list;
  list.Assign(ids, count);
  return list;
}

/// A planning candidate is tried one hour apart on the allowed start's day, four hours apart
/// before; no departure falls on a Sunday, whose candidates move to 00:00 of the Saturday.
F::DateTime AvoidSunday(F::DateTime candidate)
{
  // Date() drops the time of day, so a Sunday candidate such as Sunday 20:00 becomes Saturday
  // 00:00. In FindDeparture's backward walk this also skips every later hour of that Saturday.
  return IsSunday(candidate) ? candidate.Date() + F::TimeSpan(-1, 0, 0, 0) : candidate;
}

// These are the search grid's steps. FindDeparture steps back one hour on the allowed start's day
// and four hours before it. It starts at 08:00 of the last day, or at 00:00 of the day before when
// 08:00 lies outside the range.
const F::TimeSpan OneHour(0, 1, 0, 0);
const F::TimeSpan FourHours(0, 4, 0, 0);
const F::TimeSpan EightHours(0, 8, 0, 0);
const F::TimeSpan OneDay(1, 0, 0, 0);

/// Takes up to the job's amount from the free space; perishable cargo only into perishable space.
void TakeSpace(CargoAmount& free, CargoAmount& amount)
{
  // A perishable amount may only use the perishable share of the free space; any other amount uses
  // the total.
  const bool perishable = amount.perishable > 0;
  const uint32_t room = perishable ? free.perishable : free.total;
  const uint32_t taken = std::min(room, amount.total);
  free.total -= taken;
  // For non-perishable cargo, free 10/10 and amount 4 leave free total 6 and perishable
  // min(10,6)=6. For perishable cargo, free perishable 3 and amount 4 take 3, leaving free
  // perishable 0 and amount 1, all of it perishable.
  free.perishable = perishable ? free.perishable - taken : std::min(free.perishable, free.total);
  amount.total -= taken;
  amount.perishable = perishable ? amount.total : 0u;
}
} // namespace

StopList Instance::BuildRoute(const JobIdList& jobIds, const MapPosition& endPosition, int rank) const
{
  // Each job adds a pickup unless its cargo is already on board, and it always adds a delivery to
  // its delivery city. The map then orders these stops between RoutePos and the end, and rank is
  // passed on to OrderStops.
  StopList jobStops;
  for (int i = 0; i < jobIds.Size(); ++i)
  {
    const Job job(jobIds[i]);
    const JobState::Code state = job.State();
    F_ASSERT_MSG(state <= JobState::LoadedTransfer, "a route is built from jobs that are neither delivered nor canceled");
    if (!JobState::IsOnBoard(state))
      jobStops.Add(job.Position(), StopType::Pickup, jobIds[i]);
    jobStops.Add(MapPosition(job.DeliveryCityId()), StopType::Delivery, jobIds[i]);
  }
  const MapPosition from = this->RoutePos();
  // An invalid end position makes the route end at the headquarters city.
  const MapPosition end = endPosition.IsValid() ? endPosition : Headquarters();
  // The stop ordering knows no order of an empty list; a tour left without jobs drives home.
  if (jobStops.IsEmpty())
  {
    StopList route;
    route.Add(from, StopType::Start, -1);
    route.Add(end, StopType::End, -1);
    return route;
  }
  return Map::Instance()->OrderStops(from, end, jobStops, rank);
}

F::DateTimeRange Instance::FindDeparture(const StopList& route, const F::DateTimeRange& allowed, float speed,
                                         float speedingBonus, int numDrivers, bool ignoreDrivingTime, bool speeding,
                                         F::Array<F::DateTime>* outDates, F::TimeSpan* outLateness,
                                         F::TimeSpan* outWait, F::Array<F::DateTime>* outDepartures) const
{
  F_ASSERT_MSG(speed > 0.0f && speedingBonus >= 0.0f, "the departure search drives at a positive speed");
  F_ASSERT_MSG(numDrivers > 0 && numDrivers <= Const::MaxNumDrivers,
               "a tour has one or two drivers");
  const F::DateTimeRange none;
  // Besides the asserts, the same conditions return the empty range at run time instead of
  // searching.
  if (allowed.IsEmpty() || speed <= 0.0f || numDrivers <= 0 || numDrivers > Const::MaxNumDrivers)
    return none;

  // latest becomes the earliest window end over all pickup and delivery stops. A single window
  // that misses the allowed range makes the whole route unplannable.
  F::DateTime latest = F::DateTime::MaxValue;
  for (int i = 0; i < route.Size(); ++i)
  {
    const MapStop& stop = route[i];
    if (stop.type != StopType::Pickup && stop.type != StopType::Delivery)
      continue;
    const Job job(stop.id);
    F_ASSERT_MSG(job.State() != JobState::Loaded || stop.type == StopType::Delivery,
                 "loaded cargo is planned only for its delivery or a handover");
    const F::DateTimeRange window = job.StopRange(stop.type);
    if (!window.Overlaps(allowed))
      return none;
    latest = F::DateTime::Min(latest, window.until);
  }
  // Candidates lie no earlier than the allowed start and no later than the earliest stop window
  // end.
  const F::DateTimeRange tourRange(allowed.since, F::DateTime::Min(allowed.until, latest));
  F_ASSERT_MSG(!tourRange.IsEmpty(), "the allowed range and the job windows leave a span to drive in");
  if (tourRange.IsEmpty())
    return none;

  // A route without windows and without an end would search back from the end of time: its
  // one candidate is the allowed start.
  F::DateTime candidate = tourRange.since;
  if (tourRange.until != F::DateTime::MaxValue)
  {
    // If tourRange ends Wednesday 17:00, the first candidate is Wednesday 08:00. If it ends
    // Wednesday 06:00, 08:00 is outside the range and the walk starts at Tuesday 00:00. Either
    // result moves to Saturday 00:00 when it falls on a Sunday.
    const F::DateTime lastDay = tourRange.until.Date();
    candidate = lastDay + EightHours;
    if (!tourRange.Includes(candidate))
      candidate = lastDay + (-OneDay);
    candidate = AvoidSunday(candidate);
  }

  const F::DateTime firstDay = allowed.since.Date();
  F::DateTimeRange result;
  F::Array<F::DateTime> dates;
  F::Array<F::DateTime> departures;
  F::TimeSpan lateness;
  F::TimeSpan wait;
  DrivingTime records[Const::MaxNumDrivers];
  // Each candidate gets fresh driving records that start at the candidate with zero spans, so no
  // earlier driving is counted against it.
  while (tourRange.Includes(candidate))
  {
    for (int d = 0; d < numDrivers; ++d)
      records[d].Init(candidate, F::TimeSpan(), F::TimeSpan());
    F::DateTime end;
    dates.Clear();
    TourStepper::Simulate(records, &dates, ignoreDrivingTime, route, speed, speedingBonus, numDrivers, speeding,
                          candidate, &end, &lateness, &wait, outDepartures != nullptr ? &departures : nullptr);
    // A run counts only if it finishes at all (MaxValue means no arrival), departs within the
    // allowed range, arrives by its end and takes some time.
    if (end < F::DateTime::MaxValue && candidate >= allowed.since && end <= allowed.until && candidate < end)
    {
      // The walk runs backwards and each later fit overwrites the earlier one, so the result is
      // the earliest fitting candidate on the grid.
      result = F::DateTimeRange(candidate, end);
      if (outDates != nullptr)
        *outDates = dates;
      if (outDepartures != nullptr)
        *outDepartures = departures;
    }
    if (tourRange.until == F::DateTime::MaxValue)
      break;
    // Take an allowed start on Monday. Tuesday 00:00 steps four hours to Monday 20:00, and from
    // there each step is one hour. The loop ends once a candidate falls before tourRange.since.
    candidate = candidate + (candidate.Date() == firstDay ? -OneHour : -FourHours);
    candidate = AvoidSunday(candidate);
  }
  if (outLateness != nullptr)
    *outLateness = lateness;
  if (outWait != nullptr)
    *outWait = wait;
  return result;
}

bool Instance::PlanSchedule(const StopList& route, const Binding& drivers, int driverAssignment,
                            F::DateTime fixedDeparture, F::Array<F::DateTime>* outDates, F::TimeSpan* outLateness,
                            F::TimeSpan* outWait, F::Array<F::DateTime>* outDepartures) const
{
  // A schedule needs at least one driver, and a fixed departure must lie inside the pair's
  // binding. Release builds return false in both cases.
  F_ASSERT_MSG(drivers.Count() > 0, "a schedule is planned with a driver");
  F_ASSERT_MSG((fixedDeparture == F::DateTime::MinValue) || drivers.Range().Includes(fixedDeparture),
               "a fixed departure lies within the drivers' binding");
  if (drivers.Count() == 0 ||
      (fixedDeparture != F::DateTime::MinValue && !drivers.Range().Includes(fixedDeparture)))
    return false;
  for (int i = 0; i < route.Size(); ++i)
  {
    const MapStop& stop = route[i];
    // A single hazardous job stop requires every driver of the pair to hold hazardous training, as
    // AllHazardousTrained checks.
    if ((stop.type == StopType::Pickup || stop.type == StopType::Delivery) && Job(stop.id).IsHazardous() &&
        !Staff::AllHazardousTrained(drivers))
      return false;
  }
  const Vehicle vehicle(this->VehicleId());
  const float speed = vehicle.MaxSpeed();
  const float bonus = TourStepper::SpeedingBonusOf(vehicle.Type());
  const bool speeding = (driverAssignment & IgnoreSpeedLimit) != 0;
  const bool ignoreDrivingTime = (driverAssignment & IgnoreDrivingTime) != 0;
  // A binding whose second id is -1 drives with one driver; otherwise two drivers share the wheel.
  const int numDrivers = drivers.Id(1) != -1 ? 2 : 1;
  if (speed <= 0.0f)
    return false;

  // A started tour drives on from now with the drivers' current records, so fixedDeparture is
  // ignored. A tour not started uses fixedDeparture, and MinValue sends it into the departure
  // search.
  const bool started = this->State() != TourState::Inactive;
  const F::DateTime departure = started ? Now() : fixedDeparture;
  F::Array<F::DateTime> dates;
  F::Array<F::DateTime> departures;
  F::Array<F::DateTime>* wantedDepartures = outDepartures != nullptr ? &departures : nullptr;
  if (departure != F::DateTime::MinValue)
  {
    DrivingTime records[Const::MaxNumDrivers];
    this->DriverDrivingTimes(records, drivers, departure);
    F::DateTime end;
    TourStepper::Simulate(records, &dates, ignoreDrivingTime, route, speed, bonus, numDrivers, speeding, departure,
                          &end, nullptr, nullptr, wantedDepartures);
    // The run must reach its last stop and must not outlast the drivers' binding.
    if (end == F::DateTime::MaxValue || end > drivers.Until())
      return false;
    // A fixed or current departure involves no search, so lateness and wait are reported as zero.
    if (outLateness != nullptr)
      *outLateness = F::TimeSpan();
    if (outWait != nullptr)
      *outWait = F::TimeSpan();
  }
  else
  {
    // The search may start no earlier than the binding's start or now, and must end by the
    // binding's end.
    const F::DateTimeRange allowed(F::DateTime::Max(drivers.Since(), Now()), drivers.Until());
    const F::DateTimeRange found =
      this->FindDeparture(route, allowed, speed, bonus, numDrivers, ignoreDrivingTime, speeding, &dates, outLateness,
                          outWait, wantedDepartures);
    if (found.IsEmpty())
      return false;
  }
  if (outDates != nullptr)
    *outDates = dates;
  if (outDepartures != nullptr)
    *outDepartures = departures;
  return true;
}

bool Instance::ChooseDrivers(const StopList& route, const TimedIdList<Id2>& candidates, int driverAssignment,
                             Binding* outPair, F::Array<F::DateTime>* outDates, F::TimeSpan* outLateness,
                             F::TimeSpan* outWait, F::Array<F::DateTime>* outDepartures) const
{
  // Each candidate binding with drivers is planned with a searched departure, and bindings that
  // cannot drive the route are skipped.
  bool found = false;
  F::TimeSpan bestLateness;
  F::TimeSpan bestWait;
  for (int i = 0; i < candidates.Size(); ++i)
  {
    const Binding& pair = candidates[i];
    if (pair.Count() == 0)
      continue;
    F::Array<F::DateTime> dates;
    F::Array<F::DateTime> departures;
    F::TimeSpan lateness;
    F::TimeSpan wait;
    if (!this->PlanSchedule(route, pair, driverAssignment, F::DateTime::MinValue, &dates, &lateness, &wait,
                            outDepartures != nullptr ? &departures : nullptr))
      continue;
    // Either figure being smaller suffices: the choice is deliberately not lexicographic.
    if (found && !(lateness < bestLateness) && !(wait < bestWait))
      continue;
    // Suppose the first fit has lateness 2h and wait 5h, and a later one has 3h and 1h. The later
    // one replaces it because its wait is smaller, even though its lateness is larger.
    found = true;
    bestLateness = lateness;
    bestWait = wait;
    if (outPair != nullptr)
      *outPair = pair;
    if (outDates != nullptr)
      *outDates = dates;
    if (outDepartures != nullptr)
      *outDepartures = departures;
  }
  if (found && outLateness != nullptr)
    *outLateness = bestLateness;
  if (found && outWait != nullptr)
    *outWait = bestWait;
  return found;
}

bool Instance::PlanJobs(const JobIdList& jobIds, int driverAssignment, Binding* outPair, StopList* outRoute,
                        F::Array<F::DateTime>* outDates, F::TimeSpan* outLateness, F::TimeSpan* outWait,
                        float* outCosts, F::Array<F::DateTime>* outDepartures) const
{
  // An empty job list or an aborted tour plans nothing.
  if (jobIds.IsEmpty() || this->IsAborted())
    return false;
  const F::DateTime now = Now();
  const JobIdList current = this->JobIds();
  for (int i = 0; i < jobIds.Size(); ++i)
  {
    // Jobs already on this tour skip the checks below; only jobs joining the tour are examined.
    if (current.Contains(jobIds[i]))
      continue;
    const Job job(jobIds[i]);
    const int holder = job.InstanceId();
    // A job held by another tour that is active is refused unless its state is a transfer. A job
    // of an inactive tour may move here, and SetJobs then takes it from that tour.
    if (holder > -1 && holder != this->id && Instance(holder).IsActive() && !JobState::IsTransfer(job.State()))
      return false;
    // A joining job whose pickup range compares above now, within TourStepper::TimeTolerance, is
    // refused.
    if (job.PickupRange().Compare(now, TourStepper::TimeTolerance) > 0)
      return false;
  }

  const Vehicle vehicle(this->VehicleId());
  // The vehicle must exist, must not be sold or wrecked, and must be able to carry the whole job
  // set together.
  if (!vehicle.IsValid() || vehicle.State() == Vehicle::StateSold || vehicle.IsWrecked() ||
      !vehicle.CanCarryJobs(jobIds, false))
    return false;

  TimedIdList<Id2> candidates;
  // A tour under way keeps its crew: the only candidate is the binding that Drivers(true) returns.
  if (this->IsActive())
  {
    const Binding pair = this->Drivers(true);
    if (pair.Count() > 0)
      candidates.AddBinding(pair, true);
  }
  else
  {
    // For a tour not started, the span reaches from the earliest bounded window start to the
    // latest bounded window end over both windows of every job. Unbounded ends are ignored, so
    // until stays MinValue when no window has an end.
    F::DateTime since = F::DateTime::MaxValue;
    F::DateTime until = F::DateTime::MinValue;
    for (int i = 0; i < jobIds.Size(); ++i)
    {
      const Job job(jobIds[i]);
      const F::DateTimeRange windows[2] = {job.PickupRange(), job.DeliveryRange()};
      for (const F::DateTimeRange& window : windows)
      {
        if (window.since != F::DateTime::MinValue)
          since = F::DateTime::Min(since, window.since);
        if (window.until != F::DateTime::MaxValue)
          until = F::DateTime::Max(until, window.until);
      }
    }
    // When no window has a bounded start, the span begins now.
    if (since == F::DateTime::MaxValue)
      since = now;
    const F::DateTimeRange tourRange(since, until);
    F_ASSERT_MSG(tourRange.until.GetDatePart(F::DateTime::YearPart) < 3000, "the jobs' windows end before the year 3000");
    if (tourRange.IsEmpty())
      return false;
    // The candidates are the vehicle's driver bindings that are free over that span; this tour's
    // id is passed along with them.
    candidates = vehicle.AvailableDriverBindings(tourRange, this->id);
  }

  // The route is planned toward headquarters with rank 0.
  const StopList route = this->BuildRoute(jobIds, MapPosition(), 0);
  Binding pair;
  if (!this->ChooseDrivers(route, candidates, driverAssignment, &pair, outDates, outLateness, outWait, outDepartures))
    return false;
  if (outPair != nullptr)
    *outPair = pair;
  if (outRoute != nullptr)
    *outRoute = route;
  // The costs count the Efficient training when either driver of the chosen pair has it.
  if (outCosts != nullptr)
    *outCosts = this->RouteCosts(route, Staff::AnyHasTraining(pair, TrainingType::Efficient));
  return true;
}

void Instance::StorePlan(const StopList& route, const F::Array<F::DateTime>& dates, const Binding& drivers)
{
  F_ASSERT_MSG(!route.IsEmpty(), "a stored plan has stops");
  F_ASSERT_MSG(route.Size() == dates.Size(), "every stop of the stored plan has its date");
  F_ASSERT_MSG(drivers.IsValid(), "a stored plan has a driver binding");
  if (route.IsEmpty() || route.Size() != dates.Size())
    return;
  // The scheduled time runs from the first stop's date to the last stop's date, the closing stop
  // included.
  const F::DateTimeRange scheduledTime(dates.Front(), dates.Back());
  F_ASSERT_MSG(drivers.Range().since <= scheduledTime.since && scheduledTime.until <= drivers.Range().until,
               "the drivers are bound over the whole stored plan");

  // When the route closes with a stop that has no job after a job stop, the finish date and end
  // position come from that last job stop. For Start, Pickup 7, Delivery 7, End, this is index 2.
  int lastJobStop = route.Size() - 1;
  if (lastJobStop > 0 && route[lastJobStop].id < 0 && route[lastJobStop - 1].id >= 0)
    --lastJobStop;

  int ids[Const::MaxNumJobs];
  int count = 0;
  // Listed jobs keep their order as long as they still have a stop on the route. Jobs new to the
  // route follow in route order, each added once.
  const JobIdList current = this->JobIds();
  for (int i = 0; i < current.Size() && count < Const::MaxNumJobs; ++i)
  {
    if (route.Find(StopType::Pickup, current[i]) != -1 || route.Find(StopType::Delivery, current[i]) != -1)
      ids[count++] = current[i];
  }
  for (int i = 0; i < route.Size() && count < Const::MaxNumJobs; ++i)
  {
    const int jobId = route[i].id;
    if (jobId >= 0 && std::find(ids, ids + count, jobId) == ids + count)
      ids[count++] = jobId;
  }
  JobIdList jobs;
  jobs.Assign(ids, count);

  // This is read before the writes, so it reflects the state the tour had on entry.
  const bool wasScheduled = this->IsScheduled();
  TramixDb::Transaction transaction;
  const TableRow& row = this->Row();
  row.SetString(Attr::JobIdList, jobs.ToIdString());
  row.SetString(Attr::Route, route.Encode());
  row.SetString(Attr::RoutePos, route.Front().pos.Encode());
  row.SetDateTime(Attr::DateFrom, scheduledTime.since);
  row.SetDateTime(Attr::DateUntil, scheduledTime.until);
  row.SetString(Attr::DriverBinding, drivers.Encode());
  row.SetDateTime(Attr::DateFinished, dates[lastJobStop]);
  row.SetString(Attr::EndRoutePos, route[lastJobStop].pos.Encode());
  // A tour that was the planning slot becomes scheduled here, and Create appends the vehicle's
  // next slot. Re-storing a tour that was already scheduled opens no new slot.
  if (!wasScheduled)
    Create(this->VehicleId());
}

bool Instance::AssignJob(int jobId)
{
  F::Printf("instance %d - assign job %d\n", this->id, jobId);
  F_ASSERT_MSG(jobId > -1, "a job is assigned by its id");
  if (jobId < 0)
    return false;
  // A full tour takes no further job; WithJob would leave it out and the plan would pass.
  if (!this->HasRoomFor(jobId))
    return false;
  // The job is planned together with the tour's current jobs under the tour's stored driving
  // orders.
  return this->SetJobs(WithJob(this->JobIds(), jobId), this->DriverAssignment());
}

bool Instance::AcceptJob(int jobId, int instanceId)
{
  Job job(jobId);
  TramixDb::Transaction transaction;
  // Accepting and assigning share one transaction. If the chosen tour refuses the job, it returns
  // to Open in that same transaction.
  job.Accept();
  if (instanceId > -1 && !Instance(instanceId).AssignJob(jobId))
  {
    job.SetState(JobState::Open);
    return false;
  }
  return true;
}

void Instance::CancelJob(int jobId)
{
  Job job(jobId);
  TramixDb::Transaction transaction;
  const int instanceId = job.InstanceId();
  // The job leaves its tour before it is canceled. RemoveJob replans the remaining jobs, or
  // deletes a tour not started that has no job left.
  if (instanceId > -1)
    Instance(instanceId).RemoveJob(jobId);
  job.Cancel();
}

bool Instance::SetJobs(const JobIdList& jobIds, int driverAssignment)
{
  if (jobIds.IsEmpty())
    return false;
  Binding pair;
  StopList route;
  F::Array<F::DateTime> dates;
  // All planning runs before the transaction opens, so a failing plan leaves every row untouched.
  if (!this->PlanJobs(jobIds, driverAssignment, &pair, &route, &dates, nullptr, nullptr, nullptr))
    return false;

  TramixDb::Transaction transaction;
  const JobIdList current = this->JobIds();
  // An unchanged job set returns true and writes nothing: neither the plan nor driverAssignment is
  // stored.
  if (current.SameIds(jobIds))
    return true;
  // Jobs missing from the new list leave both this tour's id list and their own job record.
  for (int i = 0; i < current.Size(); ++i)
  {
    if (jobIds.Contains(current[i]))
      continue;
    Job job(current[i]);
    F_ASSERT_MSG(job.State() != JobState::Loaded, "loaded cargo stays on its tour");
    RemoveIdFromList(this->Row(), current[i], Attr::JobIdList);
    job.RemoveFromInstance();
  }
  for (int i = 0; i < jobIds.Size(); ++i)
  {
    if (current.Contains(jobIds[i]))
      continue;
    Job job(jobIds[i]);
    const int holder = job.InstanceId();
    // A job taken from another tour is first removed there, which replans that tour or deletes it.
    if (holder > -1 && holder != this->id)
      Instance(holder).RemoveJob(jobIds[i]);
    job.AssignToInstance(this->id);
    AddIdToList(this->Row(), jobIds[i], Attr::JobIdList);
  }
  this->Row().SetInt(Attr::DriverAssignment, driverAssignment);
  // StorePlan rewrites the job list from the route and, when this tour is the planning slot, opens
  // the next slot.
  this->StorePlan(route, dates, pair);
  return true;
}

void Instance::RemoveJob(int jobId)
{
  F::Printf("instance %d - remove job %d\n", this->id, jobId);
  Job job(jobId);
  const int instanceId = job.InstanceId();
  F_ASSERT_MSG(instanceId == this->Id(), "a tour removes only a job of its own");
  if (instanceId != this->Id())
    return;
  // A job on board stays with its vehicle.
  if (job.State() == JobState::Loaded)
    return;
  // The removal and the replan of the remaining jobs share one transaction.
  TramixDb::Transaction transaction;
  RemoveIdFromList(this->Row(), jobId, Attr::JobIdList);
  job.RemoveFromInstance();
  this->Replan();
}

void Instance::RemoveAllJobs()
{
  // Only a tour not under way, or an aborted one, may be emptied.
  const bool active = this->IsActive();
  const bool aborted = this->IsAborted();
  F_ASSERT_MSG(!active || aborted, "the jobs of a tour under way are removed only after it was aborted");
  if (active && !aborted)
    return;
  const JobIdList jobIds = this->JobIds();
  if (jobIds.IsEmpty())
    return;
  TramixDb::Transaction transaction;
  for (int i = 0; i < jobIds.Size(); ++i)
    Job(jobIds[i]).RemoveFromInstance();
  this->Row().SetString(Attr::JobIdList, F::String());
  // Replan returns at once for an aborted tour, which therefore keeps its stored route and dates.
  // A tour not started, now without jobs, is deleted.
  this->Replan();
}

void Instance::Replan()
{
  // An aborted tour is never replanned or deleted here.
  if (this->IsAborted())
    return;
  TramixDb::Transaction transaction;
  const JobIdList jobIds = this->JobIds();
  if (this->IsActive())
  {
    // A tour under way is re-routed from its current RoutePos. The stepper then runs it on from
    // now, with the queued state's time included.
    const StopList route = this->BuildRoute(jobIds, MapPosition(), 0);
    this->Row().SetString(Attr::Route, route.Encode());
    TourStepper stepper;
    this->InitStepper(stepper, Now(), true);
    F::DateTime arrival;
    F::Array<F::DateTime> dates;
    stepper.Run(&arrival, &dates, nullptr, nullptr);
    F_ASSERT_MSG(arrival < F::DateTime::MaxValue, "a replanned running tour reaches its last stop");
    // The crew drives the rest even when the tour has run past the pair's planned range (whose
    // text keeps whole hours).
    const Binding drivers = this->Drivers(false);
    // The binding is widened to cover the new dates, with the end rounded up to the hour. For a
    // binding of 06:00–18:00 and a last stop at 19:20, the stored range becomes 06:00–20:00.
    const F::DateTimeRange span(F::DateTime::Min(drivers.Since(), dates.Front()),
                                F::DateTime::Max(drivers.Until(), dates.Back().RoundUpToHour()));
    this->StorePlan(route, dates, drivers.WithRange(span));
    return;
  }
  if (!jobIds.IsEmpty())
  {
    const StopList route = this->BuildRoute(jobIds, MapPosition(), 0);
    const Binding drivers = this->Drivers(false);
    F::Array<F::DateTime> dates;
    // A tour not started keeps its pair and driving orders and searches for a new departure within
    // the pair's binding.
    if (drivers.Count() > 0 &&
        this->PlanSchedule(route, drivers, this->DriverAssignment(), F::DateTime::MinValue, &dates, nullptr, nullptr))
    {
      this->StorePlan(route, dates, drivers);
      return;
    }
    // The departure grid of the shorter route may miss the remaining windows: rather than
    // keep a schedule that no longer fits, the remaining jobs go back to the player.
    F::Warning("instance %d - remaining jobs no longer fit, tour dropped\n", this->id);
    // Every remaining job is released and the job list is cleared before the tour is deleted
    // below.
    for (int i = 0; i < jobIds.Size(); ++i)
      Job(jobIds[i]).RemoveFromInstance();
    this->Row().SetString(Attr::JobIdList, F::String());
  }
  // This is reached only by a tour not started: either it had no jobs, or its jobs were just
  // released.
  this->Delete(true);
}

F::DateTimeRange Instance::ReplanTimes(F::Array<F::DateTime>* outDates) const
{
  const Vehicle vehicle(this->VehicleId());
  const Binding drivers = this->Drivers(true);
  F_ASSERT_MSG(drivers.Count() > 0, "a scheduled tour has drivers bound on its vehicle");
  if (drivers.Count() == 0 || vehicle.MaxSpeed() <= 0.0f)
    return F::DateTimeRange();
  const int orders = this->DriverAssignment();
  // The allowed range has no end, so only the route's job windows bound the search. A route
  // without windows gets just one candidate, the allowed start.
  const F::DateTimeRange allowed(F::DateTime::Max(drivers.Since(), Now()), F::DateTime::MaxValue);
  return this->FindDeparture(this->Route(), allowed, vehicle.MaxSpeed(), TourStepper::SpeedingBonusOf(vehicle.Type()),
                             drivers.Id(1) != -1 ? 2 : 1, (orders & IgnoreDrivingTime) != 0,
                             (orders & IgnoreSpeedLimit) != 0, outDates, nullptr, nullptr);
}

int Instance::CostRates(float* outFixedRate, float* outConsumptionMin, float* outConsumptionMax) const
{
  const Vehicle vehicle(this->VehicleId());
  if (!vehicle.IsValid())
    return 0;
  // The array holds the vehicle and its coupled vehicle. An invalid coupled vehicle is skipped, so
  // the count is 1 or 2, and 0 for an invalid vehicle.
  const Vehicle vehicles[Const::MaxNumDrivers] = {vehicle, Vehicle(vehicle.ConnectionId())};
  int count = 0;
  for (const Vehicle& v : vehicles)
  {
    if (!v.IsValid())
      continue;
    // The fixed rate is scaled down to its estimated share; a rate of 0.5 per km becomes 0.3.
    outFixedRate[count] = v.FixedRatePerKm() * EstimatedFixedRateFactor;
    outConsumptionMin[count] = v.ConsumptionMin();
    outConsumptionMax[count] = v.ConsumptionMax();
    ++count;
  }
  return count;
}

void Instance::LoadFactors(float* outFactors, const JobIdList& loadedJobs) const
{
  const Vehicle vehicle(this->VehicleId());
  outFactors[0] = 0.0f;
  outFactors[1] = 0.0f;
  if (!vehicle.IsValid())
    return;
  const Vehicle partner(vehicle.ConnectionId());
  const Vehicle vehicles[2] = {vehicle, partner};
  const int count = partner.IsValid() ? 2 : 1;
  CargoAmount free[2];
  CargoAmount capacity[2];
  for (int v = 0; v < count; ++v)
  {
    // Free space starts at the full payload, with a perishable share when the vehicle can carry
    // perishable cargo.
    free[v] = CargoAmount(vehicles[v].Payload(true), vehicles[v].CanCarryPerishable());
    capacity[v] = free[v];
    // For a Container40 vehicle only the capacity is doubled, not the free space. With a payload
    // of 20 and 10 left free, the factor is 1 - 10/40 = 0.75.
    if (vehicles[v].Unit() == CargoUnit::Container40)
      capacity[v].Scale(2.0f);
  }
  for (int j = 0; j < loadedJobs.Size(); ++j)
  {
    const Job job(loadedJobs[j]);
    CargoAmount amount(job.Amount(true), job.IsPerishable());
    const int type = job.CargoType();
    // Only vehicles whose cargo type matches the job take any of its amount.
    const bool bothCarry = count == 2 && vehicles[0].CargoType() == type && vehicles[1].CargoType() == type;
    // Perishable cargo fills the second vehicle first when both vehicles carry its type. The loop
    // below then places any rest, starting from the first vehicle.
    if (job.IsPerishable() && bothCarry)
      TakeSpace(free[1], amount);
    for (int v = 0; v < count && amount.total > 0; ++v)
    {
      if (vehicles[v].CargoType() == type)
        TakeSpace(free[v], amount);
    }
    // An amount that finds no room is only reported; the factors are still computed from what was
    // placed.
    if (amount.total > 0)
      F::Warning("instance %d - job %d does not fit its vehicles\n", this->id, loadedJobs[j]);
  }
  for (int v = 0; v < count; ++v)
  {
    // A vehicle without capacity keeps factor 0. Each other vehicle gets its used share, clamped
    // to the range 0..1.
    if (capacity[v].total == 0)
      continue;
    const float factor = 1.0f - static_cast<float>(free[v].total) / static_cast<float>(capacity[v].total);
    outFactors[v] = std::min(1.0f, std::max(0.0f, factor));
  }
}

float Instance::RouteCosts(const StopList& route, bool trainedDriver) const
{
  if (route.IsEmpty())
    return 0.0f;
  float fixedRate[2];
  float consumptionMin[2];
  float consumptionMax[2];
  const int numVehicles = this->CostRates(fixedRate, consumptionMin, consumptionMax);
  // The first leg also pays for the distance driven but not yet paid. With 100 km driven, 80 km
  // paid and a 50 km first leg, that leg costs 70 km, and later legs cost only their own distance.
  const float kmDriven = this->Row().GetFloat(Attr::KmDriven);
  float km = kmDriven;
  float paid = std::min(kmDriven, this->Row().GetFloat(Attr::KmDrivenPayed));
  int loaded[Const::MaxNumJobs];
  int numLoaded = 0;
  // The cargo on board before the first stop seeds the loaded list.
  const JobIdList onBoard = this->LoadedJobIds();
  F_ASSERT_MSG(onBoard.Size() <= Const::MaxNumJobs, "at most two jobs are on board");
  for (int i = 0; i < onBoard.Size(); ++i)
    loaded[numLoaded++] = onBoard[i];

  Map* map = Map::Instance();
  float costs = 0.0f;
  // Each leg is costed for each vehicle with the load factors of the jobs on board while it is
  // driven. The stop at the leg's end then loads or unloads.
  for (int i = 0; i + 1 < route.Size(); ++i)
  {
    km += map->PositionDistance(route[i].pos, route[i + 1].pos);
    const float legKm = km - paid;
    paid = km;
    JobIdList jobs;
    jobs.Assign(loaded, numLoaded);
    float factors[2];
    this->LoadFactors(factors, jobs);
    for (int v = 0; v < numVehicles; ++v)
      costs += Vehicle::DrivingCosts(legKm, fixedRate[v], EstimatedFuelPrice, consumptionMin[v], consumptionMax[v],
                                     factors[v], trainedDriver);
    const MapStop& stop = route[i + 1];
    // A pickup adds its job to the load and a delivery removes it, so the next leg sees the
    // changed load.
    if (stop.type == StopType::Pickup && numLoaded < Const::MaxNumJobs)
      loaded[numLoaded++] = stop.id;
    else if (stop.type == StopType::Delivery)
    {
      int* end = std::remove(loaded, loaded + numLoaded, stop.id);
      numLoaded = static_cast<int>(end - loaded);
    }
  }
  return costs;
}

bool Instance::PlanWithJob(int jobId, StopList* outRoute, F::Array<F::DateTime>* outDates, F::TimeSpan* outLateness,
                           F::TimeSpan* outWait, float* outCosts, F::Array<F::DateTime>* outDepartures) const
{
  F_ASSERT_MSG(jobId > -1, "a job stop names its job");
  if (jobId < 0)
    return false;
  // Unlike assigning, planning asks no full tour, not even for a job of its own.
  if (this->IsFull())
    return false;
  const JobIdList jobs = this->JobIds();
  // A job already on the tour is answered from the estimated dates of the stored plan without
  // replanning. In that case outLateness, outWait and outCosts are left unset.
  if (jobs.Contains(jobId))
  {
    F::Array<F::DateTime> dates = this->EstimateStationDates(outRoute, outDepartures);
    if (outDates != nullptr)
      *outDates = dates;
    return true;
  }
  // Nothing is stored and no pair is returned; this only reports what adding the job would give.
  return this->PlanJobs(WithJob(jobs, jobId), this->DriverAssignment(), nullptr, outRoute, outDates, outLateness,
                        outWait, outCosts, outDepartures);
}

StopList Instance::RouteWithJob(int jobId) const
{
  F_ASSERT_MSG(jobId == -1 || this->HasRoomFor(jobId), "a route holds at most two jobs");
  // With jobId -1, or a job already listed, the route holds just the tour's own jobs.
  return this->BuildRoute(WithJob(this->JobIds(), jobId), MapPosition(), 0);
}

F::DateTimeRange Instance::RangeWithDrivers(const TimedIdList<Id2>& bindings) const
{
  const F::DateTimeRange scheduled = this->ScheduledTime();
  // A tour that is not scheduled or is running now, or an empty set of bindings, gives the empty
  // range.
  if (scheduled.IsEmpty() || scheduled.Includes(Now()) || bindings.IsEmpty())
    return F::DateTimeRange();
  F::Array<F::DateTime> dates;
  // The stored route is planned with no driving orders (0), so the speed limit and the driving
  // time both apply. The range runs from the first stop's arrival to the last.
  if (!this->ChooseDrivers(this->Route(), bindings, 0, nullptr, &dates, nullptr, nullptr) || dates.IsEmpty())
    return F::DateTimeRange();
  return F::DateTimeRange(dates.Front(), dates.Back());
}
} // namespace Game
