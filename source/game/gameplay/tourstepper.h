#pragma once
// TourStepper: one tour moved through time along its stops.
//
// The stepper owns its own clock and walks the stop list segment by segment. Driving is cut into
// stretches that end wherever a rule changes: the edge of a 5 km city zone (50 km/h inside), the
// end of a driver's allowed time, his driving day or his week, or the end of the time asked for.
// Each stretch is booked on the driving-time record of the driver at the wheel; when the crew
// has no time left it pauses to the earliest moment one of them may drive again, and never on a
// Sunday before 22:00. At a job's stop the stepper waits for the job's window and for working
// time, then loads or unloads for an hour. The same rules serve both users: the running tour
// steps it minute by minute and reacts to each state, while planning and the offer generator run
// it to the end at once for the arrival and departure dates, the waiting time and the lateness.
#include "framework/time/datetime.h"
#include "framework/time/timespan.h"
#include "framework/util/array.h"
#include "game/gameplay/drivingtime.h"
#include "game/gameplay/types.h"
#include "game/map/maputil.h"

class TourStepper
{
public:
  /// Radius of a city's zone around its node, in metres.
  static constexpr int CityZone = 5000;
  static constexpr float CitySpeed = 50.0f;
  /// Loading or unloading a job's cargo.
  static const F::TimeSpan LoadTime;
  static const F::TimeSpan TimeTolerance;
  /// The fraction added to the speed when the crew speeds.
  static float SpeedingBonusOf(Game::VehicleType::Code type) { return type == Game::VehicleType::Light ? 0.25f : 0.1f; }

  /// Finished: at the final station of an empty route.
  TourStepper() = default;

  /// Sets the tour up at the date, inactive: speed in km/h, the bonus a fraction of it, and one
  /// driving-time record per driver, copied. Segments are the road distances between the stops,
  /// in metres; two stops at one place are 5000 m apart.
  void Start(int numDrivers, const StopList& route, float speed, float speedingBonus, const DrivingTime* drivingtime,
             F::DateTime date);
  /// Moves the tour on by at most dt, which is reduced by the time used; with stopOnChange it
  /// returns at the first change of state.
  Game::TourState::Code Step(F::TimeSpan& dt, bool stopOnChange);
  /// A state set from outside; duration is TimeSpan::MaxValue for the states that need none.
  void SetState(Game::TourState::Code state, F::TimeSpan duration);
  void SetSpeeding(bool flag) { this->speeding = flag; }
  /// Ignoring the rules also ends a rest at once.
  void SetIgnoreDrivingTime(bool flag);

  bool IsFinished() const;
  /// Whether the vehicle is inside a city stop's zone; the metres still to drive in it and the
  /// city (-1 outside). Either output may be null.
  bool NextStop(int* outDistance, int* outCityId) const;
  /// The index of the stop being driven to; -1 past the last one.
  int NextStopIndex() const;
  /// At a job's stop, how far the clock lies past the end of the stop's window.
  F::TimeSpan Lateness() const;
  /// Runs the tour to its end: the end, the arrival at each stop (the start for the first), the
  /// greatest lateness at a pickup and the total wait. departureDates receives the departure
  /// from each stop as the running tour meets it (TourState::IsDeparture): the end of the
  /// stop's loading or unloading, after any wait for its window or for working time; the
  /// arrival at a stop where the tour neither loads nor unloads. A delivery's outcome is judged
  /// at its departure. Every output may be null.
  void Run(F::DateTime* outEnd, F::Array<F::DateTime>* stationDates, F::TimeSpan* outMaxLateness,
           F::TimeSpan* outTotalWait, F::Array<F::DateTime>* departureDates = nullptr);
  static void Simulate(const DrivingTime* drivingtime, F::Array<F::DateTime>* stationDates, bool ignoreDrivingTime,
                       const StopList& route, float speed, float speedingBonus, int numDrivers, bool speeding,
                       F::DateTime date, F::DateTime* outEnd, F::TimeSpan* outMaxLateness, F::TimeSpan* outTotalWait,
                       F::Array<F::DateTime>* departureDates = nullptr);
  /// The arrival of one rested driver driving from one position to another from the date,
  /// with his rests and Sunday waits.
  static F::DateTime EstimateArrival(const MapPosition& from, const MapPosition& to, float speed, float speedingBonus,
                                     F::DateTime date);
  /// The crew rested now; a pause ends.
  void RestDrivers();
  /// The crew's day and week used up now.
  void ExhaustDrivers();

  Game::TourState::Code State() const { return this->state; }
  F::DateTime Now() const { return this->now; }
  F::DateTime Until() const { return this->until; }
  float Speed() const { return this->speed; }
  float SpeedingBonus() const { return this->speedingBonus; }
  bool IsSpeeding() const { return this->speeding; }
  bool IgnoresDrivingTime() const { return this->ignoreDrivingTime; }
  int CurrentDriver() const { return this->currentDriver; }
  /// The driver at the wheel, taken modulo the number of drivers.
  void SetCurrentDriver(int index);
  int NumDrivers() const { return this->numDrivers; }
  const DrivingTime& DriverTime(int index) const { return this->drivingtime[index]; }
  const StopList& Route() const { return this->route; }
  int SegmentIndex() const { return this->segIndex; }
  int SegmentPosition() const { return this->segPos; }
  int SegmentLength(int index) const { return this->segDist[index]; }
  int TotalDistance() const { return this->absDist; }
  int DistanceDriven() const { return this->distanceDriven; }

private:
  Game::TourState::Code Drive(F::TimeSpan& dt);
  /// True when the wait is over.
  bool Wait(F::TimeSpan& dt);
  Game::TourState::Code ArriveAtStation();
  void AdvanceDrivers();
  bool IsCityStop(int index) const;
  /// The end of the crew's rest.
  F::DateTime PauseEnd() const;

  Game::TourState::Code state = Game::TourState::AtFinalStation;
  F::DateTime now = F::DateTime(0);
  F::DateTime until = F::DateTime(0);
  float speed = 0.0f;
  float speedingBonus = 0.0f;
  int numDrivers = 0;
  int currentDriver = 0;
  DrivingTime drivingtime[Game::Const::MaxNumDrivers];
  StopList route;
  int segIndex = 0;
  F::Array<int> segDist;
  int segPos = 0;
  int absDist = 0;
  int distanceDriven = 0;
  bool speeding = false;
  bool ignoreDrivingTime = false;
};
