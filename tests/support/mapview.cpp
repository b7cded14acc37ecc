// The window test's map: a headless game whose running tours register with a map window, drawn
// in a real window by the engine and the GUI. Three pictures go to the folder named on the
// command line: the start view of Germany ("map-germany.png"), a city at the closest zoom with
// the names around it ("map-city.png") and two running tours with their routes and vehicles
// ("map-tours.png"). The map's clock is the test's own: 50 ms per frame. Each settled view is
// also drawn from the tiles kept in their layer and with the tiles drawn straight into the
// target: the pictures must be the same, and frames that change nothing must not draw the tiles
// again. Last the vehicles drive on without their routes: frames that draw only what moved must
// show what the whole target shows.
#include "framework/io/iodevice.h"
#include "game/app/irrfilesystem.h"
#include "framework/threading/threadpool.h"
#include "game/gameplay/instance.h"
#include "game/gameplay/map.h"
#include "game/gui/mapwindow/maploader.h"
#include "game/gui/mapwindow/mapwindow.h"
#include "game/gui/uiscaler.h"
#include "game/gui/uiutil.h"
#include "headless/longrun.h"
#include "support/backbuffer.h"

#include <CEGUI/CEGUI.h>
#include <CEGUI/RendererModules/Irrlicht/Renderer.h>
#include <irrlicht.h>

#include <clocale>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace
{
float clockMs = 0.0f;
float Clock() { return clockMs; }


class Frames
{
public:
  Frames(irr::IrrlichtDevice* device, MapWindow* map) : device(device), map(map) {}

  /// Draws frames until the tiles of the view are in and the fades are over, then one more
  /// into the picture.
  bool Settle(const std::string& picture)
  {
    int quiet = 0;
    for (int frame = 0; frame < 2000 && this->device->run(); ++frame)
    {
      const MapLoader* loader = this->map->Loader();
      const bool loading = loader->NumJobs() > 0 || !loader->Wanted().empty();
      quiet = loading ? 0 : quiet + 1;
      // Nine quiet frames of 50 ms: every fade of 400 ms has ended.
      if (this->Draw(quiet == 10 ? picture : std::string()))
        return this->KeepsTheTiles(picture);
    }
    std::fprintf(stderr, "mapview: the view did not settle for %s\n", picture.c_str());
    return false;
  }

  /// Vehicles on their way, ten game minutes a frame, without routes: a frame draws into the
  /// target only where sprites changed, and the window must then show what the target drawn
  /// whole at the same moment shows.
  bool FollowsTheVehicles(Headless::LongRun& run, int steps)
  {
    int parts = 0, same = 0;
    for (int step = 0; step < steps; ++step)
    {
      run.Game().Advance(F::TimeSpan(0, 0, 10, 0));
      const std::vector<unsigned char> drawn = this->DrawAndRead(true);
      std::vector<CEGUI::Rectf> areas;
      this->map->AddChangedAreas(areas);
      if (areas.empty())
        continue;
      ++parts;
      // Straight into the target, the tiles draw all of it; the clock stands, so nothing moves.
      MapWindow::SetTileLayerKept(false);
      const std::vector<unsigned char> whole = this->DrawAndRead(false);
      MapWindow::SetTileLayerKept(true);
      same += !drawn.empty() && drawn == whole ? 1 : 0;
    }
    std::printf("mapview: vehicles followed over %d frames, %d drawn in parts, %d of them as when drawn whole\n", steps,
                parts, same);
    return parts > 0 && same == parts;
  }

private:
  /// The settled view drawn twice more from the tiles kept in their layer, then with the tiles
  /// drawn straight into the target: the pictures must be the same, and the kept tiles not
  /// drawn again.
  bool KeepsTheTiles(const std::string& picture)
  {
    const int draws = MapWindow::TileLayerDraws();
    std::vector<unsigned char> kept;
    for (int frame = 0; frame < 2; ++frame)
      kept = this->DrawAndRead();
    const bool notRedrawn = MapWindow::TileLayerDraws() == draws;
    MapWindow::SetTileLayerKept(false);
    const std::vector<unsigned char> direct = this->DrawAndRead();
    MapWindow::SetTileLayerKept(true);
    const bool same = !kept.empty() && kept == direct;
    std::printf("mapview: %s: tiles kept over unchanged frames: %s, same picture as drawn straight: %s\n",
                picture.c_str(), notRedrawn ? "yes" : "NO", same ? "yes" : "NO");
    return notRedrawn && same;
  }

  std::vector<unsigned char> DrawAndRead(bool clockRuns = true)
  {
    std::vector<unsigned char> pixels;
    if (!this->device->run())
      return pixels;
    this->Begin(clockRuns);
    pixels = TestSupport::ReadBackBuffer(this->device->getVideoDriver());
    this->device->getVideoDriver()->endScene();
    return pixels;
  }

  void Begin(bool clockRuns = true)
  {
    if (clockRuns)
    {
      clockMs += 50.0f;
      CEGUI::System::getSingleton().injectTimePulse(0.05f);
      CEGUI::System::getSingleton().getDefaultGUIContext().injectTimePulse(0.05f);
    }
    irr::video::IVideoDriver* driver = this->device->getVideoDriver();
    driver->beginScene(true, true, irr::video::SColor(255, 0, 0, 0));
    // As the application's frame does: the map updates and draws itself as its render target.
    this->map->RenderToTarget();
    CEGUI::System::getSingleton().renderAllGUIContexts();
  }

  bool Draw(const std::string& picture)
  {
    this->Begin();
    irr::video::IVideoDriver* driver = this->device->getVideoDriver();
    const bool written = !picture.empty() && TestSupport::WriteBackBuffer(driver, picture.c_str());
    if (written)
      std::printf("mapview: %s at zoom %.2f, %d tours, %d frames drawn\n", picture.c_str(),
                  this->map->Navigation().Applied().z, MapWindow::NumTours(), this->map->DrawnFrames());
    driver->endScene();
    return written;
  }

  irr::IrrlichtDevice* device;
  MapWindow* map;
};

F::Array<MapPosition> StopsOf(int instanceId)
{
  const Game::Instance instance(instanceId);
  return instance.IsValid() ? instance.Route().Positions() : F::Array<MapPosition>();
}
} // namespace

int main(int argc, char** argv)
{
  if (argc != 3)
  {
    std::fprintf(stderr, "usage: mapview <layout> <folder for the pictures>\n");
    return 2;
  }
  const std::string shots = std::string(argv[2]) + "/";
  // The game decodes its texts as UTF-8 and writes city names in capitals with the C library.
  std::setlocale(LC_CTYPE, "C.UTF-8");
  Headless::HeadlessPlayer::Policy policy;
  policy.keepAfloat = true;
  Headless::LongRun run(7, policy);
  if (!run.Started())
    return 1;
  const std::string data = Headless::BuiltData();
  F::Ptr<F::Threading::ThreadPool> pool(new F::Threading::ThreadPool);
  F::Io::IoDevice::Instance()->SetThreadPool(pool);

  irr::IrrlichtDevice* device = irr::createDevice(irr::video::EDT_OPENGL, irr::core::dimension2du(1280, 800), 24);
  if (device == nullptr)
    return 1;
  device->setWindowCaption(L"Der Tramix 5 - Karte");
  // As the game does: the engine reads the map's fonts and images from the mounted archives.
  device->getFileSystem()->addFileArchive(new F::IrrFileSystem(device->getFileSystem()));
  CEGUI::Exception::setStdErrEnabled(false);
  CEGUI::IrrlichtRenderer::bootstrapSystem(*device);
  UiUtil::SetResourceGroupDirectories(F::String::FromUtf8((data + "gui/").c_str()));
  UiUtil::SetDefaultResourceGroups();
  UiUtil::RegisterWidgets();
  CEGUI::SchemeManager::getSingleton().createFromFile("TramixLook.scheme");
  UiUtil::LoadFontDefinitions(F::Io::URI(F::String::FromUtf8((data + "gui/fonts/fonts.xml").c_str())));
  CEGUI::GUIContext& context = CEGUI::System::getSingleton().getDefaultGUIContext();
  context.setDefaultFont("Default");
  MapWindow::SetEngine(device, F::String::FromUtf8(data.c_str()));
  MapWindow::SetTimeSource(Clock);

  std::ifstream file(argv[1]);
  std::stringstream text;
  text << file.rdbuf();
  CEGUI::Window* root = CEGUI::WindowManager::getSingleton().loadLayoutFromString(
    CEGUI::String(reinterpret_cast<const CEGUI::utf8*>(text.str().c_str())));
  context.setRootWindow(root);
  auto* map = static_cast<MapWindow*>(root->getChild("map_view"));
  // What the UI scaler announces once the layouts have their final size.
  CEGUI::EventArgs scaled;
  CEGUI::GlobalEventSet::getSingleton().fireEvent(UiScaler::EventScalingFinished, scaled, UiScaler::EventNamespace);
  map->SetupCities();
  Game::Map::Instance()->SetView(map->View());

  // The company's trucks take the road; the view then shows at least two of them.
  run.PlayDays(3);
  for (int hour = 0; hour < 96 && MapWindow::NumTours() < 2; ++hour)
    run.Game().Advance(F::TimeSpan(0, 1, 0, 0));
  std::printf("mapview: %d running tours on the map\n", MapWindow::NumTours());
  Frames frames(device, map);
  bool ok = MapWindow::NumTours() >= 2;

  map->SetupCities();
  map->ShowTourIcons(false);
  ok = frames.Settle(shots + "map-germany.png") && ok;

  int city = Game::Map::Instance()->CityByName(F::String::FromUtf8("Düsseldorf"));
  if (city < 1)
    city = 1;
  map->ShowCity(city);
  map->ForgetLabelCells();
  map->UpdateCityLabels();
  ok = frames.Settle(shots + "map-city.png") && ok;

  if (MapWindow::NumTours() >= 2)
  {
    const int first = MapWindow::TourByIndex(0)->InstanceId();
    const int second = MapWindow::TourByIndex(1)->InstanceId();
    map->ShowTourIcons(true);
    map->FocusTour(first);
    map->SelectTour(second);
    F::Array<MapPosition> both = StopsOf(first);
    const F::Array<MapPosition> more = StopsOf(second);
    for (int i = 0; i < more.Size(); ++i)
      both.Append(more[i]);
    map->FitView(both);
    ok = frames.Settle(shots + "map-tours.png") && ok;
    map->FocusTour(-1);
    map->SelectTour(-1);
    ok = frames.FollowsTheVehicles(run, 24) && ok;
  }

  Game::Map::Instance()->SetView(nullptr);
  context.setRootWindow(nullptr);
  CEGUI::WindowManager::getSingleton().destroyWindow(root);
  CEGUI::WindowManager::getSingleton().cleanDeadPool();
  CEGUI::IrrlichtRenderer::destroySystem();
  device->drop();
  pool->Shutdown();
  return ok ? 0 : 1;
}
