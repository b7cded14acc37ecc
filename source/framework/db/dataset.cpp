// The engine-neutral dataset: connect/disconnect cycles around queries and commits.
#include "framework/db/dataset.h"

#include "framework/db/sqlite/sqlitefactory.h"

F_IMPLEMENT_ABSTRACT_CLASS(F::Db::Dataset, "Db::Dataset", "S_DA", F::RefCounted);

namespace F::Db
{
Dataset::Dataset()
{
  DbFactory* factory = DbFactory::Instance();
  this->filterSet = factory->CreateFilterSet();
  this->sortOrder = factory->CreateSortOrder();
  this->values = factory->CreateValueTable();
}

Dataset::~Dataset()
{
  // The backend's hook is gone by now; unbinding the value table is what remains to undo.
  if (this->isConnected)
  {
    this->table->ResetValues();
    this->isConnected = false;
  }
}

bool Dataset::Connect()
{
  F_ASSERT(!this->IsConnected());
  F_ASSERT(this->table.IsValid());
  this->table->SetValues(this->values);
  this->isConnected = this->OnConnect();
  return this->isConnected;
}

void Dataset::Disconnect()
{
  F_ASSERT(this->IsConnected());
  this->OnDisconnect();
  this->table->ResetValues();
  this->isConnected = false;
}

void Dataset::PerformQuery()
{
  F_ASSERT(!this->IsConnected());
  F_ASSERT(this->values.IsValid());
  F_ASSERT(this->table.IsValid());
  this->Connect();
  this->values->Clear();
  this->OnPerformQuery();
  this->Disconnect();
  ++this->queryCount;
  this->writesSeen = this->table->Writes();
}

void Dataset::Refresh()
{
  if (!this->HoldsTheTable())
    this->PerformQuery();
}

bool Dataset::HoldsTheTable() const
{
  return this->filterSet->IsEmpty() && this->sortOrder->IsEmpty() && this->writesSeen == this->table->Writes();
}

void Dataset::CommitChanges()
{
  F_ASSERT(!this->IsConnected());
  const bool rowsAdded = !this->values->GetNewRowIndices().IsEmpty();
  const bool rowsDeleted = !this->values->GetDeletedRowIndices().IsEmpty();
  const bool wholeTable = this->filterSet->IsEmpty() && this->sortOrder->IsEmpty();
  const bool current = this->HoldsTheTable();
  this->Connect();
  this->OnCommitChanges();
  this->table->CommitChanges(false, true);
  this->Disconnect();
  const bool written = this->table->RowsMatchTheDatabase();
  if (current)
    this->writesSeen = written ? this->table->Writes() : -1;
  // Rows appended to a dataset without filter or order stand where a new query would put them,
  // once they carry their keys, and deleted rows of a dataset that holds the whole table leave
  // no gap a query would fill: reading a growing table again for each new or ended row would
  // make the simulation's bookkeeping quadratic.
  const bool appendedInPlace = rowsAdded && !rowsDeleted && wholeTable && written;
  const bool removedInPlace = rowsDeleted && current && written;
  if (removedInPlace)
    this->values->RemoveDeletedRows();
  this->values->ResetModifiedState();
  if (appendedInPlace || removedInPlace)
    ++this->queryCount;
  else if (rowsAdded || rowsDeleted)
    this->PerformQuery();
}

void Dataset::AddColumn(const Attr::AttrId& id)
{
  if (!this->values->HasColumn(id))
    this->values->AddColumn(id);
}

void Dataset::AddAllColumns()
{
  F_ASSERT(this->table.IsValid());
  for (int i = 0; i < this->table->NumColumns(); ++i)
    this->AddColumn(this->table->ColumnId(i));
}

bool Dataset::OnConnect()
{
  return true;
}

void Dataset::OnDisconnect()
{
}

void Dataset::OnPerformQuery()
{
}

void Dataset::OnCommitChanges()
{
}
} // namespace F::Db
