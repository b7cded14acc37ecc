// F::TimeSpan: construction, whole units, checked arithmetic and text.
#include "framework/time/timespan.h"

#include <gtest/gtest.h>

#include <cmath>

using F::TimeSpan;

// Components add up in ticks of 100 ns: 1 day 2:03:04 is 93784 s, or 937840000000 ticks, and 20000
// days are far beyond 32 bits. A negative hour plus positive minutes sums to -30 minutes.
TEST(TimeSpan, ComponentsAddUpIn64Bits)
{
  EXPECT_EQ(TimeSpan(1, 2, 3, 4).Ticks(), 937840000000);
  EXPECT_EQ(TimeSpan(20000, 0, 0, 0).Ticks(), 20000 * TimeSpan::TicksPerDay);
  EXPECT_EQ(TimeSpan(0, -1, 30, 0).Ticks(), -30 * TimeSpan::TicksPerMinute);
}

TEST(TimeSpan, FromMillisecondsRoundsHalfUp)
{
  // The result is whole milliseconds rounded half up toward positive infinity: 0.5 gives 1 ms, 2.5
  // gives 3 ms, -0.5 gives 0 and -2.5 gives -2 ms.
  const struct { double milliseconds; std::int64_t ticks; } cases[] = {
    {0.0, 0}, {0.49, 0}, {0.5, 10000}, {2.5, 30000}, {-0.5, 0}, {-2.5, -20000},
    {60000.0, TimeSpan::TicksPerMinute}, {604800000.0, 7 * TimeSpan::TicksPerDay},
    {1000000.0 * 3600000.0, 1000000 * TimeSpan::TicksPerHour},
  };
  for (const auto& c : cases)
    EXPECT_EQ(TimeSpan::FromMilliseconds(c.milliseconds).Ticks(), c.ticks) << c.milliseconds;
}

TEST(TimeSpan, WholeUnitsTruncateTowardsZero)
{
  // Each whole unit truncates toward zero: -1.02:03:04 is -1 day but -26 hours.
  const TimeSpan span = -TimeSpan(1, 2, 3, 4);
  EXPECT_EQ(span.Days(), -1);
  EXPECT_EQ(span.Hours(), -26);
  EXPECT_EQ(span.Minutes(), -26 * 60 - 3);
  EXPECT_EQ(span.Seconds(), -(26 * 3600 + 3 * 60 + 4));
  EXPECT_EQ(span.Milliseconds(), span.Seconds() * 1000);
  EXPECT_DOUBLE_EQ(TimeSpan(0, 1, 30, 0).TotalHours(), 1.5);
}

TEST(TimeSpan, SumNegationAndOrder)
{
  EXPECT_EQ(TimeSpan(0, 1, 0, 0) + TimeSpan(0, 0, 30, 0), TimeSpan(0, 1, 30, 0));
  EXPECT_EQ(-TimeSpan(5), TimeSpan(-5));
  // MinValue has no positive counterpart, so negating MaxValue gives MinTicks + 1.
  EXPECT_EQ(-TimeSpan::MaxValue, TimeSpan(TimeSpan::MinTicks + 1));
  EXPECT_LT(TimeSpan(-1), TimeSpan());
  EXPECT_LT(TimeSpan::MinValue, TimeSpan::MaxValue);
}

TEST(TimeSpan, ToStringShowsDaysAndFractionOnlyWhenPresent)
{
  // Days and a dot appear only when there is at least one whole day, and the seven-digit fraction
  // only when ticks below a second remain; 47 hours prints as 1.23:00:00.
  const struct { TimeSpan span; const char* expected; } cases[] = {
    {-(TimeSpan(1, 2, 3, 4) + TimeSpan(5)), "-1.02:03:04.0000005"},
    {TimeSpan(0, 0, 0, 59), "00:00:59"},
    {TimeSpan(), "00:00:00"},
    {TimeSpan(1), "00:00:00.0000001"},
    {TimeSpan(-1), "-00:00:00.0000001"},
    {TimeSpan(100, 23, 59, 59), "100.23:59:59"},
    {TimeSpan(0, 47, 0, 0), "1.23:00:00"},
    {-TimeSpan(0, 1, 30, 0), "-01:30:00"},
    {TimeSpan::FromMilliseconds(1500.0), "00:00:01.5000000"},
    {TimeSpan::MaxValue, "10675199.02:48:05.4775807"},
    {TimeSpan::MinValue, "-10675199.02:48:05.4775808"},
  };
  for (const auto& c : cases)
    EXPECT_STREQ(c.span.ToString().AsCharPtr(), c.expected) << c.span.Ticks();
}

TEST(TimeSpanDeathTest, OverflowIsAnAssertionFailure)
{
  // Negating MinValue, adding past MaxValue, and converting a huge or an infinite millisecond
  // count each stop with an assertion.
  EXPECT_DEATH(-TimeSpan::MinValue, "Assertion\\(this->ticks != MinTicks\\) failed");
  EXPECT_DEATH(TimeSpan::MaxValue + TimeSpan(1), "time span out of range");
  EXPECT_DEATH(TimeSpan::FromMilliseconds(1e300), "time span out of range");
  EXPECT_DEATH(TimeSpan::FromMilliseconds(INFINITY), "Assertion\\(Math::Double::IsFinite\\(milliseconds\\)\\) failed");
}
