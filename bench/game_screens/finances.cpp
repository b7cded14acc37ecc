// The finances in the game state of a headless game with the real layouts, on a company of 30
// vehicles played for two years by the headless player and loaded from its savegame: switching
// to the finances up to their first frame (budget panel and statement filled), beside the switch
// to the statistics of the same panel group; and the statement's refill on its own, beside the
// private statement's.
#include "game/db/tramixdb.h"
#include "game/gameplay/company.h"
#include "game/gameplay/gamemanager.h"
#include "game/screens/screen40.h"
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
// The title's string id shares the class's name and hides it.
using FinancesScreen = class Screen40;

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
    const std::string saved = (std::filesystem::temp_directory_path() / "tramix-bench-finances.sav").string();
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
    // Funds for every offer of the budget panel, and no game over at the month's account check.
    {
      TramixDb::Transaction transaction;
      Game::Manager::Instance()->GetCompany().SetAccount(10000000.0f);
    }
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

/// Switches from the other screen of panel group 4 to the screen (sub `sub`) and draws its first
/// frame.
void SwitchTo(benchmark::State& state, int sub)
{
  Setting* played = Played(state);
  if (played == nullptr)
    return;
  TestSupport::ShellHost& host = TestSupport::GameShell::Host();
  const F::Ptr<InGameScreen> target = played->game->FindScreen(4, sub);
  const F::Ptr<InGameScreen> other = played->game->FindScreen(4, 1 - sub);
  for (auto _ : state)
  {
    state.PauseTiming();
    played->game->SwitchScreen(other, -1, F::Ptr<F::RefCounted>());
    state.ResumeTiming();
    played->game->SwitchScreen(target, -1, F::Ptr<F::RefCounted>());
    host.Frame();
  }
}

/// Builds the view of the tab on the shown finances.
void Refill(benchmark::State& state, int tab)
{
  Setting* played = Played(state);
  if (played == nullptr)
    return;
  played->game->SwitchScreen(played->game->FindScreen(4, 0), -1, F::Ptr<F::RefCounted>());
  auto* screen = static_cast<FinancesScreen*>(played->game->FindScreen(4, 0).Get());
  for (auto _ : state)
    screen->IsTabEnabled(tab);
}

void SwitchToTheFinances(benchmark::State& state) { SwitchTo(state, 0); }
void SwitchToTheStatistics(benchmark::State& state) { SwitchTo(state, 1); }
void CompanyStatementRefill(benchmark::State& state) { Refill(state, 0); }
void PrivateStatementRefill(benchmark::State& state) { Refill(state, 2); }
BENCHMARK(SwitchToTheFinances)->Unit(benchmark::kMillisecond);
BENCHMARK(SwitchToTheStatistics)->Unit(benchmark::kMillisecond);
BENCHMARK(CompanyStatementRefill)->Unit(benchmark::kMicrosecond);
BENCHMARK(PrivateStatementRefill)->Unit(benchmark::kMicrosecond);
} // namespace
