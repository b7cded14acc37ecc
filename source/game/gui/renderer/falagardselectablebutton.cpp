// CEGUI::FalagardSelectableButton: the current button's states come from the look's "Selected..."
// imagery.
#include "game/gui/renderer/falagardselectablebutton.h"

#include <CEGUI/CEGUI.h>

namespace CEGUI
{
const String FalagardSelectableButton::TypeName("Falagard/SelectableButton");
const String FalagardSelectableButton::SelectedProperty("Selected");

FalagardSelectableButton::FalagardSelectableButton(const String& type) : FalagardButton(type) {}

void FalagardSelectableButton::SetSelected(Window* button, bool selected)
{
  // Windows without the property are skipped, so the call never adds the property to a window that
  // lacks it.
  if (button->isPropertyPresent(SelectedProperty))
    button->setProperty(SelectedProperty, PropertyHelper<bool>::toString(selected));
}

bool FalagardSelectableButton::IsSelected(const Window* button)
{
  // A window without the property counts as not selected.
  return button->isPropertyPresent(SelectedProperty) &&
         PropertyHelper<bool>::fromString(button->getProperty(SelectedProperty));
}

String FalagardSelectableButton::actualStateName(const String& name) const
{
  // The state name is left unchanged while the button is not marked.
  if (!IsSelected(this->d_window))
    return name;
  // For example "Hover" becomes "SelectedHover" when the look defines it; a selected state that
  // the look lacks falls back to the plain name.
  const String selected("Selected" + name);
  return this->getLookNFeel().isStateImageryPresent(selected) ? selected : name;
}
} // namespace CEGUI
