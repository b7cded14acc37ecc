#pragma once
// The new headless game that a benchmark of the simulation runs on, or none (the benchmark
// skipped with the reason) when the build has no data or the game cannot be started.
#include "headless/headlessgame.h"

#include <benchmark/benchmark.h>

#include <memory>

inline std::unique_ptr<Headless::HeadlessGame> NewBenchmarkGame(benchmark::State& state)
{
  if (Headless::BuiltData().empty())
  {
    state.SkipWithError("the data build is switched off");
    return nullptr;
  }
  auto game = std::make_unique<Headless::HeadlessGame>();
  if (!game->NewGame())
  {
    state.SkipWithError("no new game");
    return nullptr;
  }
  return game;
}
