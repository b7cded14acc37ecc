#pragma once
// MapTextItem: one city's name label on the map, a sprite whose text is rendered once into a
// cell of a 512 x 512 atlas page and drawn as one textured quad per frame, fading in and out
// over 400 ms. The labels of all map windows form one pool, built when the first window sets up
// the cities and released with the last window. Without an engine device (headless tests) the
// pool keeps its vertices and fades but has no pages.
#include "game/gui/mapwindow/mapsprites.h"

#include <irrlicht.h>

#include <string>
#include <vector>

class MapTextItem
{
public:
  enum LabelState
  {
    LabelHidden = 0,
    LabelShown = 1,
    LabelFadingIn = 2,
    LabelFadingOut = 3
  };
  static constexpr float FadeMilliseconds = 400.0f;
  static constexpr int PageSize = 512;
  static constexpr int LabelsPerPage = 32;

  /// Creates the pool's pages (none without a device) and vertices; asserts that no pool exists
  /// and that there are cities.
  static void Setup(irr::IrrlichtDevice* device, int numCities);
  /// Destroys the pages and the vertices; the labels themselves go with DeleteAll.
  static void ReleaseAll();
  static void DeleteAll();
  static bool PoolExists();
  static const std::vector<MapTextItem*>& All();

  /// A hidden label of the city at map position (x, y) (drawn 12 map pixels below it), number
  /// `index`, written in fonts[fontIndex].
  MapTextItem(float x, float y, int index, const std::vector<irr::gui::IGUIFont*>& fonts, int fontIndex);
  ~MapTextItem();
  MapTextItem(const MapTextItem&) = delete;
  MapTextItem& operator=(const MapTextItem&) = delete;

  /// Moves the label's 256 x 18 quad to be centred on a window position, rounded to whole pixels.
  static void SetPosition(MapTextItem* item, float x, float y);
  /// Advances every running fade to `now` (milliseconds).
  static void UpdateFades(float now);
  /// Adds the quad of every label that is not hidden, as a frame draws them.
  static void Collect(std::vector<MapSprites::Sprite>& sprites);
  /// Renders every label's text into its page cell.
  static void RenderAll(irr::IrrlichtDevice* device);

  void SetText(const std::wstring& value);
  const std::wstring& Text() const { return this->text; }
  /// The lettering's width with its outline in window pixels (estimated without a font).
  float Width() const { return this->width; }
  /// Height of the lettering's rows in the quad.
  static constexpr float Height = 18.0f;
  /// Starts fading in a hidden label, or out a shown one; fading labels are left alone.
  void FadeIn(float now);
  void FadeOut(float now);
  /// Fades in a hidden label, and turns a label fading out back from the alpha it has reached.
  void FadeInAgain(float now);
  void Hide();

  float X() const { return this->x; }
  float Y() const { return this->y; }
  int Index() const { return this->index; }
  int priority = 1;
  /// The side of its city where the map places the label (MapNavigation::LabelSide).
  int side = 0;
  int state = LabelHidden;
  float fadeStart = -1.0f;
  /// The four vertices of the label's quad (top-left, top-right, bottom-left, bottom-right).
  irr::video::S3DVertex* Quad() const;

private:
  void SetAlpha(int alpha) const;

  float x;
  float y;
  int index;
  irr::gui::IGUIFont* font;
  std::wstring text;
  float width = 0.0f;
  irr::gui::IGUIStaticText* texts[5] = {nullptr, nullptr, nullptr, nullptr, nullptr};
};
