#pragma once
// F::Db::SQLiteTable: an SQLite table that learns its columns and writes recorded row changes back.
#include "framework/db/command.h"
#include "framework/db/table.h"

#include <vector>

namespace F::Db
{
class SQLiteTable : public Table
{
  F_DECLARE_CLASS(SQLiteTable);

public:
  SQLiteTable();
  ~SQLiteTable() override;

  /// Takes one column as the schema declares it, before the table is connected. A column
  /// without an attribute of its name is left out with a warning, whose text is returned.
  String DeclareColumn(const String& columnName, const String& type, bool primary, bool required);
  /// Whether the schema declares the table STRICT.
  void DeclareStrict(bool strict) { this->SetKeepsDeclaredTypes(strict); }
  /// Makes the three statement commands; the columns are declared before.
  void Connect(const Ptr<Database>& db) override;
  void Disconnect() override;
  void SetValues(const Ptr<ValueTable>& values) override;
  /// Inserts, updates, then deletes the rows the bound value table recorded. A row both added
  /// and deleted before the commit never reaches the database.
  void CommitChanges(bool resetTracking, bool useTransaction) override;
  void CommitDeletedRows() override;
  bool RowsMatchTheDatabase() const override { return this->rowsMatch; }

private:
  void ClearStatements();
  void CompileInsertStatement();
  void CompileUpdateStatement();
  void CompileDeleteStatement();
  void ExecuteInsertStatement();
  void ExecuteUpdateStatement();
  /// The statement that writes these table columns of one row, or null where no more
  /// statements are kept (the row is then written whole).
  Command* ColumnUpdate(const std::vector<int>& tableColumns);
  void KeepStoredDate(int column, int row);
  void ExecuteDeleteStatement();
  bool IsInsertColumn(int valueColumn) const;
  /// Whether the compiled statements were made for value tables of these columns.
  bool StatementsFit(const ValueTable& table) const;
  void RememberStatementColumns();
  void BindCell(Command* cmd, int colIndex, int rowIndex, int paramIndex);
  String QuotedName() const;

  Ptr<Command> insertStatement;
  Ptr<Command> updateStatement;
  Ptr<Command> deleteStatement;
  struct ColumnUpdateStatement
  {
    std::vector<int> tableColumns;
    Ptr<Command> command;
  };
  std::vector<ColumnUpdateStatement> columnUpdates;
  bool rowsMatch = false;
  /// The columns, with their types, of the value table the statements were compiled for.
  Array<Attr::AttrId> statementColumns;
  Array<int> statementColumnTypes;
};
} // namespace F::Db
