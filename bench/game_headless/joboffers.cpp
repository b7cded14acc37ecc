// The evening refresh of the job offers on the shipped map and data: ending the expired and
// withdrawn offers and topping them up, each with two arrival estimates per new offer.
#include "framework/time/timespan.h"
#include "game/db/datautil.h"
#include "game/db/gamecolumns.h"
#include "game/db/tramixdb.h"
#include "game/gameplay/generator.h"
#include "newgame.h"

namespace
{
int LiveRows(TableId table)
{
  const F::Ptr<F::Attr::AttributeTable> values = TramixDb::Instance()->Data(table)->Values();
  return DataUtil::CountLiveRows(values);
}

/// One refresh per iteration, each a game day after the last, inside a transaction as the
/// game clock runs it; range(0) 1 empties the offers first, so that every call adds them all.
void EveningOfferRefresh(benchmark::State& state)
{
  const std::unique_ptr<Headless::HeadlessGame> game = BenchSupport::NewGame(state);
  if (!game)
    return;
  Game::Generator* generator = game->Manager().GetGenerator();
  TramixDb* db = TramixDb::Instance();
  const bool fromEmpty = state.range(0) == 1;
  F::DateTime now(2013, 5, 6, 19, 0, 0);
  int64_t added = 0;
  for (auto _ : state)
  {
    if (fromEmpty)
    {
      state.PauseTiming();
      const F::Ptr<F::Attr::AttributeTable> values = db->Data(TableId::JobsCurrent)->Values();
      for (int row = 0; row < values->NumRows(); ++row)
        values->DeleteRow(row);
      db->Data(TableId::JobsCurrent)->CommitChanges();
      db->Requery(TableId::JobsCurrent);
      state.ResumeTiming();
    }
    db->BeginTransaction();
    const F::Ptr<F::Db::Dataset> rows = generator->UpdateJobOffers(now);
    db->CommitChanges();
    db->EndTransaction();
    if (rows.IsValid())
      added += rows->Values()->NumRows();
    now = now + F::TimeSpan(1, 0, 0, 0);
  }
  state.counters["offers added/call"] =
    benchmark::Counter(static_cast<double>(added) / static_cast<double>(state.iterations()));
  state.counters["offers"] = LiveRows(TableId::JobsCurrent);
}
BENCHMARK(EveningOfferRefresh)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
} // namespace
