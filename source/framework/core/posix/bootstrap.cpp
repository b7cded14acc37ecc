// Stand-in report and heap entry points until the real ones land; replaced file by file.
#include "framework/core/debug.h"
#include "framework/memory/memory.h"

#include <climits>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <unistd.h>

namespace F
{
void AssertionFailed(const char* expression, const char* file, int line)
{
  std::fprintf(stderr, "%s(%d): Assertion(%s) failed!\n", file, line, expression);
  // _exit ends the process without running exit handlers or flushing stdio buffers. Writes to
  // stderr have already gone out, because stderr is unbuffered.
  _exit(1);
}

void AssertionFailedMsg(const char* expression, const char* message, const char* file, int line)
{
  std::fprintf(stderr, "%s(%d): Assertion(%s) failed: %s\n", file, line, expression, message);
  _exit(1);
}

// Printf output is discarded.
void Printf(const char*, ...) {}

void Warning(const char* format, ...)
{
  va_list args;
  va_start(args, format);
  std::vfprintf(stderr, format, args);
  va_end(args);
}

void Error(const char* format, ...)
{
  va_list args;
  va_start(args, format);
  std::vfprintf(stderr, format, args);
  va_end(args);
  // Error writes the message and then ends the process with status 1.
  _exit(1);
}
} // namespace F

namespace F::Memory
{
// The heap type is ignored, so every heap goes to malloc, realloc and free.
void* Alloc(HeapType, size_t size) { return std::malloc(size); }
void* Realloc(HeapType, void* block, size_t size) { return std::realloc(block, size); }
void Free(HeapType, void* block) { std::free(block); }

// Below 64, the result is the next multiple of 8 above n: 13 gives 16, and 16 gives 24. From 64
// on, it doubles from 8 until reaching n: 100 gives 128, and 64 stays 64. From 4096 on, doubling
// starts at 4096: 5000 gives 8192. The long long holds the doubling past INT_MAX, and the result
// is capped there. Zero and negative n give 0.
int GrowCapacity(int n)
{
  if (n <= 0)
    return 0;
  if (n < 64)
    return (n & ~7) + 8;
  long long capacity = n >= 4096 ? 4096 : 8;
  while (capacity < n)
    capacity *= 2;
  return capacity > INT_MAX ? INT_MAX : static_cast<int>(capacity);
}
} // namespace F::Memory
