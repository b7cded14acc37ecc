// The state of one asynchronous stream operation, read and written under its mutex.
#include "framework/io/streamasynchandle.h"

namespace F::Io
{
F_IMPLEMENT_CLASS(StreamAsyncHandle, "Io::StreamAsyncHandle", "STAH", RefCounted);

void StreamAsyncHandle::Init(const Ptr<Io::Stream>& stream, AsyncOperation operation,
                             Io::Stream::AsyncCallback callback)
{
  Threading::MutexLock lock(&this->mutex);
  // A handle is initialised once. Init leaves the status AsyncBusy and Finish leaves a final one,
  // so a second Init fails this assertion.
  F_ASSERT(this->status == InvalidAsyncStatus);
  this->stream = stream;
  this->operation = operation;
  this->callback = std::move(callback);
  this->status = AsyncBusy;
  // The count stays -1 until Finish stores the real one.
  this->numBytes = -1;
}

void StreamAsyncHandle::Execute()
{
}

void StreamAsyncHandle::Finish(AsyncStatus status, int numBytes)
{
  Threading::MutexLock lock(&this->mutex);
  F_ASSERT((status != InvalidAsyncStatus) && (status != AsyncBusy));
  this->status = status;
  this->numBytes = numBytes;
}

void StreamAsyncHandle::Wait()
{
  Threading::MutexLock lock(&this->mutex);
  // The status is rechecked after every wake-up, so a broadcast that comes before Finish, or a
  // spurious wake-up, does not end the wait. The condition releases the mutex while blocked.
  while (this->status == AsyncBusy)
    this->condition.Wait(&this->mutex);
}

void StreamAsyncHandle::SignalFinished()
{
  Threading::MutexLock lock(&this->mutex);
  // Every waiter is woken, and each returns only if the status is final by then.
  this->condition.Broadcast();
  if (this->callback)
    this->callback(*this);
}

StreamAsyncHandle::AsyncOperation StreamAsyncHandle::Operation()
{
  Threading::MutexLock lock(&this->mutex);
  return this->operation;
}

Ptr<Io::Stream> StreamAsyncHandle::Stream()
{
  Threading::MutexLock lock(&this->mutex);
  return this->stream;
}

StreamAsyncHandle::AsyncStatus StreamAsyncHandle::Status()
{
  Threading::MutexLock lock(&this->mutex);
  return this->status;
}

int StreamAsyncHandle::NumBytes()
{
  Threading::MutexLock lock(&this->mutex);
  return this->numBytes;
}
} // namespace F::Io
