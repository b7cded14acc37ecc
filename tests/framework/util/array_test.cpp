// F::Array: copy-on-write sharing, growth, insertion, removal and element lifetimes.
#include "framework/util/array.h"

#include "framework/util/tracked.h"

#include <gtest/gtest.h>

#include <thread>
#include <utility>
#include <vector>

namespace
{
// Copies the elements into a std::vector<int> so that gtest can compare and print whole contents.
template<class T>
std::vector<int> Values(const F::Array<T>& array)
{
  std::vector<int> values;
  for (const T& element : array)
    values.push_back(static_cast<int>(element));
  return values;
}

// Tracked elements are read through Checked() instead of a cast.
std::vector<int> Values(const F::Array<Tracked>& array)
{
  std::vector<int> values;
  for (const Tracked& element : array)
    values.push_back(element.Checked());
  return values;
}

// Built by appending, so the capacity follows the growth rule.
F::Array<int> Numbers(std::initializer_list<int> values)
{
  F::Array<int> array;
  for (int value : values)
    array.Append(value);
  return array;
}

// The address of the first element identifies the storage block; two arrays with equal addresses
// share one block.
const void* BlockOf(const F::Array<int>& array) { return array.begin(); }
} // namespace

TEST(Array, CopiesShareOneBlockUntilOneIsChanged)
{
  F::Array<int> original = Numbers({1, 2, 3});
  F::Array<int> copy(original);
  EXPECT_EQ(BlockOf(copy), BlockOf(original));

  // Append on a shared copy detaches it before writing, leaving the original's block and values
  // alone.
  copy.Append(4);
  EXPECT_NE(BlockOf(copy), BlockOf(original));
  EXPECT_EQ(Values(original), (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(Values(copy), (std::vector<int>{1, 2, 3, 4}));
}

TEST(Array, WritableAccessDetachesAndReadOnlyAccessDoesNot)
{
  F::Array<int> original = Numbers({1, 2, 3});
  F::Array<int> copy = original;
  // At on a non-const array and the const overloads read the shared block without detaching.
  EXPECT_EQ(copy.At(1), 2);
  EXPECT_EQ(std::as_const(copy)[2], 3);
  EXPECT_EQ(std::as_const(copy).Front(), 1);
  EXPECT_EQ(BlockOf(copy), BlockOf(original)) << "const access must not detach";

  // Non-const operator[], Front and Back hand out a writable reference, so each must detach first;
  // every writer works on a fresh copy of the same original.
  const struct { const char* name; int& (*access)(F::Array<int>&); } writers[] = {
    {"operator[]", [](F::Array<int>& a) -> int& { return a[1]; }},
    {"Front", [](F::Array<int>& a) -> int& { return a.Front(); }},
    {"Back", [](F::Array<int>& a) -> int& { return a.Back(); }},
  };
  for (const auto& writer : writers)
  {
    F::Array<int> shared = original;
    writer.access(shared) = 99;
    EXPECT_NE(BlockOf(shared), BlockOf(original)) << writer.name;
    EXPECT_EQ(Values(original), (std::vector<int>{1, 2, 3})) << writer.name;
  }
}

TEST(Array, GrowsByTheContainerGrowthRule)
{
  // Capacity is 0 before any append and 8 after the first, then doubles when full: the 9th append
  // makes 16, the 65th 128 and the 129th 256.
  const struct { int appended, capacity; } steps[] = {{1, 8}, {8, 8}, {9, 16}, {64, 64}, {65, 128}, {129, 256}};
  F::Array<int> array;
  EXPECT_EQ(array.Capacity(), 0);
  int count = 0;
  for (const auto& step : steps)
  {
    while (count < step.appended)
      array.Append(count++);
    EXPECT_EQ(array.Capacity(), step.capacity) << "after " << step.appended << " appends";
  }
  for (int i = 0; i < count; ++i)
    ASSERT_EQ(array.At(i), i);
}

TEST(Array, ConstructorsAndFillSetSizeAndCapacity)
{
  EXPECT_EQ(F::Array<int>(10).Capacity(), 10);
  EXPECT_EQ(F::Array<int>(10).Size(), 0);
  // Nine copies of 7 get capacity 16, rounded up by the growth rule, while Array(10) reserves
  // exactly 10 and holds nothing.
  F::Array<int> filled(9, 7);
  EXPECT_EQ(filled.Capacity(), 16);
  EXPECT_EQ(Values(filled), std::vector<int>(9, 7));

  // Fill with a negative count keeps the size and overwrites every element; a count of 0 empties
  // the array and releases its capacity.
  filled.Fill(-1, 3);
  EXPECT_EQ(Values(filled), std::vector<int>(9, 3));
  filled.Fill(0, 3);
  EXPECT_TRUE(filled.IsEmpty());
  EXPECT_EQ(filled.Capacity(), 0);
}

TEST(Array, NewSlotsAreDefaultValues)
{
  F::Array<int> array = Numbers({5});
  // Reallocating to capacity 10 and size 4 keeps the 5 and value-initialises the three new slots
  // to 0.
  array.Reallocate(10, 4);
  EXPECT_EQ(Values(array), (std::vector<int>{5, 0, 0, 0}));
  EXPECT_EQ(array.Capacity(), 10);
}

TEST(Array, InsertAndInsertArrayPlaceElements)
{
  F::Array<int> array = Numbers({1, 4});
  // Insert returns a pointer to the new element; inserting at end() appends.
  int* inserted = array.Insert(array.begin() + 1, 2);
  EXPECT_EQ(*inserted, 2);
  array.Insert(array.end(), 5);
  EXPECT_EQ(Values(array), (std::vector<int>{1, 2, 4, 5}));

  F::Array<int> shared = array;
  shared.InsertArray(shared.begin() + 2, Numbers({3, 3}));
  EXPECT_EQ(Values(shared), (std::vector<int>{1, 2, 3, 3, 4, 5}));
  EXPECT_EQ(Values(array), (std::vector<int>{1, 2, 4, 5}));

  // Inserting an array into itself yields its old contents twice.
  shared.InsertArray(shared.begin(), shared);
  EXPECT_EQ(Values(shared), (std::vector<int>{1, 2, 3, 3, 4, 5, 1, 2, 3, 3, 4, 5}));
}

TEST(Array, InsertArrayOfAnEmptyArrayOnlyDetaches)
{
  F::Array<int> original = Numbers({1, 2});
  F::Array<int> copy = original;
  // The position comes from the const begin() so that only InsertArray can detach; inserting
  // nothing still detaches.
  copy.InsertArray(std::as_const(copy).begin() + 1, F::Array<int>());
  EXPECT_NE(BlockOf(copy), BlockOf(original));
  EXPECT_EQ(Values(copy), (std::vector<int>{1, 2}));
}

TEST(Array, ErasingKeepsCapacityAndOrder)
{
  F::Array<int> array = Numbers({0, 1, 2, 3, 4, 5});
  const int capacity = array.Capacity();
  // An empty erase range removes nothing and returns the position. Erasing [1, 3) then leaves {0,
  // 3, 4, 5}; EraseIndex(3) drops 5, RemoveBack drops 4 and Remove(0) drops the value 0, leaving
  // {3}. The capacity never shrinks.
  int* at = array.EraseRange(array.begin() + 2, array.begin() + 2);
  EXPECT_EQ(*at, 2);
  array.EraseRange(array.begin() + 1, array.begin() + 3);
  EXPECT_EQ(Values(array), (std::vector<int>{0, 3, 4, 5}));
  array.EraseIndex(3);
  array.RemoveBack();
  EXPECT_TRUE(array.Remove(0));
  EXPECT_FALSE(array.Remove(42));
  EXPECT_EQ(Values(array), (std::vector<int>{3}));
  EXPECT_EQ(array.PopFront(), 3);
  EXPECT_TRUE(array.IsEmpty());
  EXPECT_EQ(array.Capacity(), capacity);
}

TEST(Array, IndexOfAndContainsFindTheFirstEqualElement)
{
  const F::Array<int> array = Numbers({4, 7, 7});
  // IndexOf returns the first match, and -1 when there is none.
  EXPECT_EQ(array.IndexOf(7), 1);
  EXPECT_EQ(array.IndexOf(8), -1);
  EXPECT_TRUE(array.Contains(4));
  EXPECT_FALSE(array.Contains(0));
}

namespace
{
/// Ordered by `key` only, so that equal keys can be told apart by `id`.
struct Keyed
{
  int key;
  int id;
  bool operator<(const Keyed& other) const { return key < other.key; }
  bool operator==(const Keyed& other) const { return key == other.key && id == other.id; }
};
} // namespace

TEST(Array, InsertSortedPutsEqualValuesBeforeTheirEquals)
{
  F::Array<Keyed> array;
  // InsertSorted puts a new value before any equal keys, so among equals the latest inserted comes
  // first: key 1 holds ids 5 then 1, key 5 ids 3 then 0, and key 9 ids 4 then 2.
  const Keyed inserted[] = {{5, 0}, {1, 1}, {9, 2}, {5, 3}, {9, 4}, {1, 5}, {7, 6}};
  for (const Keyed& value : inserted)
    array.InsertSorted(value);
  std::vector<int> ids;
  for (const Keyed& value : std::as_const(array))
    ids.push_back(value.id);
  EXPECT_EQ(ids, (std::vector<int>{5, 1, 3, 0, 6, 4, 2}));
}

TEST(Array, ElementsThatMustBeMovedSurviveGrowthInsertAndErase)
{
  // Tracked::live is expected to equal the number of elements alive in arrays, and to be 0 once
  // both arrays are gone.
  Tracked::live = 0;
  {
    F::Array<Tracked> array;
    for (int i = 0; i < 100; ++i)
      array.Append(Tracked(i));
    array.Insert(array.begin(), Tracked(-1));
    // After the insert at the front, index k holds k - 1, so erasing indices 10 to 19 removes the
    // values 9 to 18.
    array.EraseRange(array.begin() + 10, array.begin() + 20);
    // Appends a copy of the array's own first element, -1.
    array.Append(array.At(0));
    F::Array<Tracked> copy = array;
    copy.EraseIndex(0);
    std::vector<int> expected{-1};
    for (int i = 0; i < 100; ++i)
    {
      if (i < 9 || i >= 19)
        expected.push_back(i);
    }
    expected.push_back(-1);
    EXPECT_EQ(Values(array), expected);
    expected.erase(expected.begin());
    EXPECT_EQ(Values(copy), expected);
    array.Reserve(array.Size());
    copy.Clear();
    EXPECT_EQ(Tracked::live, array.Size());
  }
  EXPECT_EQ(Tracked::live, 0);
}

TEST(Array, CopiesChangedOnSeveralThreadsStayCorrect)
{
  F::Array<Tracked> original;
  for (int i = 0; i < 200; ++i)
    original.Append(Tracked(i));
  std::vector<std::thread> threads;
  // One failure counter per thread, so no two threads write the same int.
  std::vector<int> failures(8, 0);
  for (int t = 0; t < 8; ++t)
  {
    threads.emplace_back([&original, &failures, t] {
      for (int round = 0; round < 200; ++round)
      {
        // Each round copies the shared original twice and changes both copies on this thread; the
        // original must come through all 1600 rounds unchanged.
        F::Array<Tracked> copy = original;
        F::Array<Tracked> second = copy;
        copy[t] = Tracked(1000 + t);
        copy.Append(Tracked(t));
        second.EraseIndex(0);
        if (copy.At(t).Checked() != 1000 + t || copy.Back().Checked() != t || copy.Size() != 201)
          ++failures[t];
        if (second.Size() != 199 || second.At(0).Checked() != 1)
          ++failures[t];
      }
    });
  }
  for (std::thread& thread : threads)
    thread.join();
  EXPECT_EQ(failures, std::vector<int>(8, 0));
  for (int i = 0; i < 200; ++i)
    ASSERT_EQ(original.At(i).Checked(), i);
}

TEST(ArrayDeathTest, BadIndexIsReportedAsOutOfBounds)
{
  F::Array<int> array = Numbers({1});
  EXPECT_DEATH(array.At(1), "index out of bounds");
  EXPECT_DEATH(array.EraseIndex(-1), "index out of bounds");
  // PopFront on an empty array trips the emptiness assertion.
  EXPECT_DEATH(F::Array<int>().PopFront(), "!this->IsEmpty\\(\\)");
}
