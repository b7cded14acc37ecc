#pragma once
// CEGUI::DialogWindow: the window class of the dialog panel, and the setup of its children.
#include "framework/util/string.h"

#include <CEGUI/CEGUI.h>

namespace CEGUI
{
class DialogWindow : public Window
{
public:
  static const String EventNamespace;
  static const String WidgetTypeName;

  DialogWindow(const String& type, const String& name) : Window(type, name) {}

  /// Sizes the window and centres it in its parent (relative position only).
  static void CentreInParent(Window* window, const USize& size);
  /// OK only, with the caption and the text.
  static void SetupInfo(Window* panel, const F::String& caption, const F::String& text, const USize& size);
  /// Yes and No with their texts.
  static void SetupQuestion(Window* panel, const F::String& caption, const F::String& text, const F::String& yesText,
                            const F::String& noText, const USize& size);

private:
  /// Centres the panel, shows Yes and No for a question or OK for an info, and sets the texts.
  static void SetupPanel(Window* panel, const F::String& caption, const F::String& text, const USize& size,
                         bool question);
};
} // namespace CEGUI
