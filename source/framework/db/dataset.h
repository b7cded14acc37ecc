#pragma once
// F::Db::Dataset: the rows of one table selected by a filter set and ordered by a sort order.
#include "framework/core/ptr.h"
#include "framework/core/refcounted.h"
#include "framework/db/filterset.h"
#include "framework/db/sortorder.h"
#include "framework/db/table.h"
#include "framework/db/valuetable.h"

namespace F::Db
{
class Dataset : public RefCounted
{
  F_DECLARE_CLASS(Dataset);

public:
  ~Dataset() override;

  bool Connect();
  void Disconnect();
  /// Reloads the selected rows into the value table.
  void PerformQuery();
  /// Reloads the rows unless the value table holds them as the database does already: a
  /// dataset on the whole table whose own commits alone wrote the table since it was read.
  void Refresh();
  /// Writes the changes recorded in the value table back to the table. When rows were added
  /// or deleted the value table is brought to what a new query would read: new rows take the
  /// keys the database gave them and deleted ones leave, in memory where that is known to give
  /// the same rows, else by reading the rows again.
  void CommitChanges();
  /// Chooses a column of the value table before the first query.
  void AddColumn(const Attr::AttrId& id);
  /// Chooses every column of the table, in the table's order.
  void AddAllColumns();

  void SetTable(const Ptr<Table>& value) { this->table = value; }
  bool IsConnected() const { return this->isConnected; }
  int GetQueryCount() const { return this->queryCount; }
  const Ptr<Table>& GetTable() const { return this->table; }
  const Ptr<FilterSet>& Filter() const { return this->filterSet; }
  const Ptr<SortOrder>& Sort() const { return this->sortOrder; }
  const Ptr<ValueTable>& Values() const { return this->values; }

protected:
  /// Makes the filter set, sort order and value table through the database factory.
  Dataset();
  /// Whether the rows in memory are every row of the table as the database holds them: the
  /// dataset has no filter and no order, was read, and only its own commits wrote the table
  /// since.
  bool HoldsTheTable() const;
  virtual bool OnConnect();
  virtual void OnDisconnect();
  virtual void OnPerformQuery();
  virtual void OnCommitChanges();

  bool isConnected = false;
  int queryCount = 0;
  /// The table's write count when the value table last held every row of the table as the
  /// database did; -1 before the first query.
  int64_t writesSeen = -1;
  Ptr<Table> table;
  Ptr<FilterSet> filterSet;
  Ptr<SortOrder> sortOrder;
  Ptr<ValueTable> values;
};
} // namespace F::Db
