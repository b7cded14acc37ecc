#pragma once
// The game's layouts as drawn, kept for a test that scales them for several screen sizes. The
// game scales its freshly loaded layouts once, and the scaler builds on what it finds: scaled a
// second time, they would take the first size's shape for the drawn one. The shell's tests share
// one set of layouts, so such a test starts each size from the drawn layouts and leaves them, and
// the display, as drawn for the tests after it.
#include "support/guienvironment.h"

#include <CEGUI/CEGUI.h>
#include <algorithm>
#include <vector>

namespace TestSupport
{
class DrawnLayout
{
public:
  explicit DrawnLayout(CEGUI::Window* root) : root(root), display(UiUtil::GetScreenSize())
  {
    this->Keep(root);
    for (size_t i = 0; i < root->getChildCount(); ++i)
      this->order.push_back(root->getChildAtIdx(i)->getName());
    std::sort(this->order.begin(), this->order.end(), [root](const CEGUI::String& a, const CEGUI::String& b) {
      return root->getChild(a)->getZIndex() < root->getChild(b)->getZIndex();
    });
  }
  ~DrawnLayout()
  {
    this->Restore();
    GuiEnvironment::SetDisplaySize(this->display.x, this->display.y);
  }
  DrawnLayout(const DrawnLayout&) = delete;
  DrawnLayout& operator=(const DrawnLayout&) = delete;

  /// Every kept window back in its drawn area and reference size, and the root's children in
  /// their drawn order (the scaler lays the in-game area over the others on a narrow screen).
  void Restore() const
  {
    for (const Kept& kept : this->windows)
    {
      if (!kept.path.empty() && !this->root->isChild(kept.path))
        continue;
      CEGUI::Window* window = kept.path.empty() ? this->root : this->root->getChild(kept.path);
      window->setArea(kept.area);
      if (!kept.refSize.empty())
        window->setProperty(RefSize, kept.refSize);
    }
    CEGUI::Window* behind = nullptr;
    for (const CEGUI::String& name : this->order)
    {
      if (!this->root->isChild(name))
        continue;
      CEGUI::Window* child = this->root->getChild(name);
      if (behind != nullptr)
        child->moveInFront(behind);
      behind = child;
    }
  }

private:
  struct Kept
  {
    CEGUI::String path;
    CEGUI::URect area;
    CEGUI::String refSize;
  };
  static constexpr const char* RefSize = "__RefSize__";

  void Keep(CEGUI::Window* window)
  {
    // Kept by its path below the root (empty for the root), by which it is found again; a window
    // made or destroyed in between is left alone.
    const CEGUI::String path =
      window == this->root ? CEGUI::String() : window->getNamePath().substr(this->root->getNamePath().length() + 1);
    this->windows.push_back(
      Kept{path, window->getArea(), window->isPropertyPresent(RefSize) ? window->getProperty(RefSize) : CEGUI::String()});
    for (size_t i = 0; i < window->getChildCount(); ++i)
      this->Keep(window->getChildAtIdx(i));
  }

  CEGUI::Window* root;
  UiUtil::Pixels display;
  std::vector<Kept> windows;
  /// The root's children from back to front.
  std::vector<CEGUI::String> order;
};
} // namespace TestSupport
