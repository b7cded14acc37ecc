// Wrapper of a foreign thread: running from construction, never started or joined.
#include "framework/threading/posix/wrapperthread.h"

#include "framework/core/debug.h"
#include "framework/threading/posix/posixpriority.h"

F_IMPLEMENT_CLASS(F::Threading::Private::WrapperThread, "Threading::Private::WrapperThread", "WTHR",
                  F::Threading::Thread);

namespace F::Threading::Private
{
WrapperThread::WrapperThread()
{
  this->priority = Posix::LevelOfPriority(Posix::CurrentPriority());
  this->running = true;
  Thread::ThisThread = this;
}

WrapperThread::~WrapperThread()
{
  // The last reference may be dropped on another thread, whose record is not this wrapper.
  if (Thread::ThisThread == this)
    Thread::ThisThread = nullptr;
}

void WrapperThread::Run()
{
  F::Error("WrapperThread::Run() must never be called!\n");
}
} // namespace F::Threading::Private
