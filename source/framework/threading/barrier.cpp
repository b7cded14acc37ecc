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
  Pass(this->enterCount, this->enterSemaphore, this->leaveCount, numThreads);
  if (std::this_thread::get_id() == this->owner)
  {
    if (this->callback != nullptr)
      this->callback->Call();
    ++this->crossingCount;
  }
  Pass(this->leaveCount, this->leaveSemaphore, this->enterCount, numThreads);
}

void Barrier::Pass(std::atomic<int>& arrivals, Semaphore& gate, std::atomic<int>& otherPhase, int numThreads)
{
  // The last to arrive resets the other phase's count while every other participant waits at
  // this gate, and no thread can reach the other phase before all have passed this one.
  if (++arrivals < numThreads)
  {
    gate.Wait();
  }
  else
  {
    otherPhase = 0;
    if (numThreads > 1)
      gate.Release(numThreads - 1);
  }
}
} // namespace F::Threading
