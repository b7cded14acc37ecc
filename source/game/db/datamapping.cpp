/*
 * Reads a single typed value per row for a data binding. The base class returns fixed defaults,
 * and ForeignKeyDataMapping falls back on them when a row's key resolves to nothing.
 * OneToOneDataMapping reads its attribute from the row of its own value table.
 * ForeignKeyDataMapping first finds the row of the other dataset whose int primary key equals the
 * row's int foreign key, then reads the attribute there. Each typed getter asserts that the
 * attribute has its type, so callers pick the getter by that type, as DataBinding::GetText does.
 */
#include "game/db/datamapping.h"

#include "framework/core/debug.h"
#include "framework/db/valuetable.h"

namespace F::Db
{
// The base getters ignore the row and return the defaults a mapping shows for a value it cannot
// find.
int DataMapping::GetInt(int) const
{
  return 0;
}

float DataMapping::GetFloat(int) const
{
  return 0.0f;
}

bool DataMapping::GetBool(int) const
{
  return false;
}

String DataMapping::GetString(int) const
{
  return String();
}

DateTime DataMapping::GetDateTime(int) const
{
  return DateTime::MinValue;
}

// The column is checked once here, so the getters read by attribute without checking again.
OneToOneDataMapping::OneToOneDataMapping(const Attr::AttrId& id, Ptr<Dataset> dataSet) : id(id), dataSet(dataSet)
{
  F_ASSERT(dataSet.IsValid());
  F_ASSERT(dataSet->Values().IsValid());
  F_ASSERT(dataSet->Values()->HasColumn(id));
}

int OneToOneDataMapping::GetInt(int row) const
{
  F_ASSERT(this->id.AttrType() == Attr::IntType);
  return this->dataSet->Values()->GetInt(this->id, row);
}

float OneToOneDataMapping::GetFloat(int row) const
{
  F_ASSERT(this->id.AttrType() == Attr::FloatType);
  return this->dataSet->Values()->GetFloat(this->id, row);
}

bool OneToOneDataMapping::GetBool(int row) const
{
  F_ASSERT(this->id.AttrType() == Attr::BoolType);
  return this->dataSet->Values()->GetBool(this->id, row);
}

String OneToOneDataMapping::GetString(int row) const
{
  F_ASSERT(this->id.AttrType() == Attr::StringType);
  return this->dataSet->Values()->GetString(this->id, row);
}

DateTime OneToOneDataMapping::GetDateTime(int row) const
{
  F_ASSERT(this->id.AttrType() == Attr::DateTimeType);
  return this->dataSet->Values()->GetDateTime(this->id, row);
}

// All key and value columns are checked at construction. Both keys must be int, since the join
// compares ints.
ForeignKeyDataMapping::ForeignKeyDataMapping(Ptr<Dataset> dataSet, const Attr::AttrId& foreignKey,
                                             Ptr<Dataset> otherDataSet, const Attr::AttrId& primaryKey,
                                             const Attr::AttrId& id)
  : id(id), dataSet(dataSet), foreignKey(foreignKey), primaryKey(primaryKey), otherDataSet(otherDataSet)
{
  F_ASSERT(dataSet.IsValid());
  F_ASSERT(dataSet->Values().IsValid());
  F_ASSERT_MSG(foreignKey.AttrType() == Attr::IntType, "a mapping joins on int keys only");
  F_ASSERT_MSG(primaryKey.AttrType() == Attr::IntType, "a mapping joins on int keys only");
  F_ASSERT(otherDataSet.IsValid());
  F_ASSERT(otherDataSet->Values().IsValid());
  F_ASSERT(dataSet->Values()->HasColumn(foreignKey));
  F_ASSERT(otherDataSet->Values()->HasColumn(primaryKey));
  F_ASSERT(otherDataSet->Values()->HasColumn(id));
}

// The primary key's column index is looked up on every call and the rows are scanned linearly.
// With the row's key 7 and primary keys 3, 7, 7, the result is row 1, the first match.
int ForeignKeyDataMapping::FindForeignRow(int row) const
{
  const int key = this->dataSet->Values()->GetInt(this->foreignKey, row);
  // A negative key counts as no reference and skips the scan.
  if (key < 0)
    return -1;
  const ValueTable& other = *this->otherDataSet->Values();
  const int col = other.FindColumnIndex(this->primaryKey);
  for (int r = 0; r < other.NumRows(); ++r)
  {
    if (other.GetInt(col, r) == key)
      return r;
  }
  return -1;
}

int ForeignKeyDataMapping::ForeignRow(int row) const
{
  const int found = this->FindForeignRow(row);
  // warned is mutable so the const getters can limit the warning to the first unresolved row of
  // this mapping; later misses stay silent.
  if (found < 0 && !this->warned)
  {
    this->warned = true;
    Warning("The %s %d of row %d refers to no row; its %s is shown empty.", this->foreignKey.GetName().AsCharPtr(),
            this->dataSet->Values()->GetInt(this->foreignKey, row), row, this->id.GetName().AsCharPtr());
  }
  return found;
}

int ForeignKeyDataMapping::GetInt(int row) const
{
  F_ASSERT(this->id.AttrType() == Attr::IntType);
  const int r = this->ForeignRow(row);
  // An unresolved row falls back to the base class's default, here 0, rather than reading row -1.
  return r < 0 ? DataMapping::GetInt(row) : this->otherDataSet->Values()->GetInt(this->id, r);
}

float ForeignKeyDataMapping::GetFloat(int row) const
{
  F_ASSERT(this->id.AttrType() == Attr::FloatType);
  const int r = this->ForeignRow(row);
  return r < 0 ? DataMapping::GetFloat(row) : this->otherDataSet->Values()->GetFloat(this->id, r);
}

bool ForeignKeyDataMapping::GetBool(int row) const
{
  F_ASSERT(this->id.AttrType() == Attr::BoolType);
  const int r = this->ForeignRow(row);
  return r < 0 ? DataMapping::GetBool(row) : this->otherDataSet->Values()->GetBool(this->id, r);
}

String ForeignKeyDataMapping::GetString(int row) const
{
  F_ASSERT(this->id.AttrType() == Attr::StringType);
  const int r = this->ForeignRow(row);
  return r < 0 ? DataMapping::GetString(row) : this->otherDataSet->Values()->GetString(this->id, r);
}

DateTime ForeignKeyDataMapping::GetDateTime(int row) const
{
  F_ASSERT(this->id.AttrType() == Attr::DateTimeType);
  const int r = this->ForeignRow(row);
  return r < 0 ? DataMapping::GetDateTime(row) : this->otherDataSet->Values()->GetDateTime(this->id, r);
}
} // namespace F::Db
