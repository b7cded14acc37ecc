// F::SortedDictionary: ordered iteration, replacing values and copy-on-write sharing.
#include "framework/util/sorteddictionary.h"

#include "framework/math/random.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <utility>
#include <vector>

namespace
{
using Sorted = F::SortedDictionary<int, int>;

// Walks the iterators from begin to end and collects the keys in iteration order.
std::vector<int> KeysOf(const Sorted& dictionary)
{
  std::vector<int> keys;
  for (auto it = dictionary.begin(); it != dictionary.end(); ++it)
    keys.push_back(it.Key());
  return keys;
}
} // namespace

TEST(SortedDictionary, IteratesInAscendingKeyOrderWhateverTheInsertionOrder)
{
  std::vector<int> keys;
  for (int i = 0; i < 300; ++i)
    keys.push_back((i * 7919) % 1000);
  Sorted dictionary;
  for (int key : keys)
    dictionary.Set(key, -key);
  std::sort(keys.begin(), keys.end());
  keys.erase(std::unique(keys.begin(), keys.end()), keys.end());
  EXPECT_EQ(KeysOf(dictionary), keys);
  EXPECT_EQ(dictionary.Size(), static_cast<int>(keys.size()));
  for (int key : keys)
    ASSERT_EQ(dictionary.Find(key).Value(), -key);
  EXPECT_FALSE(dictionary.Contains(1001));
  // An empty dictionary's begin equals its end.
  EXPECT_TRUE(Sorted().begin() == Sorted().end());
}

TEST(SortedDictionary, SetReplacesTheValueOfAnExistingKey)
{
  Sorted dictionary;
  dictionary.Set(2, 20);
  dictionary.Set(1, 10);
  // Setting an existing key replaces its value and leaves the size at 2.
  dictionary.Set(2, 21);
  EXPECT_EQ(dictionary.Size(), 2);
  EXPECT_EQ(dictionary.Find(2).Value(), 21);
}

TEST(SortedDictionary, CopiesShareUntilOneIsChanged)
{
  Sorted original;
  for (int key : {5, 3, 9, 1})
    original.Set(key, key);
  Sorted copy = original;
  // Right after copying, both begin iterators refer to the same value object.
  EXPECT_EQ(&copy.begin().Value(), &original.begin().Value());
  // The first change separates the copy, so neither the added key 4 nor the new value 90 for key 9
  // reaches the original.
  copy.Set(4, 4);
  copy.Set(9, 90);
  EXPECT_EQ(KeysOf(original), (std::vector<int>{1, 3, 5, 9}));
  EXPECT_EQ(original.Find(9).Value(), 9);
  EXPECT_EQ(KeysOf(copy), (std::vector<int>{1, 3, 4, 5, 9}));
  EXPECT_EQ(copy.Find(9).Value(), 90);
}
