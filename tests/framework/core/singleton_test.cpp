// Tests of F::Singleton: exactly one instance, reachable while it lives.
#include "framework/core/singleton.h"

#include <gtest/gtest.h>

namespace
{
class Solo : public F::Singleton<Solo>
{
public:
  // Register keeps this as the one instance, so constructing a second Solo while this one lives is
  // fatal.
  Solo() { Register(this); }
  // Unregister empties the slot again, which lets a later Solo register, as the first test shows.
  ~Solo() { Unregister(); }
};

TEST(Singleton, TheInstanceIsReachableWhileItLives)
{
  EXPECT_FALSE(Solo::HasInstance());
  {
    Solo solo;
    EXPECT_TRUE(Solo::HasInstance());
    EXPECT_EQ(Solo::Instance(), &solo);
  }
  EXPECT_FALSE(Solo::HasInstance());
  Solo again;
  EXPECT_EQ(Solo::Instance(), &again);
}

TEST(Singleton, ASecondInstanceOrNoneIsFatal)
{
  EXPECT_DEATH(Solo::Instance(), "singleton != nullptr");
  Solo solo;
  // The temporary registers while solo still holds the slot, which trips the assertion in
  // Register.
  EXPECT_DEATH(Solo(), "singleton == nullptr");
}
} // namespace
