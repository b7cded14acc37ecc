#pragma once
// F::Blob: a growable byte buffer with value semantics; blobs never share buffers.
#include "framework/util/relocatable.h"

#include <cstddef>
#include <cstdint>

namespace F
{
class Blob
{
public:
  Blob() = default;
  Blob(const Blob& other);
  Blob(Blob&& other) noexcept;
  ~Blob() { this->Free(); }
  /// A valid source is copied (reusing this buffer when it is large enough); an empty one
  /// frees this buffer.
  Blob& operator=(const Blob& other);
  Blob& operator=(Blob&& other) noexcept;

  /// A blob is valid when it holds at least one byte.
  bool IsValid() const { return this->size != 0; }
  const uint8_t* Data() const { return this->data; }
  uint8_t* Data() { return this->data; }
  uint32_t Size() const { return this->size; }
  uint32_t Capacity() const { return this->capacity; }

  /// A buffer of exactly `size` bytes on a blob without one; the size in use stays 0.
  void Allocate(uint32_t size);
  /// Copies `size` bytes in, reallocating to `size` rounded up to a multiple of 4 only when the
  /// buffer is too small.
  void Set(uint32_t size, const void* data);
  /// Frees the buffer; the blob is empty afterwards.
  void Free();
  /// -1, 0 or 1: a smaller size orders first, equal sizes compare the bytes as unsigned values.
  int Compare(const Blob& blob) const;

private:
  uint8_t* data = nullptr;
  uint32_t capacity = 0;
  uint32_t size = 0;
};

/// A blob is a pointer to its own buffer and two counts.
template<>
struct IsBitwiseRelocatable<Blob> : std::true_type
{
};
} // namespace F
