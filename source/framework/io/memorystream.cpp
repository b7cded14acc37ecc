// The memory stream: a growable buffer read and written at a position.
#include "framework/io/memorystream.h"

#include <algorithm>
#include <climits>
#include <cstring>

namespace F::Io
{
F_IMPLEMENT_CLASS(MemoryStream, "Io::MemoryStream", "IOMS", Stream);

namespace
{
int64_t GrowthCapacity(int64_t needed)
{
  // Above 1 KiB the size rounds up to whole KiB: 1025 becomes 2048, 3000 becomes 3072. Below that
  // it doubles from 32: 20 becomes 32, 100 becomes 128.
  if (needed > 1024)
    return (needed + 1023) / 1024 * 1024;
  int64_t capacity = 32;
  while (capacity < needed)
    capacity *= 2;
  return capacity;
}
} // namespace

MemoryStream::~MemoryStream()
{
  if (this->IsOpen())
    this->Close();
  // Frees the buffer, which Close keeps for reuse.
  this->Reallocate(0);
}

bool MemoryStream::Open()
{
  F_ASSERT(!this->IsOpen());
  this->isOpen = true;
  return true;
}

void MemoryStream::Close()
{
  F_ASSERT(this->IsOpen());
  // Unmapped so that a closed stream is never left mapped.
  if (this->IsMapped())
    this->Unmap();
  this->size = 0;
  this->position = 0;
  this->isOpen = false;
}

bool MemoryStream::IsMapable() const
{
  return this->IsOpen();
}

void MemoryStream::Reallocate(int64_t newCapacity)
{
  // The buffer is addressed with 32-bit sizes; larger requests cannot be served.
  F_ASSERT(newCapacity <= INT_MAX);
  if (newCapacity == 0)
  {
    Memory::Free(this->heapType, this->buffer);
    this->buffer = nullptr;
  }
  else
    this->buffer = static_cast<unsigned char*>(
      Memory::Realloc(this->heapType, this->buffer, static_cast<size_t>(newCapacity)));
  F_ASSERT((this->buffer != nullptr) || (newCapacity == 0));
  this->capacity = newCapacity;
  // Shrinking clamps size and position so that both stay within the buffer.
  this->size = std::min(this->size, this->capacity);
  this->position = std::min(this->position, this->size);
}

int MemoryStream::Write(const void* data, int count)
{
  F_ASSERT(this->IsOpen());
  F_ASSERT(this->IsWriteable());
  F_ASSERT(!this->IsMapped());
  // The checks repeat the assertions, so a call that breaks them returns 0 without touching the
  // buffer.
  if (!this->IsOpen() || !this->IsWriteable() || this->IsMapped() || count <= 0)
    return 0;
  const int64_t needed = this->position + count;
  // Computed in 64 bits, so the sum cannot overflow. A write that would pass INT_MAX writes
  // nothing at all.
  if (needed > INT_MAX)
    return 0;
  if (needed > this->capacity)
    this->Reallocate(GrowthCapacity(needed));
  // Seek keeps position at or below size, so a write never leaves a gap of unwritten bytes.
  std::memcpy(this->buffer + this->position, data, static_cast<size_t>(count));
  this->position += count;
  this->size = std::max(this->size, this->position);
  return count;
}

int MemoryStream::Read(void* target, int count)
{
  F_ASSERT(this->IsOpen());
  F_ASSERT(this->IsReadable());
  F_ASSERT(!this->IsMapped());
  if (!this->IsOpen() || !this->IsReadable() || this->IsMapped() || count <= 0 ||
      this->position >= this->size)
    return 0;
  // Copies no more than what remains: size 10, position 7 and count 5 give 3.
  const int copied = static_cast<int>(std::min<int64_t>(count, this->size - this->position));
  std::memcpy(target, this->buffer + this->position, static_cast<size_t>(copied));
  this->position += copied;
  return copied;
}

void MemoryStream::SetSize(int64_t s)
{
  F_ASSERT(this->IsWriteable());
  F_ASSERT(!this->IsMapped());
  F_ASSERT(s >= 0);
  if (!this->IsWriteable() || this->IsMapped() || s < 0)
    return;
  if (s > this->capacity)
    this->Reallocate(s);
  this->size = s;
}

int64_t MemoryStream::GetSize() const
{
  return this->size;
}

int64_t MemoryStream::Seek(int64_t offset, SeekOrigin origin)
{
  F_ASSERT(this->IsOpen());
  F_ASSERT(!this->IsMapped());
  if (!this->IsOpen() || this->IsMapped())
    return -1;
  this->position = ClampedSeekPosition(offset, origin, this->position, this->size);
  return this->position;
}

int64_t MemoryStream::GetPosition() const
{
  return this->position;
}

bool MemoryStream::Eof() const
{
  F_ASSERT(this->IsOpen());
  F_ASSERT(!this->IsMapped());
  // A closed or mapped stream reports end of file.
  return !this->IsOpen() || this->IsMapped() || this->position == this->size;
}

void* MemoryStream::Map()
{
  F_ASSERT(this->IsOpen());
  F_ASSERT(!this->IsMapped());
  if (!this->IsOpen() || this->IsMapped())
    return nullptr;
  // The pointer is null while the capacity is 0. Write, Read, Seek and SetSize refuse while
  // mapped, so the buffer cannot move before Unmap.
  this->isMapped = true;
  return this->buffer;
}

void MemoryStream::Unmap()
{
  F_ASSERT(this->IsOpen());
  F_ASSERT(this->IsMapped());
  this->isMapped = false;
}
} // namespace F::Io
