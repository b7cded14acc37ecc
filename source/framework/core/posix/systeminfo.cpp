// Linux layer: the system-information record from sysconf and uname, the tick count from the
// monotonic clock.
#include "framework/core/systeminfo.h"

#include <cstring>
#include <ctime>
#include <sys/utsname.h>
#include <unistd.h>

namespace
{
// The process's one record; QueryInfo overwrites it on each call and returns a reference to it.
F::System::Info info;

int32_t ProcessorOfMachine()
{
  utsname name;
  if (uname(&name) != 0)
    return F::System::ProcessorOther;
  if (std::strcmp(name.machine, "x86_64") == 0)
    return F::System::ProcessorX64;
  if (std::strcmp(name.machine, "i386") == 0 || std::strcmp(name.machine, "i686") == 0)
    return F::System::ProcessorX86;
  return F::System::ProcessorOther;
}

// Binding this reference at namespace scope runs QueryInfo during static initialisation, so the
// record is filled before the program entry.
const F::System::Info& startUpQuery = F::System::QueryInfo();
} // namespace

namespace F::System
{
const Info& QueryInfo()
{
  info.platform = PlatformLinux;
  info.processor = ProcessorOfMachine();
  info.processorCount = static_cast<int32_t>(sysconf(_SC_NPROCESSORS_ONLN));
  info.pageSize = static_cast<int32_t>(sysconf(_SC_PAGESIZE));
  return info;
}

uint32_t TickCount()
{
  timespec now;
  clock_gettime(CLOCK_MONOTONIC, &now);
  // For example, 5000 s and 250000000 ns give 5000250 ms; the sum is taken in 64 bits, and the
  // cast keeps the low 32 bits, so the count wraps about every 49.7 days.
  const uint64_t ms = static_cast<uint64_t>(now.tv_sec) * 1000u + static_cast<uint64_t>(now.tv_nsec) / 1000000u;
  return static_cast<uint32_t>(ms);
}
} // namespace F::System
