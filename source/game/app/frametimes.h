#pragma once
// FrameTimes: every drawn frame's length and the CPU time the whole process spent in it (the
// software renderer's threads included), one line a frame, for the game's figures benchmark
// (bench/game_app/gamefigures.cpp). The application writes them only with [game] frametimes on.
#include "framework/core/ptr.h"
#include "framework/io/stream.h"
#include "framework/io/textwriter.h"

#include <cstdint>

class FrameTimes
{
public:
  /// Writes a header line to the stream (opened here for writing), then a line a frame. False,
  /// with a warning, when the stream cannot be opened.
  bool Open(const F::Ptr<F::Io::Stream>& stream);
  void Close();
  bool IsOpen() const { return this->writer.IsValid(); }

  /// Called as every drawn frame is shown, with the monotonic clock and the process's CPU time,
  /// both in microseconds: writes the line of the frame that ends here (from the one shown
  /// before), "start length cpu". A failed write ends the record with a warning; the game goes on.
  void Tick(int64_t nowUs, int64_t cpuUs);

  /// The system's monotonic clock, the one other processes read too.
  static int64_t MonotonicMicroseconds();
  /// The CPU time of all the process's threads.
  static int64_t CpuMicroseconds();

private:
  F::Ptr<F::Io::TextWriter> writer;
  int64_t lastNow = -1;
  int64_t lastCpu = 0;
};
