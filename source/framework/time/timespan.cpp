// F::TimeSpan: conversions and the checked arithmetic.
#include "framework/time/timespan.h"

#include "framework/core/debug.h"
#include "framework/math/scalar.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace F
{
TimeSpan TimeSpan::FromMilliseconds(double milliseconds)
{
  F_ASSERT(Math::Double::IsFinite(milliseconds));
  // A double of 2^63 or more (or below -2^63) has no int64 value; converting it would be undefined.
  const double ticks = std::floor(milliseconds + 0.5) * TicksPerMillisecond;
  F_ASSERT_MSG(ticks >= -9223372036854775808.0 && ticks < 9223372036854775808.0, "time span out of range");
  return TimeSpan(static_cast<std::int64_t>(ticks));
}

String TimeSpan::ToString() const
{
  // Each component is taken with the span's sign and made positive on its own, which also
  // works for MinTicks, whose magnitude has no 64-bit value.
  const long long days = std::llabs(ticks / TicksPerDay);
  const int hours = std::abs(static_cast<int>(ticks / TicksPerHour % 24));
  const int minutes = std::abs(static_cast<int>(ticks / TicksPerMinute % 60));
  const int seconds = std::abs(static_cast<int>(ticks / TicksPerSecond % 60));
  const int fraction = std::abs(static_cast<int>(ticks % TicksPerSecond));

  char text[48];
  int length = 0;
  if (ticks < 0)
    text[length++] = '-';
  if (days != 0)
    length += std::snprintf(text + length, sizeof text - length, "%lld.", days);
  length += std::snprintf(text + length, sizeof text - length, "%02d:%02d:%02d", hours, minutes, seconds);
  if (fraction != 0)
    std::snprintf(text + length, sizeof text - length, ".%07d", fraction);
  return String(text);
}

TimeSpan TimeSpan::operator+(TimeSpan other) const
{
  std::int64_t sum;
  const bool overflow = __builtin_add_overflow(ticks, other.ticks, &sum);
  F_ASSERT_MSG(!overflow, "time span out of range");
  return TimeSpan(sum);
}

TimeSpan TimeSpan::operator-() const
{
  F_ASSERT(this->ticks != MinTicks);
  return TimeSpan(-ticks);
}
} // namespace F
