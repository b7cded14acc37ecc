// SQLite datasets: the SELECT of a query and the binding of filter and sort values.
#include "framework/db/sqlite/sqlitedataset.h"

#include "framework/db/sqlite/sqlitedatabase.h"
#include "framework/db/sqlite/sqlitefactory.h"

F_IMPLEMENT_CLASS(F::Db::SQLiteDataset, "Db::SQLiteDataset", "SLDA", F::Db::Dataset);

namespace F::Db
{
SQLiteDataset::SQLiteDataset() = default;

SQLiteDataset::~SQLiteDataset() = default;

// A connection must not start with a statement left from an earlier one; OnDisconnect drops it.
bool SQLiteDataset::OnConnect()
{
  F_ASSERT(!this->queryStatement.IsValid());
  return true;
}

void SQLiteDataset::OnDisconnect()
{
  this->queryStatement.Clear();
}

// With columns id and name, table items, one Equal filter on id and no sort order this gives
// SELECT "id","name" FROM items WHERE id=?; an empty value table selects "*".
String SQLiteDataset::BuildQueryText() const
{
  String columnList;
  if (this->values->NumColumns() > 0)
  {
    for (int c = 0; c < this->values->NumColumns(); ++c)
    {
      if (c > 0)
        columnList.Append(",");
      columnList.Append(String("\"") + this->values->ColumnId(c).GetName() + String("\""));
    }
  }
  else
  {
    F_ASSERT(this->table.IsValid());
    columnList = String("*");
  }
  String sql = String("SELECT ") + columnList + String(" FROM ") + SQLiteDatabase::QuoteIdentifier(this->table->Name());
  if (!this->filterSet->IsEmpty())
    sql.Append(String(" WHERE ") + this->filterSet->BuildWhere());
  if (!this->sortOrder->IsEmpty())
    sql.Append(String(" ORDER BY ") + this->sortOrder->BuildOrderBy());
  return sql;
}

void SQLiteDataset::OnPerformQuery()
{
  // A new command is made for every query, compiled against the table's database with the value
  // table.
  this->queryStatement = DbFactory::Instance()->CreateCommand();
  const String sql = this->BuildQueryText();
  const Ptr<Database>& db = this->table->GetDatabase();
  if (!this->queryStatement->Compile(db, sql, this->values))
  {
    Error("SQLiteDataset::PerformQuery: error compiling SQL statement:\n%s\nWith error:\n%s", sql.AsCharPtr(),
          db->GetError().AsCharPtr());
    return;
  }
  // The WHERE comes before the ORDER BY in the text, so the filter's values are bound from index 0
  // and the sort order's from the index after them.
  int next = 0;
  if (!this->filterSet->IsEmpty())
    next = this->filterSet->BindValues(this->queryStatement, 0);
  if (!this->sortOrder->IsEmpty())
    this->sortOrder->BindValues(this->queryStatement, next);
  // Failures are only logged; the dataset keeps no result flag.
  if (!this->queryStatement->Execute())
    Error("SQLiteDataset::PerformQuery: error executing SQL statement:\n%s\nWith error:\n%s", sql.AsCharPtr(),
          db->GetError().AsCharPtr());
}
} // namespace F::Db
