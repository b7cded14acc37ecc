#pragma once
// CEGUI::ComboboxEx: the library's combo box (edit box, drop list, button) that can select an
// entry by its item id, for the screens' plain choices whose entries carry ids.
#include <CEGUI/widgets/Combobox.h>

namespace CEGUI
{
class ComboboxEx : public Combobox
{
public:
  static const String WidgetTypeName;

  ComboboxEx(const String& type, const String& name);

  /// Clears the selection, then selects the first entry (by index) with that id, its text in
  /// the edit box; false, with nothing selected, when no entry has it.
  bool selectItemWithID(unsigned id);
};
} // namespace CEGUI
