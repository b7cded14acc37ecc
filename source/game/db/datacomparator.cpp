/*
 * Orders rows of a dataset for sorting through a three-way Compare on row indices. AttrComparator
 * picks its comparison by the column's attribute type. ForeignKeyComparator resolves each row
 * through an int key and passes the pair on via CompareMappedRows. TupleComparator2 chains two
 * comparators. Column indices are found once at construction.
 */
#include "game/db/datacomparator.h"

#include "framework/core/debug.h"
#include "framework/db/valuetable.h"
#include "game/db/germancollation.h"

#include <cmath>

namespace F::Db
{
namespace
{
// Uses only operator<, so any comparable values yield -1, 0 or 1: ThreeWay(3, 5) is -1 and
// ThreeWay(5, 5) is 0.
template <class T>
int ThreeWay(T a, T b)
{
  return a < b ? -1 : (b < a ? 1 : 0);
}
} // namespace

DataComparator::DataComparator(Ptr<Dataset> data) : data(data)
{
  F_ASSERT(data.IsValid());
}

AttrComparator::AttrComparator(Ptr<Dataset> data, const Attr::AttrId& attr)
  : DataComparator(data), colIndex(data->Values()->FindColumnIndex(attr))
{
  F_ASSERT(this->colIndex != -1);
}

int AttrComparator::Compare(int rowA, int rowB) const
{
  const ValueTable& values = *this->data->Values();
  // An index outside the table's columns reports an error and treats the rows as equal instead of
  // reading out of range.
  if (this->colIndex < 0 || this->colIndex >= values.NumColumns())
  {
    Error("index out of bounds");
    return 0;
  }
  switch (values.ColumnAttrType(this->colIndex))
  {
  case Attr::IntType:
    return ThreeWay(values.GetInt(this->colIndex, rowA), values.GetInt(this->colIndex, rowB));
  case Attr::BoolType:
    // Mapped to 0 and 1, so false sorts before true.
    return ThreeWay(values.GetBool(this->colIndex, rowA) ? 1 : 0, values.GetBool(this->colIndex, rowB) ? 1 : 0);
  case Attr::FloatType:
  {
    // NaN sorts after every number, so that the order stays a strict weak ordering.
    const float a = values.GetFloat(this->colIndex, rowA);
    const float b = values.GetFloat(this->colIndex, rowB);
    // With a = NaN and b = 2.5, ThreeWay(1, 0) gives 1, so the NaN row goes after; two NaNs
    // compare equal.
    if (std::isnan(a) || std::isnan(b))
      return ThreeWay(std::isnan(a) ? 1 : 0, std::isnan(b) ? 1 : 0);
    return ThreeWay(a, b);
  }
  case Attr::DateTimeType:
    return ThreeWay(values.GetDateTime(this->colIndex, rowA).Ticks(), values.GetDateTime(this->colIndex, rowB).Ticks());
  case Attr::StringType:
    return CompareGerman(values.GetString(this->colIndex, rowA), values.GetString(this->colIndex, rowB));
  default:
    // warned is mutable so that a const Compare can report the unsupported type once per
    // comparator, not once per comparison of a sort.
    if (!this->warned)
    {
      this->warned = true;
      Warning("Unsupported type!");
    }
    return 0;
  }
}

ForeignKeyComparator::ForeignKeyComparator(Ptr<Dataset> data, const Attr::AttrId& foreignKey, Ptr<Dataset> otherData,
                                           const Attr::AttrId& primaryKey, Ptr<DataComparator> comparator)
  : DataComparator(data), foreignColIndex(-1), otherData(otherData), primaryColIndex(-1), comparator(comparator)
{
  F_ASSERT(otherData.IsValid());
  F_ASSERT(foreignKey.AttrType() == Attr::IntType);
  F_ASSERT(primaryKey.AttrType() == Attr::IntType);
  this->foreignColIndex = data->Values()->FindColumnIndex(foreignKey);
  F_ASSERT(this->foreignColIndex != -1);
  this->primaryColIndex = otherData->Values()->FindColumnIndex(primaryKey);
  F_ASSERT(this->primaryColIndex != -1);
  F_ASSERT(comparator.IsValid());
}

// A negative key returns -1 without scanning. Otherwise the other table is scanned linearly, and
// the first row with an equal primary key wins.
int ForeignKeyComparator::ForeignRow(int row) const
{
  const int key = this->data->Values()->GetInt(this->foreignColIndex, row);
  if (key < 0)
    return -1;
  const ValueTable& other = *this->otherData->Values();
  for (int r = 0; r < other.NumRows(); ++r)
  {
    if (other.GetInt(this->primaryColIndex, r) == key)
      return r;
  }
  return -1;
}

int ForeignKeyComparator::Compare(int rowA, int rowB) const
{
  return CompareMappedRows(*this->comparator, this->ForeignRow(rowA), this->ForeignRow(rowB));
}

int CompareMappedRows(const DataComparator& comparator, int rowA, int rowB)
{
  // (-1, -1) gives 0, (-1, 4) gives -1 and (4, -1) gives 1; only two resolved rows reach the
  // comparator.
  if (rowA == -1)
    return rowB == -1 ? 0 : -1;
  if (rowB == -1)
    return 1;
  return comparator.Compare(rowA, rowB);
}

TupleComparator2::TupleComparator2(Ptr<DataComparator> comparator1, Ptr<DataComparator> comparator2)
  : comparator1(comparator1), comparator2(comparator2)
{
  F_ASSERT(comparator1.IsValid());
  F_ASSERT(comparator2.IsValid());
}

int TupleComparator2::Compare(int rowA, int rowB) const
{
  const int first = this->comparator1->Compare(rowA, rowB);
  return first != 0 ? first : this->comparator2->Compare(rowA, rowB);
}

ComparatorBinding::ComparatorBinding(Ptr<DataComparator> comparator, int row) : comparator(comparator), row(row)
{
  F_ASSERT(comparator.IsValid());
}
} // namespace F::Db
