#pragma once
// Math::Vector4: four floats, the four-component vector kind of variants and attribute values.

namespace F::Math
{
struct Vector4
{
  float x = 0.0f;
  float y = 0.0f;
  float z = 0.0f;
  float w = 0.0f;

  bool operator==(const Vector4& other) const
  {
    return x == other.x && y == other.y && z == other.z && w == other.w;
  }
  bool operator!=(const Vector4& other) const { return !(*this == other); }
};
} // namespace F::Math
