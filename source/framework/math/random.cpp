// The multiply-with-carry generator's step, seeding and range draws.
#include "framework/math/random.h"

#include "framework/core/debug.h"
#include "framework/core/systeminfo.h"

namespace
{
// This is the multiplier of each multiply-with-carry step.
const uint64_t Multiplier = 487198574;

int64_t TickSeed()
{
  // Widened as a signed 32-bit count; a tick count of exactly 0 would be an invalid seed.
  int64_t seed = static_cast<int32_t>(F::System::TickCount());
  return seed != 0 ? seed : 1;
}
} // namespace

namespace F::Math
{
Random::Random()
{
  this->SetSeed(TickSeed());
}

Random& Random::Shared()
{
  static Random shared;
  return shared;
}

void Random::SetSeed(int64_t seed)
{
  F_ASSERT(seed != 0);
  const uint32_t low = static_cast<uint32_t>(static_cast<uint64_t>(seed));
  const uint32_t high = static_cast<uint32_t>(static_cast<uint64_t>(seed) >> 32);
  // Carry and index are reset too, so equal seeds restart identical sequences. Index 15 makes the
  // first Step use words[0].
  this->carry = 375297;
  this->index = 15;
  // Each word is the xorshift of the one before, starting from the seed's low 32 bits.
  uint32_t v = low;
  for (uint32_t& word : this->words)
  {
    v ^= v << 13;
    v ^= v >> 17;
    v ^= v << 5;
    word = v;
  }
  // Mixing in the high half makes seeds that differ only above bit 31 still differ.
  this->words[15] = low ^ high;
}

uint32_t Random::Step()
{
  this->index = (this->index + 1) & 15;
  // The multiplier is below 2^29, so the product plus carry fits in 64 bits.
  const uint64_t t = Multiplier * this->words[this->index] + this->carry;
  this->carry = static_cast<uint32_t>(t >> 32);
  uint32_t x = static_cast<uint32_t>(t) + this->carry;
  // Adding the carry may wrap the low half. A result below the carry shows the wrap, which is made
  // up by one more in both.
  if (x < this->carry)
  {
    ++x;
    ++this->carry;
  }
  this->words[this->index] = 0xFFFFFFFEu - x;
  return this->words[this->index];
}

double Random::NextDouble()
{
  // Dividing by 2^32 keeps the largest step, 0xFFFFFFFF, below 1.
  return this->Step() * (1.0 / 4294967296.0);
}

int Random::Next(int max)
{
  F_ASSERT(max >= 0);
  return static_cast<int>(this->NextDouble() * max);
}

int Random::Next(int min, int max)
{
  F_ASSERT(min <= max);
  // The difference is taken in double, so a range like INT_MIN..INT_MAX does not overflow int.
  return min + static_cast<int>((static_cast<double>(max) - min) * this->NextDouble());
}

void Random::NextBytes(void* buffer, size_t length)
{
  uint8_t* bytes = static_cast<uint8_t*>(buffer);
  for (size_t i = 0; i < length; ++i)
    bytes[i] = static_cast<uint8_t>(this->Step());
}
} // namespace F::Math
