#pragma once
// F::Md5: MD5 digests (RFC 1321) of byte streams fed in pieces and of whole files.
#include <cstddef>
#include <cstdint>

namespace F
{
namespace Io
{
class URI;
}

class Md5
{
public:
  /// The 16 digest bytes in RFC 1321 order.
  struct Digest
  {
    uint8_t bytes[16] = {};
    bool operator==(const Digest& other) const;
    bool operator!=(const Digest& other) const { return !(*this == other); }
  };

  /// The running state of one digest, held by the caller between Begin and End.
  struct Context
  {
    uint32_t state[4];
    /// The message length in bytes: the low word modulo 2^29, the overflow in the high word.
    uint32_t countLow;
    uint32_t countHigh;
    uint8_t buffer[64];
  };

  /// A fresh context from the object heap.
  static Context* Begin();
  /// Feeds `length` bytes; whole blocks are transformed straight from `bytes`.
  static void Update(Context* context, const void* bytes, size_t length);
  /// Pads, writes the digest and frees the context.
  static void End(Context* context, Digest& digest);
  /// The block function over `count` whole 64-byte blocks.
  static void Transform(uint32_t state[4], const uint8_t* blocks, size_t count);
  /// The digest of a whole file read through the I/O device; false, with the digest left as it
  /// was, when the file does not open. Defined by the I/O module (framework_io), which reaches
  /// files.
  static bool DigestOfFile(const Io::URI& uri, Digest& digest);
};
} // namespace F
