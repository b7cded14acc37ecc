#pragma once
// F::Time::Timer: the application's running time and the length of each frame.
#include "framework/time/timespan.h"

#include <cstdint>

namespace F::Time
{
/// Counts elapsed time in ticks from the monotonic clock, so that neither the time zone nor a wall
/// clock set back or forward (time synchronisation, a change by hand) disturbs it. Should a clock
/// run back all the same (tests give their own), the lost stretch is skipped as a stopped one
/// would be: that frame is empty and the count goes on from where it was, so neither GetTime nor
/// the last update ever decreases at a fixed speed factor. Belongs to one thread; embedded in its
/// owner.
class Timer
{
public:
  /// A source of the current time in ticks from any fixed origin; tests substitute their own.
  using Clock = std::int64_t (*)();

  /// The longest frame Update reports; a longer frame (a savegame loading) is cut to this.
  static constexpr std::int64_t MaxFrameTicks = 500 * TimeSpan::TicksPerMillisecond;

  /// A stopped timer at elapsed time 0 with speed factor 1.0.
  explicit Timer(Clock clock = &DefaultClock);

  virtual void Start();
  virtual void Stop();
  /// Sets the elapsed time back to 0; a running timer keeps running from now.
  virtual void Reset();
  /// Measures the frame since the previous Update, at most MaxFrameTicks and never negative; does
  /// nothing while stopped.
  virtual void Update();

  /// Elapsed ticks, scaled by the speed factor and truncated to whole ticks.
  std::int64_t GetTime() const;
  bool IsRunning() const { return isRunning; }
  double GetSpeedFactor() const { return speedFactor; }
  void SetSpeedFactor(double factor) { speedFactor = factor; }
  /// The elapsed time between the last two Updates, at most 500 ms; 0 while stopped.
  TimeSpan GetFrameTime() const { return frameTime; }
  /// GetTime as it was at the last Update or Stop; never decreases at a fixed speed factor.
  std::int64_t GetLastUpdate() const { return lastUpdate; }

private:
  static std::int64_t DefaultClock();
  /// The clock, though never below the reading of the last Start or Update.
  std::int64_t Now() const;
  /// Elapsed clock ticks times the speed factor, truncated.
  std::int64_t Scaled(std::int64_t elapsed) const;

  Clock clock;
  bool isRunning = false;
  double speedFactor = 1.0;
  std::int64_t startTime = 0;
  std::int64_t stopTime = 0;
  std::int64_t lastUpdate = 0;
  /// The clock's reading at the last Start or Update.
  std::int64_t lastReading = 0;
  TimeSpan frameTime;
};
} // namespace F::Time
