#pragma once
// F::Db::SQLiteDataset: builds and runs the SELECT of a dataset.
#include "framework/db/command.h"
#include "framework/db/dataset.h"

namespace F::Db
{
class SQLiteDataset : public Dataset
{
  F_DECLARE_CLASS(SQLiteDataset);

public:
  SQLiteDataset();
  ~SQLiteDataset() override;

  /// The SELECT text the next query runs: the value table's columns (or "*"), the filter's
  /// WHERE and the sort order's ORDER BY.
  String BuildQueryText() const;

protected:
  bool OnConnect() override;
  void OnDisconnect() override;
  void OnPerformQuery() override;

private:
  Ptr<Command> queryStatement;
};
} // namespace F::Db
