// F::Math::Random: reproducible sequences, range draws and how many steps each draw takes.
#include "framework/math/random.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace
{
// Collects count raw values, advancing the generator count times.
std::vector<uint32_t> Steps(F::Math::Random& random, int count)
{
  std::vector<uint32_t> values;
  for (int i = 0; i < count; ++i)
    values.push_back(random.Step());
  return values;
}

// Returns a generator set to seed; seed 0 is an assertion, as the death test shows.
F::Math::Random Seeded(int64_t seed)
{
  F::Math::Random random;
  random.SetSeed(seed);
  return random;
}
} // namespace

TEST(Random, EqualSeedsGiveEqualSequences)
{
  F::Math::Random a = Seeded(12345);
  F::Math::Random b = Seeded(12345);
  F::Math::Random c = Seeded(12346);
  const std::vector<uint32_t> first = Steps(a, 100);
  EXPECT_EQ(first, Steps(b, 100));
  // Seeds one apart must change the first 100 values.
  EXPECT_NE(first, Steps(c, 100));
}

TEST(Random, SeedsDifferingInTheHighWordDifferFirstAtTheSixteenthStep)
{
  F::Math::Random low = Seeded(7);
  // Adding 1 << 40 leaves the low 32 bits of the seed alone; the test requires the first 15 steps
  // to match and the 16th to differ.
  F::Math::Random high = Seeded(7 + (int64_t(1) << 40));
  EXPECT_EQ(Steps(low, 15), Steps(high, 15));
  EXPECT_NE(low.Step(), high.Step());
}

TEST(Random, RangeDrawsStayInTheirRanges)
{
  F::Math::Random random = Seeded(99);
  for (int i = 0; i < 10000; ++i)
  {
    const double d = random.NextDouble();
    ASSERT_GE(d, 0.0);
    ASSERT_LT(d, 1.0);
    const int n = random.Next(10);
    ASSERT_GE(n, 0);
    ASSERT_LT(n, 10);
    const int m = random.Next(-5, 5);
    ASSERT_GE(m, -5);
    ASSERT_LT(m, 5);
  }
  // Empty or single-value ranges return their lower bound: Next(0) and Next(1) give 0, and Next(5,
  // 5) gives 5.
  EXPECT_EQ(random.Next(0), 0);
  EXPECT_EQ(random.Next(1), 0);
  EXPECT_EQ(random.Next(5, 5), 5);
}

TEST(Random, EachDrawTakesTheDocumentedNumberOfSteps)
{
  // Each case states how many Step calls a draw consumes: one per double or integer, one per byte,
  // and n - 1 for shuffling n values.
  const struct { const char* name; void (*draw)(F::Math::Random&); int steps; } cases[] = {
    {"NextDouble", [](F::Math::Random& r) { r.NextDouble(); }, 1},
    {"Next(max)", [](F::Math::Random& r) { r.Next(100); }, 1},
    {"Next(min,max)", [](F::Math::Random& r) { r.Next(3, 9); }, 1},
    {"NextBytes(0)", [](F::Math::Random& r) { r.NextBytes(nullptr, 0); }, 0},
    {"NextBytes(5)", [](F::Math::Random& r) { unsigned char b[5]; r.NextBytes(b, 5); }, 5},
    {"Shuffle(1)", [](F::Math::Random& r) { int v[1] = {0}; r.Shuffle(v, 1); }, 0},
    {"Shuffle(6)", [](F::Math::Random& r) { int v[6] = {}; r.Shuffle(v, 6); }, 5},
  };
  for (const auto& c : cases)
  {
    F::Math::Random drawn = Seeded(31337);
    F::Math::Random stepped = Seeded(31337);
    // A draw and the stated number of plain steps, from equal seeds, must leave both generators on
    // the same next value.
    c.draw(drawn);
    Steps(stepped, c.steps);
    EXPECT_EQ(drawn.Step(), stepped.Step()) << c.name;
  }
}

TEST(Random, NextBytesTakesTheLowByteOfEachStep)
{
  F::Math::Random bytes = Seeded(5);
  F::Math::Random steps = Seeded(5);
  unsigned char buffer[4];
  bytes.NextBytes(buffer, sizeof buffer);
  // Byte k equals the k-th step's value truncated to its low 8 bits.
  for (unsigned char b : buffer)
    EXPECT_EQ(b, static_cast<unsigned char>(steps.Step()));
}

TEST(Random, ShuffleKeepsEveryValue)
{
  F::Math::Random random = Seeded(2024);
  int values[10];
  for (int i = 0; i < 10; ++i)
    values[i] = i;
  // Shuffling must permute the values, so sorting the result gives back 0 to 9.
  random.Shuffle(values, 10);
  std::vector<int> sorted(values, values + 10);
  std::sort(sorted.begin(), sorted.end());
  for (int i = 0; i < 10; ++i)
    EXPECT_EQ(sorted[i], i);
}

TEST(RandomDeathTest, ZeroSeedAndBadBoundsAreAssertions)
{
  F::Math::Random random;
  // The regexes match the failed assertion's condition text.
  EXPECT_DEATH(random.SetSeed(0), "seed != 0");
  EXPECT_DEATH(random.Next(-1), "max >= 0");
  EXPECT_DEATH(random.Next(3, 2), "min <= max");
}
