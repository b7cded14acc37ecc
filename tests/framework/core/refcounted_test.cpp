// Reference counting of shared objects.
#include "framework/core/refcounted.h"

#include <gtest/gtest.h>

namespace
{
class Tracked : public F::RefCounted
{
public:
  explicit Tracked(bool& deleted) : deleted(deleted) {}
  ~Tracked() override { this->deleted = true; }

private:
  // The flag is held by reference, so a test can read it after the object is gone.
  bool& deleted;
};
} // namespace

TEST(RefCounted, ReleasingTheLastReferenceDeletesTheObject)
{
  bool deleted = false;
  auto* object = new Tracked(deleted);
  // A new object starts with no references; the first AddRef makes it 1.
  EXPECT_EQ(object->GetRefCount(), 0);
  object->AddRef();
  object->AddRef();
  object->Release();
  EXPECT_FALSE(deleted);
  EXPECT_EQ(object->GetRefCount(), 1);
  object->Release();
  EXPECT_TRUE(deleted);
}

TEST(RefCountedDeathTest, ReleaseAtCountZeroIsAnAssertion)
{
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  bool deleted = false;
  auto* object = new Tracked(deleted);
  // The failed Release happens in the child process, so the parent's object is still alive at
  // count 0; the AddRef and Release after it delete it there.
  EXPECT_EXIT(object->Release(), testing::ExitedWithCode(1),
              "Assertion\\(\\(int\\) this->refCount > 0\\) failed!");
  object->AddRef();
  object->Release();
}
