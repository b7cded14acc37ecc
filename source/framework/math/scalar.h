#pragma once
// Numeric constants and the small helpers of the Math namespace.
#include <cmath>
#include <cstdint>
#include <limits>

namespace F::Math
{
namespace Float
{
inline const float NaN = std::numeric_limits<float>::quiet_NaN();
inline const float PositiveInfinity = std::numeric_limits<float>::infinity();
inline const float NegativeInfinity = -std::numeric_limits<float>::infinity();

/// True when a and b differ by less than the tolerance.
inline bool Compare(float a, float b, float tolerance) { return std::fabs(a - b) < tolerance; }
} // namespace Float

namespace Double
{
inline const double NaN = std::numeric_limits<double>::quiet_NaN();
inline const double PositiveInfinity = std::numeric_limits<double>::infinity();
inline const double NegativeInfinity = -std::numeric_limits<double>::infinity();

/// True when x is neither infinite nor NaN.
inline bool IsFinite(double x) { return std::isfinite(x); }
} // namespace Double

/// The comparison tolerance of a floating-point type.
template<class T>
constexpr T RoundingError();
template<>
constexpr float RoundingError<float>() { return 1e-6f; }

/// 2^n for n >= 0.
int64_t PowerOfTwo(int n);
/// 1 * 2 * ... * n; 1 for n <= 0.
int64_t Factorial(int n);
inline float Ceil(float value) { return std::ceil(value); }
} // namespace F::Math
