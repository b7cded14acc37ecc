// CEGUI::ComboboxEx: selection by item id.
#include "game/gui/comboboxex.h"

#include <CEGUI/CEGUI.h>

namespace CEGUI
{
const String ComboboxEx::WidgetTypeName("CEGUI/ComboboxEx");

ComboboxEx::ComboboxEx(const String& type, const String& name) : Combobox(type, name) {}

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
