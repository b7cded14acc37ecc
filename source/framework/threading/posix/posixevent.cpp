// Manual-reset event on a standard mutex and condition variable.
#include "framework/threading/posix/posixevent.h"

#include <chrono>

namespace F::Threading
{
// Manual reset: the flag stays set, and notify_all releases every waiter until Reset.
void Event::Set()
{
  std::lock_guard<std::mutex> lock(this->mutex);
  this->signalled = true;
  this->changed.notify_all();
}

void Event::Reset()
{
  std::lock_guard<std::mutex> lock(this->mutex);
  this->signalled = false;
}

void Event::Wait()
{
  std::unique_lock<std::mutex> lock(this->mutex);
  // The predicate returns at once if Set came first and ignores spurious wake-ups.
  this->changed.wait(lock, [this] { return this->signalled; });
}

bool Event::Wait(int timeoutMs)
{
  if (timeoutMs < 0)
  {
    this->Wait();
    return true;
  }
  std::unique_lock<std::mutex> lock(this->mutex);
  // wait_for returns the predicate's value, so a Set that lands as the time runs out still gives
  // true. A timeout of 0 only checks the flag.
  return this->changed.wait_for(lock, std::chrono::milliseconds(timeoutMs), [this] { return this->signalled; });
}
} // namespace F::Threading
