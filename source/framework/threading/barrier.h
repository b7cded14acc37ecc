#pragma once
// A reusable two-phase barrier for a fixed set of threads; its owner runs a callback between
// the phases while every other participant is held.
#include "framework/core/icallable.h"
#include "framework/threading/posix/posixsemaphore.h"

#include <atomic>
#include <cstdint>
#include <thread>

namespace F::Threading
{
class Barrier
{
public:
  static constexpr int MaxThreads = 4096;

  /// The constructing thread is the owner and the first participant; callback may be null.
  explicit Barrier(ICallable* callback = nullptr);
  Barrier(const Barrier&) = delete;
  Barrier& operator=(const Barrier&) = delete;

  /// Adds the calling thread as a participant; call once before its first Enter, while no
  /// thread is inside the barrier.
  void AddThread();
  /// Blocks until every participant has entered; the owner then runs the callback, and no
  /// participant leaves before it has returned.
  void Enter();

  int GetNumThreads() const { return this->numThreads.load(); }
  /// The number of completed crossings, counted by the owner after each callback.
  int64_t GetCrossingCount() const { return this->crossingCount.load(); }

private:
  /// One phase: waits until numThreads have arrived, the last one opening the gate.
  static void Pass(std::atomic<int>& arrivals, Semaphore& gate, std::atomic<int>& otherPhase, int numThreads);

  std::atomic<int> numThreads{1};
  std::atomic<int> enterCount{0};
  std::atomic<int> leaveCount{0};
  std::atomic<int64_t> crossingCount{0};
  Semaphore enterSemaphore{0, MaxThreads};
  Semaphore leaveSemaphore{0, MaxThreads};
  ICallable* callback;
  std::thread::id owner;
};
} // namespace F::Threading
