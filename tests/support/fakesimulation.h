#pragma once
// Stand-ins for the simulation's row handles, shared by every test and fuzz target that needs
// them until the simulation builds the real ones: the handles read their ids from the real
// rows, and every planning answer comes from a scripted world.
#include "framework/time/datetime.h"
#include "framework/time/datetimerange.h"
#include "framework/time/timespan.h"
#include "game/db/timedidlist.h"
#include "game/gameplay/drivingtime.h"
#include "game/gameplay/tourstepper.h"
#include "game/gameplay/types.h"
#include "game/map/maputil.h"

#include <map>
#include <set>
#include <vector>

namespace TestSupport
{
/// What Instance::PlanWithJob answers for one job.
struct FakePlan
{
  StopList route;
  F::Array<F::DateTime> stopTimes;
  F::TimeSpan lateness;
  F::TimeSpan wait;
  float costs = 0.0f;
};

struct FakeInstance
{
  int vehicleId = -1;
  F::DateTimeRange scheduled;
  Game::TourState::Code state = Game::TourState::Inactive;
  std::vector<int> jobIds;
  TimedIdList<Id2>::Binding drivers;
  float estimatedCosts = 0.0f;
  float payedCosts = 0.0f;
  StopList stations;
  F::Array<F::DateTime> stationDates;
  StopList route;
  int driverAssignment = 0;
  int currentDriver = 0;
  F::DateTime waitUntil = F::DateTime::MinValue;
  int nextState = -1;
  F::TimeSpan nextDuration;
  /// What DriverDrivingTimes hands out, in binding order.
  DrivingTime drivingTimes[Game::Const::MaxNumDrivers];
  /// Jobs without an entry cannot be added.
  std::map<int, FakePlan> plans;
};

struct FakeVehicle
{
  Game::VehicleType::Code type = Game::VehicleType::Heavy;
  float maxSpeed = 80.0f;
  int connectionId = -1;
  bool onTour = false;
  std::set<int> connectable;
  int instanceAt = -1;
  std::vector<int> instanceIds;
  TimedIdList<Id2>::Binding drivers;
  /// Staff ids that CanBindDriver accepts; -1 lets the slot stay empty.
  std::set<int> bindable;
};

struct FakeStaff
{
  bool available = true;
  bool onTour = false;
};

struct FakeWorld
{
  std::map<int, FakeInstance> instances;
  std::map<int, FakeVehicle> vehicles;
  std::map<int, FakeStaff> staff;
  /// The arguments of every CanBindDriver call: slot, staff id, since, until.
  struct BindCall
  {
    int driverIndex;
    int staffId;
    F::DateTime since;
    F::DateTime until;
  };
  std::vector<BindCall> bindCalls;
};

/// The world of the running test; reset by each test's fixture.
FakeWorld& World();

/// A delivery of the job at the city, and the times at the stops of a pickup-delivery route.
FakePlan Plan(int jobId, F::DateTime pickup, F::DateTime delivery, F::TimeSpan lateness = F::TimeSpan(),
              F::TimeSpan wait = F::TimeSpan(), float costs = 0.0f);
} // namespace TestSupport
