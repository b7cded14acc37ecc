// Thread start, entry, join and the per-thread record on pthreads.
//
// A pthread cannot be created suspended. Start holds the thread's mutex from before the pthread
// exists until every field is set, and the entry's first step takes that mutex, so the mutex is
// the start gate: the new thread runs nothing of its own before Start has finished. A pthread
// is joined exactly once; Wait and a restarting Start share that join (the first caller joins,
// others wait on the condition), which also makes a finished thread safe to start again.
#include "framework/threading/posix/posixthread.h"

#include "framework/core/debug.h"
#include "framework/threading/posix/posixpriority.h"
#include "framework/threading/posix/wrapperthread.h"

#include <algorithm>
#include <string>

namespace F::Threading
{
F_IMPLEMENT_ABSTRACT_CLASS(F::Threading::Thread, "Threading::Thread", "WTRD", F::RefCounted);

thread_local Thread* Thread::ThisThread = nullptr;

namespace
{
/// Gives the calling thread the name as the kernel takes it: UTF-8 cut to 15 bytes without
/// splitting a character.
void ApplyName(const String& name)
{
  if (name.IsEmpty())
    return;
  std::string text = name.AsCharPtr();
  size_t length = std::min<size_t>(text.size(), 15);
  while (length > 0 && length < text.size() && (static_cast<unsigned char>(text[length]) & 0xC0) == 0x80)
    --length;
  text.resize(length);
  pthread_setname_np(pthread_self(), text.c_str());
}
} // namespace

Thread::Thread() = default;

Thread::~Thread()
{
  if (this->IsRunning())
    this->Stop();
  MutexLock lock(&this->mutexHandle);
  if (this->joinable)
  {
    // A finished thread is only ending; a running one cannot be joined from here and keeps
    // running on its own, as an unreferenced system thread does.
    if (this->finished)
      this->Join();
    else
      pthread_detach(this->threadHandle);
  }
}

void Thread::SetName(const String& name)
{
  MutexLock lock(&this->mutexHandle);
  if (this->name != name)
    this->name = name;
}

String Thread::GetName()
{
  MutexLock lock(&this->mutexHandle);
  return this->name;
}

void Thread::SetPriority(int level)
{
  MutexLock lock(&this->mutexHandle);
  this->priority = level;
}

int Thread::GetPriority()
{
  MutexLock lock(&this->mutexHandle);
  return this->priority;
}

void Thread::SetStackSize(size_t bytes)
{
  MutexLock lock(&this->mutexHandle);
  this->stackSize = bytes;
}

void Thread::Start()
{
  // A thread without a Thread object has the level of its recorded priority, which is what its
  // wrapper would report; asking the wrapper would create one nobody holds. The starting thread's
  // level is read before this object's lock is taken: holding both locks at once would deadlock
  // with a pool worker that is restarting the starting thread's object.
  Thread* current = ThisThread;
  const int inherited = current == nullptr ? Posix::LevelOfPriority(Posix::CurrentPriority())
                        : current != this  ? current->GetPriority()
                                           : Posix::InheritPriorityLevel;
  MutexLock lock(&this->mutexHandle);
  F_ASSERT(!this->running);
  // The previous run's pthread may still be leaving its entry.
  this->Join();

  pthread_attr_t attributes;
  pthread_attr_init(&attributes);
  pthread_attr_setstacksize(&attributes, std::max(this->stackSize, MinStackSize));
  const int result = pthread_create(&this->threadHandle, &attributes, &Thread::ThreadEntry, this);
  pthread_attr_destroy(&attributes);
  if (result != 0)
  {
    F::Error("Thread::Start(): Failed to create thread.\n");
    this->finished = true;
    this->running = false;
    return;
  }
  this->joinable = true;
  if (this->priority == Posix::InheritPriorityLevel && inherited != Posix::InheritPriorityLevel)
    this->priority = inherited;
  this->running = true;
  this->finished = false;
  this->stopRequested = false;
}

void Thread::ApplyPriority()
{
  if (!Posix::SetCurrentPriority(Posix::PriorityOfLevel(this->priority)))
    F::Warning("Thread::ApplyPriority(): Failed to set thread priority.\n");
}

void Thread::Stop()
{
  MutexLock lock(&this->mutexHandle);
  this->stopRequested = true;
  this->EmitWakeupSignal();
}

bool Thread::IsRunning()
{
  MutexLock lock(&this->mutexHandle);
  return this->running;
}

bool Thread::IsStopRequested()
{
  MutexLock lock(&this->mutexHandle);
  return this->stopRequested;
}

bool Thread::Wait()
{
  MutexLock lock(&this->mutexHandle);
  return this->Join();
}

bool Thread::Join()
{
  if (this->joining)
  {
    while (this->joining)
      this->condition.Wait(&this->mutexHandle);
    return true;
  }
  if (!this->joinable)
    return true;
  this->joining = true;
  const pthread_t handle = this->threadHandle;
  this->mutexHandle.Unlock();
  const int result = pthread_join(handle, nullptr);
  this->mutexHandle.Lock();
  this->joining = false;
  this->condition.Broadcast();
  if (result != 0)
  {
    // A thread that waits for itself lands here; the pthread stays joinable for others.
    F::Warning("Thread::Wait(): Thread wait failure\n");
    return false;
  }
  this->joinable = false;
  this->threadHandle = pthread_t{};
  return true;
}

Thread* Thread::CurrentThread()
{
  if (ThisThread == nullptr)
    new Private::WrapperThread;
  F_ASSERT(ThisThread != nullptr);
  return ThisThread;
}

void* Thread::ThreadEntry(void* argument)
{
  Thread* self = static_cast<Thread*>(argument);
  F_ASSERT(self != nullptr);
  {
    MutexLock lock(&self->mutexHandle);
    ThisThread = self;
    ApplyName(self->name);
    self->ApplyPriority();
  }
  self->OnStart();
  self->Run();
  {
    MutexLock lock(&self->mutexHandle);
    self->priority = Posix::InheritPriorityLevel;
    self->running = false;
    self->finished = true;
    ThisThread = nullptr;
  }
  self->OnExit();
  return nullptr;
}
} // namespace F::Threading
