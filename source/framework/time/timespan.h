#pragma once
// F::TimeSpan: a signed duration in 100-nanosecond ticks.
#include "framework/util/string.h"

#include <cstdint>
#include <limits>

namespace F
{
class TimeSpan
{
public:
  static constexpr std::int64_t TicksPerMillisecond = 10000;
  static constexpr std::int64_t TicksPerSecond = 10000000;
  static constexpr std::int64_t TicksPerMinute = 600000000;
  static constexpr std::int64_t TicksPerHour = 36000000000;
  static constexpr std::int64_t TicksPerDay = 864000000000;
  static constexpr std::int64_t MinTicks = std::numeric_limits<std::int64_t>::min();
  static constexpr std::int64_t MaxTicks = std::numeric_limits<std::int64_t>::max();

  /// The smallest span; the game uses it where a duration below every other is needed.
  static const TimeSpan MinValue;
  /// The largest span; the game uses it to mean "no duration".
  static const TimeSpan MaxValue;

  constexpr TimeSpan() : ticks(0) {}
  constexpr explicit TimeSpan(std::int64_t ticks) : ticks(ticks) {}
  /// The sum of the counts times their units, in 64-bit arithmetic.
  constexpr TimeSpan(int days, int hours, int minutes, int seconds)
    : ticks(days * TicksPerDay + hours * TicksPerHour + minutes * TicksPerMinute + seconds * TicksPerSecond)
  {
  }

  /// The milliseconds rounded half up to whole milliseconds; the value must be finite.
  static TimeSpan FromMilliseconds(double milliseconds);

  constexpr std::int64_t Ticks() const { return ticks; }

  /// Whole units of the span, truncated towards zero.
  constexpr std::int64_t Milliseconds() const { return ticks / TicksPerMillisecond; }
  constexpr std::int64_t Seconds() const { return ticks / TicksPerSecond; }
  constexpr std::int64_t Minutes() const { return ticks / TicksPerMinute; }
  constexpr std::int64_t Hours() const { return ticks / TicksPerHour; }
  constexpr std::int64_t Days() const { return ticks / TicksPerDay; }
  /// The span in hours with its fraction.
  double TotalHours() const { return static_cast<double>(ticks) / TicksPerHour; }

  /// "[-][d.]hh:mm:ss[.fffffff]": the days only when there is at least one, the seven-digit
  /// fraction only when it is not 0; -(1 day 2:03:04 and 5 ticks) reads "-1.02:03:04.0000005".
  String ToString() const;

  /// Asserts that the sum fits 64 bits rather than wrapping around.
  TimeSpan operator+(TimeSpan other) const;
  TimeSpan operator-() const;

  constexpr bool operator==(TimeSpan other) const { return ticks == other.ticks; }
  constexpr bool operator!=(TimeSpan other) const { return ticks != other.ticks; }
  constexpr bool operator<(TimeSpan other) const { return ticks < other.ticks; }
  constexpr bool operator<=(TimeSpan other) const { return ticks <= other.ticks; }
  constexpr bool operator>(TimeSpan other) const { return ticks > other.ticks; }
  constexpr bool operator>=(TimeSpan other) const { return ticks >= other.ticks; }

private:
  std::int64_t ticks;
};

inline constexpr TimeSpan TimeSpan::MinValue{TimeSpan::MinTicks};
inline constexpr TimeSpan TimeSpan::MaxValue{TimeSpan::MaxTicks};
} // namespace F
