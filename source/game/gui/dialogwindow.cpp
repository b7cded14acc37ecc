// CEGUI::DialogWindow: the dialog panel's window class and the setup of its children. A dialog
// is as tall as its text needs, at most the size it is opened in: its children keep their places
// of that full size, those above the text measured from the top, those below it (the answers)
// from the foot. Without a caption its title strip takes the body's colour and the text moves up
// into it, so that no empty title bar stands over the text.
#include "game/gui/dialogwindow.h"

#include <CEGUI/LeftAlignedRenderedString.h>
#include <CEGUI/RenderedStringWordWrapper.h>

#include <algorithm>
#include <cmath>

namespace CEGUI
{
namespace
{
const String FullAreaKey("DialogFullArea");

/// The child's area in the panel's full size, as the layout gives it: kept at the first fit,
/// which moves the child.
URect FullArea(Window& child)
{
  if (!child.isUserStringDefined(FullAreaKey))
    child.setUserString(FullAreaKey, PropertyHelper<URect>::toString(child.getArea()));
  return PropertyHelper<URect>::fromString(child.getUserString(FullAreaKey));
}

float Pixels(const UDim& dim, float base) { return dim.d_scale * base + dim.d_offset; }

/// The title strip's colours: the look's own with a caption, the body's without one.
void ShowTitleStrip(Window* panel, bool shown)
{
  for (const char* property : {"TitleColour", "TitleLineColour"})
  {
    if (!panel->isPropertyPresent(property))
      continue;
    const String value = shown ? panel->getPropertyDefault(property) : panel->getProperty("BodyColour");
    panel->setProperty(property, value);
  }
}

/// Shortens the panel, centred in its parent at the full size, to what its text needs.
void FitToText(Window* panel, bool captioned)
{
  Window* header = panel->getChild("info_caption_header");
  Window* text = panel->getChildRecursive("info_caption_text");
  ShowTitleStrip(panel, captioned);
  header->setVisible(captioned);
  // A text deeper in the panel keeps the full size: its neighbours are not the panel's.
  if (text->getParent() != panel)
    return;
  const Sizef full = panel->getPixelSize();
  const URect textArea = FullArea(*text);
  const URect headerArea = FullArea(*header);
  const float textTop = Pixels(textArea.d_min.d_y, full.d_height);
  const float textBottom = Pixels(textArea.d_max.d_y, full.d_height);
  const float width = Pixels(textArea.d_max.d_x, full.d_width) - Pixels(textArea.d_min.d_x, full.d_width);
  RenderedString rendered = text->getRenderedStringParser().parse(text->getText(), text->getFont(), nullptr);
  RenderedStringWordWrapper<LeftAlignedRenderedString> wrapped(rendered);
  wrapped.format(text, Sizef(width, textBottom - textTop));
  const float needed = std::min(std::ceil(wrapped.getVerticalExtent(text)), textBottom - textTop);
  const float raise =
      captioned ? 0.0f : Pixels(headerArea.d_max.d_y, full.d_height) - Pixels(headerArea.d_min.d_y, full.d_height);
  const float spare = textBottom - textTop - needed + raise;
  const float height = full.d_height - spare;
  DialogWindow::CentreInParent(panel, USize(cegui_absdim(full.d_width), cegui_absdim(height)));
  for (size_t i = 0; i < panel->getChildCount(); ++i)
  {
    Window* child = panel->getChildAtIdx(i);
    URect area = FullArea(*child);
    float top = Pixels(area.d_min.d_y, full.d_height);
    float bottom = Pixels(area.d_max.d_y, full.d_height);
    if (child == text)
    {
      top -= raise;
      bottom = top + needed;
    }
    else if (top >= textBottom)
    {
      top -= spare;
      bottom -= spare;
    }
    area.d_min.d_y = cegui_absdim(top);
    area.d_max.d_y = cegui_absdim(bottom);
    child->setArea(area);
  }
}
} // namespace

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

void DialogWindow::SetupPanel(Window* panel, const F::String& caption, const F::String& text, const USize& size,
                              bool question)
{
  CentreInParent(panel, size);
  for (const char* name : {"info_button_no", "info_button_yes", "info_caption_no", "info_caption_yes"})
    panel->getChild(name)->setVisible(question);
  panel->getChild("info_button_ok")->setVisible(!question);
  panel->getChild("info_caption_header")->setText(caption.AsCeguiString());
  panel->getChildRecursive("info_caption_text")->setText(text.AsCeguiString());
}

void DialogWindow::SetupInfo(Window* panel, const F::String& caption, const F::String& text, const USize& size)
{
  SetupPanel(panel, caption, text, size, false);
  FitToText(panel, !caption.IsEmpty());
}

void DialogWindow::SetupQuestion(Window* panel, const F::String& caption, const F::String& text,
                                 const F::String& yesText, const F::String& noText, const USize& size)
{
  SetupPanel(panel, caption, text, size, true);
  panel->getChild("info_caption_yes")->setText(yesText.AsCeguiString());
  panel->getChild("info_caption_no")->setText(noText.AsCeguiString());
  FitToText(panel, !caption.IsEmpty());
}
} // namespace CEGUI
