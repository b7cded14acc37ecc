#pragma once
// MapWindow: the GUI window "CEGUI/MapWindow" that shows the road map as a zoomable, draggable
// tile pyramid with city names, planned routes and the vehicles of running tours. It draws with
// the engine into a render target shared by all map windows and shows that texture through its
// "Image" property; the navigation and the view arithmetic live in MapNavigation, the tiles in
// MapLoader, the labels, road shields and icons in MapTextItem, MapRoadShields and MapVehicleIcon.
//
// Every map window is one of the application's render targets: each drawn frame the application
// calls RenderToTarget, which first runs the frame's Update unless the hosting screen already
// did, and then draws the window if it is visible. A screen's layout therefore only needs the
// window; a hidden window neither moves nor draws.
//
// The screens that show a map host one window each; the game map (Game::Map) has one view at a
// time, through which running tours register their map tours (View()). The registry of map tours,
// the city grid and the labels are shared by all map windows.
#include "framework/core/ptr.h"
#include "framework/util/array.h"
#include "game/gameplay/map.h"
#include "game/gameplay/maptour.h"
#include "game/gameplay/tour.h"
#include "game/gui/rendertargetwindow.h"
#include "game/gui/mapwindow/mapnavigation.h"
#include "game/gui/mapwindow/maprestreport.h"
#include "game/map/maputil.h"

#include <CEGUI/CEGUI.h>
#include <irrlicht.h>

#include <array>
#include <memory>
#include <vector>

class MapLoader;
class MapVehicleIcon;

class MapWindow : public CEGUI::Window, public IRenderTargetWindow
{
public:
  static const CEGUI::String WidgetTypeName;
  static const CEGUI::String EventNamespace;
  static const CEGUI::String EventInstanceSelected;
  static const CEGUI::String ImagesetPrefix;
  /// The route colour of a focused tour or a shown route.
  static constexpr irr::u32 RouteColour = 0xDDBB0000u;
  static constexpr float CityHitRadius = 22.0f;
  static constexpr int MaxCities = 512;

  MapWindow(const CEGUI::String& type, const CEGUI::String& name);
  ~MapWindow() override;

  /// The engine device and the data folder (ending in "/") that every map window uses; the
  /// application sets them before the layouts load.
  static void SetEngine(irr::IrrlichtDevice* device, const F::String& dataFolder);
  /// The clock in milliseconds; the application's frame timer unless a test sets its own (null:
  /// the frame timer).
  static void SetTimeSource(float (*source)());

  /// Sizes the window's tiles and image at its final pixel size; runs on the UI scaler's
  /// "ScalingFinished".
  void initialiseTiles();
  bool onScalingFinished(const CEGUI::EventArgs& args);

  /// Builds the city grid and labels (first call in the process), then shows the start view.
  void SetupCities();
  /// Back to a neutral state when the hosting screen is left.
  void Reset();
  /// Once per frame: glide, zoom animation, tiles and label fades; nothing while hidden.
  void Update();
  /// The application's frame, before the GUI is drawn: the frame's Update (unless it already ran
  /// since the last frame), then the window's picture into the shared target while visible.
  void RenderToTarget() override;
  /// While shown: vehicles, glides and fades move it.
  bool WantsFrame() const override { return this->isEffectiveVisible(); }
  /// The parts of the window whose picture the last frame drew anew without invalidating it.
  void AddChangedAreas(std::vector<CEGUI::Rectf>& areas) const override;
  void ZoomIn();
  void ZoomOut();
  /// Handlers for the zoom buttons of a hosting screen.
  bool OnZoomInClicked(const CEGUI::EventArgs&);
  bool OnZoomOutClicked(const CEGUI::EventArgs&);
  /// Frames drawn into the shared target so far (what the window test and the tests count).
  int DrawnFrames() const { return this->drawnFrames; }

  F::Ptr<Game::MapTour> TourAtPoint(const CEGUI::Vector2f& point) const;
  int CityAtPoint(const CEGUI::Vector2f& point) const;

  void AddTour(const F::Ptr<Game::MapTour>& tour);
  F::Ptr<Game::MapTour> FindTour(int instanceId) const;
  int RemoveTour(const F::Ptr<Game::MapTour>& tour);
  void RemoveAllTours();
  void ShowTourIcons(bool visible);
  void SelectTour(int instanceId);
  /// Shows the tour's route and vehicle and fits the view to them (FitTour); the tour focused
  /// before hides its vehicle again. The labels of the cities `namedFirst` (a chosen job's pickup
  /// and delivery) show at every zoom and are placed before all others while the view lasts.
  bool FocusTour(int instanceId, const std::vector<int>& namedFirst = {});
  /// Fits the view to the way a running tour has still to go, from its vehicle on: the view
  /// shows the vehicle and the rest of its route. False, and the view unmoved, for a tour that
  /// does not run.
  bool FitTour(int instanceId);
  /// Forgets the mouse of an earlier visit of the hosting screen: a drag ends where it stands, a
  /// glide stops, the tooltip goes.
  void ResetPointer();
  void ShowCity(int cityId);
  /// The planned route, with the labels of `namedFirst` as FocusTour shows them.
  void ShowRoute(const F::Array<MapPosition>& positions, const std::vector<int>& namedFirst = {});
  void FitView(const F::Array<MapPosition>& positions);
  void UpdateCityLabels();
  void SetRouteWidths(float zoom);
  /// Forces the next UpdateCityLabels to visit its cells again.
  void ForgetLabelCells() { this->labelCells = MapNavigation::CellRange(); }
  /// The engine's transforms for route meshes (units of 16 map pixels) on the current target.
  void SetupProjection(float a, float bx, float by);

  /// The number plates of the visible vehicles in the applied view (window pixels), which the
  /// labels keep clear of.
  std::vector<MapNavigation::LabelBox> IconBoxes() const;
  int SelectedInstanceId() const { return this->selectedId; }
  /// What the game map needs of the window to show the running tours.
  Game::MapView* View() { return &this->viewAdapter; }
  const MapNavigation& Navigation() const { return this->nav; }
  MapLoader* Loader() const { return this->loader.get(); }
  /// The planned route that ShowRoute shows, or null.
  const F::Ptr<Game::Tour>& RouteTour() const { return this->routeTour; }
  int TilesX() const { return this->tilesX; }
  int TilesY() const { return this->tilesY; }
  /// The registered map tours of all map windows, in registration order.
  static int NumTours();
  /// Forgets the tiles last drawn: the next frame draws them anew.
  static void DiscardTileLayer();
  /// Whether the tiles are kept in a layer between frames (the default) or drawn straight into
  /// the target every frame.
  static void SetTileLayerKept(bool kept);
  /// How often the tiles have been drawn into the tile layer.
  static int TileLayerDraws();
  static F::Ptr<Game::MapTour> TourByIndex(int index);

protected:
  virtual bool fireInstanceSelected(const CEGUI::WindowEventArgs& args);
  void onMouseLeaves(CEGUI::MouseEventArgs& e) override;
  void onMouseMove(CEGUI::MouseEventArgs& e) override;
  void onMouseWheel(CEGUI::MouseEventArgs& e) override;
  void onMouseButtonDown(CEGUI::MouseEventArgs& e) override;
  void onMouseButtonUp(CEGUI::MouseEventArgs& e) override;

private:
  struct Slot
  {
    int coarseId = -1;
    std::array<int, 4> fineIds{{-1, -1, -1, -1}};
    irr::video::S3DVertex coarse[4];
    irr::video::S3DVertex fine[16];
  };

  /// Game::MapView over the window's registry.
  class ViewAdapter : public Game::MapView
  {
  public:
    explicit ViewAdapter(MapWindow* window) : window(window) {}
    F::Ptr<Game::MapTour> FindTour(int instanceId) const override { return this->window->FindTour(instanceId); }
    void AddTour(const F::Ptr<Game::MapTour>& tour) override { this->window->AddTour(tour); }
    F::Ptr<Game::MapTour> SelectedTour() const override;
    void SelectTour(const F::Ptr<Game::MapTour>& tour) override;
    void RemoveTour(const F::Ptr<Game::MapTour>& tour) override { this->window->RemoveTour(tour); }
    void RemoveAllTours() override { this->window->RemoveAllTours(); }

  private:
    MapWindow* window;
  };

  /// Applies a view: origins, tile slots, the loader's rectangle and the labels.
  void SetView(float x, float y, float z);
  void ClampView(float& z, float& y, float& x) const { this->nav.ClampView(z, y, x); }
  CEGUI::Vector2f WindowPoint(const CEGUI::Vector2f& mouse) const;
  float Now() const;
  /// The map pixel of a position; false for a place the map does not know.
  bool PositionPixel(const MapPosition& position, RoutePoint& pixel) const;
  void ShowRouteOf(const F::Ptr<Game::MapTour>& tour, bool shown);
  void DrawTour(Game::Tour& tour);
  void Draw();
  /// Lists the tile quads the view shows now, with the textures they are drawn from.
  void CollectTiles() const;
  /// Draws the tiles into the shared tile layer unless it already holds them; true when the
  /// tiles are in the layer, false when they went straight into the target.
  bool DrawTiles(irr::video::IVideoDriver* driver);
  /// Shows only the labels of the given cities and of those named first (view operations on one
  /// city or route).
  void ShowOnlyLabels(const std::vector<int>& cityIds);
  /// Moves or hides the shown labels so that none covers another or a vehicle.
  void KeepLabelsClear(float now);
  /// Whether the picture is still to change by itself: the view moves, a tile is still loading or
  /// a label fades.
  bool IsBusy() const;

  int instanceNumber;
  irr::IrrlichtDevice* device = nullptr;
  std::unique_ptr<MapLoader> loader;
  std::vector<Slot> slots;
  irr::video::SMaterial coarseMaterial;
  irr::video::SMaterial fineMaterial;
  irr::video::SMaterial routeMaterial;
  float lastUpdate = -1.0f;
  /// Update ran since the last frame: the screen's own call, which the frame does not repeat.
  bool updatedThisFrame = false;
  int drawnFrames = 0;
  std::vector<CEGUI::Rectf> changedAreas;
  bool registered = false;
  bool dirty = false;
  MapNavigation nav;
  int numLevels = 7;
  int tilesX = 0;
  int tilesY = 0;
  int imageWidth = 0;
  int imageHeight = 0;
  MapNavigation::CellRange labelCells;
  /// The cities that the tour or route shown names before all others.
  std::vector<int> namedFirst;
  /// The vehicles' plates the labels last made room for.
  std::vector<MapNavigation::LabelBox> iconBoxes;
  F::Ptr<Game::Tour> routeTour;
  F::Ptr<Game::MapTour> focusedTour;
  int selectedId = -1;
  bool initialised = false;
  /// Tells the log when the window moves or loads and when it has drawn its whole view at rest.
  MapRestReport restReport;
  ViewAdapter viewAdapter{this};
  CEGUI::Event::Connection scalingConnection;
};
