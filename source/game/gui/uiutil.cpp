// UiUtil: constants, markup, scroll bars, the colour map, pixel geometry and window lookup.
#include "game/gui/uiutil.h"

#include "framework/core/debug.h"
#include "framework/core/ptr.h"
#include "framework/io/expat/xmlreader.h"
#include "framework/io/iodevice.h"
#include "game/gui/alphahitbutton.h"
#include "game/gui/calendar.h"
#include "game/gui/captionedbutton.h"
#include "game/gui/comboboxex.h"
#include "game/gui/combodroplistex.h"
#include "game/gui/diagramwindow.h"
#include "game/gui/dialogwindow.h"
#include "game/gui/effects/dropshadow.h"
#include "game/gui/gridview.h"
#include "game/gui/itembox.h"
#include "game/gui/listboxex.h"
#include "game/gui/multicolumncombobox.h"
#include "game/gui/mapwindow/mapwindow.h"
#include "game/gui/renderer/falagardgridview.h"
#include "game/gui/renderer/falagarditembox.h"
#include "game/gui/renderer/falagardpicture.h"
#include "game/gui/renderer/falagardselectablebutton.h"
#include "game/gui/renderer/falagardstatictextfx.h"
#include "game/gui/stillwindow.h"
#include "game/gui/videowindow.h"
#include "game/localization/loca.h"
#include "game/localization/stringid.h"

#include <cstring>
#include <vector>

namespace UiUtil
{
// The other look names are built on this prefix, as LookPrefix + "/StaticText", so renaming it
// renames every look the code asks for.
const F::String LookPrefix("TramixLook");
const F::String StaticTextLook(LookPrefix + "/StaticText");
const F::String StaticImageLook(LookPrefix + "/StaticImage");
const F::String SelectionBrushImage("SelectionBrush");
const F::String DefaultFont("Default");
const F::String DefaultBoldFont("DefaultBold");
const F::String DefaultLargeFont("DefaultLarge");
const F::String DefaultLargeBoldFont("DefaultLargeBold");
// Each ColourRect holds one colour for all four corners.
const CEGUI::ColourRect TextItemColour(CEGUI::Colour(0xff000000));
const CEGUI::ColourRect SelectionColour(CEGUI::Colour(0xffd7d7d7));
const CEGUI::ColourRect PlaceholderColour(CEGUI::Colour(0xff4e4e4e));
// A copy of SelectionColour made at start-up; it must stay defined below SelectionColour, since
// objects in one file are built in the order they are written.
const CEGUI::ColourRect PlaceholderSelectionColour(SelectionColour);
// The order matches the ScrollBarMode values 0 to 3, because ScrollBarModeFromString returns the
// array index as the mode; reordering the names changes what each name means.
const F::String ScrollBarModeNames[4] = {F::String("Both"), F::String("Horizontal"), F::String("Vertical"),
                                         F::String("None")};

namespace
{
// The name of the colormap texture, and the prefix of its images, as "colormap/red".
const char* const ColormapName = "colormap";
// The colour is packed with red in the highest byte and alpha in the lowest; GetColormap unpacks
// the bytes in that order.
struct NamedColour
{
  const char* name;
  uint32_t rgba;
};
// A colour's position in this table fixes its cell in the colormap texture, so new colours go at
// the end to keep the cells of the existing ones.
const NamedColour Colours[] = {
  {"black", 0x000000ff},       {"white", 0xffffffff}, {"gray", 0x404040ff},  {"light_gray", 0xa9a9a9ff},
  {"dark_gray", 0x2d2d2dff},   {"red", 0xff0000ff},   {"green", 0x00b900ff}, {"blue", 0x1162dbff},
  {"yellow", 0xffee00ff},      {"dark_yellow", 0xafa300ff},
  // The game's own colours: the paper of work areas, motorway blue and its darker edge.
  {"paper", 0xf6f4efff},       {"motorway_blue", 0x1d5fa7ff}, {"motorway_edge", 0x154a84ff},
};
// The texture grows on its own when entries are added, since GetColormap sizes it from this count.
constexpr int ColourCount = static_cast<int>(sizeof(Colours) / sizeof(Colours[0]));

/// The panel look's title bar: 28 pixels at the layouts' size, drawn from the reference size the
/// look keeps in "__RefSize__".
constexpr float TitleBarHeight = 28.0f;
// At scale 1 this is the value DialogWin writes into "__RefSize__"; on a 1600-pixel-high sheet the
// scale is 2 and the property reads 44.
constexpr float TitleRefSize = 22.0f;

CEGUI::String Cegui(const F::String& text) { return text.AsCeguiString(); }

F::String FromCegui(const CEGUI::String& text)
{
  F::String result;
  result.AssignCeguiString(text);
  return result;
}

// An image that already exists under the name is reused and only given the new texture and area.
// Offset zero and auto-scaling off keep the image at its texel size whatever the display's size.
void DefineImage(const CEGUI::String& name, CEGUI::Texture& texture, const CEGUI::Rectf& area)
{
  auto& images = CEGUI::ImageManager::getSingleton();
  auto& image = static_cast<CEGUI::BasicImage&>(images.isDefined(name) ? images.get(name)
                                                                          : images.create("BasicImage", name));
  image.setTexture(&texture);
  image.setArea(area);
  image.setOffset(CEGUI::Vector2f(0.0f, 0.0f));
  image.setAutoScaled(CEGUI::ASM_Disabled);
}

/// The font manager keeps no line-spacing factor: the font is made once to learn its natural
/// spacing and made again with the factor applied, in pixels.
void CreateFreeTypeFont(const F::String& name, float size, bool antiAlias, const F::String& file,
                        const F::String& group, bool autoScaled, float horzRes, float vertRes, float lineSpacing)
{
  // A name that is already defined is left as it is, so the first definition of a name wins and a
  // later font or alias with that name does nothing.
  auto& fonts = CEGUI::FontManager::getSingleton();
  if (fonts.isDefined(Cegui(name)))
    return;
  // Vertical auto-scaling makes the library grow the font with the display's height over vertRes.
  const CEGUI::AutoScaledMode scaled = autoScaled ? CEGUI::ASM_Vertical : CEGUI::ASM_Disabled;
  fonts.createFreeTypeFont(Cegui(name), size, antiAlias, Cegui(file), Cegui(group), scaled,
                           CEGUI::Sizef(horzRes, vertRes), CEGUI::XREA_RETURN);
  // A factor of 0 or less keeps the font's natural line spacing and skips the second creation.
  if (lineSpacing <= 0.0f)
    return;
  // The natural spacing must be read before the font is destroyed. Example: natural 20 pixels and
  // factor 1.2 give lineSpacing="24.000" in the XML.
  const float natural = fonts.get(Cegui(name)).getLineSpacing();
  fonts.destroy(Cegui(name));
  // The numbers are written by hand: the GUI library reads them with the "C" locale's '.'.
  const F::String xml = F::String::FromFormat(
    "<?xml version=\"1.0\"?><Font version=\"3\" name=\"%s\" filename=\"%s\" resourceGroup=\"%s\" "
    "type=\"FreeType\" size=\"%.3f\" antiAlias=\"%s\" autoScaled=\"%s\" nativeHorzRes=\"%.0f\" "
    "nativeVertRes=\"%.0f\" lineSpacing=\"%.3f\"/>",
    name.AsCharPtr(), file.AsCharPtr(), group.AsCharPtr(), size, antiAlias ? "true" : "false",
    autoScaled ? "vertical" : "false", horzRes, vertRes, lineSpacing * natural);
  fonts.createFromString(Cegui(xml));
}

/// The library has no font aliases: an alias is a second font made with the target's
/// parameters, which are kept here by name.
struct FontParams
{
  F::String name;
  float size;
  bool antiAlias;
  F::String file;
  F::String group;
  bool autoScaled;
  float horzRes;
  float vertRes;
  float lineSpacing;
};
// Every FreeType font read by LoadFontDefinitions, in file order. Aliases find their targets here.
// Only LoadFontDefinitions adds entries and nothing in this file removes any; when a name appears
// twice, the alias search keeps the last match.
std::vector<FontParams> fontParams;

// The GUI library keeps the factories it was given past its own end and hands them to its next
// start: a second start of the GUI registers only what is not already there.
template <typename T>
void AddRendererFactory()
{
  // Checked by the renderer's TypeName, so each renderer type is registered at most once.
  if (!CEGUI::WindowRendererManager::getSingleton().isFactoryPresent(T::TypeName))
    CEGUI::WindowRendererManager::addFactory<CEGUI::TplWindowRendererFactory<T>>();
}

template <typename T>
void AddWindowFactory()
{
  // Checked by the widget's WidgetTypeName, as for the renderers.
  if (!CEGUI::WindowFactoryManager::getSingleton().isFactoryPresent(T::WidgetTypeName))
    CEGUI::WindowFactoryManager::addFactory<CEGUI::TplWindowFactory<T>>();
}
} // namespace

// The font name is put in as it stands; a quote in it would end the tag early.
F::String FontTag(const F::String& font) { return "[font='" + font + "']"; }

// Example: "a[b]" becomes "a\[b]". A closing bracket needs no escape, because without an opening
// one it starts no tag.
F::String EscapeMarkup(const F::String& text)
{
  // The library takes a backslash as an escape only right before the bracket.
  F::String escaped(text);
  escaped.Replace("[", "\\[");
  return escaped;
}

// Always eight zero-padded digits: 0x0000ff00 gives "[colour='0000ff00']".
F::String ColourTag(uint32_t argb) { return F::String::FromFormat("[colour='%08x']", argb); }

F::String ImageTag(const F::String& imageset, const F::String& image)
{
  return "[image='" + ImageName(imageset, image) + "']";
}

F::String ImageSizeTag(int width, int height) { return F::String::FromFormat("[image-size='w:%d h:%d']", width, height); }

F::String VertAlignmentTag(int alignment)
{
  // 0, a negative number and any number above 3 all give top.
  const char* name = alignment == 1 ? "centre" : alignment == 2 ? "bottom" : alignment == 3 ? "stretch" : "top";
  return F::String::FromFormat("[vert-alignment='%s']", name);
}

F::String PaddingTag(int top, int bottom)
{
  // Left and right padding are always 0.
  return F::String::FromFormat("[padding='l:0 t:%d r:0 b:%d']", top, bottom);
}

F::String WindowTag(const F::String& window) { return "[window='" + window + "']"; }

F::String IconMarkup(const F::String& image, int size)
{
  // The line spacing is truncated to whole pixels: 18.7 gives an 18 x 18 icon. Without a default
  // font the size is 0.
  if (size <= 0)
  {
    const CEGUI::Font* font = CEGUI::System::getSingleton().getDefaultGUIContext().getDefaultFont();
    size = font ? static_cast<int>(font->getLineSpacing()) : 0;
  }
  return ColourTag(0xffffffff) + ImageSizeTag(size, size) + ImageTag("buttons", image) + ColourTag(0xff000000);
}

F::String ImageName(const F::String& imageset, const F::String& image) { return imageset + "/" + image; }

int ScrollBarModeFromString(const F::String& name)
{
  // A linear, case-sensitive search; the index found is the ScrollBarMode value.
  for (int i = 0; i < 4; ++i)
    if (ScrollBarModeNames[i] == name)
      return i;
  F_ASSERT(false);
  return 0;
}

void ConfigureScrollbars(CEGUI::Scrollbar* vertical, int mode, const CEGUI::Rectf& area, bool forceVertical,
                         bool forceHorizontal, float documentWidth, float documentHeight,
                         CEGUI::Scrollbar* horizontal)
{
  // Both bars start hidden, so mode None hides both whatever the sizes and force flags.
  bool showVertical = false;
  bool showHorizontal = false;
  const float areaWidth = area.right() - area.left();
  const float areaHeight = area.bottom() - area.top();
  if (mode != None)
  {
    // A bar shows when the document is larger than the visible area on its axis, or when it is
    // forced. The mode is applied afterwards, so Vertical hides the horizontal bar even when
    // forceHorizontal is set.
    showVertical = areaHeight < documentHeight || forceVertical;
    showHorizontal = areaWidth < documentWidth || forceHorizontal;
    if (mode == Vertical)
      showHorizontal = false;
    else if (mode == Horizontal)
      showVertical = false;
  }
  // A null bar is skipped, so a list may pass only the bar it has.
  auto configure = [](CEGUI::Scrollbar* bar, bool show, float document, float page) {
    if (bar == nullptr)
      return;
    bar->setVisible(show);
    bar->setDocumentSize(document);
    bar->setPageSize(page);
    // The step is a tenth of the page but never less than 1: a 300-pixel page steps by 30, an
    // 8-pixel page by 1.
    bar->setStepSize(page / 10.0f > 1.0f ? page / 10.0f : 1.0f);
    // Setting the current position again makes the scrollbar clamp it to the new document and page
    // sizes, so a list that shrank does not stay scrolled past its end.
    bar->setScrollPosition(bar->getScrollPosition());
  };
  // The vertical bar pages over the area's height and the horizontal bar over its width.
  configure(vertical, showVertical, documentHeight, areaHeight);
  configure(horizontal, showHorizontal, documentWidth, areaWidth);
}

CEGUI::Texture* GetColormap()
{
  CEGUI::Renderer* renderer = CEGUI::System::getSingleton().getRenderer();
  // The texture is built only once per renderer; later calls return the one already registered
  // under the name.
  if (renderer->isTextureDefined(ColormapName))
    return &renderer->getTexture(ColormapName);
  // Each colour takes a 4 x 4 cell, and the side doubles from 4 until the square holds them all.
  // For the 13 colours: 16 x 16 = 256 texels are needed to cover 208, so the side is 16, with 4
  // cells per row and 3 empty cells.
  int side = 4;
  while (side * side < ColourCount * 16)
    side *= 2;
  const int cellsPerRow = side / 4;
  std::vector<uint8_t> texels(static_cast<size_t>(side * side * 4), 0);
  for (int y = 0; y < side; ++y)
    for (int x = 0; x < side; ++x)
    {
      // Cells are numbered row by row: texel (9, 5) lies in cell 2 + 1 * 4 = 6.
      const int index = x / 4 + (y / 4) * cellsPerRow;
      // Texels of the cells past the last colour stay zero in all four channels.
      if (index >= ColourCount)
        continue;
      uint8_t* texel = &texels[static_cast<size_t>((y * side + x) * 4)];
      const uint32_t rgba = Colours[index].rgba;
      texel[0] = static_cast<uint8_t>(rgba >> 24);
      texel[1] = static_cast<uint8_t>(rgba >> 16);
      texel[2] = static_cast<uint8_t>(rgba >> 8);
      texel[3] = static_cast<uint8_t>(rgba);
    }
  const CEGUI::Sizef size(static_cast<float>(side), static_cast<float>(side));
  CEGUI::Texture& texture = renderer->createTexture(ColormapName, size);
  texture.loadFromMemory(texels.data(), size, CEGUI::Texture::PF_RGBA);
  for (int i = 0; i < ColourCount; ++i)
  {
    // Each image is the inner 2 x 2 of its cell, one texel from every edge, so its border never
    // touches a neighbouring cell. Cell 5 with 4 cells per row starts at (5, 5).
    const float left = static_cast<float>((i % cellsPerRow) * 4 + 1);
    const float top = static_cast<float>((i / cellsPerRow) * 4 + 1);
    DefineImage(CEGUI::String(ColormapName) + "/" + Colours[i].name, texture,
                CEGUI::Rectf(left, top, left + 2.0f, top + 2.0f));
  }
  // The whole texture, empty cells included.
  DefineImage(CEGUI::String(ColormapName) + "/full_image", texture, CEGUI::Rectf(0.0f, 0.0f, size.d_width, size.d_height));
  return &texture;
}

Pixels GetPixelSize(const CEGUI::Window* window, Pixels rootSize)
{
  // A null window gives 0 x 0.
  if (window == nullptr)
    return Pixels();
  // The window without a parent is resolved against rootSize, and each child against its parent's
  // result. Only the scale and offset of each size are used.
  const Pixels parent = window->getParent() ? GetPixelSize(window->getParent(), rootSize) : rootSize;
  const CEGUI::USize& size = window->getSize();
  // Example: a root of 1280 pixels and a child width of scale 0.5 with offset 10 give 650.
  return Pixels{size.d_width.d_scale * parent.x + size.d_width.d_offset,
                size.d_height.d_scale * parent.y + size.d_height.d_offset};
}

Pixels GetAbsolutePosition(const CEGUI::Window* window, Pixels rootSize)
{
  Pixels position;
  // Each level adds its own position, resolved against its parent's pixel size, walking up to the
  // window without a parent.
  for (const CEGUI::Window* w = window; w != nullptr; w = w->getParent())
  {
    const Pixels parent = w->getParent() ? GetPixelSize(w->getParent(), rootSize) : rootSize;
    const CEGUI::UVector2& at = w->getPosition();
    // Example: a child at scale 0.25 inside a 400-pixel-wide parent placed at x 100 ends at 100 +
    // 0.25 * 400 = 200.
    position.x += at.d_x.d_scale * parent.x + at.d_x.d_offset;
    position.y += at.d_y.d_scale * parent.y + at.d_y.d_offset;
  }
  return position;
}

void SetPropertyRecursive(CEGUI::Window* window, const F::String& property, const F::String& value)
{
  if (window == nullptr)
    return;
  // A window without the property is skipped, but its children are still visited.
  if (window->isPropertyPresent(Cegui(property)))
    window->setProperty(Cegui(property), Cegui(value));
  for (size_t i = 0; i < window->getChildCount(); ++i)
    SetPropertyRecursive(window->getChildAtIdx(i), property, value);
}

Pixels GetScreenSize()
{
  F_ASSERT(CEGUI::System::getSingletonPtr() != nullptr);
  // The renderer's display size, not the root window's size.
  const CEGUI::Sizef& size = CEGUI::System::getSingleton().getRenderer()->getDisplaySize();
  return Pixels{size.d_width, size.d_height};
}

CEGUI::USize DialogSize()
{
  // Half the screen's height: 400 at 800, 540 at 1080, where the dialog is 567 x 540.
  const float unit = GetScreenSize().y * 400.0f / 800.0f;
  // Only offsets are used, so the size stays in pixels whatever the parent's size is.
  return CEGUI::USize(CEGUI::UDim(0.0f, 1.05f * unit), CEGUI::UDim(0.0f, unit));
}

CEGUI::Window* FindWindow(const F::String& name)
{
  const CEGUI::String wanted = Cegui(name);
  // Every window the manager holds is scanned, each time, and the first one whose own name matches
  // is returned. Paths are not compared.
  for (auto it = CEGUI::WindowManager::getSingleton().getIterator(); !it.isAtEnd(); ++it)
    if (it.getCurrentValue()->getName() == wanted)
      return it.getCurrentValue();
  CEGUI_THROW(CEGUI::UnknownObjectException("A Window object with the name '" + wanted + "' is not registered"));
}

bool WindowExists(const F::String& name)
{
  // The same scan as FindWindow, with no exception when nothing matches.
  const CEGUI::String wanted = Cegui(name);
  for (auto it = CEGUI::WindowManager::getSingleton().getIterator(); !it.isAtEnd(); ++it)
    if (it.getCurrentValue()->getName() == wanted)
      return true;
  return false;
}

void DisableSubtree(CEGUI::Window* window)
{
  if (window == nullptr)
    return;
  // Children are handled before their parent.
  for (size_t i = 0; i < window->getChildCount(); ++i)
    DisableSubtree(window->getChildAtIdx(i));
  window->setEnabled(false);
  window->setVisible(false);
  // The capture is released only when this window holds it, so a capture elsewhere is kept.
  if (window->isCapturedByThis())
    window->releaseInput();
}

void CloseDropList(const CEGUI::Window* window)
{
  // Every combo box opens a drop list that holds the input until it closes, and closes when it
  // loses the input. Left open when its window goes, it would keep the input: the next click,
  // wherever it falls, would only close it.
  CEGUI::Window* capture = CEGUI::System::getSingleton().getDefaultGUIContext().getInputCaptureWindow();
  // Any capture window that is not a ComboDropList gives null, and nothing is released.
  auto* list = dynamic_cast<CEGUI::ComboDropList*>(capture);
  // Only a list inside the given window is closed; a list open elsewhere keeps the input.
  if (list != nullptr && list->isAncestor(window))
    list->releaseInput();
}

void SetResourceGroupDirectories(const F::String& guiFolder)
{
  auto* provider = static_cast<CEGUI::DefaultResourceProvider*>(CEGUI::System::getSingleton().getResourceProvider());
  // The group "looknfeels" reads the folder "looknfeel/". Folders are added to guiFolder as text,
  // so guiFolder must end with a separator: "gui/" gives "gui/fonts/".
  const char* const groups[][2] = {{"schemes", "schemes/"},      {"imagesets", "imagesets/"},     {"fonts", "fonts/"},
                                   {"layouts", "layouts/"},      {"looknfeels", "looknfeel/"},    {"lua_scripts", "lua_scripts/"},
                                   {"animations", "animations/"}};
  for (const auto& group : groups)
    provider->setResourceGroupDirectory(group[0], (guiFolder + group[1]).AsCeguiString());
}

void SetDefaultResourceGroups()
{
  // These group names must match those in SetResourceGroupDirectories. "animations" gets no
  // default here.
  CEGUI::ImageManager::setImagesetDefaultResourceGroup("imagesets");
  CEGUI::Font::setDefaultResourceGroup("fonts");
  CEGUI::Scheme::setDefaultResourceGroup("schemes");
  CEGUI::WidgetLookManager::setDefaultResourceGroup("looknfeels");
  CEGUI::WindowManager::setDefaultResourceGroup("layouts");
  CEGUI::ScriptModule::setDefaultResourceGroup("lua_scripts");
}

void RegisterWidgets()
{
  AddRendererFactory<CEGUI::FalagardGridView>();
  AddRendererFactory<CEGUI::FalagardItembox>();
  AddRendererFactory<CEGUI::FalagardPicture>();
  AddRendererFactory<CEGUI::FalagardStaticTextFx>();
  AddRendererFactory<CEGUI::FalagardSelectableButton>();
  // The effect is checked by name, as the factories are.
  if (!CEGUI::RenderEffectManager::getSingleton().isEffectAvailable(DropShadow::EffectName))
    CEGUI::RenderEffectManager::getSingleton().addEffect<DropShadow>(DropShadow::EffectName);
  AddWindowFactory<CEGUI::StillWindow>();
  AddWindowFactory<CEGUI::AlphaHitButton>();
  AddWindowFactory<CEGUI::CaptionedButton>();
  AddWindowFactory<CEGUI::GridView>();
  AddWindowFactory<CEGUI::Itembox>();
  AddWindowFactory<CEGUI::MultiColumnCombobox>();
  AddWindowFactory<CEGUI::ComboboxEx>();
  AddWindowFactory<CEGUI::ListboxEx>();
  AddWindowFactory<CEGUI::ComboDropListEx>();
  AddWindowFactory<Calendar>();
  AddWindowFactory<CEGUI::DialogWindow>();
  AddWindowFactory<DiagramWindow>();
  AddWindowFactory<MapWindow>();
  AddWindowFactory<CEGUI::VideoWindow>();
}

void LoadFontDefinitions(const F::Io::URI& uri)
{
  F::Ptr<F::Xml::XmlReader> reader(new F::Xml::XmlReader);
  reader->SetStream(F::Io::IoDevice::Instance()->CreateStream(uri));
  // A damaged or missing file of the game's data is the GUI library's kind of failure, as for
  // its own files.
  if (!reader->Open())
    CEGUI_THROW(CEGUI::FileIOException("The font definitions '" + uri.LocalPath().AsCeguiString() +
                                       "' cannot be read."));
  // File-wide defaults. A FontDefinitions element replaces them for the Font elements that follow
  // it, and each Font may override them for itself.
  bool antiAlias = true;
  bool autoScaled = true;
  // Without NativeHorzRes and NativeVertRes, the fonts are sized for the layouts' 1280 x 800.
  float horzRes = static_cast<float>(RefResolution.width);
  float vertRes = static_cast<float>(RefResolution.height);
  while (reader->Read())
  {
    if (reader->GetNodeType() != F::Xml::XmlReader::NodeType::Element)
      continue;
    const F::String element = reader->Name();
    if (element == "FontDefinitions")
    {
      antiAlias = reader->GetBoolAttribute("AntiAlias", antiAlias);
      autoScaled = reader->GetBoolAttribute("AutoScaled", autoScaled);
      horzRes = reader->GetFloatAttribute("NativeHorzRes", horzRes);
      vertRes = reader->GetFloatAttribute("NativeVertRes", vertRes);
    }
    else if (element == "Font")
    {
      F_ASSERT(reader->HasAttribute("Name"));
      F_ASSERT(reader->HasAttribute("Filename"));
      F_ASSERT(reader->HasAttribute("Type"));
      // A font of any other type is neither created nor recorded, so an alias that targets it
      // throws.
      if (reader->GetAttribute("Type") != "FreeType")
        continue;
      F_ASSERT(reader->HasAttribute("Size"));
      // A missing Size gives 0, and a missing LineSpacing gives 0, which keeps the natural
      // spacing.
      FontParams font{reader->GetAttribute("Name"),
                      reader->GetFloatAttribute("Size", 0.0f),
                      reader->GetBoolAttribute("AntiAlias", antiAlias),
                      reader->GetAttribute("Filename"),
                      reader->GetStringAttribute("ResourceGroup", F::String()),
                      reader->GetBoolAttribute("AutoScaled", autoScaled),
                      reader->GetFloatAttribute("NativeHorzRes", horzRes),
                      reader->GetFloatAttribute("NativeVertRes", vertRes),
                      reader->GetFloatAttribute("LineSpacing", 0.0f)};
      CreateFreeTypeFont(font.name, font.size, font.antiAlias, font.file, font.group, font.autoScaled,
                         font.horzRes, font.vertRes, font.lineSpacing);
      // The parameters are recorded even when CreateFreeTypeFont found the name already defined.
      fontParams.push_back(font);
    }
    else if (element == "Alias")
    {
      F_ASSERT(reader->HasAttribute("Name"));
      F_ASSERT(reader->HasAttribute("Target"));
      const F::String target = reader->GetAttribute("Target");
      const FontParams* found = nullptr;
      // A target must appear earlier in the file and still be defined in the font manager. Aliases
      // are not recorded, so an alias of an alias throws.
      for (const FontParams& font : fontParams)
        if (font.name == target && CEGUI::FontManager::getSingleton().isDefined(Cegui(target)))
          found = &font;
      if (found == nullptr)
        CEGUI_THROW(CEGUI::UnknownObjectException(
          "NamedXMLResourceManager::createAlias: No object of type 'Font' named '" + Cegui(target) +
          "' is present in the collection."));
      const FontParams alias = *found;
      // The alias gets the target's size, file and spacing under its own name; a name already
      // defined stays as it was.
      CreateFreeTypeFont(reader->GetAttribute("Name"), alias.size, alias.antiAlias, alias.file, alias.group,
                         alias.autoScaled, alias.horzRes, alias.vertRes, alias.lineSpacing);
    }
  }
  reader->Close();
}

bool ResolveStringId(const CEGUI::String& text, F::String& output)
{
  const CEGUI::String& prefix = StringId::Prefix.AsCeguiString();
  // Text without the prefix returns false with no warning.
  if (text.compare(0, prefix.length(), prefix) != 0)
    return false;
  F::String name = FromCegui(text.substr(prefix.length()));
  int modifier = 0;
  // "{uc}" or "{lc}" right after the prefix is cut off before the lookup. With Prefix + "{uc}Yes",
  // "Yes" is looked up and the result is upper-cased.
  const F::String head = name.Length() >= 4 ? name.Substring(0, 4) : F::String();
  if (head == "{uc}")
    modifier = 1;
  else if (head == "{lc}")
    modifier = 2;
  if (modifier != 0)
    name = name.SubstringFrom(4);
  const StringId* id = StringId::FromName(name.AsCharPtr());
  // An unknown name is reported as a warning, and the caller keeps its text.
  if (id == nullptr)
  {
    F::Warning("Unresolved ui string id '%s'.", name.AsCharPtr());
    return false;
  }
  F::String resolved = Loca::Instance()->GetString(id);
  if (modifier == 1)
    resolved.ToUpper();
  else if (modifier == 2)
    resolved.ToLower();
  output = resolved;
  return true;
}

void ResolveStringIds()
{
  for (auto it = CEGUI::WindowManager::getSingleton().getIterator(); !it.isAtEnd(); ++it)
  {
    CEGUI::Window* window = it.getCurrentValue();
    F::String resolved;
    // Text and tooltip are resolved separately, and each is set only on success. That is why
    // reusing the same "resolved" variable for both cannot carry a stale value.
    if (ResolveStringId(window->getText(), resolved))
      window->setText(Cegui(resolved));
    if (ResolveStringId(window->getTooltipText(), resolved))
      window->setTooltipText(Cegui(resolved));
  }
}

DialogWin::DialogWin(const F::String& name, float w, float h) : width(w), height(h)
{
  F_ASSERT(!name.IsEmpty());
  F_ASSERT(w > 0.0f && h > 0.0f);
  CEGUI::Window* sheet = CEGUI::System::getSingleton().getDefaultGUIContext().getRootWindow();
  F_ASSERT(sheet != nullptr);
  const CEGUI::Sizef& pixels = sheet->getPixelSize();
  // A sheet of zero height gives aspect 1 and scale 1.
  const float aspect = pixels.d_height > 0.0f ? pixels.d_width / pixels.d_height : 1.0f;
  auto& windows = CEGUI::WindowManager::getSingleton();
  this->window = windows.createWindow(Cegui(LookPrefix + "/DialogWindow2"), Cegui(name));
  sheet->addChild(this->window);
  this->window->setHorizontalAlignment(CEGUI::HA_CENTRE);
  this->window->setVerticalAlignment(CEGUI::VA_CENTRE);
  // w is a fraction of the sheet's height; dividing it by the aspect turns it into a fraction of
  // the width. On 1920 x 1080, w 0.8 gives scale 0.45, or 864 pixels, which is 0.8 * 1080.
  this->window->setSize(CEGUI::USize(CEGUI::UDim(w / aspect, 0.0f), CEGUI::UDim(h, 0.0f)));
  // The scaler sized the layouts' title bars before this dialog existed.
  this->scale = pixels.d_height > 0.0f ? pixels.d_height / static_cast<float>(RefResolution.height) : 1.0f;
  this->window->setProperty("__RefSize__", CEGUI::PropertyHelper<float>::toString(TitleRefSize * this->scale));
  this->window->setModalState(true);
  CEGUI::Window* content = windows.createWindow("DefaultWindow", Cegui(name + "__content"));
  this->window->addChild(content);
  content->setHorizontalAlignment(CEGUI::HA_CENTRE);
  content->setVerticalAlignment(CEGUI::VA_CENTRE);
  // 90% of the dialog's width, and its height less 0.1 * h / w: with h 0.6 and w 0.8 that is
  // 0.925.
  content->setArea(CEGUI::UVector2(CEGUI::UDim(0.0f, 0.0f), CEGUI::UDim(0.0f, 0.0f)),
                   CEGUI::USize(CEGUI::UDim(0.9f, 0.0f), CEGUI::UDim(1.0f - 0.1f * h / w, 0.0f)));
}

DialogWin::~DialogWin()
{
  // Modal state is cleared first; the subtree is then hidden and its capture released before the
  // window and its children are destroyed.
  this->window->setModalState(false);
  DisableSubtree(this->window);
  CEGUI::WindowManager::getSingleton().destroyWindow(this->window);
}

// The content window is looked up by its name under the dialog each time it is asked for.
CEGUI::Window* DialogWin::Content() const { return this->window->getChild(this->window->getName() + "__content"); }

CEGUI::Window* DialogWin::AddCaption(const F::String& text)
{
  const float s = this->scale;
  CEGUI::Window* caption =
    CEGUI::WindowManager::getSingleton().createWindow(Cegui(LookPrefix + "/Label"), this->window->getName() + "_caption");
  this->window->addChild(caption);
  // 16 * s inset from the left, with the width reduced by 32 * s, leaves equal margins. At s 1.35
  // the caption starts 21.6 pixels in and is 37.8 pixels high.
  caption->setArea(CEGUI::UDim(0.0f, 16.0f * s), CEGUI::UDim(0.0f, 0.0f), CEGUI::UDim(1.0f, -32.0f * s),
                   CEGUI::UDim(0.0f, TitleBarHeight * s));
  caption->setFont(Cegui(DefaultBoldFont));
  caption->setProperty("NormalTextColour", "FFFFFFFF");
  caption->setText(Cegui(text));
  return caption;
}
} // namespace UiUtil
