// Heap entry points, their statistics and the container growth rule.
#include "framework/memory/heap.h"
#include "framework/memory/memory.h"
#include "framework/util/string.h"

#include <gtest/gtest.h>

#include <climits>
#include <memory>
#include <string>

TEST(Memory, GrowCapacityFollowsTheGrowthRule)
{
  // Read from the table: n <= 0 gives 0. Below 64, the result is the next power of two above n, at
  // least 8, so 8 gives 16. From 64 on, it is the smallest power of two not below n, so 64 stays
  // 64 and 65 gives 128. Past 2^30 it clamps to INT_MAX.
  const struct { int n, expected; } cases[] = {
    {0, 0}, {-5, 0}, {1, 8}, {7, 8}, {8, 16}, {63, 64}, {64, 64}, {65, 128}, {100, 128},
    {4096, 4096}, {4097, 8192}, {(1 << 30) + 1, INT_MAX},
  };
  for (const auto& c : cases)
    EXPECT_EQ(F::Memory::GrowCapacity(c.n), c.expected) << "n=" << c.n;
}

TEST(Memory, ReallocAllocatesFromNullAndFreesAtSizeZero)
{
  // A null block makes Realloc allocate.
  void* block = F::Memory::Realloc(F::Memory::TempHeap, nullptr, 16);
  ASSERT_NE(block, nullptr);
  F::Memory::Heap* heap = F::Memory::GetHeap(F::Memory::TempHeap);
  // Size may exceed the request, hence the >= check.
  EXPECT_GE(heap->Size(block), 16u);
  block = F::Memory::Realloc(F::Memory::TempHeap, block, 4000);
  EXPECT_GE(heap->Size(block), 4000u);
  // Size zero frees the block and returns null.
  EXPECT_EQ(F::Memory::Realloc(F::Memory::TempHeap, block, 0), nullptr);
  EXPECT_EQ(heap->Size(nullptr), 0u);

  const uint32_t count = heap->GetAllocCount();
  // Reallocating null to zero bytes neither allocates nor changes the live block count.
  EXPECT_EQ(F::Memory::Realloc(F::Memory::TempHeap, nullptr, 0), nullptr);
  EXPECT_EQ(heap->GetAllocCount(), count);
}

TEST(Memory, HeapsCountLiveBlocksAndBytesWithTheirPeaks)
{
  F::Memory::Heap* heap = F::Memory::GetHeap(F::Memory::LargeBlockHeap);
  const uint32_t count = heap->GetAllocCount();
  const uint32_t size = heap->GetAllocSize();

  void* a = F::Memory::Alloc(F::Memory::LargeBlockHeap, 100000);
  void* b = F::Memory::Alloc(F::Memory::LargeBlockHeap, 50000);
  EXPECT_EQ(heap->GetAllocCount(), count + 2);
  // Byte counts may include rounding, so only a lower bound is checked.
  EXPECT_GE(heap->GetAllocSize(), size + 150000);
  EXPECT_GE(heap->GetPeakAllocCount(), count + 2);
  const uint32_t peakSize = heap->GetPeakAllocSize();

  F::Memory::Free(F::Memory::LargeBlockHeap, a);
  F::Memory::Free(F::Memory::LargeBlockHeap, b);
  // Freeing both blocks restores count and bytes to the baseline, while the peak stays at its high
  // mark.
  EXPECT_EQ(heap->GetAllocCount(), count);
  EXPECT_EQ(heap->GetAllocSize(), size);
  EXPECT_EQ(heap->GetPeakAllocSize(), peakSize);
}

TEST(Memory, OperatorNewAllocatesFromTheObjectHeap)
{
  F::Memory::Heap* heap = F::Memory::GetHeap(F::Memory::ObjectHeap);
  const uint32_t count = heap->GetAllocCount();
  // An array new goes through the object heap: one live block while held, none after reset.
  auto object = std::make_unique<double[]>(64);
  EXPECT_EQ(heap->GetAllocCount(), count + 1);
  object.reset();
  EXPECT_EQ(heap->GetAllocCount(), count);

  struct alignas(64) Wide
  {
    char bytes[64];
  };
  // An over-aligned type must still be placed at a multiple of 64.
  auto wide = std::make_unique<Wide>();
  EXPECT_EQ(reinterpret_cast<uintptr_t>(wide.get()) % 64, 0u);
}

TEST(MemoryDeathTest, SettingUpTwiceIsAnAssertion)
{
  // The threadsafe style runs the death statement in a freshly started test process.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  // A second Setup must fail its assertion and exit with code 1.
  EXPECT_EXIT(F::Memory::Setup(), testing::ExitedWithCode(1), "Assertion\\(!isSetup\\) failed!");
}

TEST(Memory, StatisticsListTheSixHeapsInOrder)
{
  const std::string text = F::Memory::GetStatistics().AsCharPtr();
  const char* names[] = {"DefaultHeap", "ObjectHeap", "SmallBlockHeap", "LargeBlockHeap", "ResourceHeap", "TempHeap"};
  // Each name is searched for after the end of the previous match, which enforces the order.
  size_t at = 0;
  for (const char* name : names)
  {
    const std::string block = std::string(name) + "\n\talloc count: ";
    const size_t found = text.find(block, at);
    ASSERT_NE(found, std::string::npos) << name;
    at = found + block.size();
  }
  // The TempHeap block must end the text, with sizes in kB to four decimals.
  EXPECT_TRUE(testing::internal::RE::PartialMatch(text, "TempHeap\n\talloc count: [0-9]+ peak=[0-9]+\n"
                                                        "\talloc size \\[kB\\]: [0-9]+\\.[0-9]{4} peak=[0-9]+\\.[0-9]{4}\n$"))
    << text;
}
