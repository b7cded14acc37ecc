// F::LinkedList: copy-on-write sharing, insertion, erasing and the end iterator.
#include "framework/util/linkedlist.h"

#include "framework/util/tracked.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace
{
// Collects the elements in iteration order.
std::vector<int> Values(const F::LinkedList<int>& list)
{
  std::vector<int> values;
  for (int value : list)
    values.push_back(value);
  return values;
}
} // namespace

TEST(LinkedList, InsertLinksBeforeTheIteratorAndEraseReturnsTheFollowingNode)
{
  F::LinkedList<int> list;
  list.Insert(list.end(), 1);
  list.Insert(list.end(), 3);
  // The iterator names the node holding 3. Insert places 2 before it and returns an iterator to
  // the new node.
  auto two = list.Insert(++list.begin(), 2);
  EXPECT_EQ(*two, 2);
  list.Insert(list.begin(), 0);
  EXPECT_EQ(Values(list), (std::vector<int>{0, 1, 2, 3}));
  EXPECT_EQ(list.Size(), 4);

  // Erase returns the node after the erased one, and PopFront then removes 0 and returns it.
  auto following = list.Erase(two);
  EXPECT_EQ(*following, 3);
  EXPECT_EQ(list.PopFront(), 0);
  EXPECT_EQ(Values(list), (std::vector<int>{1, 3}));
}

TEST(LinkedList, ErasingTheEndChangesNothing)
{
  F::LinkedList<int> list;
  list.Insert(list.end(), 7);
  auto end = list.end();
  // Erasing the end iterator returns end and leaves the list as it was.
  EXPECT_TRUE(list.Erase(end) == list.end());
  EXPECT_EQ(Values(list), std::vector<int>{7});
}

TEST(LinkedList, CopiesShareNodesUntilOneIsChanged)
{
  F::LinkedList<int> original;
  for (int i = 0; i < 4; ++i)
    original.Insert(original.end(), i);
  auto second = ++original.begin();
  F::LinkedList<int> copy = original;
  // Right after copying, both lists begin at the same node.
  EXPECT_EQ(&*std::as_const(copy).begin(), &*std::as_const(original).begin());

  // The iterator was taken before the copy: it still names the second position.
  copy.Erase(second);
  // Writing through Front is also a change, so it works on the copy's own nodes and the original
  // keeps 0.
  copy.Front() = 10;
  EXPECT_EQ(Values(original), (std::vector<int>{0, 1, 2, 3}));
  EXPECT_EQ(Values(copy), (std::vector<int>{10, 2, 3}));
}

TEST(LinkedList, NodesAreReleasedByTheLastHolder)
{
  Tracked::live = 0;
  {
    F::LinkedList<Tracked> list;
    for (int i = 0; i < 5; ++i)
      list.Insert(list.end(), Tracked(i));
    F::LinkedList<Tracked> copy = list;
    copy.Insert(copy.begin(), Tracked(-1));
    // Inserting into the copy gives it its own six nodes, while the list still holds the five
    // shared ones, making 11 live values.
    EXPECT_EQ(Tracked::live, 11);
    list = copy;
    // After the assignment both lists share the copy's six nodes, and the five old ones are
    // released.
    EXPECT_EQ(Tracked::live, 6);
  }
  EXPECT_EQ(Tracked::live, 0);
}

TEST(LinkedListDeathTest, FrontOfAnEmptyListIsAnAssertion)
{
  F::LinkedList<int> list;
  // PopFront asserts when the list is empty.
  EXPECT_DEATH(list.PopFront(), "!this->IsEmpty\\(\\)");
}
