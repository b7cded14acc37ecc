#pragma once
// F::Db::DataComparator: orders two rows of a dataset (by their index in its value table) for
// sortable grid columns. Framework comparators compare one column, follow an int foreign key
// into another dataset, or chain two comparators. ComparatorBinding pairs a comparator with the
// row of the item that holds it.
#include "framework/attr/attrid.h"
#include "framework/core/ptr.h"
#include "framework/core/refcounted.h"
#include "framework/db/dataset.h"

namespace F::Db
{
class DataComparator : public RefCounted
{
public:
  /// Negative when row A sorts before row B, 0 when they are equal in this order, positive after.
  virtual int Compare(int rowA, int rowB) const = 0;

  const Ptr<Dataset>& GetData() const { return this->data; }

protected:
  explicit DataComparator(Ptr<Dataset> data);
  /// For comparators that only combine others.
  DataComparator() = default;

  Ptr<Dataset> data;
};

/// One column, always ascending: numbers by value with NaN last, dates by time, texts in the
/// order a German reader expects (CompareGerman).
class AttrComparator : public DataComparator
{
public:
  AttrComparator(Ptr<Dataset> data, const Attr::AttrId& attr);

  int Compare(int rowA, int rowB) const override;

private:
  int colIndex;
  mutable bool warned = false;
};

/// The rows that two rows refer to through an int key, compared by another comparator; rows
/// whose key resolves to nothing come first.
class ForeignKeyComparator : public DataComparator
{
public:
  ForeignKeyComparator(Ptr<Dataset> data, const Attr::AttrId& foreignKey, Ptr<Dataset> otherData,
                       const Attr::AttrId& primaryKey, Ptr<DataComparator> comparator);

  int Compare(int rowA, int rowB) const override;

private:
  int ForeignRow(int row) const;

  int foreignColIndex;
  Ptr<Dataset> otherData;
  int primaryColIndex;
  Ptr<DataComparator> comparator;
};

/// The first comparator, and the second where the first finds the rows equal.
class TupleComparator2 : public DataComparator
{
public:
  TupleComparator2(Ptr<DataComparator> comparator1, Ptr<DataComparator> comparator2);

  int Compare(int rowA, int rowB) const override;

private:
  Ptr<DataComparator> comparator1;
  Ptr<DataComparator> comparator2;
};

/// Rows that map to -1 come first (equal among themselves); others by the comparator.
int CompareMappedRows(const DataComparator& comparator, int rowA, int rowB);

class ComparatorBinding : public RefCounted
{
public:
  ComparatorBinding(Ptr<DataComparator> comparator, int row);

  /// Whether this binding's row sorts before the other's, by this binding's comparator.
  bool IsBefore(const ComparatorBinding& other) const { return this->comparator->Compare(this->row, other.row) < 0; }

  Ptr<DataComparator> comparator;
  int row;
};
} // namespace F::Db
