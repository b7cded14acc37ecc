#pragma once
// Game::Vehicle: the handle of a fleet vehicle, a row of "Vehicles_Fleet" with the row of its
// vehicle type in "Vehicles".
//
// A motor vehicle (Light, Medium, Heavy) can be coupled with a trailer (Trailer, Semi); the motor
// vehicle leads the combination: it holds the planned tours, the driver bindings and the
// servicing plan, and a coupled trailer passes every request about tours, drivers, servicing and
// sale on to it. The driver bindings live twice: on the vehicle row ("DriverBindingList", who
// drives the vehicle when) and on each staff row ("VehicleBindingList", which vehicle the
// employee drives when); every writer here changes both in one transaction so that they mirror
// each other. vehicle.cpp holds the fleet row, vehicledrivers.cpp the bindings and
// vehicleservice.cpp condition and servicing.
#include "framework/time/datetime.h"
#include "framework/time/datetimerange.h"
#include "framework/util/array.h"
#include "game/db/idlist.h"
#include "game/db/tablerow.h"
#include "game/db/timedidlist.h"
#include "game/gameplay/object.h"
#include "game/gameplay/types.h"

namespace Game
{
class Vehicle : public Object
{
public:
  /// The values of the "VehicleState" column: 0 and 1 ordinary (1 is written at purchase), 2
  /// sold while its tour runs (the game manager removes it when the tour is over).
  static constexpr int StateInService = 1;
  static constexpr int StateSold = 2;

  explicit Vehicle(int id);
  Vehicle(F::Ptr<F::Db::Dataset>& dataset, int rowIndex);
  /// A vehicle or offer row; an offer's TypeId leads to the same type row.
  explicit Vehicle(const DatasetRow& row);
  /// Releases the type row, then the fleet row.
  ~Vehicle() override;
  Vehicle(const Vehicle&) = default;
  Vehicle& operator=(const Vehicle&) = default;

  /// Whether the id names a vehicle of the fleet (a sold one has left it, or leaves it when its
  /// tour ends).
  static bool IsInFleet(int vehicleId);
  /// Appends a fleet row for the dealer's offer row, with its first open tour for a motor vehicle,
  /// and counts it in the statistics. insurance: 0 full, 1 partial.
  static Vehicle CreateFromOffer(const TableRow& offerRow, const F::String& registration, int insurance);
  /// The yearly insurance of a vehicle of the list price: 5 % full cover, 2 % partial cover.
  static float YearlyInsurance(float listPrice, bool partial);
  /// Deletes the vehicle's rows (a coupled trailer deletes its motor vehicle, which takes both)
  /// and its open tour, and takes every deleted row out of the vehicle statistics.
  void Delete(bool commit) override;

  // The type row.
  VehicleType::Code Type() const;
  const F::String& TypeName() const;
  int CargoType() const;
  int Unit() const;
  /// The cargo the vehicle takes, always marked hazardous (it may carry such goods).
  Game::Cargo Cargo() const;
  /// The price of a new vehicle of the type.
  float Price() const;
  /// The figures of the driving costs (litres per 100 km, money per km).
  float ConsumptionMin() const;
  float ConsumptionMax() const;
  float FixedRatePerKm() const;
  /// A motor vehicle: Light, Medium or Heavy.
  bool IsTruck() const;

  // The fleet row.
  int ConnectionId() const;
  /// The condition class, 0 (best) to 4 (Irreparable).
  int Condition() const;
  /// Beyond repair: the vehicle can only be sold.
  bool IsWrecked() const { return Game::Condition::IsWrecked(this->Condition()); }
  float Mileage() const;
  /// Never driven: a new vehicle, or a dealer's new offer, which stays on sale when bought (a
  /// used offer leaves the market).
  bool IsNew() const { return IsNewAt(this->Mileage()); }
  /// Whether a vehicle that has driven the kilometres is new: none driven, or a stored mileage
  /// below zero.
  static constexpr bool IsNewAt(float mileage) { return mileage <= 0.0f; }
  float MileageService() const;
  const F::String& Registration() const;
  int ServiceCondition() const;
  F::DateTime ServiceUntil() const;
  /// The class the running servicing reaches; a stored -1 reads as one class better.
  int ConditionAfterService() const;
  bool HasPartialInsurance() const;
  float InsurancePerYear() const;
  /// 0, 1 or StateSold; any other stored value reads as StateInService.
  int State() const;
  F::DateTime NotAvailableUntil() const;
  F::DateTime PurchaseDate() const;
  /// The vehicle's planned tours in stored order; the last one is never scheduled.
  F::Array<int> InstanceIdList() const;
  /// The open, unscheduled planned tour at the end of the list.
  int LastInstanceId() const;
  /// The listed tours whose schedule overlaps the range, sorted; with fromDayStart a schedule
  /// counts from the midnight of its first day.
  F::Array<ScheduleEntry> InstancesInRange(const F::DateTimeRange& range, bool fromDayStart) const;
  /// The column of the vehicle statistics the vehicle counts in (a StatisticVehicle): Heavy as
  /// Semi, any other type by the cargo of its type.
  int StatisticKind() const;

  // Tours.
  /// The planned tour whose days hold the date, else the open tour.
  int InstanceIdAt(F::DateTime date) const;
  /// Whether the vehicle's current tour runs at the date (callers pass the present time).
  bool IsOnTourAt(F::DateTime date) const;
  bool IsOnTourNow() const;
  /// Whether a planned tour other than the excluded one overlaps the range.
  bool IsScheduled(const F::DateTimeRange& range, int excludeInstanceId = -1) const;
  /// The occupancies of the kinds whose bit (1 << kind) is set in flags over the range: tours,
  /// servicing, unavailability and the drivers' own occupancies while they are bound.
  OccupancyList QueryOccupancies(const F::DateTimeRange& range, int flags, int excludeInstanceId = -1) const;

  // Loading.
  /// The payload; with inUnits a 40' vehicle counts 20' container places (twice).
  float Payload(bool inUnits) const;
  /// The payload in tonnes, for the trailer check of coupling.
  float PayloadWeight() const;
  bool CanLoad(const Game::Cargo& cargo) const;
  /// The vehicle or its coupled vehicle can load the cargo.
  bool CanLoadCombined(const Game::Cargo& cargo) const;
  /// What the vehicle takes of the cargo; 20' cargo on a 40' vehicle counts twice.
  CargoAmount Capacity(const Game::Cargo& cargo) const;
  CargoAmount CapacityCombined(const Game::Cargo& cargo) const;
  bool CanCarryPerishable() const;
  /// Whether the jobs fit the vehicle (and, unless ignoreConnected, its coupled vehicle) together.
  bool CanCarryJobs(const IdList<Const::MaxNumJobs>& jobIds, bool ignoreConnected) const;
  /// The top speed in km/h; 0 for a trailer, 50 with heavy cargo.
  float MaxSpeed() const;
  /// The worse class of the vehicle and its coupled vehicle.
  int CombinedCondition() const;

  // Coupling.
  /// Whether the vehicle may be coupled to the other one (-1: uncoupled).
  bool CanConnect(int targetId) const;
  /// Couples or (-1) uncouples; false and nothing changed when CanConnect refuses.
  bool Connect(int targetId);

  // Money.
  /// The value of a vehicle of the new price in the condition class after the mileage: 90, 75,
  /// 50, 25 or 0 % of the price, losing 0.0005 % per km.
  static float Value(int condition, float newValue, float mileage);
  /// What the dealer pays: 90 % of the value, rounded up to 100.
  float SaleValue() const;
  float SaleValueCombined() const;
  /// What the insurance pays after a loss; an Irreparable vehicle counts as class 3.
  float InsurancePayout() const;
  /// Sells the vehicle (and its coupled one): at once, or marked StateSold while a tour runs.
  void Sell();
  /// The costs of a distance: per km the fixed rate plus the fuel of the consumption at the load
  /// fraction curCapacity (litres per 100 km); efficient driving saves 10 %; rounded to cents.
  static float DrivingCosts(float distKm, float fixedPerKm, float fuelCostPerLiter, float consumptionMin,
                            float consumptionMax, float curCapacity, bool efficient);

  // Driver bindings (vehicledrivers.cpp).
  /// The bindings from the present time on; with a range, those that overlap it.
  TimedIdList<Id2> DriverBindings(const F::DateTimeRange& range = F::DateTimeRange::All) const;
  /// The driver pair bound to the vehicle at the date, or the gap around it.
  TimedIdList<Id2>::Binding DriverBindingAt(F::DateTime date) const;
  /// The bindings over the range in which neither the vehicle nor its drivers are occupied.
  TimedIdList<Id2> AvailableDriverBindings(const F::DateTimeRange& range, int excludeInstanceId) const;
  TimedIdList<Id2> ClipDriverBindings(const F::DateTimeRange& range, const OccupancyList& occupancies) const;
  /// Whether the staff member (-1: nobody) may take the driver slot over [since, until); the
  /// binding to apply and the planned tours it touches go to the optional outputs.
  bool CanBindDriver(int driverIndex, int staffId, bool skipVehicleTours, bool force,
                     TimedIdList<Id2>::Binding* resultBinding, F::Array<ScheduleEntry>* affectedTours,
                     F::DateTime since, F::DateTime until) const;
  /// Tests a pair of drivers over the binding's range; may shorten an open-ended request.
  bool CheckDriverBinding(const TimedIdList<Id2>::Binding& binding, bool skipVehicleTours, bool force,
                          TimedIdList<Id2>::Binding* resultBinding, F::Array<ScheduleEntry>* affectedTours) const;
  /// Whether the dealer's offer, bought now, could take the driver and co-driver (-1: nobody)
  /// from since on: CheckDriverBinding's answer for a vehicle in service without drivers or
  /// tours, asked on the offer's row before it is bought.
  bool CanTakeDriversWhenBought(int driver, int coDriver, F::DateTime since) const;
  /// Binds the staff member (-1: empties the slot) and re-plans the touched tours; the jobs that
  /// found no tour again go to droppedJobs.
  bool BindDriver(int driverIndex, int staffId, bool skipVehicleTours, bool force, F::Array<int>* droppedJobs,
                  F::DateTime since, F::DateTime until);
  bool BindDriverFrom(int driverIndex, int staffId, F::DateTime since);
  /// Applies a binding to both lists; checks it first when affectedTours is null.
  bool SetDriverBinding(const TimedIdList<Id2>::Binding& binding, bool skipVehicleTours, bool force,
                        const F::Array<ScheduleEntry>* affectedTours, F::Array<int>* droppedJobs);
  /// Takes the staff member out of the vehicle's bindings over the range (the vehicle's side only).
  void RemoveDriver(int staffId, const F::DateTimeRange& range);
  /// Takes the staff member out of this vehicle over the range on both sides, planning nothing
  /// again: for a crew member lost on a tour under way, which settles its own tour.
  void CutOutDriver(int staffId, const F::DateTimeRange& range);
  /// Ends every driver binding from the date on and empties the tours after it.
  void ReleaseDrivers(F::DateTime from, F::Array<int>* droppedJobs);
  /// Clears the staff member's binding to any vehicle over the range (the staff side only).
  static void ClearStaffBinding(int staffId, const F::DateTimeRange& range);
  /// The start of the first of the tours that the bindings cannot drive, rounded up to midnight;
  /// MaxValue when every tour can be driven.
  F::DateTime FirstUndrivableTour(const F::Array<ScheduleEntry>& tours, TimedIdList<Id2> bindings) const;

  // Condition and servicing (vehicleservice.cpp).
  /// The kilometres between two degradations at the mileage.
  static float DegradationInterval(float mileage);
  float KmUntilDegradation() const;
  /// Adds driven kilometres; returns the condition class after them.
  int AddMileage(float km);
  void ResetMileageService();
  /// The planned servicing: [NextService rounded up to the hour, 18:00 of that day).
  F::DateTimeRange NextServiceDate() const;
  bool IsBeingServiced() const;
  bool HasServiceOn(F::DateTime date) const;
  bool CanScheduleServiceOn(F::DateTime date) const;
  /// The first time from the date on, in working hours, with no planned tour that day.
  F::DateTime NextServiceSlot(F::DateTime date) const;
  /// Whether the day of the date has a free slot for a servicing.
  bool CanScheduleService(F::DateTime date) const;
  /// Plans the servicing at the date; false when the day has no slot.
  bool ScheduleService(int wantedCondition, F::DateTime date);
  /// A servicing of numDays days from the start: it ends at 18:00 of its last day.
  static F::DateTimeRange ServiceRange(F::DateTime start, int numDays);
  /// What a servicing to the wanted class costs, rounded up to 10.
  float ServiceCost(int wantedCondition) const;
  float ServiceCostCombined(int wantedCondition) const;
  /// Starts the servicing of the vehicle and its trailer now (-1: one class better).
  void StartService(int wantedCondition, int numDays);
  /// Starts the servicing of this one vehicle and plans the next one.
  void BeginService(int wantedCondition, int numDays);
  /// Ends a servicing whose time is over: pays it and improves the class.
  void FinishService();
  /// Whether the running servicing can be given the wanted class: not outside one or for no
  /// improvement.
  bool CanSetConditionAfterService(int wantedCondition) const;
  /// Raises the target of the running servicing; false when CanSetConditionAfterService refuses.
  bool SetConditionAfterService(int wantedCondition);

private:
  /// The coupled vehicle's handle (an empty handle when there is none).
  Vehicle Partner() const;
  /// The motor vehicle that answers for a coupled trailer, else this vehicle.
  Vehicle Leader() const;
  bool IsCoupledTrailer() const;
  void BindType();
  const F::String& TypeText(const F::Attr::AttrId& column) const;
  float TypeFloat(const F::Attr::AttrId& column) const;
  bool IsPerishableType() const;
  /// The amount rounded to cents, then up to a whole multiple of the step, so that float noise
  /// (90000 x 0.9 gives 81000.0039) does not lift it by a whole step.
  static float RoundUpTo(float amount, float step);
  void WriteDriverBindings(TimedIdList<Id2> bindings);
  /// The vehicle's side of a removal, without asking whether a tour needs the driver.
  void CutDriver(int staffId, const F::DateTimeRange& range);
  /// Not sold on its tour, available from the date and not irreparable: it may take drivers.
  bool IsUsableFrom(F::DateTime since) const;

  TableRow typeRow;
};
} // namespace Game
