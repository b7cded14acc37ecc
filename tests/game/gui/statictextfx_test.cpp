/*
 * Tests the ShadowText window drawn by FalagardStaticTextFx. Its colour and formatting properties
 * read back as the renderer keeps them, and its extent properties are read-only and follow the
 * text. A scroll bar named fx_text_vscroll covers fx_text's content and follows the mouse wheel,
 * while a text with no such bar only reports the wheel handled. The fixture adds that bar before a
 * 200 x 40 text window at the origin.
 */
#include "game/gui/renderer/falagardstatictextfx.h"

#include "support/guienvironment.h"

#include <gtest/gtest.h>
#include <string>

namespace
{
using TestSupport::GuiEnvironment;

class StaticTextFxTest : public ::testing::Test
{
protected:
  void SetUp() override
  {
    auto& windows = CEGUI::WindowManager::getSingleton();
    root = windows.createWindow("DefaultWindow", "fx_root");
    GuiEnvironment::Context().setRootWindow(root);
    // The scroll bar exists before the text, as a layout lists it.
    bar = static_cast<CEGUI::Scrollbar*>(windows.createWindow("TramixLook/VerticalScrollbar", "fx_text_vscroll"));
    root->addChild(bar);
    text = windows.createWindow("TramixLook/ShadowText", "fx_text");
    text->setArea(CEGUI::URect(cegui_absdim(0), cegui_absdim(0), cegui_absdim(200), cegui_absdim(40)));
    root->addChild(text);
    // Without pass-through the text window, not the root, receives the wheel injected over it.
    text->setMousePassThroughEnabled(false);
  }
  void TearDown() override
  {
    GuiEnvironment::Context().setRootWindow(nullptr);
    CEGUI::WindowManager::getSingleton().destroyWindow(root);
    CEGUI::WindowManager::getSingleton().cleanDeadPool();
  }
  std::string Get(const char* property) const { return text->getProperty(property).c_str(); }
  CEGUI::FalagardStaticTextFx& Renderer() const
  {
    return *static_cast<CEGUI::FalagardStaticTextFx*>(text->getWindowRenderer());
  }

  CEGUI::Window* root = nullptr;
  CEGUI::Scrollbar* bar = nullptr;
  CEGUI::Window* text = nullptr;
};

TEST_F(StaticTextFxTest, PropertiesReadBackAsTheRendererKeepsThem)
{
  struct Case
  {
    const char* property;
    const char* value;
    const char* readBack;
  };
  // Two pairs read back differently: a horizontal CentreAligned comes back as LeftAligned, and a
  // vertical CentreAligned as TopAligned.
  const Case cases[] = {
    {"TextColours", "tl:FF000000 tr:FF111111 bl:FF222222 br:FF333333",
     "tl:FF000000 tr:FF111111 bl:FF222222 br:FF333333"},
    {"TextColor", "FF1D5FA7", "FF1D5FA7"},
    {"ShadowColor", "80000000", "80000000"},
    {"ShadowOffset", "x:2 y:1", "x:2 y:1"},
    {"HorzFormatting", "WordWrapCentred", "WordWrapCentred"},
    {"HorzFormatting", "CentreAligned", "LeftAligned"},
    {"VertFormatting", "BottomAligned", "BottomAligned"},
    {"VertFormatting", "CentreAligned", "TopAligned"},
  };
  for (const Case& c : cases)
  {
    text->setProperty(c.property, c.value);
    EXPECT_EQ(c.readBack, Get(c.property)) << c.property << "=" << c.value;
  }
  // Only the top-left corner differs from the earlier value, so the TextColor read below shows
  // which corner it reports.
  text->setProperty("TextColours", "tl:FF000001 tr:FF111111 bl:FF222222 br:FF333333");
  EXPECT_EQ("FF000001", Get("TextColor")) << "the top-left corner";
}

TEST_F(StaticTextFxTest, ExtentsAreReadOnlyAndFollowTheText)
{
  text->setText("Zeile eins\nZeile zwei");
  const float width = CEGUI::PropertyHelper<float>::fromString(text->getProperty("HorzExtent"));
  const float height = CEGUI::PropertyHelper<float>::fromString(text->getProperty("VertExtent"));
  EXPECT_GT(width, 0.0f);
  EXPECT_GT(height, 0.0f);
  // Writing an extent is ignored; the width read before stays.
  text->setProperty("HorzExtent", "5");
  EXPECT_FLOAT_EQ(width, CEGUI::PropertyHelper<float>::fromString(text->getProperty("HorzExtent")));
  text->setText("Zeile eins\nZeile zwei\nZeile drei\nZeile vier");
  EXPECT_GT(CEGUI::PropertyHelper<float>::fromString(text->getProperty("VertExtent")), height);
}

TEST_F(StaticTextFxTest, ANamedScrollBarCoversTheTextAndTheWheelMovesIt)
{
  // Ten lines overflow the 40-pixel window, so the bar gets more document than page.
  text->setText("1\n2\n3\n4\n5\n6\n7\n8\n9\n10");
  const float extent = Renderer().getVerticalExtent();
  EXPECT_FLOAT_EQ(extent, bar->getDocumentSize());
  // The page is the window's height of 40, and one wheel step moves 4 pixels.
  EXPECT_FLOAT_EQ(40.0f, bar->getPageSize());
  EXPECT_FLOAT_EQ(4.0f, bar->getStepSize());
  GuiEnvironment::Context().injectMousePosition(100, 20);
  // Three notches down at 4 pixels each move the bar to 12.
  GuiEnvironment::Context().injectMouseWheelChange(-3);
  EXPECT_FLOAT_EQ(12.0f, bar->getScrollPosition());
  // Setting new text puts the bar back to 0.
  text->setText("neu");
  EXPECT_FLOAT_EQ(0.0f, bar->getScrollPosition()) << "a new text starts at the top";
}

TEST_F(StaticTextFxTest, WithoutScrollBarTheWheelIsOnlyReportedHandled)
{
  // A second text at x 300 to 500 with no bar named after it.
  CEGUI::Window* plain = CEGUI::WindowManager::getSingleton().createWindow("TramixLook/ShadowText", "fx_plain");
  plain->setArea(CEGUI::URect(cegui_absdim(300), cegui_absdim(0), cegui_absdim(500), cegui_absdim(40)));
  root->addChild(plain);
  plain->setMousePassThroughEnabled(false);
  plain->setText("1\n2\n3\n4\n5");
  GuiEnvironment::Context().injectMousePosition(400, 20);
  // The wheel over it is reported handled, while fx_text's bar stays at 0.
  EXPECT_TRUE(GuiEnvironment::Context().injectMouseWheelChange(-1));
  EXPECT_FLOAT_EQ(0.0f, bar->getScrollPosition());
  // Drawn once without a scroll bar.
  plain->render();
}
} // namespace
