/*
 * Loads a window tree from "<path>.layout" and keeps its root window and that window's name.
 * Unloading detaches the root from the GUI context or from its parent and destroys the tree, but
 * only while the window manager still reports the root alive.
 */
#include "game/res/layoutresource.h"

#include "framework/core/debug.h"

#include <CEGUI/CEGUI.h>

F_IMPLEMENT_CLASS(LayoutResource, "LayoutResource", "LORS", F::Resource::ResourceHandle);

int LayoutResource::OnLoad()
{
  F_ASSERT(this->rootName.IsEmpty());
  CEGUI::Window* window = CEGUI::WindowManager::getSingleton().loadLayoutFromFile((this->Path() + ".layout").AsCeguiString(), "");
  // A null root means the layout did not load, so the resource reports failure and keeps no root.
  if (window == nullptr)
    return StateFailed;
  this->root = window;
  this->rootName.AssignCeguiString(window->getName());
  return StateLoaded;
}

void LayoutResource::OnUnload()
{
  F_ASSERT(!this->rootName.IsEmpty());
  auto& windows = CEGUI::WindowManager::getSingleton();
  // Names are unique only among siblings in this library, so the root is kept by pointer.
  if (this->root != nullptr && windows.isAlive(this->root))
  {
    CEGUI::GUIContext& context = CEGUI::System::getSingleton().getDefaultGUIContext();
    if (context.getRootWindow() == this->root)
      context.setRootWindow(nullptr);
    if (this->root->getParent() != nullptr)
      this->root->getParent()->removeChild(this->root);
    windows.destroyWindow(this->root);
    // Destroyed windows wait in the manager's dead pool, and cleaning the pool frees them at once
    // rather than later.
    windows.cleanDeadPool();
  }
  this->root = nullptr;
  this->rootName.Clear();
}
