// F::TimeSpan: conversions and the checked arithmetic.
#include "framework/time/timespan.h"

#include "framework/core/debug.h"

#include <cmath>

namespace F
{
TimeSpan TimeSpan::FromMilliseconds(double milliseconds)
{
  F_ASSERT(std::isfinite(milliseconds));
  // A double of 2^63 or more (or below -2^63) has no int64 value; converting it would be undefined.
  const double ticks = std::floor(milliseconds + 0.5) * TicksPerMillisecond;
  F_ASSERT_MSG(ticks >= -9223372036854775808.0 && ticks < 9223372036854775808.0, "time span out of range");
  return TimeSpan(static_cast<std::int64_t>(ticks));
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
