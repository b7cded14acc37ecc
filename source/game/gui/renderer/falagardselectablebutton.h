#pragma once
// CEGUI::FalagardSelectableButton: a push button that can be marked as the current one of its
// row (the chosen tab, the panel item of the shown screen) and is then drawn in the look's
// "Selected..." states instead of its plain ones.
#include <CEGUI/WindowRendererSets/Core/Button.h>

namespace CEGUI
{
class FalagardSelectableButton : public FalagardButton
{
public:
  static const String TypeName;
  /// The look's boolean property that marks the button as the current one.
  static const String SelectedProperty;

  explicit FalagardSelectableButton(const String& type);

  /// Marks a button as the current one or not; a window without the property is left alone.
  static void SetSelected(Window* button, bool selected);
  static bool IsSelected(const Window* button);

  /// "Selected" + name while the button is marked and its look has that state.
  String actualStateName(const String& name) const override;
};
} // namespace CEGUI
