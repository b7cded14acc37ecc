// Switching to the job offers and to the accepted jobs in a company of 30 trucks played for
// two years by the headless player: the time from the switch to the refilled screen's drawn frame
// (offers or jobs queried, grid filled, the tours that could take the selected job planned, map
// and texts set), in the game state with the game's layouts in a GUI without a window. Beside
// them the switch to the finances.
#include "game/gui/gridview.h"
#include "game/screens/screenhandler.h"
#include "game_app/playedfleet.h"

#include <benchmark/benchmark.h>

namespace
{
using BenchSupport::PlayedFleet;

/// One switch to the screen of the group and sub per iteration, from the applicants (switched to
/// untimed).
PlayedFleet* Switches(benchmark::State& state, int group, int sub)
{
  PlayedFleet* played = PlayedFleet::Get(state);
  if (played == nullptr)
    return nullptr;
  played->MeasureSwitches(state, played->Screen(group, sub), played->Screen(3, 1));
  state.counters["motor vehicles"] = played->MotorVehicles();
  return played;
}

void JobScreen(benchmark::State& state, int sub)
{
  PlayedFleet* played = Switches(state, 1, sub);
  if (played == nullptr)
    return;
  const auto* screen = static_cast<const ScreenHandler*>(played->Screen(1, sub).Get());
  state.counters["rows"] =
    static_cast<double>(static_cast<const CEGUI::GridView*>(GetGridWindow(screen))->getRowCount());
}

void SwitchToJobOffers(benchmark::State& state) { JobScreen(state, 0); }
void SwitchToAcceptedJobs(benchmark::State& state) { JobScreen(state, 1); }
void SwitchToTheFinances(benchmark::State& state) { Switches(state, 4, 0); }
BENCHMARK(SwitchToJobOffers)->Unit(benchmark::kMillisecond);
BENCHMARK(SwitchToAcceptedJobs)->Unit(benchmark::kMillisecond);
BENCHMARK(SwitchToTheFinances)->Unit(benchmark::kMillisecond);
} // namespace
