#pragma once
// DataUtil::LiveRows: the rows of a table that are not marked deleted, in row order, for a
// range-based for: `for (int row : DataUtil::LiveRows(values))`. The row count is read at each
// step, so a loop that appends rows visits them too, as a counting loop over the table would.
#include "framework/attr/attributetable.h"
#include "framework/core/ptr.h"

#include <utility>

namespace DataUtil
{
class LiveRows
{
public:
  explicit LiveRows(F::Ptr<F::Attr::AttributeTable> table) : table(std::move(table)) {}

  /// Stands for the end of the table, wherever that is when the loop asks.
  struct End
  {
  };

  class Iterator
  {
  public:
    Iterator(const F::Attr::AttributeTable* table, int row) : table(table), row(row) { this->SkipDeleted(); }
    int operator*() const { return this->row; }
    Iterator& operator++()
    {
      ++this->row;
      this->SkipDeleted();
      return *this;
    }
    bool operator!=(End) const { return this->row < this->table->NumRows(); }

  private:
    void SkipDeleted()
    {
      while (this->row < this->table->NumRows() && this->table->IsRowDeleted(this->row))
        ++this->row;
    }

    const F::Attr::AttributeTable* table;
    int row;
  };

  Iterator begin() const { return Iterator(this->table.Get(), 0); }
  End end() const { return End(); }

private:
  F::Ptr<F::Attr::AttributeTable> table;
};
} // namespace DataUtil
