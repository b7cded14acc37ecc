#pragma once
// Scoped holder of a critical section: entered at construction, left at destruction.
#include "framework/core/debug.h"
#include "framework/threading/criticalsection.h"

namespace F::Threading
{
class Lock
{
public:
  explicit Lock(CriticalSection* criticalSection) : criticalSection(criticalSection)
  {
    F_ASSERT(this->criticalSection != nullptr);
    this->criticalSection->Enter();
  }
  ~Lock() { this->criticalSection->Leave(); }
  Lock(const Lock&) = delete;
  Lock& operator=(const Lock&) = delete;

private:
  CriticalSection* criticalSection;
};
} // namespace F::Threading
