#pragma once
// CEGUI::FalagardItembox: draws an item box's item in the look's item area, unselected.
#include "game/gui/itembox.h"

namespace CEGUI
{
class FalagardItembox : public ItemboxWindowRenderer
{
public:
  static const String TypeName;

  explicit FalagardItembox(const String& type);

  void render() override;
  /// The look's "ItemRenderingArea", else its "ItemRenderArea".
  Rectf getListRenderArea() const override;
};
} // namespace CEGUI
