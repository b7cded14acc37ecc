// ThreadPool: the busy-worker limit, queue order, reuse of waiting and retired workers,
// shutdown with work in flight, and no lost job under concurrent submission.
#include "framework/threading/threadpool.h"

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <memory>
#include <thread>
#include <vector>

using F::Ptr;
using F::Threading::Condition;
using F::Threading::Event;
using F::Threading::Mutex;
using F::Threading::MutexLock;
using F::Threading::Runnable;
using F::Threading::Thread;
using F::Threading::ThreadPool;

namespace
{
// Counts how many jobs run at once and the most that ever did.
struct Concurrency
{
  std::atomic<int> now{0}, most{0}, done{0};

  void Enter()
  {
    const int running = ++this->now;
    int seen = this->most;
    while (running > seen && !this->most.compare_exchange_weak(seen, running))
    {
    }
  }
  void Leave()
  {
    --this->now;
    ++this->done;
  }
};

// A job that records the worker it ran on and may hold until released.
class Job : public Runnable
{
public:
  explicit Job(Concurrency* concurrency = nullptr, std::function<void()> body = {})
      : concurrency(concurrency), body(std::move(body))
  {
  }

  Event started, release, finished;
  std::atomic<Thread*> worker{nullptr};
  bool holds = false;

  void Run() override
  {
    this->worker = Thread::CurrentThread();
    if (this->concurrency)
      this->concurrency->Enter();
    this->started.Set();
    if (this->holds)
      this->release.Wait();
    if (this->body)
      this->body();
    if (this->concurrency)
      this->concurrency->Leave();
    this->finished.Set();
  }

private:
  Concurrency* concurrency;
  std::function<void()> body;
};

Ptr<Job> HeldJob(Concurrency* concurrency = nullptr)
{
  Ptr<Job> job = new Job(concurrency);
  job->holds = true;
  return job;
}
} // namespace

TEST(ThreadPool, NullJobIsIgnored)
{
  Ptr<ThreadPool> pool = new ThreadPool;
  pool->AddJob(Ptr<Runnable>());
  EXPECT_EQ(pool->GetNumThreads(), 0);
  pool->Shutdown();
}

TEST(ThreadPool, ThirdJobOnTwoProcessorsWaitsForTheFirstWorkerToFinish)
{
  Concurrency concurrency;
  Ptr<ThreadPool> pool = new ThreadPool;
  pool->SetMaxBusyThreads(2);
  Ptr<Job> first = HeldJob(&concurrency), second = HeldJob(&concurrency), third = new Job(&concurrency);
  pool->AddJob(first.Get());
  pool->AddJob(second.Get());
  pool->AddJob(third.Get());
  first->started.Wait();
  second->started.Wait();
  // Both workers are held in their jobs, so the third can only be in the queue.
  EXPECT_FALSE(third->started.Wait(0));
  EXPECT_EQ(pool->GetNumThreads(), 2);
  first->release.Set();
  third->finished.Wait();
  EXPECT_EQ(third->worker, first->worker);
  second->release.Set();
  pool->Shutdown();
  EXPECT_EQ(concurrency.done, 3);
  EXPECT_EQ(concurrency.most, 2);
}

TEST(ThreadPool, QueuedJobsRunInSubmissionOrder)
{
  Ptr<ThreadPool> pool = new ThreadPool;
  pool->SetMaxBusyThreads(1);
  Ptr<Job> blocker = HeldJob();
  pool->AddJob(blocker.Get());
  blocker->started.Wait();
  std::vector<int> order;
  for (int i = 0; i < 50; ++i)
    pool->AddJob(new Job(nullptr, [&order, i] { order.push_back(i); }));
  blocker->release.Set();
  pool->Shutdown();
  ASSERT_EQ(order.size(), 50u);
  for (int i = 0; i < 50; ++i)
    EXPECT_EQ(order[i], i);
}

// A worker that waits for work takes the next job; one that retired after its idle time is
// started again for it. Neither case makes a second thread.
TEST(ThreadPool, NextJobReusesTheIdleWorker)
{
  const struct { int idleTimeout; bool retired; } cases[] = {{60000, false}, {0, true}};
  for (const auto& c : cases)
  {
    Ptr<ThreadPool> pool = new ThreadPool;
    pool->SetMaxBusyThreads(4);
    pool->SetIdleTimeout(c.idleTimeout);
    Ptr<Job> first = new Job;
    pool->AddJob(first.Get());
    first->finished.Wait();
    while ((c.retired ? pool->GetNumRetiredThreads() : pool->GetNumWaitingThreads()) != 1)
      std::this_thread::yield();
    Ptr<Job> second = new Job;
    pool->AddJob(second.Get());
    second->finished.Wait();
    EXPECT_EQ(second->worker, first->worker) << "retired=" << c.retired;
    EXPECT_EQ(pool->GetNumThreads(), 1) << "retired=" << c.retired;
    pool->Shutdown();
  }
}

TEST(ThreadPool, ShutdownWaitsForRunningJobsAndRunsTheQueuedOnes)
{
  Concurrency concurrency;
  Ptr<ThreadPool> pool = new ThreadPool;
  pool->SetMaxBusyThreads(1);
  Ptr<Job> running = HeldJob(&concurrency);
  pool->AddJob(running.Get());
  running->started.Wait();
  for (int i = 0; i < 5; ++i)
    pool->AddJob(new Job(&concurrency));
  std::thread closer([&] { pool->Shutdown(); });
  running->release.Set();
  closer.join();
  EXPECT_EQ(concurrency.done, 6);
  EXPECT_EQ(pool->GetNumThreads(), 0);
  EXPECT_EQ(pool->GetRefCount(), 1);
}

// A submitter claims a waiting worker just as its idle time runs out. A claim that the worker
// does not see would leave the job in the queue with no worker to run it and the waiting
// count below zero, which is how the loop notices it without waiting for ever.
TEST(ThreadPool, WorkerClaimedAtTheEndOfItsIdleTimeRunsTheJob)
{
  for (int idleTimeout : {0, 1})
  {
    Ptr<ThreadPool> pool = new ThreadPool;
    pool->SetMaxBusyThreads(1);
    pool->SetIdleTimeout(idleTimeout);
    int lostClaims = 0;
    for (int i = 0; i < 10000 && lostClaims == 0; ++i)
    {
      Ptr<Job> job = new Job;
      pool->AddJob(job.Get());
      // A timed wait, not a spin: on a loaded machine the spinning submitter kept the worker it
      // waits for from running.
      while (!job->finished.Wait(1))
        if (pool->GetNumWaitingThreads() < 0)
        {
          ++lostClaims;
          break;
        }
    }
    EXPECT_EQ(lostClaims, 0) << "idleTimeout=" << idleTimeout;
    pool->Shutdown();
  }
}

// Submitters race against workers that retire as soon as they are idle, so claims, retirements
// and restarts interleave in every order; a lost wake-up strands jobs in the queue, and a
// restart of a worker whose thread is still ending trips the running-thread assertion.
TEST(ThreadPool, EveryJobRunsOnceUnderConcurrentSubmissionAndRetirement)
{
  const struct { int maxBusy, idleTimeout; } cases[] = {{1, 0}, {2, 0}, {3, 1}, {4, 0}, {8, 1}};
  for (const auto& c : cases)
  {
    for (int round = 0; round < 5; ++round)
    {
      Concurrency concurrency;
      Ptr<ThreadPool> pool = new ThreadPool;
      pool->SetMaxBusyThreads(c.maxBusy);
      pool->SetIdleTimeout(c.idleTimeout);
      const int submitters = 4, jobsEach = 500;
      std::vector<std::atomic<int>> runs(submitters * jobsEach);
      std::vector<std::thread> threads;
      for (int s = 0; s < submitters; ++s)
        threads.emplace_back([&, s] {
          for (int i = 0; i < jobsEach; ++i)
          {
            std::atomic<int>* count = &runs[s * jobsEach + i];
            // Every other job submits its follower from inside the pool.
            if (i % 2 == 0)
              pool->AddJob(new Job(&concurrency, [count] { ++*count; }));
            else
              pool->AddJob(new Job(nullptr, [&pool, &concurrency, count] {
                pool->AddJob(new Job(&concurrency, [count] { ++*count; }));
              }));
          }
        });
      for (auto& thread : threads)
        thread.join();
      pool->Shutdown();
      int once = 0;
      for (auto& count : runs)
        once += count == 1 ? 1 : 0;
      EXPECT_EQ(once, submitters * jobsEach) << "maxBusy=" << c.maxBusy;
      EXPECT_LE(concurrency.most, c.maxBusy);
    }
  }
}
