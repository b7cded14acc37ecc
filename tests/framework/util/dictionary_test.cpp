// F::Dictionary: bucket sizes, iteration order, copy-on-write sharing and lookups.
#include "framework/util/dictionary.h"

#include "framework/util/tracked.h"

#include <gtest/gtest.h>

#include <thread>
#include <utility>
#include <vector>

namespace
{
using IntDictionary = F::Dictionary<int, int>;

// Copies the keys in the dictionary's iteration order, so tests can compare that order as a
// vector.
std::vector<int> KeysOf(const IntDictionary& dictionary)
{
  const F::Array<int> keys = dictionary.Keys();
  return std::vector<int>(keys.begin(), keys.end());
}

IntDictionary Inserted(std::initializer_list<int> keys)
{
  // Each key is stored with ten times its value, which later tests read back.
  IntDictionary dictionary;
  for (int key : keys)
    dictionary.Set(key, key * 10);
  return dictionary;
}
} // namespace

TEST(Dictionary, ReserveTakesTheBucketCountFromTheSizeList)
{
  // Each expected count is the smallest entry of the size list that is greater than the requested
  // capacity: Reserve(5) passes over 5 and gets 11, Reserve(256) gets 257, and Reserve(1025) gets
  // 2053.
  const struct { int capacity, buckets; } cases[] = {
    {1, 5}, {2, 5}, {3, 5}, {4, 5}, {5, 11}, {8, 11}, {9, 17}, {17, 37}, {33, 67}, {100, 131},
    {256, 257}, {1000, 1031}, {1024, 1031}, {1025, 2053}, {70000, 131093}, {1 << 20, 1048583},
  };
  for (const auto& c : cases)
  {
    IntDictionary dictionary;
    dictionary.Reserve(c.capacity);
    EXPECT_EQ(dictionary.BucketCount(), c.buckets) << "Reserve(" << c.capacity << ")";
  }
}

TEST(Dictionary, BucketsGrowBeforeTheLoadExceedsOne)
{
  IntDictionary dictionary;
  EXPECT_EQ(dictionary.BucketCount(), 0);
  // Five buckets hold five entries, and the sixth Set grows the table to 11. Likewise the 12th
  // entry gives 17 and the 18th gives 37, so entries never outnumber buckets.
  const struct { int entries, buckets; } steps[] = {{1, 5}, {5, 5}, {6, 11}, {11, 11}, {12, 17}, {18, 37}};
  int count = 0;
  for (const auto& step : steps)
  {
    while (count < step.entries)
    {
      dictionary.Set(count, count);
      ++count;
    }
    EXPECT_EQ(dictionary.BucketCount(), step.buckets) << step.entries << " entries";
  }
}

TEST(Dictionary, IteratesByBucketAndNewestFirstWithinABucket)
{
  // Integer keys hash to themselves, so with 5 buckets the keys 1, 6 and 11 share a chain. Each
  // chain lists its newest key first, which gives 11, 6, 1 before 4.
  EXPECT_EQ(KeysOf(Inserted({1, 2, 3})), (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(KeysOf(Inserted({6, 1})), (std::vector<int>{1, 6}));
  EXPECT_EQ(KeysOf(Inserted({1, 6, 11, 4})), (std::vector<int>{11, 6, 1, 4}));
}

TEST(Dictionary, AChangedCopyIteratesItsChainsReversed)
{
  const IntDictionary original = Inserted({1, 6, 11, 4});
  IntDictionary copy = original;
  // Writing to the shared copy makes it build its own table. There the chain 11, 6, 1 comes out as
  // 1, 6, 11, while the original keeps its order.
  copy.Set(3, 30);
  EXPECT_EQ(KeysOf(copy), (std::vector<int>{1, 6, 11, 3, 4}));
  EXPECT_EQ(KeysOf(original), (std::vector<int>{11, 6, 1, 4}));
}

TEST(Dictionary, SetReplacesAndLookupsFindValues)
{
  IntDictionary dictionary = Inserted({1, 2});
  dictionary.Set(2, 99);
  EXPECT_EQ(dictionary.Size(), 2);
  EXPECT_EQ(dictionary.ValueOf(2), 99);
  // ValueOf and Contains leave a missing key absent, while operator[] inserts it with a default
  // value, which is why the size goes from 2 to 3 at key 7.
  EXPECT_EQ(dictionary.ValueOf(5), 0);
  EXPECT_TRUE(dictionary.Contains(1));
  EXPECT_FALSE(dictionary.Contains(5));
  EXPECT_EQ(dictionary[7], 0);
  EXPECT_EQ(dictionary.Size(), 3);
  dictionary[7] += 5;
  EXPECT_EQ(dictionary.ValueOrDefault(7, -1), 5);
  // KeyOf searches by value and returns the given default when no entry holds that value.
  EXPECT_EQ(dictionary.KeyOf(99, -1), 2);
  EXPECT_EQ(dictionary.KeyOf(12345, -1), -1);
  EXPECT_TRUE(std::as_const(dictionary).Find(42) == std::as_const(dictionary).end());
}

TEST(Dictionary, ReadingAMissingKeyLeavesASharedTableShared)
{
  const IntDictionary original = Inserted({1, 2, 3});
  IntDictionary copy = original;
  // ValueOrDefault on a missing key does not copy the shared table, so the copy's first node still
  // has the original's address.
  EXPECT_EQ(copy.ValueOrDefault(9, -1), -1);
  EXPECT_EQ(std::as_const(copy).ValueOf(1), 10);
  EXPECT_EQ(&*std::as_const(copy).begin(), &*original.begin());
  EXPECT_EQ(copy.Size(), 3);
}

TEST(Dictionary, EraseReturnsTheNextNodeInIterationOrder)
{
  IntDictionary dictionary = Inserted({1, 6, 11, 4});
  auto it = dictionary.Find(6);
  // The iteration order here is 11, 6, 1, 4, so erasing 6 yields 1, erasing 1 yields 4, and
  // erasing 4 yields end.
  it = dictionary.Erase(it);
  EXPECT_EQ(it.Key(), 1);
  it = dictionary.Erase(it);
  EXPECT_EQ(it.Key(), 4);
  it = dictionary.Erase(it);
  EXPECT_TRUE(it == dictionary.end());
  EXPECT_TRUE(dictionary.Erase(dictionary.end()) == dictionary.end());
  EXPECT_EQ(KeysOf(dictionary), std::vector<int>{11});
  // Erasing never shrinks the table: the one remaining entry is still spread over 5 buckets.
  EXPECT_EQ(dictionary.BucketCount(), 5);
}

TEST(Dictionary, EraseThroughAnIteratorOfASharedTableChangesOnlyTheErasingCopy)
{
  IntDictionary original = Inserted({1, 2, 3});
  auto it = original.Find(2);
  IntDictionary copy = original;
  // The iterator belongs to the table that both dictionaries shared, yet the copy erases key 2
  // only from its own, separated table.
  copy.Erase(it);
  EXPECT_EQ(KeysOf(copy), (std::vector<int>{1, 3}));
  EXPECT_EQ(KeysOf(original), (std::vector<int>{1, 2, 3}));
}

TEST(Dictionary, EqualityComparesKeysAndValues)
{
  const IntDictionary a = Inserted({1, 2, 3});
  IntDictionary b = Inserted({3, 2, 1});
  // Equality ignores insertion order and compares each key together with its value.
  EXPECT_TRUE(a == b);
  b.Set(2, 0);
  EXPECT_FALSE(a == b);
  EXPECT_FALSE(a == Inserted({1, 2}));
}

TEST(Dictionary, PointerKeysAndValuesThatMustBeMovedAreReleased)
{
  Tracked::live = 0;
  int objects[40];
  {
    F::Dictionary<int*, Tracked> dictionary;
    for (int i = 0; i < 40; ++i)
      dictionary.Set(&objects[i], Tracked(i));
    F::Dictionary<int*, Tracked> copy = dictionary;
    copy.Erase(copy.Find(&objects[3]));
    // The copy separates on Erase, so the 40 values of the original and the 39 left in the copy
    // are live together, 79 in all. Leaving the scope releases every one of them.
    EXPECT_EQ(Tracked::live, 79);
    EXPECT_EQ(dictionary.ValueOrDefault(&objects[17], Tracked(-1)).Checked(), 17);
    EXPECT_FALSE(copy.Contains(&objects[3]));
  }
  EXPECT_EQ(Tracked::live, 0);
}

TEST(Dictionary, CopiesChangedOnSeveralThreadsStayCorrect)
{
  IntDictionary original;
  for (int i = 0; i < 500; ++i)
    original.Set(i, i);
  std::vector<std::thread> threads;
  std::vector<int> failures(8, 0);
  for (int t = 0; t < 8; ++t)
  {
    threads.emplace_back([&original, &failures, t] {
      for (int round = 0; round < 100; ++round)
      {
        // Each round copies the shared original and takes a second copy before changing anything.
        // It then replaces key t, adds key 1000+t and erases 499, which keeps the size at 500,
        // while the untouched copy and the original must keep their old values.
        IntDictionary copy = original;
        IntDictionary untouched = copy;
        copy.Set(t, -t);
        copy.Set(1000 + t, t);
        copy.Erase(copy.Find(499));
        if (copy.ValueOf(t) != -t || copy.ValueOf(1000 + t) != t || copy.Contains(499) || copy.Size() != 500)
          ++failures[t];
        if (untouched.ValueOf(t) != t || !untouched.Contains(499))
          ++failures[t];
      }
    });
  }
  for (std::thread& thread : threads)
    thread.join();
  EXPECT_EQ(failures, std::vector<int>(8, 0));
  EXPECT_EQ(original.Size(), 500);
  for (int i = 0; i < 500; ++i)
    ASSERT_EQ(original.ValueOf(i), i);
}

TEST(DictionaryDeathTest, AdvancingTheEndIsAnError)
{
  const IntDictionary dictionary = Inserted({1});
  auto end = dictionary.end();
  EXPECT_DEATH(++end, "iterating beyond end");
  IntDictionary empty;
  // Reserve accepts only capacities from 1 up to 1<<30.
  EXPECT_DEATH(empty.Reserve(0), "\\(capacity != 0\\) && \\(capacity <= \\(1<<30\\)\\)");
}
