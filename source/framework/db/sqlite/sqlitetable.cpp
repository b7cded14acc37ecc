// SQLite tables: the columns their schema declares and the INSERT, UPDATE and DELETE statements of a commit.
#include "framework/db/sqlite/sqlitetable.h"

#include "framework/db/database.h"
#include "framework/db/sqlite/sqlitecommand.h"
#include "framework/db/sqlite/sqlitedatabase.h"
#include "framework/db/sqlite/sqlitefactory.h"

#include <sqlite3.h>

F_IMPLEMENT_CLASS(F::Db::SQLiteTable, "Db::SQLiteTable", "SLTB", F::Db::Table);

namespace F::Db
{
namespace
{
/// Statements kept per table for the sets of changed columns its rows show; past that many
/// sets a row is written whole.
constexpr size_t MaxColumnUpdates = 32;

// Builds one quoted assignment. It serves both as a SET item and as the WHERE key test; an
// attribute named Score gives "\"Score\"=?".
String Assignment(const Attr::AttrId& id)
{
  return String("\"") + id.GetName() + String("\"=?");
}

// A row that breaks a constraint of the file's own schema is the file's fault, not the
// program's: it is reported and the commit goes on. Any other failure is a program error.
template <typename... Args>
void ReportFailure(Command* cmd, const char* format, Args... args)
{
  // The cast requires the command to be an SQLiteCommand, which is what the factory's
  // CreateCommand is expected to return for this table.
  if (static_cast<SQLiteCommand*>(cmd)->FailedOnConstraint())
    Warning(format, args...);
  else
    Error(format, args...);
}
} // namespace

SQLiteTable::SQLiteTable() = default;

SQLiteTable::~SQLiteTable()
{
  // The qualified call names the override that runs, since no virtual dispatch to a derived class
  // happens during destruction.
  if (this->IsConnected())
    SQLiteTable::Disconnect();
}

String SQLiteTable::QuotedName() const
{
  return SQLiteDatabase::QuoteIdentifier(this->name);
}

void SQLiteTable::Connect(const Ptr<Database>& db)
{
  F_ASSERT(!this->IsConnected());
  F_ASSERT(!this->name.IsEmpty());
  // The base connect comes first so that `database` is set before any command is used. The three
  // commands start uncompiled and are compiled on first need in CommitChanges or
  // CommitDeletedRows.
  Table::Connect(db);
  DbFactory* factory = DbFactory::Instance();
  this->insertStatement = factory->CreateCommand();
  this->updateStatement = factory->CreateCommand();
  this->deleteStatement = factory->CreateCommand();
}

void SQLiteTable::Disconnect()
{
  // The per-column-set updates were compiled against this connection, so they are dropped with it.
  this->columnUpdates.clear();
  this->insertStatement.Clear();
  this->updateStatement.Clear();
  this->deleteStatement.Clear();
  Table::Disconnect();
}

String SQLiteTable::DeclareColumn(const String& columnName, const String& type, bool primary, bool required)
{
  F_ASSERT(!this->IsConnected());
  // The required flag is recorded before the name is checked, so it holds even for a column that
  // is then rejected or already declared.
  if (required)
    this->SetHasRequiredColumn(true);
  if (!Attr::AttrId::IsValidAttrName(columnName))
  {
    const String text = String::FromFormat("SQLiteTable::DeclareColumn(): unknown table column found '%s'!", columnName.AsCharPtr());
    Warning("%s", text.AsCharPtr());
    return text;
  }
  const Attr::AttrId id(columnName);
  // A repeated declaration changes nothing and returns no text, so its type and primary flag are
  // ignored.
  if (this->FindColumnIndex(id) != -1)
    return String();
  this->AddColumn(id, type);
  if (primary)
  {
    F_ASSERT(!this->HasPrimaryColumn());
    // The index is looked up again after AddColumn; the assert allows at most one primary column
    // per table.
    this->SetPrimaryColumn(this->FindColumnIndex(id));
  }
  return String();
}

void SQLiteTable::ClearStatements()
{
  // The remembered columns are cleared even when disconnected, so the next value table never
  // counts as fitting stale statements. The per-column-set updates are kept because they are keyed
  // by table columns.
  this->statementColumns.Clear();
  this->statementColumnTypes.Clear();
  if (!this->IsConnected())
    return;
  // Clearing makes IsValid false, which is what CommitChanges tests before compiling again.
  this->insertStatement->Clear();
  this->updateStatement->Clear();
  this->deleteStatement->Clear();
}

bool SQLiteTable::StatementsFit(const ValueTable& table) const
{
  // Order and type must match position by position, because the statements bind parameters by
  // value-table column position. The same ids in another order count as a mismatch.
  if (table.NumColumns() != this->statementColumns.Size())
    return false;
  for (int c = 0; c < table.NumColumns(); ++c)
  {
    if (table.ColumnId(c) != this->statementColumns[c] || table.ColumnAttrType(c) != this->statementColumnTypes[c])
      return false;
  }
  return true;
}

void SQLiteTable::RememberStatementColumns()
{
  this->statementColumns.Clear();
  this->statementColumnTypes.Clear();
  // This is called after every compile, so it describes the value table bound at that moment.
  for (int c = 0; c < this->values->NumColumns(); ++c)
  {
    this->statementColumns.Append(this->values->ColumnId(c));
    this->statementColumnTypes.Append(this->values->ColumnAttrType(c));
  }
}

void SQLiteTable::SetValues(const Ptr<ValueTable>& newValues)
{
  // A dataset binds its value table for every commit: statements compiled for the same columns
  // are kept, so that a commit does not parse its SQL again.
  if (!newValues.IsValid() || !this->StatementsFit(*newValues))
    this->ClearStatements();
  Table::SetValues(newValues);
}

bool SQLiteTable::IsInsertColumn(int valueColumn) const
{
  // valueColumn indexes the value table; it is mapped to the table's own column before being
  // compared with the primary index.
  const int tableColumn = this->FindColumnIndex(this->values->ColumnId(valueColumn));
  // SQLite assigns integer keys itself.
  return !(this->HasPrimaryColumn() && tableColumn == this->GetPrimaryColumnIndex() &&
           this->values->ColumnAttrType(valueColumn) == Attr::IntType);
}

void SQLiteTable::CompileInsertStatement()
{
  F_ASSERT(this->database.IsValid());
  F_ASSERT(this->insertStatement.IsValid());
  F_ASSERT(this->values.IsValid());
  String columnList;
  String placeholders;
  for (int c = 0; c < this->values->NumColumns(); ++c)
  {
    const int colIndex = this->FindColumnIndex(this->values->ColumnId(c));
    F_ASSERT(colIndex < this->NumColumns());
    // Execution filters the columns with the same test and in the same order, so placeholder i
    // always receives value column i of this reduced list.
    if (!this->IsInsertColumn(c))
      continue;
    if (!columnList.IsEmpty())
    {
      columnList.Append(",");
      placeholders.Append(",");
    }
    columnList.Append(String("\"") + this->values->ColumnId(c).GetName() + String("\""));
    placeholders.Append("?");
  }
  // Example: a value table with Id (integer key), Name and Score gives INSERT INTO <quoted table>
  // ("Name","Score") VALUES (?,?).
  const String sql =
    String("INSERT INTO ") + this->QuotedName() + String(" (") + columnList + String(") VALUES (") + placeholders + String(")");
  if (!this->insertStatement->Compile(this->database, sql, Ptr<ValueTable>()))
    Error("SQLiteTable::CompileInsertStatement: error compiling SQL statement:\n%s\nWith error:\n%s", sql.AsCharPtr(),
          this->database->GetError().AsCharPtr());
  this->RememberStatementColumns();
}

void SQLiteTable::CompileUpdateStatement()
{
  F_ASSERT(this->HasPrimaryColumn());
  F_ASSERT(this->database.IsValid());
  F_ASSERT(this->updateStatement.IsValid());
  F_ASSERT(this->values.IsValid());
  F_ASSERT(this->values->HasColumn(this->GetPrimaryColumnAttrId()));
  // With only the key column there is nothing to SET. The statement is left uncompiled, and
  // ExecuteUpdateStatement returns early for the same case.
  if (this->values->NumColumns() == 1)
    return;
  const Attr::AttrId& key = this->GetPrimaryColumnAttrId();
  String assignments;
  for (int c = 0; c < this->values->NumColumns(); ++c)
  {
    if (this->values->ColumnId(c) == key)
      continue;
    if (!assignments.IsEmpty())
      assignments.Append(",");
    assignments.Append(Assignment(this->values->ColumnId(c)));
  }
  // SET lists every non-key value column in value-table order and the key comes last. The fallback
  // binding in ExecuteUpdateStatement follows exactly this order.
  const String sql = String("UPDATE ") + this->QuotedName() + String(" SET ") + assignments + String(" WHERE ") + Assignment(key);
  if (!this->updateStatement->Compile(this->database, sql, Ptr<ValueTable>()))
    Error("Sqlite3Dataset::CompileUpdateStatement: error compiling SQL statement:\n%s\nWith error:\n%s", sql.AsCharPtr(),
          this->database->GetError().AsCharPtr());
  this->RememberStatementColumns();
}

void SQLiteTable::CompileDeleteStatement()
{
  F_ASSERT(this->HasPrimaryColumn());
  F_ASSERT(this->database.IsValid());
  F_ASSERT(this->deleteStatement.IsValid());
  // The key is the only parameter, and ExecuteDeleteStatement binds it at index 0.
  const String sql = String("DELETE FROM ") + this->QuotedName() + String(" WHERE ") + Assignment(this->GetPrimaryColumnAttrId());
  if (!this->deleteStatement->Compile(this->database, sql, Ptr<ValueTable>()))
    Error("Sqlite3Dataset::CompileDeleteStatement: error compiling SQL statement:\n%s\nWith error:\n%s", sql.AsCharPtr(),
          this->database->GetError().AsCharPtr());
  // Recording the columns lets SetValues keep this statement for later value tables with the same
  // columns.
  this->RememberStatementColumns();
}

// colIndex is a value-table column and paramIndex counts from 0 in every caller here.
void SQLiteTable::BindCell(Command* cmd, int colIndex, int rowIndex, int paramIndex)
{
  F_ASSERT(this->values.IsValid());
  ValueTable* table = this->values.Get();
  switch (table->ColumnAttrType(colIndex))
  {
  case Attr::IntType:
    cmd->BindInt(paramIndex, table->GetInt(colIndex, rowIndex));
    break;
  case Attr::BoolType:
    cmd->BindBool(paramIndex, table->GetBool(colIndex, rowIndex));
    break;
  case Attr::FloatType:
    cmd->BindFloat(paramIndex, table->GetFloat(colIndex, rowIndex));
    break;
  case Attr::DateTimeType:
    cmd->BindDateTime(paramIndex, table->GetDateTime(colIndex, rowIndex));
    break;
  case Attr::StringType:
    cmd->BindString(paramIndex, table->GetString(colIndex, rowIndex));
    break;
  case Attr::BlobType:
    cmd->BindBlob(paramIndex, table->GetBlob(colIndex, rowIndex));
    break;
  case Attr::Vector3Type:
  {
    // Written as the blobs that reading expects, so no stale binding stays in place.
    const Math::Vector3 v = table->GetVector3(colIndex, rowIndex);
    // The parameter gets the raw bytes of the in-memory vector, so the stored layout is that of
    // Math::Vector3.
    static_cast<SQLiteCommand*>(cmd)->BindBytes(paramIndex, &v, sizeof v);
    break;
  }
  case Attr::Vector4Type:
  {
    const Math::Vector4 v = table->GetVector4(colIndex, rowIndex);
    static_cast<SQLiteCommand*>(cmd)->BindBytes(paramIndex, &v, sizeof v);
    break;
  }
  // Any other attribute type is reported as an error, and no value is bound for it.
  default:
    Error("SQLiteTable::SQLiteTable(): invalid attribute value type!");
    break;
  }
}

void SQLiteTable::ExecuteInsertStatement()
{
  F_ASSERT(this->insertStatement.IsValid() && (!this->insertStatement->SqlStatement().IsEmpty()));
  F_ASSERT(this->values.IsValid());
  ValueTable* table = this->values.Get();
  Command* cmd = this->insertStatement.Get();
  // The key SQLite assigns goes back into the row, so that the dataset need not read the table
  // again to learn it.
  int assignedKeyColumn = -1;
  // assignedKeyColumn is set only when the value table holds the key and IsInsertColumn excluded
  // it, that is, for an integer key that SQLite numbers itself.
  if (this->HasPrimaryColumn())
  {
    const int keyColumn = table->FindColumnIndex(this->GetPrimaryColumnAttrId());
    if (keyColumn != -1 && !this->IsInsertColumn(keyColumn))
      assignedKeyColumn = keyColumn;
  }
  // sqlite3_last_insert_rowid reads the rowid of the last successful insert on this connection, so
  // it needs the raw handle.
  sqlite3* handle = static_cast<SQLiteDatabase*>(this->database.Get())->GetHandle();
  // The columns are looked up once, not once per cell.
  std::vector<int> insertColumns;
  for (int c = 0; c < table->NumColumns(); ++c)
  {
    if (this->IsInsertColumn(c))
      insertColumns.push_back(c);
  }
  const Array<int>& newRows = table->GetNewRowIndices();
  for (int i = 0; i < newRows.Size(); ++i)
  {
    const int row = newRows[i];
    // A new row deleted before the commit is skipped here, and ExecuteDeleteStatement skips it
    // too, so it never reaches the database.
    if (table->IsRowDeleted(row))
      continue;
    // Parameters are numbered in insertColumns order, matching the column list built in
    // CompileInsertStatement.
    int param = 0;
    for (const int c : insertColumns)
      this->BindCell(cmd, c, row, param++);
    if (!cmd->Execute())
    {
      ReportFailure(cmd, "SQLiteTable::ExecuteInsertStatement(): error in row '%d' for command '%s' with '%s'", row,
                    cmd->SqlStatement().AsCharPtr(), this->database->GetError().AsCharPtr());
      // A failing row only clears rowsMatch and the loop moves on to the next row.
      // RowsMatchTheDatabase then reports that memory and file differ.
      this->rowsMatch = false;
      continue;
    }
    if (assignedKeyColumn != -1)
      table->SetInt(assignedKeyColumn, row, static_cast<int>(sqlite3_last_insert_rowid(handle)));
    // Every column of the row is adjusted, not only the inserted ones.
    for (int c = 0; c < table->NumColumns(); ++c)
      this->KeepStoredDate(c, row);
  }
}

void SQLiteTable::KeepStoredDate(int column, int row)
{
  // Dates are stored to the second: the row in memory then reads as a new query would read it.
  ValueTable* table = this->values.Get();
  if (table->ColumnAttrType(column) == Attr::DateTimeType)
    table->SetDateTime(column, row, SQLiteCommand::StoredDateTime(table->GetDateTime(column, row)));
}

Command* SQLiteTable::ColumnUpdate(const std::vector<int>& tableColumns)
{
  // Keyed by the table's own columns: the statement stays valid for every dataset of the
  // table whatever columns its value table holds.
  for (const ColumnUpdateStatement& update : this->columnUpdates)
  {
    // The search is linear over at most MaxColumnUpdates entries. A cached entry whose command is
    // not valid yields null, so that row falls back to the whole-row statement.
    if (update.tableColumns == tableColumns)
      return update.command->IsValid() ? update.command.Get() : nullptr;
  }
  // Once the cap is reached, new column sets get null, while sets already cached keep their
  // statements.
  if (this->columnUpdates.size() >= MaxColumnUpdates)
    return nullptr;
  String assignments;
  for (const int column : tableColumns)
  {
    if (!assignments.IsEmpty())
      assignments.Append(",");
    // The indexes are table columns, so ColumnId here is the table's, not the value table's.
    assignments.Append(Assignment(this->ColumnId(column)));
  }
  // Example: table columns Name and Score with key Id give UPDATE <quoted table> SET
  // "Name"=?,"Score"=? WHERE "Id"=?.
  const String sql = String("UPDATE ") + this->QuotedName() + String(" SET ") + assignments + String(" WHERE ") +
                     Assignment(this->GetPrimaryColumnAttrId());
  Ptr<Command> command = DbFactory::Instance()->CreateCommand();
  // A statement that fails to compile is not cached, so the next row with the same column set
  // tries to compile it again.
  if (!command->Compile(this->database, sql, Ptr<ValueTable>()))
  {
    Error("SQLiteTable::ColumnUpdate: error compiling SQL statement:\n%s\nWith error:\n%s", sql.AsCharPtr(),
          this->database->GetError().AsCharPtr());
    return nullptr;
  }
  this->columnUpdates.push_back(ColumnUpdateStatement{tableColumns, command});
  return command.Get();
}

void SQLiteTable::ExecuteUpdateStatement()
{
  F_ASSERT(this->HasPrimaryColumn());
  F_ASSERT(this->values.IsValid());
  ValueTable* table = this->values.Get();
  F_ASSERT(table->HasColumn(this->GetPrimaryColumnAttrId()));
  // A value table holding only the key has nothing to update.
  if (table->NumColumns() == 1)
    return;
  const int valueTablePrimaryColIndex = table->FindColumnIndex(this->GetPrimaryColumnAttrId());
  F_ASSERT(valueTablePrimaryColIndex != -1);
  // Only the cells that changed are written: a row's other columns may have been written
  // meanwhile through another dataset, and binding every column of a wide row costs more
  // than the write itself.
  std::vector<int> tableColumnOf(static_cast<size_t>(table->NumColumns()));
  for (int c = 0; c < table->NumColumns(); ++c)
    tableColumnOf[static_cast<size_t>(c)] = this->FindColumnIndex(table->ColumnId(c));
  std::vector<int> tableColumns;
  std::vector<int> valueColumns;
  const Array<int> rows = table->GetModifiedRows();
  for (int i = 0; i < rows.Size(); ++i)
  {
    const int row = rows[i];
    tableColumns.clear();
    valueColumns.clear();
    for (int c = 0; c < table->NumColumns(); ++c)
    {
      // The key cell is never assigned, because it is bound as the WHERE value.
      if (c != valueTablePrimaryColIndex && table->IsCellModified(c, row))
      {
        tableColumns.push_back(tableColumnOf[static_cast<size_t>(c)]);
        valueColumns.push_back(c);
      }
    }
    // A row whose only changed cell is the key is skipped.
    if (valueColumns.empty())
      continue;
    // tableColumns follows value-table order, so two value tables listing the same columns in
    // different orders use separate cache entries.
    Command* cmd = this->ColumnUpdate(tableColumns);
    if (cmd == nullptr)
    {
      // The whole-row statement is compiled only when a row first needs it.
      if (!this->updateStatement->IsValid())
        this->CompileUpdateStatement();
      F_ASSERT(this->updateStatement->IsValid());
      cmd = this->updateStatement.Get();
      // The fallback statement sets every non-key column, so the bound list is rebuilt to match
      // its SET order.
      valueColumns.clear();
      for (int c = 0; c < table->NumColumns(); ++c)
      {
        if (c != valueTablePrimaryColIndex)
          valueColumns.push_back(c);
      }
    }
    int param = 0;
    for (const int c : valueColumns)
      this->BindCell(cmd, c, row, param++);
    // The key takes the parameter after all SET values, matching the WHERE clause at the end of
    // both kinds of statement.
    this->BindCell(cmd, valueTablePrimaryColIndex, row, param);
    if (!cmd->Execute())
    {
      ReportFailure(cmd, "Sqlite3Database::ExecuteUpdateCommand(): error in row '%d' for command '%s'", row,
                    cmd->SqlStatement().AsCharPtr());
      this->rowsMatch = false;
      continue;
    }
    // Only the columns actually written have their dates adjusted.
    for (const int c : valueColumns)
      this->KeepStoredDate(c, row);
  }
}

void SQLiteTable::ExecuteDeleteStatement()
{
  F_ASSERT(this->deleteStatement.IsValid() && this->deleteStatement->IsValid());
  F_ASSERT(this->HasPrimaryColumn());
  ValueTable* table = this->values.Get();
  F_ASSERT(table->HasColumn(this->GetPrimaryColumnAttrId()));
  const int valueTablePrimaryColIndex = table->FindColumnIndex(this->GetPrimaryColumnAttrId());
  F_ASSERT(valueTablePrimaryColIndex != -1);
  Command* cmd = this->deleteStatement.Get();
  const Array<int>& deletedRows = table->GetDeletedRowIndices();
  for (int i = 0; i < deletedRows.Size(); ++i)
  {
    const int row = deletedRows[i];
    // A row added and deleted before this commit was never inserted; its key is only the
    // column default and may name an unrelated row.
    if (table->IsRowNew(row))
      continue;
    // The key is the delete statement's only parameter, at index 0.
    this->BindCell(cmd, valueTablePrimaryColIndex, row, 0);
    if (!cmd->Execute())
    {
      ReportFailure(cmd, "Sqlite3Database::ExecuteDeleteCommand(): error in row '%d' for command '%s': %s", row,
                    cmd->SqlStatement().AsCharPtr(), this->database->GetError().AsCharPtr());
      this->rowsMatch = false;
    }
  }
}

void SQLiteTable::CommitChanges(bool resetTracking, bool useTransaction)
{
  F_ASSERT(this->database.IsValid());
  F_ASSERT(!this->name.IsEmpty());
  ValueTable* table = this->values.Get();
  // The three change flags are read once, before any statement runs.
  const bool hasNewRows = !table->GetNewRowIndices().IsEmpty();
  const bool hasDeletedRows = !table->GetDeletedRowIndices().IsEmpty();
  const bool valuesModified = table->ValuesModified();

  // Statements are compiled only for the kinds of change present. After SetValues clears them
  // because the columns differ, they are recompiled here.
  if (!this->insertStatement->IsValid() && hasNewRows)
    this->CompileInsertStatement();
  // Update and delete both need the key in their WHERE clause, so a table without a primary column
  // writes only its new rows.
  if (this->HasPrimaryColumn())
  {
    if (!this->deleteStatement->IsValid() && hasDeletedRows)
      this->CompileDeleteStatement();
  }
  // One transaction spans inserts, updates and deletes. A failing row does not abort it; it only
  // clears rowsMatch.
  if (useTransaction)
    this->database->BeginTransaction();
  // rowsMatch is reset for every commit, so it describes this commit only.
  this->rowsMatch = true;
  if (hasNewRows || valuesModified || hasDeletedRows)
    this->NoteWrite();
  // Inserts run before updates and deletes, and a new row deleted before the commit is skipped by
  // both insert and delete.
  if (hasNewRows)
    this->ExecuteInsertStatement();
  if (this->HasPrimaryColumn())
  {
    if (valuesModified)
      this->ExecuteUpdateStatement();
    if (hasDeletedRows)
      this->ExecuteDeleteStatement();
  }
  if (useTransaction)
    this->database->EndTransaction();
  // Without resetTracking, the value table keeps its record of new, modified and deleted rows.
  if (resetTracking)
    table->ResetModifiedState();
}

void SQLiteTable::CommitDeletedRows()
{
  F_ASSERT(this->database.IsValid());
  F_ASSERT(!this->name.IsEmpty());
  // Without a bound value table there are no recorded deletions.
  if (!this->values.IsValid())
    return;
  if (this->HasPrimaryColumn() && !this->values->GetDeletedRowIndices().IsEmpty())
  {
    if (!this->deleteStatement->IsValid())
      this->CompileDeleteStatement();
    this->NoteWrite();
    this->ExecuteDeleteStatement();
  }
  // Deleted rows are cleared even when no primary column let them be written.
  this->values->ClearDeletedRows();
}
} // namespace F::Db
