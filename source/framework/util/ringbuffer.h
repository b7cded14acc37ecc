#pragma once
// F::RingBuffer: a fixed-capacity ring over an array; the newest element overwrites the oldest.
#include "framework/core/debug.h"
#include "framework/util/array.h"

namespace F
{
template<class T>
class RingBuffer
{
public:
  /// An empty ring with room for `capacity` elements; a capacity below 1 ignores additions.
  explicit RingBuffer(int capacity = 0) { this->elements.Fill(capacity, T()); }

  int Size() const { return this->size; }
  int Capacity() const { return this->elements.Size(); }

  void Add(const T& value)
  {
    const int capacity = this->elements.Size();
    if (capacity < 1)
      return;
    this->elements[(this->start + this->size) % capacity] = value;
    if (this->size < capacity)
      ++this->size;
    else
      this->start = (this->start + 1) % capacity;
  }

  /// Logical index 0 is the oldest element.
  T& operator[](int index)
  {
    F_ASSERT((index >= 0) && (index < this->size));
    return this->elements[(this->start + index) % this->elements.Size()];
  }

  const T& operator[](int index) const
  {
    F_ASSERT((index >= 0) && (index < this->size));
    return this->elements.At((this->start + index) % this->elements.Size());
  }

  /// The logical index of the first element equal to value, else -1.
  int IndexOf(const T& value) const
  {
    for (int i = 0; i < this->size; ++i)
    {
      if ((*this)[i] == value)
        return i;
    }
    return -1;
  }

  /// Removes one element; the later ones move one position down.
  void EraseIndex(int index)
  {
    F_ASSERT((index >= 0) && (index < this->size));
    for (int i = index; i < this->size - 1; ++i)
      (*this)[i] = (*this)[i + 1];
    --this->size;
  }

private:
  int size = 0;
  int start = 0;
  Array<T> elements;
};

template<class T>
struct IsBitwiseRelocatable<RingBuffer<T>> : std::true_type
{
};
} // namespace F
