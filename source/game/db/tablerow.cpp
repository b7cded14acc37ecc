// Row handles: typed reads and writes of one row through its values table.
#include "game/db/tablerow.h"

TableRow::TableRow(const F::Ptr<F::Attr::AttributeTable>& values, int rowIndex) : ptr(values), rowIndex(rowIndex)
{
  // A -1 index is the handle for no row; any other index is checked only by the assertion, against
  // the row count at construction.
  F_ASSERT(values.IsValid());
  if (rowIndex != -1)
    F_ASSERT((rowIndex == -1) || (rowIndex < values->NumRows()));
}

// Like every accessor here, this asserts only the pointer and passes the index through, so callers
// must keep the index in range and the row live.
int TableRow::GetInt(const F::Attr::AttrId& id) const
{
  F_ASSERT(this->ptr != nullptr);
  return this->ptr->GetInt(id, this->rowIndex);
}

float TableRow::GetFloat(const F::Attr::AttrId& id) const
{
  F_ASSERT(this->ptr != nullptr);
  return this->ptr->GetFloat(id, this->rowIndex);
}

bool TableRow::GetBool(const F::Attr::AttrId& id) const
{
  F_ASSERT(this->ptr != nullptr);
  return this->ptr->GetBool(id, this->rowIndex);
}

const F::String& TableRow::GetString(const F::Attr::AttrId& id) const
{
  F_ASSERT(this->ptr != nullptr);
  return this->ptr->GetString(id, this->rowIndex);
}

F::DateTime TableRow::GetDateTime(const F::Attr::AttrId& id) const
{
  F_ASSERT(this->ptr != nullptr);
  return this->ptr->GetDateTime(id, this->rowIndex);
}

// Same as the AttrId overload, with the column chosen by position.
F::DateTime TableRow::GetDateTime(int colIndex) const
{
  F_ASSERT(this->ptr != nullptr);
  return this->ptr->GetDateTime(colIndex, this->rowIndex);
}

void TableRow::SetInt(const F::Attr::AttrId& id, int value) const
{
  F_ASSERT(this->ptr != nullptr);
  this->ptr->SetInt(id, this->rowIndex, value);
}

void TableRow::SetFloat(const F::Attr::AttrId& id, float value) const
{
  F_ASSERT(this->ptr != nullptr);
  this->ptr->SetFloat(id, this->rowIndex, value);
}

void TableRow::SetBool(const F::Attr::AttrId& id, bool value) const
{
  F_ASSERT(this->ptr != nullptr);
  this->ptr->SetBool(id, this->rowIndex, value);
}

void TableRow::SetString(const F::Attr::AttrId& id, const F::String& value) const
{
  F_ASSERT(this->ptr != nullptr);
  this->ptr->SetString(id, this->rowIndex, value);
}

void TableRow::SetDateTime(const F::Attr::AttrId& id, F::DateTime value) const
{
  F_ASSERT(this->ptr != nullptr);
  this->ptr->SetDateTime(id, this->rowIndex, value);
}

bool TableRow::IsLiveRow() const
{
  // The checks run in order: the pointer before NumRows and the range before IsRowDeleted, so each
  // call gets a valid pointer and index.
  return this->ptr.IsValid() && this->rowIndex >= 0 && this->rowIndex < this->ptr->NumRows() &&
         !this->ptr->IsRowDeleted(this->rowIndex);
}

bool TableRow::HasColumn(const F::Attr::AttrId& id) const
{
  return this->IsLiveRow() && this->ptr->HasColumn(id);
}

void TableRow::DeleteRow() const
{
  // A row that is already deleted, or a -1 handle, is left alone, so a second call does nothing.
  if (this->IsLiveRow())
    this->ptr->DeleteRow(this->rowIndex);
}

TableRow DatasetRow::ToTableRow() const
{
  F_ASSERT(this->ptr != nullptr);
  // The fields are set directly rather than through the constructor, so no range assertion runs; a
  // refilled values table may hold fewer rows.
  TableRow row;
  row.ptr = this->ptr->Values();
  row.rowIndex = this->rowIndex;
  return row;
}
