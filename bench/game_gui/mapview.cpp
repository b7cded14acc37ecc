// Benchmarks of the map view: one tile decoded by the game's decoder beside libjpeg's own decode
// of the same file; and, in a real window (the program needs an X display, e.g. xvfb-run), the
// frames of a zoom over all levels and a frame with a screen full of city names and 30 vehicles.
#include "framework/io/iodevice.h"
#include "framework/io/memorystream.h"
#include "framework/threading/threadpool.h"
#include "game/gameplay/map.h"
#include "game/gameplay/maptour.h"
#include "game/gameplay/tour.h"
#include "game/gui/mapwindow/maploader.h"
#include "game/gui/mapwindow/maptextitem.h"
#include "game/gui/mapwindow/mapwindow.h"
#include "game/gui/uiscaler.h"
#include "game/gui/uiutil.h"
#include "game/jpeg/jpegdecode.h"
#include "headless/headlessgame.h"

#include <CEGUI/CEGUI.h>
#include <CEGUI/RendererModules/Irrlicht/Renderer.h>
#include <benchmark/benchmark.h>
#include <irrlicht.h>
#include <jpeglib.h>

#include <algorithm>
#include <chrono>
#include <clocale>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace
{
const std::string Stage = TRAMIX_BUILT_DATA;
/// A tile of the finest level in the middle of Germany: roads, towns and relief.
const std::string TilePath = Stage + "map/6-17-17.jpg";

std::string ReadFile(const std::string& path)
{
  std::ifstream file(path, std::ios::binary);
  std::stringstream bytes;
  bytes << file.rdbuf();
  return bytes.str();
}

class TileSink : public F::ImageData
{
public:
  TileSink() : pixels(MapLoader::TileBytes) {}
  bool SetSize(int w, int h) override { return w == 256 && h == 256 && ImageData::SetSize(w, h); }
  const uint8_t* GetData() const override { return pixels.data(); }
  uint8_t* GetData() override { return pixels.data(); }
  std::vector<uint8_t> pixels;
};

void DecodeTileOurs(benchmark::State& state)
{
  const std::string bytes = ReadFile(TilePath);
  F::Ptr<F::Io::IoDevice> io(new F::Io::IoDevice);
  io->Open();
  F::Ptr<F::Io::Stream> stream(new F::Io::MemoryStream);
  stream->SetAccessMode(F::Io::Stream::ReadWriteAccess);
  stream->Open();
  stream->Write(bytes.data(), static_cast<int>(bytes.size()));
  TileSink sink;
  for (auto _ : state)
  {
    stream->Seek(0, F::Io::Stream::Begin);
    if (!DecodeJpeg(stream, &sink))
    {
      state.SkipWithError("the tile did not decode");
      break;
    }
    benchmark::DoNotOptimize(sink.pixels.data());
  }
  stream->Close();
  io->Close();
}
BENCHMARK(DecodeTileOurs)->Unit(benchmark::kMicrosecond);

void DecodeTileLibjpeg(benchmark::State& state)
{
  const std::string bytes = ReadFile(TilePath);
  std::vector<uint8_t> pixels(MapLoader::TileBytes);
  for (auto _ : state)
  {
    jpeg_decompress_struct info = {};
    jpeg_error_mgr errors = {};
    info.err = jpeg_std_error(&errors);
    jpeg_create_decompress(&info);
    jpeg_mem_src(&info, reinterpret_cast<const unsigned char*>(bytes.data()), static_cast<unsigned long>(bytes.size()));
    jpeg_read_header(&info, TRUE);
    info.out_color_space = JCS_RGB;
    jpeg_start_decompress(&info);
    while (info.output_scanline < info.output_height)
    {
      JSAMPROW row = pixels.data() + info.output_scanline * 768;
      jpeg_read_scanlines(&info, &row, 1);
    }
    jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
    benchmark::DoNotOptimize(pixels.data());
  }
}
BENCHMARK(DecodeTileLibjpeg)->Unit(benchmark::kMicrosecond);

float clockMs = 0.0f;
float Clock() { return clockMs; }

/// The main thread's CPU time: the map's own work per frame, without the rasteriser's threads of a
/// software OpenGL and the pool's decoding.
double CpuMilliseconds()
{
  timespec now{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return now.tv_sec * 1e3 + now.tv_nsec / 1e6;
}

/// A headless game and a map window of 1024 x 768 in a real window; null device without a display.
class MapScreen
{
public:
  MapScreen()
  {
    if (std::getenv("DISPLAY") == nullptr)
      return;
    std::setlocale(LC_CTYPE, "C.UTF-8");
    game = std::make_unique<Headless::HeadlessGame>();
    if (!game->NewGame())
      return;
    pool = new F::Threading::ThreadPool;
    F::Io::IoDevice::Instance()->SetThreadPool(pool);
    irr::SIrrlichtCreationParameters params;
    params.DriverType = irr::video::EDT_OPENGL;
    params.WindowSize = irr::core::dimension2du(1280, 800);
    params.Bits = 24;
    params.LoggingLevel = irr::ELL_NONE;
    device = irr::createDeviceEx(params);
    if (device == nullptr)
      return;
    logger = new CEGUI::DefaultLogger;
    logger->setLogFilename("/dev/null");
    CEGUI::IrrlichtRenderer::bootstrapSystem(*device);
    UiUtil::SetResourceGroupDirectories(F::String::FromUtf8((Stage + "gui/").c_str()));
    UiUtil::SetDefaultResourceGroups();
    UiUtil::RegisterWidgets();
    CEGUI::SchemeManager::getSingleton().createFromFile("TramixLook.scheme");
    MapWindow::SetEngine(device, F::String::FromUtf8(Stage.c_str()));
    MapWindow::SetTimeSource(Clock);
    auto& windows = CEGUI::WindowManager::getSingleton();
    CEGUI::Window* root = windows.createWindow("DefaultWindow", "bench_root");
    CEGUI::System::getSingleton().getDefaultGUIContext().setRootWindow(root);
    map = static_cast<MapWindow*>(windows.createWindow("TramixLook/MapWindow", "bench_map"));
    map->setArea(CEGUI::URect(cegui_absdim(128), cegui_absdim(16), cegui_absdim(1152), cegui_absdim(784)));
    map->setProperty("TileBufferCount", "8");
    root->addChild(map);
    CEGUI::EventArgs scaled;
    CEGUI::GlobalEventSet::getSingleton().fireEvent(UiScaler::EventScalingFinished, scaled, UiScaler::EventNamespace);
    map->SetupCities();
  }
  ~MapScreen()
  {
    if (device == nullptr)
      return;
    map->RemoveAllTours();
    CEGUI::IrrlichtRenderer::destroySystem();
    delete logger;
    device->closeDevice();
    device->run();
    device->drop();
    pool->Shutdown();
  }
  /// One frame of 16 ms: the map's update and drawing, the GUI, the buffer swap.
  bool Frame()
  {
    clockMs += 16.0f;
    if (!device->run())
      return false;
    map->Update();
    irr::video::IVideoDriver* driver = device->getVideoDriver();
    driver->beginScene(true, true, irr::video::SColor(0));
    map->RenderToTarget();
    CEGUI::System::getSingleton().renderAllGUIContexts();
    return driver->endScene();
  }
  /// Frames until the view's tiles are in.
  void Settle()
  {
    for (int i = 0; i < 2000 && (map->Loader()->NumJobs() > 0 || !map->Loader()->Wanted().empty()); ++i)
      Frame();
    for (int i = 0; i < 30; ++i)
      Frame();
  }

  std::unique_ptr<Headless::HeadlessGame> game;
  irr::IrrlichtDevice* device = nullptr;
  MapWindow* map = nullptr;

private:
  F::Ptr<F::Threading::ThreadPool> pool;
  CEGUI::Logger* logger = nullptr;
};

MapScreen& Screen()
{
  static MapScreen screen;
  return screen;
}

void Report(benchmark::State& state, std::vector<double>& frames)
{
  if (frames.empty())
    return;
  std::sort(frames.begin(), frames.end());
  state.counters["median_ms"] = frames[frames.size() / 2];
  state.counters["worst_ms"] = frames.back();
}

/// The zoom buttons pressed from the closest level out to the whole country: every frame of the
/// animations, with the tiles loading behind them.
void ZoomOutOverAllLevels(benchmark::State& state)
{
  MapScreen& screen = Screen();
  if (screen.device == nullptr)
  {
    state.SkipWithError("needs an X display with OpenGL (e.g. xvfb-run)");
    return;
  }
  std::vector<double> frames;
  for (auto _ : state)
  {
    state.PauseTiming();
    screen.map->ShowCity(Game::Map::Instance()->CityByName(F::String::FromUtf8("Kassel")));
    screen.Settle();
    state.ResumeTiming();
    int count = 0;
    for (int step = 0; step < 4; ++step)
    {
      screen.map->ZoomOut();
      do
      {
        const double start = CpuMilliseconds();
        screen.Frame();
        frames.push_back(CpuMilliseconds() - start);
        ++count;
      } while (screen.map->Navigation().state == MapNavigation::ViewZooming);
    }
    state.counters["frames"] = count;
  }
  Report(state, frames);
}
BENCHMARK(ZoomOutOverAllLevels)->Iterations(3)->Unit(benchmark::kMillisecond);

/// The closest zoom over the Ruhr: every city name of the screen shown, and 30 vehicles.
void LabelsAndThirtyVehicles(benchmark::State& state)
{
  MapScreen& screen = Screen();
  if (screen.device == nullptr)
  {
    state.SkipWithError("needs an X display with OpenGL (e.g. xvfb-run)");
    return;
  }
  Game::Map* gameMap = Game::Map::Instance();
  const int centre = gameMap->CityByName(F::String::FromUtf8("Essen"));
  screen.map->ShowCity(centre);
  screen.map->ForgetLabelCells();
  screen.map->UpdateCityLabels();
  for (int n = 0; n < 30; ++n)
  {
    F::Ptr<Game::Tour> tour = Game::Tour::Create();
    tour->StandAt(MapPosition(centre));
    screen.map->AddTour(Game::MapTour::CreateForInstance(5000 + n, tour, F::String::FromFormat("E-TX %d", n + 1)));
  }
  screen.Settle();
  int shown = 0;
  for (const MapTextItem* label : MapTextItem::All())
    shown += label->state == MapTextItem::LabelShown ? 1 : 0;
  std::vector<double> frames;
  for (auto _ : state)
  {
    const double start = CpuMilliseconds();
    screen.Frame();
    frames.push_back(CpuMilliseconds() - start);
  }
  state.counters["labels"] = shown;
  state.counters["vehicles"] = MapWindow::NumTours();
  Report(state, frames);
  screen.map->RemoveAllTours();
}
BENCHMARK(LabelsAndThirtyVehicles)->Iterations(300)->Unit(benchmark::kMicrosecond);
} // namespace
