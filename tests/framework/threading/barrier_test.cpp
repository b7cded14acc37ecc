// Barrier: one callback per crossing on the owner while every other participant is held.
#include "framework/threading/barrier.h"

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <thread>
#include <vector>

using F::Threading::Barrier;

namespace
{
// Checks, from inside the owner's callback, that every other participant has entered the
// current crossing and none has left it.
struct CrossingCheck : F::ICallable
{
  explicit CrossingCheck(int others) : entered(others), left(others)
  {
    for (int t = 0; t < others; ++t)
      this->entered[t] = this->left[t] = -1;
  }

  void Call() override
  {
    ++this->calls;
    if (std::this_thread::get_id() != this->ownerId)
      ++this->foreignCalls;
    for (size_t t = 0; t < this->entered.size(); ++t)
      if (this->entered[t] != this->crossing || this->left[t] != this->crossing - 1)
        ++this->violations;
  }

  std::thread::id ownerId = std::this_thread::get_id();
  std::vector<std::atomic<int>> entered, left;
  int crossing = 0;
  int calls = 0, foreignCalls = 0, violations = 0;
};
} // namespace

TEST(Barrier, CallbackRunsOncePerCrossingOnTheOwnerWhileOthersAreHeld)
{
  const struct { int others, crossings; } cases[] = {{0, 100}, {1, 5000}, {2, 5000}, {7, 2000}};
  for (const auto& c : cases)
  {
    CrossingCheck check(c.others);
    Barrier barrier(&check);
    std::atomic<int> added{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < c.others; ++t)
      threads.emplace_back([&, t] {
        barrier.AddThread();
        ++added;
        while (added != c.others)
          std::this_thread::yield();
        for (int i = 0; i < c.crossings; ++i)
        {
          check.entered[t] = i;
          barrier.Enter();
          check.left[t] = i;
        }
      });
    // Every participant must be added before anyone enters.
    while (added != c.others)
      std::this_thread::yield();
    for (int i = 0; i < c.crossings; ++i)
    {
      check.crossing = i;
      barrier.Enter();
      EXPECT_EQ(barrier.GetCrossingCount(), i + 1);
    }
    for (auto& thread : threads)
      thread.join();
    EXPECT_EQ(check.calls, c.crossings) << "others=" << c.others;
    EXPECT_EQ(check.foreignCalls, 0);
    EXPECT_EQ(check.violations, 0) << "others=" << c.others;
    EXPECT_EQ(barrier.GetNumThreads(), c.others + 1);
  }
}

TEST(Barrier, NoParticipantLeavesBeforeEveryoneHasEntered)
{
  const int threads = 6, crossings = 5000;
  Barrier barrier;
  std::atomic<int> added{0}, violations{0};
  std::vector<std::atomic<int>> arrivals(crossings);
  std::vector<std::thread> workers;
  auto cross = [&] {
    for (int i = 0; i < crossings; ++i)
    {
      ++arrivals[i];
      barrier.Enter();
      if (arrivals[i] != threads + 1)
        ++violations;
    }
  };
  for (int t = 0; t < threads; ++t)
    workers.emplace_back([&] {
      barrier.AddThread();
      ++added;
      while (added != threads)
        std::this_thread::yield();
      cross();
    });
  while (added != threads)
    std::this_thread::yield();
  cross();
  for (auto& worker : workers)
    worker.join();
  EXPECT_EQ(violations, 0);
  EXPECT_EQ(barrier.GetCrossingCount(), crossings);
}

namespace
{
struct CountingCallback : F::ICallable
{
  void Call() override { ++this->calls; }
  std::atomic<int> calls{0};
};
} // namespace

TEST(Barrier, AParticipantThatLeavesNoLongerHoldsTheOwner)
{
  CountingCallback callback;
  Barrier barrier(&callback);
  barrier.AddThread();
  std::thread participant([&] {
    barrier.Enter();
    barrier.RemoveThread();
  });
  barrier.Enter();
  participant.join();
  // Alone again: the owner crosses without waiting for anyone.
  barrier.Enter();
  EXPECT_EQ(barrier.GetNumThreads(), 1);
  EXPECT_EQ(callback.calls, 2);
}

// The owner stops a participant that may be held in the barrier (or busy, or about to enter)
// and waits for it to leave, as the owner of a decoding thread does when its last user goes.
TEST(Barrier, OwnerStopsAParticipantWhereverItStands)
{
  for (int round = 0; round < 300; ++round)
  {
    CountingCallback callback;
    Barrier barrier(&callback);
    std::atomic<bool> stop{false}, left{false};
    std::atomic<int> turns{0};
    barrier.AddThread();
    std::thread participant([&] {
      while (!stop)
      {
        ++turns;
        barrier.Enter();
      }
      barrier.RemoveThread();
      left = true;
    });
    for (int i = 0; i < round % 4; ++i)
      barrier.Enter();
    if (round % 3 == 0)
      while (turns == round % 4)
        std::this_thread::yield();
    const int drawn = callback.calls;
    stop = true;
    while (!left)
      barrier.EnterWithoutCallback();
    participant.join();
    EXPECT_EQ(callback.calls, drawn) << "a crossing without callback ran it";
    EXPECT_EQ(barrier.GetNumThreads(), 1);
    barrier.Enter();
  }
}
