// F::DateTimeRange: intersection, union, subtraction, comparison and text of ranges.
#include "framework/time/datetimerange.h"

namespace F
{
bool DateTimeRange::Contains(const DateTimeRange& other) const
{
  // Empty ranges are excluded explicitly; Empty's ends alone could pass the bound checks.
  return !IsEmpty() && !other.IsEmpty() && other.since >= since && other.until <= until;
}

bool DateTimeRange::Overlaps(const DateTimeRange& other) const
{
  // The strict comparison keeps touching ranges such as [a, b) and [b, c) from overlapping. An
  // empty range has its later start at or after its earlier end.
  return DateTime::Max(since, other.since) < DateTime::Min(until, other.until);
}

DateTimeRange DateTimeRange::Intersect(const DateTimeRange& other) const
{
  const DateTimeRange common(DateTime::Max(since, other.since), DateTime::Min(until, other.until));
  // Every empty result is normalised to Empty, so it compares equal to it.
  return common.IsEmpty() ? Empty : common;
}

DateTimeRange DateTimeRange::Union(const DateTimeRange& other) const
{
  if (IsEmpty())
    return other.IsEmpty() ? Empty : other;
  if (other.IsEmpty())
    return *this;
  // Touching ranges pass this strict test and are joined: [a, b) and [b, c) give [a, c).
  if (DateTime::Min(until, other.until) < DateTime::Max(since, other.since))
    return Empty;
  return DateTimeRange(DateTime::Min(since, other.since), DateTime::Max(until, other.until));
}

DateTimeRange DateTimeRange::Subtract(const DateTimeRange& other) const
{
  // An empty range removes nothing, wherever its ends lie.
  if (IsEmpty() || other.IsEmpty() || other.since >= until || other.until <= since)
    return *this;
  // When other lies strictly inside, the remainder would be two pieces.
  if (since < other.since && other.until < until)
    return Empty;
  // other starts inside this range, so the tail is cut off.
  if (since < other.since)
    return DateTimeRange(since, DateTime::Min(until, other.since));
  // other starts at or before since, so what remains begins where other ends.
  return DateTimeRange(DateTime::Min(other.until, until), until);
}

int DateTimeRange::Compare(DateTime time, TimeSpan tolerance) const
{
  // Only a start later than time by more than the tolerance counts as before.
  if (time != DateTime::MinValue && since > time && since - time > tolerance)
    return -1;
  if (time == DateTime::MaxValue || time < until)
    return 0;
  // With until at 10:00 and a tolerance of five minutes, 10:03 gives 0 and 10:05 gives 1.
  return time - until >= tolerance ? 1 : 0;
}

// Date and RoundUpToDay leave MinValue and MaxValue unchanged, so open ends stay open.
DateTimeRange DateTimeRange::ToWholeDays() const { return DateTimeRange(since.Date(), until.RoundUpToDay()); }

String DateTimeRange::ToString(const String& format, const String& separator) const
{
  if (IsEmpty())
    return String("empty");
  return since.ToString(format) + separator + until.ToString(format);
}
} // namespace F
