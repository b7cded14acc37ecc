/*
 * Tests the side panel handler on the game layout. The panel fades in and out after the mouse,
 * with its alpha and fade speed checked frame by frame. The hint strip stands in for the panel
 * while it is hidden, the panel is simply shown when auto-hide is off, and a started alert on an
 * item gives its alpha back when stopped. The fixture prepares the layout and narrows the strip
 * before it creates the handler, and the destructor releases the handler before it destroys the
 * windows.
 */
#include "game/gui/panelmenuhandler.h"

#include "game/gui/uiutil.h"
#include "support/guienvironment.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace
{
using TestSupport::GuiEnvironment;

/// The game layout on the sheet, its hint strip made 12 pixels wide; the panel is 210 wide, so
/// it fades out once the mouse is past 168.
class PanelMenuHandlerTest : public ::testing::Test
{
protected:
  PanelMenuHandlerTest()
  {
    // An existing "alert_5" means the animation file was already loaded, so loadedAnimations
    // records whether this fixture loaded the file and must destroy the animations again.
    loadedAnimations = !CEGUI::AnimationManager::getSingleton().isAnimationPresent("alert_5");
    if (loadedAnimations)
      CEGUI::AnimationManager::getSingleton().loadAnimationsFromXML("uianimations.xml", "animations");
    root = CEGUI::WindowManager::getSingleton().loadLayoutFromFile("game.layout");
    GuiEnvironment::Context().setRootWindow(root);
    UiUtil::FindWindow("ingame_root")->setVisible(true);
    // With the strip 12 pixels wide, x 0 lies on it and x 13 lies just past it; the cases below
    // rely on both.
    UiUtil::FindWindow("panel_hint")->setWidth(CEGUI::UDim(0.0f, 12.0f));
    handler = PanelMenuHandler::Create();
  }
  ~PanelMenuHandlerTest() override
  {
    // Released first, while the layout the handler was created on still exists.
    handler.Clear();
    // Other tests of the program load the animations themselves.
    for (int i = 0; loadedAnimations && i < PanelMenuHandler::ItemCount; ++i)
      CEGUI::AnimationManager::getSingleton().destroyAnimation(F::String::FromFormat("alert_%d", i).AsCeguiString());
    GuiEnvironment::Context().setRootWindow(nullptr);
    CEGUI::WindowManager::getSingleton().destroyWindow(root);
    // destroyWindow only queues the windows, and cleanDeadPool frees them, so the next test can
    // load the layout under the same names.
    CEGUI::WindowManager::getSingleton().cleanDeadPool();
  }

  // Only x matters to the handler's checks; y is held at 400.
  static void MouseAt(float x) { GuiEnvironment::Context().getMouseCursor().setPosition(CEGUI::Vector2f(x, 400.0f)); }
  /// A quarter of the pulse; a started animation skips its first step.
  static void Step()
  {
    CEGUI::AnimationManager::getSingleton().autoStepInstances(0.0f);
    CEGUI::AnimationManager::getSingleton().autoStepInstances(0.25f);
  }
  static float WindowAlpha(const char* name) { return UiUtil::FindWindow(name)->getAlpha(); }

  bool loadedAnimations = false;
  CEGUI::Window* root = nullptr;
  F::Ptr<PanelMenuHandler> handler;
};

TEST_F(PanelMenuHandlerTest, FadesThePanelAfterTheMouseWithARampedSpeed)
{
  // One Update call: the mouse x and elapsed seconds going in, and the handler's alpha, fade speed
  // and panel visibility expected after it.
  struct Frame
  {
    float x;
    double seconds;
    float alpha;
    float speed;
    bool visible;
  };
  // The expected numbers trace a speed that grows by 30 per second up to 5, with the alpha moved
  // by the new speed times the frame. From rest, 0.1 s gives speed 3 and alpha 0.3, and the next
  // 0.1 s gives speed 5, so alpha reaches 0.3 + 0.5 = 0.8. The reversed case grows 3 to 3.6 in
  // 0.02 s, taking 0.072 off 0.3 to leave 0.228.
  const struct
  {
    const char* name;
    std::vector<Frame> frames;
  } cases[] = {
    {"the mouse on the hint fades in", {{0, 0.1, 0.3f, 3, true}}},
    {"between hint and threshold a hidden panel stays hidden", {{100, 0.1, 0, 0, false}}},
    {"between hint and threshold a half-shown panel keeps fading in",
     {{0, 0.1, 0.3f, 3, true}, {100, 0.1, 0.8f, 5, true}}},
    {"fully shown, the speed rests and the mouse over the panel changes nothing",
     {{0, 0.1, 0.3f, 3, true}, {0, 0.1, 0.8f, 5, true}, {0, 0.1, 1, 0, true}, {100, 0.1, 1, 0, true}}},
    {"past the threshold it fades out and hides",
     {{0, 0.1, 0.3f, 3, true}, {0, 0.1, 0.8f, 5, true}, {0, 0.1, 1, 0, true}, {200, 0.1, 0.7f, 3, true},
      {200, 0.2, 0, 0, false}}},
    {"a reversed fade keeps its speed", {{0, 0.1, 0.3f, 3, true}, {200, 0.02, 0.228f, 3.6f, true}}},
    {"the hint is away from the mouse: nothing", {{13, 0.5, 0, 0, false}}},
  };
  for (const auto& c : cases)
  {
    // Every case starts again from Init(true), and its expected values assume a hidden panel at
    // zero, as the next check asserts.
    handler->Init(true);
    EXPECT_FALSE(UiUtil::FindWindow("panel_root")->isVisible()) << c.name;
    for (const Frame& frame : c.frames)
    {
      MouseAt(frame.x);
      handler->Update(frame.seconds);
      EXPECT_NEAR(handler->Alpha(), frame.alpha, 1e-5f) << c.name << ", x " << frame.x;
      EXPECT_NEAR(handler->FadeSpeed(), frame.speed, 1e-5f) << c.name << ", x " << frame.x;
      EXPECT_EQ(UiUtil::FindWindow("panel_root")->isVisible(), frame.visible) << c.name << ", x " << frame.x;
      // The window alphas are checked only while the panel shows; the strip fades opposite to it,
      // so a panel at 0.3 leaves the hint at 0.7.
      if (frame.visible)
      {
        EXPECT_NEAR(WindowAlpha("panel_root"), frame.alpha, 1e-5f) << c.name;
        EXPECT_NEAR(WindowAlpha("panel_hint"), 1.0f - frame.alpha, 1e-5f) << c.name;
      }
    }
  }
}

// The strip stands for the hidden panel: it shows while the panel is away (a strip inside the
// hidden panel would hide with it and leave the player no way to another screen), and the
// mouse on it brings the panel with its buttons.
TEST_F(PanelMenuHandlerTest, TheHintShowsWhileThePanelHidesAndBringsItIn)
{
  handler->Init(true);
  CEGUI::Window* hint = UiUtil::FindWindow("panel_hint");
  CEGUI::Window* button = UiUtil::FindWindow("panel_item_2_sub1");
  EXPECT_TRUE(hint->isEffectiveVisible());
  EXPECT_FALSE(button->isEffectiveVisible());
  // The strip sits at the screen's left edge, to within half a pixel.
  EXPECT_NEAR(0.0f, hint->getUnclippedOuterRect().get().left(), 0.5f);
  MouseAt(0);
  // Ten frames of 0.1 s on the strip: 0.3, then 0.8, then clamped at 1 for the rest.
  for (int frame = 0; frame < 10; ++frame)
    handler->Update(0.1);
  EXPECT_FLOAT_EQ(1.0f, handler->Alpha());
  EXPECT_TRUE(button->isEffectiveVisible());
  EXPECT_FLOAT_EQ(1.0f, button->getEffectiveAlpha());
  // An auto-hiding panel stays above other windows, unlike the fixed one in the next test.
  EXPECT_TRUE(UiUtil::FindWindow("panel_root")->isAlwaysOnTop());
}

TEST_F(PanelMenuHandlerTest, WithoutAutoHideThePanelAlwaysShows)
{
  // Without auto-hide, even a mouse far off at x 1000 leaves the panel shown and the strip hidden.
  // The handler's fade alpha is expected to stay 0 although the panel shows.
  handler->Init(false);
  MouseAt(1000);
  handler->Update(0.5);
  EXPECT_TRUE(UiUtil::FindWindow("panel_root")->isVisible());
  EXPECT_FALSE(UiUtil::FindWindow("panel_hint")->isEffectiveVisible());
  EXPECT_FALSE(UiUtil::FindWindow("panel_root")->isAlwaysOnTop());
  EXPECT_FLOAT_EQ(handler->Alpha(), 0.0f);
}

TEST_F(PanelMenuHandlerTest, AnAlertRunsOnceAndStoppingPutsTheButtonsLookBack)
{
  handler->Init(true);
  CEGUI::Window* item = UiUtil::FindWindow("panel_item_5");
  item->setAlpha(0.9f);
  // The property string is compared rather than a float, so any change in the stored value shows.
  const std::string before = item->getProperty("Alpha").c_str();
  // Stopping an alert that never started leaves the item's alpha untouched.
  handler->ShowAlert(5, false);
  EXPECT_EQ(std::string(item->getProperty("Alpha").c_str()), before);
  handler->ShowAlert(5, true);
  handler->ShowAlert(5, true);
  // One step of the alert pulse must already lower the item's alpha below 0.9.
  Step();
  EXPECT_LT(item->getAlpha(), 0.9f);
  handler->ShowAlert(5, false);
  EXPECT_EQ(std::string(item->getProperty("Alpha").c_str()), before);
  // A further step after the stop must not move the alpha again.
  Step();
  EXPECT_EQ(std::string(item->getProperty("Alpha").c_str()), before);
  // Once more after a stop: the saved value is the one before this start.
  handler->ShowAlert(5, true);
  Step();
  EXPECT_LT(item->getAlpha(), 0.9f);
  handler->ShowAlert(5, false);
  EXPECT_EQ(std::string(item->getProperty("Alpha").c_str()), before);
}
} // namespace
