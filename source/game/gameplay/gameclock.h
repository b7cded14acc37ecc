#pragma once
// Game::Clock: the game time and how each frame advances it.
//
// Every frame the manager takes the real time since the last frame from the host's frame timer,
// clamps it to 100 ms (a long stall moves the game by no more than one ordinary frame) and
// multiplies it by the speed factor. That game time is cut one tick before midnight when it
// would cross it, so a frame makes one pass, or two when it crosses midnight: the first ends at
// 23:59:59.9999999, the second carries the rest. Each pass is one database transaction and runs
// the work due in [now - step, now]: the midnight work in the pass that reaches the new day,
// the year, month and week work shifted by eight hours so that it falls at 08:00 of the first
// day, the work of the hours 8, 9, 10, 18 and 19 in the pass that reaches the full hour (a pass
// that starts there does not run it again), and the minute tick once the pass has gathered a
// game minute (what lies beyond the minute is dropped). Nothing moves while the game is paused,
// but the playing time still grows. A frame whose reading lies before the last one (the host's
// timer never hands on such a reading) takes no real time, and the clock counts on from it.
#include "framework/time/datetime.h"
#include "framework/time/timespan.h"

#include <cstdint>

namespace Game
{
class Clock
{
public:
  /// The longest real time taken from one frame.
  static const F::TimeSpan MaxFrameTime;
  /// Year, month and week work happen this long after midnight.
  static const F::TimeSpan CalendarShift;
  /// The hours with work, in the order in which they run.
  static constexpr int WorkHours[] = {8, 9, 10, 18, 19};
  static constexpr int NumWorkHours = 5;

  /// The work due in one pass.
  struct Work
  {
    bool newDay = false;
    bool newYear = false;
    bool newMonth = false;
    bool newWeek = false;
    /// Bit h set for each work hour h that the pass reaches.
    uint32_t hours = 0;
    bool minuteTick = false;

    bool Hour(int hour) const { return (this->hours >> hour) & 1u; }
  };

  /// Starts counting real time from the frame timer's reading; no step is pending.
  void Start(int64_t frameTicks);
  /// The first pass of a frame: takes the real time since the last reading (clamped to 0 ..
  /// MaxFrameTime), times the factor (0 while paused), and returns what lies beyond midnight for
  /// a second pass.
  F::TimeSpan Step(int64_t frameTicks, int factor);
  /// Moves on to the second pass of a frame.
  void NextPass(F::TimeSpan remainder);
  /// The work due in the current pass; gathers the minute tick.
  Work PassWork();
  /// Adds the pending step to the minute and tells whether any game time is pending; clears it.
  bool FlushMinute();

  /// Whether a step of dt ending at now reaches the full hour (exactly reaching counts).
  static bool HourPassed(int hour, F::DateTime now, F::TimeSpan dt);

  F::DateTime now;
  F::TimeSpan step;
  F::TimeSpan minuteAccumulator;
  F::TimeSpan playtime;
  int64_t lastRealTime = 0;
  /// The saved game time while another time is pushed; MinValue when none.
  F::DateTime pushTime = F::DateTime::MinValue;
};
} // namespace Game
