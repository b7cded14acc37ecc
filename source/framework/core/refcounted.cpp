// Releasing and destroying reference-counted objects.
#include "framework/core/refcounted.h"

#include "framework/core/debug.h"

namespace F
{
Rtti RefCounted::RTTI(nullptr, "RefCounted", FourCC("REFC"), nullptr, static_cast<int>(sizeof(RefCounted)));

const Rtti* RefCounted::GetRtti() const
{
  return &RefCounted::RTTI;
}

RefCounted::~RefCounted()
{
  F_ASSERT(this->refCount == 0);
}

void RefCounted::Release()
{
  F_ASSERT((int) this->refCount > 0);
  // The decrement publishes this thread's writes; the acquire lets the deleting thread see
  // every other holder's.
  if (this->refCount.fetch_sub(1, std::memory_order_acq_rel) == 1)
    delete this;
}
} // namespace F
