// The fleet screen in the game state of a headless game with the real layouts, on a company of 30
// vehicles played for two years by the headless player and loaded from its savegame: switching to
// the fleet up to its refilled view (the first frame after the switch: the fleet queried, the
// grid filled, the first vehicle's partners, drivers, servicing and clip), and beside it the
// switch to the accepted jobs, a landed screen that fills a grid and a combo box the same way.
// Each switch starts from the other screen.
#include "game/db/gamecolumns.h"
#include "game/db/tramixdb.h"
#include "playedfleet.h"

#include <benchmark/benchmark.h>

namespace
{
using BenchSupport::PlayedFleet;

/// Switches from the other screen to the screen and draws its first frame.
void SwitchTo(benchmark::State& state, int group, int sub, int otherGroup, int otherSub)
{
  PlayedFleet* played = PlayedFleet::Get(state);
  if (played == nullptr)
    return;
  played->MeasureSwitches(state, played->Screen(group, sub), played->Screen(otherGroup, otherSub));
  state.counters["fleet rows"] = TramixDb::Instance()->Data(TableId::VehiclesFleet)->Values()->NumRows();
  state.counters["motor vehicles"] = played->MotorVehicles();
}

void SwitchToTheFleet(benchmark::State& state) { SwitchTo(state, 2, 0, 1, 1); }
void SwitchToTheAcceptedJobs(benchmark::State& state) { SwitchTo(state, 1, 1, 2, 0); }
} // namespace

BENCHMARK(SwitchToTheFleet)->Unit(benchmark::kMillisecond);
BENCHMARK(SwitchToTheAcceptedJobs)->Unit(benchmark::kMillisecond);
