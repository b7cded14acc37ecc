#pragma once
// UiUtil: the interface's shared constants, text markup builders and helpers.
#include "framework/core/ptr.h"
#include "framework/core/refcounted.h"
#include "framework/io/uri.h"
#include "framework/util/string.h"

#include <CEGUI/CEGUI.h>

#include <cstdint>

class TextItem;
enum class Alignment;

namespace UiUtil
{
extern const F::String LookPrefix;
extern const F::String StaticTextLook;
extern const F::String StaticImageLook;
extern const F::String SelectionBrushImage;
extern const F::String DefaultFont;
extern const F::String DefaultBoldFont;
extern const F::String DefaultLargeFont;
extern const F::String DefaultLargeBoldFont;
/// The resolution every layout is drawn for.
struct Resolution
{
  int width;
  int height;
};
inline constexpr Resolution RefResolution = {1280, 800};
extern const CEGUI::ColourRect TextItemColour;
extern const CEGUI::ColourRect SelectionColour;
extern const CEGUI::ColourRect PlaceholderColour;
extern const CEGUI::ColourRect PlaceholderSelectionColour;
/// The scroll-bar modes 0 to 3 of the list widgets.
enum ScrollBarMode
{
  Both = 0,
  Horizontal = 1,
  Vertical = 2,
  None = 3
};
extern const F::String ScrollBarModeNames[4];

/// Two floats: a pixel size or position.
struct Pixels
{
  float x = 0.0f;
  float y = 0.0f;
};

F::String FontTag(const F::String& font);
/// The text as the GUI library shows it literally: every "[" that would open a tag is escaped,
/// for player-typed and savegame texts that reach a markup cell.
F::String EscapeMarkup(const F::String& text);
/// "[colour='aarrggbb']" in lower-case hex.
F::String ColourTag(uint32_t argb);
/// The GUI library's image tag: images are named "imageset/image".
F::String ImageTag(const F::String& imageset, const F::String& image);
F::String ImageSizeTag(int width, int height);
/// 1 centre, 2 bottom, 3 stretch, anything else top.
F::String VertAlignmentTag(int alignment);
F::String PaddingTag(int top, int bottom);
F::String WindowTag(const F::String& window);
/// An untinted icon of the imageset "buttons", then black text again; a size of 0 or less
/// takes the default font's line height.
F::String IconMarkup(const F::String& image, int size);
/// The value of an image property: "imageset/image".
F::String ImageName(const F::String& imageset, const F::String& image);
/// The index of an exact mode name; an unknown name asserts and gives 0.
int ScrollBarModeFromString(const F::String& name);
/// Shows, hides and sizes the list's scroll bars for a document in a visible area.
void ConfigureScrollbars(CEGUI::Scrollbar* vertical, int mode, const CEGUI::Rectf& area, bool forceVertical,
                         bool forceHorizontal, float documentWidth, float documentHeight,
                         CEGUI::Scrollbar* horizontal);
/// The "colormap" imageset's texture, made once with one image per named colour and
/// "colormap/full_image".
CEGUI::Texture* GetColormap();
/// The window's pixel size resolved from the root size down through its ancestors.
Pixels GetPixelSize(const CEGUI::Window* window, Pixels rootSize);
/// The window's top-left corner from the root's, alignments not counted.
Pixels GetAbsolutePosition(const CEGUI::Window* window, Pixels rootSize);
/// Sets the property on the window and every descendant that has it.
void SetPropertyRecursive(CEGUI::Window* window, const F::String& property, const F::String& value);
/// The pixel size of the engine's screen (the GUI renderer's display size).
Pixels GetScreenSize();

/// The one window of that name among all the GUI's windows; throws the library's
/// UnknownObjectException when there is none (window names are unique in our layouts).
CEGUI::Window* FindWindow(const F::String& name);
bool WindowExists(const F::String& name);

/// Disables, hides and releases the capture of the window's subtree, children first.
void DisableSubtree(CEGUI::Window* window);
/// Closes the open drop list inside the window, of any of the game's combo boxes; nothing when
/// none is open there.
void CloseDropList(const CEGUI::Window* window);

/// Points the GUI library's resource groups at the folders below the GUI folder (schemes,
/// imagesets, fonts, layouts, looknfeel, lua_scripts, animations).
void SetResourceGroupDirectories(const F::String& guiFolder);
/// Gives the library's managers their default resource groups.
void SetDefaultResourceGroups();

/// The standard dialogs' size: 420 x 400 pixels at the reference height, scaled with the
/// screen height.
CEGUI::USize DialogSize();
/// The application's dialog handler (UiHost) shows an information with an OK button, or a
/// question with the localised Yes and No in upper case, at the standard size; false while
/// another dialog shows.
bool ShowInfoDialog(const F::String& caption, const F::String& text, const CEGUI::Event::Subscriber& ok);
bool ShowYesNoDialog(const F::String& caption, const F::String& text, const CEGUI::Event::Subscriber& yes,
                     const CEGUI::Event::Subscriber& no);

/// A list item in the game's item colours; markup in the text is drawn (icons, colours).
TextItem* CreateTextItem(const F::String& text, unsigned itemId, Alignment alignment);
/// As CreateTextItem, for text a player typed (names, savegame titles): drawn as it stands,
/// never read as markup.
TextItem* CreatePlainTextItem(const F::String& text, unsigned itemId, Alignment alignment);
/// "- text -" in the placeholder colours: the row that stands for no choice or an empty list.
TextItem* CreatePlaceholderItem(const F::String& text, unsigned itemId, Alignment alignment);
/// The game's selection brush, the colours, markup parsing and the alignment.
TextItem* SetupTextItem(TextItem* item, Alignment alignment, const CEGUI::ColourRect& textColours,
                        const CEGUI::ColourRect& selectionColours);

/// Plays a sound cue once through the game's audio device; nothing for an empty cue or without an
/// open device (a headless GUI).
void PlaySoundCue(const CEGUI::String& cue);

/// Makes the game's window types known to the GUI library; once, before any scheme.
void RegisterWidgets();
/// Creates the fonts and aliases of the font definitions file; throws the GUI library's
/// exception when the file cannot be read.
void LoadFontDefinitions(const F::Io::URI& uri);
/// The localised text of an "ID$" reference, with an optional "{uc}" or "{lc}"; false, and the
/// output untouched, for any other text or an unknown string id.
bool ResolveStringId(const CEGUI::String& text, F::String& output);
/// Replaces the references in the texts and tooltips of every window the GUI knows.
void ResolveStringIds();

/// A code-built modal dialog on the current sheet, sized as fractions of the sheet's height,
/// with a content window N + "__content" for the derived dialog's widgets. Its title bar grows
/// with the fonts, as the layouts' dialogs' bars do.
class DialogWin
{
public:
  DialogWin(const F::String& name, float width, float height);
  virtual ~DialogWin();
  DialogWin(const DialogWin&) = delete;
  DialogWin& operator=(const DialogWin&) = delete;
  CEGUI::Window* Window() const { return this->window; }
  CEGUI::Window* Content() const;
  /// The dialog's caption N + "_caption" on its title bar, in the layouts' dialogs' font and colour.
  CEGUI::Window* AddCaption(const F::String& text);

protected:
  CEGUI::Window* window = nullptr;
  float width = 0.0f;
  float height = 0.0f;

private:
  /// The sheet's height over the height the layouts are drawn for, which the fonts follow.
  float scale = 1.0f;
};
} // namespace UiUtil
