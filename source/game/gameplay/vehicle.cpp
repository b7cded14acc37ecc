// The fleet vehicle: its rows, purchase and deletion, tours, loading, coupling and money.
#include "game/gameplay/vehicle.h"

#include "framework/core/debug.h"
#include "game/db/datautil.h"
#include "game/db/gamecolumns.h"
#include "game/db/gamenames.h"
#include "game/gameplay/instancerow.h"
#include "game/gameplay/job.h"
#include "game/gameplay/session.h"
#include "game/gameplay/statistic.h"

#include <algorithm>
#include <cmath>

namespace Game
{
namespace
{
// Maps a stored class into 0 to Irreparable, so a damaged value such as -2 or 7 reads as 0 or 4.
// Condition, ServiceCondition and ConditionAfterService all read the row through it.
int ClampCondition(int condition)
{
  return std::clamp(condition, 0, static_cast<int>(Game::Condition::Irreparable));
}


/// Whether both parts of the capacity cover those of the amount.
bool Fits(const CargoAmount& capacity, const CargoAmount& amount)
{
  // Both parts must be covered. A capacity of 10 t with no perishable part does not fit 5 t of
  // which 1 t is perishable, although the total would fit.
  return capacity.total >= amount.total && capacity.perishable >= amount.perishable;
}
} // namespace

// Every constructor ends with BindType, so TypeText and TypeFloat read the type row named by this
// row's TypeId.
Vehicle::Vehicle(int id) : Object(id, TableId::VehiclesFleet)
{
  this->BindType();
}

Vehicle::Vehicle(F::Ptr<F::Db::Dataset>& dataset, int rowIndex) : Object(dataset, rowIndex)
{
  this->BindType();
}

// An offer row also carries TypeId, so BindType finds the same type row for an offer as for a
// bought vehicle.
Vehicle::Vehicle(const DatasetRow& row) : Object(row)
{
  this->BindType();
}

Vehicle::~Vehicle()
{
  // The type row is released here, before the base destructor releases the fleet row.
  this->typeRow = TableRow();
}

void Vehicle::BindType()
{
  // With no id, or no TypeId column, typeRow stays empty. Every type query then returns the empty
  // text, 0 or false.
  if (this->id < 0 || !this->row.HasColumn(Attr::TypeId))
    return;
  this->typeRow = TramixDb::Instance()->FindTableRow(TableId::Vehicles, this->row.GetInt(Attr::TypeId));
}

// Runs in one transaction. It copies the offer's columns into a new fleet row and overwrites the
// state and planning columns. It then commits so that the row gets its id, and reopens the vehicle
// by that id to set the insurance from the type's price.
Vehicle Vehicle::CreateFromOffer(const TableRow& offerRow, const F::String& registration, int insurance)
{
  TramixDb* db = TramixDb::Instance();
  TramixDb::Transaction transaction;
  const F::Ptr<F::Db::Dataset> fleet = db->Data(TableId::VehiclesFleet);
  const F::Ptr<F::Attr::AttributeTable>& values = fleet->Values();
  const int rowIndex = values->AddRow();
  DataUtil::CopyRow(offerRow.Values(), offerRow.RowIndex(), values, rowIndex,
                    DataUtil::MissingColumns(offerRow.Values(), values));
  const TableRow newRow(values, rowIndex);
  const F::DateTime now = Now();
  F::DateTime purchase = now;
  // The purchase time is cut down to the whole hour, so 10:47:30 becomes 10:00. MinValue and
  // MaxValue are left untouched so that they still equal the sentinels.
  if (now != F::DateTime::MinValue && now != F::DateTime::MaxValue)
    purchase = F::DateTime(now.Ticks() - now.Ticks() % F::TimeSpan::TicksPerHour);
  newRow.SetInt(Attr::VehicleState, StateInService);
  newRow.SetString(Attr::Registration, registration);
  newRow.SetDateTime(Attr::NextService, CurrentSession().GlobalServicingDate());
  newRow.SetDateTime(Attr::ServiceUntil, F::DateTime::MinValue);
  newRow.SetFloat(Attr::MileageService, offerRow.GetFloat(Attr::Mileage));
  // The new vehicle starts uncoupled, with no listed tours and no driver bindings.
  newRow.SetInt(Attr::ConnectionId, -1);
  newRow.SetString(Attr::InstanceIdList, F::String());
  newRow.SetString(Attr::DriverBindingList, F::String());
  newRow.SetDateTime(Attr::NotAvailableUntil, F::DateTime::MinValue);
  newRow.SetDateTime(Attr::PurchaseDate, purchase);
  // The commit must come before the id is read from the last row of the table.
  fleet->CommitChanges();

  const int newId = values->GetInt(Attr::Id, values->NumRows() - 1);
  Vehicle vehicle(newId);
  // The price comes from the type row that the constructor bound; the insurance below is derived
  // from it.
  const float price = vehicle.Price();
  F_ASSERT_MSG(price > 0.0f, "value > 0.0f");
  vehicle.Row().SetInt(Attr::VehicleInsurance, insurance);
  // For example, a price of 100000 gives 2000 a year with partial cover (insurance 1) and 5000
  // with full cover (0).
  vehicle.Row().SetFloat(Attr::InsurancePerYear, YearlyInsurance(price, insurance != 0));
  vehicle.Commit();
  // Only a motor vehicle gets its open planning tour; a trailer rides on its leader's tours.
  if (vehicle.IsTruck())
    InstanceRow::Create(newId);
  CurrentSession().CountVehicle(vehicle.StatisticKind(), +1);
  return vehicle;
}

void Vehicle::Delete(bool commit)
{
  F_ASSERT_MSG(this->IsValid(), "only an existing vehicle is deleted");
  if (!this->IsValid())
    return;
  // A coupled trailer hands the deletion to its motor vehicle, which deletes both rows. This
  // handle is then emptied so that it names no row any more.
  if (this->IsCoupledTrailer())
  {
    Vehicle leader = this->Leader();
    leader.Delete(commit);
    this->typeRow = TableRow();
    this->id = -1;
    this->row = TableRow();
    return;
  }
  const F::Array<int> instanceIds = this->InstanceIdList();
  // The caller must already have released the drivers and emptied the tours, leaving only the open
  // slot.
  F_ASSERT_MSG(instanceIds.Size() <= 1, "a deleted vehicle keeps at most its planning slot");
  F_ASSERT_MSG(this->DriverBindings().Size() == 0, "a deleted vehicle has no drivers bound");

  TramixDb* db = TramixDb::Instance();
  // The instance, partner and own rows are deleted under one transaction. The commit happens only
  // at depth 1, so a caller's enclosing transaction keeps control of committing.
  db->BeginTransaction();
  if (!instanceIds.IsEmpty())
  {
    // The last listed tour is the open, unscheduled one.
    InstanceRow instance(instanceIds.Back());
    F_ASSERT_MSG(instance.ScheduledTime().IsEmpty(), "a deleted vehicle has no scheduled tour");
    instance.Delete(true);
  }
  // Every deleted row leaves the vehicle statistics, the coupled partner's too.
  Vehicle partner = this->Partner();
  if (partner.IsValid())
  {
    CurrentSession().CountVehicle(partner.StatisticKind(), -1);
    // The type row goes before the fleet row, in the same order as in the destructor.
    partner.typeRow = TableRow();
    // Object::Delete is called directly, so deleting the partner does not lead back into this
    // vehicle.
    partner.Object::Delete(false);
  }
  CurrentSession().CountVehicle(this->StatisticKind(), -1);
  this->typeRow = TableRow();
  this->Object::Delete(false);
  if (commit && db->TransactionDepth() == 1)
    db->CommitChanges();
  db->EndTransaction();
}

// A fleet row whose TypeId names no type (a damaged savegame) reads as a vehicle of no known
// type with no payload and no price, so that the screens and queries can pass over it.
const F::String& Vehicle::TypeText(const F::Attr::AttrId& column) const
{
  // The static keeps the returned reference valid after the call.
  static const F::String none;
  return this->typeRow.HasColumn(column) ? this->typeRow.GetString(column) : none;
}

float Vehicle::TypeFloat(const F::Attr::AttrId& column) const
{
  return this->typeRow.HasColumn(column) ? this->typeRow.GetFloat(column) : 0.0f;
}

bool Vehicle::IsPerishableType() const
{
  return this->typeRow.HasColumn(Attr::Perishable) && this->typeRow.GetBool(Attr::Perishable);
}

VehicleType::Code Vehicle::Type() const
{
  // Names::IndexOf gives -1, which is VehicleType::Invalid, for a text that names no type.
  return static_cast<VehicleType::Code>(Names::IndexOf(Names::VehicleTypes, this->TypeText(Attr::VehicleType)));
}

const F::String& Vehicle::TypeName() const
{
  return this->TypeText(Attr::Name);
}

int Vehicle::CargoType() const
{
  return Game::CargoType::FromString(this->TypeText(Attr::CargoType));
}

int Vehicle::Unit() const
{
  return CargoUnit::FromString(this->TypeText(Attr::Unit));
}

Game::Cargo Vehicle::Cargo() const
{
  return Game::Cargo(this->CargoType(), this->Unit(), true, this->IsPerishableType());
}

float Vehicle::Price() const
{
  return this->TypeFloat(Attr::Price);
}

float Vehicle::ConsumptionMin() const
{
  return this->TypeFloat(Attr::ConsumptionMin);
}

float Vehicle::ConsumptionMax() const
{
  return this->TypeFloat(Attr::ConsumptionMax);
}

float Vehicle::FixedRatePerKm() const
{
  return this->TypeFloat(Attr::FixedRatePerKm);
}

bool Vehicle::IsInFleet(int vehicleId)
{
  // A negative id is refused before the table is searched.
  return vehicleId >= 0 && TramixDb::Instance()->HasRow(TableId::VehiclesFleet, vehicleId);
}

bool Vehicle::IsTruck() const
{
  const VehicleType::Code type = this->Type();
  // Light to Heavy are codes 0 to 2; Invalid (-1), Trailer and Semi fail.
  return type >= VehicleType::Light && type <= VehicleType::Heavy;
}

int Vehicle::ConnectionId() const
{
  return this->Row().GetInt(Attr::ConnectionId);
}

int Vehicle::Condition() const
{
  return ClampCondition(this->Row().GetInt(Attr::Condition));
}

float Vehicle::Mileage() const
{
  return this->Row().GetFloat(Attr::Mileage);
}

float Vehicle::MileageService() const
{
  return this->Row().GetFloat(Attr::MileageService);
}

const F::String& Vehicle::Registration() const
{
  return this->Row().GetString(Attr::Registration);
}

int Vehicle::ServiceCondition() const
{
  return ClampCondition(this->Row().GetInt(Attr::ServiceCondition));
}

F::DateTime Vehicle::ServiceUntil() const
{
  return this->Row().GetDateTime(Attr::ServiceUntil);
}

int Vehicle::ConditionAfterService() const
{
  const int stored = this->Row().GetInt(Attr::ConditionAfterService);
  // A stored -1 means one class better than now, but never below 0. Class 3 gives 2; class 0 stays
  // 0.
  return ClampCondition(stored == -1 ? std::max(this->Condition() - 1, 0) : stored);
}

bool Vehicle::HasPartialInsurance() const
{
  return this->Row().GetInt(Attr::VehicleInsurance) != 0;
}

float Vehicle::YearlyInsurance(float listPrice, bool partial)
{
  return listPrice * (partial ? 0.02f : 0.05f);
}

float Vehicle::InsurancePerYear() const
{
  return this->Row().GetFloat(Attr::InsurancePerYear);
}

int Vehicle::State() const
{
  const int state = this->Row().GetInt(Attr::VehicleState);
  // A value outside 0 to StateSold, such as -1 or 5, reads as StateInService.
  return (state >= 0 && state <= StateSold) ? state : StateInService;
}

F::DateTime Vehicle::NotAvailableUntil() const
{
  return this->Row().GetDateTime(Attr::NotAvailableUntil);
}

F::DateTime Vehicle::PurchaseDate() const
{
  return this->Row().GetDateTime(Attr::PurchaseDate);
}

F::Array<int> Vehicle::InstanceIdList() const
{
  return DataUtil::DecodeIdArray(this->Row().GetString(Attr::InstanceIdList));
}

int Vehicle::LastInstanceId() const
{
  return Object::LastInstanceId(this->InstanceIdList());
}

F::Array<ScheduleEntry> Vehicle::InstancesInRange(const F::DateTimeRange& range, bool fromDayStart) const
{
  return Object::InstancesInRange(this->InstanceIdList(), range, fromDayStart);
}

int Vehicle::StatisticKind() const
{
  // Heavy is tested first, so a Heavy motor vehicle counts as Semi whatever its cargo. Every other
  // type falls through to the cargo switch, where heavy cargo counts as Trailer.
  if (this->Type() == VehicleType::Heavy)
    return StatisticVehicle::Semi;
  switch (this->CargoType())
  {
  case Game::CargoType::General:
    return StatisticVehicle::Cargo;
  case Game::CargoType::Liquids:
    return StatisticVehicle::Liquid;
  case Game::CargoType::Container:
    return StatisticVehicle::Container;
  case Game::CargoType::Heavy:
    return StatisticVehicle::Trailer;
  default:
    // No such type row ships; it is counted nowhere rather than in a wrong column.
    return -1;
  }
}

Vehicle Vehicle::Partner() const
{
  return Vehicle(this->ConnectionId());
}

bool Vehicle::IsCoupledTrailer() const
{
  // A motor vehicle is never a coupled trailer, even with a partner. Any other type is one, an
  // unknown type included, as soon as it has a connection.
  return !this->IsTruck() && this->ConnectionId() >= 0;
}

Vehicle Vehicle::Leader() const
{
  return this->IsCoupledTrailer() ? this->Partner() : *this;
}

int Vehicle::InstanceIdAt(F::DateTime date) const
{
  // A trailer has no tours of its own. A coupled one answers with its leader's tour; an uncoupled
  // one answers -1.
  if (!this->IsTruck())
    return this->IsCoupledTrailer() ? this->Leader().InstanceIdAt(date) : -1;
  const F::Array<int> ids = this->InstanceIdList();
  const int current = Object::InstanceAt(ids, date);
  if (current >= 0)
    return current;
  // A damaged savegame row may list no tour at all.
  return ids.IsEmpty() ? -1 : Object::LastInstanceId(ids);
}

bool Vehicle::IsOnTourAt(F::DateTime date) const
{
  if (!this->IsTruck())
    return this->IsCoupledTrailer() && this->Leader().IsOnTourAt(date);
  const int current = this->InstanceIdAt(Now());
  return current >= 0 && InstanceRow(current).ScheduledTime().Includes(date);
}

bool Vehicle::IsOnTourNow() const
{
  return this->IsOnTourAt(Now());
}

bool Vehicle::IsScheduled(const F::DateTimeRange& range, int excludeInstanceId) const
{
  if (!this->IsTruck())
    return this->IsCoupledTrailer() && this->Leader().IsScheduled(range, excludeInstanceId);
  // fromDayStart is false, so only the exact schedules count. The first overlapping tour other
  // than the excluded one answers true.
  for (const ScheduleEntry& entry : this->InstancesInRange(range, false))
  {
    if (entry.instanceId != excludeInstanceId)
      return true;
  }
  return false;
}

float Vehicle::Payload(bool inUnits) const
{
  const float payload = this->TypeFloat(Attr::Payload);
  // Only a 40' container vehicle doubles, counting its places in 20' units; a payload of 2 gives
  // 4.
  if (inUnits && this->CargoType() == Game::CargoType::Container && this->Unit() == CargoUnit::Container40)
    return payload * 2.0f;
  return payload;
}

float Vehicle::PayloadWeight() const
{
  const float payload = this->Payload(false);
  switch (this->CargoType())
  {
  case Game::CargoType::Container:
    // Fixed weights convert to tonnes: a 40' container counts 30 t and a 20' one 15 t. Litres
    // count one thousandth, so 30000 l gives 30 t, and heavy cargo counts 20 t a unit.
    return payload * (this->Unit() == CargoUnit::Container40 ? 30.0f : 15.0f);
  case Game::CargoType::Liquids:
    return payload * 0.001f;
  case Game::CargoType::Heavy:
    return payload * 20.0f;
  default:
    return payload;
  }
}

bool Vehicle::CanLoad(const Game::Cargo& cargo) const
{
  F_ASSERT_MSG(cargo.IsValid(), "loading is asked for a known cargo");
  // A vehicle with no payload, such as one whose type row is missing, loads nothing.
  if (!cargo.IsValid() || this->Payload(false) <= 0.0f)
    return false;
  const Game::Cargo own = this->Cargo();
  if (own.type != cargo.type)
    return false;
  // A 40' vehicle also takes 20' containers; any other unit must match exactly. Perishable cargo
  // needs a perishable vehicle, while a perishable vehicle also takes ordinary cargo.
  const bool unitFits =
    own.unit == cargo.unit || (own.unit == CargoUnit::Container40 && cargo.unit == CargoUnit::Container20);
  return unitFits && (own.perishable || !cargo.perishable);
}

bool Vehicle::CanLoadCombined(const Game::Cargo& cargo) const
{
  if (this->CanLoad(cargo))
    return true;
  const Vehicle partner = this->Partner();
  return partner.IsValid() && partner.CanLoad(cargo);
}

CargoAmount Vehicle::Capacity(const Game::Cargo& cargo) const
{
  F_ASSERT_MSG(cargo.IsValid(), "capacity is asked for a known cargo");
  if (!cargo.IsValid() || !this->CanLoad(cargo))
    return CargoAmount();
  // The whole payload counts as perishable only when the type is. Scale(2) turns 40' places into
  // 20' places, so a payload of 1 holds two 20' containers.
  CargoAmount capacity(this->Payload(false), this->IsPerishableType());
  if (this->Unit() == CargoUnit::Container40 && cargo.unit == CargoUnit::Container20)
    capacity.Scale(2.0f);
  return capacity;
}

CargoAmount Vehicle::CapacityCombined(const Game::Cargo& cargo) const
{
  F_ASSERT_MSG(cargo.IsValid(), "capacity is asked for a known cargo");
  CargoAmount capacity = this->Capacity(cargo);
  const Vehicle partner = this->Partner();
  if (partner.IsValid())
    capacity += partner.Capacity(cargo);
  return capacity;
}

bool Vehicle::CanCarryPerishable() const
{
  if (this->IsPerishableType())
    return true;
  const Vehicle partner = this->Partner();
  return partner.IsValid() && partner.IsPerishableType();
}

bool Vehicle::CanCarryJobs(const IdList<Const::MaxNumJobs>& jobIds, bool ignoreConnected) const
{
  if (jobIds.Size() == 0)
    return true;
  // Demand and supply are summed per cargo type and compared type by type. The two-job split case
  // is tested in between.
  CargoAmount demand[Game::CargoType::Count];
  bool any40 = false;
  int liquids = 0;
  int hazardous = 0;
  for (int i = 0; i < jobIds.Size(); ++i)
  {
    const Job job(jobIds[i]);
    const Game::Cargo cargo = job.Cargo();
    // A job of an unknown cargo type fits no vehicle.
    if (cargo.type < 0 || cargo.type >= Game::CargoType::Count)
      return false;
    demand[cargo.type] += CargoAmount(job.Amount(true), cargo.perishable);
    any40 = any40 || cargo.unit == CargoUnit::Container40;
    liquids += cargo.type == Game::CargoType::Liquids ? 1 : 0;
    hazardous += cargo.hazardous ? 1 : 0;
  }

  const Vehicle partner = this->Partner();
  // Two tank loads, or a hazardous load with another one, go into different halves.
  if (jobIds.Size() == 2 && (liquids > 1 || hazardous == 1))
  {
    // Without a partner there is no second half, so such a pair cannot be carried.
    if (!partner.IsValid())
      return false;
    const Job first(jobIds[0]);
    const Job second(jobIds[1]);
    // Each job is tested alone against one vehicle, with Amount(false) against Capacity. Both ways
    // are tried: the first job on this vehicle and the second on the partner, and the other way
    // round.
    const CargoAmount a(first.Amount(false), first.Cargo().perishable);
    const CargoAmount b(second.Amount(false), second.Cargo().perishable);
    const bool split = (Fits(this->Capacity(first.Cargo()), a) && Fits(partner.Capacity(second.Cargo()), b)) ||
                       (Fits(this->Capacity(second.Cargo()), b) && Fits(partner.Capacity(first.Cargo()), a));
    if (!split)
      return false;
  }

  CargoAmount supply[Game::CargoType::Count];
  bool has40 = false;
  // A vehicle adds supply only in its own cargo type's slot. One of unknown type adds none, but
  // can still set has40.
  const auto addSupply = [&](const Vehicle& vehicle) {
    const int type = vehicle.CargoType();
    if (type >= 0 && type < Game::CargoType::Count)
      supply[type] += CargoAmount(vehicle.Payload(true), vehicle.IsPerishableType());
    has40 = has40 || vehicle.Unit() == CargoUnit::Container40;
  };
  addSupply(*this);
  // With ignoreConnected only this vehicle counts; CanConnect uses that to test tours after
  // uncoupling.
  if (!ignoreConnected && partner.IsValid())
    addSupply(partner);
  // A 40' job needs at least one 40' vehicle, whatever the totals.
  if (any40 && !has40)
    return false;
  // For example, General jobs of 8 t and 6 t need 14 t. A 10 t truck with a 5 t trailer supplies
  // 15 t and passes; the truck alone fails.
  for (int type = 0; type < Game::CargoType::Count; ++type)
  {
    if (supply[type].total < demand[type].total || supply[type].perishable < demand[type].perishable)
      return false;
  }
  return true;
}

float Vehicle::MaxSpeed() const
{
  const VehicleType::Code type = this->Type();
  // A towed vehicle has no speed of its own.
  if (type == VehicleType::Trailer || type == VehicleType::Semi)
    return 0.0f;
  const Vehicle partner = this->Partner();
  // Heavy cargo on either vehicle limits the speed to 50. Otherwise Light drives 120 and any other
  // motor type 80.
  if (this->CargoType() == Game::CargoType::Heavy || (partner.IsValid() && partner.CargoType() == Game::CargoType::Heavy))
    return 50.0f;
  return type == VehicleType::Light ? 120.0f : 80.0f;
}

int Vehicle::CombinedCondition() const
{
  const Vehicle partner = this->Partner();
  // A higher number is a worse class, so max picks the worse one.
  return partner.IsValid() ? std::max(this->Condition(), partner.Condition()) : this->Condition();
}

bool Vehicle::CanConnect(int targetId) const
{
  // Asking for the present connection is always granted, including -1 for an uncoupled vehicle.
  if (targetId == this->ConnectionId())
    return true;
  // A trailer passes the question on. To uncouple, its motor vehicle must be allowed to; to
  // couple, the target must be a motor vehicle that accepts this trailer.
  if (!this->IsTruck())
  {
    if (targetId == -1)
      return this->Partner().CanConnect(-1);
    const Vehicle target(targetId);
    return target.IsValid() && target.IsTruck() && target.CanConnect(this->id);
  }
  const F::DateTime now = Now();
  // A motor vehicle cannot change its coupling while unavailable, being serviced or wrecked, or
  // while any of its tours has left Inactive.
  if (this->NotAvailableUntil() > now || this->IsBeingServiced() || this->IsWrecked())
    return false;
  const F::Array<int> instanceIds = this->InstanceIdList();
  for (int instanceId : instanceIds)
  {
    if (InstanceRow(instanceId).State() != TourState::Inactive)
      return false;
  }
  // Uncoupling is refused when a scheduled tour's jobs need the trailer; CanCarryJobs with
  // ignoreConnected tests the motor vehicle alone. The open tour, which has no schedule, is
  // skipped.
  if (targetId == -1)
  {
    for (int instanceId : instanceIds)
    {
      const InstanceRow instance(instanceId);
      if (!instance.ScheduledTime().IsEmpty() && !this->CanCarryJobs(instance.JobIds(), true))
        return false;
    }
    return true;
  }
  const Vehicle target(targetId);
  if (!target.IsValid() || target.NotAvailableUntil() > now || target.IsBeingServiced())
    return false;
  const VehicleType::Code own = this->Type();
  const VehicleType::Code other = target.Type();
  // Only Medium with Trailer and Heavy with Semi form a pair. For Medium, the trailer's tonnes may
  // not exceed the truck's, so a 10 t truck refuses a 12 t trailer.
  const bool pair = (own == VehicleType::Medium && other == VehicleType::Trailer) ||
                    (own == VehicleType::Heavy && other == VehicleType::Semi);
  if (!pair)
    return false;
  if (own == VehicleType::Medium && target.PayloadWeight() > this->PayloadWeight())
    return false;
  const int targetPartner = target.ConnectionId();
  // A target coupled elsewhere is allowed only if its current motor vehicle may uncouple.
  return targetPartner < 0 || Vehicle(targetPartner).CanConnect(-1);
}

bool Vehicle::Connect(int targetId)
{
  const int current = this->ConnectionId();
  if (targetId == current)
    return true;
  if (!this->IsTruck())
  {
    if (targetId == -1)
      return this->Partner().Connect(-1);
    Vehicle target(targetId);
    return target.IsValid() && target.IsTruck() && target.Connect(this->id);
  }
  const Vehicle target(targetId);
  const Vehicle previous(current);
  // The message is printed before the check, so refused attempts appear too.
  F::Printf("vehicle %d (%s) - connect %d (%s) (cur %d (%s))\n", this->id, this->TypeName().AsCharPtr(), targetId,
            target.IsValid() ? target.TypeName().AsCharPtr() : "-", current,
            previous.IsValid() ? previous.TypeName().AsCharPtr() : "-");
  if (!this->CanConnect(targetId))
    return false;

  // Both sides change together. The old partners are cleared, the target points back at this
  // vehicle and takes over its servicing date and class, and this vehicle points at the target (or
  // at -1).
  TramixDb::Transaction transaction;
  if (previous.IsValid())
    previous.Row().SetInt(Attr::ConnectionId, -1);
  if (target.IsValid())
  {
    const Vehicle targetPrevious(target.ConnectionId());
    if (targetPrevious.IsValid())
      targetPrevious.Row().SetInt(Attr::ConnectionId, -1);
    target.Row().SetInt(Attr::ConnectionId, this->id);
    target.Row().SetDateTime(Attr::NextService, this->Row().GetDateTime(Attr::NextService));
    target.Row().SetInt(Attr::ServiceCondition, this->Row().GetInt(Attr::ServiceCondition));
  }
  this->Row().SetInt(Attr::ConnectionId, targetId);
  return true;
}

float Vehicle::Value(int condition, float newValue, float mileage)
{
  F_ASSERT_MSG(newValue > 0.0f, "a vehicle's new value is positive");
  F_ASSERT_MSG(mileage >= 0.0f, "a vehicle's mileage is not negative");
  F_ASSERT_MSG((condition >= 0) && (condition < Game::Condition::Count),
               "the condition is one of the condition classes");
  // For example, class 1, a new value of 100000 and 10000 km give 75000 × 0.999995^10000, about
  // 75000 × 0.9512, or roughly 71342.
  static const float Percentage[Game::Condition::Count] = {90.0f, 75.0f, 50.0f, 25.0f, 0.0f};
  if (condition < 0 || condition >= Game::Condition::Count)
    return 0.0f;
  return (Percentage[condition] * newValue * 0.01f) * std::pow(0.999995f, mileage);
}

float Vehicle::SaleValue() const
{
  // With no price, for example when the type row is missing, the vehicle has no value.
  if (this->Price() <= 0.0f)
    return 0.0f;
  // For example, 71342 × 0.9 is about 64208, which rounds up to 64300.
  return RoundUpTo(Value(this->Condition(), this->Price(), this->Mileage()) * 0.9f, 100.0f);
}

float Vehicle::SaleValueCombined() const
{
  const Vehicle partner = this->Partner();
  return this->SaleValue() + (partner.IsValid() ? partner.SaleValue() : 0.0f);
}

float Vehicle::InsurancePayout() const
{
  if (this->Price() <= 0.0f)
    return 0.0f;
  // An Irreparable vehicle is valued as class 3 (25 %) rather than 0 %. Partial cover halves the
  // payout, which is then rounded up to 10.
  const int condition = std::min(this->Condition(), static_cast<int>(Game::Condition::Irreparable) - 1);
  float payout = Value(condition, this->Price(), this->Mileage());
  if (this->HasPartialInsurance())
    payout *= 0.5f;
  return RoundUpTo(payout, 10.0f);
}

float Vehicle::DrivingCosts(float distKm, float fixedPerKm, float fuelCostPerLiter, float consumptionMin,
                           float consumptionMax, float curCapacity, bool efficient)
{
  F_ASSERT_MSG(distKm >= 0.0f, "a driving-cost distance is not negative");
  F_ASSERT_MSG(fixedPerKm >= 0.0f, "the fixed rate per kilometre is not negative");
  F_ASSERT_MSG(fuelCostPerLiter > 0.0f, "the fuel price is positive");
  F_ASSERT_MSG((consumptionMin >= 0.0f) && (consumptionMax >= 0.0f), "the fuel consumptions are not negative");
  F_ASSERT_MSG(curCapacity >= 0.0f && curCapacity <= 1.0f, "the load factor lies in 0..1");
  // For example: 100 km, a fixed rate of 0.5, fuel at 1.5 a litre, consumption 20 to 30 and a load
  // of 0.5. That gives 25 l per 100 km and a cost of 100 × (0.5 + 0.375) = 87.5. Efficient driving
  // makes it 78.75.
  float cost =
    distKm * (fixedPerKm + fuelCostPerLiter * (consumptionMin + curCapacity * (consumptionMax - consumptionMin)) / 100.0f);
  if (efficient)
    cost = cost - cost * 0.1f;
  // Adding 0.5 before the floor rounds half-cents up, to two decimals.
  return std::floor(cost * 100.0f + 0.5f) / 100.0f;
}
} // namespace Game
