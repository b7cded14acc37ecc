#pragma once
// IdList<N>: a list of at most N ids held in place, the form in which short id texts are read.
#include "framework/core/debug.h"
#include "framework/util/string.h"
#include "game/db/idtext.h"

template<int N>
class IdList
{
public:
  static constexpr int capacity = N;

  IdList() = default;

  /// Copies min(count, N) ids.
  void Assign(const int* source, int count)
  {
    this->size = count < N ? count : N;
    for (int i = 0; i < this->size; ++i)
      this->ids[i] = source[i];
  }

  /// Reads at most N numbers of an id text; the result of DecodeIds.
  int Decode(const F::String& text)
  {
    this->size = 0;
    return DecodeIds(text, this, N, &IdList::DecodeSink);
  }

  int Size() const { return this->size; }
  bool IsEmpty() const { return this->size == 0; }

  int operator[](int index) const
  {
    F_ASSERT((index >= 0) && (index < this->size));
    return (index >= 0 && index < this->size) ? this->ids[index] : -1;
  }

  /// The same size, and every id of this list occurs in the other.
  bool SameIds(const IdList& other) const
  {
    if (this->size != other.size)
      return false;
    for (int i = 0; i < this->size; ++i)
    {
      if (!other.Contains(this->ids[i]))
        return false;
    }
    return true;
  }

  bool Contains(int id) const
  {
    for (int i = 0; i < this->size; ++i)
    {
      if (this->ids[i] == id)
        return true;
    }
    return false;
  }

  /// The id text; empty when an id is negative.
  F::String ToIdString() const
  {
    F::String text;
    if (!EncodeIds(text, this->ids, this->size))
      return F::String();
    return text;
  }

  /// '[3,8]'.
  F::String ToDebugString() const
  {
    F::String text("[");
    for (int i = 0; i < this->size; ++i)
      text += F::String::FromFormat(i == 0 ? "%d" : ",%d", this->ids[i]);
    return text + "]";
  }

  /// The DecodeIds sink: appends non-negative ids while there is room.
  static void DecodeSink(int id, void* context)
  {
    static_cast<IdList*>(context)->Append(id);
  }

private:
  void Append(int id)
  {
    F_ASSERT(this->size < capacity);
    if (this->size < capacity && id >= 0)
      this->ids[this->size++] = id;
  }

  int size = 0;
  int ids[N] = {};
};
