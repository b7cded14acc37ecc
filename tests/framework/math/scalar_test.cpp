// The Math namespace's constants and integer and float helpers.
#include "framework/math/scalar.h"

#include <gtest/gtest.h>

#include <cstring>

namespace
{
// memcpy reads the float's bit pattern without breaking strict aliasing.
uint32_t Bits(float value)
{
  uint32_t bits;
  std::memcpy(&bits, &value, sizeof bits);
  return bits;
}

uint64_t Bits(double value)
{
  uint64_t bits;
  std::memcpy(&bits, &value, sizeof bits);
  return bits;
}
} // namespace

TEST(MathScalar, ConstantsHaveTheirBitPatterns)
{
  // In IEEE 754, these are the quiet NaN with only the top fraction bit set, and the infinities
  // with all exponent bits set, where the sign bit gives the negative one.
  EXPECT_EQ(Bits(F::Math::Float::NaN), 0x7FC00000u);
  EXPECT_EQ(Bits(F::Math::Float::PositiveInfinity), 0x7F800000u);
  EXPECT_EQ(Bits(F::Math::Float::NegativeInfinity), 0xFF800000u);
  EXPECT_EQ(Bits(F::Math::Double::NaN), 0x7FF8000000000000u);
  EXPECT_EQ(Bits(F::Math::Double::PositiveInfinity), 0x7FF0000000000000u);
  EXPECT_EQ(Bits(F::Math::Double::NegativeInfinity), 0xFFF0000000000000u);
}

TEST(MathScalar, PowerOfTwoAndFactorial)
{
  // PowerOfTwo(31) is 2147483648, past the int range, so results are compared as int64_t.
  const struct { int n; int64_t power; } powers[] = {{0, 1}, {1, 2}, {2, 4}, {10, 1024}, {11, 2048}, {31, int64_t(1) << 31}};
  for (const auto& p : powers)
    EXPECT_EQ(F::Math::PowerOfTwo(p.n), p.power) << p.n;
  // A negative argument yields 1; 20! is the largest factorial that fits in int64_t.
  const struct { int n; int64_t factorial; } factorials[] = {{-3, 1}, {0, 1}, {1, 1}, {5, 120}, {20, 2432902008176640000}};
  for (const auto& f : factorials)
    EXPECT_EQ(F::Math::Factorial(f.n), f.factorial) << f.n;
}

TEST(MathScalar, FloatHelpers)
{
  // The rounding-error tolerance must lie between 5e-7 and 2e-6.
  EXPECT_TRUE(F::Math::Float::Compare(0.0000005f, 0.0f, F::Math::RoundingError<float>()));
  EXPECT_FALSE(F::Math::Float::Compare(0.000002f, 0.0f, F::Math::RoundingError<float>()));
  EXPECT_EQ(F::Math::Ceil(1.25f), 2.0f);
  // Ceil rounds toward positive infinity, so -1.25 becomes -1.
  EXPECT_EQ(F::Math::Ceil(-1.25f), -1.0f);
  EXPECT_TRUE(F::Math::Double::IsFinite(1e300));
  // NaN and the infinities are both reported as not finite.
  EXPECT_FALSE(F::Math::Double::IsFinite(F::Math::Double::NaN));
  EXPECT_FALSE(F::Math::Double::IsFinite(F::Math::Double::NegativeInfinity));
}
