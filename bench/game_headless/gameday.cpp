// Game days per second of a headless game with nothing running: the clock, its timed work and
// the booking of the company's money alone.
#include "newgame.h"

#include <benchmark/benchmark.h>

namespace
{
/// One game day per iteration at the given speed factor (game seconds per real second).
void GameDays(benchmark::State& state)
{
  const std::unique_ptr<Headless::HeadlessGame> started = BenchSupport::NewGame(state);
  if (!started)
    return;
  Headless::HeadlessGame& game = *started;
  game.RunAtFactor(static_cast<int>(state.range(0)));
  int64_t frames = 0;
  for (auto _ : state)
  {
    const int64_t before = game.Host().frameTicks;
    game.AdvanceDays(1);
    frames += (game.Host().frameTicks - before) / Headless::HeadlessGame::FrameTime.Ticks();
  }
  state.SetItemsProcessed(state.iterations());
  state.counters["frames/day"] = benchmark::Counter(static_cast<double>(frames) / static_cast<double>(state.iterations()));
}
BENCHMARK(GameDays)->Arg(1200)->Arg(35999)->Unit(benchmark::kMillisecond);
} // namespace
