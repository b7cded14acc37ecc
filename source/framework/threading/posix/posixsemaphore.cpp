// Counting semaphore on a standard mutex and condition variable.
#include "framework/threading/posix/posixsemaphore.h"

namespace F::Threading
{
Semaphore::Semaphore(int initialCount, int maximumCount) : count(initialCount), maximumCount(maximumCount) {}

bool Semaphore::Release(int count)
{
  std::lock_guard<std::mutex> lock(this->mutex);
  // Written as a subtraction so that adding cannot overflow. With a maximum of 4 and a count of 3,
  // Release(2) is refused because 2 > 1.
  if (count <= 0 || count > this->maximumCount - this->count)
    return false;
  this->count += count;
  // One unit wakes one waiter. More units wake all of them, and each re-checks the count.
  if (count == 1)
    this->available.notify_one();
  else
    this->available.notify_all();
  return true;
}

void Semaphore::Wait()
{
  std::unique_lock<std::mutex> lock(this->mutex);
  // The predicate guards against spurious wake-ups and waiters that lose the race for the count.
  this->available.wait(lock, [this] { return this->count > 0; });
  --this->count;
}
} // namespace F::Threading
