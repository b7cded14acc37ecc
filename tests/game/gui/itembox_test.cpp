/*
 * Tests the Itembox and ListboxEx widgets in the headless GUI. SheetTest makes a fresh root window
 * the context's root in SetUp and destroys it in TearDown, so each test starts with an empty
 * window tree. Create places a widget of the given look at (10, 10) under that root, 200 pixels
 * wide and as tall as asked. The tests check how an Itembox handles its item's tooltip, selection
 * and lifetime, how ListboxEx shows its scroll bars under each mode, and how arrow keys move its
 * selection.
 */
#include "game/gui/itembox.h"

#include "game/gui/listboxex.h"
#include "game/gui/textitem.h"
#include "game/gui/uiutil.h"
#include "support/guienvironment.h"

#include <gtest/gtest.h>
#include <memory>

namespace
{
using TestSupport::GuiEnvironment;

class SheetTest : public ::testing::Test
{
protected:
  void SetUp() override
  {
    root = CEGUI::WindowManager::getSingleton().createWindow("DefaultWindow", "itembox_root");
    GuiEnvironment::Context().setRootWindow(root);
  }
  void TearDown() override
  {
    // The context lets go of the root before the window is destroyed, so it never points at a
    // destroyed window.
    GuiEnvironment::Context().setRootWindow(nullptr);
    CEGUI::WindowManager::getSingleton().destroyWindow(root);
    // CEGUI's destroyWindow only moves a window to the dead pool, and cleanDeadPool deletes it, so
    // no window is left for the next test.
    CEGUI::WindowManager::getSingleton().cleanDeadPool();
  }
  template <class T>
  T* Create(const char* type, const char* name, float height)
  {
    auto* window = static_cast<T*>(CEGUI::WindowManager::getSingleton().createWindow(type, name));
    // Left 10, top 10, right 210, bottom 10 + height: a height of 30 gives a 200 x 30 window.
    window->setArea(CEGUI::URect(cegui_absdim(10), cegui_absdim(10), cegui_absdim(210), cegui_absdim(10 + height)));
    root->addChild(window);
    return window;
  }
  CEGUI::Window* root = nullptr;
};

TEST_F(SheetTest, AnItemboxShowsItsItemUnselectedWithItsTooltipAndNeverOwnsIt)
{
  auto* box = Create<CEGUI::Itembox>("TramixLook/Itembox", "box", 30);
  // The unique_ptr owns the item, not the box, so the item must still be readable after the box is
  // destroyed.
  std::unique_ptr<TextItem> item(UiUtil::CreateTextItem(F::String::FromUtf8("Kühlware"), 0, Alignment::Left));
  item->setTooltipText(F::String::FromUtf8("Kühlkette").AsCeguiString());
  item->setSelected(true);
  box->setItem(item.get());
  EXPECT_EQ(item->getTooltipText(), box->getTooltipText());
  // Setting the same item again must not copy its tooltip over the box's own tooltip.
  box->setTooltipText("anders");
  box->setItem(item.get());
  EXPECT_EQ(CEGUI::String("anders"), box->getTooltipText()) << "the same item again changes nothing";
  box->render();
  EXPECT_TRUE(item->isSelected()) << "drawn unselected, its flag kept";
  box->setItem(nullptr);
  EXPECT_TRUE(box->getTooltipText().empty());
  // The item goes back into the box before the box is destroyed. The text read on the last line
  // then shows the box did not delete its item.
  box->setItem(item.get());
  CEGUI::WindowManager::getSingleton().destroyWindow(box);
  CEGUI::WindowManager::getSingleton().cleanDeadPool();
  EXPECT_EQ(F::String::FromUtf8("Kühlware").AsCeguiString(), item->getText());
}

TEST_F(SheetTest, ListboxExScrollBarsFollowTheModeOfItsLook)
{
  struct Case
  {
    const char* mode;
    bool force;
    bool vertical;
    bool horizontal;
  };
  // The mode decides over the show flags: None hides both bars even when they are forced on, and a
  // forced Vertical still hides the horizontal bar.
  const Case cases[] = {
    {"Both", false, true, true},    {"Vertical", false, true, false}, {"Horizontal", false, false, true},
    {"None", false, false, false},  {"None", true, false, false},     {"Vertical", true, true, false},
  };
  auto* list = Create<CEGUI::ListboxEx>("TramixLook/ListboxEx", "list", 100);
  // Twenty long rows overflow the 200 x 100 list both ways, so a missing bar comes from the mode
  // and not from a lack of need.
  for (int i = 0; i < 20; ++i)
    list->addItem(UiUtil::CreateTextItem("Ein sehr langer Eintrag, breiter als die Liste selbst", 0, Alignment::Left));
  for (const Case& c : cases)
  {
    list->setProperty("ScrollBarMode", c.mode);
    list->setShowVertScrollbar(c.force);
    list->setShowHorzScrollbar(c.force);
    // The mode is applied after the show flags are set, so it has the last word.
    list->ApplyScrollBarMode();
    EXPECT_EQ(c.vertical, list->getVertScrollbar()->isVisible()) << c.mode << c.force;
    EXPECT_EQ(c.horizontal, list->getHorzScrollbar()->isVisible()) << c.mode << c.force;
  }
}

TEST_F(SheetTest, ListboxExArrowKeysMoveOneSelectionAndScrollItIntoView)
{
  auto* list = Create<CEGUI::ListboxEx>("TramixLook/ListboxEx", "keys", 100);
  list->setProperty("ScrollBarMode", "Vertical");
  list->setMultiselectEnabled(true);
  int selections = 0;
  list->subscribeEvent(CEGUI::Listbox::EventSelectionChanged, CEGUI::Event::Subscriber([&](const CEGUI::EventArgs&) {
                         ++selections;
                         return true;
                       }));
  // The list must be active to receive the keys injected into the context.
  list->activate();
  auto& context = GuiEnvironment::Context();
  context.injectKeyDown(CEGUI::Key::ArrowDown);
  EXPECT_EQ(0, selections) << "an empty list";
  for (int i = 0; i < 30; ++i)
    list->addItem(UiUtil::CreateTextItem("Eintrag", static_cast<CEGUI::uint>(i), Alignment::Left));
  auto selected = [&] { return list->getItemIndex(list->getFirstSelectedItem()); };
  context.injectKeyDown(CEGUI::Key::ArrowDown);
  EXPECT_EQ(0u, selected()) << "nothing selected: the first";
  // With multiselect on, the keys move from the selected row and drop any other selection.
  list->setItemSelectState(static_cast<size_t>(5), true);
  context.injectKeyDown(CEGUI::Key::ArrowDown);
  EXPECT_EQ(6u, selected());
  EXPECT_EQ(1u, list->getSelectedCount()) << "the keys collapse a multiple selection";
  // Forty presses run past the 30 rows and stop at index 29.
  for (int i = 0; i < 40; ++i)
    context.injectKeyDown(CEGUI::Key::ArrowDown);
  EXPECT_EQ(29u, selected());
  CEGUI::Scrollbar* bar = list->getVertScrollbar();
  const float h = list->getListboxItemFromIndex(0)->getPixelSize().d_height;
  // All rows are h tall, so at the bottom the scroll position is the list's height less the
  // visible area. For example, 30 rows of 20 pixels in an 80 pixel area give 520.
  EXPECT_FLOAT_EQ(30 * h - list->getListRenderArea().getHeight(), bar->getScrollPosition());
  for (int i = 0; i < 40; ++i)
    context.injectKeyDown(CEGUI::Key::ArrowUp);
  EXPECT_EQ(0u, selected());
  EXPECT_FLOAT_EQ(0.0f, bar->getScrollPosition());
  selections = 0;
  // ArrowUp on the first row still sends two changes, one for clearing and one for selecting row 0
  // again.
  context.injectKeyDown(CEGUI::Key::ArrowUp);
  EXPECT_EQ(0u, selected());
  EXPECT_EQ(2, selections) << "cleared and selected again";
}
} // namespace
