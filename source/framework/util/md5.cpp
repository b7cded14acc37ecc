// The MD5 message-digest algorithm of RFC 1321.
#include "framework/util/md5.h"

#include "framework/core/debug.h"
#include "framework/memory/memory.h"

#include <cstring>

namespace
{
// One additive constant per step, indexed by the step number 0 to 63 in Transform.
const uint32_t Sines[64] = {
  0xd76aa478, 0xe8c7b756, 0x242070db, 0xc1bdceee, 0xf57c0faf, 0x4787c62a, 0xa8304613, 0xfd469501,
  0x698098d8, 0x8b44f7af, 0xffff5bb1, 0x895cd7be, 0x6b901122, 0xfd987193, 0xa679438e, 0x49b40821,
  0xf61e2562, 0xc040b340, 0x265e5a51, 0xe9b6c7aa, 0xd62f105d, 0x02441453, 0xd8a1e681, 0xe7d3fbc8,
  0x21e1cde6, 0xc33707d6, 0xf4d50d87, 0x455a14ed, 0xa9e3e905, 0xfcefa3f8, 0x676f02d9, 0x8d2a4c8a,
  0xfffa3942, 0x8771f681, 0x6d9d6122, 0xfde5380c, 0xa4beea44, 0x4bdecfa9, 0xf6bb4b60, 0xbebfbc70,
  0x289b7ec6, 0xeaa127fa, 0xd4ef3085, 0x04881d05, 0xd9d4d039, 0xe6db99e5, 0x1fa27cf8, 0xc4ac5665,
  0xf4292244, 0x432aff97, 0xab9423a7, 0xfc93a039, 0x655b59c3, 0x8f0ccc92, 0xffeff47d, 0x85845dd1,
  0x6fa87e4f, 0xfe2ce6e0, 0xa3014314, 0x4e0811a1, 0xf7537e82, 0xbd3af235, 0x2ad7d2bb, 0xeb86d391,
};

// Rotation amounts, indexed by round (step / 16) and by step modulo 4.
const int Shifts[4][4] = {{7, 12, 17, 22}, {5, 9, 14, 20}, {4, 11, 16, 23}, {6, 10, 15, 21}};

// Every n comes from Shifts and lies between 4 and 23, so neither shift reaches 32.
inline uint32_t RotateLeft(uint32_t x, int n) { return (x << n) | (x >> (32 - n)); }

// Little-endian, the byte order of both the digest and the length field.
void PutWord(uint8_t* out, uint32_t word)
{
  out[0] = static_cast<uint8_t>(word);
  out[1] = static_cast<uint8_t>(word >> 8);
  out[2] = static_cast<uint8_t>(word >> 16);
  out[3] = static_cast<uint8_t>(word >> 24);
}
} // namespace

namespace F
{
bool Md5::Digest::operator==(const Digest& other) const
{
  return std::memcmp(this->bytes, other.bytes, sizeof this->bytes) == 0;
}

Md5::Context* Md5::Begin()
{
  // The buffer is left unset; Update writes each buffer byte before Transform reads it.
  Context* context = static_cast<Context*>(Memory::Alloc(Memory::ObjectHeap, sizeof(Context)));
  context->state[0] = 0x67452301;
  context->state[1] = 0xefcdab89;
  context->state[2] = 0x98badcfe;
  context->state[3] = 0x10325476;
  context->countLow = 0;
  context->countHigh = 0;
  return context;
}

// Reads each block as sixteen little-endian words, then runs 64 steps in four rounds of 16. Each
// round picks its own mixing function and message word order: step 17 takes m[(5*17+1) & 15] =
// m[6].
void Md5::Transform(uint32_t state[4], const uint8_t* blocks, size_t count)
{
  for (size_t block = 0; block < count; ++block, blocks += 64)
  {
    uint32_t m[16];
    for (int i = 0; i < 16; ++i)
    {
      const uint8_t* p = blocks + 4 * i;
      m[i] = p[0] | (uint32_t(p[1]) << 8) | (uint32_t(p[2]) << 16) | (uint32_t(p[3]) << 24);
    }
    uint32_t a = state[0], b = state[1], c = state[2], d = state[3];
    for (int i = 0; i < 64; ++i)
    {
      const int round = i / 16;
      uint32_t f;
      int g;
      switch (round)
      {
      case 0: f = (b & c) | (~b & d); g = i; break;
      case 1: f = (d & b) | (~d & c); g = (5 * i + 1) & 15; break;
      case 2: f = b ^ c ^ d; g = (3 * i + 5) & 15; break;
      default: f = c ^ (b | ~d); g = (7 * i) & 15; break;
      }
      // The registers rotate one place each step, with b taking the new value; after 64 steps they
      // are added into the state.
      const uint32_t rotated = RotateLeft(a + f + Sines[i] + m[g], Shifts[round][i & 3]);
      a = d;
      d = c;
      c = b;
      b += rotated;
    }
    state[0] += a;
    state[1] += b;
    state[2] += c;
    state[3] += d;
  }
}

void Md5::Update(Context* context, const void* bytes, size_t length)
{
  F_ASSERT(context != nullptr);
  if (context == nullptr)
    return;
  const uint8_t* input = static_cast<const uint8_t*>(bytes);
  // used is the number of bytes already waiting in the buffer. Keeping countLow below 2^29 lets
  // End shift it left by 3 without losing bits: a count of 2^29 + 5 stores 5 and adds 1 to
  // countHigh. Since 2^29 is a multiple of 64, the mask still gives the right count.
  const uint32_t used = context->countLow & 63;
  const uint64_t low = uint64_t(context->countLow) + length;
  context->countLow = static_cast<uint32_t>(low & 0x1FFFFFFF);
  context->countHigh += static_cast<uint32_t>(low >> 29);

  if (used != 0)
  {
    // A partial block is completed first: with 60 bytes waiting and 10 fed, 4 finish the block,
    // which is transformed, and 6 end up in the buffer.
    const size_t room = 64 - used;
    if (length < room)
    {
      std::memcpy(context->buffer + used, input, length);
      return;
    }
    std::memcpy(context->buffer + used, input, room);
    Transform(context->state, context->buffer, 1);
    input += room;
    length -= room;
  }
  const size_t blocks = length / 64;
  Transform(context->state, input, blocks);
  input += blocks * 64;
  length -= blocks * 64;
  if (length > 0)
    std::memcpy(context->buffer, input, length);
}

void Md5::End(Context* context, Digest& digest)
{
  F_ASSERT(context != nullptr);
  if (context == nullptr)
    return;
  // The length in bits, taken before the padding changes the count.
  uint8_t bits[8];
  PutWord(bits, context->countLow << 3);
  PutWord(bits + 4, context->countHigh);
  const uint32_t used = context->countLow & 63;
  static const uint8_t padding[64] = {0x80};
  // Pads with 0x80 and zeros up to 56 modulo 64, so the 8 length bytes end a block: 60 waiting
  // bytes take 60 padding bytes, and 56 take a full 64.
  Update(context, padding, used < 56 ? 56 - used : 120 - used);
  Update(context, bits, 8);
  for (int i = 0; i < 4; ++i)
    PutWord(digest.bytes + 4 * i, context->state[i]);
  // The context is freed here, so it must not be fed or ended again.
  Memory::Free(Memory::ObjectHeap, context);
}
} // namespace F
