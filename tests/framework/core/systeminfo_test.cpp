// The system-information record and the tick count of the Linux layer.
#include "framework/core/systeminfo.h"

#include <gtest/gtest.h>

#include <thread>
#include <unistd.h>

TEST(SystemInfo, QueryInfoReportsTheProcessorsAndPageSize)
{
  const F::System::Info& info = F::System::QueryInfo();
  EXPECT_EQ(info.platform, F::System::PlatformLinux);
  EXPECT_GE(info.processorCount, 1);
  // The count must equal the number of online processors that sysconf reports, and the page size
  // must match sysconf as well.
  EXPECT_EQ(info.processorCount, static_cast<int>(sysconf(_SC_NPROCESSORS_ONLN)));
  EXPECT_EQ(info.pageSize, static_cast<int>(sysconf(_SC_PAGESIZE)));
#if defined(__x86_64__)
  EXPECT_EQ(info.processor, F::System::ProcessorX64);
#endif
}

TEST(SystemInfo, TickCountNeverGoesBackwards)
{
  const uint32_t first = F::System::TickCount();
  std::this_thread::sleep_for(std::chrono::milliseconds(2));
  // The subtraction is done in uint32_t, so the difference stays right even if the counter wraps
  // between the two reads; after 2 ms it must be at least 1.
  EXPECT_GE(static_cast<uint32_t>(F::System::TickCount() - first), 1u);
}
