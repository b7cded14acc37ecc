// The skin: every window type of the TramixLook scheme is created and drawn in its states
// (a missing part of a look only shows when the window is drawn).
#include "game/gui/itembox.h"
#include "game/gui/uiscaler.h"
#include "game/gui/uiutil.h"
#include "support/guienvironment.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace
{
using TestSupport::GuiEnvironment;

void Draw(CEGUI::Window* window)
{
  window->invalidate(true);
  CEGUI::System::getSingleton().renderAllGUIContexts();
}

TEST(Skin, EveryWindowTypeOfTheSchemeIsDrawnInEachState)
{
  std::vector<CEGUI::String> types;
  auto mappings = CEGUI::WindowFactoryManager::getSingleton().getFalagardMappingIterator();
  for (; !mappings.isAtEnd(); ++mappings)
    if (mappings.getCurrentKey().find("TramixLook/") == 0)
      types.push_back(mappings.getCurrentKey());
  ASSERT_GE(types.size(), 14u);
  auto& windows = CEGUI::WindowManager::getSingleton();
  CEGUI::Window* sheet = windows.createWindow("DefaultWindow", "skin_sheet");
  GuiEnvironment::Context().setRootWindow(sheet);
  for (const CEGUI::String& type : types)
  {
    SCOPED_TRACE(type.c_str());
    CEGUI::Window* window = windows.createWindow(type, "skin_window");
    window->setArea(CEGUI::URect(CEGUI::UDim(0, 100), CEGUI::UDim(0, 100), CEGUI::UDim(0, 300), CEGUI::UDim(0, 140)));
    window->setText(reinterpret_cast<const CEGUI::utf8*>(u8"Größe: 12.345 €"));
    sheet->addChild(window);
    EXPECT_NO_THROW(Draw(window));
    // Hovered: the mouse over the window.
    GuiEnvironment::Context().injectMousePosition(200, 120);
    EXPECT_NO_THROW(Draw(window));
    GuiEnvironment::Context().injectMousePosition(0, 0);
    if (auto* toggle = dynamic_cast<CEGUI::ToggleButton*>(window))
    {
      toggle->setSelected(true);
      EXPECT_NO_THROW(Draw(window));
    }
    if (auto* editbox = dynamic_cast<CEGUI::Editbox*>(window))
    {
      editbox->activate();
      editbox->setSelection(0, 5);
      EXPECT_NO_THROW(Draw(window));
      editbox->setReadOnly(true);
      EXPECT_NO_THROW(Draw(window));
    }
    window->disable();
    EXPECT_NO_THROW(Draw(window));
    windows.destroyWindow(window);
    windows.cleanDeadPool();
  }
  GuiEnvironment::Context().setRootWindow(nullptr);
  windows.destroyWindow(sheet);
}

// The strip the side panel hides behind shows the way to it: a tab a little taller than a button,
// centred on the strip, and on it the arrow, kept to its drawn shape. An image the look names but
// the imageset lacks is drawn as nothing without an error, and a size taken from the window's
// height, or a fixed one, would stretch the arrow or push the tab past the strip, which the scaler
// makes narrower than drawn at 4:3.
TEST(Skin, ThePanelStripDrawsATabWithItsArrowInsideTheStripAtEverySize)
{
  const struct
  {
    float width, height;
  } sizes[] = {{1024, 768}, {1280, 800}, {1920, 1080}};
  auto& windows = CEGUI::WindowManager::getSingleton();
  for (const auto& size : sizes)
  {
    SCOPED_TRACE(std::to_string(static_cast<int>(size.width)) + "x" + std::to_string(static_cast<int>(size.height)));
    GuiEnvironment::SetDisplaySize(size.width, size.height);
    CEGUI::Window* root = windows.loadLayoutFromFile("game.layout");
    GuiEnvironment::Context().setRootWindow(root);
    UiScaler(static_cast<int>(size.width), static_cast<int>(size.height)).Rescale(root);
    const CEGUI::Window& strip = *root->getChildRecursive("panel_hint");
    const CEGUI::Sizef pixels = strip.getPixelSize();
    const float button = root->getChildRecursive("speed_btn_0")->getPixelSize().d_height;
    const CEGUI::WidgetLookFeel& look = CEGUI::WidgetLookManager::getSingleton().getWidgetLook(strip.getLookNFeel());

    const CEGUI::Rectf tab = look.getImagerySection("handle").getBoundingRect(strip);
    EXPECT_GE(tab.left(), 0.0f);
    EXPECT_LE(tab.right(), pixels.d_width + 0.01f);
    EXPECT_NEAR(tab.top() + tab.getHeight() / 2.0f, pixels.d_height / 2.0f, 0.5f);
    EXPECT_GT(tab.getHeight(), button);
    EXPECT_LT(tab.getHeight(), 2.0f * button);

    CEGUI::ImagerySection::ImageryComponentIterator arrows = look.getImagerySection("arrow").getImageryComponentIterator();
    ASSERT_FALSE(arrows.isAtEnd());
    const CEGUI::Image* image = (*arrows).getImage();
    ASSERT_NE(image, nullptr);
    const CEGUI::Rectf arrow = (*arrows).getComponentArea().getPixelRect(strip);
    EXPECT_GE(arrow.left(), tab.left());
    EXPECT_LE(arrow.right(), tab.right());
    EXPECT_GE(arrow.top(), tab.top());
    EXPECT_LE(arrow.bottom(), tab.bottom());
    EXPECT_GE(arrow.getWidth(), 0.4f * pixels.d_width);
    // The look's areas end on whole pixels: the arrow's height may miss its shape by one.
    const CEGUI::Sizef drawn = image->getRenderedSize();
    EXPECT_NEAR(arrow.getHeight(), arrow.getWidth() * drawn.d_height / drawn.d_width, 1.0f);

    GuiEnvironment::Context().setRootWindow(nullptr);
    windows.destroyWindow(root);
    windows.cleanDeadPool();
  }
  GuiEnvironment::SetDisplaySize(1280, 800);
}

// Controls grow with the text: a combo box's field and button, drawn for 1280 x 800, follow the
// fonts' scale at every size, and the choice in a box stands in the middle of its field, on the
// line of the caption beside the box.
TEST(Skin, ComboBoxesGrowWithTheTextAtEverySize)
{
  const struct
  {
    float width, height;
    float field;
  } sizes[] = {{1024, 768, 28.8f}, {1280, 800, 30}, {1920, 1080, 40.5f}};
  auto& windows = CEGUI::WindowManager::getSingleton();
  CEGUI::Window* sheet = windows.createWindow("DefaultWindow", "rows_sheet");
  GuiEnvironment::Context().setRootWindow(sheet);
  for (const auto& size : sizes)
  {
    SCOPED_TRACE(std::to_string(static_cast<int>(size.width)) + "x" + std::to_string(static_cast<int>(size.height)));
    GuiEnvironment::SetDisplaySize(size.width, size.height);
    for (const char* type : {"TramixLook/ComboboxEx", "TramixLook/MultiColumnCombobox"})
    {
      SCOPED_TRACE(type);
      CEGUI::Window* combo = windows.createWindow(type, "rows_combo");
      combo->setArea(CEGUI::URect(cegui_absdim(0), cegui_absdim(0), cegui_absdim(300), cegui_absdim(200)));
      sheet->addChild(combo);
      const bool items = combo->isChild("__auto_itembox__");
      const CEGUI::Window* field = combo->getChild(items ? "__auto_itembox__" : "__auto_editbox__");
      const CEGUI::Rectf button = combo->getChild("__auto_button__")->getUnclippedOuterRect().get();
      EXPECT_NEAR(size.field, field->getPixelSize().d_height, 0.5f);
      EXPECT_NEAR(size.field, button.getHeight(), 0.5f);
      EXPECT_NEAR(size.field, button.getWidth(), 0.5f);
      EXPECT_GE(button.left(), field->getUnclippedOuterRect().get().right());
      EXPECT_GE(combo->getChild("__auto_droplist__")->getUnclippedOuterRect().get().top(),
                field->getUnclippedOuterRect().get().bottom());
      if (items)
      {
        const CEGUI::Rectf area = static_cast<const CEGUI::Itembox*>(field)->getListRenderArea();
        EXPECT_NEAR(field->getPixelSize().d_height / 2.0f, area.top() + field->getFont()->getLineSpacing() / 2.0f, 0.5f);
      }
      windows.destroyWindow(combo);
    }
    windows.cleanDeadPool();
  }
  GuiEnvironment::Context().setRootWindow(nullptr);
  windows.destroyWindow(sheet);
  windows.cleanDeadPool();
  GuiEnvironment::SetDisplaySize(1280, 800);
}
} // namespace
