#pragma once
// F::Io::StreamAsyncHandle: one asynchronous stream operation, its result and its waiters.
#include "framework/io/stream.h"
#include "framework/threading/posix/posixcondition.h"
#include "framework/threading/posix/posixmutex.h"

namespace F::Io
{
class StreamAsyncHandle : public RefCounted
{
  F_DECLARE_CLASS(StreamAsyncHandle);

public:
  enum AsyncOperation
  {
    AsyncRead = 0,
    AsyncWrite = 1,
    NoOperation = 2
  };
  enum AsyncStatus
  {
    AsyncBusy = 0,
    AsyncSuccess = 1,
    AsyncFailed = 2,
    AsyncTimeout = 3,
    InvalidAsyncStatus = 4
  };

  StreamAsyncHandle() = default;

  /// Binds the handle to its operation; the status becomes AsyncBusy.
  void Init(const Ptr<Io::Stream>& stream, AsyncOperation operation, Io::Stream::AsyncCallback callback);
  /// Performs the operation on the calling thread; the base does nothing.
  virtual void Execute();
  /// Stores the result; the status must be a final one.
  void Finish(AsyncStatus status, int numBytes);
  /// Waits until the status is no longer AsyncBusy.
  void Wait();
  /// Wakes every waiter and calls the callback; the job calls it after Execute.
  void SignalFinished();

  AsyncOperation Operation();
  Ptr<Io::Stream> Stream();
  AsyncStatus Status();
  int NumBytes();

protected:
  Threading::Mutex mutex;

private:
  Threading::Condition condition;
  AsyncOperation operation = NoOperation;
  Ptr<Io::Stream> stream;
  Io::Stream::AsyncCallback callback;
  AsyncStatus status = InvalidAsyncStatus;
  int numBytes = -1;
};
} // namespace F::Io
