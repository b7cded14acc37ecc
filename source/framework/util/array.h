#pragma once
// F::Array: the framework's dynamic array, a value type with copy-on-write storage.
//
// An array holds one pointer to a block: a small header (capacity, size, reference count)
// followed by the element slots. Copies share the block and count it with interlocked
// operations; every change, and every writable access, first gives the changed array a
// private block ("detach"). All empty arrays share one static block that is never changed
// or freed. Elements must be bitwise relocatable (see relocatable.h) or have a noexcept move
// constructor: a private block grows in place by the heap's reallocation only for the former.
#include "framework/core/debug.h"
#include "framework/memory/memory.h"
#include "framework/util/elements.h"
#include "framework/util/relocatable.h"

#include <atomic>
#include <cstddef>
#include <cstdint>

namespace F
{
struct ArrayHeader
{
  int32_t capacity;
  int32_t size;
  std::atomic<int32_t> refCount;
};

/// The block of every empty array: capacity 0, size 0, one reference held by itself.
extern ArrayHeader* const EmptyArrayBlock;

template<class T>
class Array
{
public:
  using Iterator = T*;
  using ConstIterator = const T*;

  Array() : data(TakeEmpty()) {}

  /// An empty array with exactly the given capacity.
  explicit Array(int capacity) : data(TakeEmpty())
  {
    F_ASSERT(capacity >= 0);
    this->Reallocate(capacity, 0);
  }

  /// size copies of value, with room for Memory::GrowCapacity(size) elements.
  Array(int size, const T& value) : data(TakeEmpty())
  {
    F_ASSERT(size >= 0);
    this->Fill(size, value);
  }

  Array(const Array& other) : data(other.data) { this->data->refCount.fetch_add(1, std::memory_order_relaxed); }

  Array(Array&& other) noexcept : data(other.data) { other.data = TakeEmpty(); }

  ~Array() { ReleaseData(this->data); }

  Array& operator=(const Array& other)
  {
    if (this->data != other.data)
    {
      other.data->refCount.fetch_add(1, std::memory_order_relaxed);
      ReleaseData(this->data);
      this->data = other.data;
    }
    return *this;
  }

  Array& operator=(Array&& other) noexcept
  {
    if (this != &other)
    {
      ReleaseData(this->data);
      this->data = other.data;
      other.data = TakeEmpty();
    }
    return *this;
  }

  int Size() const { return this->data->size; }
  int Capacity() const { return this->data->capacity; }
  bool IsEmpty() const { return this->data->size == 0; }

  /// Makes the array empty; it gives its block back.
  void Clear()
  {
    ReleaseData(this->data);
    this->data = TakeEmpty();
  }

  /// The one primitive behind growing, shrinking and detaching: afterwards the array owns a
  /// private block of exactly `capacity` slots holding its first `size` elements, new slots
  /// default-constructed. A capacity of 0 takes the shared empty block.
  void Reallocate(int capacity, int size);

  /// Exactly `num` slots; num must not be below the size.
  void Reserve(int num)
  {
    F_ASSERT(num >= 0);
    this->Reallocate(num, this->Size());
  }

  /// size copies of value (a negative size keeps the current size).
  void Fill(int size, const T& value)
  {
    if (size < 0)
      size = this->Size();
    const T copy(value);
    this->Reallocate(Memory::GrowCapacity(size), size);
    T* elements = Elements(this->data);
    for (int i = 0; i < size; ++i)
      elements[i] = copy;
  }

  void Append(const T& value)
  {
    if (this->data->size == this->data->capacity || IsShared(this->data))
    {
      // The value may live in the block that is about to move or be released.
      T copy(value);
      this->MakeRoom(1);
      new (Elements(this->data) + this->data->size) T(std::move(copy));
    }
    else
    {
      new (Elements(this->data) + this->data->size) T(value);
    }
    ++this->data->size;
  }

  /// Inserts value before the element at `it`; returns the new element's iterator.
  Iterator Insert(ConstIterator it, const T& value)
  {
    const int index = static_cast<int>(it - Elements(this->data));
    F_ASSERT(index >= 0);
    F_ASSERT(index <= this->data->size);
    Guard(index >= 0 && index <= this->data->size);
    T copy(value);
    if (this->data->size == this->data->capacity || IsShared(this->data))
      this->MakeRoom(1);
    T* elements = Elements(this->data);
    Elements::Relocate(elements + index + 1, elements + index, this->data->size - index);
    new (elements + index) T(std::move(copy));
    ++this->data->size;
    return elements + index;
  }

  /// Inserts every element of other before `it`; returns the iterator at the insertion point.
  Iterator InsertArray(ConstIterator it, const Array& other)
  {
    const int index = static_cast<int>(it - Elements(this->data));
    F_ASSERT(index >= 0);
    F_ASSERT(index <= this->data->size);
    Guard(index >= 0 && index <= this->data->size);
    // Holding the source keeps its elements alive when it is this array's own block.
    const Array source(other);
    const int n = source.Size();
    if (n == 0)
    {
      this->Detach();
      return Elements(this->data) + index;
    }
    if (this->data->capacity < this->data->size + n || IsShared(this->data))
      this->Reallocate(Memory::GrowCapacity(this->data->size + n), this->data->size);
    T* elements = Elements(this->data);
    Elements::Relocate(elements + index + n, elements + index, this->data->size - index);
    Elements::CopyConstruct(elements + index, Elements(source.data), n);
    this->data->size += n;
    return elements + index;
  }

  /// Inserts value before the first element that is not less than it (ascending order).
  void InsertSorted(const T& value);

  /// Removes [from, to); returns the iterator at from.
  Iterator EraseRange(ConstIterator from, ConstIterator to)
  {
    const ptrdiff_t fromIndex = from - Elements(this->data);
    const ptrdiff_t toIndex = to - Elements(this->data);
    this->Detach();
    T* elements = Elements(this->data);
    T* f = elements + fromIndex;
    T* t = elements + toIndex;
    if (!(f >= elements))
      AssertionFailed("from >= this->data->elements", __FILE__, __LINE__);
    F_ASSERT(f <= t);
    const int num = static_cast<int>(toIndex);
    F_ASSERT(num <= this->data->size);
    Guard(f >= elements && f <= t && num <= this->data->size);
    const int count = static_cast<int>(t - f);
    Elements::Destroy(f, count);
    Elements::Relocate(f, t, this->data->size - num);
    this->data->size -= count;
    return f;
  }

  void EraseIndex(int index)
  {
    this->CheckIndex(index);
    const T* elements = Elements(this->data);
    this->EraseRange(elements + index, elements + index + 1);
  }

  void RemoveBack() { this->EraseIndex(this->Size() - 1); }

  /// Removes the first element equal to value; false when there is none.
  bool Remove(const T& value)
  {
    const int index = this->IndexOf(value);
    if (index == -1)
      return false;
    this->EraseIndex(index);
    return true;
  }

  T PopFront()
  {
    F_ASSERT(!this->IsEmpty());
    Guard(!this->IsEmpty());
    T front(Elements(this->data)[0]);
    this->EraseIndex(0);
    return front;
  }

  T& operator[](int index)
  {
    this->CheckIndex(index);
    this->Detach();
    return Elements(this->data)[index];
  }

  const T& operator[](int index) const { return this->At(index); }

  const T& At(int index) const
  {
    this->CheckIndex(index);
    return Elements(this->data)[index];
  }

  T& Front()
  {
    F_ASSERT(!this->IsEmpty());
    Guard(!this->IsEmpty());
    this->Detach();
    return Elements(this->data)[0];
  }

  const T& Front() const
  {
    F_ASSERT(!this->IsEmpty());
    Guard(!this->IsEmpty());
    return Elements(this->data)[0];
  }

  T& Back()
  {
    F_ASSERT(!this->IsEmpty());
    Guard(!this->IsEmpty());
    this->Detach();
    return Elements(this->data)[this->data->size - 1];
  }

  const T& Back() const
  {
    F_ASSERT(!this->IsEmpty());
    Guard(!this->IsEmpty());
    return Elements(this->data)[this->data->size - 1];
  }

  /// The first index whose element equals value, else -1.
  int IndexOf(const T& value) const
  {
    const T* elements = Elements(this->data);
    for (int i = 0; i < this->data->size; ++i)
    {
      if (elements[i] == value)
        return i;
    }
    return -1;
  }

  bool Contains(const T& value) const { return this->IndexOf(value) != -1; }

  /// Writable iteration detaches first; read through a const array to keep the block shared.
  Iterator begin()
  {
    this->Detach();
    return Elements(this->data);
  }
  Iterator end()
  {
    this->Detach();
    return Elements(this->data) + this->data->size;
  }
  ConstIterator begin() const { return Elements(this->data); }
  ConstIterator end() const { return Elements(this->data) + this->data->size; }

private:
  static_assert(alignof(T) <= alignof(std::max_align_t), "over-aligned array elements");

  static constexpr size_t ElementOffset = (sizeof(ArrayHeader) + alignof(T) - 1) / alignof(T) * alignof(T);

  static T* Elements(ArrayHeader* block)
  {
    return reinterpret_cast<T*>(reinterpret_cast<char*>(block) + ElementOffset);
  }

  static ArrayHeader* TakeEmpty()
  {
    EmptyArrayBlock->refCount.fetch_add(1, std::memory_order_relaxed);
    return EmptyArrayBlock;
  }

  /// A block with a count above 1 has other holders (the empty block always has itself).
  static bool IsShared(const ArrayHeader* block) { return block->refCount.load(std::memory_order_acquire) != 1; }

  static ArrayHeader* AllocBlock(int capacity)
  {
    void* memory = Memory::Alloc(Memory::DefaultHeap, ElementOffset + sizeof(T) * static_cast<size_t>(capacity));
    return new (memory) ArrayHeader{capacity, 0, {1}};
  }

  static void FreeBlock(ArrayHeader* block)
  {
    Elements::Destroy(Elements(block), block->size);
    Memory::Free(Memory::DefaultHeap, block);
  }

  static void ReleaseData(ArrayHeader* block)
  {
    if (block->refCount.fetch_sub(1, std::memory_order_acq_rel) == 1)
      FreeBlock(block);
  }

  /// Stops before memory is touched when a failed assertion has returned (an assertion
  /// returns while the console exists but is not open).
  static void Guard(bool valid)
  {
    if (!valid)
      Elements::IndexOutOfBounds();
  }

  void CheckIndex(int index) const
  {
    if (index < 0 || index >= this->data->size)
      Elements::IndexOutOfBounds();
  }

  void Detach()
  {
    if (IsShared(this->data))
      this->Reallocate(this->data->capacity, this->data->size);
  }

  /// Room for n more elements in a private block, growing by Memory::GrowCapacity.
  void MakeRoom(int n) { this->Reallocate(Memory::GrowCapacity(this->data->size + n), this->data->size); }

  ArrayHeader* data;
};

template<class T>
void Array<T>::Reallocate(int capacity, int size)
{
  F_ASSERT(size <= capacity);
  F_ASSERT(size >= 0);
  ArrayHeader* old = this->data;
  if (capacity == 0)
  {
    this->data = TakeEmpty();
    ReleaseData(old);
    return;
  }
  const bool shared = IsShared(old);
  if (!shared && size < old->size)
  {
    Elements::Destroy(Elements(old) + size, old->size - size);
    old->size = size;
  }
  if (shared || capacity != old->capacity)
  {
    ArrayHeader* block;
    if (shared)
    {
      block = AllocBlock(capacity);
      const int kept = size < old->size ? size : old->size;
      Elements::CopyConstruct(Elements(block), Elements(old), kept);
      block->size = kept;
    }
    else if constexpr (IsBitwiseRelocatable<T>::value)
    {
      void* memory = Memory::Realloc(Memory::DefaultHeap, old, ElementOffset + sizeof(T) * static_cast<size_t>(capacity));
      block = static_cast<ArrayHeader*>(memory);
      block->capacity = capacity;
    }
    else
    {
      block = AllocBlock(capacity);
      Elements::Relocate(Elements(block), Elements(old), old->size);
      block->size = old->size;
      old->size = 0;
      FreeBlock(old);
    }
    this->data = block;
  }
  ArrayHeader* block = this->data;
  if (block->size < size)
  {
    Elements::ConstructDefault(Elements(block) + block->size, size - block->size);
    block->size = size;
  }
  if (shared)
    ReleaseData(old);
}

template<class T>
void Array<T>::InsertSorted(const T& value)
{
  if (this->IsEmpty())
  {
    this->Append(value);
    return;
  }
  this->Detach();
  const T* elements = Elements(this->data);
  if (value < elements[0])
  {
    this->Insert(elements, value);
    return;
  }
  if (elements[this->data->size - 1] < value)
  {
    this->Append(value);
    return;
  }
  int first = 0;
  int count = this->data->size;
  while (count > 0)
  {
    const int half = count / 2;
    if (elements[first + half] < value)
    {
      first += half + 1;
      count -= half + 1;
    }
    else
    {
      count = half;
    }
  }
  this->Insert(elements + first, value);
}

template<class T>
struct IsBitwiseRelocatable<Array<T>> : std::true_type
{
};
} // namespace F
