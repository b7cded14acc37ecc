#pragma once
// F::Time::SystemClock: the Linux system clocks in framework ticks: the wall clock (100 ns since
// 0001-01-01) for dates, the monotonic clock for measuring time spans.
#include <cstdint>

namespace F::Time
{
class SystemClock
{
public:
  /// Ticks of 1970-01-01T00:00:00, the origin of Unix time.
  static constexpr std::int64_t UnixEpochTicks = 621355968000000000;

  /// The current universal time.
  static std::int64_t UtcNowTicks();
  /// The current local time: universal time plus the zone's present offset, daylight saving included.
  static std::int64_t LocalNowTicks();
  /// Ticks of a clock that only runs forward, whatever happens to the wall clock (time
  /// synchronisation, a change by hand); its origin is arbitrary, so it is no date. Stands still
  /// while the computer is suspended.
  static std::int64_t MonotonicTicks();
  /// A Unix time (seconds and nanoseconds since 1970-01-01 UTC), such as a file's modification time.
  static std::int64_t TicksFromUnixTime(std::int64_t seconds, long nanoseconds);
};
} // namespace F::Time
