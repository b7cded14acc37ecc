#pragma once
// F::Db::SQLiteSortOrder: the ORDER BY text of sort entries and the binding of their values.
#include "framework/db/sortorder.h"

namespace F::Db
{
class SQLiteSortOrder : public SortOrder
{
  F_DECLARE_CLASS(SQLiteSortOrder);

public:
  SQLiteSortOrder();
  ~SQLiteSortOrder() override;

  String BuildOrderBy() override;
  int BindValues(const Ptr<Command>& cmd, int first) override;
};
} // namespace F::Db
