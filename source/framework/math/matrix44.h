#pragma once
// Math::Matrix44: a 4 x 4 matrix of floats, row by row; the matrix kind of variants.

namespace F::Math
{
struct Matrix44
{
  float m[16] = {};
};
} // namespace F::Math
