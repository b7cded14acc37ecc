#pragma once
// DataUtil: the game's helpers for its date values, the hour codes that the game stores for
// them, and their localised texts.
#include "framework/time/datetime.h"
#include "framework/time/datetimerange.h"
#include "framework/time/timespan.h"
#include "framework/util/string.h"

#include <cstdint>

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
