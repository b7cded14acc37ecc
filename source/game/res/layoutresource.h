#pragma once
// LayoutResource: "layout:<name>", the window tree of "<name>.layout".
#include "framework/resource/resourcehandle.h"
#include "framework/util/string.h"

namespace CEGUI
{
class Window;
}

class LayoutResource : public F::Resource::ResourceHandle
{
  F_DECLARE_CLASS(LayoutResource);

public:
  static constexpr int Priority = 30;
  const F::String& RootName() const { return this->rootName; }
  CEGUI::Window* Root() const { return this->root; }

protected:
  int OnLoad() override;
  /// Takes the root off the sheet or its parent and destroys the tree.
  void OnUnload() override;

private:
  F::String rootName;
  CEGUI::Window* root = nullptr;
};
