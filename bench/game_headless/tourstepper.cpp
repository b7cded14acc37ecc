// The tour stepper's arrival estimate for a two-stop trip of about 600 km on the shipped road
// network, as the offer generator asks it for every delivery window.
#include "game/gameplay/map.h"
#include "game/gameplay/tourstepper.h"
#include "newgame.h"

#include <cmath>

namespace
{
void EstimateArrival600km(benchmark::State& state)
{
  const std::unique_ptr<Headless::HeadlessGame> game = BenchSupport::NewGame(state);
  if (!game)
    return;
  Game::Map* map = Game::Map::Instance();
  if (map == nullptr || !map->IsOpen())
  {
    state.SkipWithError("no map");
    return;
  }
  // The pair of large cities whose road distance lies nearest to 600 km.
  const char* const names[] = {"Berlin", "Hamburg", "München", "Köln", "Stuttgart", "Dresden", "Bremen", "Nürnberg"};
  MapPosition from;
  MapPosition to;
  float km = 0.0f;
  for (const char* a : names)
    for (const char* b : names)
    {
      const int idA = map->CityByName(F::String::FromUtf8(a));
      const int idB = map->CityByName(F::String::FromUtf8(b));
      if (idA <= 0 || idB <= 0 || idA == idB)
        continue;
      const float d = map->Distance(idA, idB);
      if (std::fabs(d - 600.0f) < std::fabs(km - 600.0f))
      {
        from = MapPosition(idA);
        to = MapPosition(idB);
        km = d;
      }
    }
  const F::DateTime date(2013, 5, 6, 8, 0, 0);
  for (auto _ : state)
    benchmark::DoNotOptimize(TourStepper::EstimateArrival(from, to, 80.0f, 0.0f, date));
  state.counters["km"] = km;
}
BENCHMARK(EstimateArrival600km)->Unit(benchmark::kMicrosecond);
} // namespace
