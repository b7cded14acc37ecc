#pragma once
// F::Time::Timer: the application's running time and the length of each frame.
#include "framework/time/timespan.h"

#include <cstdint>

namespace F::Time
{
/// Counts elapsed time in ticks from the universal-time clock, so changes of the time zone or of
/// daylight saving do not disturb it. Belongs to one thread; embedded in its owner.
class Timer
{
public:
  /// A source of the current universal time in ticks; tests substitute their own.
  using Clock = std::int64_t (*)();

  /// The longest frame Update reports; a longer frame (a savegame loading) is cut to this.
  static constexpr std::int64_t MaxFrameTicks = 500 * TimeSpan::TicksPerMillisecond;

  /// A stopped timer at elapsed time 0 with speed factor 1.0.
  explicit Timer(Clock clock = &DefaultClock);

  virtual void Start();
  virtual void Stop();
  /// Sets the elapsed time back to 0; a running timer keeps running from now.
  virtual void Reset();
  /// Measures the frame since the previous Update; does nothing while stopped.
  virtual void Update();

  /// Elapsed ticks, scaled by the speed factor and truncated to whole ticks.
  std::int64_t GetTime() const;
  bool IsRunning() const { return isRunning; }
  double GetSpeedFactor() const { return speedFactor; }
  void SetSpeedFactor(double factor) { speedFactor = factor; }
  /// The elapsed time between the last two Updates, at most 500 ms; 0 while stopped.
  TimeSpan GetFrameTime() const { return frameTime; }
  /// GetTime as it was at the last Update or Stop.
  std::int64_t GetLastUpdate() const { return lastUpdate; }

private:
  static std::int64_t DefaultClock();

  Clock clock;
  bool isRunning = false;
  double speedFactor = 1.0;
  std::int64_t startTime = 0;
  std::int64_t stopTime = 0;
  std::int64_t lastUpdate = 0;
  TimeSpan frameTime;
};
} // namespace F::Time
