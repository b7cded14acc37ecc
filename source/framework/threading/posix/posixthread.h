#pragma once
// The framework's thread: a reference-counted object with a name and a priority level that
// runs its Run operation on a pthread of its own, and the record of each thread's Thread.
#include "framework/core/refcounted.h"
#include "framework/threading/posix/posixcondition.h"
#include "framework/threading/posix/posixmutex.h"
#include "framework/util/string.h"

#include <cstddef>
#include <pthread.h>

namespace F::Threading
{
namespace Private
{
class WrapperThread;
}

class Thread : public RefCounted
{
  F_DECLARE_CLASS(Thread);

public:
  /// Linux needs far more than the 4096 bytes the thread starts with; smaller sizes are raised.
  static constexpr size_t MinStackSize = 256 * 1024;

  Thread();
  ~Thread() override;

  /// The name shows in debuggers and process lists (cut to 15 bytes there); used at Start.
  void SetName(const String& name);
  String GetName();
  /// Priority level 0 (idle) to 6 (time critical), or 7 to take the starting thread's level.
  void SetPriority(int level);
  int GetPriority();
  void SetStackSize(size_t bytes);

  /// Runs OnStart, Run and OnExit on a new thread; the thread must not be running.
  void Start();
  /// Asks the thread to stop and calls EmitWakeupSignal; does not wait.
  void Stop();
  bool IsRunning();
  bool IsStopRequested();
  /// Waits until the thread has ended; true at once if it was never started.
  bool Wait();

  /// The calling thread's Thread; a thread not started by the framework gets a WrapperThread,
  /// which the caller must hold (the call adds no reference).
  static Thread* CurrentThread();

protected:
  virtual void Run() = 0;
  virtual void EmitWakeupSignal() {}
  virtual void OnStart() {}
  virtual void OnExit() {}

private:
  friend class Private::WrapperThread;

  /// The calling thread's Thread, null until it is started or wrapped.
  static thread_local Thread* ThisThread;

  static void* ThreadEntry(void* argument);
  /// Applies the level to the calling (new) thread; Linux sets a thread's nice value by its
  /// kernel id, which exists only once the thread runs.
  void ApplyPriority();
  /// Joins the thread's pthread if there is one; the mutex is held by the caller once.
  bool Join();

  String name;
  int priority = 7;
  size_t stackSize = 4096;
  pthread_t threadHandle{};
  bool joinable = false;
  bool joining = false;
  Mutex mutexHandle;
  Condition condition;
  bool running = false;
  bool finished = false;
  bool stopRequested = false;
};
} // namespace F::Threading
