// The base behaviour of every stream and the synchronous fall-back of asynchronous operations.
#include "framework/io/stream.h"

#include "framework/io/streamasynchandle.h"

#include <algorithm>

namespace F::Io
{
F_IMPLEMENT_ABSTRACT_CLASS(Stream, "Io::Stream", "STRM", RefCounted);

Stream::~Stream() = default;

F_IMPLEMENT_CLASS(Stream::AsyncJob, "Io::Stream::AsyncJob", "STAJ", Threading::Runnable);

Stream::AsyncJob::AsyncJob() = default;

Stream::AsyncJob::AsyncJob(const Ptr<StreamAsyncHandle>& handle) : asyncHandle(handle)
{
}

Stream::AsyncJob::~AsyncJob() = default;

// Execute runs before SignalFinished so that the waiters woken by the broadcast, and the callback,
// see what Execute left in the handle. A null handle is asserted in debug builds and skipped
// otherwise.
void Stream::AsyncJob::Run()
{
  F_ASSERT(this->asyncHandle != nullptr);
  if (!this->asyncHandle.IsValid())
    return;
  this->asyncHandle->Execute();
  this->asyncHandle->SignalFinished();
}

// The base only sets the flag. IsReadable, IsWriteable, CanSeek and IsAsync all report false until
// it is set.
bool Stream::Open()
{
  F_ASSERT(!this->IsOpen());
  this->isOpen = true;
  return true;
}

void Stream::Close()
{
  F_ASSERT(this->IsOpen());
  this->isOpen = false;
}

bool Stream::IsReadable() const
{
  // ReadWriteAccess is 3, both bits, so it passes this test and the matching one in IsWriteable.
  return this->isOpen && (this->accessMode & ReadAccess) != 0;
}

bool Stream::IsWriteable() const
{
  return this->isOpen && (this->accessMode & WriteAccess) != 0;
}

bool Stream::CanSeek() const
{
  return this->isOpen;
}

bool Stream::IsMapable() const
{
  return false;
}

bool Stream::IsAsync() const
{
  return this->isOpen && this->asyncEnabled;
}

int Stream::Write(const void*, int)
{
  F_ASSERT(this->IsOpen());
  return -1;
}

int Stream::Read(void*, int)
{
  F_ASSERT(this->IsOpen());
  return -1;
}

// The synchronous fall-back: the write happens on the calling thread and the returned handle is
// already finished, so its callback has run before BeginWrite returns.
Ptr<StreamAsyncHandle> Stream::BeginWrite(const void* data, int count, AsyncCallback callback)
{
  F_ASSERT(this->IsOpen());
  if (!this->IsAsync() || !this->IsWriteable() || this->IsMapped())
    return Ptr<StreamAsyncHandle>();
  const int written = this->Write(data, count);
  return this->FinishedHandle(StreamAsyncHandle::AsyncWrite, written, callback);
}

int Stream::EndWrite(const Ptr<StreamAsyncHandle>& handle)
{
  // The base does not wait here, because handles it creates are finished inside FinishedHandle. A
  // handle that is not this stream's write handle gives -1.
  if (!this->IsOwnHandle(handle, StreamAsyncHandle::AsyncWrite))
    return -1;
  return handle->NumBytes();
}

Ptr<StreamAsyncHandle> Stream::BeginRead(void* buffer, int count, AsyncCallback callback)
{
  F_ASSERT(this->IsOpen());
  if (!this->IsAsync() || !this->IsReadable() || this->IsMapped())
    return Ptr<StreamAsyncHandle>();
  const int read = this->Read(buffer, count);
  return this->FinishedHandle(StreamAsyncHandle::AsyncRead, read, callback);
}

int Stream::EndRead(const Ptr<StreamAsyncHandle>& handle)
{
  if (!this->IsOwnHandle(handle, StreamAsyncHandle::AsyncRead))
    return -1;
  return handle->NumBytes();
}

Ptr<StreamAsyncHandle> Stream::FinishedHandle(int operation, int numBytes, const AsyncCallback& callback)
{
  Ptr<StreamAsyncHandle> handle(new StreamAsyncHandle);
  // Init must come first: it asserts an unused handle, sets the status to AsyncBusy and resets the
  // byte count to -1.
  handle->Init(Ptr<Stream>(this), static_cast<StreamAsyncHandle::AsyncOperation>(operation), callback);
  F_ASSERT(numBytes >= 0);
  // A negative count from Read or Write marks the handle AsyncFailed and keeps the negative count.
  handle->Finish(numBytes >= 0 ? StreamAsyncHandle::AsyncSuccess : StreamAsyncHandle::AsyncFailed, numBytes);
  // Finish comes before this call so that the callback and any waiter see the final status and
  // byte count.
  handle->SignalFinished();
  return handle;
}

bool Stream::IsOwnHandle(const Ptr<StreamAsyncHandle>& handle, int operation) const
{
  // In release builds the assertions vanish, and a null handle, a foreign handle or one of the
  // other operation just yields false.
  F_ASSERT(handle.IsValid());
  if (!handle.IsValid())
    return false;
  const bool own = handle->Stream().Get() == this;
  F_ASSERT(own);
  if (operation == StreamAsyncHandle::AsyncWrite)
    F_ASSERT(handle->Operation() == StreamAsyncHandle::AsyncWrite);
  else
    F_ASSERT(handle->Operation() == StreamAsyncHandle::AsyncRead);
  return own && handle->Operation() == operation;
}

void Stream::SetSize(int64_t)
{
}

int64_t Stream::GetSize() const
{
  return 0;
}

int64_t Stream::Seek(int64_t, SeekOrigin)
{
  F_ASSERT(this->IsOpen());
  // The base holds no content. It moves nothing and reports the current position, which is 0
  // unless GetPosition is overridden.
  if (!this->IsOpen() || this->IsMapped())
    return -1;
  return this->GetPosition();
}

int64_t Stream::GetPosition() const
{
  return 0;
}

bool Stream::Flush()
{
  F_ASSERT(this->IsOpen());
  // False while the stream is mapped, true otherwise.
  return !this->IsMapped();
}

bool Stream::Eof() const
{
  F_ASSERT(this->IsOpen());
  if (!this->IsOpen())
    return false;
  // With no content of its own, the base reports the end whenever it is open and unmapped.
  return !this->IsMapped();
}

void* Stream::Map()
{
  F_ASSERT(this->IsOpen());
  // The flag changes only for streams whose IsMapable is true. The base returns null either way,
  // so the memory must come from a subclass.
  if (this->IsMapable() && !this->IsMapped())
    this->isMapped = true;
  return nullptr;
}

void Stream::Unmap()
{
  F_ASSERT(this->IsMapped());
  this->isMapped = false;
}

bool Stream::SeekToBegin()
{
  // In the base, Seek returns GetPosition, which is 0, so this succeeds whenever the stream is
  // open and not mapped.
  return this->Seek(0, Begin) == 0;
}

int64_t Stream::ClampedSeekPosition(int64_t offset, SeekOrigin origin, int64_t position, int64_t size)
{
  // Any origin other than End or Current counts as Begin. With size 100: offset -10 from End gives
  // 90; offset 10 from Current at 95 gives 105, clamped to 100; offset -5 from Begin gives 0.
  int64_t target = offset;
  if (origin == End)
    target = size + offset;
  else if (origin == Current)
    target = position + offset;
  return std::clamp<int64_t>(target, 0, size);
}

void Stream::SetUri(const URI& value)
{
  // Configuration is accepted only while closed. Misuse asserts in debug builds; a release build
  // keeps the old value.
  F_ASSERT(!this->IsOpen());
  if (!this->IsOpen())
    this->uri = value;
}

void Stream::SetAccessMode(AccessMode mode)
{
  F_ASSERT(!this->IsOpen());
  if (!this->IsOpen())
    this->accessMode = mode;
}

void Stream::SetAccessPattern(AccessPattern pattern)
{
  F_ASSERT(!this->IsOpen());
  if (!this->IsOpen())
    this->accessPattern = pattern;
}

void Stream::SetAsyncEnabled(bool enabled)
{
  F_ASSERT(!this->IsOpen());
  if (!this->IsOpen())
    this->asyncEnabled = enabled;
}
} // namespace F::Io
