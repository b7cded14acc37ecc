// Game days of a company played by the headless player, with 3, 10 and 30 vehicles: the wall
// time per game day at the fastest speed (with and without the player's evening and the daily
// invariant check), and the slowest single update, at that speed and at the normal speed a
// player watches (the frame budget is what counts there). Beside them a whole game year of the
// game's own updates, the figure held against the goal of two seconds for 30 vehicles, with the
// new company left alone (0: its fixed daily cost) as the peer of the played fleets.
#include "headless/longrun.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

namespace
{
/// Days played before measuring, so that the fleet is bought and staffed and tours run.
constexpr int WarmUpDays = 30;

/// One day played; false with the first broken invariant as the benchmark's error.
bool PlayDay(benchmark::State& state, Headless::LongRun& run)
{
  const Headless::InvariantCheck::Faults faults = run.PlayDays(1);
  if (faults.empty())
    return true;
  const std::string error = faults.front() + ": " + faults.back();
  state.SkipWithError(error.c_str());
  return false;
}

std::unique_ptr<Headless::LongRun> WarmedUp(benchmark::State& state, int speedFactor)
{
  if (Headless::BuiltData().empty())
  {
    state.SkipWithError("the data build is switched off");
    return nullptr;
  }
  Headless::HeadlessPlayer::Policy policy;
  policy.fleetTarget = static_cast<int>(state.range(0));
  // A company gone bankrupt would stop playing in the middle of the measurement.
  policy.keepAfloat = true;
  auto run = std::make_unique<Headless::LongRun>(1, policy, speedFactor);
  if (!run->Started())
  {
    state.SkipWithError("no new game");
    return nullptr;
  }
  for (int day = 0; day < WarmUpDays; ++day)
  {
    if (!PlayDay(state, *run))
      return nullptr;
  }
  run->ResetTiming();
  return run;
}

void Report(benchmark::State& state, const Headless::LongRun& run)
{
  state.counters["worst update ms"] = run.WorstFrameSeconds() * 1000.0;
  // The game's own share of a day, without the player's evening and the invariant check.
  state.counters["updates ms/day"] = run.FrameSeconds() * 1000.0 / static_cast<double>(state.iterations());
  state.counters["frames/day"] =
    benchmark::Counter(static_cast<double>(run.Frames()) / static_cast<double>(state.iterations()));
  const Headless::LongRun::Summary summary = run.Summarize();
  state.counters["vehicles"] = summary.vehicles;
  state.counters["jobs done"] = summary.jobsDelivered + summary.jobsLate;
  state.counters["account"] = summary.account;
}

/// One game day per iteration at the largest speed factor (a game hour per frame), the player's
/// evening and the daily invariant check included.
void PlayedDays(benchmark::State& state)
{
  const std::unique_ptr<Headless::LongRun> run = WarmedUp(state, Game::Manager::MaxSpeedFactor);
  if (!run)
    return;
  for (auto _ : state)
  {
    if (!PlayDay(state, *run))
      return;
  }
  state.SetItemsProcessed(state.iterations());
  Report(state, *run);
}
BENCHMARK(PlayedDays)->Arg(3)->Arg(10)->Arg(30)->Unit(benchmark::kMillisecond)->Iterations(365);

/// One game day per iteration at the normal speed of the new game's Globals: every frame of
/// 100 ms, the evening's offer refresh and the morning's work included.
void DaysAtNormalSpeed(benchmark::State& state)
{
  const std::unique_ptr<Headless::LongRun> run = WarmedUp(state, Game::Manager::MaxSpeedFactor);
  if (!run)
    return;
  run->Game().Manager().SetSpeed(Game::Manager::SpeedNormal);
  for (auto _ : state)
  {
    if (!PlayDay(state, *run))
      return;
  }
  Report(state, *run);
}
BENCHMARK(DaysAtNormalSpeed)->Arg(3)->Arg(10)->Arg(30)->Unit(benchmark::kMillisecond)->Iterations(2);

/// The new company of seed 1 left alone for the warm-up: nobody plays, its van and its truck
/// with trailer stand in the yard.
std::unique_ptr<Headless::LongRun> LeftAlone(benchmark::State& state)
{
  if (Headless::BuiltData().empty())
  {
    state.SkipWithError("the data build is switched off");
    return nullptr;
  }
  auto run = std::make_unique<Headless::LongRun>(1, Headless::HeadlessPlayer::Policy(), Game::Manager::MaxSpeedFactor);
  if (!run->Started())
  {
    state.SkipWithError("no new game");
    return nullptr;
  }
  run->AdvanceTo(run->Game().Manager().Now() + F::TimeSpan(WarmUpDays, 0, 0, 0));
  run->ResetTiming();
  return run;
}

/// One game year per iteration at the fastest speed after the warm-up, timed by the game's own
/// updates alone (the player's evenings, the invariant checks and the warm-up left out); 0
/// vehicles is the company left alone.
void Year(benchmark::State& state)
{
  constexpr int Days = 365;
  const bool played = state.range(0) > 0;
  for (auto _ : state)
  {
    const std::unique_ptr<Headless::LongRun> run =
      played ? WarmedUp(state, Game::Manager::MaxSpeedFactor) : LeftAlone(state);
    if (!run)
      return;
    if (!played)
      run->AdvanceTo(run->Game().Manager().Now() + F::TimeSpan(Days, 0, 0, 0));
    for (int day = 0; played && day < Days; ++day)
    {
      if (!PlayDay(state, *run))
        return;
    }
    state.SetIterationTime(run->FrameSeconds());
    state.counters["updates ms/day"] = run->FrameSeconds() * 1000.0 / Days;
    state.counters["worst update ms"] = run->WorstFrameSeconds() * 1000.0;
  }
}
BENCHMARK(Year)->Arg(0)->Arg(3)->Arg(10)->Arg(30)->Unit(benchmark::kSecond)->Iterations(1)->Repetitions(3)->UseManualTime();
} // namespace
