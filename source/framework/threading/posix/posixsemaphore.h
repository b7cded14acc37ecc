#pragma once
// A counting semaphore with a maximum count, as the barrier's two phases use it.
#include <condition_variable>
#include <mutex>

namespace F::Threading
{
class Semaphore
{
public:
  Semaphore(int initialCount, int maximumCount);
  Semaphore(const Semaphore&) = delete;
  Semaphore& operator=(const Semaphore&) = delete;

  /// Adds count to the semaphore; false (and no change) if that would pass the maximum.
  bool Release(int count);
  /// Waits without time limit until the count is above 0, then takes one.
  void Wait();

private:
  std::mutex mutex;
  std::condition_variable available;
  int count;
  const int maximumCount;
};
} // namespace F::Threading
