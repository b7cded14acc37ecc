// The scripted stand-ins of the simulation's handles.
#include "support/fakesimulation.h"

#include "game/db/datautil.h"
#include "game/db/gamecolumns.h"
#include "game/gameplay/instance.h"
#include "game/gameplay/job.h"
#include "game/gameplay/staff.h"
#include "game/gameplay/vehicle.h"

namespace TestSupport
{
// One world for the whole process, built on the first call; nothing here clears it, so a test sees
// what earlier tests left unless its fixture resets it.
FakeWorld& World()
{
  static FakeWorld world;
  return world;
}

// The stop times match the stops one to one, so the start stop takes the pickup time too: Plan(7,
// 10:00, 14:00) gives Start (job -1), Pickup 7 and Delivery 7 at 10:00, 10:00 and 14:00.
FakePlan Plan(int jobId, F::DateTime pickup, F::DateTime delivery, F::TimeSpan lateness, F::TimeSpan wait, float costs)
{
  FakePlan plan;
  plan.route.Append(MapStop(MapPosition(1), StopType::Start, -1));
  plan.route.Append(MapStop(MapPosition(2), StopType::Pickup, jobId));
  plan.route.Append(MapStop(MapPosition(3), StopType::Delivery, jobId));
  plan.stopTimes.Append(pickup);
  plan.stopTimes.Append(pickup);
  plan.stopTimes.Append(delivery);
  plan.lateness = lateness;
  plan.wait = wait;
  plan.costs = costs;
  return plan;
}
} // namespace TestSupport

using TestSupport::World;

namespace Game
{
// Each handle keeps only the id from Object, and every answer below looks that id up in the world;
// std::map's operator[] adds a default entry for an unscripted id, so such an instance answers
// vehicle -1, Inactive, no jobs and empty lists.
Instance::Instance(int id) : Object(id, TableId::Instance) {}

Instance::Instance(F::Ptr<F::Db::Dataset>& dataset, int rowIndex) : Object(dataset, rowIndex) {}

// Leaves both the row and the scripted entry in place.
void Instance::Delete(bool) {}

int Instance::VehicleId() const
{
  return World().instances[this->id].vehicleId;
}

F::DateTimeRange Instance::ScheduledTime() const
{
  return World().instances[this->id].scheduled;
}

bool Instance::IsScheduled() const
{
  // A test makes a tour unscheduled by leaving its scripted range empty.
  return !this->ScheduledTime().IsEmpty();
}

TourState::Code Instance::State() const
{
  return World().instances[this->id].state;
}

IdList<Const::MaxNumJobs> Instance::JobIds() const
{
  const std::vector<int>& jobs = World().instances[this->id].jobIds;
  IdList<Const::MaxNumJobs> ids;
  ids.Assign(jobs.data(), static_cast<int>(jobs.size()));
  return ids;
}

StopList Instance::Route() const
{
  return World().instances[this->id].route;
}

int Instance::DriverAssignment() const
{
  return World().instances[this->id].driverAssignment;
}

int Instance::CurrentDriver() const
{
  return World().instances[this->id].currentDriver;
}

F::DateTime Instance::WaitUntil() const
{
  return World().instances[this->id].waitUntil;
}

int Instance::NextState() const
{
  return World().instances[this->id].nextState;
}

F::TimeSpan Instance::NextDuration() const
{
  return World().instances[this->id].nextDuration;
}

void Instance::DriverDrivingTimes(DrivingTime* outDrivingtime, const TimedIdList<Id2>::Binding& drivers,
                                  F::DateTime) const
{
  // Copies one scripted driving time per bound driver, in binding order; the binding must not
  // count more than the MaxNumDrivers scripted entries, and the date is ignored.
  for (int i = 0; i < drivers.Count(); ++i)
    outDrivingtime[i] = World().instances[this->id].drivingTimes[i];
}

float Instance::PayedCosts() const
{
  return World().instances[this->id].payedCosts;
}

TimedIdList<Id2>::Binding Instance::Drivers(bool) const
{
  return World().instances[this->id].drivers;
}

float Instance::EstimatedCosts() const
{
  return World().instances[this->id].estimatedCosts;
}

// The stations are written only when the caller asks for them; the dates are returned either way.
F::Array<F::DateTime> Instance::EstimateStationDates(StopList* outStations) const
{
  const TestSupport::FakeInstance& instance = World().instances[this->id];
  if (outStations != nullptr)
    *outStations = instance.stations;
  return instance.stationDates;
}

// A job with no scripted plan gives false and leaves every output untouched; otherwise each output
// the caller passes gets that plan's value, and null outputs are skipped.
bool Instance::PlanWithJob(int jobId, StopList* outRoute, F::Array<F::DateTime>* outDates, F::TimeSpan* outLateness,
                           F::TimeSpan* outWait, float* outCosts) const
{
  const std::map<int, TestSupport::FakePlan>& plans = World().instances[this->id].plans;
  const auto plan = plans.find(jobId);
  if (plan == plans.end())
    return false;
  if (outRoute != nullptr)
    *outRoute = plan->second.route;
  if (outDates != nullptr)
    *outDates = plan->second.stopTimes;
  if (outLateness != nullptr)
    *outLateness = plan->second.lateness;
  if (outWait != nullptr)
    *outWait = plan->second.wait;
  if (outCosts != nullptr)
    *outCosts = plan->second.costs;
  return true;
}

Staff::Staff(F::Ptr<F::Db::Dataset>& dataset, int rowIndex) : Object(dataset, rowIndex) {}

void Staff::Delete(bool) {}

bool Staff::IsAvailable(const F::DateTimeRange&) const
{
  // The range is ignored; a staff member is available at every time or at none.
  return World().staff[this->id].available;
}

// A staff member on tour gets one entry that spans the whole asked range, with the value 1;
// otherwise the list is empty.
F::Array<ScheduleEntry> Staff::InstancesInRange(const F::DateTimeRange& range) const
{
  F::Array<ScheduleEntry> entries;
  if (World().staff[this->id].onTour)
    entries.Append(ScheduleEntry{range, 1});
  return entries;
}

Vehicle::Vehicle(int id) : Object(id, TableId::VehiclesFleet) {}

Vehicle::Vehicle(F::Ptr<F::Db::Dataset>& dataset, int rowIndex) : Object(dataset, rowIndex) {}

Vehicle::~Vehicle() = default;

void Vehicle::Delete(bool) {}

VehicleType::Code Vehicle::Type() const
{
  return World().vehicles[this->id].type;
}

float Vehicle::MaxSpeed() const
{
  return World().vehicles[this->id].maxSpeed;
}

// Counts every type whose code lies from Light to Heavy inclusive, so the default Heavy vehicle is
// a truck.
bool Vehicle::IsTruck() const
{
  const VehicleType::Code type = this->Type();
  return type >= VehicleType::Light && type <= VehicleType::Heavy;
}

int Vehicle::ConnectionId() const
{
  return World().vehicles[this->id].connectionId;
}

// The time is ignored here and in InstanceIdAt and DriverBindingAt, so one scripted answer holds
// at every moment.
bool Vehicle::IsOnTourAt(F::DateTime) const
{
  return World().vehicles[this->id].onTour;
}

bool Vehicle::CanConnect(int targetId) const
{
  return World().vehicles[this->id].connectable.count(targetId) > 0;
}

int Vehicle::InstanceIdAt(F::DateTime) const
{
  return World().vehicles[this->id].instanceAt;
}

F::Array<int> Vehicle::InstanceIdList() const
{
  F::Array<int> ids;
  for (int id : World().vehicles[this->id].instanceIds)
    ids.Append(id);
  return ids;
}

TimedIdList<Id2>::Binding Vehicle::DriverBindingAt(F::DateTime) const
{
  return World().vehicles[this->id].drivers;
}

// Records the slot, staff id and time range before it answers, so a test can check the calls even
// when a staff member is refused; a staff id is accepted only when it is in the bindable set.
bool Vehicle::CanBindDriver(int driverIndex, int staffId, bool, bool, TimedIdList<Id2>::Binding*,
                            F::Array<ScheduleEntry>*, F::DateTime since, F::DateTime until) const
{
  World().bindCalls.push_back({driverIndex, staffId, since, until});
  return World().vehicles[this->id].bindable.count(staffId) > 0;
}

// Always refuses and binds nothing, whatever is asked.
bool Vehicle::BindDriver(int, int, bool, bool, F::Array<int>*, F::DateTime, F::DateTime)
{
  return false;
}
} // namespace Game
