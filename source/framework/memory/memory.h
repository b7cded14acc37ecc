#pragma once
// The six named heaps, allocation by heap type and the growth rule of every framework container.
#include <cstddef>

namespace F::Memory
{
enum HeapType
{
  DefaultHeap = 0,
  ObjectHeap,
  SmallBlockHeap,
  LargeBlockHeap,
  ResourceHeap,
  TempHeap,
  NumHeapTypes
};

void* Alloc(HeapType heapType, size_t size);
void* Realloc(HeapType heapType, void* block, size_t size);
void Free(HeapType heapType, void* block);

/// The capacity a growing container allocates when it needs room for n elements.
int GrowCapacity(int n);
} // namespace F::Memory
