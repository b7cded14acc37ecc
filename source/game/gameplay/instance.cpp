// The planned tour's row: creation and deletion in its vehicle's chain, the column accessors,
// the queries the screens and the running tour ask, and the stepper set up from the row.
#include "game/gameplay/instance.h"

#include "framework/core/debug.h"
#include "game/db/datautil.h"
#include "game/db/gamecolumns.h"
#include "game/db/idtext.h"
#include "game/gameplay/job.h"
#include "game/gameplay/session.h"
#include "game/gameplay/staff.h"
#include "game/gameplay/vehicle.h"

#include <algorithm>

namespace Game
{
Instance::Instance(int id) : Object(id, TableId::Instance) {}

Instance::Instance(F::Ptr<F::Db::Dataset>& dataset, int rowIndex) : Object(dataset, rowIndex) {}

Instance Instance::Create(int vehicleId)
{
  F_ASSERT_MSG(vehicleId > -1, "a tour is created for an existing vehicle");
  TramixDb* db = TramixDb::Instance();
  TramixDb::Transaction transaction;
  const F::Ptr<F::Db::Dataset> data = db->Data(TableId::Instance);
  const F::Ptr<F::Attr::AttributeTable>& values = data->Values();
  const TableRow newRow(values, values->AddRow());
  newRow.SetInt(Attr::VehicleId, vehicleId);
  newRow.SetString(Attr::JobIdList, F::String());
  newRow.SetString(Attr::DriverBinding, F::String());
  newRow.SetInt(Attr::DriverAssignment, 0);
  newRow.SetInt(Attr::DriverAssignmentMax, 0);
  newRow.SetDateTime(Attr::DateFrom, F::DateTime::MaxValue);
  newRow.SetDateTime(Attr::DateUntil, F::DateTime::MinValue);
  newRow.SetString(Attr::Route, F::String());
  newRow.SetString(Attr::RoutePos, MapPosition(CurrentSession().HeadquarterCityId()).Encode());
  newRow.SetInt(Attr::TourState, TourState::Inactive);
  newRow.SetDateTime(Attr::WaitUntil, F::DateTime::MinValue);
  newRow.SetInt(Attr::NextState, -1);
  newRow.SetFloat(Attr::KmDriven, 0.0f);
  newRow.SetFloat(Attr::KmDrivenPayed, 0.0f);
  newRow.SetFloat(Attr::PayedCosts, 0.0f);
  newRow.SetFloat(Attr::LastInterruptCheck, 0.0f);
  newRow.SetInt(Attr::PrevId, -1);
  newRow.SetInt(Attr::NextId, -1);
  data->CommitChanges();

  const F::Ptr<F::Attr::AttributeTable> requeried = db->Data(TableId::Instance)->Values();
  Instance instance(requeried->GetInt(Attr::Id, requeried->NumRows() - 1));
  AddIdToList(db->GetTableRow(TableId::VehiclesFleet, vehicleId), instance.Id(), Attr::InstanceIdList);
  return instance;
}

void Instance::Delete(bool commit)
{
  F_ASSERT_MSG(this->IsValid(), "only an existing tour is deleted");
  if (!this->IsValid())
    return;
  F_ASSERT_MSG(this->NumJobs() == 0, "a tour is deleted only without jobs");
  TramixDb* db = TramixDb::Instance();
  db->BeginTransaction();
  const TableRow vehicleRow = db->FindTableRow(TableId::VehiclesFleet, this->VehicleId());
  if (vehicleRow.HasColumn(Attr::InstanceIdList))
    RemoveIdFromList(vehicleRow, this->id, Attr::InstanceIdList);
  this->Object::Delete(false);
  if (commit && db->TransactionDepth() == 1)
    db->CommitChanges();
  db->EndTransaction();
}

int Instance::VehicleId() const
{
  return this->Row().GetInt(Attr::VehicleId);
}

F::DateTime Instance::DateFrom() const
{
  return this->Row().GetDateTime(Attr::DateFrom);
}

F::DateTime Instance::DateUntil() const
{
  return this->Row().GetDateTime(Attr::DateUntil);
}

F::DateTimeRange Instance::ScheduledTime() const
{
  return F::DateTimeRange(this->DateFrom(), this->DateUntil());
}

bool Instance::IsScheduled() const
{
  return this->DateFrom() < this->DateUntil();
}

float Instance::PayedCosts() const
{
  return this->Row().GetFloat(Attr::PayedCosts);
}

MapPosition Instance::RoutePos() const
{
  const MapPosition pos = MapPosition::Decode(this->Row().GetString(Attr::RoutePos));
  F_ASSERT_MSG(pos.IsValid(), "a tour's stored position is a map position");
  return pos;
}

StopList Instance::Route() const
{
  return StopList::Decode(this->Row().GetString(Attr::Route));
}

int Instance::DriverAssignment() const
{
  return this->Row().GetInt(Attr::DriverAssignment);
}

int Instance::CurrentDriver() const
{
  return this->Row().GetInt(Attr::CurrentDriver);
}

TourState::Code Instance::State() const
{
  const int state = this->Row().GetInt(Attr::TourState);
  return (state >= 0 && state < TourState::Count) ? static_cast<TourState::Code>(state) : TourState::Inactive;
}

F::DateTime Instance::WaitUntil() const
{
  return this->Row().GetDateTime(Attr::WaitUntil);
}

int Instance::NextState() const
{
  const int state = this->Row().GetInt(Attr::NextState);
  return (state >= 0 && state < TourState::Count) ? state : -1;
}

F::TimeSpan Instance::NextDuration() const
{
  return DataUtil::HoursToTimeSpan(this->Row().GetFloat(Attr::NextDuration));
}

int Instance::DebugMode() const
{
  return this->Row().GetInt(Attr::Debug);
}

void Instance::SetDebugMode(int mode)
{
  TramixDb::Transaction transaction;
  this->Row().SetInt(Attr::Debug, mode);
}

int Instance::NumJobs() const
{
  return this->JobIds().Size();
}

IdList<Const::MaxNumJobs> Instance::JobIds() const
{
  IdList<Const::MaxNumJobs> ids;
  ids.Decode(this->Row().GetString(Attr::JobIdList));
  return ids;
}

F::Array<int> Instance::HandledJobIds() const
{
  return DataUtil::DecodeIdArray(this->Row().GetString(Attr::HandledJobIdList));
}

int Instance::InterruptCount() const
{
  return this->PoliceCheckCount() + this->AccidentCount();
}

int Instance::PoliceCheckCount() const
{
  return this->Row().GetInt(Attr::InterruptCount) & 0xff;
}

int Instance::AccidentCount() const
{
  return (this->Row().GetInt(Attr::InterruptCount) >> 8) & 0xff;
}

bool Instance::IsActive() const
{
  return this->State() != TourState::Inactive;
}

bool Instance::IsAborted() const
{
  const TourState::Code state = this->State();
  if (state == TourState::Aborted || state == TourState::AccidentDisastrous)
    return true;
  if (state == TourState::Servicing || state == TourState::AccidentMajor)
  {
    const Vehicle vehicle(this->VehicleId());
    return (vehicle.IsValid() && vehicle.IsWrecked()) || !this->Drivers(false).HasIds();
  }
  return false;
}

int Instance::ConnectionId() const
{
  const Vehicle vehicle(this->VehicleId());
  return vehicle.IsValid() ? vehicle.ConnectionId() : -1;
}

bool Instance::VehicleAccepts(const Cargo& cargo) const
{
  const Vehicle vehicle(this->VehicleId());
  return vehicle.IsValid() && vehicle.CanLoadCombined(cargo);
}

CargoAmount Instance::VehicleCapacity(const Cargo& cargo) const
{
  const Vehicle vehicle(this->VehicleId());
  return vehicle.IsValid() ? vehicle.CapacityCombined(cargo) : CargoAmount();
}

CargoAmount Instance::FreeCapacity(const Cargo& cargo) const
{
  F_ASSERT_MSG(cargo.IsValid(), "free capacity is asked for a known cargo");
  if (!cargo.IsValid())
    return CargoAmount();
  CargoAmount used;
  const IdList<Const::MaxNumJobs> jobIds = this->JobIds();
  for (int i = 0; i < jobIds.Size(); ++i)
  {
    const Job job(jobIds[i]);
    if (job.CargoType() == cargo.type)
      used += CargoAmount(job.Amount(true), job.IsPerishable());
  }
  if (cargo.unit == CargoUnit::Container40)
    used.Scale(0.5f);
  const CargoAmount capacity = this->VehicleCapacity(cargo);
  if (used.total > capacity.total || used.perishable > capacity.perishable)
    return capacity;
  CargoAmount free;
  free.total = capacity.total - used.total;
  free.perishable = std::min(capacity.perishable - used.perishable, free.total);
  return free;
}

IdList<Const::MaxNumJobs> Instance::LoadedJobIds() const
{
  const IdList<Const::MaxNumJobs> jobIds = this->JobIds();
  int loaded[Const::MaxNumJobs];
  int count = 0;
  for (int i = 0; i < jobIds.Size(); ++i)
  {
    if (JobState::IsOnBoard(Job(jobIds[i]).State()))
      loaded[count++] = jobIds[i];
  }
  IdList<Const::MaxNumJobs> ids;
  ids.Assign(loaded, count);
  return ids;
}

bool Instance::CarriesHazardousCargo() const
{
  const IdList<Const::MaxNumJobs> loaded = this->LoadedJobIds();
  for (int i = 0; i < loaded.Size(); ++i)
  {
    if (Job(loaded[i]).IsHazardous())
      return true;
  }
  return false;
}

bool Instance::IsCargoSecured() const
{
  return this->LoadedJobIds().IsEmpty() || this->Row().GetBool(Attr::CargoSecured);
}

bool Instance::ExceedsDrivingTime() const
{
  const TimedIdList<Id2>::Binding drivers = this->Drivers(false);
  for (int i = 0; i < Const::MaxNumDrivers; ++i)
  {
    if (drivers.Id(i) < 0)
      continue;
    const DrivingTime record = Staff::DrivingTime(Staff(drivers.Id(i)));
    if (std::min(record.RemainingThisWeek(), record.RemainingToday()) < F::TimeSpan())
      return true;
  }
  return false;
}

void Instance::DriverDrivingTimes(DrivingTime* outDrivingtime, const TimedIdList<Id2>::Binding& drivers,
                                  F::DateTime date) const
{
  F_ASSERT_MSG(outDrivingtime != nullptr, "the driving times are asked into a list");
  if (outDrivingtime == nullptr)
    return;
  const bool started = this->IsValid() && this->State() != TourState::Inactive;
  int index = 0;
  for (int i = 0; i < Const::MaxNumDrivers; ++i)
  {
    const int staffId = drivers.Id(i);
    if (staffId < 0)
      continue;
    if (started)
      outDrivingtime[index] = Staff::DrivingTime(Staff(staffId));
    else
      outDrivingtime[index].Init(date, F::TimeSpan(), F::TimeSpan());
    ++index;
  }
}

void Instance::InitStepper(TourStepper& stepper, F::DateTime date, bool withNextState) const
{
  const Vehicle vehicle(this->VehicleId());
  const TimedIdList<Id2>::Binding drivers = this->Drivers(false);
  DrivingTime records[Const::MaxNumDrivers];
  this->DriverDrivingTimes(records, drivers, date);
  const int numDrivers = drivers.Id(1) == -1 ? 1 : 2;
  stepper.Start(numDrivers, this->Route(), vehicle.MaxSpeed(), TourStepper::SpeedingBonusOf(vehicle.Type()), records,
                date);
  const int orders = this->DriverAssignment();
  stepper.SetIgnoreDrivingTime((orders & IgnoreDrivingTime) != 0);
  stepper.SetSpeeding((orders & IgnoreSpeedLimit) != 0);

  const TourState::Code tourState = this->State();
  if (tourState == TourState::Inactive)
    return;
  const int index = std::min(this->CurrentDriver(), drivers.Count() - 1);
  if (index >= 0)
    stepper.SetCurrentDriver(index);
  F::TimeSpan duration = F::TimeSpan::MaxValue;
  if (TourState::NeedsDuration(tourState))
  {
    const F::DateTime waitUntil = this->WaitUntil();
    duration = (waitUntil == F::DateTime::MaxValue || waitUntil < date) ? F::TimeSpan() : waitUntil - date;
    const int next = this->NextState();
    if (withNextState && TourState::NeedsDuration(next))
      duration = duration + this->NextDuration();
  }
  stepper.SetState(tourState, duration);
}

TimedIdList<Id2>::Binding Instance::Drivers(bool fromVehicle) const
{
  const F::DateTimeRange scheduled = this->ScheduledTime();
  if (scheduled.IsEmpty())
    return TimedIdList<Id2>::Binding();
  if (!fromVehicle)
    return TimedIdList<Id2>::Binding::Decode(this->Row().GetString(Attr::DriverBinding));
  const bool aborted = this->IsAborted();
  const TimedIdList<Id2> driverList = Vehicle(this->VehicleId()).AvailableDriverBindings(scheduled, this->id);
  if (driverList.IsEmpty() && this->IsActive() && !aborted)
    return TimedIdList<Id2>::Binding::Decode(this->Row().GetString(Attr::DriverBinding));
  F_ASSERT_MSG((driverList.Size() >= 1) || aborted, "a scheduled tour that goes on has a driver binding on its vehicle");
  if (driverList.IsEmpty())
    return TimedIdList<Id2>::Binding();
  const TimedIdList<Id2>::Binding drivers = driverList[0];
  F_ASSERT_MSG((drivers.Count() > 0) || aborted, "a scheduled tour that goes on has a driver");
  return drivers;
}

float Instance::TotalPayment() const
{
  float total = 0.0f;
  const IdList<Const::MaxNumJobs> jobIds = this->JobIds();
  for (int i = 0; i < jobIds.Size(); ++i)
    total += Job(jobIds[i]).Payment();
  return total;
}

float Instance::EarnedPayment() const
{
  if (this->State() == TourState::Inactive)
    return 0.0f;
  TramixDb* db = TramixDb::Instance();
  float earned = 0.0f;
  const F::Array<int> handled = this->HandledJobIds();
  for (int i = 0; i < handled.Size(); ++i)
  {
    const TableRow done = db->FindTableRow(TableId::JobsDone, handled[i]);
    if (done.HasColumn(Attr::PaymentActual))
      earned += done.GetFloat(Attr::PaymentActual);
  }
  return earned;
}

float Instance::EstimatedCosts() const
{
  return this->RouteCosts(this->Route(), Staff::AnyHasTraining(this->Drivers(false), TrainingType::Efficient));
}

F::Array<F::DateTime> Instance::EstimateStationDates(StopList* outStations) const
{
  F::Array<F::DateTime> dates;
  const StopList stations = this->Route();
  if (outStations != nullptr)
    *outStations = stations;
  if (!this->IsScheduled())
    return dates;
  const F::DateTime now = Now();
  if (stations.Size() <= 1)
  {
    dates.Append(now);
    return dates;
  }
  TourStepper stepper;
  this->InitStepper(stepper, F::DateTime::Max(this->DateFrom(), now), true);
  F::DateTime arrival;
  stepper.Run(&arrival, &dates, nullptr, nullptr);
  F_ASSERT_MSG(arrival < F::DateTime::MaxValue, "every stop of the route is reached");
  F_ASSERT_MSG(stations.Size() == dates.Size(), "every stop of the route has its arrival date");
  return dates;
}

void Instance::AddInterrupts(int accidents, int policeChecks)
{
  const int stored = this->Row().GetInt(Attr::InterruptCount);
  const int police = std::min(255, (stored & 0xff) + std::max(0, policeChecks));
  const int accident = std::min(255, ((stored >> 8) & 0xff) + std::max(0, accidents));
  TramixDb::Transaction transaction;
  this->Row().SetInt(Attr::InterruptCount, (stored & ~0xffff) | (accident << 8) | police);
}

void Instance::SetDriverAssignmentMax(int value)
{
  if (this->Row().GetInt(Attr::DriverAssignmentMax) == value)
    return;
  TramixDb::Transaction transaction;
  this->Row().SetInt(Attr::DriverAssignmentMax, value);
}

void Instance::AddIdToList(const TableRow& row, int id, const F::Attr::AttrId& column)
{
  TramixDb::Transaction transaction;
  F::Array<int> idList = DataUtil::DecodeIdArray(row.GetString(column));
  F_ASSERT_MSG(!idList.Contains(id), "an id is added to a list only once");
  if (idList.Contains(id))
    return;
  idList.Append(id);
  row.SetString(column, DataUtil::EncodeIdArray(idList));
}

void Instance::RemoveIdFromList(const TableRow& row, int id, const F::Attr::AttrId& column)
{
  TramixDb::Transaction transaction;
  const F::Array<int> idList = DataUtil::DecodeIdArray(row.GetString(column));
  int count = 0;
  F::Array<int> kept;
  for (int i = 0; i < idList.Size(); ++i)
  {
    if (idList[i] == id)
      ++count;
    else
      kept.Append(idList[i]);
  }
  F_ASSERT_MSG(count == 1, "an id is removed from a list that holds it once");
  row.SetString(column, DataUtil::EncodeIdArray(kept));
}
} // namespace Game
