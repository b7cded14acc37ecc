// The tour and dispatch screens in the game state of a headless game with the real layouts, on a
// company of 30 vehicles played for two years by the headless player and loaded from its
// savegame: switching to each screen, and to the occupancy calendar beside them, up to its
// refilled view (the first frame after the switch), and one frame of the tour screen at the
// fastest speed with the fleet on the road (the game manager's update, the information bar, the
// map and the tour view): CPU time per frame against the 16.7 ms of 60 frames a second.
#include "game/db/tramixdb.h"
#include "game/gameplay/company.h"
#include "game/gameplay/gamemanager.h"
#include "game/screens/screen00.h"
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
using TourScreen = class Screen00;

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
    const std::string saved = (std::filesystem::temp_directory_path() / "tramix-bench-tourscreens.sav").string();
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

/// Switches from the other screen (group, sub) to the screen and draws its first frame.
void SwitchBetween(benchmark::State& state, int group, int sub, int otherGroup, int otherSub)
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
  state.counters["motor vehicles"] = played->motorVehicles;
}

/// Switches from the other one of the tour and dispatch screens (group 0, sub `sub`).
void SwitchTo(benchmark::State& state, int sub) { SwitchBetween(state, 0, sub, 0, 1 - sub); }

void SwitchToTheTourScreen(benchmark::State& state) { SwitchTo(state, 0); }
void SwitchToTheDispatchScreen(benchmark::State& state) { SwitchTo(state, 1); }
/// The occupancy calendar from the dispatch screen: the motor vehicles listed, the first one's
/// five weeks painted and its first day's jobs, drivers, servicing and stations filled.
void SwitchToTheCalendarScreen(benchmark::State& state) { SwitchBetween(state, 2, 1, 0, 1); }

void TourScreenFrameAtTheFastestSpeed(benchmark::State& state)
{
  Setting* played = Played(state);
  if (played == nullptr)
    return;
  TestSupport::ShellHost& host = TestSupport::GameShell::Host();
  played->game->SwitchScreen(played->game->FindScreen(0, 0), -1, F::Ptr<F::RefCounted>());
  auto* tour = static_cast<TourScreen*>(played->game->FindScreen(0, 0).Get());
  tour->SetSpeed(Game::Manager::SpeedVeryFast);
  // A tour selected, so that the view is refilled and its position written every frame.
  tour->OnInput([] {
    irr::SEvent key{};
    key.EventType = irr::EET_KEY_INPUT_EVENT;
    key.KeyInput.Key = irr::KEY_NEXT;
    key.KeyInput.PressedDown = true;
    return key;
  }());
  // Frames until the fleet is on the road (a game saved in the evening starts its tours in the
  // morning).
  const F::DateTime start = Game::Manager::Instance()->Now();
  for (int i = 0; i < 20000 && Game::Manager::Instance()->ActiveInstanceIds().Size() < played->motorVehicles / 2; ++i)
    host.Frame();
  state.counters["warm-up game hours"] =
    static_cast<double>((Game::Manager::Instance()->Now() - start).Ticks()) / static_cast<double>(F::TimeSpan::TicksPerHour);
  int64_t running = 0;
  for (auto _ : state)
  {
    host.Frame();
    running += Game::Manager::Instance()->ActiveInstanceIds().Size();
  }
  state.counters["running tours"] = static_cast<double>(running) / static_cast<double>(state.iterations());
  state.counters["motor vehicles"] = played->motorVehicles;
}
} // namespace

BENCHMARK(SwitchToTheTourScreen)->Unit(benchmark::kMillisecond);
BENCHMARK(SwitchToTheDispatchScreen)->Unit(benchmark::kMillisecond);
BENCHMARK(SwitchToTheCalendarScreen)->Unit(benchmark::kMillisecond);
BENCHMARK(TourScreenFrameAtTheFastestSpeed)->Unit(benchmark::kMillisecond);
