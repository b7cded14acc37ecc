#include "game/gui/uiscaler.h"

#include "game/gui/uiutil.h"
#include "support/guienvironment.h"

#include <gtest/gtest.h>

namespace
{
using TestSupport::GuiEnvironment;

CEGUI::Window* Make(const char* type, const char* name, float x, float y, float w, float h, CEGUI::Window* parent)
{
  CEGUI::Window* window = CEGUI::WindowManager::getSingleton().createWindow(type, name);
  window->setArea(CEGUI::UDim(0, x), CEGUI::UDim(0, y), CEGUI::UDim(0, w), CEGUI::UDim(0, h));
  if (parent != nullptr)
    parent->addChild(window);
  return window;
}

/// The root layout's shape at 1280 x 800: the menu square, the in-game area with the screen
/// area right of the 200 px panel.
class UiScalerTest : public ::testing::Test
{
protected:
  void Build(float width, float height)
  {
    Reset();
    GuiEnvironment::SetDisplaySize(width, height);
    root = Make("DefaultWindow", "root", 0, 0, 1280, 800, nullptr);
    GuiEnvironment::Context().setRootWindow(root);
    Make("DefaultWindow", "menu_root", 240, 0, 800, 800, root);
    CEGUI::Window* ingame = Make("DefaultWindow", "ingame_root", 0, 0, 1280, 800, root);
    screen = Make("DefaultWindow", "screen_root", 218, 18, 1044, 764, ingame);
    panel = Make("DefaultWindow", "panel_root", 0, 0, 200, 800, ingame);
    fixed = Make("DefaultWindow", "fixed", 10, 20, 30, 40, screen);
    Make("DefaultWindow", "other", 10, 20, 30, 40, root);
    Make("DefaultWindow", "front", 0, 0, 10, 10, root);
  }
  ~UiScalerTest() override
  {
    Reset();
    GuiEnvironment::SetDisplaySize(1280, 800);
  }
  void Reset()
  {
    if (root == nullptr)
      return;
    GuiEnvironment::Context().setRootWindow(nullptr);
    CEGUI::WindowManager::getSingleton().destroyWindow(root);
    CEGUI::WindowManager::getSingleton().cleanDeadPool();
    root = nullptr;
  }
  static CEGUI::Rectf Pixels(const char* name) { return UiUtil::FindWindow(name)->getUnclippedOuterRect().get(); }

  CEGUI::Window* root = nullptr;
  CEGUI::Window* screen = nullptr;
  CEGUI::Window* panel = nullptr;
  CEGUI::Window* fixed = nullptr;
};

struct ScreenCase
{
  float width, height;
  float screenX, screenY, screenW, screenH;
  float menuX, menuSide;
  float panelW;
};

TEST_F(UiScalerTest, PlacesTheLayoutRootsForTheScreensShape)
{
  const ScreenCase cases[] = {
    // 16:10, the reference: everything as drawn.
    {1280, 800, 218, 18, 1044, 764, 240, 800, 200},
    // 16:9, wide: the screen area 764 * 1.35 high, centred vertically, and as wide as reaches
    // the right edge less its margin of 18 * 1.35; the menu a 1080 square.
    {1920, 1080, 218 * 1.35f, (1080 - 1031.4f) / 2, 1920 - 218 * 1.35f - 18 * 1.35f, 1031.4f, 420, 1080, 270},
    // 4:3, narrow: the full width less 36 * 0.96, centred both ways.
    {1024, 768, (1024 - 989.44f) / 2, (768 - 989.44f * 764 / 1044) / 2, 989.44f, 989.44f * 764 / 1044, 128, 768, 192},
    // 1.44, between: room for the panel and 18 * 1.25 pixels.
    {1440, 1000, 218 * 1.25f, 18 * 1.25f, 1440 - 250 - 22.5f, (1440 - 250 - 22.5f) * 764 / 1044, 220, 1000, 250},
  };
  // The GUI aligns windows to whole pixels.
  constexpr float px = 1.0f;
  for (const ScreenCase& c : cases)
  {
    SCOPED_TRACE(testing::Message() << c.width << "x" << c.height);
    Build(c.width, c.height);
    UiScaler scaler(static_cast<int>(c.width), static_cast<int>(c.height));
    scaler.Rescale(root);
    const CEGUI::Rectf screenRect = Pixels("screen_root");
    EXPECT_NEAR(c.screenX, screenRect.left(), px);
    EXPECT_NEAR(c.screenY, screenRect.top(), px);
    EXPECT_NEAR(c.screenW, screenRect.getWidth(), px);
    EXPECT_NEAR(c.screenH, screenRect.getHeight(), px);
    const CEGUI::Rectf menuRect = Pixels("menu_root");
    EXPECT_NEAR(c.menuX, menuRect.left(), px);
    EXPECT_NEAR(0, menuRect.top(), px);
    EXPECT_NEAR(c.menuSide, menuRect.getWidth(), px);
    EXPECT_NEAR(c.menuSide, menuRect.getHeight(), px);
    const CEGUI::Rectf panelRect = Pixels("panel_root");
    EXPECT_NEAR(0, panelRect.left(), px);
    EXPECT_NEAR(c.panelW, panelRect.getWidth(), px);
    EXPECT_NEAR(c.height, panelRect.getHeight(), px);
    EXPECT_NEAR(c.screenW / 1044, scaler.ScaleX(), 0.0001f);
    EXPECT_NEAR(c.screenH / 764, scaler.ScaleY(), 0.0001f);
    // Every other window became relative: it keeps its place in its parent's proportion.
    EXPECT_NEAR(c.width * 10 / 1280, Pixels("other").left(), px);
    EXPECT_NEAR(c.height * 60 / 800, Pixels("other").bottom(), px);
    // Only a narrow screen lays the in-game area (with the panel) over its siblings.
    EXPECT_EQ(c.width / c.height < 1.4f, UiUtil::FindWindow("ingame_root")->getZIndex() == root->getChildCount() - 1);
  }
}

// The game's own shape: the information bar at the top, the screen area under it. At every size
// the bar spans the screen area and the area stays below the bar (a fixed 764-pixel height at
// 16:9 pushed the area up over the bar).
TEST_F(UiScalerTest, TheScreenAreaStaysUnderTheInformationBarWhichSpansIt)
{
  const float sizes[][2] = {{1280, 800}, {1920, 1080}, {1024, 768}, {1440, 1000}, {1280, 1024}};
  for (const auto& size : sizes)
  {
    SCOPED_TRACE(testing::Message() << size[0] << "x" << size[1]);
    Build(size[0], size[1]);
    screen->setArea(CEGUI::UDim(0, 218), CEGUI::UDim(0, 56), CEGUI::UDim(0, 1044), CEGUI::UDim(0, 726));
    Make("DefaultWindow", "info_root", 218, 8, 1044, 36, UiUtil::FindWindow("ingame_root"));
    UiScaler(static_cast<int>(size[0]), static_cast<int>(size[1])).Rescale(root);
    const CEGUI::Rectf screenRect = Pixels("screen_root");
    const CEGUI::Rectf infoRect = Pixels("info_root");
    const float s = size[1] / 800;
    EXPECT_LE(infoRect.bottom() + 12 * s - 1, screenRect.top());
    EXPECT_LE(screenRect.bottom(), size[1]);
    EXPECT_NEAR(screenRect.left(), infoRect.left(), 1.0f);
    EXPECT_NEAR(screenRect.getWidth(), infoRect.getWidth(), 1.0f);
    EXPECT_NEAR(36 * s, infoRect.getHeight(), 1.0f);
  }
}

// The game's own layout at the sizes the game is played in: the side panel and the screen area
// lie within the window and fill it between them, with the margins they have at 16:10; at 4:3
// the screen area takes the width and the panel hides behind a strip left of it.
TEST(UiScalerGameLayout, ThePanelAndTheScreenAreaFillTheWindowAtEverySize)
{
  const float sizes[][2] = {{1280, 800}, {1024, 768}, {1920, 1080}};
  for (const auto& size : sizes)
  {
    const float W = size[0];
    const float H = size[1];
    SCOPED_TRACE(testing::Message() << W << "x" << H);
    GuiEnvironment::SetDisplaySize(W, H);
    CEGUI::Window* root = CEGUI::WindowManager::getSingleton().loadLayoutFromFile("game.layout");
    GuiEnvironment::Context().setRootWindow(root);
    UiScaler(static_cast<int>(W), static_cast<int>(H)).Rescale(root);
    auto rect = [](const char* name) { return UiUtil::FindWindow(name)->getUnclippedOuterRect().get(); };
    const CEGUI::Rectf panel = rect("panel_root");
    const CEGUI::Rectf hint = rect("panel_hint");
    const CEGUI::Rectf screen = rect("screen_root");
    const CEGUI::Rectf info = rect("info_root");
    const float s = H / 800;
    constexpr float px = 1.5f;
    for (const CEGUI::Rectf& r : {panel, hint, screen, info})
    {
      EXPECT_GE(r.left(), -px);
      EXPECT_GE(r.top(), -px);
      EXPECT_LE(r.right(), W + px);
      EXPECT_LE(r.bottom(), H + px);
    }
    EXPECT_NEAR(0, panel.left(), px);
    EXPECT_NEAR(0, panel.top(), px);
    EXPECT_NEAR(H, panel.bottom(), px);
    // The screen area ends at the right edge less 18 reference pixels, and the information bar
    // above it spans the same width.
    EXPECT_NEAR(W - 18 * s, screen.right(), px);
    EXPECT_NEAR(screen.left(), info.left(), px);
    EXPECT_NEAR(screen.right(), info.right(), px);
    EXPECT_LE(info.bottom(), screen.top());
    EXPECT_NEAR(H - 18 * s, screen.bottom(), 0.1f * H);
    if (UiScaler::NearestAspectClass(static_cast<int>(W), static_cast<int>(H)) < 2)
    {
      // The screen area as wide as the window less 36 * s, centred; the hint strip at the left
      // edge in the margin beside it, where the mouse finds it.
      EXPECT_NEAR(18 * s, screen.left(), px);
      EXPECT_NEAR(0, hint.left(), px);
      EXPECT_LE(hint.right(), screen.left() + px);
      EXPECT_GE(hint.getWidth(), 8.0f);
      EXPECT_NEAR(H, hint.getHeight(), px);
    }
    else
    {
      // Panel, 8 reference pixels of gap, screen area.
      EXPECT_NEAR(panel.right() + 8 * s, screen.left(), px);
    }
    GuiEnvironment::Context().setRootWindow(nullptr);
    CEGUI::WindowManager::getSingleton().destroyWindow(root);
    CEGUI::WindowManager::getSingleton().cleanDeadPool();
  }
  GuiEnvironment::SetDisplaySize(1280, 800);
}

TEST_F(UiScalerTest, WritesTheReferenceSizeWithSixDecimals)
{
  Build(1280, 800);
  static CEGUI::PropertyDefinition<CEGUI::String> refSize("__RefSize__", "", "", "", false, false, "", "");
  fixed->addProperty(&refSize);
  UiScaler(1280, 800).Rescale(root);
  EXPECT_EQ("22.000000", fixed->getProperty("__RefSize__"));
}

TEST_F(UiScalerTest, RescaleIgnoreKeepsTheSubtreeAbsolute)
{
  const char* const values[] = {"true", "false"};
  for (const char* value : values)
  {
    SCOPED_TRACE(value);
    Build(1920, 1080);
    CEGUI::Window* other = UiUtil::FindWindow("other");
    static CEGUI::PropertyDefinition<bool> rescaleIgnore("RescaleIgnore", "false", "", "", false, false, "", "");
    other->addProperty(&rescaleIgnore);
    other->setProperty("RescaleIgnore", value);
    CEGUI::Window* child = Make("DefaultWindow", "child", 1, 2, 3, 4, other);
    UiScaler(1920, 1080).Rescale(root);
    const bool ignored = std::string(value) == "true";
    EXPECT_EQ(ignored ? 10.0f : 0.0f, other->getArea().d_min.d_x.d_offset);
    EXPECT_EQ(ignored ? 4.0f : 0.0f, child->getArea().d_max.d_x.d_offset);
  }
}

// The fonts grow with the display's height; a height drawn for 1280 x 800 grows with them, in
// whole pixels, and a look reads the same scale from the window property "TextScale".
TEST(UiScaler, TheTextsScaleFollowsTheDisplaysHeight)
{
  const struct
  {
    float width, height;
    float scale, row;
  } sizes[] = {{1024, 768, 0.96f, 23}, {1280, 800, 1, 24}, {1920, 1080, 1.35f, 32}, {1280, 1024, 1.28f, 31}};
  CEGUI::Window* window = CEGUI::WindowManager::getSingleton().createWindow("DefaultWindow", "text_scale");
  UiScaler::AddTextScale(window);
  for (const auto& size : sizes)
  {
    SCOPED_TRACE(testing::Message() << size.width << "x" << size.height);
    GuiEnvironment::SetDisplaySize(size.width, size.height);
    EXPECT_FLOAT_EQ(size.scale, UiScaler::TextScale());
    EXPECT_EQ(size.row, UiScaler::TextScaled(24));
    EXPECT_FLOAT_EQ(size.scale, CEGUI::PropertyHelper<float>::fromString(window->getProperty("TextScale")));
    window->setProperty("TextScale", "2");
    EXPECT_FLOAT_EQ(size.scale, CEGUI::PropertyHelper<float>::fromString(window->getProperty("TextScale")))
        << "the scale is the display's, not a window's";
  }
  CEGUI::WindowManager::getSingleton().destroyWindow(window);
  CEGUI::WindowManager::getSingleton().cleanDeadPool();
  GuiEnvironment::SetDisplaySize(1280, 800);
}

TEST(UiScaler, SortsSizesIntoAspectClasses)
{
  struct Case
  {
    int width, height;
    int found, nearest;
  };
  const Case cases[] = {
    {1280, 1024, UiScaler::Aspect5x4, UiScaler::Aspect5x4},   {1024, 768, UiScaler::Aspect4x3, UiScaler::Aspect4x3},
    {1280, 800, UiScaler::Aspect16x10, UiScaler::Aspect16x10}, {1280, 768, UiScaler::Aspect5x3, UiScaler::Aspect5x3},
    {1920, 1080, UiScaler::Aspect16x9, UiScaler::Aspect16x9},  {1366, 768, UiScaler::NoAspect, UiScaler::Aspect16x9},
    {1440, 1000, UiScaler::NoAspect, UiScaler::Aspect4x3},     {0, 768, UiScaler::NoAspect, UiScaler::NoAspect},
  };
  for (const Case& c : cases)
  {
    SCOPED_TRACE(testing::Message() << c.width << "x" << c.height);
    if (c.width > 0)
    {
      EXPECT_EQ(c.found, UiScaler::FindAspectClass(c.width, c.height, 0.000001f));
    }
    EXPECT_EQ(c.nearest, UiScaler::NearestAspectClass(c.width, c.height));
  }
}
} // namespace
