// Cost of reading and writing the text columns the game parses most: a tour's job ids, a
// driver's timed vehicle bindings and a message's parameter text.
#include "game/db/idlist.h"
#include "game/db/paramtext.h"
#include "game/db/timedidlist.h"

#include <benchmark/benchmark.h>

static void BM_IdListDecodeTwoIds(benchmark::State& state)
{
  const F::String text("1234;5678;");
  for (auto _ : state)
  {
    IdList<2> list;
    benchmark::DoNotOptimize(list.Decode(text));
  }
}
BENCHMARK(BM_IdListDecodeTwoIds);

static void BM_TimedIdListDecode(benchmark::State& state)
{
  const F::String text("91000;7;91024;0;91048;9;91100;12;91200;0;");
  for (auto _ : state)
    benchmark::DoNotOptimize(TimedIdList<Id1>::Decode(text));
}
BENCHMARK(BM_TimedIdListDecode);

static void BM_TimedIdListEncode(benchmark::State& state)
{
  const TimedIdList<Id1> list = TimedIdList<Id1>::Decode("91000;7;91024;0;91048;9;91100;12;91200;0;");
  for (auto _ : state)
    benchmark::DoNotOptimize(list.Encode());
}
BENCHMARK(BM_TimedIdListEncode);

static void BM_DecodeParams(benchmark::State& state)
{
  const F::String text("company=Spedition Müller;amount=12500;jobs=3/8/12/;date=2010-03-05T08:00:00;");
  for (auto _ : state)
    benchmark::DoNotOptimize(DataUtil::DecodeParams(text));
}
BENCHMARK(BM_DecodeParams);
