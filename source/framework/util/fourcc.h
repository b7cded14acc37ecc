#pragma once
// F::FourCC: the four-character class code of class records and the factory.
#include "framework/util/string.h"

#include <cstdint>

namespace F
{
/// A 32-bit code written as four characters, the first in the most significant byte:
/// "CONS" is 0x434F4E53. Valid when not 0.
class FourCC
{
public:
  constexpr FourCC() = default;
  constexpr FourCC(uint32_t value) : fourCC(value) {}
  /// The code written as four characters, e.g. FourCC("CONS").
  constexpr FourCC(const char (&text)[5])
    : fourCC(static_cast<uint32_t>(static_cast<unsigned char>(text[0])) << 24 |
             static_cast<uint32_t>(static_cast<unsigned char>(text[1])) << 16 |
             static_cast<uint32_t>(static_cast<unsigned char>(text[2])) << 8 |
             static_cast<uint32_t>(static_cast<unsigned char>(text[3])))
  {
  }

  /// The code of a four-character string; a character above 255 counts as 0.
  static FourCC FromString(const String& s);
  /// The four characters, most significant byte first.
  String ToString() const;

  constexpr bool IsValid() const { return this->fourCC != 0; }
  constexpr uint32_t AsUInt() const { return this->fourCC; }

  constexpr bool operator==(FourCC other) const { return this->fourCC == other.fourCC; }
  constexpr bool operator!=(FourCC other) const { return this->fourCC != other.fourCC; }
  constexpr bool operator<(FourCC other) const { return this->fourCC < other.fourCC; }

private:
  uint32_t fourCC = 0;
};

/// The dictionary key hash of a class code: HashCode::Compute over its four bytes.
uint32_t HashKey(FourCC key);
} // namespace F
