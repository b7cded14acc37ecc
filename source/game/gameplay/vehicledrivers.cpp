// The vehicle's driver bindings and their mirror on the staff rows, and the vehicle's
// occupancies, which take in those of its drivers.
//
// The vehicle row says who drives it when ("DriverBindingList", pairs of staff ids over time);
// each staff row says which vehicle the employee drives when ("VehicleBindingList"). Every writer
// here changes both sides in one transaction: a driver who leaves a slot is cleared on his own
// list, a driver who takes one is taken off any other vehicle over that period first. The planned
// tours that a change touches lose their jobs and are planned again on their vehicle's open tour.
// The sale, which releases the drivers, takes the jobs off the tours not yet started as well.
#include "game/gameplay/vehicle.h"

#include "framework/core/debug.h"
#include "framework/util/dictionary.h"
#include "game/db/gamecolumns.h"
#include "game/gameplay/instance.h"
#include "game/gameplay/session.h"
#include "game/gameplay/staff.h"
#include "game/gameplay/types.h"
#include "game/localization/stringid.h"

#include <algorithm>

namespace Game
{
namespace
{
using Binding = TimedIdList<Id2>::Binding;

/// Every kind but tours.
constexpr int AllButTours = 0x1FC;

/// The pair with the ids of -1 dropped and the rest moved to the front.
Binding Compacted(int first, int second, const F::DateTimeRange& range)
{
  if (first == -1)
    std::swap(first, second);
  return Binding(first, second, range);
}

/// The list with neighbouring bindings of the same pair (in either order) fused.
TimedIdList<Id2> Merged(const TimedIdList<Id2>& list)
{
  TimedIdList<Id2> merged;
  for (const Binding& binding : list.Bindings())
    merged.AddBinding(binding, false);
  return merged;
}

/// Whether nothing follows the date's entry (or gap) in the list.
bool IsLastEntryAt(const TimedIdList<Id2>& list, F::DateTime date)
{
  const TimedIdList<Id2>::Position position = list.FindIndex(date);
  return position.index >= list.Size() - 1;
}

bool HasStaffRow(int staffId)
{
  return staffId >= 0 && TramixDb::Instance()->HasRow(TableId::StaffHired, staffId);
}

/// Whether the employee may be bound at the date: free of every own occupancy then, or already
/// one of the drivers in force.
bool MayDrive(int staffId, F::DateTime date, const Binding& current)
{
  if (current.Contains(staffId))
    return true;
  return HasStaffRow(staffId) && Staff(staffId).IsAvailableAt(date);
}

void WriteStaffBindings(const Staff& staff, TimedIdList<Id1> bindings)
{
  bindings.DropBefore(Now());
  staff.Row().SetString(Attr::VehicleBindingList, bindings.Encode());
}

/// A planned tour taken off its vehicle, to be planned again on the open tour.
struct SavedTour
{
  int vehicleId;
  int driverAssignment;
  IdList<Const::MaxNumJobs> jobIds;
};
} // namespace

OccupancyList Vehicle::QueryOccupancies(const F::DateTimeRange& range, int flags, int excludeInstanceId) const
{
  F_ASSERT_MSG(!range.IsEmpty(), "occupancies are queried over a range");
  OccupancyList occupancies;
  if (!this->IsTruck())
  {
    if (this->IsCoupledTrailer())
      return this->Leader().QueryOccupancies(range, flags, excludeInstanceId);
    return occupancies;
  }
  if (flags & (1 << Occupancy::Tour))
  {
    for (const ScheduleEntry& entry : this->InstancesInRange(range, false))
    {
      if (entry.instanceId != excludeInstanceId)
        occupancies.InsertSorted(Occupancy{Occupancy::Tour, entry.range, entry.instanceId});
    }
  }
  if (flags & (1 << Occupancy::Servicing))
  {
    const F::DateTimeRange planned = this->NextServiceDate();
    if (planned.Overlaps(range))
      occupancies.InsertSorted(Occupancy{Occupancy::Servicing, planned, this->id});
    const F::DateTimeRange running(F::DateTime::MinValue, this->ServiceUntil());
    if (running.Overlaps(range))
    {
      const bool excluded =
        excludeInstanceId >= 0 && InstanceRow(excludeInstanceId).ScheduledTime().Overlaps(running);
      if (!excluded)
        occupancies.InsertSorted(Occupancy{Occupancy::Servicing, running, this->id});
    }
  }
  if (flags & (1 << Occupancy::VehicleNotAvailable))
  {
    const F::DateTime until = this->NotAvailableUntil();
    if (until > Now())
      occupancies.InsertSorted(Occupancy{Occupancy::VehicleNotAvailable,
                                         F::DateTimeRange(F::DateTime::MinValue, until), this->id});
  }
  const int staffFlags = flags & 0x1F0;
  if (staffFlags != 0)
  {
    const TimedIdList<Id2> bindings = this->DriverBindings(range);
    for (const TimedIdList<Id2>::Binding& binding : bindings.Bindings())
    {
      const F::DateTimeRange common = binding.Range().Intersect(range);
      if (common.IsEmpty())
        continue;
      for (int i = 0; i < binding.Count(); ++i)
      {
        const OccupancyList own = Staff(binding.Id(i)).QueryOccupancies(common, staffFlags);
        for (const Occupancy& occupancy : own)
        {
          if (occupancy.kind == Occupancy::Tour)
            continue;
          F_ASSERT_MSG(occupancy.kind >= Occupancy::Vacation && occupancy.kind <= Occupancy::StaffNotAvailable, "a driver's occupancy is one of the staff kinds");
          const F::DateTimeRange cut = occupancy.range.Intersect(common);
          if (!cut.IsEmpty())
            occupancies.InsertSorted(Occupancy{occupancy.kind, cut, occupancy.id});
        }
      }
    }
  }
  return occupancies;
}

bool Vehicle::IsUsableFrom(F::DateTime since) const
{
  return this->State() != StateSold && since >= this->NotAvailableUntil() &&
         !this->IsWrecked();
}

void Vehicle::WriteDriverBindings(TimedIdList<Id2> bindings)
{
  bindings.DropBefore(Now());
  this->Row().SetString(Attr::DriverBindingList, bindings.Encode());
}

TimedIdList<Id2> Vehicle::DriverBindings(const F::DateTimeRange& range) const
{
  TimedIdList<Id2> stored = TimedIdList<Id2>::Decode(this->Row().GetString(Attr::DriverBindingList));
  stored.DropBefore(Now());
  const TimedIdList<Id2> list = Merged(stored);
  if (range == F::DateTimeRange::All)
    return list;
  TimedIdList<Id2> inRange;
  for (const Binding& binding : list.Bindings())
  {
    if (binding.Range().Overlaps(range))
      inRange.AddBinding(binding, false);
  }
  return inRange;
}

Binding Vehicle::DriverBindingAt(F::DateTime date) const
{
  return this->DriverBindings().At(date);
}

TimedIdList<Id2> Vehicle::AvailableDriverBindings(const F::DateTimeRange& range, int excludeInstanceId) const
{
  return this->ClipDriverBindings(range, this->QueryOccupancies(F::DateTimeRange::All, Occupancy::AllKinds, excludeInstanceId));
}

TimedIdList<Id2> Vehicle::ClipDriverBindings(const F::DateTimeRange& range, const OccupancyList& occupancies) const
{
  return occupancies.ClipBindings(range, this->DriverBindings(range), false);
}

bool Vehicle::CanBindDriver(int driverIndex, int staffId, bool skipVehicleTours, bool force, Binding* resultBinding,
                            F::Array<ScheduleEntry>* affectedTours, F::DateTime since, F::DateTime until) const
{
  F_ASSERT_MSG(driverIndex >= 0 && driverIndex < Const::MaxNumDrivers, "driverIndex >= 0 && driverIndex < MaxNumDrivers");
  if (resultBinding != nullptr)
    *resultBinding = Binding();
  if (driverIndex < 0 || driverIndex >= Const::MaxNumDrivers || since >= until || !this->IsTruck())
    return false;
  // Taking a driver out is always allowed (see CheckDriverBinding); a new one needs a usable vehicle.
  if (staffId >= 0 && !this->IsUsableFrom(since))
    return false;

  const F::DateTime day = since.Date();
  const TimedIdList<Id2> bindings = this->DriverBindings();
  const Binding current = bindings.At(day);
  if (staffId >= 0 && !MayDrive(staffId, since, current))
    return false;
  if (staffId >= 0 && driverIndex > current.Count())
    return false;
  if (current.Id(driverIndex) == staffId && IsLastEntryAt(bindings, day))
    return true;
  const int other = 1 - driverIndex;
  if (staffId >= 0 && current.Id(other) == staffId)
    return false;

  int ids[Const::MaxNumDrivers];
  ids[driverIndex] = staffId;
  ids[other] = current.Id(other);
  const Binding wanted = Compacted(ids[0], ids[1], F::DateTimeRange(since, until));
  return this->CheckDriverBinding(wanted, skipVehicleTours, force, resultBinding, affectedTours);
}

namespace
{
/// A request that only takes drivers out of the pair in force.
bool OnlyLeaving(const Binding& binding, const Binding& current)
{
  bool onlyLeaving = binding.Count() < current.Count() || !binding.HasIds();
  for (int i = 0; i < binding.Count(); ++i)
    onlyLeaving = onlyLeaving && current.Contains(binding.Id(i));
  return onlyLeaving;
}

/// Whether the vehicle's first tour in the request lets the binding change: a tour keeps its
/// pair when its own start has it (and is then no longer affected); another pair may not take
/// over a tour under way, nor, without force, a tour already begun on the day or one that
/// would be left without drivers.
bool FirstTourAllows(F::Array<ScheduleEntry>& affected, const TimedIdList<Id2>& bindings, const Binding& binding,
                     bool samePair, F::DateTime day, bool hasDrivers, bool force)
{
  if (affected.IsEmpty())
    return true;
  const ScheduleEntry& tour = affected.Front();
  const bool onTheDay = WholeDays(tour.range).Includes(day);
  // The pair at midnight may not be the one the tour starts with (a binding can end at a
  // tour's start): the tour keeps its drivers only when its own start has the same pair.
  if (samePair && bindings.At(tour.range.since).SameIds(binding))
  {
    if (onTheDay)
      affected.EraseIndex(0);
    return true;
  }
  if (Instance(tour.instanceId).State() != TourState::Inactive)
    return false;
  return force || !onTheDay || (tour.range.since.Date() >= day && hasDrivers);
}

/// Each new driver's tours on other vehicles: taken along with force, else the binding ends
/// before the first of them. Other occupancies are passed over, so that no later tour of another
/// vehicle is left bound to the driver after it. Returns the end the binding may have.
F::DateTime OtherVehiclesTours(int vehicleId, const int (&drivers)[Const::MaxNumDrivers], F::DateTime day,
                               bool force, F::DateTime until, F::Array<ScheduleEntry>& affected)
{
  for (int driver : drivers)
  {
    if (driver < 0)
      continue;
    const OccupancyList occupancies =
      Staff(driver).QueryOccupancies(F::DateTimeRange(day, F::DateTime::MaxValue), Occupancy::AllKinds);
    for (const Occupancy& occupancy : occupancies)
    {
      if (occupancy.kind != Occupancy::Tour || Instance(occupancy.id).VehicleId() == vehicleId)
        continue;
      if (force)
      {
        const ScheduleEntry entry{occupancy.range, occupancy.id};
        if (!affected.Contains(entry))
          InsertSorted(affected, entry);
        continue;
      }
      until = F::DateTime::Min(until, occupancy.range.since.Date());
      break;
    }
  }
  return until;
}

/// A binding with an end keeps off the tours that run past it: it ends before the first of
/// them, which with the later ones is no longer affected.
F::DateTime EndBeforeToursPastIt(F::DateTime until, F::Array<ScheduleEntry>& affected)
{
  for (int i = 0; i < affected.Size(); ++i)
  {
    const F::DateTimeRange& range = affected[i].range;
    if (range.until > F::DateTime::Max(until, range.since))
    {
      until = F::DateTime::Min(until, range.since.Date());
      affected.EraseRange(affected.begin() + i, affected.end());
      break;
    }
  }
  return until;
}
} // namespace

bool Vehicle::CheckDriverBinding(const Binding& binding, bool skipVehicleTours, bool force, Binding* resultBinding,
                                 F::Array<ScheduleEntry>* affectedTours) const
{
  if (resultBinding != nullptr)
    *resultBinding = Binding();
  if (!this->IsTruck())
    return false;
  const F::DateTime day = binding.Since().Date();
  const TimedIdList<Id2> bindings = this->DriverBindings();
  const Binding current = bindings.At(day);
  // A request that only takes drivers out passes on a vehicle in repair, sold on its tour or
  // irreparable: an employee's absence must be able to leave such a vehicle, or it could not
  // start at all.
  if (!OnlyLeaving(binding, current) && !this->IsUsableFrom(binding.Since()))
    return false;
  for (int i = 0; i < binding.Count(); ++i)
  {
    if (!MayDrive(binding.Id(i), binding.Since(), current))
      return false;
  }
  // The pair in force already covers the request: nothing changes.
  const bool samePair = current.SameIds(binding);
  if (samePair && F::DateTimeRange(day, current.Until()).Contains(binding.Range()))
  {
    if (resultBinding != nullptr)
      *resultBinding = current.WithRange(F::DateTimeRange(day, current.Until()));
    if (affectedTours != nullptr)
      affectedTours->Clear();
    return true;
  }
  const int drivers[Const::MaxNumDrivers] = {samePair ? current.Id(0) : binding.Id(0),
                                             samePair ? current.Id(1) : binding.Id(1)};
  const bool hasDrivers = drivers[0] >= 0;

  F::Array<ScheduleEntry> affected;
  if (!skipVehicleTours)
    affected = this->InstancesInRange(F::DateTimeRange(day, binding.Until()), false);
  if (!FirstTourAllows(affected, bindings, binding, samePair, day, hasDrivers, force))
    return false;
  F::DateTime until = OtherVehiclesTours(this->id, drivers, day, force, binding.Until(), affected);
  if (!force && until < F::DateTime::MaxValue)
    until = EndBeforeToursPastIt(until, affected);
  if (until <= day)
    return false;
  if (binding.Until() != F::DateTime::MaxValue && until < binding.Until())
    return false;

  // Without force, the binding ends before the first of its tours that it cannot drive.
  Binding result(drivers[0], drivers[1], F::DateTimeRange(day, until));
  if (!force && !affected.IsEmpty())
  {
    if (!hasDrivers)
    {
      result = result.WithRange(F::DateTimeRange(day, F::DateTime::Max(day, affected.Front().range.since)));
    }
    else
    {
      TimedIdList<Id2> requested;
      requested.AddBinding(result, true);
      const OccupancyList occupancies = this->QueryOccupancies(result.Range(), AllButTours, -1);
      const TimedIdList<Id2> free = occupancies.ClipBindings(result.Range(), requested, true);
      const F::DateTime undrivable = this->FirstUndrivableTour(affected, free);
      if (undrivable <= day)
        return false;
      result = result.WithRange(F::DateTimeRange(day, F::DateTime::Min(until, undrivable)));
    }
  }
  if (resultBinding != nullptr)
    *resultBinding = result;
  if (affectedTours != nullptr)
    *affectedTours = affected;
  return true;
}

bool Vehicle::CanTakeDriversWhenBought(int driver, int coDriver, F::DateTime since) const
{
  if (driver < 0)
    return coDriver < 0;
  // Bought, the vehicle is in service, with no partner, drivers or tours: beside its own type and
  // condition only the drivers' own days and their tours on other vehicles can refuse them.
  if (!this->IsTruck() || this->IsWrecked() || driver == coDriver)
    return false;
  const int drivers[Const::MaxNumDrivers] = {driver, coDriver};
  for (int staffId : drivers)
  {
    if (staffId >= 0 && !MayDrive(staffId, since, Binding()))
      return false;
  }
  F::Array<ScheduleEntry> noTours;
  const F::DateTime day = since.Date();
  return OtherVehiclesTours(-1, drivers, day, false, F::DateTime::MaxValue, noTours) > day;
}

F::DateTime Vehicle::FirstUndrivableTour(const F::Array<ScheduleEntry>& tours, TimedIdList<Id2> bindings) const
{
  for (const ScheduleEntry& tour : tours)
  {
    const Instance instance(tour.instanceId);
    F_ASSERT_MSG(instance.VehicleId() == this->Id(), "the tours checked belong to this vehicle");
    const F::DateTimeRange range = instance.RangeWithDrivers(bindings);
    if (range.IsEmpty())
      return tour.range.since.RoundUpToDay();
    bindings.AddBinding(Binding(-1, -1, WholeDays(range)), true);
  }
  return F::DateTime::MaxValue;
}

bool Vehicle::BindDriver(int driverIndex, int staffId, bool skipVehicleTours, bool force, F::Array<int>* droppedJobs,
                         F::DateTime since, F::DateTime until)
{
  Binding result;
  F::Array<ScheduleEntry> affected;
  if (!this->CanBindDriver(driverIndex, staffId, skipVehicleTours, force, &result, &affected, since, until))
    return false;
  const TimedIdList<Id2> bindings = this->DriverBindings();
  const F::DateTime day = since.Date();
  if (bindings.At(day).Id(driverIndex) == staffId && IsLastEntryAt(bindings, day))
    return true;
  return this->SetDriverBinding(result, skipVehicleTours, force, &affected, droppedJobs);
}

bool Vehicle::BindDriverFrom(int driverIndex, int staffId, F::DateTime since)
{
  return this->BindDriver(driverIndex, staffId, false, false, nullptr, since, F::DateTime::MaxValue);
}

bool Vehicle::SetDriverBinding(const Binding& requested, bool skipVehicleTours, bool force,
                               const F::Array<ScheduleEntry>* affectedTours, F::Array<int>* droppedJobs)
{
  Binding binding = requested;
  F::Array<ScheduleEntry> checked;
  if (affectedTours == nullptr)
  {
    if (!this->CheckDriverBinding(requested, skipVehicleTours, force, &binding, &checked))
      return false;
    affectedTours = &checked;
  }
  if (binding.Range().IsEmpty())
    return true;
  TimedIdList<Id2> bindings = this->DriverBindings();
  const Binding current = bindings.At(binding.Since());
  if (current.SameIds(binding) && current.Range().Contains(binding.Range()))
    return true;

  TramixDb::Transaction transaction;
  // The touched tours give up their jobs first: a driver taken off another vehicle below must not
  // leave that vehicle with a tour that he was to drive.
  F::Array<SavedTour> saved;
  for (const ScheduleEntry& entry : *affectedTours)
  {
    if (!TramixDb::Instance()->HasRow(TableId::Instance, entry.instanceId))
      continue;
    Instance instance(entry.instanceId);
    saved.Append(SavedTour{instance.VehicleId(), instance.DriverAssignment(), instance.JobIds()});
    if (instance.JobIds().Size() > 0)
      instance.RemoveAllJobs();
  }

  for (const Binding& entry : bindings.Bindings())
  {
    const F::DateTimeRange common = entry.Range().Intersect(binding.Range());
    if (common.IsEmpty())
      continue;
    for (int i = 0; i < entry.Count(); ++i)
    {
      if (!binding.Contains(entry.Id(i)))
        ClearStaffBinding(entry.Id(i), common);
    }
  }
  bindings.AddBinding(binding, true);
  this->WriteDriverBindings(bindings);

  for (int i = 0; i < binding.Count(); ++i)
  {
    const int staffId = binding.Id(i);
    const Staff staff(staffId);
    const TimedIdList<Id1> others = staff.VehicleBindings();
    for (const TimedIdList<Id1>::Binding& entry : others.Bindings())
    {
      const F::DateTimeRange common = entry.Range().Intersect(binding.Range());
      if (common.IsEmpty() || entry.Id() < 0 || entry.Id() == this->id)
        continue;
      Vehicle other(entry.Id());
      if (other.IsValid())
        other.RemoveDriver(staffId, common);
    }
    TimedIdList<Id1> own = staff.VehicleBindings();
    own.AddBinding(TimedIdList<Id1>::Binding(this->id, binding.Range()));
    WriteStaffBindings(staff, own);
  }

  if (droppedJobs != nullptr)
    droppedJobs->Clear();
  for (const SavedTour& tour : saved)
  {
    if (tour.jobIds.Size() == 0)
      continue;
    const Vehicle vehicle(tour.vehicleId);
    Instance slot(vehicle.LastInstanceId());
    if (!slot.SetJobs(tour.jobIds, tour.driverAssignment) && droppedJobs != nullptr)
    {
      for (int k = 0; k < tour.jobIds.Size(); ++k)
        droppedJobs->Append(tour.jobIds[k]);
    }
  }
  return true;
}

void Vehicle::RemoveDriver(int staffId, const F::DateTimeRange& range)
{
  F_ASSERT_MSG(!this->IsScheduled(range), "a driver is removed only where the vehicle has no tour");
  this->CutDriver(staffId, range);
}

void Vehicle::CutOutDriver(int staffId, const F::DateTimeRange& range)
{
  TramixDb::Transaction transaction;
  this->CutDriver(staffId, range);
  if (!HasStaffRow(staffId))
    return;
  const Staff staff(staffId);
  TimedIdList<Id1> bindings = staff.VehicleBindings();
  const F::Array<TimedIdList<Id1>::Binding> entries = bindings.Bindings();
  for (const TimedIdList<Id1>::Binding& entry : entries)
  {
    const F::DateTimeRange common = entry.Range().Intersect(range);
    if (!common.IsEmpty() && entry.Id() == this->id)
      bindings.AddBinding(TimedIdList<Id1>::Binding(-1, common));
  }
  WriteStaffBindings(staff, bindings);
}

void Vehicle::CutDriver(int staffId, const F::DateTimeRange& range)
{
  F_ASSERT_MSG(staffId > -1, "a driver is removed by his staff id");
  TramixDb::Transaction transaction;
  TimedIdList<Id2> bindings = this->DriverBindings();
  // The staff member's own list may span several entries of this one (the other slot changed
  // meanwhile): each of them loses him over the range.
  const F::Array<Binding> entries = bindings.Bindings();
  for (const Binding& entry : entries)
  {
    const F::DateTimeRange common = entry.Range().Intersect(range);
    if (common.IsEmpty() || !entry.Contains(staffId))
      continue;
    const int remaining = entry.Id(0) == staffId ? entry.Id(1) : entry.Id(0);
    bindings.AddBinding(Binding(remaining, -1, common), true);
  }
  this->WriteDriverBindings(bindings);
}

void Vehicle::ReleaseDrivers(F::DateTime from, F::Array<int>* droppedJobs)
{
  TramixDb::Transaction transaction;
  const F::DateTimeRange range(from, F::DateTime::MaxValue);
  for (const ScheduleEntry& entry : this->InstancesInRange(range, false))
  {
    Instance instance(entry.instanceId);
    F_ASSERT_MSG(instance.State() == TourState::Inactive || instance.IsAborted(),
                 "drivers are released only from tours not under way or aborted");
    const IdList<Const::MaxNumJobs> jobIds = instance.JobIds();
    if (droppedJobs != nullptr)
    {
      for (int k = 0; k < jobIds.Size(); ++k)
        droppedJobs->Append(jobIds[k]);
    }
    if (jobIds.Size() > 0)
      instance.RemoveAllJobs();
  }
  TimedIdList<Id2> bindings = this->DriverBindings();
  for (const Binding& entry : bindings.Bindings())
  {
    const F::DateTimeRange common = entry.Range().Intersect(range);
    if (common.IsEmpty())
      continue;
    for (int i = 0; i < entry.Count(); ++i)
      ClearStaffBinding(entry.Id(i), common);
  }
  bindings.AddBinding(Binding(-1, -1, range), true);
  this->WriteDriverBindings(bindings);
}

void Vehicle::Sell()
{
  if (this->IsCoupledTrailer())
  {
    Vehicle leader = this->Leader();
    leader.Sell();
    return;
  }
  bool active = false;
  F::DateTime tourEnd = F::DateTime::MinValue;
  for (int instanceId : this->InstanceIdList())
  {
    Instance instance(instanceId);
    if (instance.State() != TourState::Inactive)
    {
      F_ASSERT_MSG(!active, "a vehicle is sold only when no tour of it is under way");
      active = true;
      tourEnd = instance.ScheduledTime().until;
    }
    else if (instance.JobIds().Size() > 0)
    {
      instance.RemoveAllJobs();
    }
  }
  TramixDb* db = TramixDb::Instance();
  db->BeginTransaction();
  this->ReleaseDrivers(active ? tourEnd : F::DateTime::MinValue, nullptr);
  if (active)
  {
    this->Row().SetInt(Attr::VehicleState, StateSold);
  }
  else
  {
    const float amount = this->SaleValueCombined();
    F::Dictionary<F::String, F::String> params;
    params["vehicle_type"] = F::String::FromFormat("%d", this->TypeId());
    CurrentSession().QueueCashTransfer(amount, AccVehicleSale, params, F::DateTime::MinValue);
    this->Delete(true);
  }
  if (db->TransactionDepth() == 1)
    db->CommitChanges();
  db->EndTransaction();
}

void Vehicle::ClearStaffBinding(int staffId, const F::DateTimeRange& range)
{
  if (!HasStaffRow(staffId))
    return;
  TramixDb::Transaction transaction;
  const Staff staff(staffId);
  TimedIdList<Id1> bindings = staff.VehicleBindings();
  bindings.AddBinding(TimedIdList<Id1>::Binding(-1, range));
  WriteStaffBindings(staff, bindings);
}
} // namespace Game
