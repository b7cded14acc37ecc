// The dealer screen in the game state of a headless game with the real layouts, on a company of
// 30 vehicles played for two years by the headless player and loaded from its savegame: the
// switch to the dealer up to its drawn first frame (offers queried, grid filled, the first
// offer's terms and free drivers found, its clip started). Beside it, in the same program, the
// switch to the job offers (a screen of the same kind) and to the finances.
#include "game/gui/gridview.h"
#include "game/screens/screenhandler.h"
#include "playedfleet.h"

namespace
{
using BenchSupport::PlayedFleet;

/// Switches from the tour screen (untimed, drawn) to the screen of the group and sub and draws
/// its first frame.
void SwitchTo(benchmark::State& state, int group, int sub)
{
  PlayedFleet* played = PlayedFleet::Get(state);
  if (played == nullptr)
    return;
  const F::Ptr<InGameScreen> target = played->Screen(group, sub);
  played->MeasureSwitches(state, target, played->Screen(0, 0), true);
  const auto* screen = static_cast<const ScreenHandler*>(target.Get());
  if (group != 4)
    state.counters["rows"] =
      static_cast<double>(static_cast<const CEGUI::GridView*>(GetGridWindow(screen))->getRowCount());
  state.counters["motor vehicles"] = played->MotorVehicles();
}

void SwitchToTheDealer(benchmark::State& state) { SwitchTo(state, 2, 2); }
void SwitchToTheJobOffers(benchmark::State& state) { SwitchTo(state, 1, 0); }
void SwitchToTheFinances(benchmark::State& state) { SwitchTo(state, 4, 0); }
} // namespace

BENCHMARK(SwitchToTheDealer)->Unit(benchmark::kMillisecond);
BENCHMARK(SwitchToTheJobOffers)->Unit(benchmark::kMillisecond);
BENCHMARK(SwitchToTheFinances)->Unit(benchmark::kMillisecond);
