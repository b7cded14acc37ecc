/*
 * Writes a record of every frame's start, length and CPU time to a text stream. Open writes the
 * header and keeps the writer; each Tick writes the line for the time since the Tick before; Close
 * ends it. The first Tick after Open only stores its times, since lastNow is -1, so n ticks give
 * n-1 lines. A failed write closes the record, and Tick does nothing from then on.
 */
#include "game/app/frametimes.h"

#include "framework/core/debug.h"

#include <chrono>
#include <ctime>

bool FrameTimes::Open(const F::Ptr<F::Io::Stream>& stream)
{
  F::Ptr<F::Io::TextWriter> text(new F::Io::TextWriter);
  text->SetLineBreak("\n");
  text->SetStream(stream);
  if (!text->Open() || !text->WriteLine("# start_us length_us cpu_us"))
  {
    F::Warning("The frame times cannot be written to '%s'.", stream->Uri().LocalPath().AsCharPtr());
    return false;
  }
  this->writer = text;
  this->lastNow = -1;
  return true;
}

void FrameTimes::Close()
{
  if (this->writer.IsValid() && this->writer->IsOpen())
    this->writer->Close();
  this->writer.Clear();
}

void FrameTimes::Tick(int64_t nowUs, int64_t cpuUs)
{
  if (!this->writer.IsValid())
    return;
  if (this->lastNow >= 0 &&
      !this->writer->WriteLine(F::String::FromFormat("%lld %lld %lld", static_cast<long long>(this->lastNow),
                                                     static_cast<long long>(nowUs - this->lastNow),
                                                     static_cast<long long>(cpuUs - this->lastCpu))))
  {
    F::Warning("Writing the frame times failed; no more are written.");
    this->Close();
    return;
  }
  this->lastNow = nowUs;
  this->lastCpu = cpuUs;
}

int64_t FrameTimes::MonotonicMicroseconds()
{
  return std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now().time_since_epoch())
    .count();
}

int64_t FrameTimes::CpuMicroseconds()
{
  // Going through double lets the multiplication by a million not overflow the clock's integer
  // type.
  return static_cast<int64_t>(static_cast<double>(std::clock()) * 1000000.0 / CLOCKS_PER_SEC);
}
