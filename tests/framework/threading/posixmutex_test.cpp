// Mutex and MutexLock: exclusion under contention, re-entry and the ownership check.
#include "framework/threading/contention.h"
#include "framework/threading/posix/posixmutex.h"

#include <gtest/gtest.h>

#include <thread>

using F::Threading::Mutex;
using F::Threading::MutexLock;

TEST(Mutex, ExcludesConcurrentWriters)
{
  Mutex mutex;
  const long count = Contention::Count([&](long& counter) {
    MutexLock lock(&mutex);
    ++counter;
  });
  EXPECT_EQ(count, Contention::Threads * Contention::IncrementsEach);
}

TEST(Mutex, OwnerMayLockAgainAndOthersGetItAfterTheLastUnlock)
{
  Mutex mutex;
  mutex.Lock();
  mutex.Lock();
  mutex.Unlock();
  mutex.Unlock();
  bool taken = false;
  std::thread other([&] {
    MutexLock lock(&mutex);
    taken = true;
  });
  other.join();
  EXPECT_TRUE(taken);
}

TEST(MutexLock, EarlyUnlockIsNotRepeatedAtDestruction)
{
  Mutex mutex;
  {
    MutexLock lock(&mutex);
    lock.Unlock();
    lock.Unlock();
  }
  // A second release would have failed the ownership assertion above; the mutex is free now.
  std::thread other([&] { MutexLock lock(&mutex); });
  other.join();
}

TEST(MutexLock, NullMutexIsIgnored)
{
  MutexLock lock(nullptr);
  lock.Unlock();
}

TEST(MutexDeathTest, UnlockByNonOwnerIsAnAssertion)
{
  EXPECT_DEATH(
      {
        Mutex mutex;
        mutex.Unlock();
      },
      "Assertion\\(result == 0\\) failed");
}
