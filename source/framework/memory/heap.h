#pragma once
// One named heap with its allocation statistics; the heap table of memory.h owns six of them.
#include <atomic>
#include <cstddef>
#include <cstdint>

namespace F::Memory
{
/// A named heap. Blocks come from the C library's allocator; the heap counts the blocks and
/// bytes it has handed out and not yet taken back, with their peaks.
class Heap
{
public:
  /// @param name the heap's name, a constant text (not null)
  /// The C library's allocator sizes itself and keeps small blocks apart on its own, so the
  /// initial size, maximum size and low-fragmentation wish of the heap table are not needed here.
  explicit Heap(const char* name);
  virtual ~Heap();
  Heap(const Heap&) = delete;
  Heap& operator=(const Heap&) = delete;

  virtual uint32_t GetAllocCount() const;
  virtual uint32_t GetPeakAllocCount() const;
  virtual uint32_t GetAllocSize() const;
  virtual uint32_t GetPeakAllocSize() const;

  /// A block of `size` bytes aligned to at least `alignment` (a power of two); throws
  /// std::bad_alloc when memory is exhausted.
  virtual void* Alloc(size_t size, size_t alignment);
  /// Size 0: frees the block (if any) and returns null; null block: as Alloc; else resizes
  /// (the block may move).
  virtual void* Realloc(void* block, size_t size, size_t alignment);
  virtual void Free(void* block);
  /// The usable size of the block in bytes; 0 for null.
  virtual size_t Size(void* block) const;

  const char* GetName() const { return this->name; }

private:
  void Count(size_t size);
  void Uncount(size_t size);

  const char* name;
  std::atomic<uint32_t> allocCount{0};
  std::atomic<uint32_t> peakAllocCount{0};
  std::atomic<uint32_t> allocSize{0};
  std::atomic<uint32_t> peakAllocSize{0};
};
} // namespace F::Memory
