// F::Blob: buffer reuse and rounding, copies and ordering.
#include "framework/util/blob.h"

#include "framework/util/blobof.h"

#include <gtest/gtest.h>

#include <cstring>

TEST(Blob, SetReusesTheBufferAndRoundsNewOnesToFourBytes)
{
  const uint8_t bytes[9] = {1, 2, 3, 4, 5, 6, 7, 8, 9};
  F::Blob blob;
  EXPECT_FALSE(blob.IsValid());
  // A new buffer is rounded up to a multiple of four, so Set(5) gets capacity 8. Set(7) then fits
  // and keeps the same pointer, while Set(9) needs a new buffer of 12.
  blob.Set(5, bytes);
  EXPECT_EQ(blob.Capacity(), 8u);
  EXPECT_EQ(blob.Size(), 5u);
  const uint8_t* buffer = blob.Data();
  blob.Set(7, bytes);
  EXPECT_EQ(blob.Data(), buffer);
  EXPECT_EQ(blob.Capacity(), 8u);
  blob.Set(9, bytes);
  EXPECT_EQ(blob.Capacity(), 12u);
  EXPECT_EQ(std::memcmp(blob.Data(), bytes, 9), 0);
}

TEST(Blob, AllocateGivesExactlyTheSizeAndNothingInUse)
{
  F::Blob blob;
  // Unlike Set, Allocate(10) keeps the capacity at exactly 10 and leaves Size at zero.
  blob.Allocate(10);
  EXPECT_EQ(blob.Capacity(), 10u);
  EXPECT_EQ(blob.Size(), 0u);
}

TEST(Blob, CopiesOwnSeparateBuffersAndAssigningEmptyFrees)
{
  F::Blob original = BlobOf({1, 2, 3});
  F::Blob copy(original);
  EXPECT_NE(copy.Data(), original.Data());
  EXPECT_EQ(copy.Compare(original), 0);
  // Assigning a default blob releases the buffer, leaving a null pointer and zero capacity.
  copy = F::Blob();
  EXPECT_EQ(copy.Data(), nullptr);
  EXPECT_EQ(copy.Capacity(), 0u);
  EXPECT_FALSE(F::Blob(F::Blob()).IsValid());
}

TEST(Blob, CompareOrdersBySizeThenByUnsignedBytes)
{
  // Size decides first, so two 0xFF bytes sort before three zero bytes. Bytes are compared only
  // when the sizes are equal, and 0x80 is greater than 0x7F because bytes are unsigned.
  const struct { F::Blob a, b; int expected; } cases[] = {
    {BlobOf({1, 2}), BlobOf({1, 2, 3}), -1},
    {BlobOf({0xFF, 0xFF}), BlobOf({0, 0, 0}), -1},
    {BlobOf({1, 0x80}), BlobOf({1, 0x7F}), 1},
    {BlobOf({4, 5}), BlobOf({4, 5}), 0},
  };
  for (const auto& c : cases)
  {
    EXPECT_EQ(c.a.Compare(c.b), c.expected);
    EXPECT_EQ(c.b.Compare(c.a), -c.expected);
  }
}

TEST(BlobDeathTest, EmptyInputsAreAssertions)
{
  F::Blob blob;
  EXPECT_DEATH(blob.Set(0, "x"), "size != 0");
  EXPECT_DEATH(blob.Allocate(0), "size != 0");
  // Compare asserts when it is called on a blob that has no data.
  EXPECT_DEATH(blob.Compare(BlobOf({1})), "0 != this->data");
}
