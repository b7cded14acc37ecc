#pragma once
// The two-year company of 30 vehicles loaded into the game state of the game shell (a real game
// in the GUI without a window, with the game's layouts): the one setting of the benchmarks of the
// running game and its screens, made once per program. A benchmark may ask for the ten-year
// company instead, which is then loaded in its place, as a player loads another savegame.
// A loaded game runs only the tours planned before it was saved, and nobody plans new ones; so a
// benchmark that wants the fleet on the road has the headless player go on making its evening
// decisions in the loaded game until nine in ten of its trucks are on the road.
#include "framework/time/timespan.h"
#include "game/db/gamecolumns.h"
#include "game/db/liverows.h"
#include "game/db/tramixdb.h"
#include "game/gameplay/company.h"
#include "game/gameplay/gamemanager.h"
#include "game/gameplay/vehicle.h"
#include "game/screens/screen00.h"
#include "game/screens/screenregistry.h"
#include "game/states/gamestate.h"
#include "headless/headlessplayer.h"
#include "playedsavegame.h"
#include "support/gameshell.h"

#include <CEGUI/CEGUI.h>
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <thread>

namespace BenchSupport
{
// The title's string id shares the class's name and hides it.
using TourScreen = class Screen00;

/// A frame of the game at 60 frames a second.
const F::TimeSpan FrameAt60(F::TimeSpan::TicksPerSecond / 60);

/// A field of /proc/self/status given in kB ("VmHWM", "VmRSS"), in MB; 0 when it is missing.
inline double StatusMegabytes(const char* field)
{
  std::ifstream status("/proc/self/status");
  const std::string key = std::string(field) + ":";
  for (std::string line; std::getline(status, line);)
    if (line.compare(0, key.size(), key) == 0)
      return std::strtod(line.c_str() + key.size(), nullptr) / 1024.0;
  return 0.0;
}

/// The played companies the benchmarks load.
enum class Company
{
  TwoYears,
  TenYears
};

class PlayedFleet
{
public:
  /// The program's one game with a played company, made the first time with the two-year one.
  static PlayedFleet& Shared()
  {
    static PlayedFleet fleet;
    return fleet;
  }
  /// The shared game with the company loaded; null, with the benchmark skipped for the reason,
  /// when there is none.
  static PlayedFleet* Get(benchmark::State& state, Company company = Company::TwoYears)
  {
    PlayedFleet& fleet = Shared();
    if (fleet.shell && fleet.company != company)
      fleet.Load(company);
    if (!fleet.error.empty())
    {
      state.SkipWithError(fleet.error.c_str());
      return nullptr;
    }
    return &fleet;
  }
  /// The shared game with the company loaded and its fleet on the road; null, with the benchmark
  /// skipped, when there is none.
  static PlayedFleet* GetOnTheRoad(benchmark::State& state, Company company = Company::TwoYears)
  {
    PlayedFleet* fleet = Get(state, company);
    if (fleet != nullptr)
      fleet->PutOnTheRoad();
    return fleet;
  }
  /// Why there is no played company; empty when there is one.
  const std::string& Error() const { return this->error; }

  ~PlayedFleet()
  {
    if (!this->shell)
      return;
    if (GameState::IsGameRunning())
      this->game->EndGame();
    this->shell->TearDown();
  }

  GameState& Game() { return *this->game; }
  /// The game state's screen of the panel group and sub.
  F::Ptr<InGameScreen> Screen(int group, int sub) const { return this->game->FindScreen(group, sub); }
  int MotorVehicles() const { return this->motorVehicles; }
  /// The game hours the fleet took to get on the road.
  double WarmUpHours() const { return this->warmUpHours; }
  static int RunningTours() { return static_cast<int>(Game::Manager::Instance()->ActiveInstanceIds().Size()); }

  /// One update of the application, then the GUI drawn (into the null renderer).
  static void Frame()
  {
    TestSupport::GameShell::Host().Frame();
    CEGUI::System::getSingleton().renderAllGUIContexts();
  }

  /// Per iteration the other screen untimed (with its own drawn frame when `drawOther`), then the
  /// switch to the target up to its drawn frame.
  void MeasureSwitches(benchmark::State& state, const F::Ptr<InGameScreen>& target, const F::Ptr<InGameScreen>& other,
                       bool drawOther = false)
  {
    for (auto _ : state)
    {
      state.PauseTiming();
      this->game->SwitchScreen(other, -1, F::Ptr<F::RefCounted>());
      if (drawOther)
        Frame();
      state.ResumeTiming();
      this->game->SwitchScreen(target, -1, F::Ptr<F::RefCounted>());
      Frame();
    }
  }

  /// Frames drawn until the image window shows an image (a photo that the image loader's workers
  /// load); a photo that never loads ends the wait after a bound, not the program.
  static int64_t FramesUntilShown(const CEGUI::Window& image)
  {
    int64_t frames = 0;
    while (image.getProperty("Image").empty() && frames < 100000)
    {
      Frame();
      ++frames;
      std::this_thread::yield();
    }
    return frames;
  }

  /// The tour screen current and running at the fastest speed.
  TourScreen& RunTourScreen()
  {
    this->game->SwitchScreen(this->game->FindScreen(0, 0), -1, F::Ptr<F::RefCounted>());
    auto& tour = static_cast<TourScreen&>(*this->game->FindScreen(0, 0));
    tour.SetSpeed(Game::Manager::SpeedVeryFast);
    return tour;
  }

  /// Puts nine in ten of the trucks on the road, the first time only.
  void PutOnTheRoad()
  {
    if (this->warmedUp)
      return;
    this->warmedUp = true;
    this->warmUpHours = this->RunUntilOnTheRoad(this->motorVehicles * 9 / 10, 14);
  }

private:
  /// Runs the tour screen a game hour per frame, the player deciding each evening after the
  /// offers' refresh, until at least `tours` tours run or `days` game days have passed; then the
  /// game's own factor of the fastest speed again, at 60 frames a second, on another screen, so
  /// that the game pauses. The game hours it took.
  double RunUntilOnTheRoad(int tours, int days)
  {
    TestSupport::ShellHost& host = TestSupport::GameShell::Host();
    Game::Manager& manager = *Game::Manager::Instance();
    const int ownFactor = manager.GlobalsRow().GetInt(Attr::SpeedVeryFast);
    SetVeryFastFactor(Game::Manager::MaxSpeedFactor);
    host.frameTime = F::TimeSpan::FromMilliseconds(100);
    this->RunTourScreen();
    const F::DateTime start = manager.Now();
    const F::TimeSpan eveningTime(0, 19, 1, 0);
    F::DateTime evening = manager.Now().Date() + eveningTime;
    if (manager.Now() >= evening)
      evening = evening + F::TimeSpan(1, 0, 0, 0);
    while (RunningTours() < tours && manager.Now() < start + F::TimeSpan(days, 0, 0, 0) && !manager.IsGameOver())
    {
      host.Frame();
      if (manager.Now() >= evening)
      {
        this->player->PlayEvening();
        evening = evening + F::TimeSpan(1, 0, 0, 0);
      }
    }
    SetVeryFastFactor(ownFactor);
    host.frameTime = FrameAt60;
    this->game->SwitchScreen(this->game->FindScreen(0, 1), -1, F::Ptr<F::RefCounted>());
    return static_cast<double>((manager.Now() - start).Ticks()) / static_cast<double>(F::TimeSpan::TicksPerHour);
  }

  PlayedFleet()
  {
    if (Headless::BuiltData().empty())
    {
      this->error = "the data build is switched off";
      return;
    }
    this->shell = std::make_unique<TestSupport::GameShell>([](TestSupport::ShellHost& host) {
      ScreenRegistry::Link();
      host.Add(new GameState);
    });
    this->shell->SetUp();
    TestSupport::ShellHost& host = TestSupport::GameShell::Host();
    this->game = host.State<GameState>(GameState::Name.AsCharPtr());
    host.Switch(GameState::Name);
    this->Load(Company::TwoYears);
  }

  /// Ends the game that runs and loads the company's savegame, made first when it is missing.
  void Load(Company wanted)
  {
    const bool tenYears = wanted == Company::TenYears;
    this->company = wanted;
    this->error.clear();
    this->player.reset();
    this->motorVehicles = 0;
    this->warmedUp = false;
    this->warmUpHours = 0.0;
    if (GameState::IsGameRunning())
      this->game->EndGame();
    const std::string saved = tenYears ? TenYearSavegame(TRAMIX_BUILD_DIR) : TwoYearSavegame(TRAMIX_BUILD_DIR);
    const std::string what = tenYears ? "the ten-year game" : "the two-year game";
    if (saved.empty())
    {
      this->error = what + " could not be played and saved";
      return;
    }
    std::filesystem::copy_file(saved, TestSupport::GameShell::Folder() / "Savegames/Played.sav",
                               std::filesystem::copy_options::overwrite_existing);
    F::Ptr<SaveHandle> handle(new SaveHandle);
    handle->Load("Played");
    TestSupport::ShellHost& host = TestSupport::GameShell::Host();
    this->game->RequestLoadGame(handle);
    host.Frame();
    if (!GameState::IsGameRunning())
    {
      this->error = what + " did not load";
      return;
    }
    // The headless player kept its company afloat by topping it up; in the game the month's
    // account check would end the measured game at once, so the company starts out in funds.
    {
      TramixDb::Transaction transaction;
      Game::Manager::Instance()->GetCompany().SetAccount(10000000.0f);
    }
    Headless::HeadlessPlayer::Policy policy;
    policy.fleetTarget = Vehicles;
    policy.keepAfloat = true;
    this->player = std::make_unique<Headless::HeadlessPlayer>(*host.game, policy);
    const auto fleet = TramixDb::Instance()->Data(TableId::VehiclesFleet)->Values();
    for (int row : DataUtil::LiveRows(fleet))
      this->motorVehicles += Game::Vehicle(fleet->GetInt(Attr::Id, row)).IsTruck() ? 1 : 0;
  }

  static void SetVeryFastFactor(int factor)
  {
    TramixDb::Transaction transaction;
    Game::Manager::Instance()->GlobalsRow().SetInt(Attr::SpeedVeryFast, factor);
  }

  static constexpr int Vehicles = 30;
  std::string error;
  Company company = Company::TwoYears;
  std::unique_ptr<TestSupport::GameShell> shell;
  GameState* game = nullptr;
  std::unique_ptr<Headless::HeadlessPlayer> player;
  int motorVehicles = 0;
  bool warmedUp = false;
  double warmUpHours = 0.0;
};
} // namespace BenchSupport
