#pragma once
// The base class of every shared object: an interlocked reference count, deleted at zero.
#include "framework/core/rtti.h"

#include <atomic>

namespace F
{
/// Objects start with count 0; the first Ptr that takes one adds the first reference, and the
/// release that brings the count back to 0 deletes the object.
class RefCounted
{
public:
  static Rtti RTTI;
  /// The record of the object's class; every registered class overrides it.
  virtual const Rtti* GetRtti() const;

  RefCounted(const RefCounted&) = delete;
  RefCounted& operator=(const RefCounted&) = delete;

  void AddRef() { this->refCount.fetch_add(1, std::memory_order_relaxed); }
  /// Drops one reference and deletes the object when it was the last.
  void Release();
  int GetRefCount() const { return this->refCount.load(std::memory_order_relaxed); }

protected:
  RefCounted() = default;
  /// Asserts that no reference is left.
  virtual ~RefCounted();

private:
  std::atomic<int> refCount{0};
};
} // namespace F
