// Cost of F::Dictionary's hot paths: inserting, lookups that hit and miss, and the first change
// of a copy (the copy-on-write rebuild).
#include "framework/util/dictionary.h"

#include <benchmark/benchmark.h>

namespace
{
// Keys are multiples of 7 mapped to their index: count 3 gives 0→0, 7→1 and 14→2. No key of the
// form 7k+1 is ever stored, which the miss benchmark relies on.
F::Dictionary<int, int> Filled(int count)
{
  F::Dictionary<int, int> dictionary;
  for (int i = 0; i < count; ++i)
    dictionary.Set(i * 7, i);
  return dictionary;
}
} // namespace

static void BM_DictionaryInsert(benchmark::State& state)
{
  const int count = static_cast<int>(state.range(0));
  for (auto _ : state)
  {
    // A new, empty dictionary each iteration, so the growth from nothing is part of the cost.
    F::Dictionary<int, int> dictionary;
    for (int i = 0; i < count; ++i)
      dictionary.Set(i * 7, i);
    benchmark::DoNotOptimize(dictionary.Size());
  }
  state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_DictionaryInsert)->Arg(100)->Arg(10000);

static void BM_DictionaryLookupHit(benchmark::State& state)
{
  const int count = static_cast<int>(state.range(0));
  const F::Dictionary<int, int> dictionary = Filled(count);
  int key = 0;
  for (auto _ : state)
  {
    benchmark::DoNotOptimize(dictionary.ValueOrDefault(key * 7, -1));
    // Steps key through 0 to count-1 and wraps back to 0, so every stored entry is hit in turn.
    key = key + 1 == count ? 0 : key + 1;
  }
}
BENCHMARK(BM_DictionaryLookupHit)->Arg(100)->Arg(10000);

static void BM_DictionaryLookupMiss(benchmark::State& state)
{
  const int count = static_cast<int>(state.range(0));
  const F::Dictionary<int, int> dictionary = Filled(count);
  int key = 0;
  for (auto _ : state)
  {
    // 7k+1 is never a multiple of 7, so every lookup misses. The probes stay spread over the same
    // range as the stored keys.
    benchmark::DoNotOptimize(dictionary.Contains(key * 7 + 1));
    key = key + 1 == count ? 0 : key + 1;
  }
}
BENCHMARK(BM_DictionaryLookupMiss)->Arg(100)->Arg(10000);

static void BM_DictionaryCopyThenModify(benchmark::State& state)
{
  const int count = static_cast<int>(state.range(0));
  const F::Dictionary<int, int> original = Filled(count);
  for (auto _ : state)
  {
    F::Dictionary<int, int> copy = original;
    // Key -1 is absent from the original, so this Set is a real change to the copy.
    copy.Set(-1, 0);
    benchmark::DoNotOptimize(copy.Size());
  }
}
BENCHMARK(BM_DictionaryCopyThenModify)->Arg(100)->Arg(10000);

static void BM_DictionaryCopyUnchanged(benchmark::State& state)
{
  const F::Dictionary<int, int> original = Filled(10000);
  for (auto _ : state)
  {
    // No change follows, so only the copy itself is timed. This is the counterpart of
    // BM_DictionaryCopyThenModify at 10000 entries.
    F::Dictionary<int, int> copy = original;
    benchmark::DoNotOptimize(copy.Size());
  }
}
BENCHMARK(BM_DictionaryCopyUnchanged);
