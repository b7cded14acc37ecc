// Integer helpers of the Math namespace.
#include "framework/math/scalar.h"

#include "framework/core/debug.h"

namespace F::Math
{
int64_t PowerOfTwo(int n)
{
  F_ASSERT((n >= 0) && (n < 63));
  if (n == 0)
    return 1;
  int bit = 31 - __builtin_clz(static_cast<unsigned>(n));
  int64_t result = 2;
  while (--bit >= 0)
  {
    result *= result;
    if (n & (1 << bit))
      result *= 2;
  }
  return result;
}

int64_t Factorial(int n)
{
  // Unsigned so that large n wrap instead of overflowing; callers use the low 32 bits.
  uint64_t result = 1;
  for (int i = 2; i <= n; ++i)
    result *= static_cast<uint64_t>(i);
  return static_cast<int64_t>(result);
}
} // namespace F::Math
