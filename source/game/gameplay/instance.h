#pragma once
// Game::Instance: a planned tour, its row (Game::InstanceRow) and its planning.
//
// Every vehicle owns a chain of tours in its "InstanceIdList": the scheduled ones and, always
// last, one unscheduled tour without jobs, the planning slot, on which the next tour is planned.
// Storing a plan on the slot schedules it and opens a new slot; a tour that loses its last job
// before it starts is deleted. Planning orders the job stops through the game map, searches a
// departure backwards from the jobs' windows with the tour stepper and picks the driver pair
// from the vehicle's free bindings. instancerow.cpp holds the row, instance.cpp the queries
// beyond it, instanceplan.cpp the planning and instancepush.cpp the rescheduling of a delayed tour.
#include "framework/attr/attrid.h"
#include "framework/time/datetime.h"
#include "framework/time/datetimerange.h"
#include "framework/time/timespan.h"
#include "game/db/idlist.h"
#include "game/db/tablerow.h"
#include "game/db/timedidlist.h"
#include "game/gameplay/drivingtime.h"
#include "game/gameplay/instancerow.h"
#include "game/gameplay/tourstepper.h"
#include "game/gameplay/types.h"
#include "game/map/maputil.h"

namespace Game
{
class Instance : public InstanceRow
{
public:
  /// The driving orders: bit 0 ignore the speed limit, bit 1 ignore the driving time.
  static constexpr int IgnoreSpeedLimit = 1;
  static constexpr int IgnoreDrivingTime = 2;
  /// The share of a vehicle's fixed rate per km in the estimated costs, and the fuel price.
  static constexpr float EstimatedFixedRateFactor = 0.6f;
  static constexpr float EstimatedFuelPrice = 1.4f;

  /// The handle of the row with the id; an empty handle when there is none.
  explicit Instance(int id);
  Instance(F::Ptr<F::Db::Dataset>& dataset, int rowIndex);

  /// Appends an unscheduled tour for the vehicle and lists it last in the vehicle's tours.
  static Instance Create(int vehicleId);

  // Derived queries.
  /// Aborted or disastrous; servicing or a major accident of an irreparable vehicle or without crew.
  bool IsAborted() const;
  /// The vehicle's coupled vehicle; -1 without a vehicle.
  int ConnectionId() const;
  bool VehicleAccepts(const Cargo& cargo) const;
  CargoAmount VehicleCapacity(const Cargo& cargo) const;
  /// The capacity of the combination for the cargo less what the tour's jobs of its type take.
  CargoAmount FreeCapacity(const Cargo& cargo) const;
  /// The jobs on board (loaded or loaded transfer).
  IdList<Const::MaxNumJobs> LoadedJobIds() const;
  bool CarriesHazardousCargo() const;
  /// True when nothing is on board, else the "CargoSecured" column.
  bool IsCargoSecured() const;
  /// A driver of the tour has overrun his day's or week's driving time.
  bool ExceedsDrivingTime() const;
  /// The drivers' records, in binding order: fresh at the date for a tour not started, else
  /// the staff rows' records.
  void DriverDrivingTimes(DrivingTime* outDrivingtime, const TimedIdList<Id2>::Binding& drivers,
                          F::DateTime date) const;
  /// Sets the stepper up for the tour at the date: route, vehicle speed, drivers, driving orders
  /// and, for a started tour, the driver at the wheel and the state with its remaining time
  /// (with withNextState, the queued state's time added).
  void InitStepper(TourStepper& stepper, F::DateTime date, bool withNextState) const;
  /// The driver pair: the stored one, or with fromVehicle the vehicle's free binding; none
  /// while the tour is not scheduled. A tour under way that has run past its planned span (the
  /// bindings count from today on, so none is left over it) keeps its stored crew.
  TimedIdList<Id2>::Binding Drivers(bool fromVehicle) const;
  /// The agreed payment of the current jobs.
  float TotalPayment() const;
  /// What the jobs handed over on this tour have earned.
  float EarnedPayment() const;
  /// The estimated driving costs of the route.
  float EstimatedCosts() const;
  /// The per-vehicle figures of the estimated costs (arrays of 2, the fixed rate already
  /// scaled); returns the number of vehicles of the combination.
  int CostRates(float* outFixedRate, float* outConsumptionMin, float* outConsumptionMax) const;
  /// The load factor of each vehicle of the combination with the jobs on board.
  void LoadFactors(float* outFactors, const IdList<Const::MaxNumJobs>& loadedJobs) const;
  /// The estimated arrival at each stop of the route; the route goes to outStations and the
  /// estimated departure from each stop, when a delivery is judged, to outDepartures.
  F::Array<F::DateTime> EstimateStationDates(StopList* outStations,
                                             F::Array<F::DateTime>* outDepartures = nullptr) const;
  /// The tour's span driven by the best pair of the bindings; empty when none fits, or for a
  /// tour that is not scheduled or runs now.
  F::DateTimeRange RangeWithDrivers(const TimedIdList<Id2>& bindings) const;
  /// The route of the tour's jobs with the job added (-1 adds nothing).
  StopList RouteWithJob(int jobId) const;
  /// Plans the tour as it would be with the job added, storing nothing; false when the job
  /// cannot be added. outDates receives the arrivals, outDepartures the departures from the
  /// stops. Every output may be null.
  bool PlanWithJob(int jobId, StopList* outRoute, F::Array<F::DateTime>* outDates, F::TimeSpan* outLateness,
                   F::TimeSpan* outWait, float* outCosts, F::Array<F::DateTime>* outDepartures = nullptr) const;

  // Changes, each in one transaction.
  /// The player takes the offer, which Job::CanAccept allows, on: it becomes a scheduled job of
  /// the company and, unless instanceId is -1, joins that planned tour. False, with the offer
  /// left open, when the tour cannot take it.
  static bool AcceptJob(int jobId, int instanceId);
  /// The player cancels the job, which Job::CanCancel allows: it leaves its planned tour and ends
  /// as canceled, with the fine the date costs.
  static void CancelJob(int jobId);
  /// New driving orders: the tour and the tours after it are planned again from now.
  void SetDriverAssignment(int value);
  /// Adds the job to the tour's jobs and plans them; false when they cannot be planned.
  bool AssignJob(int jobId);
  /// Plans the jobs with the driving orders and stores the plan; false (nothing changed) when
  /// they cannot be planned. A job of another planned tour moves here.
  bool SetJobs(const IdList<Const::MaxNumJobs>& jobIds, int driverAssignment);
  /// Takes the job off the tour and plans the rest again; a tour not started that loses its
  /// last job is deleted.
  void RemoveJob(int jobId);
  /// Takes every job off a tour that has not started or is aborted.
  void RemoveAllJobs();

  /// Re-times the tour as seen from the date and repairs the vehicle's plan around it: the later
  /// tours are emptied and planned again, servicing and vacations move out of the way, the
  /// drivers stay employed and bound. Returns the jobs that lost their tour and found none.
  F::Array<int> Push(F::DateTime date);

  // The planning steps.
  /// The stops of the jobs ordered from RoutePos to the end position (-1 invalid: headquarters).
  StopList BuildRoute(const IdList<Const::MaxNumJobs>& jobIds, const MapPosition& endPosition, int rank) const;
  // The planning steps give the arrivals at the stops (outDates) and, when asked, the
  // departures from them (outDepartures, TourStepper::Run).
  /// The earliest departure on the search grid whose run fits the allowed range and the jobs'
  /// windows; the empty range when none does.
  F::DateTimeRange FindDeparture(const StopList& route, const F::DateTimeRange& allowed, float speed,
                                 float speedingBonus, int numDrivers, bool ignoreDrivingTime, bool speeding,
                                 F::Array<F::DateTime>* outDates, F::TimeSpan* outLateness, F::TimeSpan* outWait,
                                 F::Array<F::DateTime>* outDepartures = nullptr) const;
  /// The schedule of the route with the pair: from a fixed departure (MinValue: searched).
  bool PlanSchedule(const StopList& route, const TimedIdList<Id2>::Binding& drivers, int driverAssignment,
                    F::DateTime fixedDeparture, F::Array<F::DateTime>* outDates, F::TimeSpan* outLateness,
                    F::TimeSpan* outWait, F::Array<F::DateTime>* outDepartures = nullptr) const;
  /// The first fitting pair, replaced by a later one with less lateness or less waiting.
  bool ChooseDrivers(const StopList& route, const TimedIdList<Id2>& candidates, int driverAssignment,
                     TimedIdList<Id2>::Binding* outPair, F::Array<F::DateTime>* outDates, F::TimeSpan* outLateness,
                     F::TimeSpan* outWait, F::Array<F::DateTime>* outDepartures = nullptr) const;
  /// Plans the jobs on this tour's vehicle; stores nothing.
  bool PlanJobs(const IdList<Const::MaxNumJobs>& jobIds, int driverAssignment, TimedIdList<Id2>::Binding* outPair,
                StopList* outRoute, F::Array<F::DateTime>* outDates, F::TimeSpan* outLateness, F::TimeSpan* outWait,
                float* outCosts, F::Array<F::DateTime>* outDepartures = nullptr) const;
  /// Writes the plan; on the planning slot a new slot is opened.
  void StorePlan(const StopList& route, const F::Array<F::DateTime>& dates, const TimedIdList<Id2>::Binding& drivers);
  /// Plans the tour again after jobs were removed; deletes a tour not started without jobs.
  void Replan();
  /// The departure search over the stored route from the drivers' start or now.
  F::DateTimeRange ReplanTimes(F::Array<F::DateTime>* outDates) const;
  /// The estimated driving costs of a route driven by this tour's vehicle.
  float RouteCosts(const StopList& route, bool trainedDriver) const;
};
} // namespace Game
