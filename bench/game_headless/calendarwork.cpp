// The game manager's heavier single steps: a whole new game (the set-up with its market
// warm-up) and the calendar handlers of a day and a month on the new company.
#include "newgame.h"

#include "game/db/tramixdb.h"
#include "game/gameplay/gamemanager.h"

#include <benchmark/benchmark.h>

namespace
{
void NewGameSetUp(benchmark::State& state)
{
  if (Headless::BuiltData().empty())
  {
    state.SkipWithError("the data build is switched off");
    return;
  }
  for (auto _ : state)
  {
    Headless::HeadlessGame game;
    if (!game.NewGame())
    {
      state.SkipWithError("no new game");
      return;
    }
  }
}
BENCHMARK(NewGameSetUp)->Unit(benchmark::kMillisecond);

/// One handler run per iteration, at the game's time, inside a pass's transaction.
template<void (Game::Manager::*Handler)(F::DateTime)>
void CalendarHandler(benchmark::State& state)
{
  const std::unique_ptr<Headless::HeadlessGame> started = BenchSupport::NewGame(state);
  if (!started)
    return;
  Game::Manager& manager = started->Manager();
  for (auto _ : state)
  {
    TramixDb::Transaction transaction;
    (manager.*Handler)(manager.Now());
  }
}
BENCHMARK_TEMPLATE(CalendarHandler, &Game::Manager::OnNewDay)->Name("OnNewDay")->Unit(benchmark::kMicrosecond);
BENCHMARK_TEMPLATE(CalendarHandler, &Game::Manager::OnWorkdayStart)->Name("OnWorkdayStart")->Unit(benchmark::kMicrosecond);
BENCHMARK_TEMPLATE(CalendarHandler, &Game::Manager::OnNewMonth)->Name("OnNewMonth")->Unit(benchmark::kMicrosecond);
} // namespace
