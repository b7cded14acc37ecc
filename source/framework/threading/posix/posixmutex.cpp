// Recursive pthread mutex with error checks in place of a system mutex handle.
#include "framework/threading/posix/posixmutex.h"

#include "framework/core/debug.h"

namespace F::Threading
{
Mutex::Mutex()
{
  pthread_mutexattr_t attributes;
  pthread_mutexattr_init(&attributes);
  // A recursive mutex also reports an unlock by a thread that does not own it (EPERM).
  pthread_mutexattr_settype(&attributes, PTHREAD_MUTEX_RECURSIVE);
  const int result = pthread_mutex_init(&this->mutexHandle, &attributes);
  pthread_mutexattr_destroy(&attributes);
  F_ASSERT(result == 0);
}

Mutex::~Mutex()
{
  const int result = pthread_mutex_destroy(&this->mutexHandle);
  F_ASSERT(result == 0);
}

void Mutex::Lock()
{
  const int result = pthread_mutex_lock(&this->mutexHandle);
  F_ASSERT(result == 0);
}

void Mutex::Unlock()
{
  const int result = pthread_mutex_unlock(&this->mutexHandle);
  F_ASSERT(result == 0);
}

MutexLock::MutexLock(Mutex* mutex) : mutex(mutex)
{
  if (this->mutex != nullptr)
  {
    this->mutex->Lock();
    this->locked = true;
  }
}

MutexLock::~MutexLock()
{
  this->Unlock();
}

void MutexLock::Unlock()
{
  if (this->locked)
  {
    this->mutex->Unlock();
    this->locked = false;
  }
}
} // namespace F::Threading
