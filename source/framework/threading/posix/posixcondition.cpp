// Priority-ordered condition: one event per waiter, queued by the waiter's thread priority.
#include "framework/threading/posix/posixcondition.h"

#include "framework/core/debug.h"
#include "framework/memory/memory.h"
#include "framework/threading/posix/posixpriority.h"

#include <new>

namespace F::Threading
{
Condition::~Condition()
{
  F_ASSERT(this->waiterQueue.IsEmpty());
  for (Waiter* waiter : this->freeWaiters)
  {
    waiter->~Waiter();
    Memory::Free(Memory::ObjectHeap, waiter);
  }
}

bool Condition::Wait(Mutex* mutex, int timeoutMs)
{
  F_ASSERT(mutex != nullptr);
  if (mutex == nullptr)
    return false;
  Waiter* waiter = this->AddWaiter();
  mutex->Unlock();
  waiter->event.Wait(timeoutMs);
  mutex->Lock();
  return this->RemoveWaiter(waiter);
}

void Condition::Signal()
{
  this->SignalWaiters(false);
}

void Condition::Broadcast()
{
  this->SignalWaiters(true);
}

void Condition::SignalWaiters(bool all)
{
  MutexLock lock(&this->mutex);
  for (Waiter* waiter : this->waiterQueue)
  {
    if (!waiter->signalled)
    {
      waiter->signalled = true;
      waiter->event.Set();
      if (!all)
        return;
    }
  }
}

Condition::Waiter* Condition::AddWaiter()
{
  MutexLock lock(&this->mutex);
  Waiter* waiter;
  if (this->freeWaiters.IsEmpty())
  {
    waiter = new (Memory::Alloc(Memory::ObjectHeap, sizeof(Waiter))) Waiter;
  }
  else
  {
    waiter = this->freeWaiters.Back();
    this->freeWaiters.RemoveBack();
  }
  waiter->priority = Posix::CurrentPriority();
  waiter->signalled = false;
  auto position = this->waiterQueue.begin();
  while (position != this->waiterQueue.end() && (*position)->priority >= waiter->priority)
    ++position;
  this->waiterQueue.Insert(position, waiter);
  return waiter;
}

bool Condition::RemoveWaiter(Waiter* waiter)
{
  MutexLock lock(&this->mutex);
  for (auto position = this->waiterQueue.begin(); position != this->waiterQueue.end();)
    position = *position == waiter ? this->waiterQueue.Erase(position) : ++position;
  waiter->event.Reset();
  this->freeWaiters.Append(waiter);
  // A signal that picked this waiter after its time ran out, but before it left the queue, is
  // still this waiter's wake-up: its signaller may already have counted on it (the pool claims
  // a waiting worker this way), so handing it on or dropping it would lose the wake-up.
  return waiter->signalled;
}
} // namespace F::Threading
