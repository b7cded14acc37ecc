// FrameTimes: one line per ended frame with its start, length and CPU time, from the clock
// readings of each frame's start.
#include "game/app/frametimes.h"

#include "framework/io/memorystream.h"
#include "support/fakeconsole.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
std::string Bytes(const F::Ptr<F::Io::MemoryStream>& stream)
{
  const int64_t size = stream->GetSize();
  std::string bytes(static_cast<size_t>(size), '\0');
  stream->SeekToBegin();
  stream->Read(&bytes[0], static_cast<int>(size));
  return bytes;
}

TEST(FrameTimes, EachFrameStartWritesTheFrameItEnds)
{
  F::Ptr<F::Io::MemoryStream> stream(new F::Io::MemoryStream);
  stream->Open();
  FrameTimes times;
  ASSERT_TRUE(times.Open(stream));
  // The first reading only starts a frame; a frame over a sleep counts the CPU of all threads.
  times.Tick(1000000, 200);
  times.Tick(1016667, 4200);
  times.Tick(1050000, 29200);
  // The frame that was running at the close is not known to have ended.
  times.Close();
  EXPECT_FALSE(times.IsOpen());
  times.Tick(1066667, 30000);
  EXPECT_EQ(Bytes(stream), "# start_us length_us cpu_us\n"
                           "1000000 16667 4000\n"
                           "1016667 33333 25000\n");
}

TEST(FrameTimes, AStreamThatCannotBeWrittenIsReportedAndLeftAlone)
{
  TestSupport::FakeConsole console;
  F::Ptr<F::Io::MemoryStream> readOnly(new F::Io::MemoryStream);
  readOnly->SetAccessMode(F::Io::Stream::ReadAccess);
  readOnly->Open();
  FrameTimes times;
  EXPECT_FALSE(times.Open(readOnly));
  EXPECT_FALSE(times.IsOpen());
  EXPECT_EQ(1u, console.seen.size());
}

TEST(FrameTimes, TheClocksRunForward)
{
  const int64_t now = FrameTimes::MonotonicMicroseconds();
  const int64_t cpu = FrameTimes::CpuMicroseconds();
  volatile double sum = 0.0;
  for (int i = 0; i < 2000000; ++i)
    sum = sum + i;
  EXPECT_GT(FrameTimes::MonotonicMicroseconds(), now);
  EXPECT_GT(FrameTimes::CpuMicroseconds(), cpu);
}
} // namespace
