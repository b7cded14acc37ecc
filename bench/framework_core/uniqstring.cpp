// Cost of interning texts that are already in the table and new ones, and of comparing
// interned strings against comparing their texts.
#include "framework/util/uniqstring.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace
{
// With prefix "resource/new/" and count 3, this gives "resource/new/0", "resource/new/1" and
// "resource/new/2".
std::vector<F::String> Texts(const char* prefix, int count)
{
  std::vector<F::String> texts;
  for (int i = 0; i < count; ++i)
    texts.emplace_back((prefix + std::to_string(i)).c_str());
  return texts;
}
} // namespace

static void BM_UniqStringInternExisting(benchmark::State& state)
{
  const std::vector<F::String> texts = Texts("resource/existing/", 1000);
  // held keeps all 1000 texts interned for the whole benchmark, so each Assign in the loop finds
  // its text already in the table.
  std::vector<F::UniqString> held(texts.size());
  for (size_t i = 0; i < texts.size(); ++i)
    held[i].Assign(texts[i]);
  size_t next = 0;
  for (auto _ : state)
  {
    F::UniqString handle;
    handle.Assign(texts[next]);
    benchmark::DoNotOptimize(handle);
    // Cycles through the 1000 texts and wraps to the first.
    next = next + 1 == texts.size() ? 0 : next + 1;
  }
}
BENCHMARK(BM_UniqStringInternExisting);

static void BM_UniqStringInternNew(benchmark::State& state)
{
  const std::vector<F::String> texts = Texts("resource/new/", 10000);
  size_t next = 0;
  for (auto _ : state)
  {
    // Once all 10000 texts have been used, the handles from the loop are gone. Purging then
    // removes their unreferenced entries, so the texts count as new again. The purge is kept out
    // of the timing.
    if (next == texts.size())
    {
      state.PauseTiming();
      F::UniqString::PurgeUnreferenced();
      next = 0;
      state.ResumeTiming();
    }
    F::UniqString handle;
    handle.Assign(texts[next++]);
    benchmark::DoNotOptimize(handle);
  }
  // Purged again at the end, so this benchmark's texts do not stay in the table for later
  // benchmarks.
  F::UniqString::PurgeUnreferenced();
}
BENCHMARK(BM_UniqStringInternNew);

static void BM_UniqStringCompare(benchmark::State& state)
{
  // Two handles interned from the same text. BM_UniqStringCompareTexts compares the same text as
  // plain Strings.
  const F::UniqString a("resource/compare/map_tile_0042");
  const F::UniqString b("resource/compare/map_tile_0042");
  for (auto _ : state)
    benchmark::DoNotOptimize(a == b);
}
BENCHMARK(BM_UniqStringCompare);

static void BM_UniqStringCompareTexts(benchmark::State& state)
{
  const F::String a("resource/compare/map_tile_0042");
  const F::String b("resource/compare/map_tile_0042");
  for (auto _ : state)
    benchmark::DoNotOptimize(a == b);
}
BENCHMARK(BM_UniqStringCompareTexts);

static void BM_UniqStringCopy(benchmark::State& state)
{
  const F::UniqString a("resource/copy/sound_horn");
  for (auto _ : state)
  {
    F::UniqString copy(a);
    benchmark::DoNotOptimize(copy);
  }
}
BENCHMARK(BM_UniqStringCopy);
