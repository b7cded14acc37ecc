// The planning queries: the simulation decides which rows qualify and in which order, the
// database then fetches exactly those rows.
#include "game/gameplay/planningqueries.h"

#include "framework/core/debug.h"
#include "game/db/dataselection.h"
#include "game/db/datautil.h"
#include "game/db/gamecolumns.h"
#include "game/db/liverows.h"
#include "game/db/tramixdb.h"
#include "game/gameplay/instance.h"
#include "game/gameplay/job.h"
#include "game/gameplay/map.h"
#include "game/gameplay/session.h"
#include "game/gameplay/staff.h"
#include "game/gameplay/vehicle.h"

#include <tuple>

namespace
{
/// Visits a handle on every row of the table's dataset that is not marked deleted, in row order.
template<class Handle, class Visit>
void WalkRows(const F::Ptr<F::Db::Dataset>& table, Visit visit)
{
  // A local copy is needed because the handle constructor takes a non-const pointer reference.
  F::Ptr<F::Db::Dataset> dataset = table;
  // LiveRows yields the indices of the rows not marked deleted; each handle is a detached one that
  // reads the row's id.
  for (int row : DataUtil::LiveRows(dataset->Values()))
  {
    Handle handle(dataset, row);
    visit(handle);
  }
}

/// A job taken on but not yet on a tour.
bool IsWaitingForTour(const Game::Job& job)
{
  const Game::JobState::Code state = job.State();
  return Game::JobState::IsAccepted(state) && Game::JobState::IsBeforeTour(state);
}

/// When the client will judge the job's delivery on the route: at the departure from its
/// delivery stop, after any wait and the hour of unloading, as the running tour judges it. The
/// arrival would pass as on time a tour that arrives in the window's last hour or after the
/// working day, which the client then pays as late.
F::DateTime DeliveryTime(const StopList& route, const F::Array<F::DateTime>& departures, int jobId)
{
  // The departures run parallel to the route's stops; a shorter array means the delivery stop has
  // no estimate, and MinValue is returned.
  const int index = route.Find(StopType::Delivery, jobId);
  F_ASSERT_MSG(index != -1, "a planned route holds the job's delivery");
  // A stop without an estimated time has none.
  return index < departures.Size() ? departures[index] : F::DateTime::MinValue;
}
} // namespace

namespace Game::PlanningQueries
{
bool JobSchedule::operator<(const JobSchedule& other) const
{
  // The id comes last so that plans equal in both times still order the same way every time.
  return std::tie(this->firstPlanTime, this->deliveryTime, this->jobId) <
         std::tie(other.firstPlanTime, other.deliveryTime, other.jobId);
}

bool VehicleJobSchedule::operator<(const VehicleJobSchedule& other) const
{
  return std::tie(this->firstPlanTime, this->deliveryTime, this->instanceId, this->jobId) <
         std::tie(other.firstPlanTime, other.deliveryTime, other.instanceId, other.jobId);
}

bool InstanceSchedule::operator<(const InstanceSchedule& other) const
{
  // Delivery time leads here, so the per-vehicle pass in QueryInstancesForJob meets each vehicle's
  // earliest-delivering tour first.
  return std::tie(this->deliveryTime, this->firstPlanTime, this->secondPlanTime, this->instanceId, this->vehicleId,
                  this->costEstimate) < std::tie(other.deliveryTime, other.firstPlanTime, other.secondPlanTime,
                                                 other.instanceId, other.vehicleId, other.costEstimate);
}

F::Ptr<F::Db::Dataset> QueryAssignableVehicles(int vehicleId, const F::Array<int>& excludedIds,
                                                         F::Ptr<F::Db::Dataset>& out)
{
  // The caller's dataset is reused when given, and is filled from the ids chosen below.
  F::Ptr<F::Db::Dataset> ds = TramixDb::Instance()->QueryDataset(TableId::VehiclesFleet, out);
  Game::Vehicle vehicle(vehicleId);
  const int partnerId = vehicle.ConnectionId();
  bool searching = false;
  // Light vehicles and invalid types leave searching false, so the id list stays empty.
  switch (vehicle.Type())
  {
  case Game::VehicleType::Light:
    break;
  case Game::VehicleType::Medium:
  case Game::VehicleType::Heavy:
  case Game::VehicleType::Trailer:
  case Game::VehicleType::Semi:
    searching = true;
    break;
  default:
    F::Error("PlanningQueries::QueryAssignableVehicles: Invalid vehicle type!");
    break;
  }

  F::Array<int> ids;
  // A vehicle on a tour right now gets no candidates.
  if (searching && !vehicle.IsOnTourAt(Now()))
  {
    WalkRows<Game::Vehicle>(TramixDb::Instance()->Data(TableId::VehiclesFleet), [&](const Game::Vehicle& candidate) {
      const int id = candidate.Id();
      // A candidate counts as free when it is uncoupled or is already this vehicle's partner, so
      // the current partner stays in the list.
      const bool free = candidate.ConnectionId() == -1 || id == partnerId;
      if (free && !excludedIds.Contains(id) && vehicle.CanConnect(id))
        ids.Append(id);
    });
  }
  if (DataUtil::FilterToIds(ids, ds))
  {
    ds->Sort()->Clear();
    ds->Sort()->AddOrder(Attr::TypeId, false);
    ds->Sort()->AddOrder(Attr::Registration, false);
    ds->PerformQuery();
  }
  return ds;
}

F::Ptr<F::Db::Dataset> QueryJobsForInstance(int instanceId, F::Dictionary<int, F::DateTime>* deliveryTimes,
                                                      F::Ptr<F::Db::Dataset>& out)
{
  F::Ptr<F::Db::Dataset> ds = TramixDb::Instance()->QueryDataset(TableId::JobsCurrent, out);
  F::Array<int> ids;
  // With a negative id, the id list stays empty and the dictionary is left as it was.
  if (instanceId >= 0)
  {
    const Game::Instance instance(instanceId);
    F::Array<JobSchedule> schedules;
    WalkRows<Game::Job>(TramixDb::Instance()->Data(TableId::JobsCurrent), [&](const Game::Job& job) {
      if (!IsWaitingForTour(job))
        return;
      StopList route;
      F::Array<F::DateTime> departures;
      F::TimeSpan firstPlanTime;
      // PlanWithJob reports whether the job fits into the tour, and gives the route, the lateness
      // figure and the departures; InsertSorted keeps the schedules best plan first, and the ids
      // follow that order.
      if (instance.PlanWithJob(job.Id(), &route, nullptr, &firstPlanTime, nullptr, nullptr, &departures))
        schedules.InsertSorted({firstPlanTime, DeliveryTime(route, departures, job.Id()), job.Id()});
    });
    if (deliveryTimes != nullptr)
      deliveryTimes->Clear();
    for (const JobSchedule& schedule : schedules)
    {
      ids.Append(schedule.jobId);
      if (deliveryTimes != nullptr)
        (*deliveryTimes)[schedule.jobId] = schedule.deliveryTime;
    }
  }
  return DataUtil::SelectInListOrder(ids, ds);
}

F::Ptr<F::Db::Dataset> QueryJobsForVehicle(int vehicleId, F::DateTime date,
                                                     F::Dictionary<int, JobDate>& jobDates,
                                                     F::Ptr<F::Db::Dataset>& out)
{
  F::Ptr<F::Db::Dataset> ds = TramixDb::Instance()->QueryDataset(TableId::JobsCurrent, out);
  const Game::Vehicle vehicle(vehicleId);
  F_ASSERT(vehicle.IsTruck());

  // The tour at the date; when the truck is idle then (its next, unscheduled tour), also the
  // scheduled tour nearest to the date.
  F::Array<int> candidates;
  const int currentId = vehicle.InstanceIdAt(date);
  // The candidates are at most two: the tour at the date and, for an idle truck, one scheduled
  // tour.
  candidates.Append(currentId);
  if (Game::Instance(currentId).ScheduledTime().IsEmpty())
  {
    int choice = -1;
    F::DateTime latestStartBefore = F::DateTime::MinValue;
    const F::Array<int> instanceIds = vehicle.InstanceIdList();
    for (int id : instanceIds)
    {
      const F::DateTimeRange range = Game::Instance(id).ScheduledTime();
      if (range.IsEmpty())
        continue;
      if (range.since >= date)
      {
        choice = id;
      }
      else if (choice == -1 || range.since > latestStartBefore)
      {
        choice = id;
        latestStartBefore = range.since;
      }
    }
    if (choice != -1)
      candidates.Append(choice);
  }

  F::Array<VehicleJobSchedule> schedules;
  WalkRows<Game::Job>(TramixDb::Instance()->Data(TableId::JobsCurrent), [&](const Game::Job& job) {
    if (!IsWaitingForTour(job))
      return;
    int winnerId = -1;
    F::TimeSpan winnerAdded;
    F::DateTime winnerFirst;
    F::DateTime winnerLast;
    F::TimeSpan winnerPlanTime;
    F::DateTime winnerDelivery;
    for (int candidateId : candidates)
    {
      const Game::Instance instance(candidateId);
      StopList route;
      F::Array<F::DateTime> stopTimes;
      F::Array<F::DateTime> departures;
      F::TimeSpan planTime;
      // A plan without stop times cannot be measured and is skipped.
      if (!instance.PlanWithJob(job.Id(), &route, &stopTimes, &planTime, nullptr, nullptr, &departures) ||
          stopTimes.IsEmpty())
        continue;
      const F::DateTime first = stopTimes.Front();
      const F::DateTime last = stopTimes.Back();
      // For an unscheduled tour the cost is the whole span of the plan. For a scheduled one it is
      // the growth: a 6 h tour that lasts 8 h with the job adds 2 h.
      F::TimeSpan added = last - first;
      const F::DateTimeRange current = instance.ScheduledTime();
      if (!current.IsEmpty())
      {
        if (added < current.Duration())
          F::Warning("instance %d: duration with additional job is less than current\n", candidateId);
        added = added + -current.Duration();
      }
      // The strict comparison keeps the earlier candidate on a tie, so the tour at the date wins
      // over the other tour.
      if (winnerId == -1 || added < winnerAdded)
      {
        winnerId = candidateId;
        winnerAdded = added;
        winnerFirst = first;
        winnerLast = last;
        winnerPlanTime = planTime;
        winnerDelivery = DeliveryTime(route, departures, job.Id());
      }
    }
    if (winnerId == -1)
      return;
    // The job shows on every day the grown tour touches.
    if (F::DateTimeRange(winnerFirst, winnerLast).ToWholeDays().Includes(date))
      schedules.InsertSorted({winnerPlanTime, winnerDelivery, winnerId, job.Id()});
  });

  // The dictionary is cleared on every call and filled in the order of VehicleJobSchedule.
  jobDates.Clear();
  F::Array<int> ids;
  for (const VehicleJobSchedule& schedule : schedules)
  {
    ids.Append(schedule.jobId);
    jobDates[schedule.jobId] = JobDate{schedule.instanceId, schedule.deliveryTime};
  }
  return DataUtil::SelectInListOrder(ids, ds);
}

F::Ptr<F::Db::Dataset> QueryInstancesForJob(int jobId, F::Dictionary<int, InstanceStart>* starts,
                                                      F::Ptr<F::Db::Dataset>& out)
{
  F::Ptr<F::Db::Dataset> ds = TramixDb::Instance()->QueryDataset(TableId::Instance, out);
  // A negative job id selects no rows and leaves the dictionary as it was.
  if (jobId < 0)
  {
    DataUtil::SelectNone(ds);
    return ds;
  }

  F::Array<int> ids;
  F::Array<int> usedVehicles;
  F::Array<InstanceSchedule> schedules;
  WalkRows<Game::Instance>(TramixDb::Instance()->Data(TableId::Instance), [&](const Game::Instance& instance) {
    // A tour that already carries the job is listed first, in row order, and claims its vehicle so
    // that no other tour of that vehicle is offered. Its delivery time comes from the tour's own
    // estimate, and its costs are the estimated plus the paid costs.
    if (instance.JobIds().Contains(jobId))
    {
      ids.Append(instance.Id());
      usedVehicles.Append(instance.VehicleId());
      if (starts != nullptr)
      {
        StopList stations;
        F::Array<F::DateTime> departures;
        instance.EstimateStationDates(&stations, &departures);
        (*starts)[instance.Id()] =
          InstanceStart{DeliveryTime(stations, departures, jobId), instance.EstimatedCosts() + instance.PayedCosts()};
      }
      return;
    }
    // Only tours not yet started are offered for the job.
    if (instance.State() != Game::TourState::Inactive)
      return;
    StopList route;
    F::Array<F::DateTime> departures;
    F::TimeSpan firstPlanTime;
    F::TimeSpan secondPlanTime;
    float costs = 0.0f;
    // The costs are computed only when a dictionary will take them.
    if (instance.PlanWithJob(jobId, &route, nullptr, &firstPlanTime, &secondPlanTime,
                             starts != nullptr ? &costs : nullptr, &departures))
    {
      schedules.InsertSorted({DeliveryTime(route, departures, jobId), firstPlanTime, secondPlanTime, instance.Id(),
                              instance.VehicleId(), costs});
    }
  });

  // Each vehicle offers at most one tour: the one that delivers earliest.
  for (const InstanceSchedule& schedule : schedules)
  {
    // Example: vehicle 5 has tour A delivering at 10:00 and tour B at 12:00; A comes first in the
    // sorted schedules, so A is listed and B is skipped.
    if (usedVehicles.Contains(schedule.vehicleId))
      continue;
    ids.Append(schedule.instanceId);
    usedVehicles.Append(schedule.vehicleId);
    if (starts != nullptr)
      (*starts)[schedule.instanceId] = InstanceStart{schedule.deliveryTime, schedule.costEstimate};
  }
  return DataUtil::SelectInListOrder(ids, ds);
}

JobEstimate EstimateJob(int jobId, int instanceId, const F::Dictionary<int, InstanceStart>& starts)
{
  JobEstimate result;
  // Without a job or a tour (the "no vehicle" entry) nothing is estimated.
  if (jobId == -1 || instanceId == -1 || !starts.Contains(instanceId))
    return result;
  TramixDb* db = TramixDb::Instance();
  if (!db->HasRow(TableId::JobsCurrent, jobId) || !db->HasRow(TableId::Instance, instanceId))
    return result;
  const Game::Instance instance(instanceId);
  // The suggestions hold only tours with room for the job; one that filled up since has none.
  if (!instance.HasRoomFor(jobId))
    return result;
  const IdList<Game::Const::MaxNumJobs> tourJobs = instance.JobIds();
  F::Array<int> jobs;
  // The tour's jobs are copied into an array so that the job being estimated can be appended.
  for (int i = 0; i < tourJobs.Size(); ++i)
    jobs.Append(tourJobs[i]);
  // A job the tour carries counts once.
  if (!tourJobs.Contains(jobId))
    jobs.Append(jobId);

  const InstanceStart& start = starts.ValueOf(instanceId);
  Game::Map* map = Game::Map::Instance();
  float total = 0.0f;
  float own = 0.0f;
  float payment = 0.0f;
  for (int i = 0; i < jobs.Size(); ++i)
  {
    const Game::Job job(jobs[i]);
    // The shares use the straight pickup-to-delivery distance of each job, not the tour's actual
    // route.
    const float distance = map->Distance(job.PickupCityId(), job.DeliveryCityId());
    total += distance;
    if (jobs[i] == jobId)
    {
      own = distance;
      // The payment is the one the job would earn if delivered at the tour's estimated delivery
      // time.
      job.DeliveryResult(start.deliveryTime, &payment);
    }
  }
  for (int doneId : instance.HandledJobIds())
  {
    const TableRow done = db->FindTableRow(TableId::JobsDone, doneId);
    // A job id missing from the done table gives a row without the column, and that job is
    // ignored.
    if (done.HasColumn(Attr::PickupCityId))
      total += map->Distance(done.GetInt(Attr::PickupCityId), done.GetInt(Attr::DeliveryCityId));
  }
  // No distance at all would divide by zero, so the estimate stays zero.
  if (total <= 0.0f)
    return result;
  // Example: own 100 km of 400 km total and a tour estimate of 800 gives a cost of 200; with a
  // payment of 500, the gain is 300.
  result.cost = own / total * start.costEstimate;
  result.gain = payment - result.cost;
  return result;
}

F::Ptr<F::Db::Dataset> QueryAvailableStaff(const F::DateTimeRange& fromUntil, int excludedId,
                                                     F::Ptr<F::Db::Dataset>& out)
{
  F_ASSERT(!fromUntil.IsEmpty());
  F::Ptr<F::Db::Dataset> ds = TramixDb::Instance()->QueryDataset(TableId::StaffHired, out);
  F::Array<int> ids;
  WalkRows<Game::Staff>(TramixDb::Instance()->Data(TableId::StaffHired), [&](const Game::Staff& staff) {
    // An employee must be available over the whole range and have no tour overlapping it.
    if (staff.Id() != excludedId && staff.IsAvailable(fromUntil) && staff.InstancesInRange(fromUntil).IsEmpty())
      ids.Append(staff.Id());
  });
  if (DataUtil::FilterToIds(ids, ds))
  {
    // The sort is cleared so that no order from an earlier use of the caller's dataset carries
    // over.
    ds->Sort()->Clear();
    ds->PerformQuery();
  }
  return ds;
}

F::Ptr<F::Db::Dataset> QueryAssignableDrivers(int vehicleId, int driverIndex, F::DateTime date,
                                                        bool* canStayEmpty, F::Ptr<F::Db::Dataset>& out)
{
  F_ASSERT((driverIndex >= 0) && (driverIndex < Game::Const::MaxNumDrivers));
  F::Ptr<F::Db::Dataset> ds = TramixDb::Instance()->QueryDataset(TableId::StaffHired, out);
  bool mayStayEmpty = true;
  int assignedId = -1;
  F::Array<int> ids;
  // Without a vehicle no one is listed and the slot may stay empty.
  if (vehicleId > -1)
  {
    const Game::Vehicle vehicle(vehicleId);
    // The driver currently bound to this seat at the date, or -1.
    assignedId = vehicle.DriverBindingAt(date).Id(driverIndex);
    const Game::Instance instance(vehicle.InstanceIdAt(date));
    if (!instance.ScheduledTime().IsEmpty())
    {
      F_ASSERT_MSG(!instance.IsScheduled() || (assignedId == instance.Drivers(false).Id(driverIndex)),
                   "a scheduled tour's crew is its vehicle's driver binding");
    }
    if (instance.State() != Game::TourState::Inactive)
    {
      // A tour under way keeps its crew.
      if (assignedId != -1)
        ids.Append(assignedId);
      mayStayEmpty = false;
    }
    else
    {
      // Binding is tested from the date with no end, so a candidate must fit every later use of
      // the seat.
      const F::DateTime until = F::DateTime::MaxValue;
      WalkRows<Game::Staff>(TramixDb::Instance()->Data(TableId::StaffHired), [&](const Game::Staff& staff) {
        const int id = staff.Id();
        // The assigned driver is listed even when the binding test, which would count them,
        // rejects them.
        if (id == assignedId || vehicle.CanBindDriver(driverIndex, id, false, false, nullptr, nullptr, date, until))
          ids.Append(id);
      });
      // Binding -1 tests whether the vehicle can do without a driver in this seat.
      mayStayEmpty = vehicle.CanBindDriver(driverIndex, -1, false, false, nullptr, nullptr, date, until);
    }
  }
  if (DataUtil::FilterToIds(ids, ds))
  {
    ds->Sort()->Clear();
    if (assignedId != -1)
      ds->Sort()->AddEqualOrder(F::Attr::Attribute(Attr::Id, assignedId));
    ds->PerformQuery();
  }
  if (canStayEmpty != nullptr)
    *canStayEmpty = mayStayEmpty;
  return ds;
}

F::Ptr<F::Db::Dataset> QueryStartedInstances(F::Ptr<F::Db::Dataset>& out)
{
  F::Ptr<F::Db::Dataset> ds = TramixDb::Instance()->QueryDataset(TableId::Instance, out);
  F::Array<int> ids;
  WalkRows<Game::Instance>(TramixDb::Instance()->Data(TableId::Instance), [&](const Game::Instance& instance) {
    // Any state other than Inactive counts as started.
    if (instance.State() != Game::TourState::Inactive)
      ids.Append(instance.Id());
  });
  if (DataUtil::FilterToIds(ids, ds))
    ds->PerformQuery();
  return ds;
}
} // namespace Game::PlanningQueries
