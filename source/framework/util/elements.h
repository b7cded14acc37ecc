#pragma once
// Element handling shared by the framework's containers: constructing, destroying and moving
// elements in raw storage, and the index error.
#include "framework/util/relocatable.h"

#include <cstring>
#include <new>
#include <type_traits>
#include <utility>

namespace F::Elements
{
/// Reports "index out of bounds" through F::Error and ends the process if the report returns,
/// so that no caller goes on to touch memory outside its container.
[[noreturn]] void IndexOutOfBounds();

template<class T>
void Destroy(T* first, int count)
{
  if constexpr (!std::is_trivially_destructible_v<T>)
  {
    for (int i = count - 1; i >= 0; --i)
      first[i].~T();
  }
}

template<class T>
void ConstructDefault(T* first, int count)
{
  for (int i = 0; i < count; ++i)
    new (first + i) T();
}

template<class T>
void CopyConstruct(T* destination, const T* source, int count)
{
  if constexpr (std::is_trivially_copyable_v<T>)
  {
    if (count > 0)
      std::memcpy(static_cast<void*>(destination), static_cast<const void*>(source), sizeof(T) * count);
  }
  else
  {
    for (int i = 0; i < count; ++i)
      new (destination + i) T(source[i]);
  }
}

/// Moves count live elements from source to destination, which may overlap; afterwards the
/// destination slots are live and the source slots outside them are raw storage.
template<class T>
void Relocate(T* destination, T* source, int count)
{
  if (destination == source || count <= 0)
    return;
  if constexpr (IsBitwiseRelocatable<T>::value)
  {
    std::memmove(static_cast<void*>(destination), static_cast<const void*>(source), sizeof(T) * count);
  }
  else
  {
    static_assert(std::is_nothrow_move_constructible_v<T>,
      "container elements must be bitwise relocatable or have a noexcept move constructor");
    if (destination < source)
    {
      for (int i = 0; i < count; ++i)
      {
        new (destination + i) T(std::move(source[i]));
        source[i].~T();
      }
    }
    else
    {
      for (int i = count - 1; i >= 0; --i)
      {
        new (destination + i) T(std::move(source[i]));
        source[i].~T();
      }
    }
  }
}
} // namespace F::Elements
