// F::DateTimeRange: emptiness, containment, the range algebra and the text form.
#include "framework/time/datetimerange.h"

#include <gtest/gtest.h>

#include <string>

using F::DateTime;
using F::DateTimeRange;
using F::TimeSpan;

namespace
{
// Ranges in whole days keep the tables readable: D(n) is June n of 2012 (D(0) is May 31), R(1, 5) is
// [June 1, June 5).
DateTime D(int day) { return DateTime(2012, 5, 31) + TimeSpan(day, 0, 0, 0); }
// Passes the two ends unordered, so R(4, 3) is a range whose since lies after its until; the tests
// use such reversed ranges as empty input.
DateTimeRange R(int since, int until) { return DateTimeRange(D(since), D(until)); }

// Comparing ranges through Text pins both ends down to the day: only the Empty constant prints as
// "Empty", so a result of [9, 9) differs from Empty and from [4, 4), though all three are empty.
std::string Text(const DateTimeRange& r)
{
  if (r == DateTimeRange::Empty)
    return "Empty";
  const auto day = [](DateTime t) {
    if (t == DateTime::MinValue)
      return std::string("min");
    if (t == DateTime::MaxValue)
      return std::string("max");
    // Day number relative to D(0) by integer division of the ticks, so D(5) prints 5; the open
    // ends are handled above.
    return std::to_string((t - D(0)).Ticks() / TimeSpan::TicksPerDay);
  };
  return "[" + day(r.since) + ", " + day(r.until) + ")";
}
} // namespace

TEST(DateTimeRange, StaticRangesAndEmptiness)
{
  // All spans the extreme values, Empty is that pair reversed, and a default-constructed range
  // equals Empty.
  EXPECT_EQ(DateTimeRange::All, DateTimeRange(DateTime::MinValue, DateTime::MaxValue));
  EXPECT_EQ(DateTimeRange::Empty, DateTimeRange(DateTime::MaxValue, DateTime::MinValue));
  EXPECT_EQ(DateTimeRange(), DateTimeRange::Empty);
  EXPECT_TRUE(DateTimeRange::Empty.IsEmpty());
  EXPECT_FALSE(DateTimeRange::All.IsEmpty());
  // Emptiness does not depend on the Empty constant: a zero-length or reversed range is empty as
  // well.
  EXPECT_TRUE(R(3, 3).IsEmpty());
  EXPECT_TRUE(R(4, 3).IsEmpty());
  // Duration is until minus since: 5 - 1 = 4 days.
  EXPECT_EQ(R(1, 5).Duration(), TimeSpan(4, 0, 0, 0));
}

TEST(DateTimeRange, IncludesIsHalfOpen)
{
  EXPECT_TRUE(R(1, 5).Includes(D(1)));
  // The last tick before until is still inside; until itself is not, while since is.
  EXPECT_TRUE(R(1, 5).Includes(D(5) + TimeSpan(-1)));
  EXPECT_FALSE(R(1, 5).Includes(D(5)));
  EXPECT_FALSE(R(1, 5).Includes(D(0)));
  EXPECT_FALSE(DateTimeRange::Empty.Includes(D(3)));
}

TEST(DateTimeRange, ContainsAndOverlaps)
{
  // Contains asks whether b lies wholly in a, and Overlaps whether the two share time. An empty b
  // is neither contained nor overlapping, even inside R(1, 9), and ranges that touch at day 5
  // share nothing.
  const struct { DateTimeRange a, b; bool contains, overlaps; } cases[] = {
    {R(1, 9), R(3, 6), true, true},   {R(1, 9), R(1, 9), true, true},  {R(3, 6), R(1, 9), false, true},
    {R(1, 5), R(4, 9), false, true},  {R(1, 5), R(5, 9), false, false}, {R(1, 5), R(6, 9), false, false},
    {R(1, 9), R(4, 4), false, false}, {R(1, 9), DateTimeRange::Empty, false, false},
    {DateTimeRange::Empty, R(1, 9), false, false}, {DateTimeRange::All, R(1, 9), true, true},
  };
  for (const auto& c : cases)
  {
    EXPECT_EQ(c.a.Contains(c.b), c.contains) << Text(c.a) << " contains " << Text(c.b);
    EXPECT_EQ(c.a.Overlaps(c.b), c.overlaps) << Text(c.a) << " overlaps " << Text(c.b);
  }
}

TEST(DateTimeRange, IntersectAndUnion)
{
  const DateTimeRange empty = DateTimeRange::Empty;
  // Union must be a single range, so ranges with a gap between them join to Empty while touching
  // ones join; an empty operand leaves the other one unchanged.
  const struct { DateTimeRange a, b, intersection, join; } cases[] = {
    {R(1, 5), R(5, 9), empty, R(1, 9)},       // touching ranges join but share nothing
    {R(1, 5), R(6, 9), empty, empty},         // apart
    {R(1, 5), R(3, 9), R(3, 5), R(1, 9)},
    {R(3, 9), R(1, 5), R(3, 5), R(1, 9)},
    {R(1, 9), R(3, 4), R(3, 4), R(1, 9)},
    {empty, R(1, 5), empty, R(1, 5)},
    {R(1, 5), empty, empty, R(1, 5)},
    {R(5, 1), R(7, 7), empty, empty},          // two empty ranges
    {R(1, 5), R(4, 2), empty, R(1, 5)},        // an empty range adds nothing
  };
  for (const auto& c : cases)
  {
    EXPECT_EQ(Text(c.a.Intersect(c.b)), Text(c.intersection)) << Text(c.a) << " & " << Text(c.b);
    EXPECT_EQ(Text(c.a.Union(c.b)), Text(c.join)) << Text(c.a) << " | " << Text(c.b);
  }
}

TEST(DateTimeRange, SubtractLeavesOneRange)
{
  // Subtract also returns one range. Removing the middle of a gives Empty, and removing a front or
  // back leaves the rest. Removing all of a leaves the zero-length range at a's until, e.g. R(1,
  // 9) - R(0, 12) = [9, 9).
  const struct { DateTimeRange a, b, expected; } cases[] = {
    {R(1, 9), R(3, 6), DateTimeRange::Empty}, // would fall into two pieces
    {R(1, 9), R(0, 4), R(4, 9)},
    {R(5, 12), R(1, 9), R(9, 12)},
    {R(1, 9), R(5, 12), R(1, 5)},
    {R(1, 9), R(1, 4), R(4, 9)},
    {R(1, 9), R(4, 9), R(1, 4)},
    {R(1, 9), R(9, 12), R(1, 9)},             // touching: nothing to remove
    {R(1, 9), R(0, 1), R(1, 9)},
    {R(1, 9), R(0, 12), R(9, 9)},             // all of it
    {R(1, 9), R(1, 9), R(9, 9)},
    {DateTimeRange::Empty, R(1, 9), DateTimeRange::Empty},
    {R(1, 9), DateTimeRange::Empty, R(1, 9)},
    {R(1, 9), R(6, 3), R(1, 9)},              // an empty range inside removes nothing
  };
  for (const auto& c : cases)
    EXPECT_EQ(Text(c.a.Subtract(c.b)), Text(c.expected)) << Text(c.a) << " - " << Text(c.b);
}

// Compare gives -1 before, 0 inside and 1 after the range, widened by the tolerance on both sides
// and half-open like the range. With two days, [10, 20) becomes [8, 22), so D(8) and D(21) give 0
// and D(22) gives 1. MinValue and MaxValue are expected to give 0 for any range.
TEST(DateTimeRange, CompareWithTolerance)
{
  const DateTimeRange range = R(10, 20);
  const TimeSpan twoDays(2, 0, 0, 0);
  const struct { DateTimeRange r; DateTime t; TimeSpan tolerance; int expected; } cases[] = {
    {range, D(7), twoDays, -1},
    {range, D(8), twoDays, 0},  // exactly the tolerance before counts as inside
    {range, D(10), twoDays, 0},
    {range, D(19), twoDays, 0},
    {range, D(20), twoDays, 0},
    {range, D(21), twoDays, 0},
    {range, D(22), twoDays, 1}, // the tolerance after the end is already after
    {range, D(9), TimeSpan(), -1},
    {range, D(20), TimeSpan(), 1},
    {range, DateTime::MinValue, TimeSpan(), 0},
    {range, DateTime::MaxValue, TimeSpan(), 0},
    {DateTimeRange(DateTime::MinValue, D(20)), DateTime::MinValue, TimeSpan(), 0},
    {DateTimeRange(D(10), DateTime::MaxValue), DateTime::MaxValue, TimeSpan(), 0},
  };
  for (const auto& c : cases)
    EXPECT_EQ(c.r.Compare(c.t, c.tolerance), c.expected) << Text(c.r) << " against " << Text(DateTimeRange(c.t, c.t));
}

TEST(DateTimeRange, ToWholeDaysKeepsOpenEnds)
{
  // ToWholeDays moves since down to its midnight and until up to the next one, so 10:00 on June 30
  // ends the range at July 1; open ends stay at MinValue and MaxValue.
  const DateTime tenOClock = DateTime(2012, 6, 30, 10, 0, 0);
  EXPECT_EQ(DateTimeRange(DateTime::MinValue, tenOClock).ToWholeDays(),
            DateTimeRange(DateTime::MinValue, DateTime(2012, 7, 1)));
  EXPECT_EQ(DateTimeRange(tenOClock, DateTime::MaxValue).ToWholeDays(),
            DateTimeRange(DateTime(2012, 6, 30), DateTime::MaxValue));
  EXPECT_EQ(R(1, 5).ToWholeDays(), R(1, 5));
}

TEST(DateTimeRange, ToStringJoinsBothEndsOrSaysEmpty)
{
  // Each end is formatted with the pattern and the two are joined by the separator; any empty
  // range prints "empty" instead, R(3, 3) included.
  EXPECT_STREQ(R(1, 5).ToString("%a,%m-%d[%H:%M]", "/").AsCharPtr(), "Fri,06-01[00:00]/Tue,06-05[00:00]");
  EXPECT_STREQ(DateTimeRange::All.ToString("%Y", " - ").AsCharPtr(), "0001 - 9999");
  EXPECT_STREQ(DateTimeRange::Empty.ToString("%Y", "/").AsCharPtr(), "empty");
  EXPECT_STREQ(R(3, 3).ToString("%Y", "/").AsCharPtr(), "empty");
}
