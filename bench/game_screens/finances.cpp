// The finances in the game state of a headless game with the real layouts, on a company of 30
// vehicles played for two years by the headless player and loaded from its savegame: switching
// to the finances up to their first drawn frame (budget panel and statement filled), beside the
// switch to the statistics of the same panel group; and the statement's refill on its own, beside
// the private statement's.
#include "game/screens/screen40.h"
#include "game_app/playedfleet.h"

#include <benchmark/benchmark.h>

namespace
{
using BenchSupport::PlayedFleet;
// The title's string id shares the class's name and hides it.
using FinancesScreen = class Screen40;

/// Switches from the other screen of panel group 4 to the screen (sub `sub`) and draws its first
/// frame.
void SwitchTo(benchmark::State& state, int sub)
{
  PlayedFleet* played = PlayedFleet::Get(state);
  if (played == nullptr)
    return;
  played->MeasureSwitches(state, played->Screen(4, sub), played->Screen(4, 1 - sub));
}

/// Builds the view of the tab on the shown finances.
void Refill(benchmark::State& state, int tab)
{
  PlayedFleet* played = PlayedFleet::Get(state);
  if (played == nullptr)
    return;
  played->Game().SwitchScreen(played->Screen(4, 0), -1, F::Ptr<F::RefCounted>());
  auto* screen = static_cast<FinancesScreen*>(played->Screen(4, 0).Get());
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
