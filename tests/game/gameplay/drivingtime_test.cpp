// The driving-time record: days of 24 hours from their start, weeks ending Sunday 22:00.
#include "game/gameplay/drivingtime.h"

#include <gtest/gtest.h>

namespace
{
// Builds a date at whole seconds; the tests never need seconds.
F::DateTime At(int year, int month, int day, int hour, int minute)
{
  return F::DateTime(year, month, day, hour, minute, 0);
}

const F::TimeSpan Hour(0, 1, 0, 0);

// The next week end is strictly after the given time: 22:00 on Sunday itself already points to the
// following Sunday.
TEST(DrivingTime, TheWeekEndsOnSundayAtTen)
{
  // 2013-05-12 is a Sunday.
  EXPECT_EQ(DrivingTime::NextWeekEnd(At(2013, 5, 12, 21, 59)), At(2013, 5, 12, 22, 0));
  EXPECT_EQ(DrivingTime::NextWeekEnd(At(2013, 5, 12, 22, 0)), At(2013, 5, 19, 22, 0));
  EXPECT_EQ(DrivingTime::NextWeekEnd(At(2013, 5, 13, 0, 0)), At(2013, 5, 19, 22, 0));
}

TEST(DrivingTime, RecordsStartNoEarlierThanTheReferenceDate)
{
  DrivingTime record;
  // A start before ReferenceDate is raised to it. The stored day time is kept, and the negative
  // week time reads as zero.
  record.Init(F::DateTime::MinValue, Hour, -Hour);
  EXPECT_EQ(record.DayStart(), DrivingTime::ReferenceDate);
  EXPECT_EQ(record.DayTime(), Hour);
  EXPECT_EQ(record.WeekTime(), F::TimeSpan()) << "a negative stored time reads as 0";
}

// Started 05-07 06:30, a move to 05-08 12:30 keeps the 06:30 rhythm and clears the day's time. A
// move to 05-10 09:00 re-anchors the next day on 09:00.
TEST(DrivingTime, AdvanceKeepsTheDaysRhythmOrReanchorsAfterAWholeDay)
{
  DrivingTime record;
  record.Init(At(2013, 5, 7, 6, 30), Hour, Hour);
  record.Advance(At(2013, 5, 8, 12, 30));
  EXPECT_EQ(record.DayTime(), F::TimeSpan());
  EXPECT_EQ(record.NextDay(), At(2013, 5, 9, 6, 30));
  record.Advance(At(2013, 5, 10, 9, 0));
  EXPECT_EQ(record.NextDay(), At(2013, 5, 11, 9, 0));
}

// The two hours end at 06:30, half an hour past the 06:00 day start, so the new day gets 30
// minutes. The week gets all two hours on top of its one: three hours.
TEST(DrivingTime, AStretchAcrossTheDayBoundaryCountsOnlyItsNewPart)
{
  DrivingTime record;
  record.Init(At(2013, 5, 7, 6, 0), Hour, Hour);
  record.Add(At(2013, 5, 8, 6, 30), F::TimeSpan(0, 2, 0, 0));
  EXPECT_EQ(record.DayTime(), F::TimeSpan(0, 0, 30, 0));
  EXPECT_EQ(record.WeekTime(), F::TimeSpan(0, 3, 0, 0));
}

// Ten hours driven leave -1 hour today and 35 hours this week, so the limits here are 9 hours a
// day and 45 a week.
TEST(DrivingTime, DrivingOverTheLimitLeavesANegativeRemainder)
{
  DrivingTime record;
  record.Init(At(2013, 5, 7, 6, 0), F::TimeSpan(), F::TimeSpan());
  record.Add(At(2013, 5, 7, 16, 0), F::TimeSpan(0, 10, 0, 0));
  EXPECT_EQ(record.RemainingToday(), -Hour);
  EXPECT_EQ(record.RemainingThisWeek(), F::TimeSpan(0, 35, 0, 0));
}
} // namespace
