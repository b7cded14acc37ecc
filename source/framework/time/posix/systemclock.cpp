// F::Time::SystemClock over clock_gettime and localtime_r.
#include "framework/time/posix/systemclock.h"

#include <ctime>

namespace F::Time
{
std::int64_t SystemClock::TicksFromUnixTime(std::int64_t seconds, long nanoseconds)
{
  // There are ten million ticks per second and one tick per 100 ns, so Unix time 0 gives
  // UnixEpochTicks.
  return UnixEpochTicks + seconds * 10000000 + nanoseconds / 100;
}

std::int64_t SystemClock::UtcNowTicks()
{
  timespec now;
  clock_gettime(CLOCK_REALTIME, &now);
  return TicksFromUnixTime(now.tv_sec, now.tv_nsec);
}

std::int64_t SystemClock::MonotonicTicks()
{
  timespec now;
  clock_gettime(CLOCK_MONOTONIC, &now);
  // No epoch is added, so these ticks only measure spans.
  return static_cast<std::int64_t>(now.tv_sec) * 10000000 + now.tv_nsec / 100;
}

std::int64_t SystemClock::LocalNowTicks()
{
  timespec now;
  clock_gettime(CLOCK_REALTIME, &now);
  tm local;
  // Without zone information the local time is universal time.
  const long offset = localtime_r(&now.tv_sec, &local) != nullptr ? local.tm_gmtoff : 0;
  // tm_gmtoff is the zone's offset east of UTC in seconds, daylight saving included. Adding it to
  // the seconds encodes the local wall time as if it were universal.
  return TicksFromUnixTime(now.tv_sec + offset, now.tv_nsec);
}
} // namespace F::Time
