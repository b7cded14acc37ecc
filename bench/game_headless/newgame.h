#pragma once
// A new headless game for a benchmark, or the benchmark skipped with the reason.
#include "headless/headlessgame.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace BenchSupport
{
inline std::unique_ptr<Headless::HeadlessGame> NewGame(benchmark::State& state)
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
} // namespace BenchSupport
