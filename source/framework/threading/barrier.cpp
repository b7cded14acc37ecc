// Two-phase barrier crossing with the owner's callback between the phases.
#include "framework/threading/barrier.h"

#include "framework/core/debug.h"

namespace F::Threading
{
Barrier::Barrier(ICallable* callback) : callback(callback), owner(std::this_thread::get_id()) {}

void Barrier::AddThread()
{
  const int n = 1;
  F_ASSERT((n > 0) && ((this->numThreads + n) <= MaxThreads));
  F_ASSERT(this->enterCount == 0);
  this->numThreads += n;
  if (this->owner == std::thread::id())
    this->owner = std::this_thread::get_id();
}

void Barrier::Enter()
{
  F_ASSERT(this->enterCount < this->numThreads);
  const int numThreads = this->numThreads;

  // The resets are made by the last thread of a phase while all others wait on a semaphore,
  // and no thread can reach the next phase before every thread has left this one.
  if (++this->enterCount < numThreads)
  {
    this->enterSemaphore.Wait();
  }
  else
  {
    this->leaveCount = 0;
    if (numThreads > 1)
      this->enterSemaphore.Release(numThreads - 1);
  }

  if (std::this_thread::get_id() == this->owner)
  {
    if (this->callback != nullptr)
      this->callback->Call();
    ++this->crossingCount;
  }

  if (++this->leaveCount < numThreads)
  {
    this->leaveSemaphore.Wait();
  }
  else
  {
    this->enterCount = 0;
    if (numThreads > 1)
      this->leaveSemaphore.Release(numThreads - 1);
  }
}
} // namespace F::Threading
