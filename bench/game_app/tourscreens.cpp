// The tour and dispatch screens in the game state of a headless game with the real layouts, on a
// company of 30 vehicles played for two years by the headless player and loaded from its
// savegame: switching to each screen up to its drawn frame, and one frame of the tour screen at
// the fastest speed with the fleet on the road (the game manager's update, the information bar,
// the map and the tour view, the GUI drawn): CPU time per frame against the 16.7 ms of 60 frames
// a second.
#include "playedfleet.h"

#include <benchmark/benchmark.h>

#include <algorithm>

namespace
{
using BenchSupport::PlayedFleet;

/// Frames measured at 60 frames a second: under three game hours at the fastest speed, so that
/// the fleet stays on the road while they run.
constexpr int MeasuredFrames = 480;

/// Switches measured per screen: a switch to the tour screen runs the game, and these few keep
/// the fleet on the road for the frames measured after them.
constexpr int Switches = 30;

/// Switches from the other screen to the screen (group 0, sub `sub`) and draws its first frame.
void SwitchTo(benchmark::State& state, int sub)
{
  PlayedFleet* played = PlayedFleet::GetOnTheRoad(state);
  if (played == nullptr)
    return;
  played->MeasureSwitches(state, played->Screen(0, sub), played->Screen(0, 1 - sub));
  state.counters["motor vehicles"] = played->MotorVehicles();
}

void SwitchToTheTourScreen(benchmark::State& state) { SwitchTo(state, 0); }
void SwitchToTheDispatchScreen(benchmark::State& state) { SwitchTo(state, 1); }

void TourScreenFrameAtTheFastestSpeed(benchmark::State& state)
{
  PlayedFleet* played = PlayedFleet::GetOnTheRoad(state);
  if (played == nullptr)
    return;
  state.counters["warm-up game hours"] = played->WarmUpHours();
  BenchSupport::TourScreen& tour = played->RunTourScreen();
  // A tour selected, so that the view is refilled and its position written every frame.
  tour.OnInput([] {
    irr::SEvent key{};
    key.EventType = irr::EET_KEY_INPUT_EVENT;
    key.KeyInput.Key = irr::KEY_NEXT;
    key.KeyInput.PressedDown = true;
    return key;
  }());
  int64_t running = 0;
  int fewest = PlayedFleet::RunningTours();
  for (auto _ : state)
  {
    PlayedFleet::Frame();
    const int now = PlayedFleet::RunningTours();
    running += now;
    fewest = std::min(fewest, now);
  }
  state.counters["running tours"] = static_cast<double>(running) / static_cast<double>(state.iterations());
  state.counters["fewest running"] = fewest;
  state.counters["motor vehicles"] = played->MotorVehicles();
}
} // namespace

BENCHMARK(SwitchToTheTourScreen)->Iterations(Switches)->Unit(benchmark::kMillisecond);
BENCHMARK(SwitchToTheDispatchScreen)->Iterations(Switches)->Unit(benchmark::kMillisecond);
BENCHMARK(TourScreenFrameAtTheFastestSpeed)->Iterations(MeasuredFrames)->Unit(benchmark::kMillisecond);
