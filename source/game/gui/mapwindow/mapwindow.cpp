// The map window: set-up, navigation input, tours and labels, and drawing into the shared target.
#include "game/gui/mapwindow/mapwindow.h"

#include "framework/core/debug.h"
#include "game/gameplay/activeinstance.h"
#include "game/gameplay/gamehost.h"
#include "game/gameplay/gamemanager.h"
#include "game/gui/mapwindow/mapdamage.h"
#include "game/gui/mapwindow/maploader.h"
#include "game/gui/mapwindow/maproadshields.h"
#include "game/gui/mapwindow/mapsprites.h"
#include "game/gui/mapwindow/maptextitem.h"
#include "game/gui/mapwindow/mapvehicleicon.h"
#include "game/gui/uihost.h"
#include "game/gui/uiscaler.h"

#include <CEGUI/RendererModules/Irrlicht/Renderer.h>
#include <CEGUI/RendererModules/Irrlicht/Texture.h>
#include <GL/gl.h>

#include <algorithm>
#include <bitset>
#include <cfloat>
#include <cmath>
#include <cwctype>

const CEGUI::String MapWindow::WidgetTypeName("CEGUI/MapWindow");
const CEGUI::String MapWindow::EventNamespace("MapWindow");
const CEGUI::String MapWindow::EventInstanceSelected("InstanceSelected");
// The prefix names the one CEGUI texture all windows share (prefix + "Texture") and each window's
// image (prefix + "/MapImage_" + its instance number); initialiseTiles creates that image and the
// destructor destroys it by the same name.
const CEGUI::String MapWindow::ImagesetPrefix("ImagesetMapwindow_");

namespace
{
// Side of both square render targets, the shared target and the tile layer. A window's image uses
// only the top-left part that fits: initialiseTiles shrinks a larger window while keeping its
// proportions, and Draw flips scissor rows against this size.
constexpr int TargetSize = 1024;
/// Vehicle icons are drawn at their full size at every zoom, texel for pixel: a registration
/// shrunk with the view no longer reads.
constexpr float IconHalfWidth = MapVehicleIcon::CellWidth / 2.0f;
// 64 and 32 window pixels. SetQuad gets these halves unscaled, so an icon's quad always covers its
// whole 128 x 64 cell.
constexpr float IconHalfHeight = MapVehicleIcon::CellHeight / 2.0f;
/// Half the part of a vehicle icon that answers a click.
constexpr float HitHalfWidth = 40.0f;
// Window pixels. TourAtPoint multiplies them by the view's scale to test in map pixels, so the
// area that answers a click stays 80 x 26 window pixels at every zoom.
constexpr float HitHalfHeight = 13.0f;
/// Half the drawn number plate with its shadow in the icon's 128 x 64 cell, which labels keep
/// clear of.
constexpr float PlateHalfWidth = 62.0f;
// IconBoxes turns these into a 124 x 30 box in window pixels, centred on the vehicle; labels keep
// apart from those boxes and road shields keep clear of them.
constexpr float PlateHalfHeight = 15.0f;
// SetupCities sorts cities into GridCells x GridCells cells of 256 map pixels each;
// UpdateCityLabels walks only the cells in the view's label range.
constexpr int GridCells = MapNavigation::CityGridCells;
/// The map's paper where neither tile nor overview reaches.
const irr::video::SColor PaperColour(255, 0xF6, 0xF4, 0xEF);

/// One tile quad of the map's ground, as drawn into the tile layer.
struct TileQuad
{
  irr::video::ITexture* texture = nullptr;
  bool fine = false;
  irr::video::S3DVertex quad[4];

  // DrawTiles compares the quads collected this frame with those last drawn into the tile layer.
  // The layer is reused unchanged only when every texture, every flag and all four vertices of
  // every quad match.
  bool operator==(const TileQuad& other) const
  {
    return this->texture == other.texture && this->fine == other.fine && std::equal(this->quad, this->quad + 4, other.quad);
  }
};

// One registered tour, shared by all windows. AddTour acquires its icon from the vehicle icon
// pool, and RemoveTour or the last destructor releases it. routeShown marks a route that Draw
// draws and SetRouteWidths widens.
struct RegisteredTour
{
  F::Ptr<Game::MapTour> tour;
  MapVehicleIcon* icon = nullptr;
  bool routeShown = false;
};

/// What all map windows share.
struct Shared
{
  // Number of live windows. Each constructor takes the count before raising it as its instance
  // number, so the first window is 0; the destructor that brings the count to 0 frees everything
  // shared.
  int liveCount = 0;
  // Every window's constructor copies this. It is null without an engine, and then no window draws
  // or loads tiles.
  irr::IrrlichtDevice* device = nullptr;
  F::String dataFolder;
  // The 1024 x 1024 picture that the shared CEGUI texture wraps. Every window draws into it, and
  // each window's image shows its top-left imageWidth x imageHeight.
  irr::video::ITexture* target = nullptr;
  /// The tiles as last drawn: the ground changes only when the view moves or a tile arrives,
  /// while vehicles and labels move on it every frame.
  irr::video::ITexture* tileLayer = nullptr;
  // DrawTiles compares this with tileQuads. After a redraw the two vectors are swapped rather than
  // copied.
  std::vector<TileQuad> tileLayerQuads;
  // Whether the tile layer holds tileLayerQuads. It turns false after a driver reset, a change of
  // keepTiles, or the last window's shutdown.
  bool tileLayerValid = false;
  /// Off, the tiles are drawn straight into the target every frame.
  bool keepTiles = true;
  // Raised by each redraw of the tiles. Draw compares it before and after DrawTiles to tell
  // whether the ground changed, which forces a whole redraw.
  int tileLayerDraws = 0;
  std::vector<TileQuad> tileQuads;
  CEGUI::Texture* ceguiTexture = nullptr;
  // Stands in for tiles not yet loaded. It is null when the image cannot be read, and those tiles
  // are then left out so the paper shows.
  irr::video::ITexture* overview = nullptr;
  // Two fonts: index 0 from calibri_10 and index 1 from calibri_12. Each is replaced by the
  // engine's built-in font when it cannot be read; vehicle icons use index 1.
  std::vector<irr::gui::IGUIFont*> fonts;
  // For each cell, the 1-based ids of the cities whose position falls in it.
  std::vector<std::vector<int>> cityGrid;
  std::vector<RegisteredTour> tours;
  bool citiesSetUp = false;
  // Set when the labels are created and after a driver reset. The next Draw then renders every
  // icon and label page and redraws the whole target.
  bool atlasesNeedRendering = false;
  /// Labels hidden because they would overlap one of higher priority.
  std::bitset<MapWindow::MaxCities> crowded;
  /// The window that drew the target last, the sprites it drew and what changed in it.
  const MapWindow* drawer = nullptr;
  // Whether the last Draw drew a route. The frame after the routes are gone still redraws the
  // whole target, to take them away.
  bool routesDrawn = false;
  // Rebuilt by each Draw in drawing order: road shields, then labels, then vehicle icons.
  std::vector<MapSprites::Sprite> sprites;
  MapDamage damage;
  DamageRegion damageRegion;
};

// A function-local static, made on first use and shared by every window and by the helpers below.
Shared& TheShared()
{
  static Shared shared;
  return shared;
}

// Linear search by pointer equality. Returns the first entry holding the tour, or null when the
// tour is not registered.
RegisteredTour* Entry(const F::Ptr<Game::MapTour>& tour)
{
  for (RegisteredTour& entry : TheShared().tours)
    if (entry.tour == tour)
      return &entry;
  return nullptr;
}

/// The engine's driver behind the route outline's sink.
class DriverSink : public RouteMeshSink
{
public:
  explicit DriverSink(irr::video::IVideoDriver* driver) : driver(driver) {}
  // The route's vertices go to the engine as they are, as standard vertices with 16-bit indices.
  // The static_assert stops the build when the two vertex layouts differ in size.
  void DrawTriangleStrip(const RouteVertex* vertices, int vertexCount, const uint16_t* indices, int triangles) override
  {
    static_assert(sizeof(RouteVertex) == sizeof(irr::video::S3DVertex), "route vertices are the engine's");
    this->driver->drawVertexPrimitiveList(vertices, static_cast<irr::u32>(vertexCount), indices,
                                          static_cast<irr::u32>(triangles), irr::video::EVT_STANDARD,
                                          irr::scene::EPT_TRIANGLE_STRIP, irr::video::EIT_16BIT);
  }

private:
  irr::video::IVideoDriver* driver;
};

// The material for tiles and routes: unlit, no depth writes, no back-face culling. Both texture
// axes are clamped, so a tile's edge texels do not take colour from its opposite edge.
irr::video::SMaterial TileMaterial(irr::video::E_MATERIAL_TYPE type)
{
  irr::video::SMaterial material;
  material.MaterialType = type;
  material.Lighting = false;
  material.ZBuffer = irr::video::ECFN_NEVER;
  material.ZWriteEnable = false;
  material.BackfaceCulling = false;
  material.AntiAliasing = irr::video::EAAM_FULL_BASIC;
  material.TextureLayer[0].TextureWrapU = irr::video::ETC_CLAMP_TO_EDGE;
  material.TextureLayer[0].TextureWrapV = irr::video::ETC_CLAMP_TO_EDGE;
  return material;
}

// The framework's upper case knows the umlauts, which the C locale's does not; "ß" has no
// capital of its own and is written "SS" in capitals.
std::wstring Capitals(F::String name)
{
  name.ToUpper();
  std::wstring text;
  const CEGUI::String& chars = name.AsCeguiString();
  for (size_t i = 0; i < chars.length() && chars[i] <= 0xFFFF; ++i)
  {
    if (chars[i] == 0xDF)
      text.append(L"SS");
    else
      text.push_back(static_cast<wchar_t>(chars[i]));
  }
  return text;
}

// Set by SetTimeSource. When not null, Now reads the time from it instead of from the game host.
float (*timeSource)() = nullptr;

// Only the four coordinates count, so Update re-places labels when a plate moved, not when a
// priority or index differs.
bool SameBox(const MapNavigation::LabelBox& a, const MapNavigation::LabelBox& b)
{
  return a.x0 == b.x0 && a.y0 == b.y0 && a.x1 == b.x1 && a.y1 == b.y1;
}

// The global event UiScaler fires once scaling has finished. The constructor subscribes to it so
// each window runs initialiseTiles again at its new pixel size.
CEGUI::String UiScalerEventName() { return UiScaler::EventNamespace + "/" + UiScaler::EventScalingFinished; }
/// Where a label is drawn in the applied view on a side of its city (window pixels), moved to lie
/// whole inside the window as far as it can; false where it cannot on that side.
bool LabelPosition(const MapTextItem& label, const MapNavigation& nav, int side, irr::core::vector2df& at)
{
  // s is map pixels per window pixel. Dividing a map position by s and subtracting the view's
  // origin gives window pixels, floored to whole pixels.
  const float s = MapNavigation::Scale(nav.Applied().z);
  float x = std::floor(label.X() / s) - nav.OriginX(), y = std::floor(label.Y() / s) - nav.OriginY();
  // The label's map position lies 12 map pixels below its city.
  const float below = 12.0f / s, cityX = x, cityY = y - below;
  const auto labelSide = static_cast<MapNavigation::LabelSide>(side);
  MapNavigation::LabelCentre(labelSide, label.Width(), below, x, y);
  const bool inside = nav.KeepLabelInside(labelSide, label.Width(), cityX, cityY, x, y);
  at.set(x, y);
  return inside;
}

/// Whether the label's city is one of the cities.
bool Names(const std::vector<int>& cityIds, const MapTextItem& label)
{
  // Label indices count from 0 and city ids from 1, so label 0 is city 1.
  return std::find(cityIds.begin(), cityIds.end(), label.Index() + 1) != cityIds.end();
}

/// The lettering of every label drawn now (window pixels), which the road shields keep clear of.
std::vector<MapNavigation::LabelBox> NameBoxes()
{
  // Hidden labels are left out, but fading ones count. Each box is centred on the label's current
  // quad, with its text width and the common label height, priority 0 and the label's index.
  std::vector<MapNavigation::LabelBox> boxes;
  for (const MapTextItem* label : MapTextItem::All())
  {
    if (label->state == MapTextItem::LabelHidden)
      continue;
    const irr::core::vector2df centre = MapSprites::Bounds(label->Quad()).getCenter();
    const float halfWidth = label->Width() / 2.0f, halfHeight = MapTextItem::Height / 2.0f;
    boxes.push_back({centre.X - halfWidth, centre.Y - halfHeight, centre.X + halfWidth, centre.Y + halfHeight, 0,
                     label->Index()});
  }
  return boxes;
}

// Puts the label on its chosen side whether or not it fits inside the window; the fit matters only
// while KeepLabelsApart chooses a side.
void PlaceLabel(MapTextItem* label, const MapNavigation& nav)
{
  irr::core::vector2df at;
  LabelPosition(*label, nav, label->side, at);
  MapTextItem::SetPosition(label, at.X, at.Y);
}

/// Gives every shown label the first side of its city inside the window where it keeps its
/// spacing from every label of higher priority and every vehicle (`obstacles`), hides at once
/// those with no room on any side, and fades in again those hidden so that have room now and are
/// still within the threshold. The labels of the cities named first rank above every priority
/// and come back whatever the threshold.
void KeepLabelsApart(const MapNavigation& nav, float now, const std::vector<MapNavigation::LabelBox>& obstacles,
                     const std::vector<int>& namedFirst)
{
  std::bitset<MapWindow::MaxCities>& crowded = TheShared().crowded;
  const int threshold = nav.LabelThreshold();
  std::vector<MapTextItem*> candidates;
  std::vector<MapNavigation::LabelBox> places;
  for (MapTextItem* label : MapTextItem::All())
  {
    const auto n = static_cast<size_t>(label->Index());
    const bool named = Names(namedFirst, *label);
    const bool showing = label->state == MapTextItem::LabelShown || label->state == MapTextItem::LabelFadingIn;
    // A hidden label comes back only if it was hidden for lack of room and is within the threshold
    // or named first. A label hidden any other way stays hidden here.
    const bool waiting =
      label->state == MapTextItem::LabelHidden && crowded.test(n) && (label->priority <= threshold || named);
    // The bit is cleared for every label, so a label fading out, or hidden and no longer eligible,
    // loses its mark. Only the loop below sets it again.
    crowded.reset(n);
    if (!showing && !waiting)
      continue;
    const float halfWidth = label->Width() / 2.0f, halfHeight = MapTextItem::Height / 2.0f;
    // Priorities count from 1: a named city's 0 comes before them all.
    const int rank = named ? 0 : label->priority;
    // Each candidate adds exactly LabelSides boxes, in side order, with its rank, index and
    // whether the box fits inside. PlaceLabels therefore sees them as consecutive groups.
    for (int side = 0; side < MapNavigation::LabelSides; ++side)
    {
      irr::core::vector2df at;
      const bool inside = LabelPosition(*label, nav, side, at);
      places.push_back(
        {at.X - halfWidth, at.Y - halfHeight, at.X + halfWidth, at.Y + halfHeight, rank, label->Index(), inside});
    }
    candidates.push_back(label);
  }
  // One result per candidate, in candidate order: the chosen side, or a negative value when no
  // side is free.
  const std::vector<int> sides = MapNavigation::PlaceLabels(places, obstacles);
  for (size_t i = 0; i < candidates.size(); ++i)
  {
    MapTextItem* label = candidates[i];
    if (sides[i] < 0)
    {
      // Hidden at once rather than faded, and marked crowded so that a later call can bring it
      // back when room appears.
      label->Hide();
      crowded.set(static_cast<size_t>(label->Index()));
      continue;
    }
    label->side = sides[i];
    // A label hidden for room fades in again from now; a label already showing only moves.
    if (label->state == MapTextItem::LabelHidden)
      label->FadeIn(now);
    PlaceLabel(label, nav);
  }
}
} // namespace

// instanceNumber is liveCount before the increment, so the first live window gets 0. The number
// names the window's image and selects the special handling of windows 0, 1 and 3 in
// initialiseTiles.
MapWindow::MapWindow(const CEGUI::String& type, const CEGUI::String& name)
  : CEGUI::Window(type, name), instanceNumber(TheShared().liveCount++)
{
  this->device = TheShared().device;
  // Every press starts a drag or picks a vehicle; quick presses are not a double click.
  this->setWantsMultiClickEvents(false);
  // Buttons lie over the map (its zoom, a screen's answer): a press on the map must not raise it
  // above them.
  this->setRiseOnClickEnabled(false);
  this->routeMaterial = TileMaterial(irr::video::EMT_TRANSPARENT_VERTEX_ALPHA);
  // The destructor disconnects this, so no scaling event reaches the window after it is gone.
  this->scalingConnection = CEGUI::GlobalEventSet::getSingleton().subscribeEvent(
    UiScalerEventName(), CEGUI::Event::Subscriber(&MapWindow::onScalingFinished, this));
  // registered records whether the window was added, so the destructor removes only what was
  // added.
  if (UiHost::HasInstance())
  {
    UiHost::Instance()->AddRenderTarget(this);
    this->registered = true;
  }
}

// Removes the window's own parts first. The last window also frees all shared state, in an order
// that matters: tour icons before the icon pool shuts down, and the CEGUI texture detached from
// the engine target before the driver removes that target.
MapWindow::~MapWindow()
{
  if (this->registered && UiHost::HasInstance())
    UiHost::Instance()->RemoveRenderTarget(this);
  this->scalingConnection->disconnect();
  const CEGUI::String image = ImagesetPrefix + "/MapImage_" + CEGUI::PropertyHelper<int>::toString(this->instanceNumber);
  if (CEGUI::ImageManager::getSingleton().isDefined(image))
    CEGUI::ImageManager::getSingleton().destroy(image);
  Shared& shared = TheShared();
  // Another window at this address must not take the target for its own.
  if (shared.drawer == this)
    shared.drawer = nullptr;
  if (--shared.liveCount == 0)
  {
    shared.sprites.clear();
    shared.damage.Forget();
    // Icons go back to the pool while it still exists; MapVehicleIcon::Shutdown follows below.
    while (!shared.tours.empty())
    {
      if (shared.tours.back().icon != nullptr)
        MapVehicleIcon::Release(shared.tours.back().icon);
      shared.tours.pop_back();
    }
    MapTextItem::DeleteAll();
    MapTextItem::ReleaseAll();
    MapRoadShields::Release();
    // A pool set up without a device has no pages and is not shut down here.
    if (MapVehicleIcon::NumPages() > 0)
      MapVehicleIcon::Shutdown();
    if (shared.ceguiTexture != nullptr)
    {
      // The texture wraps the engine's target, which the driver removes below.
      static_cast<CEGUI::IrrlichtTexture*>(shared.ceguiTexture)->setIrrlichtTexture(nullptr);
      CEGUI::System::getSingleton().getRenderer()->destroyTexture(*shared.ceguiTexture);
    }
    // The render targets are removed from the driver only when there is a device; the pointers are
    // dropped either way.
    if (shared.device != nullptr && shared.target != nullptr)
      shared.device->getVideoDriver()->removeTexture(shared.target);
    if (shared.device != nullptr && shared.tileLayer != nullptr)
      shared.device->getVideoDriver()->removeTexture(shared.tileLayer);
    shared.target = nullptr;
    shared.tileLayer = nullptr;
    shared.tileLayerQuads.clear();
    shared.tileLayerValid = false;
    shared.ceguiTexture = nullptr;
    // Only the pointer is dropped; this code does not remove the overview texture from the driver.
    shared.overview = nullptr;
    shared.fonts.clear();
    shared.cityGrid.clear();
    // With citiesSetUp false, the next window that runs SetupCities builds the grid and labels
    // anew.
    shared.citiesSetUp = false;
    shared.atlasesNeedRendering = false;
  }
  this->routeTour = nullptr;
  this->loader.reset();
  this->focusedTour = nullptr;
}

// Must be called before the windows are created. Each constructor copies the device, so a window
// made earlier keeps a null device.
void MapWindow::SetEngine(irr::IrrlichtDevice* device, const F::String& dataFolder)
{
  TheShared().device = device;
  TheShared().dataFolder = dataFolder;
}

void MapWindow::SetTimeSource(float (*source)()) { timeSource = source; }

int MapWindow::NumTours() { return static_cast<int>(TheShared().tours.size()); }

// Tours come in the order they were registered; an index out of range gives an empty pointer.
F::Ptr<Game::MapTour> MapWindow::TourByIndex(int index)
{
  const std::vector<RegisteredTour>& tours = TheShared().tours;
  return index >= 0 && index < static_cast<int>(tours.size()) ? tours[static_cast<size_t>(index)].tour
                                                               : F::Ptr<Game::MapTour>();
}

// Runs initialiseTiles again, which recreates the loader and tile slots for the window's new size;
// the shared targets are made only once.
bool MapWindow::onScalingFinished(const CEGUI::EventArgs&)
{
  this->initialiseTiles();
  return true;
}

// Milliseconds: frame ticks divided by the ticks per millisecond. Without a host it returns 0, so
// time stands still.
float MapWindow::Now() const
{
  if (timeSource != nullptr)
    return timeSource();
  // The application's frame timer rather than the engine's, which follows the wall clock: a clock
  // set back or forward would stall the glides and fades or leave them at once.
  if (!Game::Host::HasInstance())
    return 0.0f;
  const double ticks = static_cast<double>(Game::Host::Instance()->FrameTicks());
  return static_cast<float>(ticks / F::TimeSpan::TicksPerMillisecond);
}

// The first window with a driver makes the shared parts: the overview, both render targets, the
// CEGUI texture around the target, the fonts, the vehicle icon pool and the road shields. Without
// a driver, the icon pool is set up once with no device. Every call then sizes this window's
// image, navigation, loader and tile slots.
void MapWindow::initialiseTiles()
{
  Shared& shared = TheShared();
  const CEGUI::Sizef size = this->getPixelSize();
  float w = std::max(size.d_width, 1.0f), h = std::max(size.d_height, 1.0f);
  irr::video::IVideoDriver* driver = this->device != nullptr ? this->device->getVideoDriver() : nullptr;
  if (driver != nullptr && shared.target == nullptr)
  {
    shared.overview = driver->getTexture((shared.dataFolder + "map/1024x1024.jpg").AsCharPtr());
    if (shared.overview == nullptr)
      F::Warning("The map's overview image cannot be read; missing tiles stay empty.");
    // Mip maps are turned off before the two render targets are added, and this code does not turn
    // them on again.
    driver->setTextureCreationFlag(irr::video::ETCF_CREATE_MIP_MAPS, false);
    shared.target = driver->addRenderTargetTexture(irr::core::dimension2du(TargetSize, TargetSize),
                                                   "MapWindowTarget", irr::video::ECF_A8R8G8B8);
    shared.tileLayer = driver->addRenderTargetTexture(irr::core::dimension2du(TargetSize, TargetSize),
                                                      "MapWindowTiles", irr::video::ECF_A8R8G8B8);
    shared.ceguiTexture = &CEGUI::System::getSingleton().getRenderer()->createTexture(ImagesetPrefix + "Texture");
    static_cast<CEGUI::IrrlichtTexture*>(shared.ceguiTexture)->setIrrlichtTexture(shared.target);
    irr::gui::IGUIEnvironment* environment = this->device->getGUIEnvironment();
    // The engine reads a font's pictures from the font's folder as its working directory; a
    // folder inside an archive only the virtual file list can enter.
    irr::io::IFileSystem* files = this->device->getFileSystem();
    // The previous file list system is restored after the loop. The loop always reaches that
    // point, because a missing font falls back instead of returning.
    const irr::io::EFileSystemType native = files->setFileListSystem(irr::io::FILESYSTEM_VIRTUAL);
    for (const char* file : {"bitmapfonts/calibri_10.xml", "bitmapfonts/calibri_12.xml"})
    {
      irr::gui::IGUIFont* font = environment->getFont((shared.dataFolder + file).AsCharPtr());
      if (font == nullptr)
      {
        F::Warning("The map font '%s' cannot be read; the map writes with the engine's own font.", file);
        font = environment->getBuiltInFont();
      }
      shared.fonts.push_back(font);
    }
    files->setFileListSystem(native);
    // fonts[1] is the calibri_12 font, or the built-in font in its place.
    MapVehicleIcon::Setup(this->device, shared.fonts[1], (shared.dataFolder + "map/mapcaricon.png").AsCharPtr());
    MapRoadShields::Load(this->device, shared.dataFolder.AsCharPtr());
  }
  else if (driver == nullptr && MapVehicleIcon::NumPages() == 0)
    MapVehicleIcon::Setup(nullptr, nullptr, "");

  // The image keeps the window's proportions within 1024 x 1024. A 2048 x 768 window gives 1024 x
  // 384; an 800 x 1500 window gives about 546 x 1024, truncated below to whole pixels.
  if (w > TargetSize)
  {
    h = h * TargetSize / w;
    w = TargetSize;
  }
  if (h > TargetSize)
  {
    w = w * TargetSize / h;
    h = TargetSize;
  }
  this->imageWidth = static_cast<int>(w);
  this->imageHeight = static_cast<int>(h);
  if (shared.ceguiTexture != nullptr)
  {
    const CEGUI::String name =
      ImagesetPrefix + "/MapImage_" + CEGUI::PropertyHelper<int>::toString(this->instanceNumber);
    CEGUI::ImageManager& images = CEGUI::ImageManager::getSingleton();
    if (!images.isDefined(name))
      images.create("BasicImage", name);
    auto& image = static_cast<CEGUI::BasicImage&>(images.get(name));
    image.setTexture(shared.ceguiTexture);
    // The image shows only the used top-left part of the target.
    image.setArea(CEGUI::Rectf(0.0f, 0.0f, w, h));
    image.setAutoScaled(CEGUI::ASM_Disabled);
    if (this->isPropertyPresent("Image"))
      this->setProperty("Image", name);
  }

  // Navigation works on the window's real size, not the shrunk image size; only window 0 passes
  // true.
  this->nav.Initialise(size.d_width, size.d_height, this->instanceNumber == 0);
  this->numLevels = 7;
  // Two more columns than the number of whole tiles that fit across the window; rows follow the
  // same rule.
  this->tilesX = 2 + static_cast<int>(size.d_width) / MapNavigation::TileSize;
  this->tilesY = 2 + static_cast<int>(size.d_height) / MapNavigation::TileSize;

  bool sharedTextures = this->isPropertyPresent("SharedTextures") &&
                        CEGUI::PropertyHelper<bool>::fromString(this->getProperty("SharedTextures"));
  // Windows 1 and 3 never share textures, whatever their property says.
  if (this->instanceNumber == 1 || this->instanceNumber == 3)
    sharedTextures = false;
  int buffers = this->isPropertyPresent("TileBufferCount")
                  ? CEGUI::PropertyHelper<int>::fromString(this->getProperty("TileBufferCount"))
                  : 4;
  // A count outside 1 to 16, including a property that reads as 0, falls back to 4 with a warning.
  if (buffers < 1 || buffers > 16)
  {
    F::Warning("The map window '%s' asks for %d tile buffers; it uses 4 (1 to 16 are possible).",
               this->getName().c_str(), buffers);
    buffers = 4;
  }
  if (this->device != nullptr)
  {
    // The loader holds five textures per slot: one coarse tile and four fine ones.
    this->loader = std::make_unique<MapLoader>(sharedTextures, 5 * this->tilesX * this->tilesY, this->device,
                                               this->numLevels, this->tilesX, this->tilesY, buffers);
    this->loader->SetDataFolder(shared.dataFolder);
    this->loader->Init();
  }
  // Every slot starts with an opaque white coarse quad and four fine quads of alpha 0, so the fine
  // tiles stay invisible until SetView gives them the view's blend.
  this->slots.assign(static_cast<size_t>(this->tilesX * this->tilesY), Slot());
  for (Slot& slot : this->slots)
  {
    MapSprites::InitQuad(slot.coarse, 0.0f, 0.0f, 1.0f, 1.0f, 0xFFFFFFFFu);
    for (int q = 0; q < 4; ++q)
      MapSprites::InitQuad(&slot.fine[q * 4], 0.0f, 0.0f, 1.0f, 1.0f, 0x00FFFFFFu);
  }
  this->coarseMaterial = TileMaterial(irr::video::EMT_SOLID);
  this->fineMaterial = TileMaterial(irr::video::EMT_TRANSPARENT_VERTEX_ALPHA);
  // Fine tiles write colour into the target, but not alpha.
  this->fineMaterial.ColorMask = irr::video::ECP_RGB;
  // A negative time makes the next Update start again with dt 0.
  this->lastUpdate = -1.0f;
  // An empty range differs from any real one, so UpdateCityLabels revisits every cell of the view.
  this->labelCells = MapNavigation::CellRange();
  this->initialised = true;
}

// Asserts that the map is open. The first call by any window builds the city grid and one label
// per city. Every call then sets both the navigation's target and the applied view to (4500, 4500)
// at zoom 4, and asks the loader, if there is one, for all tiles now.
void MapWindow::SetupCities()
{
  Shared& shared = TheShared();
  F_ASSERT_MSG(Game::Map::HasInstance() && Game::Map::Instance()->IsOpen(), "the game map is open");
  if (!this->initialised)
    this->initialiseTiles();
  if (!shared.citiesSetUp)
  {
    const Game::Map* map = Game::Map::Instance();
    const int numCities = map->NumCities();
    F_ASSERT_MSG(numCities <= MaxCities, "MapWindow::cityNames.Size() <= 512");
    shared.cityGrid.assign(GridCells * GridCells, std::vector<int>());
    // At least one, even for a map without cities.
    MapTextItem::Setup(this->device, std::max(numCities, 1));
    for (int city = 1; city <= numCities; ++city)
    {
      const RoutePoint at = map->CityPosition(city);
      // A city at (700, 500) goes to column 700 / 256 = 2 and row 512 / 256 = 2. Positions beyond
      // the grid fall into its edge cells.
      const int column = std::clamp(static_cast<int>(at.x) / 256, 0, GridCells - 1);
      const int row = std::clamp((static_cast<int>(at.y) + 12) / 256, 0, GridCells - 1);
      shared.cityGrid[static_cast<size_t>(column + row * GridCells)].push_back(city);
    }
    for (int city = 1; city <= numCities; ++city)
    {
      const RoutePoint at = map->CityPosition(city);
      // The pointer is not kept here. Labels are reached through MapTextItem::All(), which
      // UpdateCityLabels indexes by city - 1, and the last destructor frees them with DeleteAll.
      auto* label = new MapTextItem(at.x, at.y, city - 1, shared.fonts, 1);
      label->SetText(Capitals(map->CityName(city)));
      label->priority = map->CityDisplayPriority(city);
    }
    shared.citiesSetUp = true;
    shared.atlasesNeedRendering = true;
  }
  this->nav.MoveTo(4500.0f, 4500.0f, 4.0f);
  this->SetView(4500.0f, 4500.0f, 4.0f);
  if (this->loader != nullptr)
    this->loader->LoadAllNow();
}

void MapWindow::Reset()
{
  // A screen resets its map when it is left: a drag or tooltip begun there ends with it, as the
  // map sees no button release or mouse leaving while the screen is away.
  this->ResetPointer();
  // Hides the icon of every registered tour.
  this->ShowTourIcons(false);
  this->labelCells = MapNavigation::CellRange();
  this->UpdateCityLabels();
  // Only a loader whose name index is 0 is reset.
  if (this->loader != nullptr && this->loader->NameIndex() == 0)
    this->loader->Reset();
  this->routeTour = nullptr;
  this->FocusTour(-1);
  for (MapTextItem* label : MapTextItem::All())
    label->Hide();
  // The hidden labels fade in again with the next update, even where the view stays the same.
  this->labelCells = MapNavigation::CellRange();
  // With every bit cleared, KeepLabelsApart does not bring back the labels just hidden; only
  // UpdateCityLabels fades them in.
  TheShared().crowded.reset();
  // The next Update applies the view again, which runs UpdateCityLabels over the cleared range.
  this->dirty = true;
}

// Applies the view and tells the loader its tiles. It then lays out each slot's coarse quad at the
// layout's level and four fine quads at the next level, and re-places the labels. A slot left of
// or above the level's first tile gets id -1.
void MapWindow::SetView(float x, float y, float z)
{
  this->nav.Apply(x, y, z);
  const MapNavigation::TileLayout tiles = this->nav.Tiles(this->numLevels);
  if (this->loader != nullptr)
    this->loader->SetView(tiles.u, tiles.w, tiles.level);
  const float half = tiles.size / 2.0f;
  // The blend becomes the fine quads' alpha: 0.5 gives 127 (0x7FFFFFFF), and 1 gives an opaque
  // 0xFFFFFFFF.
  const irr::u32 fineColour = static_cast<irr::u32>(tiles.blend * 255.0f) << 24 | 0xFFFFFFu;
  for (int i = 0; i < this->tilesY; ++i)
    for (int j = 0; j < this->tilesX; ++j)
    {
      Slot& slot = this->slots[static_cast<size_t>(i * this->tilesX + j)];
      const int column = tiles.u + j, row = tiles.w + i;
      const bool inside = column >= 0 && row >= 0;
      slot.coarseId = inside ? MapLoader::TileId(tiles.level, column, row) : -1;
      const float x0 = tiles.size * j + tiles.offsetX, y0 = tiles.size * i + tiles.offsetY;
      MapSprites::MoveQuad(slot.coarse, x0, y0, x0 + tiles.size, y0 + tiles.size);
      for (int k = 0; k < 2; ++k)
        for (int l = 0; l < 2; ++l)
        {
          // Quarter q = 2k + l: 0 is top-left, 1 top-right, 2 bottom-left, 3 bottom-right. Its
          // tile at the next level is column 2 * column + l, row 2 * row + k; e.g. slot tile (3,
          // 5) has fine tiles (6, 10), (7, 10), (6, 11) and (7, 11).
          const int q = 2 * k + l;
          slot.fineIds[static_cast<size_t>(q)] =
            inside ? MapLoader::TileId(tiles.level + 1, 2 * column + l, 2 * row + k) : -1;
          irr::video::S3DVertex* quad = &slot.fine[q * 4];
          MapSprites::MoveQuad(quad, x0 + l * half, y0 + k * half, x0 + l * half + half, y0 + k * half + half);
          for (int v = 0; v < 4; ++v)
            quad[v].Color.color = fineColour;
        }
    }
  this->UpdateCityLabels();
  // Applying a view here clears dirty, whatever asked for it.
  this->dirty = false;
}

// Runs once per frame before Draw; RenderToTarget calls it when nothing else did. It advances the
// navigation, applies a changed view, re-places labels when a plate moved, steps the loader and
// the fades, and reports the window's rest state.
void MapWindow::Update()
{
  this->updatedThisFrame = true;
  // After a driver reset, the next Draw renders every atlas page again.
  if (this->device != nullptr && this->device->getVideoDriver()->checkDriverReset())
    TheShared().atlasesNeedRendering = true;
  if (!this->isEffectiveVisible() || !this->initialised)
  {
    // While hidden the clock stops: on the next visible Update, dt starts at 0 instead of covering
    // the whole time away.
    this->lastUpdate = -1.0f;
    this->restReport.Hidden(this->getName().c_str());
    return;
  }
  const float now = this->Now();
  if (this->lastUpdate < 0.0f)
    this->lastUpdate = now;
  const float dt = now - this->lastUpdate;
  if (this->dirty)
    this->SetView(this->nav.Applied().x, this->nav.Applied().y, this->nav.Applied().z);
  // Read before Advance, so the frame in which a zoom ends still sets the route widths for its
  // last view.
  const bool zooming = this->nav.state == MapNavigation::ViewZooming;
  if (this->nav.Advance(now, dt))
  {
    const MapNavigation::View view = this->nav.Applied();
    this->SetView(view.x, view.y, view.z);
    if (zooming)
      this->SetRouteWidths(view.z);
  }
  this->SetRouteWidths(this->nav.zoom);
  // Vehicles move with the game's time: the labels make room for them where they now stand.
  std::vector<MapNavigation::LabelBox> icons = this->IconBoxes();
  // Compared by coordinates only, so labels are re-placed only when the number or position of the
  // plates changed.
  if (!std::equal(icons.begin(), icons.end(), this->iconBoxes.begin(), this->iconBoxes.end(), SameBox))
  {
    this->iconBoxes.swap(icons);
    KeepLabelsApart(this->nav, now, this->iconBoxes, this->namedFirst);
  }
  if (this->loader != nullptr)
    this->loader->Update();
  MapTextItem::UpdateFades(now);
  this->lastUpdate = now;
  this->restReport.Updated(this->getName().c_str(), this->IsBusy());
}

// Busy while a view waits to be applied, the navigation moves, tiles are still loading, or any
// label is fading.
bool MapWindow::IsBusy() const
{
  if (this->dirty || this->nav.Moves())
    return true;
  if (this->loader != nullptr && !this->loader->IsComplete())
    return true;
  for (const MapTextItem* label : MapTextItem::All())
    if (label->state == MapTextItem::LabelFadingIn || label->state == MapTextItem::LabelFadingOut)
      return true;
  return false;
}

void MapWindow::ZoomIn()
{
  // A hidden window ignores zoom requests.
  if (this->isEffectiveVisible())
    this->nav.ZoomIn();
}

void MapWindow::ZoomOut()
{
  if (this->isEffectiveVisible())
    this->nav.ZoomOut();
}

bool MapWindow::OnZoomInClicked(const CEGUI::EventArgs&)
{
  this->ZoomIn();
  return true;
}

bool MapWindow::OnZoomOutClicked(const CEGUI::EventArgs&)
{
  this->ZoomOut();
  return true;
}

// Converts the mouse's screen position to pixels of this window, using the unclipped outer
// rectangle.
CEGUI::Vector2f MapWindow::WindowPoint(const CEGUI::Vector2f& mouse) const
{
  const CEGUI::Rectf rect = this->getUnclippedOuterRect().get();
  return CEGUI::Vector2f(mouse.d_x - rect.left(), mouse.d_y - rect.top());
}

// Searches the last registered tours first, so where vehicles overlap the newest wins; tours
// without a running Game::Tour are skipped. At a scale of 2, a click counts within 80 map pixels
// either side of the vehicle and 26 above or below.
F::Ptr<Game::MapTour> MapWindow::TourAtPoint(const CEGUI::Vector2f& point) const
{
  const float s = MapNavigation::Scale(this->nav.Applied().z);
  const float hx = HitHalfWidth * s, hy = HitHalfHeight * s;
  float mx = 0, my = 0;
  this->nav.WindowToMap(point.d_x, point.d_y, mx, my);
  const std::vector<RegisteredTour>& tours = TheShared().tours;
  for (auto it = tours.rbegin(); it != tours.rend(); ++it)
  {
    const F::Ptr<Game::Tour>& tour = it->tour->GetTour();
    if (!tour.IsValid())
      continue;
    const RoutePoint at = tour->CurrentPixel();
    if (std::fabs(at.x - mx) < hx && std::fabs(at.y - my) < hy)
      return it->tour;
  }
  return F::Ptr<Game::MapTour>();
}

int MapWindow::CityAtPoint(const CEGUI::Vector2f& point) const
{
  // -1 without a map or its routes; otherwise the city within CityHitRadius of the point, as the
  // routes find it.
  if (!Game::Map::HasInstance() || Game::Map::Instance()->Routes() == nullptr)
    return -1;
  float mx = 0, my = 0;
  this->nav.WindowToMap(point.d_x, point.d_y, mx, my);
  return Game::Map::Instance()->Routes()->CityAtPixel(mx, my, CityHitRadius);
}

void MapWindow::onMouseButtonDown(CEGUI::MouseEventArgs& e)
{
  CEGUI::Window::onMouseButtonDown(e);
  // After the base handling, a press is ignored unless the view is idle or gliding.
  if (this->nav.state != MapNavigation::ViewIdle && this->nav.state != MapNavigation::ViewGliding)
    return;
  const F::Ptr<Game::MapTour> hit = this->TourAtPoint(this->WindowPoint(e.position));
  // A press on the selected vehicle deselects it, and a press on another vehicle selects that one;
  // vehicles with id -1 cannot be selected. The press still starts the navigation's drag.
  if (hit.IsValid() && hit->InstanceId() != -1)
    this->SelectTour(hit->InstanceId() == this->selectedId ? -1 : hit->InstanceId());
  this->nav.ButtonDown(e.position.d_x, e.position.d_y);
  ++e.handled;
}

void MapWindow::onMouseMove(CEGUI::MouseEventArgs& e)
{
  CEGUI::Window::onMouseMove(e);
  this->nav.MouseMove(e.position.d_x, e.position.d_y);
}

void MapWindow::onMouseButtonUp(CEGUI::MouseEventArgs& e)
{
  CEGUI::Window::onMouseButtonUp(e);
  this->nav.ButtonUp();
}

void MapWindow::onMouseLeaves(CEGUI::MouseEventArgs& e)
{
  CEGUI::Window::onMouseLeaves(e);
  this->nav.MouseLeaves();
}

void MapWindow::onMouseWheel(CEGUI::MouseEventArgs& e)
{
  CEGUI::Window::onMouseWheel(e);
  // Like presses, the wheel zooms only while the view is idle or gliding; a zero change does
  // nothing.
  if (this->nav.state != MapNavigation::ViewIdle && this->nav.state != MapNavigation::ViewGliding)
    return;
  if (e.wheelChange > 0.0f)
    this->ZoomIn();
  else if (e.wheelChange < 0.0f)
    this->ZoomOut();
}

// An invalid tour is ignored, and a tour already registered is not added twice. Unless the tour is
// invalid, every registered icon is shown again.
void MapWindow::AddTour(const F::Ptr<Game::MapTour>& tour)
{
  if (!tour.IsValid())
    return;
  if (Entry(tour) == nullptr)
  {
    RegisteredTour entry;
    entry.tour = tour;
    entry.icon = MapVehicleIcon::Acquire();
    // The text is set while the icon waits, before the pool renders it.
    entry.icon->text = Capitals(tour->Label());
    TheShared().tours.push_back(entry);
  }
  this->ShowTourIcons(true);
}

// The first registered tour with that instance id, or an empty pointer when none has it.
F::Ptr<Game::MapTour> MapWindow::FindTour(int instanceId) const
{
  for (const RegisteredTour& entry : TheShared().tours)
    if (entry.tour->InstanceId() == instanceId)
      return entry.tour;
  return F::Ptr<Game::MapTour>();
}

// Removes every entry for the tour, releasing each icon, and drops the focus if it was this tour.
// Returns how many entries were removed.
int MapWindow::RemoveTour(const F::Ptr<Game::MapTour>& tour)
{
  std::vector<RegisteredTour>& tours = TheShared().tours;
  int removed = 0;
  for (auto it = tours.begin(); it != tours.end();)
  {
    if (it->tour != tour)
    {
      ++it;
      continue;
    }
    if (it->icon != nullptr)
      MapVehicleIcon::Release(it->icon);
    it = tours.erase(it);
    ++removed;
  }
  if (removed > 0 && this->focusedTour == tour)
    this->focusedTour = nullptr;
  return removed;
}

// Removes tours from the back. A selected tour is deselected first, so InstanceSelected fires with
// -1 before the tour goes.
void MapWindow::RemoveAllTours()
{
  std::vector<RegisteredTour>& tours = TheShared().tours;
  while (!tours.empty())
  {
    const F::Ptr<Game::MapTour> last = tours.back().tour;
    if (last->InstanceId() == this->selectedId)
      this->SelectTour(-1);
    this->RemoveTour(last);
  }
}

// Sets the flag of every registered icon, not only this window's tours, then updates the route
// widths.
void MapWindow::ShowTourIcons(bool visible)
{
  for (RegisteredTour& entry : TheShared().tours)
    if (entry.icon != nullptr)
      entry.icon->visible = visible;
  this->SetRouteWidths(this->nav.zoom);
}

void MapWindow::ShowRouteOf(const F::Ptr<Game::MapTour>& tour, bool shown)
{
  if (RegisteredTour* entry = Entry(tour))
    entry->routeShown = shown;
}

// The previous tour's route stays shown only if it is also the focused tour, and an id that is not
// registered becomes -1. The event fires only when the selected id changes. Selecting 5 while 5 is
// selected shows its route again and fires nothing; selecting an unknown 9 while 5 is selected
// deselects 5 and fires with -1.
void MapWindow::SelectTour(int instanceId)
{
  if (this->selectedId != -1)
  {
    const F::Ptr<Game::MapTour> previous = this->FindTour(this->selectedId);
    if (previous.IsValid())
    {
      this->ShowRouteOf(previous, previous == this->focusedTour);
      previous->SetSelected(false);
    }
  }
  if (instanceId != -1)
  {
    const F::Ptr<Game::MapTour> tour = this->FindTour(instanceId);
    if (tour.IsValid())
    {
      this->ShowRouteOf(tour, true);
      tour->SetSelected(true);
    }
    else
      instanceId = -1;
    this->SetRouteWidths(this->nav.zoom);
  }
  if (instanceId == this->selectedId)
    return;
  this->selectedId = instanceId;
  CEGUI::WindowEventArgs args(this);
  this->fireInstanceSelected(args);
}

bool MapWindow::fireInstanceSelected(const CEGUI::WindowEventArgs& args)
{
  // fireEvent takes its arguments as non-const, hence the copy.
  CEGUI::WindowEventArgs copy(args);
  this->fireEvent(EventInstanceSelected, copy, EventNamespace);
  return true;
}

// Clears the shown route and stores the cities to rank first. The previously focused tour keeps
// its route only if it is selected, and loses its icon. A tour found by id shows its route and
// icon; when its id is not -1, the view fits its remaining route and the route takes RouteColour.
// Returns false when no tour ends up focused.
bool MapWindow::FocusTour(int instanceId, const std::vector<int>& namedFirst)
{
  this->routeTour = nullptr;
  this->namedFirst = namedFirst;
  if (this->focusedTour.IsValid())
  {
    this->ShowRouteOf(this->focusedTour, this->focusedTour->InstanceId() == this->selectedId);
    if (RegisteredTour* entry = Entry(this->focusedTour))
      if (entry->icon != nullptr)
        entry->icon->visible = false;
  }
  this->focusedTour = instanceId == -1 ? F::Ptr<Game::MapTour>() : this->FindTour(instanceId);
  if (!this->focusedTour.IsValid())
    return false;
  this->ShowRouteOf(this->focusedTour, true);
  // Not null: FindTour returned a registered tour.
  RegisteredTour* entry = Entry(this->focusedTour);
  if (entry->icon != nullptr)
    entry->icon->visible = true;
  if (this->focusedTour->InstanceId() != -1)
  {
    this->FitTour(this->focusedTour->InstanceId());
    if (this->focusedTour->GetTour().IsValid())
      this->focusedTour->GetTour()->SetColour(RouteColour);
    this->SetRouteWidths(this->nav.zoom);
  }
  return true;
}

// Returns false without an open manager, without data for the instance, or with no route left;
// otherwise the view fits the positions still ahead.
bool MapWindow::FitTour(int instanceId)
{
  Game::Manager* manager =
    Game::Manager::HasInstance() && Game::Manager::Instance()->IsOpen() ? Game::Manager::Instance() : nullptr;
  Game::ActiveInstanceData* data = manager != nullptr ? manager->GetActiveInstanceData(instanceId) : nullptr;
  if (data == nullptr)
    return false;
  Game::ActiveInstance running(instanceId, data);
  // A tour planned anew while the game stands still drives its new way only from the next
  // resume; its way on the map follows now, so that the route drawn is the route fitted. A tour
  // under way keeps its way: the simulation alone rebuilds it.
  if (running.IsSuspended())
    running.RebuildTour(Game::Now());
  const F::Array<MapPosition> positions = running.RemainingRoute().Positions();
  if (positions.IsEmpty())
    return false;
  this->FitView(positions);
  return true;
}

void MapWindow::ResetPointer()
{
  this->nav.ResetPointer();
  this->setTooltipText(CEGUI::String());
}

// Clears the focus and any earlier route, drops positions the map cannot place, joins each
// remaining pair with a found route, and fits the view to the placed positions. With no positions,
// no route is left. For example, A, B (unknown), C give one leg from A to C.
void MapWindow::ShowRoute(const F::Array<MapPosition>& positions, const std::vector<int>& namedFirst)
{
  this->routeTour = nullptr;
  this->FocusTour(-1, namedFirst);
  if (positions.IsEmpty())
    return;
  Game::Map* map = Game::Map::Instance();
  this->routeTour = Game::Tour::Create();
  F::Array<MapPosition> known;
  RoutePoint ignored;
  for (int i = 0; i < positions.Size(); ++i)
    if (this->PositionPixel(positions[i], ignored))
      known.Append(positions[i]);
  for (int i = 0; i + 1 < known.Size(); ++i)
  {
    // A leg whose road cannot be found is left out: the route shows what the map knows.
    const F::Ptr<Route> route = map->FindRoute(known[i], known[i + 1]);
    // A missing or zero-length leg adds nothing to the route, but its ends still shape the fitted
    // view.
    if (route.IsValid() && route->Length(true) > 0.0f)
      this->routeTour->AddRoute(route);
  }
  this->FitView(known);
  this->routeTour->SetColour(RouteColour);
  this->SetRouteWidths(this->nav.zoom);
}

bool MapWindow::PositionPixel(const MapPosition& position, RoutePoint& pixel) const
{
  Game::Map* map = Game::Map::Instance();
  if (!position.IsValid() || map->Routes() == nullptr)
    return false;
  // A node id with bit 0x10000 clear is a city and is checked against the number of cities; a
  // node2 of -1 means there is no second node. For example, node1 = 0x10003 is not a city and is
  // placed through PositionToPixel.
  const bool cityNode = (position.node1 & 0x10000) == 0;
  // Stop lists come from the savegame: a city the map does not know is left out.
  if ((cityNode && position.node1 > map->NumCities()) ||
      (position.node2 != -1 && (position.node2 & 0x10000) == 0 && position.node2 > map->NumCities()))
  {
    F::Warning("The map cannot show the place '%s'; it is left out.", position.Encode().AsCharPtr());
    return false;
  }
  // A city on its own is placed at its city position; any other place is placed through the
  // routes.
  pixel = cityNode && position.node2 == -1 ? map->CityPosition(position.node1)
                                           : map->Routes()->PositionToPixel(position);
  return true;
}

// The view fits the box around every position that can be placed. When none can be placed, the
// view and labels stay as they are.
void MapWindow::FitView(const F::Array<MapPosition>& positions)
{
  float minX = FLT_MAX, minY = FLT_MAX, maxX = -FLT_MAX, maxY = -FLT_MAX;
  std::vector<int> cities;
  for (int i = 0; i < positions.Size(); ++i)
  {
    const MapPosition& position = positions[i];
    RoutePoint at;
    if (!this->PositionPixel(position, at))
      continue;
    minX = std::min(minX, at.x);
    minY = std::min(minY, at.y);
    maxX = std::max(maxX, at.x);
    maxY = std::max(maxY, at.y);
    // A position with node1 above 0, no second node and t equal to 0 adds node1 to the cities
    // whose labels alone are shown.
    if (position.node1 > 0 && position.node2 == -1 && position.t == 0.0f)
      cities.push_back(position.node1);
  }
  if (minX > maxX)
    return;
  const MapNavigation::View view = this->nav.FitView(minX, minY, maxX, maxY);
  this->nav.MoveTo(view.x, view.y, view.z);
  this->SetView(view.x, view.y, view.z);
  this->ShowOnlyLabels(cities);
}

// Clears every crowded bit and hides every label named in neither cityIds nor namedFirst. The rest
// fade in again, then they and the vehicle plates make room for each other.
void MapWindow::ShowOnlyLabels(const std::vector<int>& cityIds)
{
  const float now = this->Now();
  TheShared().crowded.reset();
  for (MapTextItem* label : MapTextItem::All())
  {
    if (!Names(cityIds, *label) && !Names(this->namedFirst, *label))
    {
      label->Hide();
      continue;
    }
    // The view applied just before may have begun to fade out a name of the same cities.
    label->FadeInAgain(now);
    PlaceLabel(label, this->nav);
  }
  this->KeepLabelsClear(now);
}

// Clears the focus and the route, centres on the city at zoom 1, and shows only its label together
// with those named first.
void MapWindow::ShowCity(int cityId)
{
  this->routeTour = nullptr;
  this->FocusTour(-1);
  const RoutePoint at = Game::Map::Instance()->CityPosition(cityId);
  this->nav.MoveTo(at.x, at.y, 1.0f);
  this->SetView(at.x, at.y, 1.0f);
  this->ShowOnlyLabels({cityId});
}

// Does nothing before the cities are set up. When the label cell range changed, each city in those
// cells fades in, or fades out when its priority is above the threshold and it is not named first.
// Every remaining visible label above the threshold that was not visited then fades out, and all
// visible labels are placed and kept apart.
void MapWindow::UpdateCityLabels()
{
  const Shared& shared = TheShared();
  if (!shared.citiesSetUp)
    return;
  const std::vector<MapTextItem*>& labels = MapTextItem::All();
  F_ASSERT_MSG(labels.size() <= MaxCities, "MapWindow::cityNames.Size() <= 512");
  const float now = this->Now();
  const MapNavigation::CellRange range = this->nav.LabelCells();
  const int threshold = this->nav.LabelThreshold();
  // Marks the labels already handled in this call, indexed by city - 1.
  std::bitset<MaxCities> visited;
  if (range != this->labelCells)
  {
    for (int row = range.y0; row < range.y1; ++row)
      for (int column = range.x0; column < range.x1; ++column)
        for (const int city : shared.cityGrid[static_cast<size_t>(column + row * GridCells)])
        {
          MapTextItem* label = labels[static_cast<size_t>(city - 1)];
          if (label->priority > threshold && !Names(this->namedFirst, *label))
            label->FadeOut(now);
          else
            label->FadeIn(now);
          visited.set(static_cast<size_t>(city - 1));
        }
    // Storing the range means the cells are visited again only after the view's range moves.
    this->labelCells = range;
  }
  for (MapTextItem* label : labels)
  {
    if (label->state == MapTextItem::LabelHidden)
      continue;
    if (label->priority > threshold && !visited.test(static_cast<size_t>(label->Index())) &&
        !Names(this->namedFirst, *label))
    {
      label->FadeOut(now);
      visited.set(static_cast<size_t>(label->Index()));
    }
    PlaceLabel(label, this->nav);
  }
  this->KeepLabelsClear(now);
}

// Empty until the cities are set up. One box per visible icon of a running tour, in window pixels
// at the vehicle's position, with priority 0 and the tour's instance id as the index.
std::vector<MapNavigation::LabelBox> MapWindow::IconBoxes() const
{
  std::vector<MapNavigation::LabelBox> boxes;
  if (!TheShared().citiesSetUp)
    return boxes;
  for (const RegisteredTour& entry : TheShared().tours)
  {
    if (entry.icon == nullptr || !entry.icon->visible || !entry.tour->GetTour().IsValid())
      continue;
    const RoutePoint at = entry.tour->GetTour()->CurrentPixel();
    float px = 0, py = 0;
    this->nav.MapToWindow(at.x, at.y, px, py);
    boxes.push_back({px - PlateHalfWidth, py - PlateHalfHeight, px + PlateHalfWidth, py + PlateHalfHeight, 0,
                     entry.tour->InstanceId()});
  }
  return boxes;
}

void MapWindow::KeepLabelsClear(float now)
{
  // Stored so that Update can tell whether the plates have moved since.
  this->iconBoxes = this->IconBoxes();
  KeepLabelsApart(this->nav, now, this->iconBoxes, this->namedFirst);
}

void MapWindow::SetRouteWidths(float zoom)
{
  // The same width, from the zoom, goes to the shown route and to every registered route marked as
  // shown.
  const float width = MapNavigation::RouteWidth(zoom);
  if (this->routeTour.IsValid())
    this->routeTour->SetWidth(width);
  for (RegisteredTour& entry : TheShared().tours)
    if (entry.routeShown && entry.tour->GetTour().IsValid())
      entry.tour->GetTour()->SetWidth(width);
}

void MapWindow::SetupProjection(float a, float bx, float by)
{
  irr::video::IVideoDriver* driver = this->device->getVideoDriver();
  // Call this after the render target is set: the projection uses the current render target's
  // size.
  const irr::core::dimension2du size = driver->getCurrentRenderTargetSize();
  const std::array<float, 16> m =
    MapNavigation::Projection(a, bx, by, static_cast<float>(size.Width), static_cast<float>(size.Height));
  irr::core::matrix4 projection;
  projection.setM(m.data());
  driver->setTransform(irr::video::ETS_PROJECTION, projection);
  irr::core::matrix4 view;
  view.setTranslation(irr::core::vector3df(-0.5f, -0.5f, 0.0f));
  driver->setTransform(irr::video::ETS_VIEW, view);
  driver->setTransform(irr::video::ETS_WORLD, irr::core::IdentityMatrix);
}

void MapWindow::DrawTour(Game::Tour& tour)
{
  // Draws with whatever material and transforms are current; Draw sets them before calling this.
  DriverSink sink(this->device->getVideoDriver());
  tour.Draw(sink);
}

void MapWindow::RenderToTarget()
{
  // Update runs here only when nothing else ran it this frame. The flag is then cleared, so the
  // next frame starts afresh.
  if (!this->updatedThisFrame)
    this->Update();
  this->updatedThisFrame = false;
  this->Draw();
}

// Draws the window's view into the shared target. Either it redraws the whole target (ground,
// routes, sprites) and invalidates the window, or, on OpenGL only, it redraws just the changed
// rectangles under a scissor and lists them for AddChangedAreas.
void MapWindow::Draw()
{
  Shared& shared = TheShared();
  // Cleared first, so a frame that returns early reports no changed areas.
  this->changedAreas.clear();
  if (this->device == nullptr || this->loader == nullptr)
    return;
  irr::video::IVideoDriver* driver = this->device->getVideoDriver();
  if (driver->checkDriverReset())
  {
    shared.atlasesNeedRendering = true;
    // The tile layer is marked invalid as well, so the next DrawTiles draws it again.
    DiscardTileLayer();
  }
  if (!this->isEffectiveVisible() || !shared.citiesSetUp || shared.target == nullptr)
    return;
  ++this->drawnFrames;
  this->restReport.Drawn(this->IsBusy());
  driver->enableMaterial2D(true);
  // A page drawn again changes every sprite drawn from it.
  bool whole = shared.atlasesNeedRendering;
  if (shared.atlasesNeedRendering)
  {
    MapVehicleIcon::RenderAll(this->device);
    MapTextItem::RenderAll(this->device);
    shared.atlasesNeedRendering = false;
  }
  // Icons whose text was waiting are rendered now; when that redraws a page, the whole target is
  // redrawn.
  whole = MapVehicleIcon::RenderPending(this->device) || whole;
  const int tileDraws = shared.tileLayerDraws;
  const bool tilesKept = this->DrawTiles(driver);
  // A whole redraw also follows when the tiles go straight into the target, when the tile layer
  // was just redrawn, or when another window drew the target last.
  whole = whole || !tilesKept || shared.tileLayerDraws != tileDraws || shared.drawer != this;
  shared.drawer = this;

  const float z = this->nav.Applied().z;
  const float s = MapNavigation::Scale(z);
  bool anyRoute = this->routeTour.IsValid();
  for (const RegisteredTour& entry : shared.tours)
  {
    anyRoute = anyRoute || (entry.routeShown && entry.tour->GetTour().IsValid());
    if (entry.icon == nullptr || !entry.tour->GetTour().IsValid())
      continue;
    const RoutePoint at = entry.tour->GetTour()->CurrentPixel();
    float px = 0, py = 0;
    this->nav.MapToWindow(at.x, at.y, px, py);
    // Every icon of a running tour gets its quad at the vehicle's window position, visible or not;
    // Collect adds only the visible icons.
    MapVehicleIcon::SetQuad(entry.icon, px, py, IconHalfWidth, IconHalfHeight);
  }
  // Routes are drawn and taken away as a whole: they are not followed as sprites are.
  whole = whole || anyRoute || shared.routesDrawn;
  shared.routesDrawn = anyRoute;
  // Road shields under the labels, under the icons; a shield shows only where the window, the
  // names drawn now and the vehicles' plates leave it whole.
  std::vector<MapNavigation::LabelBox> covering = NameBoxes();
  covering.insert(covering.end(), this->iconBoxes.begin(), this->iconBoxes.end());
  MapRoadShields::Place(this->nav, covering);
  shared.sprites.clear();
  MapRoadShields::Collect(shared.sprites);
  MapTextItem::Collect(shared.sprites);
  // Collected in drawing order, so shields lie lowest and icons on top.
  MapVehicleIcon::Collect(shared.sprites);
  DamageRegion& damage = shared.damageRegion;
  // The region starts empty at the image's size; Compare fills it from this frame's sprites.
  damage.Reset(this->imageWidth, this->imageHeight);
  shared.damage.Compare(shared.sprites, damage);
  // Drawing parts of the target takes the OpenGL scissor; other drivers draw it whole.
  if (whole || driver->getDriverType() != irr::video::EDT_OPENGL)
    damage.AddWhole();
  // Nothing changed, so the target keeps last frame's picture and the window is not invalidated.
  if (damage.IsEmpty())
  {
    driver->enableMaterial2D(false);
    return;
  }

  // The kept tiles, cleared first: drawn over without a clear, the target went on showing the
  // layer's previous picture (the engine's OpenGL driver on Mesa). A scissor limits both.
  const auto drawGround = [&] {
    // Clears the target with the paper colour, then copies the image-sized part of the tile layer
    // into the target's top-left corner.
    driver->setRenderTarget(shared.target, true, false, PaperColour);
    driver->enableMaterial2D(false);
    driver->draw2DImage(shared.tileLayer, irr::core::position2di(0, 0),
                        irr::core::recti(0, 0, this->imageWidth, this->imageHeight));
    driver->enableMaterial2D(true);
  };
  if (damage.IsWhole())
  {
    // When tiles are not kept, DrawTiles has just drawn them into the target, which is still the
    // render target.
    if (tilesKept)
      drawGround();
    if (anyRoute)
    {
      // Routes are drawn with the route material and their own projection, after the ground and
      // before the sprites, so sprites lie over them.
      driver->enableMaterial2D(false);
      driver->setMaterial(this->routeMaterial);
      this->SetupProjection(s / 16.0f, -this->nav.OriginX() / 512.0f, this->nav.OriginY() / 512.0f);
      if (this->routeTour.IsValid())
        this->DrawTour(*this->routeTour);
      for (const RegisteredTour& entry : shared.tours)
        if (entry.routeShown && entry.tour->GetTour().IsValid())
          this->DrawTour(*entry.tour->GetTour());
      driver->enableMaterial2D(true);
    }
    MapSprites::DrawSprites(driver, shared.sprites);
    driver->enableMaterial2D(false);
    driver->setRenderTarget(nullptr, false, false);
    // After a whole redraw the whole window is invalidated, and changedAreas stays empty.
    this->invalidate();
    return;
  }

  // Each changed rectangle drawn as the whole target would draw it there: cleared, the tiles, the
  // sprites that meet it. The window shows the same rectangles anew.
  const CEGUI::Rectf outer = this->getUnclippedOuterRect().get();
  // Scales image pixels to window pixels: a window 2048 wide with a 1024-wide image gives sx = 2.
  const float sx = outer.getWidth() / static_cast<float>(this->imageWidth);
  const float sy = outer.getHeight() / static_cast<float>(this->imageHeight);
  glEnable(GL_SCISSOR_TEST);
  for (const PixelRect& rect : damage.Rects())
  {
    // OpenGL counts the target's rows from the bottom; the engine draws the top of a 2D picture
    // into its last row.
    glScissor(rect.left, TargetSize - rect.bottom, rect.right - rect.left, rect.bottom - rect.top);
    drawGround();
    MapSprites::DrawSprites(driver, shared.sprites, &rect);
    this->changedAreas.emplace_back(outer.left() + static_cast<float>(rect.left) * sx,
                                    outer.top() + static_cast<float>(rect.top) * sy,
                                    outer.left() + static_cast<float>(rect.right) * sx,
                                    outer.top() + static_cast<float>(rect.bottom) * sy);
  }
  glDisable(GL_SCISSOR_TEST);
  driver->enableMaterial2D(false);
  driver->setRenderTarget(nullptr, false, false);
}

void MapWindow::AddChangedAreas(std::vector<CEGUI::Rectf>& areas) const
{
  // Appends, keeping the caller's areas.
  areas.insert(areas.end(), this->changedAreas.begin(), this->changedAreas.end());
}

void MapWindow::CollectTiles() const
{
  Shared& shared = TheShared();
  std::vector<TileQuad>& quads = shared.tileQuads;
  quads.clear();
  const MapNavigation::TileLayout tiles = this->nav.Tiles(this->numLevels);
  const int level = tiles.level;
  // The number of tiles across the overview at this level: 36 at level numLevels - 1, halving with
  // each level down. With 7 levels, level 6 gives 36 and level 5 gives 18; tile x = 9 at level 6
  // takes the overview's u from 0.25 to about 0.278.
  const float across = 36.0f / std::exp2(static_cast<float>(this->numLevels - 1 - level));
  for (const Slot& slot : this->slots)
  {
    if (slot.coarseId < 0)
      continue;
    const int x = MapLoader::TileX(slot.coarseId), y = MapLoader::TileY(slot.coarseId);
    // Tiles past the level's width or height are skipped, so the paper shows there.
    if (x >= this->loader->LevelWidth(level) || y >= this->loader->LevelHeight(level))
      continue;
    TileQuad entry;
    entry.texture = this->loader->GetTexture(slot.coarseId);
    std::copy(slot.coarse, slot.coarse + 4, entry.quad);
    if (entry.texture == nullptr)
    {
      if (shared.overview == nullptr)
        continue;
      // The overview's square of the tile stands in until the tile arrives.
      entry.texture = shared.overview;
      // Texture coordinates come from the overview, positions from the slot's quad.
      MapSprites::InitQuad(entry.quad, x / across, y / across, (x + 1) / across, (y + 1) / across, 0xFFFFFFFFu);
      for (int v = 0; v < 4; ++v)
        entry.quad[v].Pos = slot.coarse[v].Pos;
    }
    quads.push_back(entry);
  }
  // Fine tiles are collected after all the coarse ones, so they are drawn over them; only fine
  // tiles whose texture is resident are added.
  for (const Slot& slot : this->slots)
  {
    const bool coarseResident = slot.coarseId >= 0 && this->loader->GetTexture(slot.coarseId) != nullptr;
    for (int q = 0; q < 4; ++q)
    {
      const int id = slot.fineIds[static_cast<size_t>(q)];
      TileQuad entry;
      entry.texture = id >= 0 ? this->loader->GetTexture(id) : nullptr;
      if (entry.texture == nullptr)
        continue;
      entry.fine = true;
      std::copy(&slot.fine[q * 4], &slot.fine[q * 4] + 4, entry.quad);
      // Without its coarse tile, a fine tile is drawn fully opaque instead of at the view's blend.
      if (!coarseResident)
        for (auto& vertex : entry.quad)
          vertex.Color.color = 0xFFFFFFFFu;
      quads.push_back(entry);
    }
  }
}

// Returns whether the tiles sit in the tile layer; false means they were drawn straight into the
// target. The layer is reused only when tiles are kept, the layer is valid, and the quads equal
// those it holds.
bool MapWindow::DrawTiles(irr::video::IVideoDriver* driver)
{
  Shared& shared = TheShared();
  this->CollectTiles();
  const bool kept = shared.tileLayer != nullptr && shared.keepTiles;
  if (kept && shared.tileLayerValid && shared.tileQuads == shared.tileLayerQuads)
    return true;
  // The ground of the map's paper where neither tile nor overview reaches.
  driver->setRenderTarget(kept ? shared.tileLayer : shared.target, true, true, PaperColour);
  for (const TileQuad& entry : shared.tileQuads)
  {
    irr::video::SMaterial& material = entry.fine ? this->fineMaterial : this->coarseMaterial;
    material.setTexture(0, entry.texture);
    MapSprites::UseMaterial(driver, material);
    MapSprites::DrawQuad(driver, entry.quad);
  }
  shared.tileLayerQuads.swap(shared.tileQuads);
  // Valid only when the quads went into the tile layer; tiles drawn into the target are not reused
  // next frame.
  shared.tileLayerValid = kept;
  ++shared.tileLayerDraws;
  return kept;
}

void MapWindow::DiscardTileLayer() { TheShared().tileLayerValid = false; }

void MapWindow::SetTileLayerKept(bool kept)
{
  TheShared().keepTiles = kept;
  // The next Draw draws the tiles again, into the layer or the target as chosen here.
  DiscardTileLayer();
}

int MapWindow::TileLayerDraws() { return TheShared().tileLayerDraws; }

// The adapter passes selection through to its window by instance id; an invalid tour deselects.
F::Ptr<Game::MapTour> MapWindow::ViewAdapter::SelectedTour() const
{
  return this->window->FindTour(this->window->SelectedInstanceId());
}

void MapWindow::ViewAdapter::SelectTour(const F::Ptr<Game::MapTour>& tour)
{
  this->window->SelectTour(tour.IsValid() ? tour->InstanceId() : -1);
}
