#pragma once
// A recursive mutex that the owning thread may lock again, and its scoped lock helper.
#include <pthread.h>

namespace F::Threading
{
class Mutex
{
public:
  Mutex();
  ~Mutex();
  Mutex(const Mutex&) = delete;
  Mutex& operator=(const Mutex&) = delete;

  /// Waits without time limit until the calling thread owns the mutex.
  void Lock();
  /// Gives up one level of ownership; only the owner may call it.
  void Unlock();

private:
  pthread_mutex_t mutexHandle;
};

/// Holds a mutex from construction to destruction or an earlier Unlock; a null mutex is allowed.
class MutexLock
{
public:
  explicit MutexLock(Mutex* mutex);
  ~MutexLock();
  MutexLock(const MutexLock&) = delete;
  MutexLock& operator=(const MutexLock&) = delete;

  void Unlock();

private:
  Mutex* mutex;
  bool locked = false;
};
} // namespace F::Threading
