// Conversions between class codes and their four-character texts.
#include "framework/util/fourcc.h"

#include "framework/core/debug.h"
#include "framework/util/hashcode.h"

namespace F
{
// Characters go in from the most significant end, so "CONS" builds 0x43, 0x434F, 0x434F4E,
// 0x434F4E53. If the assert returns on a shorter string, fewer bytes go in: "AB" gives 0x4142.
FourCC FourCC::FromString(const String& s)
{
  F_ASSERT(s.Length() == 4);
  uint32_t value = 0;
  for (int i = 0; i < 4 && i < s.Length(); i++)
  {
    const uint32_t code = s.CodePoints()[i];
    value = (value << 8) | (code <= 255 ? code : 0);
  }
  return FourCC(value);
}

String FourCC::ToString() const
{
  const char text[4] = {
    static_cast<char>(this->fourCC >> 24),
    static_cast<char>(this->fourCC >> 16),
    static_cast<char>(this->fourCC >> 8),
    static_cast<char>(this->fourCC),
  };
  String result;
  result.AssignChars(text, 4);
  return result;
}

// Hashes the value's four bytes in host memory order, not in character order.
uint32_t HashKey(FourCC key)
{
  const uint32_t value = key.AsUInt();
  return HashCode::Compute(&value, sizeof value);
}
} // namespace F
