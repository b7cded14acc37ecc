#pragma once
// The Thread object of a thread the framework did not start, such as the main thread.
#include "framework/threading/posix/posixthread.h"

namespace F::Threading::Private
{
class WrapperThread : public Thread
{
  F_DECLARE_CLASS(WrapperThread);

public:
  /// Wraps the calling thread and becomes its current Thread.
  WrapperThread();
  ~WrapperThread() override;

protected:
  void Run() override;
};
} // namespace F::Threading::Private
