#pragma once
// A condition variable used with a Mutex whose waiters wake in order of thread priority.
#include "framework/threading/posix/posixevent.h"
#include "framework/threading/posix/posixmutex.h"
#include "framework/util/array.h"
#include "framework/util/linkedlist.h"

namespace F::Threading
{
class Condition
{
public:
  Condition() = default;
  ~Condition();
  Condition(const Condition&) = delete;
  Condition& operator=(const Condition&) = delete;

  /// Releases the caller's locked mutex while waiting at most timeoutMs milliseconds (negative:
  /// no limit) and takes it again before returning. True if a Signal or Broadcast woke the call.
  bool Wait(Mutex* mutex, int timeoutMs = -1);
  /// Wakes the first waiter not yet signalled: the highest priority, the earliest among equals.
  void Signal();
  /// Wakes every waiter.
  void Broadcast();

private:
  struct Waiter
  {
    Event event;
    int priority = 0;
    bool signalled = false;
  };

  /// Signals the first waiter not yet signalled, or all of them.
  void SignalWaiters(bool all);
  Waiter* AddWaiter();
  /// Takes the waiter out of the queue; returns whether it was signalled.
  bool RemoveWaiter(Waiter* waiter);

  Mutex mutex;
  LinkedList<Waiter*> waiterQueue;
  Array<Waiter*> freeWaiters;
};
} // namespace F::Threading
