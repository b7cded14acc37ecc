// zlib's allocation hooks over the temporary heap.
#include "framework/io/zip/zipalloc.h"

#include "framework/memory/memory.h"

#include <cstring>

namespace F::Io
{
voidpf ZipAlloc(voidpf, uInt items, uInt size)
{
  const size_t bytes = static_cast<size_t>(items) * size;
  void* block = Memory::Alloc(Memory::TempHeap, bytes);
  std::memset(block, 0, bytes);
  return block;
}

void ZipFree(voidpf, voidpf address)
{
  Memory::Free(Memory::TempHeap, address);
}
} // namespace F::Io
