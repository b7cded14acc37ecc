// The heap table, allocation by heap type, the global allocation operators and the growth rule.
#include "framework/memory/memory.h"

#include "framework/core/debug.h"
#include "framework/core/system.h"
#include "framework/memory/heap.h"
#include "framework/util/string.h"

#include <climits>
#include <cstddef>
#include <cstdlib>
#include <new>

namespace F::Memory
{
namespace
{
// The C library allocator's own alignment: enough for every type short of over-aligned ones,
// which come through the aligned operator new.
constexpr size_t BlockAlignment = alignof(std::max_align_t);

const char* const HeapNames[NumHeapTypes] = {
  "DefaultHeap", "ObjectHeap", "SmallBlockHeap", "LargeBlockHeap", "ResourceHeap", "TempHeap",
};

Heap* Heaps[NumHeapTypes] = {};
bool isSetup = false;

// Every allocation path sets the heaps up first: the first allocation of the process happens
// in a static initialiser, before the program entry.
inline Heap* Use(HeapType heapType)
{
  if (!System::isSetup)
  {
    Setup();
    System::isSetup = true;
  }
  return Heaps[heapType];
}

bool IsHeapType(HeapType heapType)
{
  const bool valid = (heapType >= 0) && (heapType < NumHeapTypes);
  F_ASSERT((heapType >= 0) && (heapType < NumHeapTypes));
  return valid;
}
} // namespace

void Setup()
{
  F_ASSERT(!isSetup);
  for (int i = 0; i < NumHeapTypes; i++)
  {
    F_ASSERT(Heaps[i] == nullptr);
    // The heap objects come from the C library directly: operator new itself needs them.
    void* place = std::malloc(sizeof(Heap));
    if (place == nullptr)
      throw std::bad_alloc();
    Heaps[i] = new (place) Heap(HeapNames[i]);
    F_ASSERT(Heaps[i] != nullptr);
  }
  isSetup = true;
}

void Shutdown()
{
  F_ASSERT(isSetup);
  for (int i = NumHeapTypes - 1; i >= 0; i--)
  {
    F_ASSERT(Heaps[i] != nullptr);
    Heaps[i]->~Heap();
    std::free(Heaps[i]);
    Heaps[i] = nullptr;
  }
  isSetup = false;
}

Heap* GetHeap(HeapType heapType)
{
  return IsHeapType(heapType) ? Heaps[heapType] : nullptr;
}

void* Alloc(HeapType heapType, size_t size)
{
  if (!IsHeapType(heapType))
    throw std::bad_alloc();
  return Use(heapType)->Alloc(size, BlockAlignment);
}

void* Realloc(HeapType heapType, void* block, size_t size)
{
  if (!IsHeapType(heapType))
    return nullptr;
  return Use(heapType)->Realloc(block, size, BlockAlignment);
}

void Free(HeapType heapType, void* block)
{
  if (!IsHeapType(heapType))
    return;
  Use(heapType)->Free(block);
}

int GrowCapacity(int n)
{
  if (n <= 0)
    return 0;
  if (n < 64)
    return (n & ~7) + 8;
  long long capacity = n >= 4096 ? 4096 : 8;
  while (capacity < n)
    capacity *= 2;
  return capacity > INT_MAX ? INT_MAX : static_cast<int>(capacity);
}

String GetStatistics()
{
  String text;
  for (int i = 0; i < NumHeapTypes; i++)
  {
    const Heap* heap = Use(static_cast<HeapType>(i));
    text.Append(String::FromFormat("%s\n\talloc count: %u peak=%u\n\talloc size [kB]: %.4f peak=%.4f\n",
                                   heap->GetName(), heap->GetAllocCount(), heap->GetPeakAllocCount(),
                                   heap->GetAllocSize() / 1024.0, heap->GetPeakAllocSize() / 1024.0));
  }
  return text;
}
} // namespace F::Memory

// The global operators replace the runtime's for the whole program, linked libraries included,
// so every object lives in the ObjectHeap.
namespace
{
void* NewObject(size_t size, size_t alignment)
{
  return F::Memory::Use(F::Memory::ObjectHeap)->Alloc(size, alignment);
}

void DeleteObject(void* block) noexcept
{
  if (block != nullptr)
    F::Memory::Use(F::Memory::ObjectHeap)->Free(block);
}
} // namespace

void* operator new(size_t size) { return NewObject(size, F::Memory::BlockAlignment); }
void* operator new[](size_t size) { return NewObject(size, F::Memory::BlockAlignment); }
void* operator new(size_t size, std::align_val_t alignment)
{
  return NewObject(size, static_cast<size_t>(alignment));
}
void* operator new[](size_t size, std::align_val_t alignment)
{
  return NewObject(size, static_cast<size_t>(alignment));
}
void* operator new(size_t size, const std::nothrow_t&) noexcept
{
  try
  {
    return NewObject(size, F::Memory::BlockAlignment);
  }
  catch (const std::bad_alloc&)
  {
    return nullptr;
  }
}
void* operator new[](size_t size, const std::nothrow_t& tag) noexcept { return operator new(size, tag); }

void operator delete(void* block) noexcept { DeleteObject(block); }
void operator delete[](void* block) noexcept { DeleteObject(block); }
void operator delete(void* block, size_t) noexcept { DeleteObject(block); }
void operator delete[](void* block, size_t) noexcept { DeleteObject(block); }
void operator delete(void* block, std::align_val_t) noexcept { DeleteObject(block); }
void operator delete[](void* block, std::align_val_t) noexcept { DeleteObject(block); }
void operator delete(void* block, size_t, std::align_val_t) noexcept { DeleteObject(block); }
void operator delete[](void* block, size_t, std::align_val_t) noexcept { DeleteObject(block); }
void operator delete(void* block, const std::nothrow_t&) noexcept { DeleteObject(block); }
void operator delete[](void* block, const std::nothrow_t&) noexcept { DeleteObject(block); }
