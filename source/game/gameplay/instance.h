#pragma once
// Game::Instance: the handle of a planned tour, a row of "Instance".
#include "framework/time/datetime.h"
#include "framework/time/datetimerange.h"
#include "framework/time/timespan.h"
#include "game/db/idlist.h"
#include "game/db/timedidlist.h"
#include "game/gameplay/drivingtime.h"
#include "game/gameplay/object.h"
#include "game/gameplay/tourstepper.h"
#include "game/gameplay/types.h"
#include "game/map/maputil.h"

namespace Game
{
class Instance : public Object
{
public:
  /// The handle of the row with the id; an empty handle when there is none.
  explicit Instance(int id);
  Instance(F::Ptr<F::Db::Dataset>& dataset, int rowIndex);

  void Delete(bool commit) override;

  int VehicleId() const;
  /// [DateFrom, DateUntil); empty while the instance is not scheduled.
  F::DateTimeRange ScheduledTime() const;
  /// DateFrom < DateUntil.
  bool IsScheduled() const;
  TourState::Code State() const;
  /// The stop list of the "Route" column.
  StopList Route() const;
  /// Driving orders: bit 0 ignore the speed limit, bit 1 ignore the driving time.
  int DriverAssignment() const;
  /// The index of the driver at the wheel.
  int CurrentDriver() const;
  /// The end of the current timed state.
  F::DateTime WaitUntil() const;
  /// The state queued after the current one; -1 for none.
  int NextState() const;
  F::TimeSpan NextDuration() const;
  /// The drivers' records, in binding order: fresh at the date for a tour not started, else
  /// the staff rows' records.
  void DriverDrivingTimes(DrivingTime* outDrivingtime, const TimedIdList<Id2>::Binding& drivers,
                          F::DateTime date) const;
  /// Sets the stepper up for the tour at the date: route, vehicle speed, drivers, driving orders
  /// and, for a started tour, the driver at the wheel and the state with its remaining time
  /// (with withNextState, the queued state's time added).
  void InitStepper(TourStepper& stepper, F::DateTime date, bool withNextState) const;
  IdList<Const::MaxNumJobs> JobIds() const;
  float PayedCosts() const;
  /// The driver pair: the stored one, or with fromVehicle the vehicle's free binding.
  TimedIdList<Id2>::Binding Drivers(bool fromVehicle) const;
  /// The estimated driving costs of the route.
  float EstimatedCosts() const;
  /// The estimated date at each stop of the route; the route goes to outStations.
  F::Array<F::DateTime> EstimateStationDates(StopList* outStations) const;
  /// Plans the tour as it would be with the job added, storing nothing; false when the job
  /// cannot be added. Every output may be null.
  bool PlanWithJob(int jobId, StopList* outRoute, F::Array<F::DateTime>* outDates, F::TimeSpan* outLateness,
                   F::TimeSpan* outWait, float* outCosts) const;
};
} // namespace Game
