#pragma once
// The game's console commands: the running game's tables, jobs, staff, vehicles, tours and
// rewards seen and changed from the debug shell, and quitting, heap statistics and volumes.
// The game application registers them once at start-up (RegisterConsoleCommands).
//
// Every command but "set" and "company" first checks for a running game and prints "no active
// game" without one. A command changes the game only through the game's own operations and
// row setters, and only after its arguments have been checked: bad input gets a message and
// leaves the game as it was.
#include "framework/attr/attrid.h"
#include "framework/util/array.h"
#include "framework/util/string.h"
#include "game/db/tablerow.h"
#include "game/db/tramixdb.h"
#include "game/debug/consolecommand.h"
#include "game/gameplay/refusal.h"
#include "game/gameplay/types.h"

namespace F::App
{
class Settings;
} // namespace F::App

namespace TramixCommands
{
/// Registers every command and the aliases "tour" and "tour.debug" in the order the help
/// lists them; sndvol keeps the volumes in the settings.
void RegisterConsoleCommands(DebugShell& shell, F::App::Settings& settings);

/// The largest number of ids one range argument may name ("1-100000").
inline constexpr int MaxRangeIds = 100000;

/// Appends the ids that args[first..] name: single ids and ranges "lo-hi" (either order);
/// false for an argument of another form or a range of more than MaxRangeIds ids.
bool ParseIdArgs(int first, const F::Array<F::String>& args, F::Array<int>& ids);
F::String JoinInts(const F::Array<int>& values, const F::String& separator);
/// "ids: [1,2,5]": the ids of the table's live rows in row order.
void PrintTableIds(DebugShell& shell, TableId table);
/// The cell's text: "%d", "true"/"false", "%.6f", the stored date form or the text itself;
/// false for a row that is not live, a column the table lacks or a type without a text form.
bool ColumnToText(const F::Attr::AttrId& column, const TableRow& row, F::String& text);
/// Writes the cell from its text; false, with the row unchanged, where ColumnToText fails or
/// the text is not a value of the column's type. Commits nothing.
bool SetColumnFromText(const F::String& text, const F::Attr::AttrId& column, const TableRow& row);
/// Reads a date in the stored form "%Y-%m-%dT%H:%M:%S"; false for any other text.
bool ParseDateTime(const F::String& text, F::DateTime& value);
/// "name value"; false, printing nothing, where ColumnToText fails.
bool PrintColumn(DebugShell& shell, const F::Attr::AttrId& column, const TableRow& row);
/// "12,15*,20": each tour's id, starred while its range holds the game's current time.
F::String InstanceRangesText(const F::Array<Game::ScheduleEntry>& entries);
/// The row has a value table, lies inside it and is not marked deleted.
bool IsLiveRow(const TableRow& row);
/// The listings' frame: "no active game", the table's ids without arguments, else each id's
/// lines (print) or its message (missing, a wide format with the id).
bool ListRows(DebugShell& shell, const F::Array<F::String>& args, TableId table, const char16_t* missing,
              void (*print)(DebugShell&, int));
/// Prints "no active game" when no game runs.
bool RequireGame(DebugShell& shell);
/// The reason of a refusal as the player reads it (Game::RefusalText).
F::String ReasonText(Game::Refusal refusal);

class QuitCommand : public ConsoleCommand
{
public:
  bool Execute(DebugShell& shell, const F::Array<F::String>& args) override;
  F::String GetHelp(const F::String& name) override;
};

class MemoryCommand : public ConsoleCommand
{
public:
  bool Execute(DebugShell& shell, const F::Array<F::String>& args) override;
  F::String GetHelp(const F::String& name) override;
};

class SoundVolumeCommand : public ConsoleCommand
{
public:
  explicit SoundVolumeCommand(F::App::Settings& settings) : settings(settings) {}
  bool Execute(DebugShell& shell, const F::Array<F::String>& args) override;
  F::String GetHelp(const F::String& name) override;

private:
  F::App::Settings& settings;
};

/// "set" (Globals) and "company" (Company): the table's single row by column name.
class TableRowCommand : public ConsoleCommand
{
public:
  TableRowCommand(TableId table, int rowId, const F::String& label) : table(table), rowId(rowId), label(label) {}
  bool Execute(DebugShell& shell, const F::Array<F::String>& args) override;
  F::String GetHelp(const F::String& name) override;

private:
  TableId table;
  int rowId;
  F::String label;
};

class TableListCommand : public ConsoleCommand
{
public:
  bool Execute(DebugShell& shell, const F::Array<F::String>& args) override;
};

class TableShowCommand : public ConsoleCommand
{
public:
  bool Execute(DebugShell& shell, const F::Array<F::String>& args) override;
  F::String GetHelp(const F::String& name) override;
};

class TableSetCommand : public ConsoleCommand
{
public:
  bool Execute(DebugShell& shell, const F::Array<F::String>& args) override;
  F::String GetHelp(const F::String& name) override;
};

/// The usage shared by the listings of jobs, staff, vehicles and tours.
class ListingCommand : public ConsoleCommand
{
public:
  F::String GetHelp(const F::String& name) override;
};

class JobCommand : public ListingCommand
{
public:
  bool Execute(DebugShell& shell, const F::Array<F::String>& args) override;
};

class JobAddCommand : public ConsoleCommand
{
public:
  bool Execute(DebugShell& shell, const F::Array<F::String>& args) override;
  F::String GetHelp(const F::String& name) override;
};

/// "job.accept [job id] [vehicle id]": the player's acceptance of an offer onto a truck's tour:
/// the newest open offer unless an id is given, onto the first tour not started yet of the
/// vehicle (or of the first truck) that takes it; the planning slot is a truck's last tour.
class JobAcceptCommand : public ConsoleCommand
{
public:
  bool Execute(DebugShell& shell, const F::Array<F::String>& args) override;
  F::String GetHelp(const F::String& name) override;
};

/// "vehicle.bind [vehicle id staff id]": binds the employee as the vehicle's driver from the
/// earliest start on; without ids every employee without a vehicle goes to a truck without one.
class VehicleBindCommand : public ConsoleCommand
{
public:
  bool Execute(DebugShell& shell, const F::Array<F::String>& args) override;
  F::String GetHelp(const F::String& name) override;
};

class StaffCommand : public ListingCommand
{
public:
  bool Execute(DebugShell& shell, const F::Array<F::String>& args) override;
};

class VehicleCommand : public ListingCommand
{
public:
  bool Execute(DebugShell& shell, const F::Array<F::String>& args) override;
};

class InstanceCommand : public ListingCommand
{
public:
  bool Execute(DebugShell& shell, const F::Array<F::String>& args) override;
};

class InstanceDebugCommand : public ConsoleCommand
{
public:
  bool Execute(DebugShell& shell, const F::Array<F::String>& args) override;
  F::String GetHelp(const F::String& name) override;
};

class RewardCommand : public ConsoleCommand
{
public:
  bool Execute(DebugShell& shell, const F::Array<F::String>& args) override;
  F::String GetHelp(const F::String& name) override;
};
} // namespace TramixCommands
