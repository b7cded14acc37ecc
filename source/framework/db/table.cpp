// The engine-neutral table: columns, connection and value-table binding.
#include "framework/db/table.h"

#include "framework/db/database.h"
#include "framework/db/dataset.h"
#include "framework/db/sqlite/sqlitefactory.h"

// Keeps a table's columns in order, with two lookups that both give the same column index: one by
// attribute id and one by the id's class code. It also holds the database while connected and a
// value table while bound. Connect and Disconnect must alternate, and so must SetValues and
// ResetValues, as the assertions check.
F_IMPLEMENT_ABSTRACT_CLASS(F::Db::Table, "Db::Table", "S_TB", F::RefCounted);

namespace F::Db
{
Table::Table() = default;

Table::~Table()
{
  // The qualified call runs this class's Disconnect, which only drops the database reference and
  // clears the flag.
  if (this->isConnected)
    Table::Disconnect();
}

void Table::SetName(const String& value)
{
  this->name = value;
}

Ptr<Dataset> Table::CreateDataset()
{
  Ptr<Dataset> dataset = DbFactory::Instance()->CreateDataset();
  dataset->SetTable(this);
  return dataset;
}

void Table::Connect(const Ptr<Database>& db)
{
  F_ASSERT(!this->IsConnected());
  F_ASSERT(db.IsValid());
  this->database = db;
  this->isConnected = true;
}

void Table::Disconnect()
{
  F_ASSERT(this->IsConnected());
  this->database.Clear();
  this->isConnected = false;
}

void Table::SetValues(const Ptr<ValueTable>& newValues)
{
  F_ASSERT(!this->values.IsValid());
  F_ASSERT(newValues.IsValid());
  this->values = newValues;
}

void Table::ResetValues()
{
  F_ASSERT(this->values.IsValid());
  this->values.Clear();
}

void Table::AddColumn(const Attr::AttrId& id, const String& declaredType)
{
  // A duplicate id keeps its first index and declared type, so columns, declaredTypes and both
  // maps stay aligned.
  if (this->indexMap.Contains(id))
    return;
  // The new column's index is the count before appending; the third column added gets 2.
  const int index = this->columns.Size();
  this->columns.Append(id);
  this->declaredTypes.Append(declaredType);
  this->indexMap.Set(id, index);
  this->fourCCMap.Set(id.GetFourCC(), index);
}
} // namespace F::Db
