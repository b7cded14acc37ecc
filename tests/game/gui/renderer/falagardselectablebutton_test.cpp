// The skin's push button marked as the current one of its row: drawn in the look's selected
// states, never in the faded look of an unavailable button.
#include "game/gui/renderer/falagardselectablebutton.h"

#include <CEGUI/CEGUI.h>
#include <gtest/gtest.h>

namespace
{
using CEGUI::FalagardSelectableButton;

TEST(FalagardSelectableButton, TheCurrentButtonIsDrawnSelectedEvenWhileItCannotBeClicked)
{
  auto& windows = CEGUI::WindowManager::getSingleton();
  CEGUI::Window* button = windows.createWindow("TramixLook/Button", "selectable_button");
  auto* renderer = dynamic_cast<FalagardSelectableButton*>(button->getWindowRenderer());
  ASSERT_NE(nullptr, renderer) << "the skin's buttons are drawn by the selectable renderer";
  const struct
  {
    bool selected;
    const char* plain;
    const char* drawn;
  } cases[] = {{false, "Disabled", "Disabled"},
               {true, "Disabled", "SelectedDisabled"},
               {false, "Normal", "Normal"},
               {true, "Normal", "SelectedNormal"},
               {true, "Hover", "Hover"}};
  for (const auto& c : cases)
  {
    SCOPED_TRACE(c.drawn);
    FalagardSelectableButton::SetSelected(button, c.selected);
    EXPECT_EQ(c.selected, FalagardSelectableButton::IsSelected(button));
    EXPECT_EQ(CEGUI::String(c.drawn), renderer->actualStateName(c.plain));
  }
  // Drawn in either state without a missing part of the look.
  button->setEnabled(false);
  EXPECT_NO_THROW(button->render());
  FalagardSelectableButton::SetSelected(button, false);
  EXPECT_NO_THROW(button->render());
  windows.destroyWindow(button);
  windows.cleanDeadPool();
}

TEST(FalagardSelectableButton, AWindowWithoutTheMarkIsLeftAlone)
{
  auto& windows = CEGUI::WindowManager::getSingleton();
  CEGUI::Window* label = windows.createWindow("TramixLook/Label", "selectable_label");
  EXPECT_NO_THROW(FalagardSelectableButton::SetSelected(label, true));
  EXPECT_FALSE(FalagardSelectableButton::IsSelected(label));
  windows.destroyWindow(label);
  windows.cleanDeadPool();
}
} // namespace
