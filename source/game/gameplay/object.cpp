// Row handles of the game tables.
#include "game/gameplay/object.h"

#include "framework/core/debug.h"
#include "game/db/datautil.h"
#include "game/db/gamecolumns.h"
#include "game/db/idtext.h"

#include <algorithm>

namespace Game
{
namespace
{
/// The scheduled range of a planned tour; empty when it has none.
F::DateTimeRange ScheduledRange(int instanceId)
{
  // Each call looks the tour's row up afresh through the database index, so the range reflects the
  // current dates; a tour without dates gives an empty range, which the callers below use to skip
  // it or to recognise the planning slot.
  const TableRow row = TramixDb::Instance()->GetTableRow(TableId::Instance, instanceId);
  return F::DateTimeRange(row.GetDateTime(Attr::DateFrom), row.GetDateTime(Attr::DateUntil));
}
} // namespace

// A detached handle keeps table None, so Refresh searches this dataset's values by id instead of
// the database index. The query count recorded here is what Row compares against to notice a later
// re-read.
Object::Object(F::Ptr<F::Db::Dataset>& dataset, int rowIndex) :
  table(TableId::None), dataset(dataset), row(dataset->Values(), rowIndex)
{
  this->id = this->row.GetInt(Attr::Id);
  this->rowVersion = static_cast<unsigned int>(dataset->GetQueryCount());
}

// Same as the index constructor, but for a row already in hand; the handle keeps the row's dataset
// alive through its own pointer.
Object::Object(const DatasetRow& row) : table(TableId::None), dataset(row.GetDataset()), row(row.ToTableRow())
{
  this->id = this->row.GetInt(Attr::Id);
  this->rowVersion = static_cast<unsigned int>(this->dataset->GetQueryCount());
}

Object::Object(int id, TableId table) : id(id), table(table)
{
  // With table None no dataset is fetched, and rowVersion below stays 0.
  if (table != TableId::None)
    this->dataset = TramixDb::Instance()->Data(table);
  // A handle may be made for an id that names no row (-1 above all): it stays without a row
  // and fails only when it is read.
  if (id >= 0 && table != TableId::None)
    this->row = TramixDb::Instance()->FindTableRow(table, id);
  this->rowVersion = this->dataset.IsValid() ? static_cast<unsigned int>(this->dataset->GetQueryCount()) : 0u;
}

Object::~Object()
{
  // The values table first, then the dataset that owns it.
  this->row = TableRow();
  this->dataset.Clear();
}

// A detached handle scans its dataset for the id; when the id is gone the row comes back empty and
// Row's assertion fails. Afterwards the current query count is stored, so Row does not look again
// until the next re-read.
void Object::Refresh() const
{
  if (this->table == TableId::None)
    this->row = this->dataset.IsValid() ? DataUtil::FindTableRowById(this->id, this->dataset->Values()) : TableRow();
  else
    this->row = TramixDb::Instance()->GetTableRow(this->table, this->id);
  this->rowVersion = this->dataset.IsValid() ? static_cast<unsigned int>(this->dataset->GetQueryCount()) : 0u;
}

const TableRow& Object::Row() const
{
  // Only a valid id is re-checked. Example: a handle made at query count 3, then a commit re-reads
  // the dataset to count 4; the next Row sees 3 != 4 and finds the id again, since its row index
  // may have moved.
  if (this->id >= 0)
  {
    F_ASSERT_MSG(this->dataset.IsValid(), "a detached handle has its dataset");
    if (this->rowVersion != static_cast<unsigned int>(this->dataset->GetQueryCount()))
      this->Refresh();
  }
  F_ASSERT_MSG(this->row.Values().IsValid(), "the handle has its row");
  return this->row;
}

void Object::Delete(bool commit)
{
  // An invalid handle does nothing, so deleting the same handle twice does nothing the second
  // time.
  if (this->id < 0)
    return;
  TramixDb* db = TramixDb::Instance();
  db->BeginTransaction();
  // Row() goes first so the delete hits the current index of the row even after a re-read;
  // afterwards the handle is reset to invalid and detached.
  this->Row().DeleteRow();
  this->id = -1;
  this->table = TableId::None;
  this->row = TableRow();
  this->dataset.Clear();
  this->rowVersion = 0;
  // A depth of 1 means the BeginTransaction above is the only one open; inside an outer
  // transaction the commit is left to whoever opened it.
  if (commit && db->TransactionDepth() == 1)
    db->CommitChanges();
  db->EndTransaction();
}

void Object::Commit()
{
  if (this->id < 0)
    return;
  this->dataset->CommitChanges();
  if (this->table != TableId::None)
    TramixDb::Instance()->Requery(this->table);
}

const F::String& Object::Name() const
{
  return this->Row().GetString(Attr::Name);
}

int Object::TypeId() const
{
  return this->Row().GetInt(Attr::TypeId);
}

int Object::LastInstanceId(const F::Array<int>& instanceIds)
{
  F_ASSERT_MSG(!instanceIds.IsEmpty() && ScheduledRange(instanceIds.Back()).IsEmpty(),
               "the last tour of a list is the unscheduled planning slot");
  return instanceIds.Back();
}

int Object::InstanceAt(const F::Array<int>& instanceIds, F::DateTime date)
{
  for (int i = 0; i < instanceIds.Size(); ++i)
  {
    const F::DateTimeRange range = ScheduledRange(instanceIds[i]);
    if (!range.IsEmpty() && WholeDays(range).Includes(date))
      return instanceIds[i];
  }
  return -1;
}

// The overlap test is strict: a tour 08:00–12:00 against a range 12:00–14:00 has max start 12:00
// >= min end 12:00 and is skipped, so tours that only touch the range are left out.
F::Array<ScheduleEntry> Object::InstancesInRange(const F::Array<int>& instanceIds, const F::DateTimeRange& range,
                                                 bool wholeDays)
{
  F::Array<ScheduleEntry> entries;
  for (int i = 0; i < instanceIds.Size(); ++i)
  {
    F::DateTimeRange scheduled = ScheduledRange(instanceIds[i]);
    if (scheduled.IsEmpty())
      continue;
    if (wholeDays)
      scheduled = WholeDays(scheduled);
    if (F::DateTime::Max(scheduled.since, range.since) >= F::DateTime::Min(scheduled.until, range.until))
      continue;
    ScheduleEntry entry;
    entry.range = scheduled;
    entry.instanceId = instanceIds[i];
    // InsertSorted keeps the result ordered by ScheduleEntry's own ordering, whatever the order of
    // the id list.
    InsertSorted(entries, entry);
  }
  return entries;
}

int Client::CategoryId() const
{
  return this->Row().GetInt(Attr::CategoryId);
}

F::Array<int> Client::PickupCityIds() const
{
  // The id lists are stored as encoded strings in one column each and decoded on every call.
  return DataUtil::DecodeIdArray(this->Row().GetString(Attr::PickupCityIdList));
}

F::Array<int> Client::DeliveryCityIds() const
{
  return DataUtil::DecodeIdArray(this->Row().GetString(Attr::DeliveryCityIdList));
}

F::Array<int> Client::CargoCategoryIds() const
{
  return DataUtil::DecodeIdArray(this->Row().GetString(Attr::CargoCategoryIdList));
}
} // namespace Game
