// F::Time::Timer: start, stop, reset and the per-frame update.
#include "framework/time/timer.h"

#include "framework/core/debug.h"
#include "framework/time/datetime.h"

namespace F::Time
{
Timer::Timer(Clock clock) : clock(clock) { Reset(); }

std::int64_t Timer::DefaultClock() { return DateTime::UtcNow().Ticks(); }

void Timer::Start()
{
  F_ASSERT(!this->isRunning);
  // Skips the stopped interval; a first start (both times 0) starts the count now.
  startTime += clock() - stopTime;
  stopTime = 0;
  isRunning = true;
}

void Timer::Stop()
{
  F_ASSERT(this->isRunning);
  stopTime = clock();
  lastUpdate = GetTime();
  frameTime = TimeSpan();
  isRunning = false;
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

std::int64_t Timer::GetTime() const
{
  const std::int64_t elapsed = (isRunning ? clock() : stopTime) - startTime;
  if (speedFactor == 1.0)
    return elapsed;
  return static_cast<std::int64_t>(speedFactor * static_cast<double>(elapsed));
}

void Timer::Update()
{
  if (!isRunning)
    return;
  const std::int64_t time = GetTime();
  std::int64_t frame = time - lastUpdate;
  lastUpdate = time;
  if (frame > MaxFrameTicks)
    frame = MaxFrameTicks;
  // The wall clock can be set back (by hand or by time synchronisation); time never runs backwards in a frame.
  if (frame < 0)
    frame = 0;
  frameTime = TimeSpan(frame);
}
} // namespace F::Time
