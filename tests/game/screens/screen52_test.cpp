// The combo-box test bench: which boxes it fills, what it selects and which it disables; the
// game never creates it.
#include "game/screens/screen52.h"

#include "framework/core/factory.h"
#include "game/gui/uiutil.h"
#include "support/gameshell.h"

#include <CEGUI/CEGUI.h>
#include <gtest/gtest.h>

namespace
{
class Screen52Test : public ::testing::Test
{
protected:
  // Makes a combo box of the given name under the in-game root and records it for TearDown, so the
  // screen finds the boxes it fills by name.
  CEGUI::Combobox* AddCombo(const char* name)
  {
    auto* combo = static_cast<CEGUI::Combobox*>(CEGUI::WindowManager::getSingleton().createWindow("TramixLook/ComboboxEx", name));
    UiUtil::FindWindow("ingame_root")->addChild(combo);
    combos.push_back(combo);
    return combo;
  }
  void TearDown() override
  {
    for (CEGUI::Window* combo : combos)
      CEGUI::WindowManager::getSingleton().destroyWindow(combo);
  }
  std::vector<CEGUI::Window*> combos;
};

TEST_F(Screen52Test, FillsSelectsAndDisablesTheBoxesThatExist)
{
  const struct
  {
    const char* name;
    size_t count;
    const char* selected;
    bool enabled;
  } cases[] = {
    {"51_combo_0", 4, "eins", true},   {"51_combo_3", 7, "vier", true},   {"51_comboup_2", 6, "drei", false},
    {"51_combo_8", 10, "neun", false}, {"51_comboup_9", 10, "zehn", true},
  };
  // The boxes must exist before activation, because that is when the screen fills them.
  for (const auto& c : cases)
    AddCombo(c.name);
  // The factory builds the handler from its four-character code.
  F::Ptr<ScreenHandler> screen(static_cast<ScreenHandler*>(F::Factory::Instance()->Create(F::FourCC("sc52"))));
  ASSERT_TRUE(screen.IsValid());
  EXPECT_EQ(-1, screen->GetScreenIndex()) << "a lower-case code is no screen of the game";
  // Activated with no previous screen.
  screen->OnActivate(F::Ptr<ScreenHandler>());
  // Each box must hold count items with the given text selected; two of the five stay disabled
  // after filling.
  for (const auto& c : cases)
  {
    auto* combo = static_cast<CEGUI::Combobox*>(UiUtil::FindWindow(c.name));
    EXPECT_EQ(c.count, combo->getItemCount()) << c.name;
    ASSERT_NE(nullptr, combo->getSelectedItem()) << c.name;
    EXPECT_EQ(c.selected, combo->getSelectedItem()->getText()) << c.name;
    EXPECT_EQ(c.enabled, !combo->isDisabled()) << c.name;
  }
}
} // namespace
