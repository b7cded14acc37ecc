// The dealer screen in the game state of a headless game with the real layouts, on a company of
// 30 vehicles played for two years by the headless player and loaded from its savegame: the
// switch to the dealer up to its drawn first frame (offers queried, grid filled, the first
// offer's terms and free drivers found, its clip started). Beside it, in the same program, the
// switch to the job offers (a screen of the same kind) and to a screen without behaviour of its
// own, the floor that every switch costs.
#include "game/gui/gridview.h"
#include "game/screens/screenhandler.h"
#include "playedcompany.h"

namespace
{
/// Switches from the tour screen (untimed) to the screen of the group and sub and draws its
/// first frame.
void SwitchTo(benchmark::State& state, int group, int sub)
{
  BenchSupport::PlayedCompany* played = BenchSupport::Played(state, "dealerscreen");
  if (played == nullptr)
    return;
  TestSupport::ShellHost& host = TestSupport::GameShell::Host();
  const F::Ptr<InGameScreen> target = played->game->FindScreen(group, sub);
  const F::Ptr<InGameScreen> other = played->game->FindScreen(0, 0);
  for (auto _ : state)
  {
    state.PauseTiming();
    played->game->SwitchScreen(other, -1, F::Ptr<F::RefCounted>());
    host.Frame();
    state.ResumeTiming();
    played->game->SwitchScreen(target, -1, F::Ptr<F::RefCounted>());
    host.Frame();
  }
  const auto* screen = static_cast<const ScreenHandler*>(target.Get());
  if (group != 4)
    state.counters["rows"] =
      static_cast<double>(static_cast<const CEGUI::GridView*>(GetGridWindow(screen))->getRowCount());
  state.counters["motor vehicles"] = played->motorVehicles;
}

void SwitchToTheDealer(benchmark::State& state) { SwitchTo(state, 2, 2); }
void SwitchToTheJobOffers(benchmark::State& state) { SwitchTo(state, 1, 0); }
/// The finances' screen: the floor of a switch while that screen fills nothing.
void SwitchToAPlainScreen(benchmark::State& state) { SwitchTo(state, 4, 0); }
} // namespace

BENCHMARK(SwitchToTheDealer)->Unit(benchmark::kMillisecond);
BENCHMARK(SwitchToTheJobOffers)->Unit(benchmark::kMillisecond);
BENCHMARK(SwitchToAPlainScreen)->Unit(benchmark::kMillisecond);
