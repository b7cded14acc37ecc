// DataUtil: the hour codec, time-span conversions, year counts and the date and duration texts.
#include "game/db/datautil.h"

#include "framework/core/debug.h"
#include "framework/db/command.h"
#include "framework/db/filterset.h"
#include "framework/db/sqlite/sqlitefactory.h"
#include "framework/db/table.h"
#include "framework/db/valuetable.h"
#include "framework/math/random.h"
#include "game/db/gamecolumns.h"
#include "game/db/liverows.h"
#include "game/db/textsource.h"
#include "game/db/tramixdb.h"

#include <algorithm>
#include <cmath>

namespace DataUtil
{
namespace
{
constexpr std::int64_t TicksPerHour = F::TimeSpan::TicksPerHour;
constexpr std::int64_t TicksPerMinute = F::TimeSpan::TicksPerMinute;
// Shared bound of TimeSpanToHours and HoursToTimeSpan: a span clamped to this many hours converts
// back to the smallest or largest span, so both directions saturate at the same point.
constexpr float HoursClamp = 1000000.0f;
/// An end date in a later year means an open end.
constexpr int OpenEndYear = 3000;

// Set by SetTextSource and read through GetTextSource, which asserts it is set. Every text
// function here (CountText, DateRangeText, DurationText) needs SetTextSource to have been called
// first, and only the pointer is kept, so the source must outlive those calls.
const TextSource* textSource = nullptr;

int Year(F::DateTime date) { return date.GetDatePart(F::DateTime::YearPart); }

/// The count, a blank and the singular or plural text.
F::String CountText(std::int64_t count, const char* singular, const char* plural)
{
  // The plural is chosen only when count > 1, so 0 and 1 take the singular: 2 gives "2 " followed
  // by the plural text, 1 gives "1 " followed by the singular.
  const TextSource& texts = GetTextSource();
  return F::String::FromFormat("%lld ", static_cast<long long>(count)) +
         texts.GetString(count > 1 ? plural : singular);
}
} // namespace

int FindRowIndex(const F::Attr::Attribute& attribute, const F::Ptr<F::Attr::AttributeTable>& table)
{
  // The table handle is dereferenced without a check, so the caller must pass a non-null table.
  const F::Attr::AttributeTable& values = *table.Get();
  const int col = values.FindColumnIndex(attribute.GetAttrId());
  F_ASSERT(col >= 0);
  // Also returns -1 where the assertion does not stop execution, so callers see "not found" for a
  // missing column.
  if (col < 0)
    return -1;
  const F::Attr::AttributeType type = values.ColumnAttrType(col);
  // The type is checked once before the scan, so an unsupported column is reported once rather
  // than for every row, and the switch below needs no case for other types.
  if (type != F::Attr::IntType && type != F::Attr::BoolType && type != F::Attr::FloatType &&
      type != F::Attr::DateTimeType && type != F::Attr::StringType)
  {
    F::Error("Unsupported type!");
    return -1;
  }
  for (int row : LiveRows(table))
  {
    bool equal = false;
    switch (type)
    {
    case F::Attr::IntType:
      equal = values.GetInt(col, row) == attribute.GetInt();
      break;
    case F::Attr::BoolType:
      equal = values.GetBool(col, row) == attribute.GetBool();
      break;
    case F::Attr::FloatType:
      // Exact equality after widening both sides, with no tolerance: a stored value that differs
      // in the last bit does not match.
      equal = static_cast<double>(values.GetFloat(col, row)) == static_cast<double>(attribute.GetFloat());
      break;
    case F::Attr::DateTimeType:
      equal = values.GetDateTime(col, row) == attribute.GetDateTime();
      break;
    // Only StringType reaches here, since every other type was rejected before the loop.
    default:
      equal = values.GetString(col, row) == attribute.GetString();
      break;
    }
    // The first live match wins; later rows with the same value are never reached.
    if (equal)
      return row;
  }
  return -1;
}

int FindRowIndexById(int id, const F::Ptr<F::Attr::AttributeTable>& table)
{
  return FindRowIndex(F::Attr::Attribute(Attr::Id, id), table);
}

TableRow FindTableRow(const F::Attr::Attribute& attribute, const F::Ptr<F::Attr::AttributeTable>& table)
{
  const int row = FindRowIndex(attribute, table);
  // A miss yields the default TableRow, not one holding the table with row -1.
  return row >= 0 ? TableRow(table, row) : TableRow();
}

TableRow FindTableRowById(int id, const F::Ptr<F::Attr::AttributeTable>& table)
{
  return FindTableRow(F::Attr::Attribute(Attr::Id, id), table);
}

DatasetRow FindRow(const F::Ptr<F::Db::Dataset>& dataset, const F::Attr::Attribute& attribute)
{
  if (!dataset.IsValid())
    return DatasetRow();
  // FindRowIndex may still give -1, so a valid dataset can come back with row -1.
  return DatasetRow(dataset, FindRowIndex(attribute, dataset->Values()));
}

DatasetRow FindRowById(int id, const F::Ptr<F::Db::Dataset>& dataset)
{
  return FindRow(dataset, F::Attr::Attribute(Attr::Id, id));
}

bool HasRow(const F::Ptr<F::Attr::AttributeTable>& table, const F::Attr::Attribute& attribute)
{
  const TableRow row = FindTableRow(attribute, table);
  // FindTableRow already skips deleted rows; the index is checked against the table again before
  // IsRowDeleted is asked.
  return row.RowIndex() >= 0 && row.RowIndex() < table->NumRows() && !table->IsRowDeleted(row.RowIndex());
}

int CountLiveRows(const F::Ptr<F::Attr::AttributeTable>& table)
{
  int count = 0;
  for ([[maybe_unused]] int row : LiveRows(table))
    ++count;
  return count;
}

TableRow RandomRow(const F::Ptr<F::Attr::AttributeTable>& table)
{
  // The live rows are collected first, so the random index is drawn over them alone and a deleted
  // row is never returned.
  F::Array<int> live;
  for (int row : LiveRows(table))
    live.Append(row);
  if (live.IsEmpty())
    return TableRow(table, -1);
  return TableRow(table, live[F::Math::Random::Shared().Next(0, live.Size())]);
}

void DeleteRow(DatasetRow& row)
{
  const F::Ptr<F::Db::Dataset> dataset = row.GetDataset();
  if (!dataset.IsValid() || row.RowIndex() < 0 || row.RowIndex() >= dataset->Values()->NumRows())
    return;
  dataset->Values()->DeleteRow(row.RowIndex());
  // The handle is reset to -1 on the same dataset, so the caller's row no longer points at the
  // deleted index; then the change is committed.
  row = DatasetRow(dataset, -1);
  dataset->CommitChanges();
}

void DeleteLastRow(const F::Ptr<F::Db::Dataset>& dataset)
{
  if (!dataset.IsValid() || dataset->Values()->NumRows() == 0)
    return;
  dataset->Values()->DeleteRow(dataset->Values()->NumRows() - 1);
}

void FilterByIds(const F::Array<int>& ids, const F::Ptr<F::Db::Dataset>& dataset)
{
  // An empty list adds no filter at all, which leaves the query unrestricted rather than empty;
  // FilterToIds handles the empty case by selecting nothing instead.
  if (!dataset.IsValid() || ids.IsEmpty())
    return;
  const F::Ptr<F::Db::FilterSet>& filter = dataset->Filter();
  filter->BeginBlock();
  // For ids {3, 8} the block becomes (Id = 3 OR Id = 8); the first check needs no preceding OR.
  filter->AddEqualCheck(F::Attr::Attribute(Attr::Id, ids[0]));
  for (int i = 1; i < ids.Size(); ++i)
  {
    filter->AddOr();
    filter->AddEqualCheck(F::Attr::Attribute(Attr::Id, ids[i]));
  }
  filter->EndBlock();
}

F::Array<F::Attr::AttrId> MissingColumns(const F::Ptr<F::Attr::AttributeTable>& a,
                                         const F::Ptr<F::Attr::AttributeTable>& b)
{
  F::Array<F::Attr::AttrId> missing;
  for (int col = 0; col < a->NumColumns(); ++col)
  {
    if (!b->HasColumn(a->ColumnId(col)))
      missing.Append(a->ColumnId(col));
  }
  return missing;
}

void CopyRow(const F::Ptr<F::Attr::AttributeTable>& source, int sourceRow,
             const F::Ptr<F::Attr::AttributeTable>& target, int targetRow,
             const F::Array<F::Attr::AttrId>& excluded)
{
  // The Id column is never copied, so the target row keeps its own id.
  const F::Attr::AttrId idColumn(Attr::Id);
  for (int col = 0; col < source->NumColumns(); ++col)
  {
    const F::Attr::AttrId& id = source->ColumnId(col);
    // An excluded column is skipped before its type is looked at, so excluding a column of an
    // unsupported type also avoids the error below.
    if (id == idColumn || excluded.Contains(id))
      continue;
    switch (source->ColumnAttrType(col))
    {
    case F::Attr::IntType:
      target->SetInt(id, targetRow, source->GetInt(col, sourceRow));
      break;
    case F::Attr::BoolType:
      target->SetBool(id, targetRow, source->GetBool(col, sourceRow));
      break;
    case F::Attr::FloatType:
      target->SetFloat(id, targetRow, source->GetFloat(col, sourceRow));
      break;
    case F::Attr::DateTimeType:
      target->SetDateTime(id, targetRow, source->GetDateTime(col, sourceRow));
      break;
    case F::Attr::StringType:
      target->SetString(id, targetRow, source->GetString(col, sourceRow));
      break;
    default:
      // The unsupported column is reported and skipped; the remaining columns are still copied.
      F::Error("Unsupported type!");
      break;
    }
  }
}

void SetTextSource(const TextSource* source) { textSource = source; }

const TextSource& GetTextSource()
{
  const TextSource* singleton = textSource;
  F_ASSERT(singleton != nullptr);
  return *singleton;
}

F::Variant MaxColumnValue(TableId table, const F::Attr::AttrId& column)
{
  // Non-int columns and a missing game database both give the empty variant before any SQL is
  // built.
  if (column.AttrType() != F::Attr::IntType || !TramixDb::HasInstance())
    return F::Variant();
  const F::Ptr<F::Db::Database>& db = TramixDb::Instance()->GetDatabase();
  if (!db.IsValid())
    return F::Variant();
  const F::Ptr<F::Db::Table> found = db->FindTable(table.Name());
  if (!found.IsValid() || found->FindColumnIndex(column) == -1)
    return F::Variant();

  const F::String& name = column.GetName();
  // For a column Score of table Tours this is "SELECT max(Score) AS Score FROM Tours;". The alias
  // gives the result column the column's own name, so HasColumn(column) and GetAttribute(column,
  // 0) below find it.
  const F::String sql = F::String("SELECT max(") + name + F::String(") AS ") + name + F::String(" FROM ") +
                        found->Name() + F::String(";");
  F::Ptr<F::Db::ValueTable> result = F::Db::DbFactory::Instance()->CreateValueTable();
  F::Ptr<F::Db::Command> cmd = F::Db::DbFactory::Instance()->CreateCommand();
  // A compile or execute failure gives the empty variant.
  if (!cmd->Compile(found->GetDatabase(), sql, result) || !cmd->Execute())
    return F::Variant();
  if (result->NumRows() != 1 || !result->HasColumn(column))
    return F::Variant();
  return result->GetAttribute(column, 0).GetValue();
}

int FullYearsBetween(F::DateTime from, F::DateTime to)
{
  const int fromMonth = from.GetDatePart(F::DateTime::MonthPart);
  const int toMonth = to.GetDatePart(F::DateTime::MonthPart);
  int years = Year(to) - Year(from);
  // For 2000-05-10 to 2010-05-09 the years differ by 10, but May 9 comes before May 10, so the
  // result is 9.
  if (toMonth < fromMonth ||
      (toMonth == fromMonth && to.GetDatePart(F::DateTime::DayPart) < from.GetDatePart(F::DateTime::DayPart)))
    years--;
  return years;
}

F::String DateRangeText(F::DateTime from, F::DateTime until)
{
  // Any end after the year 3000 is made MaxValue, so it takes the open-end branches below.
  if (Year(until) > OpenEndYear)
    until = F::DateTime::MaxValue;
  const TextSource& texts = GetTextSource();
  const bool openStart = from == F::DateTime::MinValue;
  const bool openEnd = until == F::DateTime::MaxValue;
  // Both ends open gives one fixed text; one open end gives "until" or "from" with the other date.
  if (openStart && openEnd)
    return texts.GetString("TimeAnyTime");
  if (openStart)
    return texts.GetString("TimeUntil") + " " + texts.FormatDate(until, 0);
  if (openEnd)
    return texts.GetString("TimeFrom") + " " + texts.FormatDate(from, 0);
  F_ASSERT(from <= until);
  // The start date is formatted with style 2 when both dates lie in the same year, and with style
  // 0 otherwise; the end always uses 0.
  const int fromStyle = Year(from) == Year(until) ? 2 : 0;
  // The two dates are joined by an en dash (U+2013).
  return texts.FormatDate(from, fromStyle) + u'\u2013' + texts.FormatDate(until, 0);
}

F::String DateRangeText(const F::DateTimeRange& range) { return DateRangeText(range.since, range.until); }

F::String DateRangeDebugText(const F::DateTimeRange& range)
{
  // An empty range is tested before the open ends, so it never reads as "all".
  if (range.IsEmpty())
    return "empty";
  const bool openStart = range.since == F::DateTime::MinValue;
  const bool openEnd = range.until == F::DateTime::MaxValue;
  if (openStart && openEnd)
    return "all";
  if (openStart)
    return "until " + ShortDateText(range.until);
  if (openEnd)
    return "from " + ShortDateText(range.since);
  // Only the month numbers are compared: the text is for logs, where the year is clear.
  if (range.since.GetDatePart(F::DateTime::MonthPart) == range.until.GetDatePart(F::DateTime::MonthPart))
    return ShortDateText(range.since) + F::String::FromFormat("-%02d", range.until.GetDatePart(F::DateTime::DayPart));
  return ShortDateText(range.since) + "-" + ShortDateText(range.until);
}

F::String ShortDateText(F::DateTime date)
{
  if (date == F::DateTime::MinValue)
    return "min";
  if (date == F::DateTime::MaxValue)
    return "max";
  // Month abbreviation followed by the two-digit day, e.g. "Mar05".
  return date.ToString("%b%d");
}

F::String DurationText(F::TimeSpan span)
{
  std::int64_t ticks = span.Ticks();
  if (ticks == 0)
    return "0 " + GetTextSource().GetString("TimeDays");
  if (ticks < 0)
    ticks = ticks == F::TimeSpan::MinTicks ? F::TimeSpan::MaxTicks : -ticks;
  // Any started minute counts; less than one minute shows as one.
  const std::int64_t totalMinutes =
    std::max<std::int64_t>(1, ticks / TicksPerMinute + (ticks % TicksPerMinute != 0 ? 1 : 0));
  // For 95 minutes this gives 0 days, 1 hour and 35 minutes, shown as "1 hour, 35 minutes".
  std::int64_t days = totalMinutes / 1440;
  std::int64_t hours = (totalMinutes / 60) % 24;
  const std::int64_t minutes = totalMinutes % 60;

  F::String text;
  if (days > 0)
  {
    // With days present the minutes are not shown but round the hours: 1 day, 23 h, 45 min makes
    // hours 24, which rolls over to 0 and 2 days, shown as "2 days".
    if (minutes >= 30 && ++hours == 24)
    {
      hours = 0;
      days++;
    }
    text += CountText(days, "TimeDay", "TimeDays");
  }
  if (hours > 0)
  {
    if (days > 0)
      text += ", ";
    text += CountText(hours, "TimeHour", "TimeHours");
  }
  // Minutes appear only when there are no days, so a text holds at most two parts.
  if (minutes > 0 && days == 0)
  {
    if (hours > 0)
      text += ", ";
    text += CountText(minutes, "TimeMinute", "TimeMinutes");
  }
  return text;
}

int DateTimeToHours(F::DateTime dt)
{
  // The two end values get fixed codes before the range check, so they need not lie inside the
  // asserted range.
  if (dt == F::DateTime::MinValue)
    return DateTimeMinVal;
  if (dt == F::DateTime::MaxValue)
    return DateTimeMaxVal;
  F_ASSERT((dt > TimeOrigin) && (dt < F::DateTime(2100, 1, 1)));
  // Integer division truncates, so 2000-01-01 01:59 gives code 1.
  return static_cast<int>((dt - TimeOrigin).Ticks() / TicksPerHour);
}

F::DateTime HoursToDateTime(int val)
{
  if (val == DateTimeMinVal)
    return F::DateTime::MinValue;
  // Checked before the assertion, so any code at or above DateTimeMaxVal gives MaxValue.
  if (val >= DateTimeMaxVal)
    return F::DateTime::MaxValue;
  F_ASSERT((val > DateTimeMinVal) && (val < DateTimeMaxVal));
  // A negative code trips the assertion and, where that does not stop execution, decodes as
  // MinValue.
  if (val < DateTimeMinVal)
    return F::DateTime::MinValue;
  // TicksPerHour is 64-bit, so the product is computed in 64 bits and does not overflow int.
  return TimeOrigin + F::TimeSpan(val * TicksPerHour);
}

float TimeSpanToHours(F::TimeSpan span)
{
  // Divided in double before narrowing to float, so large tick counts are not rounded before the
  // division.
  const float hours = static_cast<float>(static_cast<double>(span.Ticks()) / TicksPerHour);
  if (hours > HoursClamp)
    return HoursClamp;
  if (hours < -HoursClamp)
    return -HoursClamp;
  return hours;
}

F::TimeSpan HoursToTimeSpan(float hours)
{
  if (hours <= -HoursClamp)
    return F::TimeSpan(F::TimeSpan::MinTicks);
  if (hours >= HoursClamp)
    return F::TimeSpan(F::TimeSpan::MaxTicks);
  // 3,600,000 milliseconds per hour.
  return F::TimeSpan::FromMilliseconds(static_cast<double>(hours) * 3600000.0);
}

float SplitFloat(float x, float& whole)
{
  double integral = 0.0;
  // std::modf keeps the sign on both parts: -2.75 gives whole = -2 and returns -0.75.
  const double fraction = std::modf(static_cast<double>(x), &integral);
  whole = static_cast<float>(integral);
  return static_cast<float>(fraction);
}
} // namespace DataUtil
