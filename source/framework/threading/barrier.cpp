// Barrier crossing: the owner waits for every participant, runs the callback and then opens
// the crossing; the others wait for the crossing to open.
#include "framework/threading/barrier.h"

#include "framework/core/debug.h"

namespace F::Threading
{
// The constructing thread becomes the owner, and numThreads starts at 1 to count it as the first
// participant.
Barrier::Barrier(ICallable* callback) : callback(callback), owner(std::this_thread::get_id()) {}

void Barrier::AddThread()
{
  std::lock_guard<std::mutex> lock(this->mutex);
  F_ASSERT((this->numThreads + 1) <= MaxThreads);
  F_ASSERT(!this->ownerInside && "AddThread while the owner is inside the barrier");
  ++this->numThreads;
  if (this->owner == std::thread::id())
    this->owner = std::this_thread::get_id();
}

void Barrier::RemoveThread()
{
  std::lock_guard<std::mutex> lock(this->mutex);
  F_ASSERT(std::this_thread::get_id() != this->owner && "the owner cannot leave its barrier");
  F_ASSERT(this->numThreads > 1 && "RemoveThread without a participant to remove");
  --this->numThreads;
  // Wakes an owner waiting in Cross so it re-checks against the smaller count. With 3 participants
  // and 2 arrived, one removal leaves 2 >= 2 and the owner crosses.
  this->arrivedCondition.notify_all();
}

void Barrier::Dismiss()
{
  std::lock_guard<std::mutex> lock(this->mutex);
  F_ASSERT(std::this_thread::get_id() == this->owner && this->ownerInside && "Dismiss outside the owner's callback");
  F_ASSERT(this->numThreads > 1 && "Dismiss without a participant to dismiss");
  --this->numThreads;
  // Lowering both counts keeps arrivals equal to numThreads during the callback. The dismissed
  // thread still leaves when the generation moves on.
  --this->arrivals;
}

bool Barrier::IsOwnerInside()
{
  std::lock_guard<std::mutex> lock(this->mutex);
  return std::this_thread::get_id() == this->owner && this->ownerInside;
}

void Barrier::Enter() { this->Cross(true); }

void Barrier::EnterWithoutCallback()
{
  F_ASSERT(std::this_thread::get_id() == this->owner && "EnterWithoutCallback off the owner's thread");
  this->Cross(false);
}

void Barrier::Cross(bool runCallback)
{
  std::unique_lock<std::mutex> lock(this->mutex);
  // More arrivals than participants means a thread entered without AddThread or entered twice.
  F_ASSERT(this->arrivals < this->numThreads);
  ++this->arrivals;
  if (std::this_thread::get_id() != this->owner)
  {
    // A non-owner waits for the generation to change, not for a flag, so spurious wake-ups and the
    // next crossing's reset of arrivals cannot release it early.
    const int64_t crossing = this->generation;
    // Lets the owner re-check its arrival count.
    this->arrivedCondition.notify_all();
    this->crossedCondition.wait(lock, [&] { return this->generation != crossing; });
    return;
  }
  F_ASSERT(!this->ownerInside && "the owner entered its barrier twice");
  this->ownerInside = true;
  // The predicate also covers participants that arrived before the owner.
  this->arrivedCondition.wait(lock, [&] { return this->arrivals >= this->numThreads; });
  // The others stay held until the generation moves on, so the callback runs while all wait.
  if (runCallback && this->callback != nullptr)
  {
    // The callback runs without the lock because Dismiss and IsOwnerInside take this non-recursive
    // mutex and would deadlock.
    lock.unlock();
    this->callback->Call();
    lock.lock();
  }
  if (runCallback)
    ++this->crossingCount;
  this->arrivals = 0;
  ++this->generation;
  this->ownerInside = false;
  this->crossedCondition.notify_all();
}
} // namespace F::Threading
