// The game's menus as a player uses them, the whole game as a process under a virtual X server
// (Xvfb, Mesa's llvmpipe), wall time from the player's input to the next drawn frame:
// - a new game, from Enter in the filled new-game form to the first in-game frame (the new game
//   created, saved at once under its default name, and all screens loaded);
// - a company played for two years with 30 vehicles by the headless player: loaded with the
//   main menu's "Weiterspielen", and saved with "Speichern" in the menu of the running game.
// Each iteration is a new game process with a fresh profile; the splash and loading before the
// main menu are not timed. The end of each measure is the game's "Screenshot ... taken" line for
// a screenshot key pressed with the input, so every figure holds one screenshot's writing too;
// ScreenshotInTheGame measures that alone.
#include "gameprocess.h"
#include "playedsavegame.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <iterator>
#include <string>
#include <thread>

namespace
{
const std::string Build = TRAMIX_BUILD_DIR;
const char* const Screenshot = "Screenshot '";

double Seconds(std::chrono::steady_clock::time_point start)
{
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

/// The game started and led to its main menu; with a savegame, that one in its profile first.
bool ToMainMenu(BenchSupport::GameProcess& game, const std::string& savegame)
{
  if (!savegame.empty())
  {
    std::filesystem::create_directories(game.Profile() + "Savegames");
    std::filesystem::copy_file(savegame, game.Profile() + "Savegames/" + std::filesystem::path(savegame).filename().string());
  }
  game.Start();
  if (!game.WaitForLine("State 'MainMenu' entered.", "space"))
    return false;
  // The mouse away from the entries, as a player's would be.
  game.Xdo("mousemove --window %1 1000 700");
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  return true;
}

/// Presses the screenshot key once the state is entered (its count-th time), and waits for the
/// picture: the frame drawn after the state's first frame has done its work.
bool NextFrameAfterState(BenchSupport::GameProcess& game, const std::string& state, int count)
{
  const int shots = BenchSupport::LogLines(game.Log(), Screenshot);
  if (!game.WaitForLines("State '" + state + "' entered.", count))
    return false;
  game.Xdo("key --window %1 Print");
  return game.WaitForLines(Screenshot, shots + 1);
}

/// The running game loaded from the main menu's first entry ("Weiterspielen").
bool LoadFromMainMenu(BenchSupport::GameProcess& game) { return game.Click(640, 310) && NextFrameAfterState(game, "Game", 1); }

void NewGameToFirstFrame(benchmark::State& state)
{
  for (auto _ : state)
  {
    BenchSupport::GameProcess game(Build);
    if (!ToMainMenu(game, std::string()) || !game.Click(640, 332) || !game.WaitForLine("State 'NewGame' entered."))
    {
      state.SkipWithError("no new-game form");
      break;
    }
    game.Click(640, 330);
    game.Xdo("type --window %1 --delay 20 'Spedition Bench'");
    game.Xdo("key --window %1 Tab");
    game.Xdo("type --window %1 --delay 20 'Anna Bench'");
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    const auto start = std::chrono::steady_clock::now();
    game.Xdo("key --window %1 Return");
    if (!NextFrameAfterState(game, "Game", 1))
    {
      state.SkipWithError("the new game did not start");
      break;
    }
    state.SetIterationTime(Seconds(start));
  }
}
BENCHMARK(NewGameToFirstFrame)->Iterations(3)->UseManualTime()->Unit(benchmark::kMillisecond);

/// The two-year game continued from the main menu of a new game process; the seconds from the
/// click to the next drawn frame. False, with the benchmark skipped, when that failed.
bool StartTwoYearGame(benchmark::State& state, BenchSupport::GameProcess& game, double& seconds)
{
  static const std::string savegame = BenchSupport::TwoYearSavegame(Build);
  if (savegame.empty())
  {
    state.SkipWithError("the two-year game could not be played and saved");
    return false;
  }
  if (!ToMainMenu(game, savegame))
  {
    state.SkipWithError("no main menu");
    return false;
  }
  const auto start = std::chrono::steady_clock::now();
  if (!LoadFromMainMenu(game))
  {
    state.SkipWithError("the savegame did not load");
    return false;
  }
  seconds = Seconds(start);
  return true;
}

void LoadTwoYearGame(benchmark::State& state)
{
  for (auto _ : state)
  {
    BenchSupport::GameProcess game(Build);
    double seconds = 0.0;
    if (!StartTwoYearGame(state, game, seconds))
      break;
    state.SetIterationTime(seconds);
  }
}
BENCHMARK(LoadTwoYearGame)->Iterations(3)->UseManualTime()->Unit(benchmark::kMillisecond);

/// Escape, "Spiel speichern", and "Speichern" on the new row of the save menu.
void SaveTwoYearGame(benchmark::State& state)
{
  for (auto _ : state)
  {
    BenchSupport::GameProcess game(Build);
    double loading = 0.0;
    if (!StartTwoYearGame(state, game, loading))
      break;
    game.Xdo("key --window %1 Escape");
    if (!game.WaitForLines("State 'MainMenu' entered.", 2) || !game.Click(640, 332) ||
        !game.WaitForLine("State 'LoadSave' entered."))
    {
      state.SkipWithError("no save menu");
      break;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    const int shots = BenchSupport::LogLines(game.Log(), Screenshot);
    const int saved = static_cast<int>(std::distance(std::filesystem::directory_iterator(game.Profile() + "Savegames"),
                                                     std::filesystem::directory_iterator()));
    game.Xdo("mousemove --window %1 346 566");
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    const auto start = std::chrono::steady_clock::now();
    // The save runs in the button's handler: the key's picture is of a frame after it.
    game.Xdo("click 1");
    game.Xdo("key --window %1 Print");
    if (!game.WaitForLines(Screenshot, shots + 1))
    {
      state.SkipWithError("no frame after the save");
      break;
    }
    state.SetIterationTime(Seconds(start));
    const int now = static_cast<int>(std::distance(std::filesystem::directory_iterator(game.Profile() + "Savegames"),
                                                   std::filesystem::directory_iterator()));
    if (now != saved + 1)
    {
      state.SkipWithError("the save menu wrote no savegame");
      break;
    }
  }
}
BENCHMARK(SaveTwoYearGame)->Iterations(3)->UseManualTime()->Unit(benchmark::kMillisecond);

/// The screenshot key alone in the loaded two-year game: what every figure above holds besides
/// the work it measures.
void ScreenshotInTheGame(benchmark::State& state)
{
  BenchSupport::GameProcess game(Build);
  double loading = 0.0;
  if (!StartTwoYearGame(state, game, loading))
    return;
  for (auto _ : state)
  {
    const int shots = BenchSupport::LogLines(game.Log(), Screenshot);
    const auto start = std::chrono::steady_clock::now();
    game.Xdo("key --window %1 Print");
    if (!game.WaitForLines(Screenshot, shots + 1))
    {
      state.SkipWithError("no screenshot");
      break;
    }
    state.SetIterationTime(Seconds(start));
  }
}
BENCHMARK(ScreenshotInTheGame)->Iterations(5)->UseManualTime()->Unit(benchmark::kMillisecond);
} // namespace
