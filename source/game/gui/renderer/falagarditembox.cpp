// CEGUI::FalagardItembox: the item area and the item drawn without its selection.
#include "game/gui/renderer/falagarditembox.h"

#include <CEGUI/CEGUI.h>

namespace CEGUI
{
// Registered under this name, so looks refer to the renderer as "Falagard/Itembox".
const String FalagardItembox::TypeName("Falagard/Itembox");

FalagardItembox::FalagardItembox(const String& type) : ItemboxWindowRenderer(type) {}

Rectf FalagardItembox::getListRenderArea() const
{
  const WidgetLookFeel& look = this->getLookNFeel();
  // The look's "ItemRenderingArea" is preferred; "ItemRenderArea" is looked up only when the look
  // lacks it.
  const String name(look.isNamedAreaDefined("ItemRenderingArea") ? "ItemRenderingArea" : "ItemRenderArea");
  return look.getNamedArea(name).getArea().getPixelRect(*this->d_window);
}

void FalagardItembox::render()
{
  auto* box = static_cast<Itembox*>(this->d_window);
  // The state imagery is drawn before the item, so the item lies on top of it.
  this->getLookNFeel().getStateImagery(box->isEffectiveDisabled() ? "Disabled" : "Enabled").render(*box);
  const Rectf area = this->getListRenderArea();
  ListboxItem* item = box->getItem();
  // An empty box shows only its state imagery.
  if (item == nullptr)
    return;
  // The item spans the whole width of the area but only its own pixel height, from the area's top:
  // an area whose top is at 10 and an item 24 pixels high give a rectangle from 10 to 34.
  const Rectf rect(area.left(), area.top(), area.right(), area.top() + item->getPixelSize().d_height);
  // Clipping to the part inside the area keeps an item taller than the area from drawing below it.
  const Rectf clipper(rect.getIntersection(area));
  const bool selected = item->isSelected();
  // The selected flag is cleared only around the draw and then put back, so the box never shows
  // the item as selected while the item's own state stays as it was.
  item->setSelected(false);
  item->draw(box->getGeometryBuffer(), rect, box->getEffectiveAlpha(), &clipper);
  item->setSelected(selected);
}
} // namespace CEGUI
