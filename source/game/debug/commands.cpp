// The console commands' shared routines, the simple commands (qqq, memstat, sndvol) and the
// registration of every command.
#include "game/debug/commands.h"

#include "framework/app/application.h"
#include "framework/app/settings.h"
#include "framework/audio/audiodevice.h"
#include "framework/memory/memory.h"
#include "game/db/gamecolumns.h"
#include "game/debug/debugshell.h"
#include "game/gameplay/gamemanager.h"
#include "game/localization/loca.h"

#include <CEGUI/CEGUI.h>
#include <cstdlib>

namespace TramixCommands
{
namespace
{
const char* const IntChars = " \t-+01234567890";
} // namespace

bool IsLiveRow(const TableRow& row)
{
  const F::Ptr<F::Attr::AttributeTable>& values = row.Values();
  // The index is bounds-checked before IsRowDeleted, so no out-of-range row reaches it.
  return values.IsValid() && row.RowIndex() >= 0 && row.RowIndex() < values->NumRows() &&
         !values->IsRowDeleted(row.RowIndex());
}

bool RequireGame(DebugShell& shell)
{
  // HasInstance is tested first so that Instance is never asked for when no manager exists.
  if (Game::Manager::HasInstance() && Game::Manager::Instance()->IsOpen())
    return true;
  shell.PrintfWide(u"no active game");
  return false;
}

F::String ReasonText(Game::Refusal refusal) { return Loca::Instance()->GetString(&Game::RefusalText(refusal)); }

// For args {job, 3, 10-8} with first 1, ids gets 3, 8, 9 and 10. When an argument fails, the ids
// already appended stay in ids.
bool ParseIdArgs(int first, const F::Array<F::String>& args, F::Array<int>& ids)
{
  for (int i = first; i < args.Size(); ++i)
  {
    const F::String& arg = args[i];
    const int dash = arg.FindChar(u'-');
    if (dash < 0)
    {
      if (!arg.ContainsOnly(IntChars))
        return false;
      ids.Append(arg.AsInt());
      continue;
    }
    F::String left;
    F::String right;
    if (dash != arg.Length() - 1)
    {
      left = arg.Substring(0, dash);
      right = arg.SubstringFrom(dash + 1);
    }
    if (!left.ContainsOnly(IntChars) || !right.IsValidInt())
      return false;
    // Working in long long keeps hi - lo from overflowing when the ends lie near the int limits.
    // The range 1-100000 gives hi - lo of 99999, which passes; 1-100001 is refused.
    long long lo = left.AsInt();
    long long hi = right.AsInt();
    if (hi < lo)
      std::swap(lo, hi);
    // A typed range of billions of ids would take the game's memory and time.
    if (hi - lo >= MaxRangeIds)
      return false;
    for (long long id = lo; id <= hi; ++id)
      ids.Append(static_cast<int>(id));
  }
  return true;
}

F::String JoinInts(const F::Array<int>& values, const F::String& separator)
{
  F::String text;
  for (int i = 0; i < values.Size(); ++i)
  {
    if (i > 0)
      text += separator;
    text += F::String::FromInt(values[i], "%d");
  }
  return text;
}

void PrintTableIds(DebugShell& shell, TableId table)
{
  const F::Ptr<F::Attr::AttributeTable> values = TramixDb::Instance()->Data(table)->Values();
  F::Array<int> ids;
  for (int row = 0; row < values->NumRows(); ++row)
  {
    if (!values->IsRowDeleted(row))
      ids.Append(values->GetInt(Attr::Id, row));
  }
  shell.PrintfWide(u"ids: [%s]", JoinInts(ids, ",").AsWideCharPtr());
}

bool ParseDateTime(const F::String& text, F::DateTime& value)
{
  // MinValue doubles as the parser's failure result. Text that truly names the earliest date is
  // therefore accepted by comparing its start with MinValue's default string, and any other text
  // that parses to MinValue is refused.
  value = F::DateTime::Parse(text);
  // The parser gives the earliest date for text it cannot read.
  const F::String earliest = F::DateTime::MinValue.ToDefaultString();
  return value != F::DateTime::MinValue ||
         (text.Length() >= earliest.Length() && text.Substring(0, earliest.Length()) == earliest);
}

bool ColumnToText(const F::Attr::AttrId& column, const TableRow& row, F::String& text)
{
  if (!IsLiveRow(row) || !row.HasColumn(column))
    return false;
  // Uses the same text forms as ValueFormatter's defaults, so printed values can be typed back
  // through SetColumnFromText.
  switch (column.AttrType())
  {
  case F::Attr::IntType:
    text = F::String::FromInt(row.GetInt(column), "%d");
    return true;
  case F::Attr::BoolType:
    text = F::String::FromBool(row.GetBool(column));
    return true;
  case F::Attr::FloatType:
    text = F::String::FromFloat(row.GetFloat(column), "%.6f");
    return true;
  case F::Attr::DateTimeType:
    text = row.GetDateTime(column).ToDefaultString();
    return true;
  case F::Attr::StringType:
    text = row.GetString(column);
    return true;
  default:
    return false;
  }
}

bool SetColumnFromText(const F::String& text, const F::Attr::AttrId& column, const TableRow& row)
{
  if (!IsLiveRow(row) || !row.HasColumn(column))
    return false;
  // A typed value that is no value of the column leaves the cell as it was.
  switch (column.AttrType())
  {
  case F::Attr::IntType:
    // Empty text is refused before the validity check, so a blank argument never writes a number.
    if (text.IsEmpty() || !text.IsValidInt())
      return false;
    row.SetInt(column, text.AsInt());
    return true;
  case F::Attr::BoolType:
    if (!text.IsValidBool())
      return false;
    row.SetBool(column, text.AsBool());
    return true;
  case F::Attr::FloatType:
    if (text.IsEmpty() || !text.IsValidFloat())
      return false;
    row.SetFloat(column, text.AsFloat());
    return true;
  case F::Attr::DateTimeType:
  {
    F::DateTime value;
    if (!ParseDateTime(text, value))
      return false;
    row.SetDateTime(column, value);
    return true;
  }
  case F::Attr::StringType:
    // A string column takes any text, the empty text included.
    row.SetString(column, text);
    return true;
  default:
    return false;
  }
}

bool PrintColumn(DebugShell& shell, const F::Attr::AttrId& column, const TableRow& row)
{
  F::String text;
  if (!ColumnToText(column, row, text))
    return false;
  shell.PrintfWide(u"%s %s", column.GetName().AsWideCharPtr(), text.AsWideCharPtr());
  return true;
}

F::String InstanceRangesText(const F::Array<Game::ScheduleEntry>& entries)
{
  const F::DateTime now = Game::Manager::Instance()->Now();
  F::String text;
  for (int i = 0; i < entries.Size(); ++i)
  {
    if (i > 0)
      text += ",";
    text += F::String::FromInt(entries[i].instanceId, "%d");
    if (entries[i].range.Includes(now))
      text += "*";
  }
  return text;
}

bool ListRows(DebugShell& shell, const F::Array<F::String>& args, TableId table, const char16_t* missing,
              void (*print)(DebugShell&, int))
{
  // Without a game the call still returns true, so only bad id syntax makes it return false.
  if (!RequireGame(shell))
    return true;
  if (args.Size() == 1)
  {
    PrintTableIds(shell, table);
    return true;
  }
  F::Array<int> ids;
  if (!ParseIdArgs(1, args, ids))
    return false;
  for (int id : ids)
  {
    // Ids without a row get the missing message each, and the remaining ids are still printed.
    if (!TramixDb::Instance()->HasRow(table, id))
      shell.PrintfWide(missing, id);
    else
      print(shell, id);
  }
  return true;
}

bool QuitCommand::Execute(DebugShell& shell, const F::Array<F::String>&)
{
  if (F::App::Application::HasInstance())
    F::App::Application::Instance()->SetQuitRequested();
  shell.SetStatsVisible(false);
  shell.SetVisible(false);
  // The cursor is hidden only when a CEGUI system exists, so quitting also works before the GUI is
  // up.
  if (CEGUI::System::getSingletonPtr() != nullptr)
    CEGUI::System::getSingleton().getDefaultGUIContext().getMouseCursor().hide();
  return true;
}

F::String QuitCommand::GetHelp(const F::String& name) { return name + " - Quits application."; }

bool MemoryCommand::Execute(DebugShell& shell, const F::Array<F::String>& args)
{
  if (args.Size() != 1)
    return false;
  F::String text = F::Memory::GetStatistics();
  const F::String blanks(" \t\n\r\f\v");
  // Trimming both ends keeps leading and trailing blank lines out of the buffer that Split fills.
  text.TrimLeft(blanks);
  text.TrimRight(blanks);
  shell.AddLines(text.Split("\n", false));
  return true;
}

F::String MemoryCommand::GetHelp(const F::String& name) { return name + " - Display memory stats."; }

bool SoundVolumeCommand::Execute(DebugShell& shell, const F::Array<F::String>& args)
{
  if (args.Size() < 1 || args.Size() > 3)
    return false;
  // With no open audio device, nothing is printed or stored, and the command still counts as
  // handled.
  if (!F::Audio::AudioDevice::HasInstance() || !F::Audio::AudioDevice::Instance()->IsOpen())
    return true;
  const char16_t* category = u"Global";
  const char* key = "volume_master";
  int valueIndex = 1;
  // A numeric first argument is taken as the master value. For example, "sndvol 0.5 music" sets
  // master to 0.5 and ignores "music".
  if (args.Size() >= 2 && !args[1].IsValidFloat())
  {
    if (args[1] == "music")
    {
      category = u"Music";
      key = "volume_music";
    }
    else if (args[1] == "effects")
    {
      category = u"Effects";
      key = "volume_effects";
    }
    else if (args[1] != "master")
      return false;
    valueIndex = 2;
  }
  float value = 0.0f;
  if (valueIndex < args.Size())
  {
    if (args[valueIndex].IsEmpty() || !args[valueIndex].IsValidFloat())
      return false;
    value = args[valueIndex].AsFloat();
    // A negative value is reported without changing the device or the settings. A value above 1 is
    // capped, so 1.5 becomes 1.0 before it is applied and stored.
    if (value < 0.0f)
    {
      shell.PrintfWide(u"Sound volume value has to be greater than 0.0");
      return true;
    }
    // The game plays and starts at most at full volume.
    if (value > 1.0f)
      value = 1.0f;
    F::Audio::AudioDevice::Instance()->SetCategoryVolume(F::String(category).AsCharPtr(), value);
    // Stored with six decimals under the same key that a query without a value reads back.
    this->settings.SetValue("audio", key, F::String::FromFloat(value, "%.6f"));
  }
  else
    value = this->settings.GetFloat("audio", key, 0.0f);
  // One decimal is shown, so a volume of 0.42 prints as "Music 0.4".
  shell.PrintfWide(u"%s %.1f", category, static_cast<double>(value));
  return true;
}

F::String SoundVolumeCommand::GetHelp(const F::String& name) { return name + " [master|music|effects] [value]"; }

F::String ListingCommand::GetHelp(const F::String& name) { return name + " [ids]"; }

void RegisterConsoleCommands(DebugShell& shell, F::App::Settings& settings)
{
  shell.AddCommand("qqq", new QuitCommand);
  shell.AddCommand("memstat", new MemoryCommand);
  shell.AddCommand("sndvol", new SoundVolumeCommand(settings));
  // Both set and company address the table's row with id 1.
  shell.AddCommand("set", new TableRowCommand(TableId::Globals, 1, "global"));
  shell.AddCommand("table.list", new TableListCommand);
  shell.AddCommand("table.show", new TableShowCommand);
  shell.AddCommand("table.set", new TableSetCommand);
  shell.AddCommand("company", new TableRowCommand(TableId::Company, 1, "company"));
  shell.AddCommand("job", new JobCommand);
  shell.AddCommand("job.add", new JobAddCommand);
  shell.AddCommand("job.accept", new JobAcceptCommand);
  shell.AddCommand("vehicle.bind", new VehicleBindCommand);
  shell.AddCommand("staff", new StaffCommand);
  shell.AddCommand("vehicle", new VehicleCommand);
  shell.AddCommand("instance", new InstanceCommand);
  shell.AddCommand("instance.debug", new InstanceDebugCommand);
  // The aliases come after instance and instance.debug because an alias's target must already be
  // registered.
  shell.AddAlias("tour", "instance");
  shell.AddAlias("tour.debug", "instance.debug");
  shell.AddCommand("reward", new RewardCommand);
}
} // namespace TramixCommands
