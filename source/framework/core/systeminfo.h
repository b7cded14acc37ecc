#pragma once
// The process's system-information record and the millisecond tick count.
#include <cstdint>

namespace F::System
{
/// Platform numbers; PlatformName (error reports) turns them into text.
enum PlatformNumber
{
  PlatformWin32 = 0,
  PlatformWin64 = 1,
  PlatformUnknown = 2,
  PlatformLinux = 3,
};

/// Processor numbers; CpuName turns them into text.
enum ProcessorNumber
{
  ProcessorX86 = 0,
  ProcessorX64 = 1,
  ProcessorOther = 2,
};

struct Info
{
  int32_t platform = PlatformUnknown;
  int32_t processor = ProcessorOther;
  int32_t processorCount = 0;
  int32_t pageSize = 0;
};

/// Fills the process's one system-information record from the operating system and returns
/// it. A static initialiser calls it before the program entry.
const Info& QueryInfo();

/// Milliseconds since an arbitrary fixed point, wrapping at 2^32 (a monotonic clock).
uint32_t TickCount();
} // namespace F::System
