// The skin: every window type of the TramixLook scheme is created and drawn in its states
// (a missing part of a look only shows when the window is drawn).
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
} // namespace
