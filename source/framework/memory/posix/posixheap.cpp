// The named heap over the C library's allocator, counting live blocks and bytes.
#include "framework/memory/heap.h"

#include "framework/core/debug.h"

#include <cstdlib>
#include <cstring>
#include <malloc.h>
#include <new>

namespace F::Memory
{
namespace
{
// malloc already aligns to this; larger alignments need the aligned allocator.
constexpr size_t MallocAlignment = alignof(std::max_align_t);

void RaisePeak(std::atomic<uint32_t>& peak, uint32_t value)
{
  uint32_t seen = peak.load(std::memory_order_relaxed);
  while (seen < value && !peak.compare_exchange_weak(seen, value, std::memory_order_relaxed))
  {
  }
}
} // namespace

Heap::Heap(const char* name) : name(name)
{
  F_ASSERT(name != nullptr);
}

Heap::~Heap() = default;

uint32_t Heap::GetAllocCount() const { return this->allocCount.load(std::memory_order_relaxed); }
uint32_t Heap::GetPeakAllocCount() const { return this->peakAllocCount.load(std::memory_order_relaxed); }
uint32_t Heap::GetAllocSize() const { return this->allocSize.load(std::memory_order_relaxed); }
uint32_t Heap::GetPeakAllocSize() const { return this->peakAllocSize.load(std::memory_order_relaxed); }

void Heap::Count(size_t size)
{
  RaisePeak(this->peakAllocCount, this->allocCount.fetch_add(1, std::memory_order_relaxed) + 1);
  const uint32_t bytes = static_cast<uint32_t>(size);
  RaisePeak(this->peakAllocSize, this->allocSize.fetch_add(bytes, std::memory_order_relaxed) + bytes);
}

void Heap::Uncount(size_t size)
{
  this->allocCount.fetch_sub(1, std::memory_order_relaxed);
  this->allocSize.fetch_sub(static_cast<uint32_t>(size), std::memory_order_relaxed);
}

void* Heap::Alloc(size_t size, size_t alignment)
{
  // A zero-byte request still gets a distinct block, as the callers expect.
  const size_t bytes = size != 0 ? size : 1;
  void* block = nullptr;
  if (alignment <= MallocAlignment)
    block = std::malloc(bytes);
  else if (posix_memalign(&block, alignment, bytes) != 0)
    block = nullptr;
  if (block == nullptr)
    throw std::bad_alloc();
  this->Count(malloc_usable_size(block));
  return block;
}

void* Heap::Realloc(void* block, size_t size, size_t alignment)
{
  // Size 0 first: a null block resized to nothing stays null instead of becoming a block
  // that callers, who free by resizing to 0, would never give back.
  if (size == 0)
  {
    this->Free(block);
    return nullptr;
  }
  if (block == nullptr)
    return this->Alloc(size, alignment);
  const size_t oldSize = malloc_usable_size(block);
  void* moved = nullptr;
  if (alignment <= MallocAlignment)
  {
    moved = std::realloc(block, size);
    if (moved == nullptr)
      throw std::bad_alloc();
  }
  else
  {
    // realloc keeps only malloc's alignment, so an over-aligned block moves by hand.
    moved = this->Alloc(size, alignment);
    std::memcpy(moved, block, oldSize < size ? oldSize : size);
    this->Free(block);
    return moved;
  }
  this->Uncount(oldSize);
  this->Count(malloc_usable_size(moved));
  return moved;
}

void Heap::Free(void* block)
{
  if (block == nullptr)
    return;
  this->Uncount(malloc_usable_size(block));
  std::free(block);
}

size_t Heap::Size(void* block) const
{
  return block != nullptr ? malloc_usable_size(block) : 0;
}
} // namespace F::Memory
