// F::Time::Timer driven by a hand-set clock.
#include "framework/time/timer.h"

#include "framework/time/posix/systemclock.h"

#include <gtest/gtest.h>

using F::TimeSpan;
using F::Time::Timer;
// The cap on one frame; the frame test below shows it as 500 ms.
constexpr std::int64_t MaxFrameTicks = Timer::MaxFrameTicks;

namespace
{
constexpr std::int64_t Ms = TimeSpan::TicksPerMillisecond;

// The timer reads its clock through Clock, so a test moves time by changing now. now is static and
// kept between tests, so every check uses differences from it, never its value.
class TimerTest : public testing::Test
{
protected:
  static std::int64_t Clock() { return now; }

  // A clock far from 0, so that a timer mistaking the clock for elapsed time shows it.
  static inline std::int64_t now = 634765000000000000;
  Timer timer{&Clock};
};
} // namespace

TEST_F(TimerTest, ConstructedTimerIsStoppedAtZero)
{
  EXPECT_FALSE(timer.IsRunning());
  EXPECT_EQ(timer.GetTime(), 0);
  EXPECT_EQ(timer.GetFrameTime(), TimeSpan());
  EXPECT_EQ(timer.GetSpeedFactor(), 1.0);
}

// Each Update measures the clock's advance since the previous one, and the frame is that advance
// capped at MaxFrameTicks: e.g. 2000 ms gives 500 ms. Right after an Update, GetTime and
// GetLastUpdate agree.
TEST_F(TimerTest, FrameTimeIsCappedAtHalfASecond)
{
  const struct { std::int64_t frame, expected; } cases[] = {
    {2000 * Ms, 500 * Ms}, {499 * Ms, 499 * Ms}, {500 * Ms, 500 * Ms}, {501 * Ms, 500 * Ms}, {16 * Ms, 16 * Ms},
  };
  timer.Start();
  for (const auto& c : cases)
  {
    now += c.frame;
    timer.Update();
    EXPECT_EQ(timer.GetFrameTime().Ticks(), c.expected) << c.frame;
    EXPECT_EQ(timer.GetLastUpdate(), timer.GetTime());
  }
}

TEST_F(TimerTest, StoppedIntervalIsSkipped)
{
  timer.Start();
  now += 3000 * Ms;
  timer.Update();
  now += 100 * Ms;
  timer.Stop();
  // Stop counts the 100 ms since the last Update, so the total is 3100 ms, and it clears the
  // frame.
  EXPECT_EQ(timer.GetTime(), 3100 * Ms);
  EXPECT_EQ(timer.GetLastUpdate(), 3100 * Ms);
  EXPECT_EQ(timer.GetFrameTime(), TimeSpan());

  now += 10000 * Ms;
  timer.Update();
  EXPECT_EQ(timer.GetFrameTime(), TimeSpan()) << "a stopped timer does not measure frames";
  timer.Start();
  // Start resumes at the stopped total; the 10 s that passed while stopped are not counted, and
  // the next frame is measured from Start: 20 ms.
  EXPECT_EQ(timer.GetTime(), 3100 * Ms);
  now += 20 * Ms;
  timer.Update();
  EXPECT_EQ(timer.GetFrameTime().Ticks(), 20 * Ms);
}

TEST_F(TimerTest, ResetRestartsARunningTimerFromZero)
{
  timer.Start();
  now += 5000 * Ms;
  timer.Update();
  // Reset on a running timer zeroes the count and keeps it running, so the next frame is measured
  // from the reset: 7 ms.
  timer.Reset();
  EXPECT_TRUE(timer.IsRunning());
  EXPECT_EQ(timer.GetTime(), 0);
  EXPECT_EQ(timer.GetLastUpdate(), 0);
  now += 7 * Ms;
  timer.Update();
  EXPECT_EQ(timer.GetFrameTime().Ticks(), 7 * Ms);
}

TEST_F(TimerTest, ResetKeepsAStoppedTimerStopped)
{
  timer.Start();
  now += 5000 * Ms;
  timer.Stop();
  timer.Reset();
  EXPECT_FALSE(timer.IsRunning());
  EXPECT_EQ(timer.GetTime(), 0);
  timer.Start();
  now += 40 * Ms;
  // GetTime reads the clock directly, without an Update, so 40 ms after the restart it shows 40
  // ms.
  EXPECT_EQ(timer.GetTime(), 40 * Ms);
}

TEST_F(TimerTest, SpeedFactorScalesElapsedTime)
{
  timer.Start();
  now += 1001;
  // With no Update in between, the whole 1001 ticks since Start are scaled by the factor set last:
  // 2002, then 500.5 truncated to 500.
  timer.SetSpeedFactor(2.0);
  EXPECT_EQ(timer.GetTime(), 2002);
  timer.SetSpeedFactor(0.5);
  EXPECT_EQ(timer.GetTime(), 500); // truncated
}

TEST_F(TimerTest, ClockSetBackGivesAnEmptyFrame)
{
  timer.Start();
  now += 1000 * Ms;
  timer.Update();
  // A clock set back an hour gives an empty frame rather than a negative one, and the next frame
  // counts from the new reading: 10 ms.
  now -= 3600000 * Ms;
  timer.Update();
  EXPECT_EQ(timer.GetFrameTime(), TimeSpan());
  now += 10 * Ms;
  timer.Update();
  EXPECT_EQ(timer.GetFrameTime().Ticks(), 10 * Ms);
}

TEST_F(TimerTest, AClockThatJumpsNeverMakesTheTimeRunBackOrAFrameLeap)
{
  // The clock's jumps as a wall clock makes them (time synchronisation, a change by hand, a
  // resumed computer); the count loses what the clock lost and takes a leap forward as time that
  // passed, but no frame is negative or longer than the cut.
  constexpr std::int64_t Hour = 3600000 * Ms;
  enum Action { Update, Stop, Start, Read };
  // In the Read step no Update runs, so the frame stays 20 ms. The next Update finds the clock
  // still 1000 ms behind its last reading and gives an empty frame. The forward jump adds all 3
  // hours to the count but only MaxFrameTicks to the frame.
  const struct
  {
    const char* what;
    std::int64_t jump;
    Action action;
    std::int64_t frame, lastUpdate;
  } steps[] = {
    {"a frame", 16 * Ms, Update, 16 * Ms, 16 * Ms},
    {"back by seconds", -2000 * Ms, Update, 0, 16 * Ms},
    {"on from there", 16 * Ms, Update, 16 * Ms, 32 * Ms},
    {"back by hours", -3 * Hour, Update, 0, 32 * Ms},
    {"on from there", 20 * Ms, Update, 20 * Ms, 52 * Ms},
    {"back by seconds within a frame", -2000 * Ms, Read, 20 * Ms, 52 * Ms},
    {"not yet back where it was", 1000 * Ms, Update, 0, 52 * Ms},
    {"forward by hours", 3 * Hour, Update, MaxFrameTicks, 3 * Hour + 52 * Ms},
    {"on from there", 10 * Ms, Update, 10 * Ms, 3 * Hour + 62 * Ms},
    {"stopped", 5 * Ms, Stop, 0, 3 * Hour + 67 * Ms},
    {"back by hours while stopped", -3 * Hour, Start, 0, 3 * Hour + 67 * Ms},
    {"on from the start", 10 * Ms, Update, 10 * Ms, 3 * Hour + 77 * Ms},
    {"back by seconds, then stopped", -2000 * Ms, Stop, 0, 3 * Hour + 77 * Ms},
    {"forward by hours while stopped", 3 * Hour, Start, 0, 3 * Hour + 77 * Ms},
    {"on from the start", 10 * Ms, Update, 10 * Ms, 3 * Hour + 87 * Ms},
  };
  timer.Start();
  std::int64_t last = timer.GetLastUpdate();
  for (const auto& step : steps)
  {
    now += step.jump;
    switch (step.action)
    {
    case Update: timer.Update(); break;
    case Stop: timer.Stop(); break;
    case Start: timer.Start(); break;
    case Read: break;
    }
    EXPECT_EQ(timer.GetFrameTime().Ticks(), step.frame) << step.what;
    EXPECT_EQ(timer.GetLastUpdate(), step.lastUpdate) << step.what;
    EXPECT_GE(timer.GetLastUpdate(), last) << step.what;
    EXPECT_GE(timer.GetFrameTime().Ticks(), 0) << step.what;
    EXPECT_LE(timer.GetFrameTime().Ticks(), MaxFrameTicks) << step.what;
    // Between updates the running count may not fall below the last update, even after the clock
    // went back in the Read step.
    EXPECT_GE(timer.GetTime(), timer.GetLastUpdate()) << step.what << ": the time between updates";
    last = timer.GetLastUpdate();
  }
}

// The bounds assume that the default-constructed timer counts SystemClock::MonotonicTicks at speed
// 1.
TEST(Timer, DefaultClockCountsForward)
{
  // Readings of the monotonic clock around the timer's bound what it may count: at least the
  // time seen to pass after its start, at most the time from before its start. No waiting: the
  // test spins until the clock has moved 2 ms on.
  const auto monotonic = &F::Time::SystemClock::MonotonicTicks;
  Timer timer;
  const std::int64_t before = monotonic();
  timer.Start();
  const std::int64_t started = monotonic();
  std::int64_t seen = started;
  // The spin limit makes a clock that stands still fail the assertion below rather than hang the
  // test.
  for (int spins = 0; spins < 100000000 && seen - started < 2 * Ms; ++spins)
    seen = monotonic();
  const std::int64_t counted = timer.GetTime();
  const std::int64_t after = monotonic();
  ASSERT_GE(seen - started, 2 * Ms) << "the monotonic clock stands still";
  // started is read after Start and seen before GetTime, so the count covers at least seen -
  // started; before and after enclose both Start and GetTime, so it covers at most after - before.
  EXPECT_GE(counted, seen - started);
  EXPECT_LE(counted, after - before);
}

TEST_F(TimerTest, StartWhileRunningAndStopWhileStoppedAreAssertionFailures)
{
  // The death tests match the assertion text: Stop on a stopped timer and Start on a running one
  // both fail.
  EXPECT_DEATH(timer.Stop(), "Assertion\\(this->isRunning\\) failed");
  timer.Start();
  EXPECT_DEATH(timer.Start(), "Assertion\\(!this->isRunning\\) failed");
}
