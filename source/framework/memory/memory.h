#pragma once
// The six named heaps, allocation by heap type and the growth rule of every framework container.
#include <cstddef>

namespace F
{
class String;
}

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

class Heap;

/// Creates the six heaps; runs once, lazily, from the first allocation of the process.
void Setup();
/// Destroys the six heaps; only the process exit calls it, right before the process ends.
void Shutdown();
/// The heap of the given type (null before Setup).
Heap* GetHeap(HeapType heapType);

/// A block of `size` bytes from the heap; never null (exhausted memory throws std::bad_alloc).
void* Alloc(HeapType heapType, size_t size);
/// Resizes `block` (null: allocates; size 0: frees and returns null). The block may move.
void* Realloc(HeapType heapType, void* block, size_t size);
/// Returns `block` (null allowed) to the heap it came from.
void Free(HeapType heapType, void* block);

/// The capacity a growing container allocates when it needs room for n elements.
int GrowCapacity(int n);

/// One block per heap in heap-type order: its name, live and peak block counts, and live and
/// peak sizes in kB.
String GetStatistics();
} // namespace F::Memory
