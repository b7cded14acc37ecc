/*
 * Tests the splash state with a fake clock and a headless GUI environment that is set up once for
 * the whole test program. FitToScreen is checked as a pure function against a 1280x800 screen. The
 * timing test follows a fixed order: OnEnter, then a script of OnFrame and OnInput calls with the
 * clock set before each one, then OnLeave. After every step it reads Current(). The layout test
 * checks the window tree the state builds on its first frame and removes on leaving.
 */
#include "game/states/splashstate.h"

#include "framework/time/timespan.h"
#include "support/guienvironment.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace
{
// gtest takes ownership of the registered environment. It sets the environment up before any test
// runs and tears it down after all of them. The returned pointer is only kept so that the
// registration happens at namespace scope.
const auto* const environment = ::testing::AddGlobalTestEnvironment(new TestSupport::GuiEnvironment);

TEST(SplashState, FitsAPictureToTheScreenKeepingItsAspect)
{
  // Each case gives a picture's pixel size and the expected width and height as fractions of the
  // 1280x800 screen. Too wide: 2560x800 scales by min(1280/2560, 800/800) = 0.5 to 1280x400, which
  // is 1.0 by 0.5. Too large both ways: 2560x3200 scales by min(0.5, 0.25) = 0.25 to 640x800,
  // which is 0.5 by 1.0.
  const struct
  {
    float pictureWidth, pictureHeight, width, height;
  } cases[] = {
    {640, 400, 0.5f, 0.5f},          // smaller: its own pixel size
    {1280, 800, 1.0f, 1.0f},         // exactly the screen
    {2560, 800, 1.0f, 0.5f},         // too wide
    {640, 1600, 0.25f, 1.0f},        // too high
    {2560, 3200, 0.5f, 1.0f},        // too large both ways: the tighter side wins
    {0, 0, 0.0f, 0.0f},              // no picture
  };
  for (const auto& c : cases)
  {
    const SplashState::Fraction size = SplashState::FitToScreen(c.pictureWidth, c.pictureHeight, 1280, 800);
    EXPECT_FLOAT_EQ(size.width, c.width) << c.pictureWidth << " x " << c.pictureHeight;
    EXPECT_FLOAT_EQ(size.height, c.height) << c.pictureWidth << " x " << c.pictureHeight;
  }
}

enum Action
{
  Frame,
  KeyDown,
  KeyUp,
  MouseMove,
  GuiEvent
};

// One scripted moment. At the given time either a frame runs or an input event is delivered, and
// then the picture shown is checked.
struct Step
{
  double at;     ///< seconds after the first frame
  Action action;
  int current;   ///< the picture shown after the step; 2 once "Loading" was requested
};

// Builds the event that a non-frame action delivers. KeyDown and KeyUp give a space key press or
// release, MouseMove gives a mouse move, and GuiEvent gives a zeroed GUI event. Zero-initialising
// keeps every unused field defined.
irr::SEvent Event(Action action)
{
  irr::SEvent event{};
  event.EventType = irr::EET_GUI_EVENT;
  if (action == KeyDown || action == KeyUp)
  {
    event.EventType = irr::EET_KEY_INPUT_EVENT;
    event.KeyInput.Key = irr::KEY_SPACE;
    event.KeyInput.PressedDown = action == KeyDown;
  }
  else if (action == MouseMove)
  {
    event.EventType = irr::EET_MOUSE_INPUT_EVENT;
    event.MouseInput.Event = irr::EMIE_MOUSE_MOVED;
  }
  return event;
}

TEST(SplashState, ShowsEachPictureForItsTimeAndLetsInputCutItShortAfterTheSkipDelay)
{
  const struct
  {
    const char* name;
    std::vector<Step> steps;
  } cases[] = {
    {"no input: five seconds each, then loading",
     {{0.0, Frame, 0}, {4.9, Frame, 0}, {5.0, Frame, 1}, {9.9, Frame, 1}, {10.0, Frame, 2}}},
    {"a key within the first second is ignored",
     {{0.0, Frame, 0}, {0.5, KeyDown, 0}, {0.6, Frame, 0}, {4.9, Frame, 0}}},
    {"a key after the first second ends the picture at the next frame",
     {{0.0, Frame, 0}, {1.0, KeyDown, 0}, {1.1, Frame, 1}, {1.5, KeyUp, 1}, {1.6, Frame, 1}, {2.1, KeyUp, 1},
      {2.2, Frame, 2}}},
    {"a mouse movement after the first second ends the picture",
     {{0.0, Frame, 0}, {3.0, MouseMove, 0}, {3.0, Frame, 1}, {7.9, Frame, 1}}},
    {"other events are swallowed but skip nothing",
     {{0.0, Frame, 0}, {2.0, GuiEvent, 0}, {2.1, Frame, 0}}},
  };
  for (const auto& c : cases)
  {
    SplashState state;
    // The clock starts 1000 seconds of ticks in, and each step's time is added to this start.
    const std::int64_t start = F::TimeSpan::TicksPerSecond * 1000;
    std::int64_t now = start;
    // The state reads time only through this lambda. It captures now by reference, so assigning
    // now before a step moves the state's clock.
    state.SetClock([&now] { return now; });
    state.OnEnter("");
    // No picture is shown before the first frame.
    EXPECT_EQ(state.Current(), -1) << c.name;
    bool left = false;
    for (const Step& step : c.steps)
    {
      // For example, a step at 4.9 s sets now to start plus 4.9 times TicksPerSecond.
      now = start + static_cast<std::int64_t>(step.at * F::TimeSpan::TicksPerSecond);
      if (step.action == Frame)
      {
        const F::String next = state.OnFrame();
        // left only changes on frames. Once a frame has returned "Loading", later input steps
        // still count as left, and 2 then stands in for Current().
        left = next == "Loading";
        // Any result other than "Loading" must be empty, which keeps the splash state running.
        EXPECT_TRUE(left || next.IsEmpty()) << c.name << " at " << step.at;
      }
      else
        EXPECT_TRUE(state.OnInput(Event(step.action))) << c.name << " at " << step.at;
      EXPECT_EQ(left ? 2 : state.Current(), step.current) << c.name << " at " << step.at;
    }
    // Leaving must remove the splash windows even in cases where the script never reached
    // "Loading".
    state.OnLeave("Loading");
    EXPECT_FALSE(UiUtil::WindowExists("splash_root")) << c.name;
  }
}

TEST(SplashState, PutsThePictureCentredOnWhite)
{
  // The application makes the colour images before any state.
  UiUtil::GetColormap();
  SplashState state;
  state.OnEnter("");
  state.OnFrame();
  CEGUI::Window* root = TestSupport::GuiEnvironment::Context().getRootWindow();
  ASSERT_NE(root, nullptr);
  EXPECT_EQ(std::string(root->getName().c_str()), "splash_root");
  EXPECT_EQ(std::string(UiUtil::FindWindow("splash_bg")->getProperty("Image").c_str()), "colormap/white");
  CEGUI::Window* picture = UiUtil::FindWindow("splash_img");
  EXPECT_EQ(picture->getHorizontalAlignment(), CEGUI::HA_CENTRE);
  EXPECT_EQ(picture->getVerticalAlignment(), CEGUI::VA_CENTRE);
  // The mouse cursor stays hidden while the splash is up.
  EXPECT_FALSE(TestSupport::GuiEnvironment::Context().getMouseCursor().isVisible());
  state.OnLeave("Loading");
  // Leaving clears the context's root window entirely.
  EXPECT_EQ(TestSupport::GuiEnvironment::Context().getRootWindow(), nullptr);
}
} // namespace
