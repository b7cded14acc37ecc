// The planned tour's row: creation and deletion in its vehicle's chain and the column accessors.
#include "game/gameplay/instancerow.h"

#include "framework/core/debug.h"
#include "game/db/datautil.h"
#include "game/db/gamecolumns.h"
#include "game/gameplay/session.h"

#include <algorithm>

namespace Game
{
// Wraps the existing "Instance" row with this id; the header says a missing id gives an empty
// handle.
InstanceRow::InstanceRow(int id) : Object(id, TableId::Instance) {}

InstanceRow::InstanceRow(F::Ptr<F::Db::Dataset>& dataset, int rowIndex) : Object(dataset, rowIndex) {}

// Adds a new row with neutral defaults and commits it at once, because the new row's id is only
// known after the commit. The id is then listed on the vehicle's row, inside the same outer
// transaction.
InstanceRow InstanceRow::Create(int vehicleId)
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
  // DateFrom at MaxValue and DateUntil at MinValue make DateFrom < DateUntil false, so a fresh
  // tour reads as unscheduled and its ScheduledTime as empty until a plan is stored.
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

  // The table is fetched again after the commit and the id is taken from its last row, so this
  // relies on the committed row coming last.
  const F::Ptr<F::Attr::AttributeTable> requeried = db->Data(TableId::Instance)->Values();
  InstanceRow instance(requeried->GetInt(Attr::Id, requeried->NumRows() - 1));
  // AddIdToList asserts on a duplicate and skips it, so the vehicle lists each tour once, in order
  // of creation.
  AddIdToList(db->GetTableRow(TableId::VehiclesFleet, vehicleId), instance.Id(), Attr::InstanceIdList);
  return instance;
}

void InstanceRow::Delete(bool commit)
{
  F_ASSERT_MSG(this->IsValid(), "only an existing tour is deleted");
  if (!this->IsValid())
    return;
  F_ASSERT_MSG(this->NumJobs() == 0, "a tour is deleted only without jobs");
  TramixDb* db = TramixDb::Instance();
  // Opens its own transaction level, so the list change and the row deletion are committed
  // together or not at all.
  db->BeginTransaction();
  const TableRow vehicleRow = db->FindTableRow(TableId::VehiclesFleet, this->VehicleId());
  // Vehicle rows without an InstanceIdList column are left alone; only the tour row is deleted
  // then.
  if (vehicleRow.HasColumn(Attr::InstanceIdList))
    RemoveIdFromList(vehicleRow, this->id, Attr::InstanceIdList);
  this->Object::Delete(false);
  // A depth of 1 means no caller holds a transaction open; inside an outer transaction the commit
  // is left to that caller.
  if (commit && db->TransactionDepth() == 1)
    db->CommitChanges();
  db->EndTransaction();
}

int InstanceRow::VehicleId() const
{
  return this->Row().GetInt(Attr::VehicleId);
}

F::DateTime InstanceRow::DateFrom() const
{
  return this->Row().GetDateTime(Attr::DateFrom);
}

F::DateTime InstanceRow::DateUntil() const
{
  return this->Row().GetDateTime(Attr::DateUntil);
}

F::DateTimeRange InstanceRow::ScheduledTime() const
{
  return F::DateTimeRange(this->DateFrom(), this->DateUntil());
}

bool InstanceRow::IsScheduled() const
{
  // Strict comparison: a zero-length range counts as unscheduled, and so do the MaxValue/MinValue
  // defaults set by Create.
  return this->DateFrom() < this->DateUntil();
}

float InstanceRow::PayedCosts() const
{
  return this->Row().GetFloat(Attr::PayedCosts);
}

MapPosition InstanceRow::RoutePos() const
{
  const MapPosition pos = MapPosition::Decode(this->Row().GetString(Attr::RoutePos));
  F_ASSERT_MSG(pos.IsValid(), "a tour's stored position is a map position");
  return pos;
}

StopList InstanceRow::Route() const
{
  return StopList::Decode(this->Row().GetString(Attr::Route));
}

int InstanceRow::DriverAssignment() const
{
  return this->Row().GetInt(Attr::DriverAssignment);
}

int InstanceRow::CurrentDriver() const
{
  return this->Row().GetInt(Attr::CurrentDriver);
}

TourState::Code InstanceRow::State() const
{
  const int state = this->Row().GetInt(Attr::TourState);
  // Any stored value outside [0, Count) reads as Inactive, so IsActive is false for such a row.
  return (state >= 0 && state < TourState::Count) ? static_cast<TourState::Code>(state) : TourState::Inactive;
}

bool InstanceRow::IsActive() const
{
  return this->State() != TourState::Inactive;
}

F::DateTime InstanceRow::WaitUntil() const
{
  return this->Row().GetDateTime(Attr::WaitUntil);
}

int InstanceRow::NextState() const
{
  const int state = this->Row().GetInt(Attr::NextState);
  return (state >= 0 && state < TourState::Count) ? state : -1;
}

F::TimeSpan InstanceRow::NextDuration() const
{
  // The column holds hours as a float; DataUtil turns them into a TimeSpan.
  return DataUtil::HoursToTimeSpan(this->Row().GetFloat(Attr::NextDuration));
}

int InstanceRow::DebugMode() const
{
  return this->Row().GetInt(Attr::Debug);
}

void InstanceRow::SetDebugMode(int mode)
{
  TramixDb::Transaction transaction;
  this->Row().SetInt(Attr::Debug, mode);
}

int InstanceRow::NumJobs() const
{
  return this->JobIds().Size();
}

IdList<Const::MaxNumJobs> InstanceRow::JobIds() const
{
  IdList<Const::MaxNumJobs> ids;
  ids.Decode(this->Row().GetString(Attr::JobIdList));
  return ids;
}

bool InstanceRow::IsFull() const
{
  return this->NumJobs() >= Const::MaxNumJobs;
}

bool InstanceRow::HasRoomFor(int jobId) const
{
  return this->JobIds().Contains(jobId) || !this->IsFull();
}

F::Array<int> InstanceRow::HandledJobIds() const
{
  return DataUtil::DecodeIdArray(this->Row().GetString(Attr::HandledJobIdList));
}

int InstanceRow::InterruptCount() const
{
  return this->PoliceCheckCount() + this->AccidentCount();
}

int InstanceRow::PoliceCheckCount() const
{
  // The InterruptCount column packs two 8-bit counters: the low byte counts police checks and the
  // next byte counts accidents. For example, a stored 0x0302 reads as 2 police checks and 3
  // accidents.
  return this->Row().GetInt(Attr::InterruptCount) & 0xff;
}

int InstanceRow::AccidentCount() const
{
  return (this->Row().GetInt(Attr::InterruptCount) >> 8) & 0xff;
}

void InstanceRow::SetDriverAssignmentMax(int value)
{
  if (this->Row().GetInt(Attr::DriverAssignmentMax) == value)
    return;
  TramixDb::Transaction transaction;
  this->Row().SetInt(Attr::DriverAssignmentMax, value);
}

// Negative additions count as zero, and each counter stops at 255 instead of spilling into the
// other byte. Bits above the low 16 are kept as stored. Example: a stored 0x01FE plus 5 police
// checks gives police min(255, 259) = 255 and leaves accidents at 1.
void InstanceRow::AddInterrupts(int accidents, int policeChecks)
{
  const int stored = this->Row().GetInt(Attr::InterruptCount);
  const int police = std::min(255, (stored & 0xff) + std::max(0, policeChecks));
  const int accident = std::min(255, ((stored >> 8) & 0xff) + std::max(0, accidents));
  TramixDb::Transaction transaction;
  this->Row().SetInt(Attr::InterruptCount, (stored & ~0xffff) | (accident << 8) | police);
}

void InstanceRow::AddIdToList(const TableRow& row, int id, const F::Attr::AttrId& column)
{
  TramixDb::Transaction transaction;
  F::Array<int> idList = DataUtil::DecodeIdArray(row.GetString(column));
  F_ASSERT_MSG(!idList.Contains(id), "an id is added to a list only once");
  if (idList.Contains(id))
    return;
  idList.Append(id);
  row.SetString(column, DataUtil::EncodeIdArray(idList));
}

// Every copy of the id is dropped, even though the assertion expects exactly one. When the id is
// absent, the list is written back unchanged.
void InstanceRow::RemoveIdFromList(const TableRow& row, int id, const F::Attr::AttrId& column)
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

TimedIdList<Id2>::Binding InstanceRow::StoredDrivers() const
{
  // An unscheduled tour returns an empty binding without decoding the DriverBinding column.
  if (this->ScheduledTime().IsEmpty())
    return TimedIdList<Id2>::Binding();
  return TimedIdList<Id2>::Binding::Decode(this->Row().GetString(Attr::DriverBinding));
}
} // namespace Game
