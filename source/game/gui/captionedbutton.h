#pragma once
// CEGUI::CaptionedButton: a push button whose caption child (named like the button with
// "_caption" appended) takes its text and shadow colours from the button's look by state:
// "Normal", "Hover", "Pushed" or "Disabled" followed by "TextColor" or "ShadowColor". A state the
// look does not define shows the "Normal" colours. The whole rectangle is hit, and no sound plays.
// A button without a caption child is drawn as its look says and has nothing to recolour.
#include "game/gui/alphahitbutton.h"

namespace CEGUI
{
class CaptionedButton : public AlphaHitButton
{
public:
  static const String WidgetTypeName;
  static const String CaptionSuffix;

  CaptionedButton(const String& type, const String& name);

  void endInitialisation() override;
  /// "Disabled", "Pushed", "Hover" or "Normal", in that order of precedence.
  const char* StateName() const;
  /// Gives the caption the colours of the current state.
  void UpdateCaption();

protected:
  void onCaptureLost(WindowEventArgs& e) override;
  void onMouseLeaves(MouseEventArgs& e) override;
  void onMouseMove(MouseEventArgs& e) override;
  void onMouseButtonDown(MouseEventArgs& e) override;
  void onMouseButtonUp(MouseEventArgs& e) override;
};
} // namespace CEGUI
