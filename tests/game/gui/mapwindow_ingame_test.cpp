// The map window in a headless game's GUI (CEGUI's NullRenderer, no engine): the registry of
// map tours, selection with its event, the views of a city and a route, and the city labels; the
// accepted jobs screen's mini-map at the game's screen sizes with the names of a route's cities.
#include "game/gameplay/map.h"
#include "game/gameplay/maptour.h"
#include "game/gameplay/tour.h"
#include "game/gui/mapwindow/mapwindow.h"
#include "game/gui/mapwindow/maptextitem.h"
#include "game/gui/mapwindow/mapvehicleicon.h"
#include "game/gui/dialoghandler.h"
#include "game/gui/uihost.h"
#include "game/gui/uiscaler.h"
#include "headless/headlessgame.h"
#include "support/guienvironment.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <iterator>
#include <clocale>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace
{
using TestSupport::GuiEnvironment;

std::unique_ptr<Headless::HeadlessGame> game;

/// The map's clock is the game's frame timer, as in the game shell.
void PassMilliseconds(int ms) { game->Host().frameTicks += ms * F::TimeSpan::TicksPerMillisecond; }

class MapGuiEnvironment : public ::testing::Environment
{
public:
  void SetUp() override
  {
    // The game writes city names in capitals with the C library, in its UTF-8 character type.
    std::setlocale(LC_CTYPE, "C.UTF-8");
    game = std::make_unique<Headless::HeadlessGame>();
    ASSERT_TRUE(game->NewGame());
    gui.SetUp();
  }
  void TearDown() override
  {
    gui.TearDown();
    game.reset();
  }

private:
  GuiEnvironment gui{false};
};
const auto* const environment = ::testing::AddGlobalTestEnvironment(new MapGuiEnvironment);

/// The application as the map sees it: the list of render-target windows and its frames.
class FrameHost : public UiHost
{
public:
  const F::Ptr<DialogHandler>& GetDialogHandler() const override { return this->handler; }
  irr::IrrlichtDevice* GetDevice() const override { return nullptr; }
  void AddRenderTarget(IRenderTargetWindow* window) override { this->targets.push_back(window); }
  void RemoveRenderTarget(IRenderTargetWindow* window) override
  {
    this->targets.erase(std::remove(this->targets.begin(), this->targets.end(), window), this->targets.end());
  }
  /// Drawn frames of 50 ms each.
  void Frames(int count)
  {
    for (int i = 0; i < count; ++i)
    {
      PassMilliseconds(50);
      for (IRenderTargetWindow* target : this->targets)
        target->RenderToTarget();
    }
  }

  std::vector<IRenderTargetWindow*> targets;
  F::Ptr<DialogHandler> handler;
};

class MapWindowTest : public ::testing::Test
{
protected:
  void SetUp() override
  {
    auto& windows = CEGUI::WindowManager::getSingleton();
    root = windows.createWindow("DefaultWindow", "map_test_root");
    GuiEnvironment::Context().setRootWindow(root);
    map = static_cast<MapWindow*>(windows.createWindow("TramixLook/MapWindow", "map_test_view"));
    map->setArea(CEGUI::URect(cegui_absdim(0), cegui_absdim(0), cegui_absdim(1000), cegui_absdim(700)));
    root->addChild(map);
    CEGUI::EventArgs scaled;
    CEGUI::GlobalEventSet::getSingleton().fireEvent(UiScaler::EventScalingFinished, scaled, UiScaler::EventNamespace);
    map->SetupCities();
    map->subscribeEvent(MapWindow::EventInstanceSelected, [this](const CEGUI::EventArgs&) {
      ++this->selections;
      return true;
    });
  }
  void TearDown() override
  {
    map->RemoveAllTours();
    GuiEnvironment::Context().setRootWindow(nullptr);
    CEGUI::WindowManager::getSingleton().destroyWindow(root);
    CEGUI::WindowManager::getSingleton().cleanDeadPool();
  }

  static int City(const char* name) { return Game::Map::Instance()->CityByName(F::String::FromUtf8(name)); }
  /// A map tour of an instance whose vehicle stands in a city.
  static F::Ptr<Game::MapTour> TourAt(int instanceId, int cityId)
  {
    F::Ptr<Game::Tour> tour = Game::Tour::Create();
    tour->StandAt(MapPosition(cityId));
    return Game::MapTour::CreateForInstance(instanceId, tour, F::String::FromUtf8("B-TX 1"));
  }
  /// Frames of 50 ms until the fades are over.
  void Frames(int count = 10)
  {
    for (int i = 0; i < count; ++i)
    {
      PassMilliseconds(50);
      map->Update();
    }
  }
  int ShownLabels() const
  {
    int shown = 0;
    for (const MapTextItem* label : MapTextItem::All())
      shown += label->state != MapTextItem::LabelHidden ? 1 : 0;
    return shown;
  }

  CEGUI::Window* root = nullptr;
  MapWindow* map = nullptr;
  int selections = 0;
};
} // namespace

TEST_F(MapWindowTest, SelectionFiresOnlyWhenTheSelectedIdChanges)
{
  map->SelectTour(-1);
  EXPECT_EQ(selections, 0);
  map->AddTour(TourAt(11, City("Berlin")));
  map->AddTour(TourAt(12, City("Hamburg")));
  map->SelectTour(11);
  map->SelectTour(11);
  EXPECT_EQ(selections, 1);
  EXPECT_EQ(map->SelectedInstanceId(), 11);
  EXPECT_TRUE(map->FindTour(11)->IsSelected());
  map->SelectTour(99);
  EXPECT_EQ(map->SelectedInstanceId(), -1) << "an instance without a map tour clears the selection";
  EXPECT_EQ(selections, 2);
  EXPECT_FALSE(map->FindTour(11)->IsSelected());
  map->SelectTour(12);
  map->RemoveAllTours();
  EXPECT_EQ(selections, 4) << "removing all tours clears the selection once";
  EXPECT_EQ(MapWindow::NumTours(), 0);
}

TEST_F(MapWindowTest, ATourRegisteredTwiceCountsOnce)
{
  const F::Ptr<Game::MapTour> tour = TourAt(21, City("Berlin"));
  map->AddTour(tour);
  map->ShowTourIcons(false);
  map->AddTour(tour);
  EXPECT_EQ(MapWindow::NumTours(), 1);
  EXPECT_EQ(map->RemoveTour(tour), 1);
  EXPECT_EQ(map->RemoveTour(tour), 0);
}

TEST_F(MapWindowTest, ClickingTheVehicleSelectsAndClickingAgainDeselects)
{
  const int berlin = City("Berlin");
  map->AddTour(TourAt(31, berlin));
  map->ShowCity(berlin);
  const RoutePoint at = Game::Map::Instance()->CityPosition(berlin);
  float px = 0, py = 0;
  map->Navigation().MapToWindow(at.x, at.y, px, py);
  CEGUI::GUIContext& context = GuiEnvironment::Context();
  for (int click = 0; click < 2; ++click)
  {
    context.injectMousePosition(px + 30.0f, py + 5.0f);
    context.injectMouseButtonDown(CEGUI::LeftButton);
    context.injectMouseButtonUp(CEGUI::LeftButton);
  }
  EXPECT_EQ(selections, 2);
  EXPECT_EQ(map->SelectedInstanceId(), -1);
  EXPECT_FALSE(map->TourAtPoint(CEGUI::Vector2f(px + 41.0f, py)).IsValid()) << "40 pixels wide at zoom 1";
  EXPECT_TRUE(map->TourAtPoint(CEGUI::Vector2f(px + 39.0f, py - 12.0f)).IsValid());
  EXPECT_EQ(map->CityAtPoint(CEGUI::Vector2f(px + 5.0f, py + 5.0f)), berlin);
}

TEST_F(MapWindowTest, ARouteOfOneCityShowsOnlyItsLabelWithoutRoadsAtZoomOne)
{
  const int munich = City("München");
  F::Array<MapPosition> stops;
  stops.Append(MapPosition(munich));
  stops.Append(MapPosition(munich));
  map->ShowRoute(stops);
  ASSERT_TRUE(map->RouteTour().IsValid());
  EXPECT_EQ(map->RouteTour()->NumRoutes(), 0);
  EXPECT_EQ(map->Navigation().Applied().z, 1.0f);
  Frames();
  EXPECT_EQ(ShownLabels(), 1);
  EXPECT_EQ(MapTextItem::All()[static_cast<size_t>(munich - 1)]->state, MapTextItem::LabelShown);
  EXPECT_EQ(MapTextItem::All()[static_cast<size_t>(munich - 1)]->Text(), L"MÜNCHEN");
}

// A screen shows a route again when the player clicks its job again: the names stay as they were,
// without dimming, also those of cities that the zoom alone would not name.
TEST_F(MapWindowTest, ARouteShownAgainKeepsItsNamesUndimmed)
{
  F::Array<MapPosition> stops;
  for (const char* city : {"Berlin", "Magdeburg", "Braunschweig", "Nordhausen", "Ansbach", "Berlin"})
    stops.Append(MapPosition(City(city)));
  map->ShowRoute(stops);
  Frames();
  std::vector<const MapTextItem*> shown;
  for (const MapTextItem* label : MapTextItem::All())
    if (label->state == MapTextItem::LabelShown)
      shown.push_back(label);
  ASSERT_TRUE(std::any_of(shown.begin(), shown.end(),
                          [this](const MapTextItem* label) { return label->priority > map->Navigation().LabelThreshold(); }))
    << "a city named for the route alone";
  map->ShowRoute(stops);
  for (int frame = 0; frame < 10; ++frame)
  {
    Frames(1);
    for (const MapTextItem* label : shown)
      ASSERT_EQ(label->Quad()[0].Color.getAlpha(), 255u) << "frame " << frame << ": label " << label->Index();
  }
  std::vector<const MapTextItem*> again;
  for (const MapTextItem* label : MapTextItem::All())
    if (label->state == MapTextItem::LabelShown)
      again.push_back(label);
  EXPECT_EQ(shown, again);
}

TEST_F(MapWindowTest, APlaceTheMapDoesNotKnowIsLeftOutOfTheRoute)
{
  F::Array<MapPosition> stops;
  stops.Append(MapPosition(City("Hamburg")));
  stops.Append(MapPosition(4000));
  stops.Append(MapPosition(City("Bremen")));
  map->ShowRoute(stops);
  EXPECT_EQ(map->RouteTour()->NumRoutes(), 1);
  EXPECT_GT(map->Navigation().Applied().z, 1.0f);
}

TEST_F(MapWindowTest, LabelsFollowTheZoomTargetsThreshold)
{
  Frames();
  // The start view at zoom 4: priorities up to 2.
  int shown = 0;
  for (const MapTextItem* label : MapTextItem::All())
    if (label->state != MapTextItem::LabelHidden)
    {
      EXPECT_LE(label->priority, 2) << label->Index();
      ++shown;
    }
  EXPECT_GT(shown, 5);
  map->ZoomIn();
  Frames(12);
  EXPECT_EQ(map->Navigation().Applied().z, 3.0f);
  map->ForgetLabelCells();
  map->UpdateCityLabels();
  Frames();
  int third = 0;
  for (const MapTextItem* label : MapTextItem::All())
    third += label->state == MapTextItem::LabelShown && label->priority == 3 ? 1 : 0;
  EXPECT_GT(third, 0);
}

// A screen that leaves resets its map; shown again at the same view, its labels come back.
TEST_F(MapWindowTest, LabelsReturnAfterAResetAtTheSameViewInCapitalsWithUmlauts)
{
  Frames();
  const auto shown = [] {
    int n = 0;
    for (const MapTextItem* label : MapTextItem::All())
      n += label->state != MapTextItem::LabelHidden ? 1 : 0;
    return n;
  };
  const int before = shown();
  ASSERT_GT(before, 5);
  map->Reset();
  EXPECT_EQ(0, shown());
  map->UpdateCityLabels();
  Frames();
  EXPECT_EQ(before, shown());
  EXPECT_EQ(L"K\u00d6LN", MapTextItem::All()[static_cast<size_t>(City(u8"Köln") - 1)]->Text());
  EXPECT_EQ(L"STRASSBURG", MapTextItem::All()[static_cast<size_t>(City(u8"Straßburg") - 1)]->Text());
}

TEST_F(MapWindowTest, AResetEndsADragAndATooltipBegunBeforeIt)
{
  const int berlin = City("Berlin");
  map->ShowCity(berlin);
  Frames();
  auto& context = GuiEnvironment::Context();
  const CEGUI::Vector2f middle(500.0f, 350.0f);
  context.injectMousePosition(middle.d_x, middle.d_y);
  ASSERT_EQ(map, context.getWindowContainingMouse());
  map->setTooltipText("BERLIN");
  context.injectMouseButtonDown(CEGUI::LeftButton);
  ASSERT_EQ(MapNavigation::ViewDragging, map->Navigation().state);
  // The screen is left with the button still down: its map is reset.
  map->Reset();
  EXPECT_EQ(MapNavigation::ViewIdle, map->Navigation().state);
  EXPECT_TRUE(map->getTooltipText().empty());
  const MapNavigation::View before = map->Navigation().Applied();
  context.injectMousePosition(middle.d_x - 150.0f, middle.d_y - 100.0f);
  Frames(2);
  EXPECT_EQ(before.x, map->Navigation().Applied().x);
  EXPECT_EQ(before.y, map->Navigation().Applied().y);
  context.injectMouseButtonUp(CEGUI::LeftButton);
}

TEST_F(MapWindowTest, ShownLabelsKeepTheirSpacingInsideTheWindowAndCrowdedOnesReturnWithRoom)
{
  struct Step
  {
    float zoom;
    bool essenShown, dortmundShown;
  };
  // Essen and Dortmund share a display priority; Dortmund comes first in the list. From Essen at
  // the closest zoom out to the whole country and back: Essen's label gives way where the two
  // would come too close, and returns when there is room again.
  const Step steps[] = {{1.0f, true, true}, {2.0f, true, true}, {3.0f, true, true}, {4.0f, false, true},
                        {1.0f, true, true}};
  const int essen = City("Essen"), dortmund = City("Dortmund");
  const auto shown = [](int city) {
    return MapTextItem::All()[static_cast<size_t>(city - 1)]->state != MapTextItem::LabelHidden;
  };
  for (const Step& step : steps)
  {
    // Back to Essen: zoomed out from the city by one step, so that the zoom target moves in too.
    if (step.zoom < map->Navigation().Applied().z || step.zoom == 1.0f)
    {
      map->ShowCity(essen);
      map->ZoomOut();
      Frames(12);
    }
    while (map->Navigation().Applied().z < step.zoom)
    {
      map->ZoomOut();
      Frames(12);
    }
    while (map->Navigation().Applied().z > step.zoom)
    {
      map->ZoomIn();
      Frames(12);
    }
    map->ForgetLabelCells();
    map->UpdateCityLabels();
    Frames();
    ASSERT_EQ(map->Navigation().Applied().z, step.zoom);
    std::vector<irr::core::rectf> boxes;
    for (const MapTextItem* label : MapTextItem::All())
    {
      if (label->state == MapTextItem::LabelHidden)
        continue;
      const irr::video::S3DVertex* quad = label->Quad();
      const float x = (quad[0].Pos.X + quad[1].Pos.X) / 2.0f, y = (quad[0].Pos.Y + quad[2].Pos.Y) / 2.0f;
      const irr::core::rectf box(x - label->Width() / 2.0f, y - MapTextItem::Height / 2.0f,
                                 x + label->Width() / 2.0f, y + MapTextItem::Height / 2.0f);
      EXPECT_TRUE(box.UpperLeftCorner.X >= 0.0f && box.UpperLeftCorner.Y >= 0.0f && box.LowerRightCorner.X <= 1000.0f &&
                  box.LowerRightCorner.Y <= 700.0f)
        << "zoom " << step.zoom << ": label " << label->Index() << " leaves the window";
      for (const irr::core::rectf& other : boxes)
      {
        const float gapX = std::max(other.UpperLeftCorner.X - box.LowerRightCorner.X,
                                    box.UpperLeftCorner.X - other.LowerRightCorner.X);
        const float gapY = std::max(other.UpperLeftCorner.Y - box.LowerRightCorner.Y,
                                    box.UpperLeftCorner.Y - other.LowerRightCorner.Y);
        EXPECT_GE(std::max(gapX, gapY), MapNavigation::LabelSpacing)
          << "zoom " << step.zoom << ": label " << label->Index();
      }
      boxes.push_back(box);
    }
    EXPECT_GT(boxes.size(), 5u) << "zoom " << step.zoom;
    EXPECT_EQ(shown(essen), step.essenShown) << "zoom " << step.zoom;
    EXPECT_EQ(shown(dortmund), step.dortmundShown) << "zoom " << step.zoom;
  }
}

TEST_F(MapWindowTest, TheApplicationsFramesMoveAVisibleMapAndLeaveAHiddenOneAlone)
{
  FrameHost host;
  auto& windows = CEGUI::WindowManager::getSingleton();
  MapWindow* maps[2];
  for (int i = 0; i < 2; ++i)
  {
    maps[i] = static_cast<MapWindow*>(windows.createWindow("TramixLook/MapWindow", i == 0 ? "map_shown" : "map_hidden"));
    maps[i]->setArea(CEGUI::URect(cegui_absdim(0), cegui_absdim(0), cegui_absdim(1000), cegui_absdim(700)));
    root->addChild(maps[i]);
  }
  ASSERT_EQ(host.targets.size(), 2u) << "a map window draws in the application's frames from its creation";
  CEGUI::EventArgs scaled;
  CEGUI::GlobalEventSet::getSingleton().fireEvent(UiScaler::EventScalingFinished, scaled, UiScaler::EventNamespace);
  map->hide();
  for (MapWindow* each : maps)
  {
    each->SetupCities();
    each->ZoomIn();
  }
  maps[1]->hide();
  host.Frames(12);
  EXPECT_EQ(maps[0]->Navigation().Applied().z, 3.0f) << "the frames ran the zoom of the visible map";
  EXPECT_EQ(maps[1]->Navigation().Applied().z, 4.0f) << "a hidden map does not move";
  maps[1]->show();
  host.Frames(12);
  EXPECT_EQ(maps[1]->Navigation().Applied().z, 3.0f) << "shown again, it goes on from where it stood";

  // A screen that runs the update itself in its frame: the drawing that follows does not run it
  // again 50 ms later, so the view stands where the screen's last update put it (0.4 of the zoom).
  maps[0]->ZoomIn();
  for (int frame = 0; frame < 9; ++frame)
  {
    maps[0]->Update();
    host.Frames(1);
  }
  EXPECT_NEAR(maps[0]->Navigation().Applied().z, 2.2f, 0.01f);
  for (MapWindow* each : maps)
    windows.destroyWindow(each);
  windows.cleanDeadPool();
  EXPECT_TRUE(host.targets.empty());
}

TEST_F(MapWindowTest, LabelsMakeRoomForTheVehiclesBesideTheirCitiesAndNeverCoverOne)
{
  const char* const cities[] = {"Essen", "Dortmund", "Duisburg", "Bochum", "Düsseldorf", "Köln", "Wuppertal"};
  int instance = 40;
  for (const char* name : cities)
  {
    ASSERT_GT(City(name), 0) << name;
    map->AddTour(TourAt(instance++, City(name)));
  }
  const auto box = [](const MapTextItem* label) {
    const irr::video::S3DVertex* quad = label->Quad();
    const float x = (quad[0].Pos.X + quad[1].Pos.X) / 2.0f, y = (quad[0].Pos.Y + quad[2].Pos.Y) / 2.0f;
    return irr::core::rectf(x - label->Width() / 2.0f, y - MapTextItem::Height / 2.0f, x + label->Width() / 2.0f,
                            y + MapTextItem::Height / 2.0f);
  };
  map->ShowCity(City("Essen"));
  int besides = 0, shownTotal = 0;
  for (int step = 0; step < 3; ++step)
  {
    if (step > 0)
    {
      map->ZoomOut();
      Frames(12);
    }
    map->ForgetLabelCells();
    map->UpdateCityLabels();
    Frames();
    const std::vector<MapNavigation::LabelBox> plates = map->IconBoxes();
    ASSERT_EQ(plates.size(), std::size(cities));
    std::vector<irr::core::rectf> labels;
    for (const MapTextItem* label : MapTextItem::All())
    {
      if (label->state == MapTextItem::LabelHidden)
        continue;
      const irr::core::rectf at = box(label);
      for (const MapNavigation::LabelBox& plate : plates)
        EXPECT_FALSE(at.isRectCollided(irr::core::rectf(plate.x0, plate.y0, plate.x1, plate.y1)))
          << "zoom " << map->Navigation().Applied().z << ": label " << label->Index() << " under a vehicle";
      for (const irr::core::rectf& other : labels)
        EXPECT_FALSE(at.isRectCollided(other)) << "zoom " << map->Navigation().Applied().z << ": label "
                                               << label->Index();
      labels.push_back(at);
      besides += label->side != MapNavigation::LabelBelow ? 1 : 0;
    }
    shownTotal += static_cast<int>(labels.size());
  }
  EXPECT_GT(shownTotal, 10);
  EXPECT_GT(besides, 0) << "some label stood beside its city rather than be hidden";

  // The vehicles gone, the labels hidden for them come back.
  int shownWith = 0;
  for (const MapTextItem* label : MapTextItem::All())
    shownWith += label->state != MapTextItem::LabelHidden ? 1 : 0;
  map->RemoveAllTours();
  Frames();
  EXPECT_TRUE(map->IconBoxes().empty());
  EXPECT_GT(ShownLabels(), shownWith);
}

TEST_F(MapWindowTest, RegistrationsKeepTheirFullSizeWhenTheViewWidens)
{
  const int berlin = City("Berlin");
  map->AddTour(TourAt(51, berlin));
  map->ShowCity(berlin);
  const RoutePoint at = Game::Map::Instance()->CityPosition(berlin);
  for (const float zoom : {1.0f, 2.0f, 3.0f, 4.0f})
  {
    while (map->Navigation().Applied().z < zoom)
    {
      map->ZoomOut();
      Frames(12);
    }
    ASSERT_EQ(map->Navigation().Applied().z, zoom);
    // The plate the labels keep clear of is as wide as at the closest zoom.
    const std::vector<MapNavigation::LabelBox> plates = map->IconBoxes();
    ASSERT_EQ(plates.size(), 1u);
    EXPECT_FLOAT_EQ(plates[0].x1 - plates[0].x0, 124.0f) << "zoom " << zoom;
    // The plate is clicked where it is drawn.
    float px = 0, py = 0;
    map->Navigation().MapToWindow(at.x, at.y, px, py);
    EXPECT_TRUE(map->TourAtPoint(CEGUI::Vector2f(px + 39.0f, py + 12.0f)).IsValid()) << "zoom " << zoom;
    EXPECT_FALSE(map->TourAtPoint(CEGUI::Vector2f(px + 41.0f, py)).IsValid()) << "zoom " << zoom;
  }
}

namespace
{
struct ScreenSize
{
  int width;
  int height;
};

std::string SizeName(const ::testing::TestParamInfo<ScreenSize>& info)
{
  return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
}

/// Two cities whose route the map shows.
struct Ends
{
  const char* what;
  int from = -1;
  int to = -1;
};

/// The routes that span the shipped map furthest: the two cities farthest apart, and those
/// farthest apart from north to south and from west to east.
std::vector<Ends> LongestRoutes()
{
  const Game::Map* map = Game::Map::Instance();
  Ends farthest{"the farthest cities"}, northSouth{"north to south"}, westEast{"west to east"};
  float distance = 0, height = 0, width = 0;
  for (int a = 1; a <= map->NumCities(); ++a)
    for (int b = a + 1; b <= map->NumCities(); ++b)
    {
      const RoutePoint p = map->CityPosition(a), q = map->CityPosition(b);
      const float dx = std::fabs(p.x - q.x), dy = std::fabs(p.y - q.y);
      const auto keep = [a, b](Ends& ends, float& best, float value) {
        if (value <= best)
          return;
        best = value;
        ends.from = a;
        ends.to = b;
      };
      keep(farthest, distance, std::hypot(dx, dy));
      keep(northSouth, height, dy);
      keep(westEast, width, dx);
    }
  return {farthest, northSouth, westEast};
}

/// The accepted jobs screen's mini-map, laid out as the game lays it out on a screen of a size.
class MiniMapTest : public ::testing::TestWithParam<ScreenSize>
{
protected:
  void SetUp() override
  {
    const ScreenSize size = GetParam();
    GuiEnvironment::SetDisplaySize(static_cast<float>(size.width), static_cast<float>(size.height));
    auto& windows = CEGUI::WindowManager::getSingleton();
    root = windows.loadLayoutFromFile("game.layout");
    GuiEnvironment::Context().setRootWindow(root);
    CEGUI::Window* screen = windows.loadLayoutFromFile("screen11.layout");
    CEGUI::Window* screens = root->getChildRecursive("screen_root");
    screens->addChild(screen);
    // The in-game area shown, as in a running game: the map moves and fades with its frames.
    screens->getParent()->show();
    screen->show();
    UiScaler(size.width, size.height).Rescale(root);
    miniMap = static_cast<MapWindow*>(screen->getChildRecursive("11_map"));
    ASSERT_NE(miniMap, nullptr);
    miniMap->SetupCities();
  }
  void TearDown() override
  {
    GuiEnvironment::Context().setRootWindow(nullptr);
    CEGUI::WindowManager::getSingleton().destroyWindow(root);
    CEGUI::WindowManager::getSingleton().cleanDeadPool();
    GuiEnvironment::SetDisplaySize(1280.0f, 800.0f);
  }

  CEGUI::Window* root = nullptr;
  MapWindow* miniMap = nullptr;
};
} // namespace

// The mini-map beside the planned jobs is small: a route across the country fits only when it may
// zoom out beyond the tour map's widest zoom.
TEST_P(MiniMapTest, TheLongestRoutesShowBothEndsWithTheirNames)
{
  const CEGUI::Sizef size = miniMap->getPixelSize();
  for (const Ends& ends : LongestRoutes())
  {
    ASSERT_GT(ends.from, 0) << ends.what;
    F::Array<MapPosition> stops;
    stops.Append(MapPosition(ends.from));
    stops.Append(MapPosition(ends.to));
    miniMap->ShowRoute(stops);
    const MapNavigation& nav = miniMap->Navigation();
    for (const int city : {ends.from, ends.to})
    {
      const RoutePoint at = Game::Map::Instance()->CityPosition(city);
      const std::string where = std::string(ends.what) + ", " + Game::Map::Instance()->CityName(city).AsCharPtr() +
                                " at zoom " + std::to_string(nav.Applied().z);
      float px = 0, py = 0;
      nav.MapToWindow(at.x, at.y, px, py);
      EXPECT_TRUE(px >= 0.0f && px <= size.d_width && py >= 0.0f && py <= size.d_height)
        << where << ": the city at (" << px << ", " << py << ") in " << size.d_width << " x " << size.d_height;
      const MapTextItem* label = MapTextItem::All()[static_cast<size_t>(city - 1)];
      ASSERT_NE(label->state, MapTextItem::LabelHidden) << where;
      const irr::video::S3DVertex* quad = label->Quad();
      const float x = (quad[0].Pos.X + quad[1].Pos.X) / 2.0f, y = (quad[0].Pos.Y + quad[2].Pos.Y) / 2.0f;
      EXPECT_TRUE(x - label->Width() / 2.0f >= 0.0f && x + label->Width() / 2.0f <= size.d_width &&
                  y - MapTextItem::Height / 2.0f >= 0.0f && y + MapTextItem::Height / 2.0f <= size.d_height)
        << where << ": the label at (" << x << ", " << y << ")";
    }
  }
}

// Two jobs of one tour share its route; the chosen job's pickup and delivery are named before
// the others, even beside a city of higher priority, and whatever the zoom's threshold: after a
// full pass over the labels, and zoomed out as far as the map goes.
TEST_P(MiniMapTest, TheCitiesARouteNamesFirstShowBeforeAllOthersAtAnyThreshold)
{
  const auto city = [](const char* name) { return Game::Map::Instance()->CityByName(F::String::FromUtf8(name)); };
  F::Array<MapPosition> stops;
  for (const char* name : {"Berlin", "Magdeburg", "Braunschweig", "Nordhausen", "Ansbach", "Berlin"})
    stops.Append(MapPosition(city(name)));
  const struct
  {
    const char* when;
    std::function<void(MapWindow*)> act;
  } steps[] = {
    {"shown", [](MapWindow*) {}},
    {"after a full pass",
     [](MapWindow* map) {
       map->ForgetLabelCells();
       map->UpdateCityLabels();
     }},
    {"zoomed out", [](MapWindow* map) { map->ZoomOut(); }},
  };
  const std::vector<int> jobs[] = {{city("Magdeburg"), city("Ansbach")}, {city("Braunschweig"), city("Nordhausen")}};
  for (const std::vector<int>& named : jobs)
  {
    miniMap->ShowRoute(stops, named);
    for (const auto& step : steps)
    {
      step.act(miniMap);
      for (int frame = 0; frame < 12; ++frame)
      {
        PassMilliseconds(50);
        miniMap->Update();
      }
      for (const int id : named)
        EXPECT_EQ(MapTextItem::All()[static_cast<size_t>(id - 1)]->state, MapTextItem::LabelShown)
          << Game::Map::Instance()->CityName(id).AsCharPtr() << " " << step.when << " at zoom "
          << miniMap->Navigation().Applied().z;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(ScreenSizes, MiniMapTest,
                         ::testing::Values(ScreenSize{1024, 768}, ScreenSize{1280, 800}, ScreenSize{1920, 1080}),
                         SizeName);
