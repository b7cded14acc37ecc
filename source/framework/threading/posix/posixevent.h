#pragma once
// A manual-reset event: once set it releases every waiter until it is reset.
#include <condition_variable>
#include <mutex>

namespace F::Threading
{
class Event
{
public:
  Event() = default;
  Event(const Event&) = delete;
  Event& operator=(const Event&) = delete;

  void Set();
  void Reset();
  /// Waits without time limit until the event is set.
  void Wait();
  /// Waits at most timeoutMs milliseconds (negative: no limit); true if the event is set.
  bool Wait(int timeoutMs);

private:
  std::mutex mutex;
  std::condition_variable changed;
  bool signalled = false;
};
} // namespace F::Threading
