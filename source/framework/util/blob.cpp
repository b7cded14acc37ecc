// The byte buffer behind blob variants and database blob columns.
#include "framework/util/blob.h"

#include "framework/core/debug.h"
#include "framework/memory/memory.h"

#include <cstring>
#include <utility>

namespace F
{
Blob::Blob(const Blob& other)
{
  // An empty source leaves this blob with no buffer at all.
  if (other.IsValid())
    this->Set(other.size, other.data);
}

// The source is left with no buffer and zero counts, so its destructor frees nothing.
Blob::Blob(Blob&& other) noexcept
  : data(std::exchange(other.data, nullptr)), capacity(std::exchange(other.capacity, 0)),
    size(std::exchange(other.size, 0))
{
}

Blob& Blob::operator=(const Blob& other)
{
  if (this == &other)
    return *this;
  // Set keeps this buffer whenever its capacity already fits the source's bytes.
  if (other.IsValid())
    this->Set(other.size, other.data);
  else
    this->Free();
  return *this;
}

Blob& Blob::operator=(Blob&& other) noexcept
{
  if (this != &other)
  {
    // The old buffer is freed first because the fields below overwrite its pointer.
    this->Free();
    this->data = std::exchange(other.data, nullptr);
    this->capacity = std::exchange(other.capacity, 0);
    this->size = std::exchange(other.size, 0);
  }
  return *this;
}

void Blob::Allocate(uint32_t size)
{
  F_ASSERT(this->data == 0);
  F_ASSERT(size != 0);
  this->data = static_cast<uint8_t*>(Memory::Alloc(Memory::DefaultHeap, size));
  F_ASSERT(this->data != 0);
  this->capacity = size;
  this->size = 0;
}

void Blob::Set(uint32_t size, const void* data)
{
  F_ASSERT(data != 0);
  F_ASSERT(size != 0);
  // Stops here when a failed assertion has returned, before any memory is touched.
  if (data == nullptr || size == 0)
    return;
  if (this->capacity < size)
  {
    // Growing throws the old contents away rather than copying them; the new bytes replace them
    // anyway.
    this->Free();
    // The capacity is rounded up to a multiple of 4, so 5 bytes allocate 8 and a later Set of up
    // to 8 reuses the buffer.
    const uint32_t rounded = (size + 3) & ~uint32_t(3);
    this->data = static_cast<uint8_t*>(Memory::Alloc(Memory::DefaultHeap, rounded));
    this->capacity = rounded;
  }
  std::memmove(this->data, data, size);
  this->size = size;
}

void Blob::Free()
{
  if (this->data != nullptr)
    Memory::Free(Memory::DefaultHeap, this->data);
  this->data = nullptr;
  this->capacity = 0;
  this->size = 0;
}

int Blob::Compare(const Blob& blob) const
{
  F_ASSERT(0 != this->data);
  F_ASSERT(0 != blob.data);
  // Size decides first: a 3-byte blob orders before every 4-byte blob, whatever the bytes.
  if (this->size != blob.size)
    return this->size < blob.size ? -1 : 1;
  // Two empty blobs are equal without either buffer being read.
  if (this->size == 0)
    return 0;
  const int result = std::memcmp(this->data, blob.data, this->size);
  return result < 0 ? -1 : (result > 0 ? 1 : 0);
}
} // namespace F
