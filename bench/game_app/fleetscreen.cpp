// The fleet screen in the game state of a headless game with the real layouts, on a company of 30
// vehicles played for two years by the headless player and loaded from its savegame: switching to
// the fleet up to its refilled view (the first frame after the switch: the fleet queried, the
// grid filled, the first vehicle's partners, drivers, servicing and clip), and beside it the
// switch to the accepted jobs, a landed screen that fills a grid and a combo box the same way.
// Each switch starts from the other screen.
#include "game/db/tramixdb.h"
#include "game/gameplay/company.h"
#include "game/gameplay/gamemanager.h"
#include "game/screens/screenregistry.h"
#include "headless/longrun.h"
#include "support/gameshell.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>

namespace
{
constexpr int Days = 730;

/// The played company's savegame loaded into the game state, made once for the program.
class Setting
{
public:
  Setting()
  {
    if (Headless::BuiltData().empty())
    {
      this->error = "the data build is switched off";
      return;
    }
    const std::string saved = (std::filesystem::temp_directory_path() / "tramix-bench-fleetscreen.sav").string();
    {
      Headless::HeadlessPlayer::Policy policy;
      policy.fleetTarget = 30;
      policy.keepAfloat = true;
      Headless::LongRun run(1, policy);
      if (!run.Started())
      {
        this->error = "no new game";
        return;
      }
      run.PlayDays(Headless::LongRun::DaysFromEnvironment(Days));
      this->motorVehicles = run.Summarize().motorVehicles;
      if (!run.Game().Save(F::Io::URI(F::String::FromUtf8(saved.c_str()))))
      {
        this->error = "the played game was not saved";
        return;
      }
    }
    this->shell = std::make_unique<TestSupport::GameShell>([](TestSupport::ShellHost& host) {
      ScreenRegistry::Link();
      host.Add(new GameState);
    });
    this->shell->SetUp();
    std::filesystem::rename(saved, TestSupport::GameShell::Folder() / "Savegames/Bench.sav");
    F::Ptr<SaveHandle> handle(new SaveHandle);
    handle->Load("Bench");
    TestSupport::ShellHost& host = TestSupport::GameShell::Host();
    this->game = host.State<GameState>("Game");
    this->game->RequestLoadGame(handle);
    host.Switch("Game");
    host.Frame();
    if (!GameState::IsGameRunning())
    {
      this->error = "the played game did not load";
      return;
    }
    // The headless player keeps its company afloat by topping it up; in the game the month's
    // account check would end the measured game at once, so the company starts out in funds.
    TramixDb::Transaction transaction;
    Game::Manager::Instance()->GetCompany().SetAccount(10000000.0f);
  }

  ~Setting()
  {
    if (this->shell)
    {
      if (GameState::IsGameRunning())
        this->game->EndGame();
      this->shell->TearDown();
    }
  }

  std::string error;
  int motorVehicles = 0;
  std::unique_ptr<TestSupport::GameShell> shell;
  GameState* game = nullptr;
};

Setting* Played(benchmark::State& state)
{
  static Setting setting;
  if (!setting.error.empty())
  {
    state.SkipWithError(setting.error.c_str());
    return nullptr;
  }
  return &setting;
}

/// Switches from the other screen to the screen and draws its first frame.
void SwitchTo(benchmark::State& state, int group, int sub, int otherGroup, int otherSub)
{
  Setting* played = Played(state);
  if (played == nullptr)
    return;
  TestSupport::ShellHost& host = TestSupport::GameShell::Host();
  const F::Ptr<InGameScreen> target = played->game->FindScreen(group, sub);
  const F::Ptr<InGameScreen> other = played->game->FindScreen(otherGroup, otherSub);
  for (auto _ : state)
  {
    state.PauseTiming();
    played->game->SwitchScreen(other, -1, F::Ptr<F::RefCounted>());
    state.ResumeTiming();
    played->game->SwitchScreen(target, -1, F::Ptr<F::RefCounted>());
    host.Frame();
  }
  state.counters["fleet rows"] = TramixDb::Instance()->Data(TableId::VehiclesFleet)->Values()->NumRows();
  state.counters["motor vehicles"] = played->motorVehicles;
}

void SwitchToTheFleet(benchmark::State& state) { SwitchTo(state, 2, 0, 1, 1); }
void SwitchToTheAcceptedJobs(benchmark::State& state) { SwitchTo(state, 1, 1, 2, 0); }
} // namespace

BENCHMARK(SwitchToTheFleet)->Unit(benchmark::kMillisecond);
BENCHMARK(SwitchToTheAcceptedJobs)->Unit(benchmark::kMillisecond);
