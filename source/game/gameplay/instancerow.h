#pragma once
// Game::InstanceRow: the row of a planned tour in "Instance", apart from its planning.
//
// Jobs, staff and vehicles read their tours and create and delete the planning slot through the
// row alone; the planning (Game::Instance, which builds on the row) plans them.
#include "framework/attr/attrid.h"
#include "framework/time/datetime.h"
#include "framework/time/datetimerange.h"
#include "framework/time/timespan.h"
#include "game/db/idlist.h"
#include "game/db/tablerow.h"
#include "game/db/timedidlist.h"
#include "game/gameplay/object.h"
#include "game/gameplay/types.h"
#include "game/map/maputil.h"

namespace Game
{
class InstanceRow : public Object
{
public:
  /// The handle of the row with the id; an empty handle when there is none.
  explicit InstanceRow(int id);
  InstanceRow(F::Ptr<F::Db::Dataset>& dataset, int rowIndex);

  /// Appends an unscheduled tour for the vehicle and lists it last in the vehicle's tours.
  static InstanceRow Create(int vehicleId);
  /// Takes the tour (which must hold no jobs) out of its vehicle's list and deletes the row.
  void Delete(bool commit) override;

  int VehicleId() const;
  F::DateTime DateFrom() const;
  F::DateTime DateUntil() const;
  /// [DateFrom, DateUntil); empty while the instance is not scheduled.
  F::DateTimeRange ScheduledTime() const;
  /// DateFrom < DateUntil.
  bool IsScheduled() const;
  float PayedCosts() const;
  MapPosition RoutePos() const;
  /// The stop list of the "Route" column.
  StopList Route() const;
  /// Driving orders: bit 0 ignore the speed limit, bit 1 ignore the driving time.
  int DriverAssignment() const;
  /// The index of the driver at the wheel.
  int CurrentDriver() const;
  /// A stored value outside the states reads as inactive.
  TourState::Code State() const;
  /// The tour has started (any state but inactive).
  bool IsActive() const;
  /// The end of the current timed state.
  F::DateTime WaitUntil() const;
  /// The state queued after the current one; -1 for none.
  int NextState() const;
  F::TimeSpan NextDuration() const;
  int DebugMode() const;
  /// Writes the debug mode in its own transaction.
  void SetDebugMode(int mode);
  int NumJobs() const;
  IdList<Const::MaxNumJobs> JobIds() const;
  /// The tour holds as many jobs as a tour may (Const::MaxNumJobs).
  bool IsFull() const;
  /// The tour holds the job or is not full; its plan answers whether it takes it.
  bool HasRoomFor(int jobId) const;
  F::Array<int> HandledJobIds() const;
  /// Police checks and accidents together, police checks, accidents.
  int InterruptCount() const;
  int PoliceCheckCount() const;
  int AccidentCount() const;
  /// The stored driver pair; none while the tour is not scheduled.
  TimedIdList<Id2>::Binding StoredDrivers() const;

  // Changes, each in one transaction.
  void SetDriverAssignmentMax(int value);
  void AddInterrupts(int accidents, int policeChecks);
  /// Adds an id to, or removes it from, an id-list column of any row.
  static void AddIdToList(const TableRow& row, int id, const F::Attr::AttrId& column);
  static void RemoveIdFromList(const TableRow& row, int id, const F::Attr::AttrId& column);
};
} // namespace Game
