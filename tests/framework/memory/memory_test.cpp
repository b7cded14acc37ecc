// Heap entry points and the container growth rule.
#include "framework/memory/memory.h"

#include <gtest/gtest.h>

#include <climits>

TEST(Memory, GrowCapacityFollowsTheGrowthRule)
{
  const struct { int n, expected; } cases[] = {
    {0, 0}, {-5, 0}, {1, 8}, {7, 8}, {8, 16}, {63, 64}, {64, 64}, {65, 128}, {100, 128},
    {4096, 4096}, {4097, 8192}, {(1 << 30) + 1, INT_MAX},
  };
  for (const auto& c : cases)
    EXPECT_EQ(F::Memory::GrowCapacity(c.n), c.expected) << "n=" << c.n;
}
