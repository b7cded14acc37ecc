// Throughput of the thread pool for bursts of small jobs, and the cost of one condition
// hand-over between two threads, the two paths that loaders and stream jobs go through.
#include "framework/core/ptr.h"
#include "framework/threading/posix/posixcondition.h"
#include "framework/threading/threadpool.h"

#include <benchmark/benchmark.h>

#include <atomic>
#include <thread>

namespace
{
// Each job only increments a shared atomic counter, so the time measured is the pool's own
// overhead, not the jobs' work.
class CountingJob : public F::Threading::Runnable
{
public:
  explicit CountingJob(std::atomic<int>* counter) : counter(counter) {}
  void Run() override { ++*this->counter; }

private:
  std::atomic<int>* counter;
};
} // namespace

static void BM_ThreadPoolBurstOfJobs(benchmark::State& state)
{
  const int jobs = static_cast<int>(state.range(0));
  F::Ptr<F::Threading::ThreadPool> pool = new F::Threading::ThreadPool;
  std::atomic<int> counter{0};
  for (auto _ : state)
  {
    // Reset before each burst. The main thread then yields until every job of this burst has run.
    counter = 0;
    for (int i = 0; i < jobs; ++i)
      pool->AddJob(new CountingJob(&counter));
    while (counter != jobs)
      std::this_thread::yield();
  }
  // Shut down only after the last burst, so the pool's threads live across all iterations.
  pool->Shutdown();
  state.SetItemsProcessed(state.iterations() * jobs);
}
// Real time, because the jobs run on the pool's threads, which the main thread's CPU time would
// miss.
BENCHMARK(BM_ThreadPoolBurstOfJobs)->Arg(64)->Arg(1024)->UseRealTime();

static void BM_ConditionPingPong(benchmark::State& state)
{
  F::Threading::Mutex mutex;
  F::Threading::Condition turnChanged;
  int turn = 0;
  bool done = false;
  // The partner holds the mutex except while it waits. Each time it finds turn set to 1, it sets
  // it back to 0 and signals.
  std::thread partner([&] {
    F::Threading::MutexLock lock(&mutex);
    for (;;)
    {
      while (turn != 1 && !done)
        turnChanged.Wait(&mutex);
      // Checked after every wake-up, so the final Broadcast ends the thread even when turn is not
      // 1.
      if (done)
        return;
      turn = 0;
      turnChanged.Signal();
    }
  });
  for (auto _ : state)
  {
    F::Threading::MutexLock lock(&mutex);
    turn = 1;
    turnChanged.Signal();
    // Waiting for turn 0 makes each iteration one complete round trip between the two threads.
    while (turn != 0)
      turnChanged.Wait(&mutex);
  }
  {
    // done is set under the mutex, so the partner cannot check it and then miss the Broadcast
    // before it waits.
    F::Threading::MutexLock lock(&mutex);
    done = true;
    turnChanged.Broadcast();
  }
  partner.join();
}
BENCHMARK(BM_ConditionPingPong)->UseRealTime();
