// Cost of the heap entry points that every string and container allocation goes through.
#include "framework/memory/memory.h"

#include <benchmark/benchmark.h>

static void BM_HeapAllocFree(benchmark::State& state)
{
  for (auto _ : state)
  {
    void* block = F::Memory::Alloc(F::Memory::DefaultHeap, 64);
    benchmark::DoNotOptimize(block);
    F::Memory::Free(F::Memory::DefaultHeap, block);
  }
}
BENCHMARK(BM_HeapAllocFree);
