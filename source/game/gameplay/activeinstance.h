#pragma once
// Game::ActiveInstance: the handle of a running tour, a planned tour ("Instance" row) bound to
// the running data that the game manager keeps for it while it is on the road.
//
// The row is the persistent truth. While the tour runs, the manager steps it once per game
// minute (OnUpdate) from where it last stood to the game's now, in updates of less than a game
// hour each however much time the clock hands over: a tour stepper moves the vehicle along the
// stop list, the tour's own Game::Tour follows it (a map view only shows that tour, so tours
// run without one), kilometres are counted, the vehicle wears, road events may strike and the
// stops load and deliver the jobs. Before a save, and whenever a reader needs the row up to date, the running state is
// written back (Store); after loading it is rebuilt from the row (Resume), and after a pause
// only when its number of stops changed meanwhile. activeinstance.cpp holds the running
// tour, roadevents.cpp its stops, police checks and accidents; runningtours.h keeps the tours
// under way.
#include "framework/core/ptr.h"
#include "framework/time/datetime.h"
#include "framework/time/timespan.h"
#include "framework/util/array.h"
#include "game/db/paramtext.h"
#include "game/gameplay/instance.h"
#include "game/gameplay/job.h"
#include "game/gameplay/tour.h"
#include "game/gameplay/tourstepper.h"
#include "game/map/maputil.h"

#include <memory>

namespace Game
{
class Vehicle;

/// The running data of one tour, owned by the running tours (runningtours.h) from Start to Finish.
struct ActiveInstanceData
{
  int instanceId = -1;
  /// From Start until Resume, and again while the manager has suspended the tours.
  bool suspended = true;
  TourStepper stepper;
  /// Kilometres driven on this tour.
  float kmDriven = 0.0f;
  /// kmDriven at the last road-event check.
  float lastInterruptCheck = 0.0f;
  /// The tour's way, owned here; a map view shows it.
  F::Ptr<Tour> tour;
  /// The number of stops the stepper was built for; 0 forces a rebuild.
  int stopCount = 0;
};

class ActiveInstance : public Instance
{
public:
  using Data = ActiveInstanceData;

  /// The running data of a tour whose departure has come, suspended.
  static std::unique_ptr<Data> Start(int id);
  /// Ends a running tour and frees its data; with pay its fuel and distance costs are booked.
  static void Finish(std::unique_ptr<Data> d, bool pay);

  /// The handle of a running tour; with store, a tour that is not suspended writes its running
  /// state into the row first. Asserts that the tour runs.
  ActiveInstance(int id, bool store);
  ActiveInstance(int id, Data* data);

  bool IsSuspended() const { return this->d->suspended; }
  Data* GetData() const { return this->d; }
  /// Rebuilds the running state from the row; a tour that never ran starts now.
  void Resume();
  /// Writes the running state into the row and the drivers' driving times into their rows.
  void Store();
  /// Rebuilds the stepper and the tour when the number of stops changed.
  void RebuildTour(F::DateTime date);
  /// The stops still ahead, led by the current position while the vehicle is on the road, or by
  /// the place of a stop it stands at after leaving it.
  StopList RemainingRoute() const;
  /// The stop at which the vehicle stands, or the empty stop.
  MapStop CurrentStop() const;
  /// Steps the tour to the game's now; returns the tour's state.
  TourState::Code OnUpdate();

  // Column writers.
  void SetTourState(TourState::Code state);
  void SetNextState(int state, F::TimeSpan duration);
  void SetWaitUntil(F::DateTime date);
  void SetKmDriven(float km);
  void SetLastInterruptCheck(float v);
  /// Puts the vehicle into the workshop for a following servicing of the duration.
  void StartServicing(F::TimeSpan duration);
  bool HasJobAssigned(int jobId) const;

  // Stops and road events (roadevents.cpp).
  void OnArrival(const MapStop& stop);
  void OnDeparture(const MapStop& stop, TourState::Code prevState);
  /// Ends a job of the tour with the state when the tour leaves its stop, and files it under
  /// the tour's handled jobs.
  void FinishJob(JobState::Code state, int jobId);
  /// Collects the costs of the kilometres since the last collection.
  void PayDrivingCosts();
  /// May put the tour into a police or accident state and push its schedule.
  TourState::Code CheckRoadEvents();
  /// A police check at this road-event check, by PoliceCheckChance.
  bool RollPoliceCheck();
  /// 0 none, 1 minor, 2 major, 3 disastrous.
  int RollAccident();
  /// The chances of a police check and of an accident (before its severity) at a check: by the
  /// combination's condition, the cargo, the orders, the driver at the wheel, the kilometres
  /// and the events so far on this tour.
  double PoliceCheckChance() const;
  double AccidentChance() const;
  /// delay receives how long the vehicle is held (stop and workshop).
  TourState::Code PoliceCheck(F::TimeSpan* delay);
  TourState::Code Accident(int kind, F::TimeSpan* delay);
  /// Moves this tour and the ones after it by the delay.
  void Push(F::TimeSpan delay);
  /// Cuts the tour at the vehicle's position; it ends at the date.
  void EndTourHere(F::DateTime date);
  /// Queues the insurance's refund of a repair of the vehicle for a week later: the cost, or
  /// half of it under partial insurance, rounded up to whole hundreds and at most the cost.
  void BookRepairInsurance(int vehicleId, float cost);
  void BookTotalLossInsurance(int vehicleId);

private:
  /// How the log dates a tour's events: its game time, to the minute.
  static const char* const EventTimeFormat;
  /// The vehicle and its coupled one, as far as they exist.
  F::Array<int> VehicleIds() const;
  F::Array<int> JobIdArray() const;
  /// A chance scaled by the kilometres (a saw tooth of the period, at least the floor) and by the
  /// events so far: each earlier one of the same kind, and each of both kinds (0.8), at least the
  /// minimum.
  double ScaledChance(double p, double kmPeriod, double kmFloor, double perSameEvent, int sameEvents,
                      double minimum) const;
  /// The driver at the wheel as the row last stored it.
  int RollDriverId() const;
  /// Loaded cargo is left at the vehicle's position for another tour.
  void MarkJobsTransferable();
  void MarkJobTransferable(int jobId);
  /// Takes every job off the tour for other tours; none may be loaded.
  void HandBackJobs();
  // The steps of a game minute (activeinstance.cpp).
  /// One update: steps the tour to the time, less than a game hour after its stepper's.
  TourState::Code StepTo(F::DateTime until);
  /// A debug mode set on the row rests or exhausts the crew.
  void ApplyDebugMode();
  /// Adds the kilometres to the tour and wears the vehicles; true when one broke down.
  bool WearOut(float km);
  /// The workshop time is over; false when no crew is left to drive on.
  bool LeaveWorkshop();
  /// Arrives at or departs from the stop at which the state changed.
  void ReachState(TourState::Code prev, TourState::Code result);
  /// A pending state (a police stop's workshop time) follows when the tour drives on again.
  TourState::Code TakeNextState(TourState::Code result);
  /// Takes an injured or dead driver off the vehicle's bindings and tours over the range,
  /// leaving this running tour to the accident's own ending.
  void RemoveDriverFromTours(int staffId, const F::DateTimeRange& range);

  // The steps of an accident (roadevents.cpp).
  enum class DriverFate
  {
    Ok,
    Injured,
    Dead
  };
  struct AccidentOutcome;
  /// The scene and workshop times, the repair costs and whether the vehicles are a total loss.
  void DamageVehicles(int kind, const F::Array<int>& vehicleIds, AccidentOutcome& outcome);
  static void InjureCrew(int kind, int numDrivers, AccidentOutcome& outcome);
  /// Which loaded jobs lose their cargo.
  void LoseCargo(int kind, AccidentOutcome& outcome, DataUtil::Params& params) const;
  void DestroyLostCargo(int kind, const F::Array<int>& lostJobs);
  /// A total loss: the tour gives its jobs back, the vehicle its drivers, and the insurance pays.
  void WriteOffVehicles(Vehicle& vehicle, const F::Array<int>& vehicleIds);
  /// The dead leave the company, the injured fall sick; true when a driver came through unhurt.
  bool SettleCrew(int kind, const F::Array<int>& drivers, const AccidentOutcome& outcome, F::DateTime now,
                  DataUtil::Params& params);
  /// Without a vehicle or crew to go on, the tour ends at the scene.
  void EndTourAtAccident(TourState::Code state, F::DateTime now, const AccidentOutcome& outcome, Vehicle& vehicle);
  void GoOnAfterAccident(TourState::Code state, F::DateTime now, const AccidentOutcome& outcome);

  Data* d = nullptr;
};
} // namespace Game
