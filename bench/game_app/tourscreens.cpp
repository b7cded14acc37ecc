// The tour and dispatch screens in the game state of a headless game with the real layouts, on a
// company of 30 vehicles played for two years by the headless player and loaded from its
// savegame: switching to each screen up to its refilled view (the first frame after the switch),
// and one frame of the tour screen at the fastest speed with the fleet on the road (the game
// manager's update, the information bar, the map and the tour view): CPU time per frame against
// the 16.7 ms of 60 frames a second.
#include "game/gameplay/gamemanager.h"
#include "game/screens/screen00.h"
#include "playedcompany.h"

#include <benchmark/benchmark.h>

namespace
{
// The title's string id shares the class's name and hides it.
using TourScreen = class Screen00;
using Bench::PlayedCompany;

void SwitchToTheTourScreen(benchmark::State& state) { PlayedCompany::MeasureSwitch(state, 0, 1, 0, 0); }
void SwitchToTheDispatchScreen(benchmark::State& state) { PlayedCompany::MeasureSwitch(state, 0, 0, 0, 1); }

void TourScreenFrameAtTheFastestSpeed(benchmark::State& state)
{
  PlayedCompany* played = PlayedCompany::Get(state);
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
BENCHMARK(TourScreenFrameAtTheFastestSpeed)->Unit(benchmark::kMillisecond);
