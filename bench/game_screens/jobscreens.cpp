// Switching to the job offers and to the accepted jobs in a company of 30 trucks played for
// two years by the headless player: the time from the switch to the refilled screen (offers or
// jobs queried, grid filled, the tours that could take the selected job planned, map and texts
// set), in the game state with the game's layouts in a GUI without a window. Beside them the
// switch to a screen without behaviour of its own, the floor that every switch costs.
#include "framework/io/uri.h"
#include "game/app/savegame/savegamemanager.h"
#include "game/gui/gridview.h"
#include "game/gameplay/gamemanager.h"
#include "game/screens/screenhandler.h"
#include "game/screens/screenregistry.h"
#include "game/states/gamestate.h"
#include "headless/longrun.h"
#include "support/gameshell.h"
#include "support/tempfolder.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

namespace
{
constexpr int Days = 730;
constexpr int Trucks = 30;

/// The game state running the played company, made once for every benchmark of the program.
GameState* PlayedGame(benchmark::State& state)
{
  // Kept to the end of the program: the GUI's singletons go first at exit.
  static TestSupport::GameShell* shell = nullptr;
  static TestSupport::TempFolder* folder = nullptr;
  static bool tried = false;
  if (!tried)
  {
    tried = true;
    if (!Headless::BuiltData().empty())
    {
      folder = new TestSupport::TempFolder;
      const std::string saved = *folder / "Played.sav";
      {
        Headless::HeadlessPlayer::Policy policy;
        policy.fleetTarget = Trucks;
        policy.keepAfloat = true;
        Headless::LongRun run(1, policy);
        if (run.Started())
        {
          run.PlayDays(Days);
          run.Game().Manager().Save(F::Io::URI(F::String::FromUtf8(saved.c_str())));
          run.Game().EndGame();
        }
      }
      if (std::filesystem::exists(saved))
      {
        shell = new TestSupport::GameShell([](TestSupport::ShellHost& host) {
          ScreenRegistry::Link();
          host.Add(new GameState);
        });
        shell->SetUp();
        std::filesystem::copy_file(saved, TestSupport::GameShell::Folder() / "Savegames/Played.sav");
        SavegameManager::Instance()->Refresh();
        TestSupport::ShellHost& host = TestSupport::GameShell::Host();
        GameState* game = host.State<GameState>(GameState::Name.AsCharPtr());
        if (!SavegameManager::Instance()->Handles().IsEmpty())
        {
          game->RequestLoadGame(SavegameManager::Instance()->Handles()[0]);
          host.Switch(GameState::Name);
          host.Frame();
        }
        // Made after the shell's own statics, so gone before them at exit: the game ends and
        // the shell is taken down while the GUI still exists.
        static const struct Ender
        {
          ~Ender()
          {
            if (GameState::IsGameRunning())
              TestSupport::GameShell::Host().State<GameState>(GameState::Name.AsCharPtr())->EndGame();
            shell->TearDown();
          }
        } ender;
      }
    }
  }
  GameState* game = shell != nullptr ? TestSupport::GameShell::Host().State<GameState>(GameState::Name.AsCharPtr()) : nullptr;
  if (game == nullptr || game->GetSubState() != GameState::Running)
  {
    state.SkipWithError("no played game: the data build is switched off or the savegame did not load");
    return nullptr;
  }
  return game;
}

/// One switch to the screen of the ordinal per iteration, from the applicants' stand-in
/// (switched to untimed).
GameState* Switches(benchmark::State& state, int ordinal)
{
  GameState* game = PlayedGame(state);
  if (game == nullptr)
    return nullptr;
  const F::Ptr<InGameScreen> target = game->Screens()[ordinal];
  const F::Ptr<InGameScreen> other = game->Screens()[8];
  for (auto _ : state)
  {
    state.PauseTiming();
    game->SwitchScreen(other, -1, F::Ptr<F::RefCounted>());
    state.ResumeTiming();
    game->SwitchScreen(target, -1, F::Ptr<F::RefCounted>());
  }
  return game;
}

void JobScreen(benchmark::State& state, int ordinal)
{
  GameState* game = Switches(state, ordinal);
  if (game == nullptr)
    return;
  const auto* screen = static_cast<const ScreenHandler*>(game->Screens()[ordinal].Get());
  state.counters["rows"] =
    static_cast<double>(static_cast<const CEGUI::GridView*>(GetGridWindow(screen))->getRowCount());
  state.counters["trucks"] = Trucks;
}

void SwitchToJobOffers(benchmark::State& state) { JobScreen(state, 2); }
void SwitchToAcceptedJobs(benchmark::State& state) { JobScreen(state, 3); }
/// The floor: the switch to the finances' stand-in, which fills nothing.
void SwitchToPlainScreen(benchmark::State& state) { Switches(state, 9); }
BENCHMARK(SwitchToJobOffers)->Unit(benchmark::kMillisecond);
BENCHMARK(SwitchToAcceptedJobs)->Unit(benchmark::kMillisecond);
BENCHMARK(SwitchToPlainScreen)->Unit(benchmark::kMillisecond);
} // namespace
