#pragma once
// A reusable barrier for a changing set of threads; its owner runs a callback while every other
// participant is held.
#include "framework/core/icallable.h"

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <mutex>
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

  /// Adds one participant (the calling thread, or a thread about to be started for it); call it
  /// before that thread's first Enter, while the owner is not inside the barrier.
  void AddThread();
  /// The calling participant leaves for good; it must not be inside the barrier. An owner waiting
  /// for it crosses without it.
  void RemoveThread();
  /// Blocks until every participant has entered; the owner then runs the callback, and no
  /// participant leaves before it has returned.
  void Enter();
  /// Owner only: one crossing without the callback. The owner uses it while it waits for a
  /// participant to stop, which may be held in the barrier until the owner comes.
  void EnterWithoutCallback();
  /// Owner only, inside its callback: one participant held in this crossing leaves the barrier
  /// when the crossing ends, without a RemoveThread of its own.
  void Dismiss();
  /// Whether the calling thread is the owner and inside its callback.
  bool IsOwnerInside();

  int GetNumThreads() const { return this->numThreads.load(); }
  /// The number of completed crossings, counted by the owner after each callback.
  int64_t GetCrossingCount() const { return this->crossingCount.load(); }

private:
  void Cross(bool runCallback);

  std::mutex mutex;
  std::condition_variable arrivedCondition;
  std::condition_variable crossedCondition;
  std::atomic<int> numThreads{1};
  /// Participants inside the current crossing, the owner included.
  int arrivals = 0;
  /// Counts crossings; a held participant leaves when it changes.
  int64_t generation = 0;
  bool ownerInside = false;
  std::atomic<int64_t> crossingCount{0};
  ICallable* callback;
  std::thread::id owner;
};
} // namespace F::Threading
