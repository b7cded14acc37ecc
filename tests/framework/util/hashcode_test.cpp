// F::HashCode::Compute and the key hashes of dictionaries.
#include "framework/util/hashcode.h"

#include "framework/util/string.h"

#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <string>

TEST(HashCode, EmptyRangeHashesToZero)
{
  const char text[] = "abc";
  // A zero length gives zero whatever the pointer is.
  EXPECT_EQ(F::HashCode::Compute(text, 0), 0u);
  EXPECT_EQ(F::HashCode::Compute(text + 1, 0), 0u);
}

TEST(HashCode, EveryLengthAndTailByteCounts)
{
  // Lengths across two 12-byte blocks and every tail length; changing any byte changes the hash.
  const std::string text = "The quick brown fox jumps over";
  std::set<uint32_t> seen;
  for (size_t length = 1; length <= text.size(); ++length)
  {
    const uint32_t hash = F::HashCode::Compute(text.data(), length);
    EXPECT_TRUE(seen.insert(hash).second) << "length " << length;
    std::string changed = text.substr(0, length);
    // Flipping the lowest bit of the last byte changes exactly the byte that each new length adds
    // to the hashed range.
    changed[length - 1] ^= 1;
    EXPECT_NE(F::HashCode::Compute(changed.data(), length), hash) << "length " << length;
  }
}

TEST(HashCode, DoesNotDependOnTheAlignmentOfTheBytes)
{
  char buffer[40] = {};
  const char text[] = "alignment-independent!";
  std::memcpy(buffer, text, sizeof text - 1);
  const uint32_t aligned = F::HashCode::Compute(buffer, sizeof text - 1);
  // The same bytes are copied three bytes further on, so the second call reads them at a different
  // alignment and must still give the same hash.
  std::memmove(buffer + 3, text, sizeof text - 1);
  EXPECT_EQ(F::HashCode::Compute(buffer + 3, sizeof text - 1), aligned);
}

TEST(HashCode, IntegerKeysHashToThemselvesAndPointerKeysByTheirBytes)
{
  EXPECT_EQ(F::HashKey(17), 17u);
  // The int -1 hashes to its 32-bit pattern, with all bits set.
  EXPECT_EQ(F::HashKey(-1), 0xFFFFFFFFu);
  int object = 0;
  int* pointer = &object;
  // A pointer key hashes the bytes of the pointer itself, not the object it points to.
  EXPECT_EQ(F::HashKey(pointer), F::HashCode::Compute(&pointer, sizeof pointer));
}

TEST(HashCode, StringKeysHashTheirUtf16Form)
{
  const F::String text(u"Straße");
  // String keys hash their UTF-16 units: six units of two bytes each for "Straße", none for the
  // empty string, and a surrogate pair of two units for U+1F69A.
  EXPECT_EQ(F::HashKey(text), F::HashCode::Compute(u"Straße", 6 * sizeof(char16_t)));
  EXPECT_EQ(F::HashKey(F::String()), 0u);
  EXPECT_EQ(F::HashKey(F::String(u"\U0001F69A")), F::HashCode::Compute(u"\U0001F69A", 2 * sizeof(char16_t)));
}
