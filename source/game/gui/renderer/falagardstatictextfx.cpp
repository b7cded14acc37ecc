// CEGUI::FalagardStaticTextFx: formatting, shadowed drawing, optional scroll bars and the
// renderer's properties.
#include "game/gui/renderer/falagardstatictextfx.h"

#include "game/gui/uiutil.h"

#include <CEGUI/CEGUI.h>

#include <cmath>

namespace CEGUI
{
const String FalagardStaticTextFx::TypeName("Falagard/StaticTextFx");
const String FalagardStaticTextFx::VertScrollbarSuffix("_vscroll");
const String FalagardStaticTextFx::HorzScrollbarSuffix("_hscroll");
// The index is the formatting number used by setHorzFormatting and SetupStringFormatter: 0 to 3
// are single-line alignments, and 4 to 7 are their word-wrapped forms in the same order.
const char* const FalagardStaticTextFx::HorzFormattingNames[8] = {
  "LeftAligned",         "RightAligned",         "HorzCentred",     "HorzJustified",
  "WordWrapLeftAligned", "WordWrapRightAligned", "WordWrapCentred", "WordWrapJustified"};
// 0 is top, 1 is centred and 2 is bottom, matching the cases in render.
const char* const FalagardStaticTextFx::VertFormattingNames[3] = {"TopAligned", "VertCentred", "BottomAligned"};

namespace StaticTextFxProperties
{
/// One property of the renderer: read and applied through two functions of the text window's
/// renderer.
class FxProperty : public Property
{
public:
  using Getter = String (*)(FalagardStaticTextFx&);
  using Setter = void (*)(FalagardStaticTextFx&, const Window&, const String&);

  // Each property is built with its writes-XML flag set, the data type "String" and this
  // renderer's type as its origin. Getter and setter are plain function pointers, so only lambdas
  // without captures fit.
  FxProperty(const char* name, const char* help, const char* defaultValue, Getter getter, Setter setter)
      : Property(name, help, defaultValue, true, "String", FalagardStaticTextFx::TypeName), getter(getter),
        setter(setter)
  {
  }
  // The renderer is reached through the receiving window, and the value is read through the stored
  // getter.
  String get(const PropertyReceiver* receiver) const override { return this->getter(Renderer(receiver)); }
  void set(PropertyReceiver* receiver, const String& value) override
  {
    // The window is passed along as well, so that the read-only setter can name it in its log
    // entry.
    this->setter(Renderer(receiver), *static_cast<const Window*>(receiver), value);
  }
  // The clone keeps the same getter and setter.
  Property* clone() const override { return new FxProperty(*this); }

private:
  static FalagardStaticTextFx& Renderer(const PropertyReceiver* receiver)
  {
    return *static_cast<FalagardStaticTextFx*>(static_cast<const Window*>(receiver)->getWindowRenderer());
  }
  Getter getter;
  Setter setter;
};

// Setter shared by the computed properties: it changes nothing and logs an error naming the value,
// the property and the window.
void ReadOnly(const Window& window, const String& name, const String& value)
{
  Logger::getSingleton().logEvent("Attempt to set value of '" + value + "'  to read only property '" + name +
                                      "' on window: " + window.getName(),
                                  Errors);
}

// These property objects live at namespace scope and are shared by all renderers; they hold only
// functions, while the values live in each renderer.
FxProperty TextColours(
    "TextColours",
    "Property to get/set the text colours for the FalagardStaticTextFx widget.  Value is \"tl:[aarrggbb] "
    "tr:[aarrggbb] bl:[aarrggbb] br:[aarrggbb]\".",
    "tl:FFFFFFFF tr:FFFFFFFF bl:FFFFFFFF br:FFFFFFFF",
    [](FalagardStaticTextFx& r) { return PropertyHelper<ColourRect>::toString(r.getTextColours()); },
    [](FalagardStaticTextFx& r, const Window&, const String& v) {
      r.setTextColours(PropertyHelper<ColourRect>::fromString(v));
    });
// Setting "TextColor" gives all four corners one colour. Reading it returns only the top-left
// corner, so after "TextColours" has set differing corners, only one of them is reported.
FxProperty TextColor(
    "TextColor", "Property to get/set the text colour for the FalagardStaticTextFx widget.  Value is \"[aarrggbb]\".",
    "FFFFFFFF", [](FalagardStaticTextFx& r) { return PropertyHelper<Colour>::toString(r.getTextColours().d_top_left); },
    [](FalagardStaticTextFx& r, const Window&, const String& v) {
      r.setTextColours(ColourRect(PropertyHelper<Colour>::fromString(v)));
    });
// The same one-colour shortcut for the shadow: "FF000000" gives an opaque black shadow at every
// corner.
FxProperty ShadowColor(
    "ShadowColor", "Property to get/set the text colours for the FalagardStaticTextFx widget.  Value is \"[aarrggbb]\".",
    "FFFFFFFF",
    [](FalagardStaticTextFx& r) { return PropertyHelper<Colour>::toString(r.getShadowColours().d_top_left); },
    [](FalagardStaticTextFx& r, const Window&, const String& v) {
      r.setShadowColours(ColourRect(PropertyHelper<Colour>::fromString(v)));
    });
FxProperty ShadowOffset(
    "ShadowOffset", "Property to get/set the text shadow offset FalagardStaticTextFx widget.  Value is \"Vector2\".",
    "x:0 y:0", [](FalagardStaticTextFx& r) { return PropertyHelper<Vector2f>::toString(r.getShadowOffset()); },
    [](FalagardStaticTextFx& r, const Window&, const String& v) {
      r.setShadowOffset(PropertyHelper<Vector2f>::fromString(v));
    });
FxProperty HorzFormatting(
    "HorzFormatting", "Property to get/set the horizontal formatting mode.  Value is one of the HorzFormatting strings.",
    "LeftAligned",
    [](FalagardStaticTextFx& r) {
      const int f = r.getHorzFormatting();
      // A stored value outside 0 to 7 reads back as "LeftAligned".
      return String(FalagardStaticTextFx::HorzFormattingNames[f >= 0 && f < 8 ? f : 0]);
    },
    [](FalagardStaticTextFx& r, const Window&, const String& v) {
      // A name that is not in the list leaves 0, which is left-aligned.
      int formatting = 0;
      for (int i = 0; i < 8; ++i)
        if (v == FalagardStaticTextFx::HorzFormattingNames[i])
          formatting = i;
      r.setHorzFormatting(formatting);
    });
FxProperty VertFormatting(
    "VertFormatting", "Property to get/set the vertical formatting mode.  Value is one of the VertFormatting strings.",
    "VertCentred",
    [](FalagardStaticTextFx& r) {
      const int f = r.getVertFormatting();
      // Any stored value other than 1 or 2 reads back as "TopAligned".
      return String(FalagardStaticTextFx::VertFormattingNames[f == 1 || f == 2 ? f : 0]);
    },
    [](FalagardStaticTextFx& r, const Window&, const String& v) {
      // Names that are not recognised, and "TopAligned" itself, map to 0.
      r.setVertFormatting(v == "BottomAligned" ? 2 : (v == "VertCentred" ? 1 : 0));
    });
// Reading an extent may format the text first, because the extent getters format on demand.
FxProperty HorzExtent(
    "HorzExtent",
    "Property to get the current horizontal extent of the formatted text string.  Value is a float indicating the "
    "pixel extent.",
    "0", [](FalagardStaticTextFx& r) { return PropertyHelper<float>::toString(r.getHorizontalExtent()); },
    [](FalagardStaticTextFx&, const Window& w, const String& v) { ReadOnly(w, "HorzExtent", v); });
FxProperty VertExtent(
    "VertExtent",
    "Property to get the current vertical extent of the formatted text string.  Value is a float indicating the "
    "pixel extent.",
    "0", [](FalagardStaticTextFx& r) { return PropertyHelper<float>::toString(r.getVerticalExtent()); },
    [](FalagardStaticTextFx&, const Window& w, const String& v) { ReadOnly(w, "VertExtent", v); });
} // namespace StaticTextFxProperties

FalagardStaticTextFx::FalagardStaticTextFx(const String& type)
    : FalagardStatic(type), textColours(0xFFFFFFFF), shadowColours(0xFF000000), shadowOffset(0.0f, 0.0f)
{
  using namespace StaticTextFxProperties;
  // These six are ordinary properties that are written out with the window.
  for (Property* property :
       {&TextColours, &TextColor, &ShadowColor, &ShadowOffset, &StaticTextFxProperties::HorzFormatting,
        &StaticTextFxProperties::VertFormatting})
    this->registerProperty(property);
  // The second argument bans the extents from XML output, since they are computed and not set.
  this->registerProperty(&HorzExtent, true);
  this->registerProperty(&VertExtent, true);
}

FalagardStaticTextFx::~FalagardStaticTextFx()
{
  // The window subscriptions stored in `connections` are cut, so none of their handlers calls into
  // this renderer after it is destroyed.
  for (Event::Connection& connection : this->connections)
    connection->disconnect();
}

void FalagardStaticTextFx::Redraw()
{
  // Setters can run before the renderer is attached, when there is no window; they then only store
  // the value.
  if (this->d_window != nullptr)
    this->d_window->invalidate();
}

void FalagardStaticTextFx::setTextColours(const ColourRect& colours)
{
  this->textColours = colours;
  this->Redraw();
}

void FalagardStaticTextFx::setShadowColours(const ColourRect& colours)
{
  this->shadowColours = colours;
  this->Redraw();
}

void FalagardStaticTextFx::setShadowOffset(const Vector2f& offset)
{
  this->shadowOffset = offset;
  this->Redraw();
}

void FalagardStaticTextFx::setHorzFormatting(int formatting)
{
  // An unchanged value returns early, so the formatter is not rebuilt and its current formatting
  // is not dropped.
  if (formatting == this->horzFormatting)
    return;
  this->horzFormatting = formatting;
  // Each alignment is its own formatter class, so a change of alignment needs a new, unformatted
  // object.
  this->SetupStringFormatter();
  this->ConfigureScrollbars(false);
  this->Redraw();
}

void FalagardStaticTextFx::setVertFormatting(int formatting)
{
  // No new formatter is needed here, because vertical placement is applied in render.
  this->vertFormatting = formatting;
  this->ConfigureScrollbars(false);
  this->Redraw();
}

float FalagardStaticTextFx::getHorizontalExtent()
{
  // Formatting is lazy: the first extent query after a change of text, size or font formats the
  // text first.
  if (!this->formatValid)
    this->UpdateFormatting();
  // Without a formatter, the extent is 0.
  return this->formattedString ? this->formattedString->getHorizontalExtent(this->d_window) : 0.0f;
}

float FalagardStaticTextFx::getVerticalExtent()
{
  if (!this->formatValid)
    this->UpdateFormatting();
  return this->formattedString ? this->formattedString->getVerticalExtent(this->d_window) : 0.0f;
}

Rectf FalagardStaticTextFx::getTextRenderArea() const
{
  const WidgetLookFeel& look = this->getLookNFeel();
  // The unframed area is used when the frame is off, and also when the look lacks the framed area.
  String name(this->isFrameEnabled() ? "WithFrameTextRenderArea" : "NoFrameTextRenderArea");
  if (!look.isNamedAreaDefined(name))
    name = "NoFrameTextRenderArea";
  return look.getNamedArea(name).getArea().getPixelRect(*this->d_window);
}

void FalagardStaticTextFx::SetupStringFormatter()
{
  // Formatting is marked stale, so the new formatter is formatted before it is next used.
  this->formatValid = false;
  if (this->d_window == nullptr)
  {
    // Without a window the formatter is dropped, and the extents then report 0.
    this->formattedString.reset();
    return;
  }
  const RenderedString& text = this->d_window->getRenderedString();
  switch (this->horzFormatting)
  {
  case 1:
    this->formattedString = std::make_unique<RightAlignedRenderedString>(text);
    break;
  case 2:
    this->formattedString = std::make_unique<CentredRenderedString>(text);
    break;
  case 3:
    this->formattedString = std::make_unique<JustifiedRenderedString>(text);
    break;
  case 4:
    this->formattedString = std::make_unique<RenderedStringWordWrapper<LeftAlignedRenderedString>>(text);
    break;
  case 5:
    this->formattedString = std::make_unique<RenderedStringWordWrapper<RightAlignedRenderedString>>(text);
    break;
  case 6:
    this->formattedString = std::make_unique<RenderedStringWordWrapper<CentredRenderedString>>(text);
    break;
  case 7:
    this->formattedString = std::make_unique<RenderedStringWordWrapper<JustifiedRenderedString>>(text);
    break;
  default:
    // Case 0, and any value outside 1 to 7, formats left-aligned.
    this->formattedString = std::make_unique<LeftAlignedRenderedString>(text);
    break;
  }
}

void FalagardStaticTextFx::UpdateFormatting()
{
  if (this->d_window == nullptr)
    return;
  // The formatter is built on first use.
  if (!this->formattedString)
    this->SetupStringFormatter();
  const Rectf area = this->getTextRenderArea();
  // Brings the window's rendered string up to date before it is formatted.
  this->d_window->getRenderedString();
  // The text is formatted to the size of the text area, which is the width that word wrapping
  // breaks lines against.
  this->formattedString->format(this->d_window, area.getSize());
  this->formatValid = true;
}

Scrollbar* FalagardStaticTextFx::ScrollbarOf(const String& suffix) const
{
  if (this->d_window == nullptr)
    return nullptr;
  F::String name;
  // Scroll bars are found by global window name: for a text window "Notes" the vertical bar is
  // "Notes_vscroll". A window of that name that is not a Scrollbar counts as absent.
  name.AssignCeguiString(this->d_window->getName() + suffix);
  return UiUtil::WindowExists(name) ? dynamic_cast<Scrollbar*>(UiUtil::FindWindow(name)) : nullptr;
}

void FalagardStaticTextFx::ConfigureScrollbars(bool reset)
{
  // Nothing to configure without a window, or when attaching found neither scroll bar.
  if (this->d_window == nullptr || (!this->hasVertScrollbar && !this->hasHorzScrollbar))
    return;
  const Rectf area = this->getTextRenderArea();
  // The document size is the text's extent and the page size is the visible area, so a bar scrolls
  // exactly over the overflow. The step is a tenth of the page but at least 1 pixel: a
  // 200-pixel-high area steps 20 pixels, and a 5-pixel one steps 1.
  auto configure = [reset](Scrollbar* bar, float document, float page) {
    if (bar == nullptr)
      return;
    bar->setDocumentSize(document);
    bar->setPageSize(page);
    bar->setStepSize(std::max(1.0f, page / 10.0f));
    // Only callers passing true reset the bar to its start; the text and size handlers do, while
    // formatting and font changes keep the position.
    if (reset)
      bar->setScrollPosition(0.0f);
  };
  if (this->hasVertScrollbar)
    configure(this->ScrollbarOf(VertScrollbarSuffix), this->getVerticalExtent(), area.getHeight());
  if (this->hasHorzScrollbar)
    configure(this->ScrollbarOf(HorzScrollbarSuffix), this->getHorizontalExtent(), area.getWidth());
}

void FalagardStaticTextFx::render()
{
  // The base renderer's frame and background are drawn first, under the text.
  FalagardStatic::render();
  const Rectf area = this->getTextRenderArea();
  // The format check comes before the formatter check, because formatting creates the formatter
  // when it is missing.
  if (!this->formatValid)
    this->UpdateFormatting();
  // Without a window there is no formatter and nothing to draw.
  if (!this->formattedString)
    return;
  Vector2f position(area.left(), area.top());
  const float height = this->formattedString->getVerticalExtent(this->d_window);
  const Scrollbar* vertical = this->hasVertScrollbar ? this->ScrollbarOf(VertScrollbarSuffix) : nullptr;
  // Without a vertical bar the scroll offset is 0.
  const float scrolled = vertical != nullptr ? vertical->getScrollPosition() : 0.0f;
  switch (this->vertFormatting)
  {
  case 1:
    // Centring applies only without a vertical bar; with one, the text starts at the top and
    // scrolls. In a 100-pixel area, text 60 pixels high starts round(20) = 20 below the top, while
    // text 130 pixels high starts 15 above the top and is clipped.
    position.d_y = vertical != nullptr ? area.top() - scrolled : area.top() + std::round((area.getHeight() - height) / 2.0f);
    break;
  case 2:
    // Bottom alignment puts the text's last line on the area's bottom edge, and adding the scroll
    // position moves the text down as the bar advances.
    position.d_y = area.bottom() - height + scrolled;
    break;
  default:
    position.d_y = area.top() - scrolled;
    break;
  }
  const float alpha = this->d_window->getEffectiveAlpha();
  GeometryBuffer& buffer = this->d_window->getGeometryBuffer();
  // The shadow is drawn first, so the text covers it. With a zero offset it would lie exactly
  // under the text, so it is skipped.
  if (this->shadowOffset.d_x != 0.0f || this->shadowOffset.d_y != 0.0f)
  {
    ColourRect shadow(this->shadowColours);
    // Both colour sets are multiplied by the window's effective alpha, so text and shadow fade
    // together with the window.
    shadow.modulateAlpha(alpha);
    // Both draws are clipped to the text area, so scrolled or offset text outside the area is cut.
    this->formattedString->draw(this->d_window, buffer, position + this->shadowOffset, &shadow, &area);
  }
  ColourRect text(this->textColours);
  text.modulateAlpha(alpha);
  this->formattedString->draw(this->d_window, buffer, position, &text, &area);
}

void FalagardStaticTextFx::onAttach()
{
  FalagardStatic::onAttach();
  // The scroll bars are looked up only here; a bar created later is not used until the renderer is
  // attached again.
  this->hasVertScrollbar = this->ScrollbarOf(VertScrollbarSuffix) != nullptr;
  this->hasHorzScrollbar = this->ScrollbarOf(HorzScrollbarSuffix) != nullptr;
}

void FalagardStaticTextFx::onDetach()
{
  // Clearing the flags stops all scroll bar work while the renderer is detached.
  this->hasVertScrollbar = false;
  this->hasHorzScrollbar = false;
  FalagardStatic::onDetach();
}

void FalagardStaticTextFx::onLookNFeelAssigned()
{
  // The look's child windows are laid out before the scroll bars are looked up and subscribed.
  this->d_window->performChildWindowLayout();
  for (const String* suffix : {&VertScrollbarSuffix, &HorzScrollbarSuffix})
    if (Scrollbar* bar = this->ScrollbarOf(*suffix))
      bar->subscribeEvent(Scrollbar::EventScrollPositionChanged, Event::Subscriber([this](const EventArgs&) {
                            // A scroll only needs a redraw, because render reads the bar's
                            // position each time it draws.
                            this->Redraw();
                            return true;
                          }));
  Window* window = this->d_window;
  // A text change invalidates the formatting and returns the scroll bars to their start.
  this->connections.push_back(window->subscribeEvent(Window::EventTextChanged, Event::Subscriber([this](const EventArgs&) {
    this->formatValid = false;
    this->ConfigureScrollbars(true);
    this->Redraw();
    return true;
  })));
  // A resize also resets scrolling, but this handler makes no Redraw call.
  this->connections.push_back(window->subscribeEvent(Element::EventSized, Event::Subscriber([this](const EventArgs&) {
    this->formatValid = false;
    this->ConfigureScrollbars(true);
    return true;
  })));
  // A font change reformats the text but keeps the scroll position.
  this->connections.push_back(window->subscribeEvent(Window::EventFontChanged, Event::Subscriber([this](const EventArgs&) {
    this->formatValid = false;
    this->ConfigureScrollbars(false);
    this->Redraw();
    return true;
  })));
  this->connections.push_back(window->subscribeEvent(Window::EventMouseWheel, Event::Subscriber([this](const EventArgs& args) {
    Scrollbar* bar = this->hasVertScrollbar ? this->ScrollbarOf(VertScrollbarSuffix) : nullptr;
    // The wheel scrolls only while the text overflows the page. A positive wheel change moves
    // back: with a step of 20, a change of 1 subtracts 20 from the position.
    if (bar != nullptr && bar->getPageSize() < bar->getDocumentSize())
      bar->setScrollPosition(bar->getScrollPosition() -
                             bar->getStepSize() * static_cast<const MouseEventArgs&>(args).wheelChange);
    return true;
  })));
}

void FalagardStaticTextFx::onLookNFeelUnassigned()
{
  // Only the window subscriptions are cut. Clearing the list keeps the destructor from
  // disconnecting them a second time.
  for (Event::Connection& connection : this->connections)
    connection->disconnect();
  this->connections.clear();
}
} // namespace CEGUI
