// F::Time::Timer driven by a hand-set clock.
#include "framework/time/timer.h"

#include "framework/time/datetime.h"

#include <gtest/gtest.h>

using F::TimeSpan;
using F::Time::Timer;

namespace
{
constexpr std::int64_t Ms = TimeSpan::TicksPerMillisecond;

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
  EXPECT_EQ(timer.GetTime(), 3100 * Ms);
  EXPECT_EQ(timer.GetLastUpdate(), 3100 * Ms);
  EXPECT_EQ(timer.GetFrameTime(), TimeSpan());

  now += 10000 * Ms;
  timer.Update();
  EXPECT_EQ(timer.GetFrameTime(), TimeSpan()) << "a stopped timer does not measure frames";
  timer.Start();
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
  EXPECT_EQ(timer.GetTime(), 40 * Ms);
}

TEST_F(TimerTest, SpeedFactorScalesElapsedTime)
{
  timer.Start();
  now += 1001;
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
  now -= 3600000 * Ms;
  timer.Update();
  EXPECT_EQ(timer.GetFrameTime(), TimeSpan());
  now += 10 * Ms;
  timer.Update();
  EXPECT_EQ(timer.GetFrameTime().Ticks(), 10 * Ms);
}

TEST(Timer, DefaultClockCountsForward)
{
  // Readings of the universal-time clock around the timer's bound what it may count: at least
  // the time seen to pass after its start, at most the time from before its start. No waiting:
  // the test spins until the clock has moved 2 ms on.
  const auto utc = [] { return F::DateTime::UtcNow().Ticks(); };
  Timer timer;
  const std::int64_t before = utc();
  timer.Start();
  const std::int64_t started = utc();
  std::int64_t seen = started;
  for (int spins = 0; spins < 100000000 && seen - started < 2 * Ms; ++spins)
    seen = utc();
  const std::int64_t counted = timer.GetTime();
  const std::int64_t after = utc();
  ASSERT_GE(seen - started, 2 * Ms) << "the universal-time clock stands still";
  EXPECT_GE(counted, seen - started);
  EXPECT_LE(counted, after - before);
}

TEST_F(TimerTest, StartWhileRunningAndStopWhileStoppedAreAssertionFailures)
{
  EXPECT_DEATH(timer.Stop(), "Assertion\\(this->isRunning\\) failed");
  timer.Start();
  EXPECT_DEATH(timer.Start(), "Assertion\\(!this->isRunning\\) failed");
}
