// CEGUI::CaptionedButton: the caption's colours by the button's state.
#include "game/gui/captionedbutton.h"

#include <CEGUI/CEGUI.h>

namespace CEGUI
{
const String CaptionedButton::WidgetTypeName("CEGUI/CaptionedButton");
const String CaptionedButton::CaptionSuffix("_caption");

CaptionedButton::CaptionedButton(const String& type, const String& name) : AlphaHitButton(type, name) {}

void CaptionedButton::endInitialisation()
{
  // The picture is not read back: the whole rectangle is the button.
  PushButton::endInitialisation();
  this->UpdateCaption();
}

const char* CaptionedButton::StateName() const
{
  if (this->isEffectiveDisabled())
    return "Disabled";
  if (this->isPushed())
    return "Pushed";
  if (this->isHovering())
    return "Hover";
  return "Normal";
}

void CaptionedButton::UpdateCaption()
{
  // A layout that gives the button no caption leaves nothing to colour; the mouse over it
  // must not fail.
  const String captionName = this->getName() + CaptionSuffix;
  if (!this->isChild(captionName))
    return;
  Window* caption = this->getChild(captionName);
  const String state(this->StateName());
  for (const char* name : {"TextColor", "ShadowColor"})
  {
    const String key = state + name;
    const String value = this->isPropertyPresent(key) ? this->getProperty(key) : this->getProperty(String("Normal") + name);
    caption->setProperty(name, value);
  }
}

void CaptionedButton::onCaptureLost(WindowEventArgs& e)
{
  PushButton::onCaptureLost(e);
  this->UpdateCaption();
}

void CaptionedButton::onMouseLeaves(MouseEventArgs& e)
{
  PushButton::onMouseLeaves(e);
  this->UpdateCaption();
}

void CaptionedButton::onMouseMove(MouseEventArgs& e)
{
  PushButton::onMouseMove(e);
  this->UpdateCaption();
}

void CaptionedButton::onMouseButtonDown(MouseEventArgs& e)
{
  PushButton::onMouseButtonDown(e);
  this->UpdateCaption();
}

void CaptionedButton::onMouseButtonUp(MouseEventArgs& e)
{
  PushButton::onMouseButtonUp(e);
  this->UpdateCaption();
}
} // namespace CEGUI
