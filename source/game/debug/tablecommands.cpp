// The console commands on the game database's tables: set, company, table.list, table.show and
// table.set. Tables are named by the registered table names and columns by the registered
// column definitions; no command text reaches the database as SQL.
#include "framework/attr/attrdefbase.h"
#include "framework/attr/attributetable.h"
#include "game/db/datautil.h"
#include "game/db/gamecolumns.h"
#include "game/debug/commands.h"
#include "game/debug/debugshell.h"

namespace TramixCommands
{
namespace
{
/// The table of that exact name, or None.
TableId TableFromName(const F::String& name)
{
  // Each table's registered name is compared in turn; the match has to be exact, and the first one
  // found is returned.
  for (int number = 0; number < TableId::Count; ++number)
  {
    if (TableId(number).Name() == name)
      return TableId(number);
  }
  return TableId::None;
}

/// The registered column of that name, or an invalid id.
F::Attr::AttrId ColumnFromName(const F::String& name)
{
  const F::Attr::AttrDefBase* def = F::Attr::AttrDefBase::FindByName(name);
  // An unknown name yields a default AttrId, which callers test with IsValid.
  return def != nullptr ? F::Attr::AttrId(*def) : F::Attr::AttrId();
}

// Outcome of SetFromConsole: TableSetCommand commits only on Set, while TableRowCommand stops only
// on IdRefused and otherwise prints the column.
enum class CellEdit
{
  Set,
  IdRefused,
  InvalidValue
};

/// Sets a cell from the console's text, printing why when it stays as it was. A row's id is how
/// every other table and the savegame name it, so it is never changed.
CellEdit SetFromConsole(DebugShell& shell, const F::String& name, const F::String& text, const F::Attr::AttrId& column,
                        const TableRow& row)
{
  if (column == Attr::Id)
  {
    shell.PrintfWide(u"`%s` cannot be changed", name.AsWideCharPtr());
    return CellEdit::IdRefused;
  }
  // Text that SetColumnFromText rejects leaves the cell as it was and is reported with the text
  // quoted.
  if (!SetColumnFromText(text, column, row))
  {
    shell.PrintfWide(u"invalid value `%s`", text.AsWideCharPtr());
    return CellEdit::InvalidValue;
  }
  return CellEdit::Set;
}
} // namespace

// Works on the one row this command was made for, this->table at this->rowId: one argument prints
// every column, two print one column, and three set that column first.
bool TableRowCommand::Execute(DebugShell& shell, const F::Array<F::String>& args)
{
  if (args.Size() < 1 || args.Size() > 3)
    return false;
  TableRow row;
  // With no database instance or a closed one the row stays default, so IsLiveRow fails and the
  // missing-row line is printed.
  if (TramixDb::HasInstance() && TramixDb::Instance()->IsOpen())
    row = TramixDb::Instance()->FindTableRow(this->table, this->rowId);
  if (!IsLiveRow(row))
  {
    shell.PrintfWide(u"no row in table %s with index %d", this->table.Name().AsWideCharPtr(), this->rowId);
    return true;
  }
  if (args.Size() == 1)
  {
    for (int col = 0; col < row.Values()->NumColumns(); ++col)
      PrintColumn(shell, row.Values()->ColumnId(col), row);
    return true;
  }
  const F::Attr::AttrId column = ColumnFromName(args[1]);
  // The name has to be a registered column and also present in this row; either failure is
  // reported as an unknown variable.
  if (!column.IsValid() || !row.HasColumn(column))
  {
    shell.PrintfWide(u"unknown %s variable `%s`", this->label.AsWideCharPtr(), args[1].AsWideCharPtr());
    return true;
  }
  // An invalid value still reaches PrintColumn, so the unchanged value shows beneath the error;
  // this command calls no CommitChanges.
  if (args.Size() == 3 && SetFromConsole(shell, args[1], args[2], column, row) == CellEdit::IdRefused)
    return true;
  PrintColumn(shell, column, row);
  return true;
}

F::String TableRowCommand::GetHelp(const F::String& name)
{
  return name + " [name] [value] - Set or get " + this->label + " variable.";
}

bool TableListCommand::Execute(DebugShell& shell, const F::Array<F::String>& args)
{
  if (!RequireGame(shell))
    return true;
  if (args.Size() != 1)
    return false;
  // Every registered table name is printed, one per line, in TableId order.
  for (int number = 0; number < TableId::Count; ++number)
    shell.AddLine(TableId(number).Name());
  return true;
}

bool TableShowCommand::Execute(DebugShell& shell, const F::Array<F::String>& args)
{
  if (!RequireGame(shell))
    return true;
  if (args.Size() < 2)
    return false;
  const TableId table = TableFromName(args[1]);
  const F::Ptr<F::Db::Dataset> dataset =
    table != TableId::None ? TramixDb::Instance()->CreateDataset(table) : F::Ptr<F::Db::Dataset>();
  if (!dataset.IsValid())
  {
    shell.PrintfWide(u"unknown table `%s`", args[1].AsWideCharPtr());
    return true;
  }
  F::Array<int> ids;
  // Ids are read from argument 2 on; if ParseIdArgs fails the command returns false.
  if (!ParseIdArgs(2, args, ids))
    return false;
  // The id filter goes onto the dataset before PerformQuery runs it.
  DataUtil::FilterByIds(ids, dataset);
  dataset->PerformQuery();
  shell.AddLines(dataset->Values()->ToString().Split("\n", false));
  return true;
}

F::String TableShowCommand::GetHelp(const F::String& name) { return name + " <tablename> [ids]"; }

bool TableSetCommand::Execute(DebugShell& shell, const F::Array<F::String>& args)
{
  if (!RequireGame(shell))
    return true;
  // Four arguments read a cell and five set it: command, table, id, column and an optional value.
  if (args.Size() != 4 && args.Size() != 5)
    return false;
  const TableId table = TableFromName(args[1]);
  if (table == TableId::None)
  {
    shell.PrintfWide(u"unknown table `%s`", args[1].AsWideCharPtr());
    return true;
  }
  TramixDb* db = TramixDb::Instance();
  const int id = args[2].AsInt();
  if (!db->HasRow(table, id))
  {
    shell.PrintfWide(u"no such id `%s`", args[2].AsWideCharPtr());
    return true;
  }
  const TableRow row = db->FindTableRow(table, id);
  const F::Attr::AttrId column = ColumnFromName(args[3]);
  if (!column.IsValid() || !row.HasColumn(column))
  {
    shell.PrintfWide(u"unknown column `%s`", args[3].AsWideCharPtr());
    return true;
  }
  if (args.Size() == 5)
  {
    // Anything other than Set ends the command here, so nothing is committed for a refused id
    // column or an invalid value.
    if (SetFromConsole(shell, args[3], args[4], column, row) != CellEdit::Set)
      return true;
    // The transaction object exists while CommitChanges runs and ends with this block.
    TramixDb::Transaction transaction;
    db->CommitChanges();
  }
  F::String text;
  // The row is looked up again after the commit, so the printed text is what the table now holds.
  ColumnToText(column, db->FindTableRow(table, id), text);
  shell.AddLine(text);
  return true;
}

F::String TableSetCommand::GetHelp(const F::String& name) { return name + " <tablename> <id> <colname> [value]"; }
} // namespace TramixCommands
