// The game clock: how far a frame moves the game, and the work of its passes.
#include "game/gameplay/gameclock.h"

#include "framework/time/timer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace
{
using Game::Clock;

// Converts the millisecond counts below into clock ticks, for example 100 * Ms is one hundred
// milliseconds as a TimeSpan tick count.
const int64_t Ms = F::TimeSpan::TicksPerMillisecond;

// Builds a game date; seconds default to zero, so At(2013, 5, 6, 10, 0) is exactly 10:00:00.
F::DateTime At(int year, int month, int day, int hour, int minute, int second = 0)
{
  return F::DateTime(year, month, day, hour, minute, second);
}

/// The work of every pass of one frame of the real time at the factor, from the start.
struct Frame
{
  // One Work per pass, in the order the passes ran; a frame that needs no split holds exactly one.
  std::vector<Clock::Work> passes;
  // The clock's game time once the frame's last pass has run.
  F::DateTime end;
};

// Hands Step an absolute reading realTicks past the clock's last one and records the first pass's
// work. A positive remainder from Step means the step stopped short, as at midnight, so NextPass
// runs a second pass over the rest. Zeroing the remainder afterwards caps a frame at two passes.
Frame RunFrame(Clock& clock, int64_t realTicks, int factor)
{
  Frame frame;
  F::TimeSpan remainder = clock.Step(clock.lastRealTime + realTicks, factor);
  for (;;)
  {
    frame.passes.push_back(clock.PassWork());
    // No remainder left means no further pass is needed in this frame.
    if (remainder <= F::TimeSpan())
      break;
    clock.NextPass(remainder);
    // Clearing the remainder makes the next loop record the second pass and stop.
    remainder = F::TimeSpan();
  }
  frame.end = clock.now;
  return frame;
}

// The game time is set before Start, and Start takes a real-time reading of 1000 ms; every later
// RunFrame counts its real time on from that reading.
Clock StartedAt(F::DateTime now)
{
  Clock clock;
  clock.now = now;
  clock.Start(1000 * Ms);
  return clock;
}

// At factor 60, both 5000 ms and 100 ms move the game 6 s, so real time is cut to 100 ms: 0.1 s *
// 60 = 6 s. 50 ms gives 3 s, 100 ms at 1200 gives 2 minutes, and factor 0 gives none.
TEST(GameClock, AFrameTakesAtMostAHundredMillisecondsOfRealTime)
{
  struct Case
  {
    int64_t realMs;
    int factor;
    F::TimeSpan expected;
  } cases[] = {
    {5000, 60, F::TimeSpan(0, 0, 0, 6)},
    {100, 60, F::TimeSpan(0, 0, 0, 6)},
    {50, 60, F::TimeSpan(0, 0, 0, 3)},
    {100, 1200, F::TimeSpan(0, 0, 2, 0)},
    {5000, 0, F::TimeSpan()},
  };
  for (const Case& c : cases)
  {
    Clock clock = StartedAt(At(2013, 5, 6, 10, 0));
    const F::DateTime start = clock.now;
    RunFrame(clock, c.realMs * Ms, c.factor);
    EXPECT_EQ(clock.now - start, c.expected) << c.realMs << " ms at " << c.factor;
    // Playing time starts from zero at Start and takes the whole real time, here even the 5000 ms
    // that the game time ignored.
    EXPECT_EQ(clock.playtime, F::TimeSpan(c.realMs * Ms)) << "the playing time is never clamped";
  }
}

TEST(GameClock, AFrameAcrossMidnightRunsTwoPassesWithTheNewDayInTheSecond)
{
  Clock clock = StartedAt(At(2013, 5, 6, 23, 59, 58));
  // 100 ms at factor 50 is 5 game seconds: 2 reach midnight in the first pass and 3 run in the
  // second, ending at 00:00:03 on the next day.
  const Frame frame = RunFrame(clock, 100 * Ms, 50);
  ASSERT_EQ(frame.passes.size(), 2u);
  EXPECT_FALSE(frame.passes[0].newDay);
  EXPECT_TRUE(frame.passes[1].newDay);
  EXPECT_EQ(frame.end, At(2013, 5, 7, 0, 0, 3));
}

// Each frame is 100 ms, so factor 600 moves one game minute and 1200 moves two. The cases show
// that month, week and year work comes with the 08:00 point, not with midnight: crossing into the
// 1st at midnight sets only newDay. Bit h of hours is set when the pass reaches hour h.
TEST(GameClock, TimedWorkRunsInThePassThatReachesItsPoint)
{
  // Each frame at factor f moves the game by f/10 seconds from the start.
  struct Case
  {
    const char* what;
    F::DateTime start;
    int factor;
    bool newDay, newWeek, newMonth, newYear;
    // Bitmask of reached hour points, bit h for hour h.
    uint32_t hours;
  } cases[] = {
    {"ends at 08:00 exactly", At(2013, 5, 7, 7, 59), 600, false, false, false, false, 1u << 8},
    {"starts at 08:00", At(2013, 5, 7, 8, 0), 600, false, false, false, false, 0},
    {"crosses 08:00 on the 1st", At(2013, 6, 1, 7, 59), 1200, false, false, true, false, 1u << 8},
    {"midnight into the 1st", At(2013, 5, 31, 23, 59), 1200, true, false, false, false, 0},
    {"crosses Monday 08:00", At(2013, 5, 13, 7, 59), 1200, false, true, false, false, 1u << 8},
    {"Monday midnight", At(2013, 5, 12, 23, 59), 600, true, false, false, false, 0},
    {"new year at 08:00", At(2014, 1, 1, 7, 59), 1200, false, false, true, true, 1u << 8},
    {"hours 9, 10, 18, 19", At(2013, 5, 7, 8, 30), 35999, false, false, false, false, 1u << 9},
    {"19:00", At(2013, 5, 7, 18, 59), 600, false, false, false, false, 1u << 19},
  };
  for (const Case& c : cases)
  {
    Clock clock = StartedAt(c.start);
    const Frame frame = RunFrame(clock, 100 * Ms, c.factor);
    // The frame may split into two passes, so the flags and hour bits of every pass are ORed
    // together before comparing.
    Clock::Work all;
    for (const Clock::Work& w : frame.passes)
    {
      all.newDay |= w.newDay;
      all.newWeek |= w.newWeek;
      all.newMonth |= w.newMonth;
      all.newYear |= w.newYear;
      all.hours |= w.hours;
    }
    EXPECT_EQ(all.newDay, c.newDay) << c.what;
    EXPECT_EQ(all.newWeek, c.newWeek) << c.what;
    EXPECT_EQ(all.newMonth, c.newMonth) << c.what;
    EXPECT_EQ(all.newYear, c.newYear) << c.what;
    EXPECT_EQ(all.hours, c.hours) << c.what;
  }
}

// A 90 s step ticks once and drops the 30 s rest, so the next 30 s is only half a minute and gives
// no tick; the 30 s after that completes the minute.
TEST(GameClock, TheMinuteTickRunsOncePerGameMinuteAndDropsTheRest)
{
  Clock clock = StartedAt(At(2013, 5, 7, 10, 0));
  // 90 game seconds in one frame: one tick, 30 seconds lost.
  EXPECT_TRUE(RunFrame(clock, 100 * Ms, 900).passes[0].minuteTick);
  // Then 30 s: not yet a minute, since the rest was dropped.
  EXPECT_FALSE(RunFrame(clock, 100 * Ms, 300).passes[0].minuteTick);
  EXPECT_TRUE(RunFrame(clock, 100 * Ms, 300).passes[0].minuteTick);
}

// Factor 0 leaves the game time alone and also records a zero step.
TEST(GameClock, PausedFramesLeaveTheGameTimeAlone)
{
  Clock clock = StartedAt(At(2013, 5, 7, 10, 0));
  const Frame frame = RunFrame(clock, 100 * Ms, 0);
  EXPECT_EQ(frame.end, At(2013, 5, 7, 10, 0));
  EXPECT_EQ(clock.step, F::TimeSpan());
}

// HourPassed(hour, now, step) is true only when the step that ended at now reached the hour:
// ending exactly at 08:00 counts. Ending at 08:01 does not, though the minute began at 08:00, and
// a zero step never counts.
TEST(GameClock, HourPassedCountsTheStepThatReachesTheHour)
{
  const F::TimeSpan minute(0, 0, 1, 0);
  EXPECT_TRUE(Clock::HourPassed(8, At(2013, 5, 7, 8, 0), minute));
  EXPECT_FALSE(Clock::HourPassed(8, At(2013, 5, 7, 8, 1), minute));
  EXPECT_FALSE(Clock::HourPassed(8, At(2013, 5, 7, 7, 59), minute));
  EXPECT_FALSE(Clock::HourPassed(8, At(2013, 5, 7, 8, 0), F::TimeSpan()));
}

// 16 ms at 1200 moves the game 19.2 s. A reading that goes back moves neither game nor playing
// time, and the frame after it counts 16 ms from the earlier reading, not from the one before the
// jump.
TEST(GameClock, AReadingThatWentBackIsAFrameOfNoTimeAndTheNextCountsOnFromIt)
{
  // Real time of each frame from the reading before it, at the fastest speed.
  const int factor = 1200;
  const struct
  {
    const char* what;
    int64_t realMs;
    int64_t gameMs;
  } frames[] = {
    {"a frame", 16, 16 * factor},
    {"back by seconds", -2000, 0},
    {"on from that reading", 16, 16 * factor},
    {"back by hours", -3 * 3600000, 0},
    {"on from that reading", 100, 100 * factor},
  };
  Clock clock = StartedAt(At(2013, 5, 7, 10, 0));
  F::TimeSpan playtime = clock.playtime;
  for (const auto& f : frames)
  {
    const F::DateTime before = clock.now;
    RunFrame(clock, f.realMs * Ms, factor);
    EXPECT_EQ(clock.now - before, F::TimeSpan(f.gameMs * Ms)) << f.what;
    // TimeSpans are subtracted here by adding the negation; a frame with negative real time must
    // add nothing to playing time.
    EXPECT_EQ(clock.playtime + (-playtime), F::TimeSpan(std::max<int64_t>(f.realMs, 0) * Ms)) << f.what;
    playtime = clock.playtime;
  }
}

// Going forward by hours is cut to 100 ms, which is 120 game seconds. Stopping still counts the 5
// ms before the stop, and a Start after a jump while stopped counts nothing across the jump.
TEST(GameClock, OverAFrameTimerWhoseClockJumpsTheGameNeverStepsBackOrLeaps)
{
  // The frame timer over a wall clock that is set back and forward, with the timer stopped and
  // started around a jump; the game takes the timer's reading each frame at the fastest speed.
  static int64_t wallClock = 634765000000000000;
  const int64_t hour = 3600000 * Ms;
  const int factor = 1200;
  enum Action { Update, Stop, Start };
  const struct
  {
    const char* what;
    int64_t jump;
    Action action;
    int64_t gameMs;
  } frames[] = {
    {"a frame", 16 * Ms, Update, 16 * factor},
    {"back by seconds", -2000 * Ms, Update, 0},
    {"on from there", 16 * Ms, Update, 16 * factor},
    {"back by hours", -3 * hour, Update, 0},
    {"on from there", 16 * Ms, Update, 16 * factor},
    {"forward by hours", 3 * hour, Update, 100 * factor},
    {"on from there", 16 * Ms, Update, 16 * factor},
    {"stopped", 5 * Ms, Stop, 5 * factor},
    {"back by hours while stopped", -3 * hour, Start, 0},
    {"on from the start", 16 * Ms, Update, 16 * factor},
    {"stopped again", 0, Stop, 0},
    {"forward by hours while stopped", 3 * hour, Start, 0},
    {"on from the start", 16 * Ms, Update, 16 * factor},
  };
  // The timer reads the time only through this lambda, so each jump below moves its clock.
  F::Time::Timer timer([] { return wallClock; });
  timer.Start();
  Clock clock;
  clock.now = At(2013, 5, 7, 10, 0);
  clock.Start(timer.GetLastUpdate());
  for (const auto& f : frames)
  {
    wallClock += f.jump;
    switch (f.action)
    {
    case Update: timer.Update(); break;
    case Stop: timer.Stop(); break;
    case Start: timer.Start(); break;
    }
    // Whatever the wall clock does, the timer hands on a reading no lower than the clock's last
    // one.
    EXPECT_GE(timer.GetLastUpdate(), clock.lastRealTime) << f.what << ": the reading handed on never decreases";
    const F::DateTime before = clock.now;
    const F::TimeSpan playtime = clock.playtime;
    const F::TimeSpan remainder = clock.Step(timer.GetLastUpdate(), factor);
    // Starting at 10:00, the largest step is 120 s, so Step never stops short at midnight and no
    // second pass is needed.
    ASSERT_EQ(remainder, F::TimeSpan()) << f.what << ": no midnight in reach";
    EXPECT_EQ(clock.now - before, F::TimeSpan(f.gameMs * Ms)) << f.what;
    EXPECT_GE(clock.playtime, playtime) << f.what;
  }
}
} // namespace
