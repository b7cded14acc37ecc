#pragma once
// The intrusive smart pointer that holds one reference to a RefCounted object.
#include "framework/core/debug.h"

#include <utility>

namespace F
{
/// Holds null or one reference to an object of a class derived from RefCounted.
template <class T>
class Ptr
{
public:
  Ptr() = default;
  Ptr(T* object) : ptr(object) { this->Acquire(); }
  Ptr(const Ptr& other) : ptr(other.ptr) { this->Acquire(); }
  Ptr(Ptr&& other) noexcept : ptr(std::exchange(other.ptr, nullptr)) {}
  /// From a Ptr to a derived class.
  template <class U>
  Ptr(const Ptr<U>& other) : ptr(other.Get()) { this->Acquire(); }
  ~Ptr() { this->Clear(); }

  Ptr& operator=(T* object)
  {
    if (object != this->ptr)
    {
      T* old = this->ptr;
      this->ptr = object;
      this->Acquire();
      if (old != nullptr)
        old->Release();
    }
    return *this;
  }
  Ptr& operator=(const Ptr& other) { return *this = other.ptr; }
  Ptr& operator=(Ptr&& other) noexcept
  {
    if (this != &other)
    {
      this->Clear();
      this->ptr = std::exchange(other.ptr, nullptr);
    }
    return *this;
  }

  /// Releases the held object, if any, and leaves this null.
  void Clear()
  {
    if (this->ptr != nullptr)
      std::exchange(this->ptr, nullptr)->Release();
  }

  T* operator->() const
  {
    F_ASSERT(this->ptr != nullptr);
    return this->ptr;
  }
  T& operator*() const
  {
    F_ASSERT(this->ptr != nullptr);
    return *this->ptr;
  }
  bool IsValid() const { return this->ptr != nullptr; }
  /// The raw pointer; null when empty.
  T* Get() const { return this->ptr; }

  template <class U>
  bool operator==(const Ptr<U>& other) const { return this->ptr == other.Get(); }
  template <class U>
  bool operator!=(const Ptr<U>& other) const { return this->ptr != other.Get(); }
  bool operator==(const T* other) const { return this->ptr == other; }
  bool operator!=(const T* other) const { return this->ptr != other; }

private:
  void Acquire()
  {
    if (this->ptr != nullptr)
      this->ptr->AddRef();
  }

  T* ptr = nullptr;
};
} // namespace F
