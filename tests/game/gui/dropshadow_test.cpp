// The render effect "DropShadow" and the registration of the controls.
#include "game/gui/effects/dropshadow.h"

#include "support/guienvironment.h"

#include <gtest/gtest.h>

namespace
{
using TestSupport::GuiEnvironment;

// Seven control types must have factories. The base type "CEGUI/MultiColumnComboboxBase" must have
// none, and the "DropShadow" effect must be available by name.
TEST(WidgetRegistration, TheControlsTypesAndTheEffectAreKnownToTheGuiLibrary)
{
  for (const char* type : {"CEGUI/AlphaHitButton", "CEGUI/CaptionedButton", "CEGUI/MultiColumnCombobox",
                           "CEGUI/ComboboxEx", "CEGUI/ComboDropListEx", "CEGUI/Calendar", "CEGUI/DiagramWindow"})
    EXPECT_TRUE(CEGUI::WindowFactoryManager::getSingleton().isFactoryPresent(type)) << type;
  EXPECT_FALSE(CEGUI::WindowFactoryManager::getSingleton().isFactoryPresent("CEGUI/MultiColumnComboboxBase"));
  EXPECT_TRUE(CEGUI::RenderEffectManager::getSingleton().isEffectAvailable("DropShadow"));
}

TEST(DropShadow, AWindowWithTheEffectIsDrawnInTwoPassesTheFirstIntoItsOwnDisplaySizedTarget)
{
  auto& windows = CEGUI::WindowManager::getSingleton();
  CEGUI::Window* root = windows.createWindow("DefaultWindow", "shadow_root");
  GuiEnvironment::Context().setRootWindow(root);
  // The panel spans 40..300 by 40..200, so it is 260 by 160 pixels.
  CEGUI::Window* panel = windows.createWindow("TramixLook/Panel", "shadowed_panel");
  panel->setArea(CEGUI::URect(cegui_absdim(40), cegui_absdim(40), cegui_absdim(300), cegui_absdim(200)));
  root->addChild(panel);
  // An automatic rendering surface gives the panel a RenderingWindow, which the static_cast below
  // relies on when it attaches the effect.
  panel->setUsingAutoRenderingSurface(true);
  auto& effect = static_cast<DropShadow&>(CEGUI::RenderEffectManager::getSingleton().create("DropShadow", panel));
  static_cast<CEGUI::RenderingWindow*>(panel->getRenderingSurface())->setRenderEffect(&effect);
  EXPECT_EQ(2, effect.getPassCount());
  ASSERT_NE(nullptr, effect.Target());
  // The first-pass target is sized to the whole display, not to the panel's 260 by 160.
  EXPECT_EQ(CEGUI::System::getSingleton().getRenderer()->getDisplaySize(), effect.Target()->getArea().getSize());
  // The GUI renders once, then the pre-render step of each of the two passes runs; no result is
  // checked beyond these calls returning.
  CEGUI::System::getSingleton().renderAllGUIContexts();
  effect.performPreRenderFunctions(0);
  effect.performPreRenderFunctions(1);
  // The effect is detached from the rendering window before it is destroyed, so the window holds
  // no pointer to a destroyed effect.
  static_cast<CEGUI::RenderingWindow*>(panel->getRenderingSurface())->setRenderEffect(nullptr);
  CEGUI::RenderEffectManager::getSingleton().destroy(effect);
  // The root is unset from the context before it is destroyed, then the dead pool is cleaned so
  // the windows are freed within this test.
  GuiEnvironment::Context().setRootWindow(nullptr);
  windows.destroyWindow(root);
  windows.cleanDeadPool();
}
} // namespace
