// F::RingBuffer: overwriting the oldest element, logical indexes and erasing.
#include "framework/util/ringbuffer.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
// Reads by logical index, where 0 is the oldest live element.
std::string Contents(const F::RingBuffer<char>& ring)
{
  std::string text;
  for (int i = 0; i < ring.Size(); ++i)
    text += ring[i];
  return text;
}
} // namespace

TEST(RingBuffer, AddingBeyondTheCapacityOverwritesTheOldest)
{
  F::RingBuffer<char> ring(3);
  for (char c : std::string("abcd"))
    ring.Add(c);
  // The fourth Add overwrites 'a', the oldest, so index 0 now holds 'b'. IndexOf answers in
  // logical indexes and gives -1 for 'a'.
  EXPECT_EQ(Contents(ring), "bcd");
  EXPECT_EQ(ring.IndexOf('c'), 1);
  EXPECT_EQ(ring.IndexOf('a'), -1);

  // Erasing index 0 frees a slot: 'e' fills it, and 'f' then overwrites 'c'.
  ring.EraseIndex(0);
  EXPECT_EQ(Contents(ring), "cd");
  ring.Add('e');
  ring.Add('f');
  EXPECT_EQ(Contents(ring), "def");
}

TEST(RingBuffer, WithoutCapacityAdditionsAreIgnored)
{
  // With a capacity of zero, Add stores nothing.
  F::RingBuffer<char> ring(0);
  ring.Add('a');
  EXPECT_EQ(ring.Size(), 0);
}

TEST(RingBuffer, CopiesKeepTheirOwnElements)
{
  F::RingBuffer<char> ring(2);
  ring.Add('a');
  F::RingBuffer<char> copy = ring;
  // The copy owns its elements, so writing into it leaves the source unchanged.
  copy[0] = 'z';
  copy.Add('b');
  EXPECT_EQ(Contents(ring), "a");
  EXPECT_EQ(Contents(copy), "zb");
}

TEST(RingBufferDeathTest, IndexOutsideTheLiveElementsIsAnAssertion)
{
  F::RingBuffer<char> ring(4);
  ring.Add('a');
  // The bound is the live size, 1 here, not the capacity of 4.
  EXPECT_DEATH(ring.EraseIndex(1), "\\(index >= 0\\) && \\(index < this->size\\)");
}
