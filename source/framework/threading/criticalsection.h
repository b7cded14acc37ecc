#pragma once
// A light re-entrant lock for short sections, and the scoped Lock that holds one.
#include <mutex>

namespace F::Threading
{
class CriticalSection
{
public:
  CriticalSection() = default;
  CriticalSection(const CriticalSection&) = delete;
  CriticalSection& operator=(const CriticalSection&) = delete;

  void Enter() { this->mutex.lock(); }
  void Leave() { this->mutex.unlock(); }

private:
  // Re-entrant: the owning thread may enter again, as nested console output does.
  std::recursive_mutex mutex;
};
} // namespace F::Threading
