// The switch-on grows the picture from a wide line through the middle; the switch-off reverses it.
#include "game/gui/videofade.h"

void VideoFade::Start(State newState, float newSeconds, int64_t now)
{
  this->start = now;
  // Negative seconds become 0. A SwitchingOver halves its time because At restarts it as
  // SwitchingOn with the same halved seconds: 2 s gives 1 s off and 1 s on.
  this->seconds = newSeconds < 0.0f ? 0.0f : newSeconds;
  if (newState == SwitchingOver)
    this->seconds *= 0.5f;
  this->state = newState;
  this->collapsed = false;
}

VideoFade::Progress VideoFade::At(int64_t now)
{
  if (this->state == None)
    return {false, this->collapsed ? 0.0f : 1.0f};
  // d is the elapsed fraction: 5000000 ticks of a 1 s switch give 0.5. Zero seconds end the switch
  // on the first call.
  const float d = this->seconds <= 0.0f ? 1.0f
                                        : static_cast<float>(static_cast<double>(now - this->start) / TicksPerSecond) /
                                            this->seconds;
  Progress progress{false, d < 0.0f ? 0.0f : d};
  if (d >= 1.0f)
  {
    switch (this->state)
    {
    case SwitchingOver:
      this->Start(SwitchingOn, this->seconds, now);
      return {true, 0.0f};
    case SwitchingOn:
      this->state = None;
      return {false, 1.0f};
    default:
      this->state = None;
      this->collapsed = true;
      return {false, 0.0f};
    }
  }
  // Switching off counts t down from 1, so 0.25 elapsed gives t = 0.75.
  if (this->state == SwitchingOff || this->state == SwitchingOver)
    progress.t = 1.0f - progress.t;
  return progress;
}

void VideoFade::Corners(float t, float width, float height, float x[4], float y[4])
{
  // The height grows with t squared and the overhang shrinks with (1 - t) cubed. At t = 0.5,
  // height 100 gives y from 37.5 to 62.5, and width 200 reaches 25 px past each side.
  const float u = 1.0f - t;
  const float half = height / 2;
  const float spread = width * u * u * u;
  y[0] = y[1] = half - half * t * t;
  y[2] = y[3] = half + half * t * t;
  x[0] = x[2] = -spread;
  x[1] = x[3] = width + spread;
}
