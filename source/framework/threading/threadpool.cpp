// Job submission, the worker loop and shutdown of the thread pool.
//
// A waiting worker is claimed by a submitter under the pool mutex (the waiting count drops at
// once) and then signalled; the condition guarantees that a claimed worker sees the signal even
// if its idle time runs out at the same moment. A retired worker's pthread may still be ending
// when a submitter takes it off the retired list, so the submitter joins it before restarting.
#include "framework/threading/threadpool.h"

#include "framework/core/debug.h"

#include <algorithm>
#include <thread>
#include <utility>

F_IMPLEMENT_CLASS(F::Threading::ThreadPool, "Threading::ThreadPool", "THPL", F::RefCounted);
F_IMPLEMENT_CLASS(F::Threading::ThreadPool::WorkThread, "Threading::ThreadPool::WorkThread", "_WKT",
                  F::Threading::Thread);

namespace F::Threading
{
ThreadPool::ThreadPool() : maxBusyThreads(std::max(1u, std::thread::hardware_concurrency())) {}

ThreadPool::~ThreadPool()
{
  this->Shutdown();
}

void ThreadPool::SetIdleTimeout(int milliseconds)
{
  MutexLock lock(&this->mutex);
  this->idleTimeout = milliseconds;
}

void ThreadPool::SetMaxBusyThreads(int count)
{
  F_ASSERT(count > 0);
  MutexLock lock(&this->mutex);
  this->maxBusyThreads = count;
}

int ThreadPool::GetNumThreads()
{
  MutexLock lock(&this->mutex);
  return this->threads.Size();
}

int ThreadPool::GetNumWaitingThreads()
{
  MutexLock lock(&this->mutex);
  return this->waitingCount;
}

int ThreadPool::GetNumRetiredThreads()
{
  MutexLock lock(&this->mutex);
  return this->finished.Size();
}

void ThreadPool::AddJob(const Ptr<Runnable>& job)
{
  if (!job.IsValid())
    return;
  MutexLock lock(&this->mutex);
  if (!this->TryStartJob(job))
    this->QueueJob(job);
}

int ThreadPool::BusyThreads() const
{
  return this->threads.Size() - this->waitingCount - this->finished.Size();
}

bool ThreadPool::TryStartJob(const Ptr<Runnable>& job)
{
  if (!job.IsValid())
    return false;
  if (this->threads.IsEmpty())
  {
    this->StartNewThread(job);
    return true;
  }
  if (this->BusyThreads() >= this->maxBusyThreads)
    return false;
  if (this->waitingCount > 0)
  {
    --this->waitingCount;
    this->QueueJob(job);
    return true;
  }
  if (!this->finished.IsEmpty())
  {
    Ptr<WorkThread> thread = this->finished.Back();
    this->finished.RemoveBack();
    F_ASSERT(!thread->job.IsValid());
    // Its loop has ended, so joining needs nothing the pool mutex guards.
    thread->Wait();
    ++this->activeCount;
    thread->job = job;
    thread->Start();
    return true;
  }
  this->StartNewThread(job);
  return true;
}

void ThreadPool::StartNewThread(const Ptr<Runnable>& job)
{
  Ptr<WorkThread> thread = new WorkThread;
  this->threads.Append(thread);
  ++this->activeCount;
  thread->pool = this;
  thread->job = job;
  thread->Start();
}

void ThreadPool::QueueJob(const Ptr<Runnable>& job)
{
  const int priority = 0;
  auto position = this->jobQueue.begin();
  while (position != this->jobQueue.end() && position->priority >= priority)
    ++position;
  this->jobQueue.Insert(position, QueuedJob{priority, job});
  this->jobCondition.Signal();
}

void ThreadPool::DecrementActive()
{
  if (--this->activeCount == 0)
    this->idleCondition.Broadcast();
}

void ThreadPool::Retire(WorkThread* thread)
{
  this->finished.Append(thread);
  this->DecrementActive();
}

void ThreadPool::Shutdown()
{
  this->mutex.Lock();
  while (this->activeCount != 0)
    this->idleCondition.Wait(&this->mutex);
  this->quit = true;
  this->jobCondition.Broadcast();
  while (!this->threads.IsEmpty())
  {
    const Array<Ptr<WorkThread>> ending = std::move(this->threads);
    this->mutex.Unlock();
    for (const Ptr<WorkThread>& thread : ending)
      thread->Wait();
    this->mutex.Lock();
  }
  this->waitingCount = 0;
  this->finished.Clear();
  this->mutex.Unlock();
}

void ThreadPool::WorkThread::Run()
{
  F_ASSERT(this->pool != nullptr);
  ThreadPool* pool = this->pool;
  pool->mutex.Lock();
  for (;;)
  {
    if (this->job.IsValid())
    {
      Ptr<Runnable> job = this->job;
      this->job = nullptr;
      pool->mutex.Unlock();
      job->Run();
      job = nullptr;
      pool->mutex.Lock();
    }
    if (pool->activeCount <= pool->maxBusyThreads && !pool->jobQueue.IsEmpty())
    {
      this->job = pool->jobQueue.PopFront().job;
      continue;
    }
    if (pool->quit)
    {
      pool->DecrementActive();
      break;
    }
    if (pool->BusyThreads() > pool->maxBusyThreads)
    {
      pool->Retire(this);
      break;
    }
    ++pool->waitingCount;
    pool->DecrementActive();
    const bool signalled = pool->jobCondition.Wait(&pool->mutex, pool->idleTimeout);
    ++pool->activeCount;
    if (!signalled)
    {
      --pool->waitingCount;
      pool->Retire(this);
      break;
    }
  }
  pool->mutex.Unlock();
}
} // namespace F::Threading
