/*
 * Drives VideoFade from tick values passed in rather than a real clock. Start sets a state, a
 * duration and a start tick. At(tick) reports the progress t and whether the video should switch
 * now, and it may move the state on. Delay shifts the timeline by a pause, and the static Corners
 * turns t into the picture's four corner positions.
 */
#include "game/gui/videofade.h"

#include <gtest/gtest.h>

namespace
{
constexpr int64_t Second = VideoFade::TicksPerSecond;
}

TEST(VideoFade, ProgressFollowsTheInjectedClock)
{
  // For SwitchingOn t rises from 0 to 1, and for SwitchingOff it falls from 1 to 0: 0.5 s off at a
  // quarter second gives 1 - 0.25/0.5 = 0.5. Reaching the end returns to None, and a zero or
  // negative duration ends at once. A 2 s SwitchingOver reaches its midpoint at 1 s, reports
  // switchNow with t 0 and becomes SwitchingOn.
  const struct
  {
    VideoFade::State state;
    float seconds;
    int64_t at;
    bool switchNow;
    float t;
    VideoFade::State after;
  } cases[] = {
    {VideoFade::None, 1.0f, Second / 2, false, 1.0f, VideoFade::None},
    {VideoFade::SwitchingOn, 1.0f, 0, false, 0.0f, VideoFade::SwitchingOn},
    {VideoFade::SwitchingOn, 1.0f, Second / 4, false, 0.25f, VideoFade::SwitchingOn},
    {VideoFade::SwitchingOn, 1.0f, Second, false, 1.0f, VideoFade::None},
    {VideoFade::SwitchingOn, 0.0f, 0, false, 1.0f, VideoFade::None},
    {VideoFade::SwitchingOff, 0.5f, Second / 4, false, 0.5f, VideoFade::SwitchingOff},
    {VideoFade::SwitchingOff, 0.5f, Second, false, 0.0f, VideoFade::None},
    {VideoFade::SwitchingOver, 2.0f, Second / 2, false, 0.5f, VideoFade::SwitchingOver},
    {VideoFade::SwitchingOver, 2.0f, Second, true, 0.0f, VideoFade::SwitchingOn},
    {VideoFade::SwitchingOff, -3.0f, 0, false, 0.0f, VideoFade::None},
  };
  // A nonzero start shows that At measures from the start tick, not from tick 0.
  const int64_t start = 123 * Second;
  for (const auto& c : cases)
  {
    VideoFade fade;
    fade.Start(c.state, c.seconds, start);
    const VideoFade::Progress progress = fade.At(start + c.at);
    EXPECT_EQ(progress.switchNow, c.switchNow) << c.state << " at " << c.at;
    EXPECT_NEAR(progress.t, c.t, 1e-5) << c.state << " at " << c.at;
    EXPECT_EQ(fade.GetState(), c.after) << c.state << " at " << c.at;
  }
}

TEST(VideoFade, ASwitchOverSwitchesOffThenOnInHalfTheTimeEach)
{
  VideoFade fade;
  fade.Start(VideoFade::SwitchingOver, 2.0f, 0);
  // Each half lasts 1 s, so the off half is at 1 - 0.5/1 = 0.5 after 0.5 s, and the on half is at
  // 0.5 again at 1.5 s.
  EXPECT_FLOAT_EQ(fade.At(Second / 2).t, 0.5f);
  EXPECT_TRUE(fade.At(Second).switchNow);
  EXPECT_FLOAT_EQ(fade.At(Second * 3 / 2).t, 0.5f);
  EXPECT_FLOAT_EQ(fade.At(Second * 2).t, 1.0f);
  EXPECT_EQ(fade.GetState(), VideoFade::None);
}

TEST(VideoFade, APauseDelaysTheEffectAndAFinishedSwitchOffStaysDark)
{
  VideoFade fade;
  fade.Start(VideoFade::SwitchingOn, 1.0f, 0);
  EXPECT_FLOAT_EQ(fade.At(Second / 4).t, 0.25f);
  // Moves the timeline back a second, so at 1.25 s only 0.25 s has elapsed.
  fade.Delay(Second);
  EXPECT_FLOAT_EQ(fade.At(Second * 5 / 4).t, 0.25f);
  // Start replaces the running fade outright.
  fade.Start(VideoFade::SwitchingOff, 0.5f, 0);
  EXPECT_FLOAT_EQ(fade.At(Second).t, 0.0f);
  EXPECT_FLOAT_EQ(fade.At(Second * 9).t, 0.0f);
}

TEST(VideoFade, CornersCoverTheTargetAtFullPictureAndCollapseIntoAWideLine)
{
  const struct
  {
    // Corners 0 to 3 are top-left, top-right, bottom-left and bottom-right. At t 0.5 the
    // half-width grows to 1.25 times and the half-height shrinks to a quarter, both around the
    // centre: 512 wide gives 256 ± 320. At t 0 the height is gone and the width is three times its
    // half on each side.
    float t, width, height;
    float x[4], y[4];
  } cases[] = {
    {1.0f, 512, 512, {0, 512, 0, 512}, {0, 0, 512, 512}},
    {0.0f, 512, 512, {-512, 1024, -512, 1024}, {256, 256, 256, 256}},
    {0.5f, 512, 512, {-64, 576, -64, 576}, {192, 192, 320, 320}},
    {1.0f, 800, 448, {0, 800, 0, 800}, {0, 0, 448, 448}},
    {0.5f, 800, 448, {-100, 900, -100, 900}, {168, 168, 280, 280}},
  };
  for (const auto& c : cases)
  {
    float x[4], y[4];
    VideoFade::Corners(c.t, c.width, c.height, x, y);
    for (int i = 0; i < 4; ++i)
    {
      EXPECT_FLOAT_EQ(x[i], c.x[i]) << "t " << c.t << " " << c.width << " x " << c.height << " corner " << i;
      EXPECT_FLOAT_EQ(y[i], c.y[i]) << "t " << c.t << " " << c.width << " x " << c.height << " corner " << i;
    }
  }
}
