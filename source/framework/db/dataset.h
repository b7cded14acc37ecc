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
  /// Writes the changes recorded in the value table back to the table. When rows were added
  /// or deleted the rows are read again, so that the value table holds the keys the database
  /// gave new rows and no longer holds deleted ones.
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
  virtual bool OnConnect();
  virtual void OnDisconnect();
  virtual void OnPerformQuery();
  virtual void OnCommitChanges();

  bool isConnected = false;
  int queryCount = 0;
  Ptr<Table> table;
  Ptr<FilterSet> filterSet;
  Ptr<SortOrder> sortOrder;
  Ptr<ValueTable> values;
};
} // namespace F::Db
