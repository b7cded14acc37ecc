#pragma once
// DataUtil: the game's helpers for finding, copying and deleting rows of its tables, for its
// date values, the hour codes that the game stores for them, and their localised texts.
#include "framework/attr/attribute.h"
#include "framework/attr/attributetable.h"
#include "framework/db/dataset.h"
#include "framework/time/datetime.h"
#include "framework/time/datetimerange.h"
#include "framework/time/timespan.h"
#include "framework/util/array.h"
#include "framework/util/string.h"
#include "game/db/tablerow.h"

#include <cstdint>

class TableId;

namespace DataUtil
{
/// 2000-01-01 00:00:00: hour codes count whole hours from here.
inline constexpr F::DateTime TimeOrigin{630822816000000000};
/// The hour code of MinValue.
inline constexpr int DateTimeMinVal = 0;
/// The hour code of MaxValue; every code at or above it decodes to MaxValue.
inline constexpr int DateTimeMaxVal = 999999;
/// The hour code of 2100-01-01, the first date that cannot be encoded.
inline constexpr int DateTimeLimitVal = 876600;

/// The first row that is not deleted whose cell in the attribute's column (which the table must
/// have) equals the attribute's value; -1 when none. Int, Bool, Float, DateTime and String
/// columns; any other type is the error "Unsupported type!".
int FindRowIndex(const F::Attr::Attribute& attribute, const F::Ptr<F::Attr::AttributeTable>& table);
int FindRowIndexById(int id, const F::Ptr<F::Attr::AttributeTable>& table);
/// The row found by FindRowIndex, or {null, -1}.
TableRow FindTableRow(const F::Attr::Attribute& attribute, const F::Ptr<F::Attr::AttributeTable>& table);
TableRow FindTableRowById(int id, const F::Ptr<F::Attr::AttributeTable>& table);
/// {dataset, the row found in its values table}; {null, -1} for a null dataset.
DatasetRow FindRow(const F::Ptr<F::Db::Dataset>& dataset, const F::Attr::Attribute& attribute);
DatasetRow FindRowById(int id, const F::Ptr<F::Db::Dataset>& dataset);
/// True when FindTableRow finds a row that is not deleted.
bool HasRow(const F::Ptr<F::Attr::AttributeTable>& table, const F::Attr::Attribute& attribute);
/// How many rows of the table are not deleted.
int CountLiveRows(const F::Ptr<F::Attr::AttributeTable>& table);
/// A random row that is not deleted (from the shared generator), or the table with row -1.
TableRow RandomRow(const F::Ptr<F::Attr::AttributeTable>& table);
/// Marks the row deleted, sets the handle's row to -1 and commits the dataset; nothing for a
/// null dataset or a row outside the values table.
void DeleteRow(DatasetRow& row);
/// Marks the last row of the dataset's values table deleted, without a commit.
void DeleteLastRow(const F::Ptr<F::Db::Dataset>& dataset);
/// Restricts the dataset's next query to the ids: a block '(Id = a OR Id = b ...)' under the
/// filter set's current token. Nothing for a null dataset or no ids.
void FilterByIds(const F::Array<int>& ids, const F::Ptr<F::Db::Dataset>& dataset);
/// The ids of the columns of a, in a's order, that b does not have.
F::Array<F::Attr::AttrId> MissingColumns(const F::Ptr<F::Attr::AttributeTable>& a,
                                         const F::Ptr<F::Attr::AttributeTable>& b);
/// Copies the cells of one row into a row of another table, except "Id" and the excluded
/// columns; the target must have every copied column. Pass MissingColumns(source, target) to
/// copy exactly the shared columns.
void CopyRow(const F::Ptr<F::Attr::AttributeTable>& source, int sourceRow,
             const F::Ptr<F::Attr::AttributeTable>& target, int targetRow,
             const F::Array<F::Attr::AttrId>& excluded);

/// The largest value of an int column of a game table, read with SQL; void when the column is
/// not int, the table or the column is missing, or no single row comes back. For an empty table
/// the value is whatever SQL's NULL turns into: anything but an int means no value.
F::Variant MaxColumnValue(TableId table, const F::Attr::AttrId& column);

/// to.year - from.year, one less when to's (month, day) comes before from's.
int FullYearsBetween(F::DateTime from, F::DateTime to);

/// Localised text of a date range, e.g. '05.03.-07.04.10'; MinValue and MaxValue (or an end
/// after the year 3000) are open ends. Asserts "from <= until".
F::String DateRangeText(F::DateTime from, F::DateTime until);
F::String DateRangeText(const F::DateTimeRange& range);
/// Short unlocalised text for logs, e.g. 'Mar05-07', "empty", "all", "from Mar05".
F::String DateRangeDebugText(const F::DateTimeRange& range);
/// "min", "max", or month abbreviation and two-digit day ('Mar05').
F::String ShortDateText(F::DateTime date);
/// Localised duration: days with rounded hours, or hours and minutes ('1 Stunde, 35 Minuten').
F::String DurationText(F::TimeSpan span);

/// Whole hours since TimeOrigin; 0 for MinValue, DateTimeMaxVal for MaxValue. Any other date
/// must lie after TimeOrigin and before 2100-01-01.
int DateTimeToHours(F::DateTime date);
/// The inverse of DateTimeToHours; codes at or above DateTimeMaxVal give MaxValue.
F::DateTime HoursToDateTime(int hours);
/// The span in hours, clamped to [-1,000,000, 1,000,000].
float TimeSpanToHours(F::TimeSpan span);
/// The inverse of TimeSpanToHours, saturating to the smallest or largest span at the clamps.
F::TimeSpan HoursToTimeSpan(float hours);
/// Returns the fractional part of x and stores its integral part in whole (both with x's sign).
float SplitFloat(float x, float& whole);
} // namespace DataUtil
