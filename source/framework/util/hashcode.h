#pragma once
// The framework's one 32-bit hash of byte ranges and the key hashes that dictionaries use.
#include <cstddef>
#include <cstdint>

namespace F
{
class HashCode
{
public:
  /// Bob Jenkins' lookup2 hash of `length` bytes at `data`, with the length as initial value.
  /// A length of 0 gives 0.
  static uint32_t Compute(const void* data, size_t length);
};

/// Dictionary key hashes. Another key type gets its hash by an overload of HashKey declared
/// in the key type's own namespace (found by argument-dependent lookup) or before dictionary.h.
inline uint32_t HashKey(int key) { return static_cast<uint32_t>(key); }
inline uint32_t HashKey(unsigned int key) { return key; }

template<class T>
uint32_t HashKey(T* key)
{
  return HashCode::Compute(&key, sizeof key);
}
} // namespace F
