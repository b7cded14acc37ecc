#pragma once
// VideoFade: the television-like switch-on and switch-off of a video window, as a progress over
// time (ticks of 100 ns) and the corners of the video quad at that progress.
#include <cstdint>

class VideoFade
{
public:
  static constexpr int64_t TicksPerSecond = 10000000;

  enum State
  {
    None = 0,
    SwitchingOn = 1,
    SwitchingOff = 2,
    /// Switching off, then (at the switch) on again with the next video; each half the time.
    SwitchingOver = 4,
  };

  struct Progress
  {
    /// The next video starts now (the middle of a SwitchingOver).
    bool switchNow;
    /// 1: the full picture; 0: collapsed into a line.
    float t;
  };

  /// Negative seconds count as 0.
  void Start(State state, float seconds, int64_t now);
  /// May move from SwitchingOver to SwitchingOn. A finished switch-off stays collapsed until the
  /// next Start.
  Progress At(int64_t now);
  /// Moves the start later, so that a paused effect continues where it stood.
  void Delay(int64_t ticks) { this->start += ticks; }
  State GetState() const { return this->state; }

  /// The video quad's corners at progress t (0 top left, 1 top right, 2 bottom left,
  /// 3 bottom right) in the pixels of a target of that width and height.
  static void Corners(float t, float width, float height, float x[4], float y[4]);

private:
  State state = None;
  int64_t start = 0;
  float seconds = 0.0f;
  bool collapsed = false;
};
