// The intrusive smart pointer's reference handling.
#include "framework/core/ptr.h"
#include "framework/core/refcounted.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

namespace
{
class Node : public F::RefCounted
{
public:
  static int alive;
  Node() { alive++; }
  ~Node() override { alive--; }
};
int Node::alive = 0;

class Leaf : public Node
{
};
} // namespace

TEST(Ptr, CopiesAssignmentsAndClearKeepTheCountRight)
{
  {
    // Wrapping a new object takes its first reference.
    F::Ptr<Node> a = new Node;
    EXPECT_EQ(a->GetRefCount(), 1);
    F::Ptr<Node> b = a;
    EXPECT_EQ(a->GetRefCount(), 2);
    // Assigning the object a Ptr already holds, whether by Ptr or by raw pointer, leaves the count
    // unchanged.
    b = a;
    EXPECT_EQ(a->GetRefCount(), 2);
    b = a.Get();
    EXPECT_EQ(a->GetRefCount(), 2);
    // A move hands the reference over without counting, leaving the source empty.
    F::Ptr<Node> moved = std::move(b);
    EXPECT_FALSE(b.IsValid());
    EXPECT_EQ(a->GetRefCount(), 2);
    moved.Clear();
    EXPECT_EQ(a->GetRefCount(), 1);
    // Reassigning releases the old object, its last reference, so it is deleted and one Node is
    // left.
    a = new Node;
    EXPECT_EQ(Node::alive, 1);
    // A Ptr to Leaf converts to a Ptr to Node; the temporary's reference is released, leaving 1.
    F::Ptr<Node> fromLeaf = F::Ptr<Leaf>(new Leaf);
    EXPECT_EQ(fromLeaf->GetRefCount(), 1);
    EXPECT_EQ(Node::alive, 2);
  }
  EXPECT_EQ(Node::alive, 0);
}

TEST(Ptr, CopiesOnManyThreadsDeleteTheObjectOnce)
{
  {
    F::Ptr<Node> shared = new Node;
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; t++)
      threads.emplace_back([shared] {
        for (int i = 0; i < 10000; i++)
        {
          F::Ptr<Node> copy = shared;
          F::Ptr<Node> other;
          other = copy;
        }
      });
    for (auto& thread : threads)
      thread.join();
    EXPECT_EQ(shared->GetRefCount(), 1);
  }
  EXPECT_EQ(Node::alive, 0);
}

TEST(PtrDeathTest, AccessThroughNullIsAnAssertion)
{
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  F::Ptr<Node> empty;
  // Reaching through an empty Ptr fails its null assertion and exits with code 1.
  EXPECT_EXIT(static_cast<void>(empty.operator->()), testing::ExitedWithCode(1),
              "Assertion\\(this->ptr != nullptr\\) failed!");
}
