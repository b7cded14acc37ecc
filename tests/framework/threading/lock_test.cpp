// CriticalSection and its scoped Lock.
#include "framework/threading/lock.h"
#include "framework/threading/contention.h"

#include <gtest/gtest.h>

using F::Threading::CriticalSection;
using F::Threading::Lock;

TEST(Lock, ExcludesConcurrentWritersAndAllowsReentry)
{
  CriticalSection section;
  const long count = Contention::Count([&](long& counter) {
    Lock outer(&section);
    // The inner Lock is taken while the outer one is still held by the same thread, so a section
    // that could not be re-entered would block here for ever instead of counting.
    Lock inner(&section);
    ++counter;
  });
  EXPECT_EQ(count, Contention::Threads * Contention::IncrementsEach);
}

TEST(LockDeathTest, NullCriticalSectionIsAnAssertion)
{
  // Constructing a Lock on no section must stop the process through the assertion on its pointer.
  EXPECT_DEATH({ Lock lock(nullptr); }, "Assertion\\(this->criticalSection != nullptr\\) failed");
}
