#pragma once
// Game::Vehicle: the handle of a fleet vehicle, a row of "Vehicles_Fleet" with the row of its
// vehicle type.
#include "framework/time/datetime.h"
#include "framework/util/array.h"
#include "game/db/tablerow.h"
#include "game/db/timedidlist.h"
#include "game/gameplay/object.h"
#include "game/gameplay/types.h"

namespace Game
{
class Vehicle : public Object
{
public:
  explicit Vehicle(int id);
  Vehicle(F::Ptr<F::Db::Dataset>& dataset, int rowIndex);
  /// Releases the type row, then the fleet row.
  ~Vehicle() override;

  void Delete(bool commit) override;

  /// The value of a vehicle of the new price in the condition class after the mileage: 90, 75,
  /// 50, 25 or 0 % of the price, losing 0.0005 % per km.
  static float Value(int condition, float newValue, float mileage);

  /// The index of the type row's "VehicleType" text; Invalid when none matches.
  VehicleType::Code Type() const;
  /// The top speed in km/h; 0 for a trailer.
  float MaxSpeed() const;
  /// A motor vehicle: Light, Medium or Heavy.
  bool IsTruck() const;
  /// The coupled vehicle's id, -1 when none.
  int ConnectionId() const;
  /// Whether the date lies in the schedule of the vehicle's current tour.
  bool IsOnTourAt(F::DateTime date) const;
  /// Whether the vehicle may be coupled to the other one (-1: uncoupled).
  bool CanConnect(int targetId) const;
  /// The planned tour whose day range holds the date, else the unscheduled next tour.
  int InstanceIdAt(F::DateTime date) const;
  /// The vehicle's planned tours in stored order; the last one is never scheduled.
  F::Array<int> InstanceIdList() const;
  /// The driver pair bound to the vehicle at the date.
  TimedIdList<Id2>::Binding DriverBindingAt(F::DateTime date) const;
  /// Whether the staff member (-1: nobody) may take the driver slot over [since, until).
  bool CanBindDriver(int driverIndex, int staffId, bool skipVehicleTours, bool force,
                     TimedIdList<Id2>::Binding* resultBinding, F::Array<ScheduleEntry>* affectedTours,
                     F::DateTime since, F::DateTime until) const;

private:
  TableRow typeRow;
};
} // namespace Game
