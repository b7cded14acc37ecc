// The plain combo box's selection by id, and the drop list's keys: Up, Down and Return.
#include "game/gui/comboboxex.h"

#include "game/gui/combodroplistex.h"
#include "game/gui/textitem.h"
#include "game/gui/uiutil.h"
#include "support/guienvironment.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace
{
using CEGUI::ComboboxEx;
using CEGUI::ComboDropListEx;
using TestSupport::GuiEnvironment;

// A 1280 x 800 root holding a combo box of 300 x 160 pixels at (100, 100). Its drop list counts
// every accepted selection in `accepted`.
class ComboboxExTest : public ::testing::Test
{
protected:
  void SetUp() override
  {
    root = CEGUI::WindowManager::getSingleton().createWindow("DefaultWindow", "combo_root");
    root->setArea(CEGUI::URect(cegui_absdim(0), cegui_absdim(0), cegui_absdim(1280), cegui_absdim(800)));
    GuiEnvironment::Context().setRootWindow(root);
    combo = static_cast<ComboboxEx*>(CEGUI::WindowManager::getSingleton().createWindow("TramixLook/ComboboxEx", "choice"));
    combo->setArea(CEGUI::URect(cegui_absdim(100), cegui_absdim(100), cegui_absdim(400), cegui_absdim(260)));
    root->addChild(combo);
    // Ids 7, 3, 7, 9: the same id twice.
    const unsigned ids[] = {7, 3, 7, 9};
    // UTF-8 names, turned into strings through FromUtf8 so that the umlauts survive.
    const char* names[] = {"Berlin", u8"München", "Hamburg", u8"Köln"};
    for (int i = 0; i < 4; ++i)
      combo->addItem(UiUtil::CreateTextItem(F::String::FromUtf8(names[i]), ids[i], Alignment::Left));
    list = static_cast<ComboDropListEx*>(combo->getDropList());
    list->subscribeEvent(CEGUI::ComboDropList::EventListSelectionAccepted,
                         CEGUI::Event::Subscriber([this](const CEGUI::EventArgs&) {
                           ++accepted;
                           return true;
                         }));
  }
  void TearDown() override
  {
    GuiEnvironment::Context().setRootWindow(nullptr);
    CEGUI::WindowManager::getSingleton().destroyWindow(root);
    CEGUI::WindowManager::getSingleton().cleanDeadPool();
  }
  // The index of the selected item, or -1 when nothing is selected.
  int Selected() const
  {
    CEGUI::ListboxItem* item = combo->getSelectedItem();
    return item != nullptr ? static_cast<int>(combo->getItemIndex(item)) : -1;
  }
  // A full key press: down, then up.
  void Key(CEGUI::Key::Scan key)
  {
    GuiEnvironment::Context().injectKeyDown(key);
    GuiEnvironment::Context().injectKeyUp(key);
  }
  CEGUI::Window* root = nullptr;
  ComboboxEx* combo = nullptr;
  ComboDropListEx* list = nullptr;
  int accepted = 0;
};

TEST_F(ComboboxExTest, AnIdSelectsItsFirstEntryAndAnUnknownIdSelectsNothing)
{
  struct Case
  {
    unsigned id;
    bool found;
    int index;
    const char* text;
  };
  // Id 7 sits at indexes 0 and 2. The expected index 0 shows that the first match wins, even over
  // an item that is already selected.
  const Case cases[] = {{3, true, 1, u8"München"}, {7, true, 0, "Berlin"}, {9, true, 3, u8"Köln"},
                        {4, false, -1, ""}, {static_cast<unsigned>(-1), false, -1, ""}};
  for (const Case& c : cases)
  {
    // Item 2 is preselected before each case, so a miss must visibly clear the selection (-1), not
    // merely leave it unchanged.
    combo->setItemSelectState(static_cast<size_t>(2), true);
    EXPECT_EQ(c.found, combo->selectItemWithID(c.id)) << c.id;
    EXPECT_EQ(c.index, Selected()) << c.id;
    if (c.found)
    {
      EXPECT_EQ(F::String::FromUtf8(c.text).AsCeguiString(), combo->getText()) << "the edit box shows it";
    }
  }
  combo->resetList();
  // With the list emptied, even an id that was present before finds nothing.
  EXPECT_FALSE(combo->selectItemWithID(7)) << "an empty list";
}

TEST_F(ComboboxExTest, TheOpenListMovesWithTheArrowKeysAndReturnAcceptsAndCloses)
{
  struct Case
  {
    const char* keys;  // u up, d down, r return
    int selected;
    int accepted;
    bool open;
  };
  const Case cases[] = {
    {"d", 0, 0, true},       // nothing selected: the first
    {"dd", 1, 0, true},
    {"ddddd", 3, 0, true},   // clamped at the last
    {"ddu", 0, 0, true},
    {"u", 0, 0, true},
    {"ddr", 1, 1, false},
    {"r", -1, 0, false},     // nothing selected: closed without acceptance
  };
  for (const Case& c : cases)
  {
    // Each case starts from the same state: the selection cleared, the counter reset and the list
    // open.
    combo->clearAllSelections();
    accepted = 0;
    combo->showDropList();
    ASSERT_TRUE(list->isVisible());
    for (const char* k = c.keys; *k != '\0'; ++k)
      Key(*k == 'u' ? CEGUI::Key::ArrowUp : *k == 'd' ? CEGUI::Key::ArrowDown : CEGUI::Key::Return);
    EXPECT_EQ(c.selected, Selected()) << c.keys;
    EXPECT_EQ(c.accepted, accepted) << c.keys;
    EXPECT_EQ(c.open, list->isVisible()) << c.keys;
    // The list is hidden after each case so that the next showDropList opens it afresh.
    combo->hideDropList();
  }
  combo->showDropList();
  combo->resetList();
  Key(CEGUI::Key::ArrowDown);
  EXPECT_EQ(-1, Selected()) << "an empty list stays empty";
}

TEST_F(ComboboxExTest, TheDropListsScrollBarsFollowTheLooksMode)
{
  // Thirty more rows than the four from SetUp, far more than the list's height can show.
  for (int i = 0; i < 30; ++i)
    combo->addItem(UiUtil::CreateTextItem(F::String::FromFormat("Stadt %d", i), 100 + i, Alignment::Left));
  EXPECT_TRUE(list->getVertScrollbar()->isVisible()) << "vertical: shown when the rows do not fit";
  EXPECT_FALSE(list->getHorzScrollbar()->isVisible());
  // The "None" mode wins over the explicit request to show the scrollbar that follows.
  list->setProperty("ScrollBarMode", "None");
  list->setShowVertScrollbar(true);
  EXPECT_FALSE(list->getVertScrollbar()->isVisible()) << "None hides it even when forced";
}
// Open, the list is as tall as its rows and hides no more of what lies below its box; with more
// rows than its reach (the combo box's 160 pixels less the 31 of the box above it) it fills the
// reach and scrolls.
TEST_F(ComboboxExTest, TheOpenListIsAsTallAsItsRowsWithinItsReach)
{
  // 160 - 31 = 129 pixels: the combo box's height less the height of its edit box.
  const float reach = 160.0f - 31.0f;
  struct Case
  {
    int added;
    bool fills;
  };
  // Rows accumulate across cases: first the four from SetUp alone, then 34, which overflow the
  // reach.
  const Case cases[] = {{0, false}, {30, true}};
  for (const Case& c : cases)
  {
    for (int i = 0; i < c.added; ++i)
      combo->addItem(UiUtil::CreateTextItem(F::String::FromFormat("Stadt %d", i), 100 + i, Alignment::Left));
    combo->showDropList();
    const float height = list->getPixelSize().d_height;
    const float rows = list->getTotalItemsHeight();
    if (c.fills)
    {
      EXPECT_FLOAT_EQ(reach, height) << c.added;
      EXPECT_TRUE(list->getVertScrollbar()->isVisible()) << c.added;
    }
    else
    {
      EXPECT_GE(list->getListRenderArea().getHeight(), rows) << "every row shows";
      // The list's height may exceed its rows only by a frame of at most 12 pixels.
      EXPECT_LE(height, rows + 12.0f) << "a frame's few pixels below the last row";
      EXPECT_FALSE(list->getVertScrollbar()->isVisible()) << c.added;
    }
    combo->hideDropList();
  }
}
} // namespace
