#pragma once
// Math::Vector3: three floats, the vector kind of variants and attribute values.

namespace F::Math
{
struct Vector3
{
  float x = 0.0f;
  float y = 0.0f;
  float z = 0.0f;

  bool operator==(const Vector3& other) const { return x == other.x && y == other.y && z == other.z; }
  bool operator!=(const Vector3& other) const { return !(*this == other); }
};
} // namespace F::Math
