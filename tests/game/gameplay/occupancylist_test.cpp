// Occupancy lists and schedules: lookups by day and the driver bindings left free.
#include "game/gameplay/headlesstest.h"
#include "game/gameplay/types.h"

namespace
{
using Game::Occupancy;
using Game::OccupancyList;
using TestSupport::HeadlessTest;
using Occupancies = HeadlessTest;
using Binding = TimedIdList<Id2>::Binding;

// Every occupancy built here gets the same id, 1, so the tests tell occupancies apart only by kind
// and range.
Occupancy Busy(int kind, F::DateTime since, F::DateTime until)
{
  Occupancy occupancy;
  occupancy.kind = kind;
  occupancy.range = F::DateTimeRange(since, until);
  occupancy.id = 1;
  return occupancy;
}

TEST_F(Occupancies, AnOccupancyIsFoundFromTheMidnightOfItsFirstDayUntilItsEnd)
{
  OccupancyList list;
  list.InsertSorted(Busy(Occupancy::Training, At(2013, 5, 9, 8), At(2013, 5, 10, 18)));
  // Inserted after the training but starting two days earlier, so InsertSorted must put it at
  // index 0.
  list.InsertSorted(Busy(Occupancy::Vacation, At(2013, 5, 7, 10), At(2013, 5, 8, 12)));
  EXPECT_EQ(list[0].kind, Occupancy::Vacation) << "sorted by start";
  // Midnight of the vacation's first day counts as occupied, although the vacation starts only at
  // 10:00.
  EXPECT_EQ(list.FindAt(At(2013, 5, 7, 0)).kind, Occupancy::Vacation);
  // Exactly at the vacation's end nothing is found, so the end is exclusive.
  EXPECT_EQ(list.FindAt(At(2013, 5, 8, 12)).kind, Occupancy::None);
  EXPECT_EQ(list.FindAt(At(2013, 5, 9, 1)).kind, Occupancy::Training);
  EXPECT_EQ(list.FindOverlap({At(2013, 5, 8, 11), At(2013, 5, 9, 9)}).kind, Occupancy::Vacation);
  // This range touches the vacation's end at 12:00 and the training's start at 08:00 and overlaps
  // neither; unlike FindAt, FindOverlap does not widen the training back to its midnight.
  EXPECT_EQ(list.FindOverlap({At(2013, 5, 8, 12), At(2013, 5, 9, 8)}).kind, Occupancy::None);
}

TEST_F(Occupancies, BindingsAreCutAroundTheWholeDaysOfEachOccupancy)
{
  // The game time is Monday 2013-05-06 08:00.
  OccupancyList list;
  list.InsertSorted(Busy(Occupancy::Vacation, At(2013, 5, 8, 10), At(2013, 5, 10, 12)));
  list.InsertSorted(Busy(Occupancy::Sickness, At(2013, 5, 1, 0), At(2013, 5, 3, 0)));
  list.InsertSorted(Busy(Occupancy::Sickness, At(2013, 5, 13, 0), At(2013, 5, 14, 0)));
  TimedIdList<Id2> bindings;
  bindings.AddBinding(Binding(3, 4, At(2013, 5, 6, 0), F::DateTime::MaxValue), false);
  const F::DateTimeRange week(At(2013, 5, 6, 0), At(2013, 5, 20, 0));

  const TimedIdList<Id2> free = list.ClipBindings(week, bindings, false);
  ASSERT_EQ(free.Size(), 2) << "sickness that is over or ahead does not block";
  // The vacation starts at 10:00 on the 8th, yet the free part ends at midnight that day.
  EXPECT_EQ(free[0].Range(), F::DateTimeRange(At(2013, 5, 6, 0), At(2013, 5, 8, 0)));
  // The vacation ends at 12:00 on the 10th, and the next free part starts at the following
  // midnight, the 11th. It runs past the sickness on the 13th.
  EXPECT_EQ(free[1].Range(), F::DateTimeRange(At(2013, 5, 11, 0), F::DateTime::MaxValue));
  EXPECT_TRUE(free[1].Contains(3) && free[1].Contains(4));

  // With true, the open-ended part is clipped to the week's end, May 20.
  const TimedIdList<Id2> clipped = list.ClipBindings(week, bindings, true);
  ASSERT_EQ(clipped.Size(), 2);
  EXPECT_EQ(clipped[1].Range(), F::DateTimeRange(At(2013, 5, 11, 0), At(2013, 5, 20, 0)));
}

TEST_F(Occupancies, ASicknessRunningNowBlocksAndBindingsWithoutDriversGiveNothing)
{
  OccupancyList list;
  list.InsertSorted(Busy(Occupancy::Sickness, At(2013, 5, 5, 0), At(2013, 5, 7, 12)));
  TimedIdList<Id2> bindings;
  // The second driver is -1, yet the binding still yields a free part.
  bindings.AddBinding(Binding(3, -1, At(2013, 5, 6, 0), At(2013, 5, 10, 0)), false);
  const TimedIdList<Id2> free = list.ClipBindings(F::DateTimeRange::All, bindings, false);
  ASSERT_EQ(free.Size(), 1);
  // The sickness ends at 12:00 on the 7th, which rounds up to midnight on the 8th.
  EXPECT_EQ(free[0].Range(), F::DateTimeRange(At(2013, 5, 8, 0), At(2013, 5, 10, 0)));
  EXPECT_TRUE(list.ClipBindings(F::DateTimeRange::All, TimedIdList<Id2>(), false).IsEmpty());
}

TEST(Schedules, EntriesStaySortedAndOverlapsAreFound)
{
  F::Array<Game::ScheduleEntry> entries;
  const auto entry = [](int day, int days, int id) {
    Game::ScheduleEntry e;
    e.range = F::DateTimeRange(F::DateTime(2013, 5, day), F::DateTime(2013, 5, day + days));
    e.instanceId = id;
    return e;
  };
  Game::InsertSorted(entries, entry(10, 1, 3));
  Game::InsertSorted(entries, entry(6, 2, 1));
  Game::InsertSorted(entries, entry(8, 1, 2));
  // The duplicate is kept, so the list grows to four entries.
  Game::InsertSorted(entries, entry(8, 1, 2));
  ASSERT_EQ(entries.Size(), 4);
  EXPECT_EQ(entries[0].instanceId, 1);
  EXPECT_EQ(entries[1].instanceId, 2);
  EXPECT_EQ(entries[2].instanceId, 2);
  EXPECT_EQ(entries[3].instanceId, 3);
  // Entries 1 and 2 (8th to 9th) both overlap the range, and the first index, 1, is returned.
  EXPECT_EQ(Game::IndexOfOverlap(entries, {F::DateTime(2013, 5, 8, 12, 0, 0), F::DateTime(2013, 5, 12)}), 1);
  // Entry 3 ends exactly on the 11th, so touching its end is no overlap.
  EXPECT_EQ(Game::IndexOfOverlap(entries, {F::DateTime(2013, 5, 11), F::DateTime(2013, 5, 12)}), -1);
}
} // namespace
