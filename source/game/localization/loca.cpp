/*
 * Loads one language's rows from the strings database, matches them by name to the compiled-in
 * string ids, and serves texts by id number; ids without a row show their own name. Construction
 * runs Load, which reads the rows into parallel name and text arrays. Resolve then numbers each id
 * and fills texts, and ResolveAliases replaces texts that begin with StringId::Prefix with the
 * text they point to. The constructor registers the singleton before loading and builds the
 * currency formatter after it; the destructor undoes these steps in reverse. The static date
 * helpers reach the loaded texts through Instance().
 */
#include "game/localization/loca.h"

#include "framework/core/debug.h"
#include "framework/db/command.h"
#include "framework/db/database.h"
#include "framework/db/dataset.h"
#include "framework/db/sortorder.h"
#include "framework/db/sqlite/sqlitedatabase.h"
#include "framework/db/sqlite/sqlitefactory.h"
#include "framework/db/table.h"
#include "framework/db/valuetable.h"
#include "game/db/gamecolumns.h"

#include <algorithm>
#include <cstring>

namespace
{
const F::String& EmptyText()
{
  // A function-local static, so the references GetString returns for missing texts stay valid for
  // the whole program run.
  static const F::String empty;
  return empty;
}

/// The text with "\n" and "\t" as line feed and tab; any other backslash stays and is reported.
F::String Unescape(const F::String& text, const char* name)
{
  // Without any backslash the text is returned as it is and the character loop is skipped.
  if (text.FindChar(u'\\') < 0)
    return text;
  F::String result;
  const int length = text.Length();
  for (int i = 0; i < length; ++i)
  {
    const char16_t c = text.CharAt(i);
    // The last character sees '\0' as its successor, so a trailing backslash is kept and warned
    // about. For example, "a\nb" becomes 'a', line feed, 'b'.
    const char16_t next = i + 1 < length ? text.CharAt(i + 1) : u'\0';
    if (c == u'\\' && (next == u'n' || next == u't'))
    {
      result.AppendChar(next == u'n' ? u'\n' : u'\t');
      // Skips the 'n' or 't' that has just been turned into a control character.
      ++i;
      continue;
    }
    if (c == u'\\')
      F::Warning("String id '%s' holds a backslash that is not \\n or \\t; it is shown as it is.", name);
    result.Append(text.Substring(i, 1));
  }
  return result;
}

/// Whether every row of the table reads back: a damaged page would otherwise end the program in
/// the dataset's query. The database's error text says what failed.
bool ReadsWhole(const F::Ptr<F::Db::Database>& db, const F::String& tableName)
{
  F::Ptr<F::Db::Command> read = F::Db::DbFactory::Instance()->CreateCommand();
  const F::String sql = F::String("SELECT Id, Name, Text FROM ") + F::Db::SQLiteDatabase::QuoteIdentifier(tableName);
  // Compile failing skips Execute. The table name is quoted because it is built from the language
  // text.
  return read->Compile(db, sql, F::Ptr<F::Db::ValueTable>()) && read->Execute();
}

/// The place of the string id in the name index.
int IndexOf(const StringId* stringId)
{
  // lower_bound with strcmp needs NameIndex sorted by name in the same order; for an id that is
  // not in the index, it returns an insertion point, not a match.
  const auto less = [](const StringId* a, const StringId* b) { return std::strcmp(a->name, b->name) < 0; };
  const auto found = std::lower_bound(StringId::NameIndex.begin(), StringId::NameIndex.end(), stringId, less);
  return static_cast<int>(found - StringId::NameIndex.begin());
}
} // namespace

Loca::Loca(const F::String& language, const F::String& dataFolder)
{
  // Registered before loading so that the singleton is set throughout construction.
  Register(this);
  this->Load(language, dataFolder);
  // Built after Load because its symbol is the loaded EuroSymbol text; if that id has no row, the
  // symbol is the id's name.
  this->currencyFormatter = new F::Db::CurrencyFormatter(2, u',', u'.', this->GetString(&EuroSymbol));
  DataUtil::SetTextSource(this);
}

Loca::~Loca()
{
  // The text source is cleared first, so nothing reaches this object while it is being torn down.
  DataUtil::SetTextSource(nullptr);
  Unregister();
  this->currencyFormatter.Clear();
  this->texts.Clear();
}

void Loca::Load(const F::String& language, const F::String& dataFolder)
{
  F::Array<F::String> names;
  F::Array<F::String> rowTexts;

  F::Ptr<F::Db::Database> db = F::Db::DbFactory::Instance()->CreateDatabase();
  db->SetURI(F::Io::URI(dataFolder + F::String("db/strings.db")));
  db->SetAccessMode(F::Db::Database::ReadOnly);
  // The language is upper-cased and prefixed: "de" gives "StringsDE".
  F::String tableName = language;
  tableName.ToUpper();
  tableName = F::String("Strings") + tableName;
  // Each failure branch leaves names empty, so Resolve later shows every id's name.
  if (!db->Open())
  {
    F::Warning("Failed opening strings db. Error: %s", db->GetError().AsCharPtr());
  }
  else
  {
    F::Ptr<F::Db::Table> table = db->FindTable(tableName);
    if (!table.IsValid())
    {
      // No error text after a failed FindTable means the table is absent, i.e. the language is not
      // in the database.
      if (db->GetError().IsValid())
        F::Warning("Failed opening strings db. Error: %s", db->GetError().AsCharPtr());
      else
        F::Warning("Language %s not supported.", language.AsCharPtr());
    }
    else if (table->FindColumnIndex(Attr::Name) < 0 || table->FindColumnIndex(Attr::Text) < 0 ||
             table->FindColumnIndex(Attr::Id) < 0)
    {
      // All three columns are needed: Name and Text are read, and Id orders the rows.
      F::Warning("Failed opening strings db. Error: the table %s lacks the columns Id, Name and Text.",
                 tableName.AsCharPtr());
    }
    else if (!ReadsWhole(db, tableName))
    {
      F::Warning("Failed opening strings db. Error: %s", db->GetError().AsCharPtr());
    }
    else
    {
      // Rows are sorted by Id, because a row's position becomes the number of the string id that
      // names it.
      F::Ptr<F::Db::Dataset> dataset = table->CreateDataset();
      dataset->AddColumn(Attr::Name);
      dataset->AddColumn(Attr::Text);
      dataset->Sort()->AddOrder(Attr::Id, false);
      dataset->PerformQuery();
      const F::Ptr<F::Db::ValueTable>& values = dataset->Values();
      // Column indices are looked up in the result's value table, which holds only the two added
      // columns.
      const int nameCol = values->FindColumnIndex(Attr::Name);
      const int textCol = values->FindColumnIndex(Attr::Text);
      names.Reserve(values->NumRows());
      rowTexts.Reserve(values->NumRows());
      for (int row = 0; row < values->NumRows(); ++row)
      {
        names.Append(values->GetString(nameCol, row));
        rowTexts.Append(values->GetString(textCol, row));
      }
    }
    // The rows are already in names and rowTexts, so the database can close before resolving.
    db->Close();
  }
  // Row numbers must fit a signed 16-bit number (0 to 32767); at 32768 rows all rows are dropped,
  // not just the excess.
  if (names.Size() >= 32768)
  {
    F::Warning("Failed opening strings db. Error: %d rows, more than 16-bit string numbers can count.", names.Size());
    names.Clear();
    rowTexts.Clear();
  }
  // Runs even with empty arrays, so every id still gets its name as its text.
  this->Resolve(names, rowTexts);
  this->ResolveAliases();
}

void Loca::Resolve(const F::Array<F::String>& names, const F::Array<F::String>& rowTexts)
{
  // Each load numbers the string ids afresh.
  StringId::ClearIds();

  this->texts.Clear();
  if (!names.IsEmpty())
    this->texts.Reserve(names.Size());
  this->missingTexts.Clear();
  // An empty read has already been warned about once, so the per-id warning is given only when a
  // table was read.
  const bool readTable = !names.IsEmpty();
  for (int index = 0; index < StringId::NameIndex.Size(); ++index)
  {
    StringId* stringId = StringId::NameIndex[index];
    // A linear search for each id; with duplicate names, the first row wins.
    int row = 0;
    while (row < names.Size() && names[row] != stringId->name)
      ++row;
    if (row == names.Size())
    {
      // A whole unreadable database has been reported once; each missing row is reported here.
      if (readTable)
        F::Warning("String id '%s' not found in table.", stringId->name);
      // Keyed by the id's place in NameIndex, the same key that IndexOf computes when GetString
      // meets an id without a number.
      this->missingTexts.Set(index, F::String(stringId->name));
      continue;
    }
    // The id's number is its row, so its text is stored under the same key: a name found at row 5
    // puts its text at texts[5].
    stringId->Resolve(row);
    this->texts.Set(row, Unescape(rowTexts[row], stringId->name));
  }
}

void Loca::ResolveAliases()
{
  const int prefixLength = StringId::Prefix.Length();
  for (auto& entry : this->texts)
  {
    F::String& text = entry.value;
    // A text that starts with the prefix names another string id, whose text replaces it.
    if (text.Length() < prefixLength || text.Substring(0, prefixLength) != StringId::Prefix)
      continue;
    const F::String name = text.SubstringFrom(prefixLength);
    const StringId* target = StringId::FromName(name.AsCharPtr());
    if (target == nullptr)
    {
      F::Warning("Unresolved string alias '%s'.", name.AsCharPtr());
      continue;
    }
    // The target's text is copied as it stands at this point of the loop.
    text = this->GetString(target);
  }
}

const F::String& Loca::GetString(const StringId* stringId) const
{
  if (stringId == nullptr)
    return EmptyText();
  // A number of 0 or more means the id was resolved to a row.
  if (stringId->id >= 0)
    return this->GetString(stringId->id);
  const auto found = this->missingTexts.Find(IndexOf(stringId));
  return found != this->missingTexts.end() ? found->value : EmptyText();
}

const F::String& Loca::GetString(int number) const
{
  // Looks up the number directly; an unknown number gives the shared empty text.
  const auto found = this->texts.Find(number);
  return found != this->texts.end() ? found->value : EmptyText();
}

const F::String& StringId::Text(const StringId* stringId)
{
  // Goes through the singleton, so a Loca must exist.
  return Loca::Instance()->GetString(stringId);
}

const F::String& Loca::DayAbbrName(int day)
{
  Instance();
  F_ASSERT(day < 7);
  // The abbreviations are taken as consecutive ids from DayAbbrSunday, so day 3 gives the third
  // one after Sunday's.
  return StringId::Text(StringId::Offset(day, &DayAbbrSunday));
}

const F::String& Loca::MonthName(int month)
{
  Instance();
  F_ASSERT((month >= 1) && (month <= 12));
  // The month counts from 1, so Difference with FromId(1) takes the offset from MonthJanuary one
  // step back; month 1 lands on MonthJanuary.
  return StringId::Text(StringId::Difference(StringId::Offset(month, &MonthJanuary), StringId::FromId(1)));
}

const F::String& Loca::MonthAbbrName(int month)
{
  Instance();
  F_ASSERT((month >= 1) && (month <= 12));
  return StringId::Text(StringId::Difference(StringId::Offset(month, &MonthAbbrJanuary), StringId::FromId(1)));
}

F::String Loca::FormatDate(int style, F::DateTime date)
{
  // Read once here; only styles 3 to 7 use it.
  const int month = date.GetDatePart(F::DateTime::MonthPart);
  switch (style)
  {
  case 0:
    // 5 January 2012 gives "05.01.12"; %y is the two-digit year.
    return date.ToString("%d.%m.%y");
  case 1:
    return date.ToString("%d.%m.%Y");
  case 2:
    return date.ToString("%d.%m.");
  case 3:
    return MonthName(month) + date.ToString(" %Y");
  case 4:
    return MonthAbbrName(month) + date.ToString(" %Y");
  case 5:
    // Written out, the day has no leading zero: "8. Dezember 2026".
    return F::String::FromFormat("%d. ", date.GetDatePart(F::DateTime::DayPart)) + MonthName(month) + date.ToString(" %Y");
  case 6:
    // The day keeps strftime's leading zero here, unlike style 5.
    return date.ToString("%d. ") + MonthAbbrName(month);
  case 7:
    return date.ToString("%d. ") + MonthAbbrName(month) + date.ToString(" %Y");
  case 8:
    return date.ToString("%H:%M");
  case 9:
    return date.ToString("%d.%m.%y %H:%M");
  default:
    return F::String();
  }
}

F::String Loca::FormatCurrency(float amount) const
{
  // Set in the constructor, so it is valid for any constructed Loca.
  return this->currencyFormatter->Format(amount);
}

F::String Loca::GetString(const char* key) const
{
  // An unknown key gives a null id from FromName, and with it the empty text.
  return this->GetString(StringId::FromName(key));
}

int Loca::Weekday(F::DateTime date)
{
  // Whole days since tick zero; the +1 makes day 0 a Monday (1).
  const int days = static_cast<int>(date.Ticks() / F::TimeSpan::TicksPerDay);
  return (days + 1) % 7;
}

F::String Loca::FormatWeekdayDate(F::DateTime date)
{
  // Full day names are taken as consecutive ids from DaySunday, indexed by Weekday; style 9
  // supplies the date and time.
  const F::String& day = Instance()->GetString(StringId::Offset(Weekday(date), &DaySunday));
  return day + ", " + FormatDate(9, date);
}

F::String Loca::FormatDate(F::DateTime date, int style) const
{
  // The interface puts the date first; this only swaps the arguments for the static formatter.
  return FormatDate(style, date);
}
