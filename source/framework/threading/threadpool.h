#pragma once
// The pool that runs Runnable jobs on worker threads: at most one busy worker per processor,
// workers made on demand and retired after a spell without work.
#include "framework/core/ptr.h"
#include "framework/core/refcounted.h"
#include "framework/threading/posix/posixcondition.h"
#include "framework/threading/posix/posixmutex.h"
#include "framework/threading/posix/posixthread.h"
#include "framework/threading/runnable.h"
#include "framework/util/array.h"

namespace F::Threading
{
class ThreadPool : public RefCounted
{
  F_DECLARE_CLASS(ThreadPool);

public:
  ThreadPool();
  ~ThreadPool() override;

  /// Runs the job on a free worker, or queues it until one is free; a null job is ignored.
  void AddJob(const Ptr<Runnable>& job);
  /// Waits for the running jobs and those still queued, then ends every worker.
  void Shutdown();

  /// How long an idle worker waits for work before it retires (30 s; tests shorten it;
  /// negative: never).
  void SetIdleTimeout(int milliseconds);
  /// How many workers may be busy at once (the processor count; tests choose their own).
  void SetMaxBusyThreads(int count);

  int GetNumThreads();
  int GetNumWaitingThreads();
  int GetNumRetiredThreads();

  class WorkThread : public Thread
  {
    F_DECLARE_CLASS(WorkThread);

  protected:
    void Run() override;

  private:
    friend class ThreadPool;
    ThreadPool* pool = nullptr;
    Ptr<Runnable> job;
  };

private:
  struct QueuedJob
  {
    int priority;
    Ptr<Runnable> job;
  };

  bool TryStartJob(const Ptr<Runnable>& job);
  void StartNewThread(const Ptr<Runnable>& job);
  void QueueJob(const Ptr<Runnable>& job);
  /// Workers that are neither waiting unclaimed nor retired.
  int BusyThreads() const;
  void DecrementActive();
  /// Adds the worker to the retired ones; the caller's loop then ends.
  void Retire(WorkThread* thread);

  int idleTimeout = 30000;
  int maxBusyThreads;
  int activeCount = 0;
  int waitingCount = 0;
  Array<Ptr<WorkThread>> threads;
  Array<Ptr<WorkThread>> finished;
  Array<QueuedJob> jobQueue;
  Mutex mutex;
  Condition jobCondition;
  Condition idleCondition;
  bool quit = false;
};
} // namespace F::Threading
