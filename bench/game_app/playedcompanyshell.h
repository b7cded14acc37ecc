#pragma once
// The screens' benchmarks: a company of 30 vehicles played for two years by the headless player,
// saved and loaded into the game state of a headless game with the real layouts (the game shell
// of the tests). Made once per program, on the first benchmark that asks for it.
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

namespace Bench
{
class PlayedCompany
{
public:
  static constexpr int Days = 730;

  PlayedCompany()
  {
    if (Headless::BuiltData().empty())
    {
      this->error = "the data build is switched off";
      return;
    }
    const std::string saved = (std::filesystem::temp_directory_path() / "tramix-bench-playedcompany.sav").string();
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
    {
      TramixDb::Transaction transaction;
      Game::Manager::Instance()->GetCompany().SetAccount(10000000.0f);
    }
  }

  ~PlayedCompany()
  {
    if (this->shell)
    {
      if (GameState::IsGameRunning())
        this->game->EndGame();
      this->shell->TearDown();
    }
  }

  /// The program's played company, or nothing (the benchmark skipped with the reason).
  static PlayedCompany* Get(benchmark::State& state)
  {
    static PlayedCompany played;
    if (!played.error.empty())
    {
      state.SkipWithError(played.error.c_str());
      return nullptr;
    }
    return &played;
  }

  /// Switches from the screen `from` to the screen `to` ({group, sub}) and draws the first frame,
  /// the switch away untimed.
  static void MeasureSwitch(benchmark::State& state, int fromGroup, int fromSub, int toGroup, int toSub)
  {
    PlayedCompany* played = Get(state);
    if (played == nullptr)
      return;
    TestSupport::ShellHost& host = TestSupport::GameShell::Host();
    const F::Ptr<InGameScreen> target = played->game->FindScreen(toGroup, toSub);
    const F::Ptr<InGameScreen> other = played->game->FindScreen(fromGroup, fromSub);
    for (auto _ : state)
    {
      state.PauseTiming();
      played->game->SwitchScreen(other, -1, F::Ptr<F::RefCounted>());
      state.ResumeTiming();
      played->game->SwitchScreen(target, -1, F::Ptr<F::RefCounted>());
      host.Frame();
    }
    state.counters["motor vehicles"] = played->motorVehicles;
  }

  std::string error;
  int motorVehicles = 0;
  std::unique_ptr<TestSupport::GameShell> shell;
  GameState* game = nullptr;
};
} // namespace Bench
