// Benchmarks of the game's window under a virtual X server (Xvfb, Mesa's llvmpipe):
// - the whole game process from its start to its first drawn frame, and to its main menu (wall
//   time): once with the splash skipped by keys as a player does, which can be no faster than
//   its two pictures of a second each, and once with the splash switched off in the settings
//   ([game] skipsplash), the figure the game's start is held to;
// - one frame of the root layout's menu at the game's 120 fps cap (CPU time per frame);
// - one frame of a screen full of grid rows, the table the in-game screens are made of.
#include "framework/io/iodevice.h"
#include "gameprocess.h"
#include "game/gui/gridview.h"
#include "game/gui/textitem.h"
#include "game/gui/uiscaler.h"
#include "game/gui/uiutil.h"

#include <CEGUI/CEGUI.h>
#include <CEGUI/RendererModules/Irrlicht/Renderer.h>
#include <benchmark/benchmark.h>
#include <chrono>
#include <fstream>
#include <sstream>
#include <irrlicht.h>
#include <string>
#include <thread>

namespace
{
const std::string Build = TRAMIX_BUILD_DIR;

/// The whole game process from its start with a fresh home folder, its settings the shipped
/// ones with [game] skipsplash as given, until its log has a line starting with the text. With
/// keys, a space bar is pressed every 300 ms, as a player skips the splash pictures as soon as
/// they let him.
void StartUntilLogLine(benchmark::State& state, const std::string& line, bool keys, bool skipSplash = false)
{
  for (auto _ : state)
  {
    BenchSupport::GameProcess game(Build);
    if (!game.WriteSettings({{"skipsplash", skipSplash ? "true" : "false"}}))
    {
      state.SkipWithError("no settings template with [game] skipsplash in the build folder");
      break;
    }
    const auto start = std::chrono::steady_clock::now();
    game.Start();
    const bool seen = game.WaitForLines(line, 1, keys ? "space" : nullptr, std::chrono::seconds(60));
    const auto end = std::chrono::steady_clock::now();
    if (!seen)
    {
      state.SkipWithError(("no log line '" + line + "'").c_str());
      break;
    }
    state.SetIterationTime(std::chrono::duration<double>(end - start).count());
  }
}

void StartToFirstFrame(benchmark::State& state) { StartUntilLogLine(state, "First frame drawn", false); }
BENCHMARK(StartToFirstFrame)->Iterations(5)->UseManualTime()->Unit(benchmark::kMillisecond);

/// To the main menu: the splash skipped by keys, then the loading of the sounds, layouts and
/// pictures.
void StartToMainMenu(benchmark::State& state) { StartUntilLogLine(state, "State 'MainMenu' entered.", true); }
BENCHMARK(StartToMainMenu)->Iterations(5)->UseManualTime()->Unit(benchmark::kMillisecond);

/// To the main menu with the splash switched off: the loading comes first.
void StartToMainMenuWithoutSplash(benchmark::State& state)
{
  StartUntilLogLine(state, "State 'MainMenu' entered.", false, true);
}
BENCHMARK(StartToMainMenuWithoutSplash)->Iterations(5)->UseManualTime()->Unit(benchmark::kMillisecond);

/// The engine device and the GUI with the skin and the root layout's main menu, as the game
/// shows it after loading.
class MenuWindow
{
public:
  MenuWindow()
  {
    BenchSupport::Display();
    io = new F::Io::IoDevice;
    io->Open();
    irr::SIrrlichtCreationParameters params;
    params.DriverType = irr::video::EDT_OPENGL;
    params.WindowSize = irr::core::dimension2du(1280, 800);
    params.Bits = 32;
    params.Stencilbuffer = true;
    params.LoggingLevel = irr::ELL_NONE;
    device = irr::createDeviceEx(params);
    if (device == nullptr)
      return;
    logger = new CEGUI::DefaultLogger;
    logger->setLogFilename("/dev/null");
    CEGUI::IrrlichtRenderer::bootstrapSystem(*device);
    const std::string gui = Build + "/stage/gui/";
    UiUtil::SetResourceGroupDirectories(F::String::FromUtf8(gui.c_str()));
    UiUtil::SetDefaultResourceGroups();
    UiUtil::RegisterWidgets();
    CEGUI::SchemeManager::getSingleton().createFromFile("TramixLook.scheme");
    UiUtil::LoadFontDefinitions(F::Io::URI(F::String::FromUtf8((gui + "fonts/fonts.xml").c_str())));
    CEGUI::GUIContext& context = CEGUI::System::getSingleton().getDefaultGUIContext();
    context.setDefaultFont("Default");
    context.getMouseCursor().setDefaultImage("TramixLook/MouseArrow");
    CEGUI::Window* root = CEGUI::WindowManager::getSingleton().loadLayoutFromFile("game.layout");
    context.setRootWindow(root);
    UiScaler(1280, 800).Rescale(root);
    UiUtil::FindWindow("menu_root")->setVisible(true);
  }
  ~MenuWindow()
  {
    if (device == nullptr)
      return;
    CEGUI::IrrlichtRenderer::destroySystem();
    delete logger;
    device->closeDevice();
    device->run();
    device->drop();
    io->Close();
  }
  bool Frame()
  {
    if (!device->run())
      return false;
    CEGUI::System::getSingleton().injectTimePulse(1.0f / 120);
    CEGUI::System::getSingleton().getDefaultGUIContext().injectTimePulse(1.0f / 120);
    irr::video::IVideoDriver* driver = device->getVideoDriver();
    driver->beginScene(true, true, irr::video::SColor(0));
    CEGUI::System::getSingleton().renderAllGUIContexts();
    return driver->endScene();
  }
  irr::IrrlichtDevice* device = nullptr;

private:
  F::Ptr<F::Io::IoDevice> io;
  CEGUI::Logger* logger = nullptr;
};

void MenuFrameAtTheCap(benchmark::State& state)
{
  MenuWindow window;
  if (window.device == nullptr)
  {
    state.SkipWithError("no OpenGL device");
    return;
  }
  const auto budget = std::chrono::microseconds(1000000 / 120);
  for (auto _ : state)
  {
    const auto start = std::chrono::steady_clock::now();
    if (!window.Frame())
    {
      state.SkipWithError("the frame failed");
      break;
    }
    // The rest of the frame's budget passes asleep, as under the game's cap.
    std::this_thread::sleep_until(start + budget);
  }
}
BENCHMARK(MenuFrameAtTheCap)->Iterations(600)->Unit(benchmark::kMicrosecond);

/// The window test's table layout over the menu, its grid filled with a screen of rows: seven
/// text columns, more rows than fit, so that both scroll bars show.
void GridFrame(benchmark::State& state)
{
  MenuWindow window;
  if (window.device == nullptr)
  {
    state.SkipWithError("no OpenGL device");
    return;
  }
  std::ifstream file(std::string(TRAMIX_SOURCE_DIR) + "/tests/window/widgets-grid.layout");
  std::stringstream text;
  text << file.rdbuf();
  CEGUI::Window* layout = CEGUI::WindowManager::getSingleton().loadLayoutFromString(
      CEGUI::String(reinterpret_cast<const CEGUI::utf8*>(text.str().c_str())));
  CEGUI::System::getSingleton().getDefaultGUIContext().setRootWindow(layout);
  auto* grid = static_cast<CEGUI::GridView*>(layout->getChild("jobs_grid"));
  constexpr unsigned Columns = 7;
  constexpr unsigned Rows = 60;
  for (unsigned c = 0; c < Columns; ++c)
    grid->insertColumn("Spalte " + CEGUI::PropertyHelper<unsigned>::toString(c), c,
                       CEGUI::UDim(1.0f / Columns, 0), c);
  for (unsigned r = 0; r < Rows; ++r)
  {
    const unsigned row = grid->addRow(r);
    for (unsigned c = 0; c < Columns; ++c)
    {
      const std::string cell = "Zeile " + std::to_string(r) + ", Spalte " + std::to_string(c) + ": Würzburg";
      grid->setItem(CEGUI::GridRef(row, c),
                    UiUtil::CreateTextItem(F::String::FromUtf8(cell.c_str()), r, Alignment::Left));
    }
  }
  grid->setItemSelectState(true, 3, 0);
  for (auto _ : state)
  {
    // Each frame draws the rows anew, as after a refill or a scroll.
    grid->invalidate();
    if (!window.Frame())
    {
      state.SkipWithError("the frame failed");
      break;
    }
  }
}
BENCHMARK(GridFrame)->Iterations(300)->Unit(benchmark::kMicrosecond);
} // namespace
