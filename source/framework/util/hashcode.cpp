// Bob Jenkins' lookup2 hash over byte ranges.
#include "framework/util/hashcode.h"

#include "framework/core/debug.h"

namespace
{
// Scrambles the three words in place in nine steps. Each step subtracts the other two words and
// xors in a shifted copy of one. It runs after every 12-byte block and once after the tail.
inline void Mix(uint32_t& a, uint32_t& b, uint32_t& c)
{
  a -= b; a -= c; a ^= (c >> 13);
  b -= c; b -= a; b ^= (a << 8);
  c -= a; c -= b; c ^= (b >> 13);
  a -= b; a -= c; a ^= (c >> 12);
  b -= c; b -= a; b ^= (a << 16);
  c -= a; c -= b; c ^= (b >> 5);
  a -= b; a -= c; a ^= (c >> 3);
  b -= c; b -= a; b ^= (a << 10);
  c -= a; c -= b; c ^= (b >> 15);
}

// Assembles the bytes one at a time as little-endian, so the same bytes hash the same on any host
// byte order or alignment.
inline uint32_t Word(const uint8_t* k)
{
  return k[0] | (uint32_t(k[1]) << 8) | (uint32_t(k[2]) << 16) | (uint32_t(k[3]) << 24);
}
} // namespace

namespace F
{
uint32_t HashCode::Compute(const void* data, size_t length)
{
  F_ASSERT(data != 0);
  if (length == 0)
    return 0;
  const uint8_t* k = static_cast<const uint8_t*>(data);
  uint32_t a = 0x9e3779b9;
  uint32_t b = 0x9e3779b9;
  uint32_t c = static_cast<uint32_t>(length);
  size_t rest = length;
  // Each pass folds twelve bytes into a, b and c: a length of 30 passes twice and leaves rest 6.
  while (rest >= 12)
  {
    a += Word(k);
    b += Word(k + 4);
    c += Word(k + 8);
    Mix(a, b, c);
    k += 12;
    rest -= 12;
  }
  c += static_cast<uint32_t>(length);
  // The lowest byte of c is left to the length.
  switch (rest)
  {
  // The 0 to 11 tail bytes fall through from the highest: rest 6 adds k[5] and k[4] to b, then
  // k[3] down to k[0] to a.
  case 11: c += uint32_t(k[10]) << 24; [[fallthrough]];
  case 10: c += uint32_t(k[9]) << 16; [[fallthrough]];
  case 9: c += uint32_t(k[8]) << 8; [[fallthrough]];
  case 8: b += uint32_t(k[7]) << 24; [[fallthrough]];
  case 7: b += uint32_t(k[6]) << 16; [[fallthrough]];
  case 6: b += uint32_t(k[5]) << 8; [[fallthrough]];
  case 5: b += k[4]; [[fallthrough]];
  case 4: a += uint32_t(k[3]) << 24; [[fallthrough]];
  case 3: a += uint32_t(k[2]) << 16; [[fallthrough]];
  case 2: a += uint32_t(k[1]) << 8; [[fallthrough]];
  case 1: a += k[0]; break;
  default: break;
  }
  Mix(a, b, c);
  return c;
}
} // namespace F
