#pragma once
// F::DateTimeRange: the half-open interval [since, until) of two date-times and its algebra.
#include "framework/time/datetime.h"

namespace F
{
class DateTimeRange
{
public:
  /// [MinValue, MaxValue].
  static const DateTimeRange All;
  /// [MaxValue, MinValue]; every operation that yields no range yields exactly this one.
  static const DateTimeRange Empty;

  /// The empty range `Empty`.
  constexpr DateTimeRange() : since(DateTime::MaxValue), until(DateTime::MinValue) {}
  constexpr DateTimeRange(DateTime since, DateTime until) : since(since), until(until) {}

  bool IsEmpty() const { return since >= until; }
  /// since <= time < until.
  bool Includes(DateTime time) const { return since <= time && time < until; }
  TimeSpan Duration() const { return until - since; }
  /// True when `other` lies within this range and neither is empty.
  bool Contains(const DateTimeRange& other) const;
  /// True when the ranges share a moment; empty ranges overlap nothing.
  bool Overlaps(const DateTimeRange& other) const;

  /// The common part, or `Empty`.
  DateTimeRange Intersect(const DateTimeRange& other) const;
  /// Both ranges joined when they overlap or touch; `Empty` when they lie apart. An empty range adds nothing.
  DateTimeRange Union(const DateTimeRange& other) const;
  /// This range without `other`, as one range: `Empty` when `other` would cut it in two.
  DateTimeRange Subtract(const DateTimeRange& other) const;
  /// -1 when `time` lies before the range by more than `tolerance`, 1 when it lies at or after its end
  /// by at least `tolerance`, else 0. MinValue is never before a range, MaxValue never after one.
  int Compare(DateTime time, TimeSpan tolerance) const;
  /// The range widened to whole days; MinValue and MaxValue stay open.
  DateTimeRange ToWholeDays() const;

  /// Both ends in `format` with `separator` between them; "empty" for an empty range.
  String ToString(const String& format, const String& separator) const;

  bool operator==(const DateTimeRange& other) const { return since == other.since && until == other.until; }
  bool operator!=(const DateTimeRange& other) const { return !(*this == other); }

  DateTime since;
  DateTime until;
};

inline constexpr DateTimeRange DateTimeRange::All{DateTime::MinValue, DateTime::MaxValue};
inline constexpr DateTimeRange DateTimeRange::Empty{DateTime::MaxValue, DateTime::MinValue};
} // namespace F
