// F::UniqString: one shared entry per text, counting by handles, purging and threads.
#include "framework/util/uniqstring.h"

#include "framework/util/dictionary.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace
{
/// Purges first, so that each case starts from the entries that live handles hold.
class UniqStringTest : public ::testing::Test
{
protected:
  void SetUp() override
  {
    F::UniqString::PurgeUnreferenced();
    base = F::UniqString::ReferenceTableSize();
  }

  // Added is the growth of the shared table since SetUp, not a count of handles.
  int Added() const { return F::UniqString::ReferenceTableSize() - base; }

  int base = 0;
};
} // namespace

TEST_F(UniqStringTest, HandlesOfEqualTextShareOneEntry)
{
  F::UniqString a("truck");
  F::UniqString b;
  b.Assign(F::String("tr") + "uck");
  // Equal texts reached by different routes resolve to one entry object, so Get returns one
  // address, and comparison and hashing agree.
  EXPECT_EQ(&a.Get(), &b.Get());
  EXPECT_TRUE(a == b);
  EXPECT_EQ(a.Get(), "truck");
  EXPECT_EQ(Added(), 1);
  EXPECT_NE(F::UniqString("trailer"), a);
  EXPECT_EQ(F::HashKey(a), F::HashKey(b));
}

TEST_F(UniqStringTest, AnEntryStaysUntilPurgedAndOnlyUnreferencedOnesGo)
{
  auto first = std::make_unique<F::UniqString>("depot");
  {
    F::UniqString second("depot");
    F::UniqString other("garage");
  }
  EXPECT_EQ(Added(), 2) << "entries at count 0 stay until a purge";
  F::UniqString::PurgeUnreferenced();
  // The purge drops 'garage', whose count fell to 0, and keeps 'depot', which first still holds.
  EXPECT_EQ(Added(), 1);
  EXPECT_EQ(first->Get(), "depot");
  first.reset();
  F::UniqString::PurgeUnreferenced();
  EXPECT_EQ(Added(), 0);
}

TEST_F(UniqStringTest, ReassigningMovesTheCountToTheNewEntry)
{
  F::UniqString handle("north");
  F::UniqString copy(handle);
  // Assigning new text moves this handle's count to the 'south' entry, while copy keeps 'north'
  // alive.
  handle = "south";
  F::UniqString::PurgeUnreferenced();
  EXPECT_EQ(Added(), 2) << "the copy still holds 'north'";
  // Copy assignment releases 'north', so the next purge leaves only 'south'.
  copy = handle;
  F::UniqString::PurgeUnreferenced();
  EXPECT_EQ(Added(), 1);
  EXPECT_EQ(copy.Get(), "south");
}

TEST_F(UniqStringTest, NullTextInternsTheEmptyText)
{
  // A null const char* interns the empty text and gives a valid handle; only a default-built
  // handle has no entry.
  F::UniqString fromNull(static_cast<const char*>(nullptr));
  F::UniqString fromEmpty("");
  EXPECT_TRUE(fromNull.IsValid());
  EXPECT_EQ(fromNull, fromEmpty);
  EXPECT_TRUE(fromNull.Get().IsEmpty());
  EXPECT_FALSE(F::UniqString().IsValid());
}

TEST_F(UniqStringTest, InterningSharesOneEntryAcrossThreads)
{
  const int threadCount = 8;
  const int textCount = 50;
  // seen records, per thread and in text order, the entry address each text had in round 0.
  std::vector<std::vector<const F::String*>> seen(threadCount);
  {
    std::vector<std::vector<F::UniqString>> handles(threadCount);
    std::vector<std::thread> threads;
    for (int t = 0; t < threadCount; ++t)
    {
      threads.emplace_back([&, t] {
        for (int round = 0; round < 20; ++round)
        {
          for (int i = 0; i < textCount; ++i)
          {
            F::UniqString handle;
            handle.Assign(F::String(("cue-" + std::to_string(i)).c_str()));
            // Copying and dropping handles on every iteration drives the counts up and down while
            // other threads intern and purge.
            F::UniqString copy = handle;
            if (round == 0)
            {
              // Handles kept from round 0 hold each entry, so later purges must neither free nor
              // move them. That is why every thread's addresses must match thread 0's.
              handles[t].push_back(copy);
              seen[t].push_back(&handle.Get());
            }
          }
          // Rounds 4, 9, 14 and 19 purge, concurrently with the other threads' interning.
          if (round % 5 == 4)
            F::UniqString::PurgeUnreferenced();
        }
      });
    }
    for (std::thread& thread : threads)
      thread.join();
    // 50 texts, each interned once across 8 threads, and the kept handles still hold them.
    EXPECT_EQ(Added(), textCount);
    for (int t = 1; t < threadCount; ++t)
      EXPECT_EQ(seen[t], seen[0]) << "thread " << t;
  }
  // Leaving the block destroyed the kept handles, so this purge removes everything the case added.
  F::UniqString::PurgeUnreferenced();
  EXPECT_EQ(Added(), 0);
}

TEST_F(UniqStringTest, DictionariesKeyedByHandlesFindEqualTexts)
{
  F::Dictionary<F::UniqString, int> priorities;
  // Set takes plain text, which becomes a UniqString key, and a lookup by another handle of equal
  // text finds it.
  priorities.Set("map", 1);
  priorities.Set("sound", 2);
  EXPECT_EQ(priorities.ValueOf(F::UniqString("sound")), 2);
  EXPECT_FALSE(priorities.Contains(F::UniqString("video")));
}
