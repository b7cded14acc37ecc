#pragma once
// F::Attr::ColumnMap: the column of each attribute in a table, found by the definition's number.
#include "framework/attr/attrid.h"
#include "framework/util/array.h"

namespace F::Attr
{
/// Code reads cells by attribute id everywhere, a table's hottest loops included: finding the
/// column is one array read indexed by the definition's number, where a hashed map would hash
/// the definition's address on every cell.
class ColumnMap
{
public:
  /// The column of the id, or -1 (also for an invalid id).
  int Find(const AttrId& id) const
  {
    const auto number = static_cast<unsigned int>(id.Number());
    return number < static_cast<unsigned int>(this->columns.Size()) ? this->columns.begin()[number] : -1;
  }
  bool Contains(const AttrId& id) const { return this->Find(id) != -1; }
  /// Records the column of a valid id.
  void Set(const AttrId& id, int column);
  void Clear() { this->columns.Clear(); }

private:
  /// Per definition number up to the highest one recorded, its column or -1.
  Array<int> columns;
};
} // namespace F::Attr
