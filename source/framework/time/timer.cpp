// F::Time::Timer: start, stop, reset and the per-frame update.
#include "framework/time/timer.h"

#include "framework/core/debug.h"
#include "framework/time/posix/systemclock.h"

#include <algorithm>

namespace F::Time
{
Timer::Timer(Clock clock) : clock(clock) { Reset(); }

std::int64_t Timer::DefaultClock() { return SystemClock::MonotonicTicks(); }

std::int64_t Timer::Now() const { return std::max(clock(), lastReading); }

void Timer::Start()
{
  F_ASSERT(!this->isRunning);
  // Skips the stopped interval; a first start (both times 0) starts the count now.
  lastReading = clock();
  startTime += lastReading - stopTime;
  stopTime = 0;
  isRunning = true;
}

void Timer::Stop()
{
  F_ASSERT(this->isRunning);
  stopTime = Now();
  isRunning = false;
  lastUpdate = GetTime();
  frameTime = TimeSpan();
}

void Timer::Reset()
{
  const bool wasRunning = isRunning;
  if (wasRunning)
    Stop();
  startTime = 0;
  stopTime = 0;
  lastUpdate = 0;
  frameTime = TimeSpan();
  if (wasRunning)
    Start();
}

std::int64_t Timer::GetTime() const { return Scaled((isRunning ? Now() : stopTime) - startTime); }

std::int64_t Timer::Scaled(std::int64_t elapsed) const
{
  if (speedFactor == 1.0)
    return elapsed;
  return static_cast<std::int64_t>(speedFactor * static_cast<double>(elapsed));
}

void Timer::Update()
{
  if (!isRunning)
    return;
  const std::int64_t reading = clock();
  // A clock that ran back loses the stretch it skipped, as a stopped timer would: the count goes
  // on from the last update instead of running back with it.
  if (reading < lastReading)
    startTime -= lastReading - reading;
  lastReading = reading;
  const std::int64_t time = Scaled(reading - startTime);
  std::int64_t frame = time - lastUpdate;
  lastUpdate = time;
  if (frame > MaxFrameTicks)
    frame = MaxFrameTicks;
  // A lowered speed factor rescales the whole count; a frame is never negative.
  if (frame < 0)
    frame = 0;
  frameTime = TimeSpan(frame);
}
} // namespace F::Time
