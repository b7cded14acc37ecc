// CriticalSection and its scoped Lock.
#include "framework/threading/lock.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

using F::Threading::CriticalSection;
using F::Threading::Lock;

TEST(Lock, ExcludesConcurrentWritersAndAllowsReentry)
{
  CriticalSection section;
  long counter = 0;
  std::vector<std::thread> threads;
  for (int t = 0; t < 6; ++t)
    threads.emplace_back([&] {
      for (int i = 0; i < 20000; ++i)
      {
        Lock outer(&section);
        Lock inner(&section);
        ++counter;
      }
    });
  for (auto& thread : threads)
    thread.join();
  EXPECT_EQ(counter, 6 * 20000);
}

TEST(LockDeathTest, NullCriticalSectionIsAnAssertion)
{
  EXPECT_DEATH({ Lock lock(nullptr); }, "Assertion\\(this->criticalSection != nullptr\\) failed");
}
