// Tests of UnmaskKey and of the game's stored key texts.
#include "game/keys/unmaskkey.h"

#include "game/keys/gamekeys.h"

#include <gtest/gtest.h>

namespace
{
bool IsPrintableKey(const F::String& key)
{
  for (int i = 0; i < key.Length(); ++i)
  {
    if (key.CharAt(i) <= u' ' || key.CharAt(i) > u'~')
      return false;
  }
  return key.Length() == 32;
}
} // namespace

TEST(UnmaskKey, KnownMaskedTextGivesItsKey)
{
  // A fixed vector: archives and databases already built with the game's keys stay readable
  // only while the combination stays the same.
  EXPECT_EQ(UnmaskKey("r/aWRRLv/v0Mj0L6IAuINAsBfl1HMdT3X93Nb2yLqNc=", "The quick brown fox jumps over!!"),
            "Test-key_0123456789.abcdefghijkl");
}

TEST(UnmaskKey, GameKeysArePrintableAndDistinct)
{
  const F::String databaseKey = UnmaskKey(GameKeys::MaskedDatabaseKey, GameKeys::KeyMask);
  const F::String password = UnmaskKey(GameKeys::MaskedArchivePassword, GameKeys::KeyMask);
  EXPECT_TRUE(IsPrintableKey(databaseKey));
  EXPECT_TRUE(IsPrintableKey(password));
  EXPECT_FALSE(password.ContainsAny("&="));
  EXPECT_NE(databaseKey, password);
}

TEST(UnmaskKey, LengthMismatchAsserts)
{
  EXPECT_DEATH(UnmaskKey("QUJD", GameKeys::KeyMask), "encrypted.Length\\(\\) == keyMask.Length\\(\\)");
}
