// The window test's map: a headless game whose running tours register with a map window, drawn
// in a real window by the engine and the GUI. Three pictures go to the folder named on the
// command line: the start view of Germany ("map-germany.png"), a city at the closest zoom with
// the names around it ("map-city.png") and two running tours with their routes and vehicles
// ("map-tours.png"). The map's clock is the test's own: 50 ms per frame. Each settled view is
// also drawn from the tiles kept in their layer and with the tiles drawn straight into the
// target: the pictures must be the same, and frames that change nothing must not draw the tiles
// again. Then the vehicles drive on without their routes: frames that draw only what moved must
// show what the whole target shows. Last a map of the job screens' size: two jobs of one tour
// chosen in turn, the second again, no job, an offer and the same offer again ("map-jobs.png",
// "map-offer.png"): each chosen job's pickup and delivery carry their names, and frames drawn in
// parts show what the whole target shows.
#include "framework/io/iodevice.h"
#include "game/app/irrfilesystem.h"
#include "framework/threading/threadpool.h"
#include "game/gameplay/instance.h"
#include "game/gameplay/map.h"
#include "game/gui/mapwindow/maploader.h"
#include "game/gui/mapwindow/maptextitem.h"
#include "game/gui/mapwindow/mapwindow.h"
#include "game/gui/uiscaler.h"
#include "game/gui/uiutil.h"
#include "headless/longrun.h"
#include "support/backbuffer.h"

#include <CEGUI/CEGUI.h>
#include <CEGUI/RendererModules/Irrlicht/Renderer.h>
#include <irrlicht.h>

#include <algorithm>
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

/// Frames drawn, those drawn in parts, and of these the ones that show what the whole target
/// shows.
struct Comparison
{
  int frames = 0;
  int parts = 0;
  int same = 0;
};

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
    Comparison frames;
    for (int step = 0; step < steps; ++step)
    {
      run.Game().Advance(F::TimeSpan(0, 0, 10, 0));
      this->Compare(frames);
    }
    std::printf("mapview: vehicles followed over %d frames, %d drawn in parts, %d of them as when drawn whole\n",
                frames.frames, frames.parts, frames.same);
    return frames.parts > 0 && frames.same == frames.parts;
  }

  /// Frames while the view chosen last settles, each drawn in parts compared as Compare does;
  /// then whether the names of the cities `named` are shown, and seen in the last frame, which
  /// is kept as a picture when one is named.
  bool ShowsNames(const std::string& what, const std::vector<int>& named, const std::string& picture,
                  Comparison& frames)
  {
    this->map->Loader()->LoadAllNow();
    std::vector<unsigned char> pixels;
    for (int frame = 0; frame < 10; ++frame)
      pixels = this->Compare(frames);
    bool seen = !pixels.empty();
    std::string names;
    for (const MapTextItem* label : MapTextItem::All())
    {
      const bool wanted = std::find(named.begin(), named.end(), label->Index() + 1) != named.end();
      const bool shown = label->state == MapTextItem::LabelShown && this->Lettered(pixels, *label);
      if (shown)
        names += std::string(names.empty() ? "" : ", ") + Game::Map::Instance()->CityName(label->Index() + 1).AsCharPtr();
      seen = seen && (shown || !wanted);
    }
    std::printf("mapview: %s: names %s%s\n", what.c_str(), names.c_str(), seen ? "" : ", NOT ITS OWN");
    if (!picture.empty())
      this->Draw(picture);
    return seen;
  }

private:
  /// One frame as the application draws it and, where it drew only parts of the target, the
  /// same moment drawn whole: counted in `frames`. The frame's pixels.
  std::vector<unsigned char> Compare(Comparison& frames)
  {
    const std::vector<unsigned char> drawn = this->DrawAndRead(true);
    ++frames.frames;
    std::vector<CEGUI::Rectf> areas;
    this->map->AddChangedAreas(areas);
    if (areas.empty())
      return drawn;
    ++frames.parts;
    // Straight into the target, the tiles draw all of it; the clock stands, so nothing moves.
    MapWindow::SetTileLayerKept(false);
    const std::vector<unsigned char> whole = this->DrawAndRead(false);
    MapWindow::SetTileLayerKept(true);
    frames.same += !drawn.empty() && drawn == whole ? 1 : 0;
    return drawn;
  }

  /// Whether the back buffer's pixels show the label's lettering where its quad lies: white
  /// letters in their black outline.
  bool Lettered(const std::vector<unsigned char>& pixels, const MapTextItem& label) const
  {
    const irr::core::dimension2du screen = this->device->getVideoDriver()->getScreenSize();
    if (pixels.size() < static_cast<size_t>(screen.Width) * screen.Height * 4)
      return false;
    // The map's image is drawn pixel for pixel at the window's place.
    const CEGUI::Rectf outer = this->map->getUnclippedOuterRect().get();
    const irr::video::S3DVertex* quad = label.Quad();
    const float x = outer.left() + (quad[0].Pos.X + quad[1].Pos.X) / 2.0f;
    const float y = outer.top() + (quad[0].Pos.Y + quad[2].Pos.Y) / 2.0f;
    const int x0 = std::max(0, static_cast<int>(x - label.Width() / 2.0f));
    const int x1 = std::min(static_cast<int>(screen.Width), static_cast<int>(x + label.Width() / 2.0f));
    const int y0 = std::max(0, static_cast<int>(y - MapTextItem::Height / 2.0f));
    const int y1 = std::min(static_cast<int>(screen.Height), static_cast<int>(y + MapTextItem::Height / 2.0f));
    int white = 0, black = 0;
    for (int row = y0; row < y1; ++row)
      for (int column = x0; column < x1; ++column)
      {
        // Bottom row first, four bytes (B, G, R, A) each.
        const unsigned char* p = &pixels[(static_cast<size_t>(screen.Height - 1 - row) * screen.Width + column) * 4];
        white += p[0] >= 250 && p[1] >= 250 && p[2] >= 250 ? 1 : 0;
        black += p[0] <= 60 && p[1] <= 60 && p[2] <= 60 ? 1 : 0;
      }
    return white >= 20 && black >= 20;
  }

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

/// The accepted jobs' and the offers' map as their screens show it, in a window of their map's
/// size: a tour from Berlin of two jobs, Magdeburg to Ansbach and Braunschweig to Nordhausen
/// (too close to Magdeburg for both names), each chosen in turn and the second again; the screen
/// left and no job chosen (the home city alone, its name fading in); an offer from home and back,
/// chosen and clicked again.
bool ChoosesJobs(irr::IrrlichtDevice* device, MapWindow* map, const std::string& shots)
{
  map->show();
  map->SetupCities();
  Frames frames(device, map);
  const auto city = [](const char* name) { return Game::Map::Instance()->CityByName(F::String::FromUtf8(name)); };
  const auto stops = [&city](std::initializer_list<const char*> names) {
    F::Array<MapPosition> positions;
    for (const char* name : names)
      positions.Append(MapPosition(city(name)));
    return positions;
  };
  const F::Array<MapPosition> tour = stops({"Berlin", "Magdeburg", "Braunschweig", "Nordhausen", "Ansbach", "Berlin"});
  const F::Array<MapPosition> offer = stops({"Berlin", "Braunschweig", "Nordhausen", "Berlin"});
  const std::vector<int> first{city("Magdeburg"), city("Ansbach")};
  const std::vector<int> second{city("Braunschweig"), city("Nordhausen")};
  map->ShowTourIcons(false);
  Comparison counts;
  bool ok = true;
  map->ShowRoute(tour, first);
  ok = frames.ShowsNames("job Magdeburg - Ansbach", first, "", counts) && ok;
  map->ShowRoute(tour, second);
  ok = frames.ShowsNames("job Braunschweig - Nordhausen", second, "", counts) && ok;
  map->ShowRoute(tour, second);
  ok = frames.ShowsNames("the same job again", second, shots + "map-jobs.png", counts) && ok;
  map->Reset();
  map->ShowCity(city("Berlin"));
  ok = frames.ShowsNames("no job", {city("Berlin")}, "", counts) && ok;
  map->ShowRoute(offer, second);
  ok = frames.ShowsNames("offer Braunschweig - Nordhausen", second, "", counts) && ok;
  map->ShowRoute(offer, second);
  ok = frames.ShowsNames("the same offer again", second, shots + "map-offer.png", counts) && ok;
  std::printf("mapview: jobs chosen over %d frames, %d drawn in parts, %d of them as when drawn whole\n", counts.frames,
              counts.parts, counts.same);
  return ok && counts.parts > 0 && counts.same == counts.parts;
}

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
  map->hide();
  ok = ChoosesJobs(device, static_cast<MapWindow*>(root->getChild("map_jobs")), shots) && ok;

  Game::Map::Instance()->SetView(nullptr);
  context.setRootWindow(nullptr);
  CEGUI::WindowManager::getSingleton().destroyWindow(root);
  CEGUI::WindowManager::getSingleton().cleanDeadPool();
  CEGUI::IrrlichtRenderer::destroySystem();
  device->drop();
  pool->Shutdown();
  return ok ? 0 : 1;
}
