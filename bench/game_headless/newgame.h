#pragma once
// A new headless game for a benchmark, or the benchmark skipped with the reason.
#include "game/db/gamecolumns.h"
#include "game/db/liverows.h"
#include "game/db/tramixdb.h"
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

/// The id of the dealer's offer of a new vehicle of the type; -1 when there is none.
inline int NewVehicleOffer(int typeId)
{
  const F::Ptr<F::Attr::AttributeTable> values = TramixDb::Instance()->Data(TableId::VehiclesOffer)->Values();
  for (int row : DataUtil::LiveRows(values))
  {
    if (values->GetInt(Attr::TypeId, row) == typeId &&
        values->GetFloat(Attr::Mileage, row) == 0.0f)
      return values->GetInt(Attr::Id, row);
  }
  return -1;
}
} // namespace BenchSupport
