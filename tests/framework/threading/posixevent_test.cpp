// Event and Semaphore: manual reset, release of every waiter, the semaphore's maximum.
#include "framework/threading/posix/posixevent.h"
#include "framework/threading/posix/posixsemaphore.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

using F::Threading::Event;
using F::Threading::Semaphore;

TEST(Event, StaysSetUntilReset)
{
  Event event;
  // A new event is not set, so a wait with a zero timeout returns false at once.
  EXPECT_FALSE(event.Wait(0));
  event.Set();
  EXPECT_TRUE(event.Wait(0));
  // Set is not consumed by a successful Wait; the event stays set for the second Wait too.
  EXPECT_TRUE(event.Wait(0));
  event.Reset();
  EXPECT_FALSE(event.Wait(0));
  // After Reset even a wait with a 1 ms timeout finds the event unset.
  EXPECT_FALSE(event.Wait(1));
}

TEST(Event, OneSetReleasesEveryWaiter)
{
  for (int round = 0; round < 200; ++round)
  {
    Event event;
    std::atomic<int> released{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t)
      threads.emplace_back([&] {
        event.Wait();
        ++released;
      });
    event.Set();
    for (auto& thread : threads)
      thread.join();
    EXPECT_EQ(released, 4);
  }
}

TEST(Semaphore, ReleaseBeyondTheMaximumIsRefused)
{
  Semaphore semaphore(0, 3);
  EXPECT_TRUE(semaphore.Release(2));
  // From a count of 2, a Release of 2 would exceed the maximum of 3, so it is refused and the
  // count stays 2, which lets the following Release of 1 succeed.
  EXPECT_FALSE(semaphore.Release(2));
  EXPECT_TRUE(semaphore.Release(1));
  EXPECT_FALSE(semaphore.Release(1));
  // At the maximum even a Release of 0 returns false.
  EXPECT_FALSE(semaphore.Release(0));
  for (int i = 0; i < 3; ++i)
    semaphore.Wait();
  // The three Waits brought the count back to 0, so a Release of the full maximum is accepted.
  EXPECT_TRUE(semaphore.Release(3));
}

TEST(Semaphore, EveryReleasedCountWakesExactlyOneWaiter)
{
  Semaphore semaphore(0, 4096);
  std::atomic<int> taken{0};
  std::vector<std::thread> threads;
  for (int t = 0; t < 4; ++t)
    threads.emplace_back([&] {
      for (int i = 0; i < 5000; ++i)
      {
        semaphore.Wait();
        ++taken;
      }
    });
  // A Release of 10 is refused while it would push the count past 4096, so the loop yields until
  // the waiters have taken enough; 2000 releases of 10 hand out exactly 20000 counts.
  for (int i = 0; i < 4 * 5000; i += 10)
    while (!semaphore.Release(10))
      std::this_thread::yield();
  for (auto& thread : threads)
    thread.join();
  EXPECT_EQ(taken, 4 * 5000);
}
