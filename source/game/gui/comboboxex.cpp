// CEGUI::ComboboxEx: selection by item id.
#include "game/gui/comboboxex.h"

#include "game/gui/uiscaler.h"

#include <CEGUI/CEGUI.h>

namespace CEGUI
{
const String ComboboxEx::WidgetTypeName("CEGUI/ComboboxEx");

// The look draws the box and its button at the text's scale.
ComboboxEx::ComboboxEx(const String& type, const String& name) : Combobox(type, name) { UiScaler::AddTextScale(this); }

bool ComboboxEx::selectItemWithID(unsigned id)
{
  this->clearAllSelections();
  for (size_t i = 0; i < this->getItemCount(); ++i)
  {
    ListboxItem* item = this->getListboxItemFromIndex(i);
    if (item->getID() == id)
    {
      this->setItemSelectState(item, true);
      return true;
    }
  }
  return false;
}
} // namespace CEGUI
