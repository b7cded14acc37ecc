// CEGUI::Itembox: one list item with its tooltip.
#include "game/gui/itembox.h"

#include <CEGUI/CEGUI.h>

namespace CEGUI
{
const String Itembox::EventNamespace("Itembox");
const String Itembox::WidgetTypeName("CEGUI/Itembox");
const String Itembox::RendererClass("Itembox");

// Every renderer of the box reports the class "Itembox", the one class validateWindowRenderer
// accepts.
ItemboxWindowRenderer::ItemboxWindowRenderer(const String& name) : WindowRenderer(name, Itembox::RendererClass) {}

Itembox::Itembox(const String& type, const String& name) : Window(type, name) {}

void Itembox::setItem(ListboxItem* value)
{
  // Setting the same item again returns at once, so the box is not redrawn for nothing.
  if (value == this->item)
    return;
  this->item = value;
  // A null item clears the tooltip to an empty string.
  this->setTooltipText(value != nullptr ? value->getTooltipText() : String());
  this->invalidate();
}

Rectf Itembox::getListRenderArea() const
{
  // Only a renderer derived from ItemboxWindowRenderer knows the item's rectangle; with any other
  // renderer this throws.
  const auto* renderer = dynamic_cast<const ItemboxWindowRenderer*>(this->d_windowRenderer);
  if (renderer == nullptr)
    CEGUI_THROW(InvalidRequestException(
        "Itembox::getListRenderArea - This function must be implemented by the window renderer module"));
  return renderer->getListRenderArea();
}

void Itembox::initialiseComponents() { this->performChildWindowLayout(); }

bool Itembox::validateWindowRenderer(const WindowRenderer* renderer) const
{
  // Checks the class name, not the C++ type: a null renderer, or one of another class, is refused.
  return renderer != nullptr && renderer->getClass() == RendererClass;
}
} // namespace CEGUI
