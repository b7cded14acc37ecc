#include "game/gui/dialogwindow.h"

namespace CEGUI
{
const String DialogWindow::EventNamespace("DialogWindow");
const String DialogWindow::WidgetTypeName("CEGUI/DialogWindow");

void DialogWindow::CentreInParent(Window* window, const USize& size)
{
  const Window* parent = window->getParent();
  const Sizef parentPixels = parent ? parent->getPixelSize() : window->getGUIContext().getSurfaceSize();
  const float rw = (parentPixels.d_width > 0.0f ? size.d_width.d_offset / parentPixels.d_width : 0.0f) + size.d_width.d_scale;
  const float rh = (parentPixels.d_height > 0.0f ? size.d_height.d_offset / parentPixels.d_height : 0.0f) + size.d_height.d_scale;
  window->setArea(UVector2(UDim((1.0f - rw) / 2.0f, 0.0f), UDim((1.0f - rh) / 2.0f, 0.0f)), size);
}

void DialogWindow::SetupInfo(Window* panel, const F::String& caption, const F::String& text, const USize& size)
{
  CentreInParent(panel, size);
  panel->getChild("info_button_no")->hide();
  panel->getChild("info_button_yes")->hide();
  panel->getChild("info_caption_no")->hide();
  panel->getChild("info_caption_yes")->hide();
  panel->getChild("info_button_ok")->show();
  panel->getChild("info_caption_header")->setText(caption.AsCeguiString());
  panel->getChildRecursive("info_caption_text")->setText(text.AsCeguiString());
}

void DialogWindow::SetupQuestion(Window* panel, const F::String& caption, const F::String& text,
                                 const F::String& yesText, const F::String& noText, const USize& size)
{
  CentreInParent(panel, size);
  panel->getChild("info_button_no")->show();
  panel->getChild("info_button_yes")->show();
  panel->getChild("info_caption_no")->show();
  panel->getChild("info_caption_yes")->show();
  panel->getChild("info_button_ok")->hide();
  panel->getChild("info_caption_header")->setText(caption.AsCeguiString());
  panel->getChildRecursive("info_caption_text")->setText(text.AsCeguiString());
  panel->getChild("info_caption_yes")->setText(yesText.AsCeguiString());
  panel->getChild("info_caption_no")->setText(noText.AsCeguiString());
}
} // namespace CEGUI
