// The file stream over open/read/write/pread/pwrite/mmap, with asynchronous operations as
// jobs on the I/O device's thread pool.
#include "framework/io/posix/filestream.h"

#include "framework/io/iodevice.h"

#include <cerrno>
#include <climits>
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

namespace F::Io
{
F_IMPLEMENT_CLASS(FileStream, "Io::FileStream", "FSTR", Stream);
F_IMPLEMENT_CLASS(FileStream::FileAsyncHandle, "Io::FileStream::FileAsyncHandle", "FASH", StreamAsyncHandle);

namespace
{
// Errors that another process holding the file may cause and that may pass.
bool IsTransient(int error)
{
  return error == EACCES || error == EBUSY || error == ETXTBSY || error == EAGAIN || error == EINTR;
}

void SleepMilliseconds(int milliseconds)
{
  // The nanosecond field must stay below one second, so this holds only for waits under 1000 ms;
  // the 20 ms passed by Open gives 20,000,000 ns.
  timespec delay{0, milliseconds * 1000000L};
  // When a signal interrupts the sleep, nanosleep writes the time still left back into delay, so
  // the loop sleeps only the rest and not the full wait again.
  while (nanosleep(&delay, &delay) != 0 && errno == EINTR)
  {
  }
}
} // namespace

void FileStream::FileAsyncHandle::SetRange(void* data, int count, int64_t offset)
{
  // StartAsync calls this before the job is queued, so the job finds the range already set when it
  // runs.
  Threading::MutexLock lock(&this->mutex);
  this->data = data;
  this->count = count;
  this->offset = offset;
}

void FileStream::FileAsyncHandle::Execute()
{
  // A handle that is no longer busy is left as it is, so running its job then does nothing.
  if (this->Status() != AsyncBusy)
    return;
  const Ptr<Io::Stream> stream = this->Stream();
  // The cast holds because StartAsync is the only place these handles are made, and it binds each
  // one to its FileStream.
  const int fd = static_cast<FileStream*>(stream.Get())->Descriptor();
  const AsyncOperation operation = this->Operation();
  if (operation != AsyncRead && operation != AsyncWrite)
  {
    Error("FileStream: Invalid operation mode set.");
    this->Finish(AsyncFailed, 0);
    return;
  }
  char* bytes = static_cast<char*>(this->data);
  int done = 0;
  // pread and pwrite take the offset explicitly and never move the descriptor's position, so jobs
  // and the caller's own seeks do not disturb each other. For example, with a count of 100 at
  // offset 4096, a first call that moves 60 bytes makes the next call handle 40 bytes at 4156.
  while (done < this->count)
  {
    const ssize_t result = operation == AsyncRead
      ? pread(fd, bytes + done, static_cast<size_t>(this->count - done), this->offset + done)
      : pwrite(fd, bytes + done, static_cast<size_t>(this->count - done), this->offset + done);
    if (result < 0 && errno == EINTR)
      continue;
    if (result < 0)
    {
      this->Finish(AsyncFailed, 0);
      return;
    }
    // Zero means end of file on a read. The loop stops and the job reports a short count: asking
    // for 100 bytes with 30 left gives success with 30.
    if (result == 0)
      break;
    done += static_cast<int>(result);
  }
  this->Finish(AsyncSuccess, done);
}

FileStream::~FileStream()
{
  // Close also releases any mapping.
  if (this->IsOpen())
    this->Close();
}

bool FileStream::Open()
{
  F_ASSERT(!this->IsOpen());
  // An already open stream fails here as well, past the assert, and so does any scheme other than
  // "file".
  if (this->IsOpen() || this->uri.Scheme() != "file")
    return false;
  // Not blocking while it opens: a FIFO or device under a file's name would wait for a writer
  // for ever. Only regular files are streams here.
  int flags = O_CLOEXEC | O_NONBLOCK;
  switch (this->accessMode)
  {
  case ReadAccess:
    flags |= O_RDONLY;
    break;
  case WriteAccess:
    // Write access empties an existing file.
    flags |= O_WRONLY | O_CREAT | O_TRUNC;
    break;
  case ReadWriteAccess:
    flags |= O_RDWR | O_CREAT;
    break;
  }
  const char* path = this->uri.LocalPath().AsCharPtr();
  // There are five attempts with a sleep after only the first four, so the last failure returns
  // without waiting, at most 80 ms of sleep in all.
  for (int attempt = 0; attempt < 5; attempt++)
  {
    this->fd = open(path, flags, 0666);
    // errno is read only when open returned -1, thanks to the short-circuit. A non-transient error
    // such as ENOENT ends the attempts at once.
    if (this->fd != -1 || !IsTransient(errno))
      break;
    if (attempt < 4)
      SleepMilliseconds(20);
  }
  if (this->fd == -1)
    return false;
  struct stat info;
  // Anything but a regular file is refused. Clearing O_NONBLOCK afterwards makes later reads and
  // writes wait normally. On any failure the descriptor is closed and reset, so the stream stays
  // closed.
  if (fstat(this->fd, &info) != 0 || !S_ISREG(info.st_mode) ||
      fcntl(this->fd, F_SETFL, fcntl(this->fd, F_GETFL) & ~O_NONBLOCK) != 0)
  {
    close(this->fd);
    this->fd = -1;
    return false;
  }
  // Offset 0 with length 0 applies the hint from the start of the file to its end.
  posix_fadvise(this->fd, 0, 0,
                this->accessPattern == Sequential ? POSIX_FADV_SEQUENTIAL : POSIX_FADV_RANDOM);
  // isOpen becomes true only after every check has passed.
  this->isOpen = true;
  return true;
}

void FileStream::Close()
{
  F_ASSERT(this->IsOpen());
  if (!this->IsOpen())
    return;
  // Unmapping first keeps the mapped state from outliving the descriptor.
  if (this->IsMapped())
    this->Unmap();
  const int result = close(this->fd);
  F_ASSERT(result == 0);
  this->fd = -1;
  this->isOpen = false;
}

bool FileStream::IsMapable() const
{
  // Map needs read access on the descriptor even for a writable mapping, so a write-only stream
  // cannot be mapped.
  return this->IsReadable();
}

int FileStream::Write(const void* data, int count)
{
  F_ASSERT(this->IsOpen());
  if (!this->IsOpen() || !this->IsWriteable() || this->IsMapped() || count < 0)
    return -1;
  // An asynchronous stream runs a Begin/End pair and blocks until the job ends, returning its byte
  // count or -1.
  if (this->IsAsync())
    return this->EndWrite(this->BeginWrite(data, count));
  const char* bytes = static_cast<const char*>(data);
  int done = 0;
  while (done < count)
  {
    const ssize_t result = write(this->fd, bytes + done, static_cast<size_t>(count - done));
    if (result < 0 && errno == EINTR)
      continue;
    // A result of 0 counts as failure as well, so a write that makes no progress cannot loop for
    // ever.
    if (result <= 0)
    {
      Warning("FileStream::Write() failed!");
      return -1;
    }
    done += static_cast<int>(result);
  }
  // The full count is returned only when every byte was written.
  return count;
}

int FileStream::Read(void* buffer, int count)
{
  F_ASSERT(this->IsOpen());
  if (!this->IsOpen() || !this->IsReadable() || this->IsMapped() || count < 0)
    return -1;
  if (this->IsAsync())
    return this->EndRead(this->BeginRead(buffer, count));
  char* bytes = static_cast<char*>(buffer);
  int done = 0;
  while (done < count)
  {
    const ssize_t result = read(this->fd, bytes + done, static_cast<size_t>(count - done));
    if (result < 0 && errno == EINTR)
      continue;
    if (result < 0)
    {
      Warning("FileStream::Read() failed!");
      return -1;
    }
    // At end of file the read returns fewer bytes than asked: 10 bytes left and a count of 64 give
    // 10, and a read at the end gives 0.
    if (result == 0)
      break;
    done += static_cast<int>(result);
  }
  return done;
}

Ptr<StreamAsyncHandle> FileStream::StartAsync(void* data, int count, StreamAsyncHandle::AsyncOperation operation,
                                              AsyncCallback callback)
{
  F_ASSERT(this->IsOpen());
  const bool allowed = operation == StreamAsyncHandle::AsyncRead ? this->IsReadable() : this->IsWriteable();
  // Every refusal returns a null handle, which FinishAsync then rejects through IsOwnHandle.
  if (!this->IsOpen() || !this->IsAsync() || !allowed || this->IsMapped() || count < 0)
    return Ptr<StreamAsyncHandle>();
  const Ptr<Threading::ThreadPool>& pool = IoDevice::Instance()->GetThreadPool();
  F_ASSERT(pool.IsValid());
  if (!pool.IsValid())
    return Ptr<StreamAsyncHandle>();
  // The position is taken and at once moved past the range, so the next Begin call starts after
  // this one even before this job has run. For example, at position 1000 a count of 500 gives the
  // job offset 1000 and leaves the descriptor at 1500, even past the end of the file.
  const int64_t pos = this->GetPosition();
  const int64_t seekPos = lseek(this->fd, count, SEEK_CUR);
  F_ASSERT(seekPos == (pos + count));

  Ptr<FileAsyncHandle> fileHandle(new FileAsyncHandle);
  fileHandle->Init(Ptr<Stream>(this), operation, std::move(callback));
  // The range is set before the job is added, since the pool may run the job right away.
  fileHandle->SetRange(data, count, pos);
  Ptr<StreamAsyncHandle> handle(fileHandle);
  IoDevice::Instance()->AddAsyncHandle(handle);
  pool->AddJob(Ptr<Threading::Runnable>(new AsyncJob(handle)));
  return handle;
}

int FileStream::FinishAsync(const Ptr<StreamAsyncHandle>& handle, StreamAsyncHandle::AsyncOperation operation)
{
  if (!this->IsOwnHandle(handle, operation))
    return -1;
  // This blocks until the job has called Finish, then removes the handle from the device's list.
  handle->Wait();
  IoDevice::Instance()->RemoveAsyncHandle(handle);
  return handle->NumBytes();
}

Ptr<StreamAsyncHandle> FileStream::BeginWrite(const void* data, int count, AsyncCallback callback)
{
  // On a write the job only reads from the buffer through pwrite.
  return this->StartAsync(const_cast<void*>(data), count, StreamAsyncHandle::AsyncWrite, std::move(callback));
}

int FileStream::EndWrite(const Ptr<StreamAsyncHandle>& handle)
{
  return this->FinishAsync(handle, StreamAsyncHandle::AsyncWrite);
}

Ptr<StreamAsyncHandle> FileStream::BeginRead(void* buffer, int count, AsyncCallback callback)
{
  return this->StartAsync(buffer, count, StreamAsyncHandle::AsyncRead, std::move(callback));
}

int FileStream::EndRead(const Ptr<StreamAsyncHandle>& handle)
{
  return this->FinishAsync(handle, StreamAsyncHandle::AsyncRead);
}

void FileStream::SetSize(int64_t s)
{
  F_ASSERT(this->IsWriteable());
  F_ASSERT(!this->IsMapped());
  F_ASSERT(s >= 0);
  // Asking for the current size changes nothing, the position included.
  if (!this->IsWriteable() || this->IsMapped() || s < 0 || s == this->GetSize())
    return;
  // The position moves to the new size before the truncation, so it ends at the end of the file:
  // from 300 bytes to 100, both the position and the size become 100.
  const int64_t seekPos = lseek(this->fd, s, SEEK_SET);
  F_ASSERT(seekPos == s);
  const bool result = ftruncate(this->fd, s) == 0;
  F_ASSERT(result);
}

int64_t FileStream::GetSize() const
{
  if (!this->IsOpen())
    return 0;
  struct stat info;
  const bool success = fstat(this->fd, &info) == 0;
  F_ASSERT(success);
  // fstat gives the current size, including bytes just written through this descriptor.
  return success ? static_cast<int64_t>(info.st_size) : 0;
}

int64_t FileStream::Seek(int64_t offset, SeekOrigin origin)
{
  F_ASSERT(this->IsOpen());
  if (!this->IsOpen() || this->IsMapped())
    return -1;
  const int whence = origin == Begin ? SEEK_SET : origin == End ? SEEK_END : SEEK_CUR;
  const off_t result = lseek(this->fd, offset, whence);
  // A failed seek, such as one to a negative offset, leaves the position unchanged and returns it
  // rather than -1.
  return result == -1 ? this->GetPosition() : static_cast<int64_t>(result);
}

int64_t FileStream::GetPosition() const
{
  if (!this->IsOpen())
    return 0;
  const off_t pos = lseek(this->fd, 0, SEEK_CUR);
  F_ASSERT(pos != -1);
  return static_cast<int64_t>(pos);
}

bool FileStream::Flush()
{
  F_ASSERT(this->IsOpen());
  F_ASSERT(!this->IsMapped());
  if (!this->IsOpen() || this->IsMapped())
    return false;
  return fsync(this->fd) == 0;
}

bool FileStream::Eof() const
{
  F_ASSERT(this->IsOpen());
  F_ASSERT(!this->IsMapped());
  if (!this->IsOpen())
    return true;
  // A position moved past the end, by Seek or by an asynchronous Begin call, also counts as end of
  // file.
  return this->GetPosition() >= this->GetSize();
}

void* FileStream::Map()
{
  F_ASSERT(this->IsOpen());
  if (!this->IsOpen())
    return nullptr;
  // mmap refuses a descriptor opened without read access, even for a writable mapping.
  if (this->accessMode == WriteAccess)
  {
    Error("FileStream::Map(): Cannot map write only file.");
    return nullptr;
  }
  F_ASSERT(this->IsMapable());
  F_ASSERT(!this->IsMapped());
  if (this->IsMapped())
    return nullptr;
  const int64_t size = this->GetSize();
  // An empty file has nothing to map, as the system's mapping of it fails.
  if (size <= 0)
    return nullptr;
  const int protection = this->accessMode == ReadAccess ? PROT_READ : PROT_READ | PROT_WRITE;
  // MAP_SHARED makes writes through a read-write mapping reach the file itself.
  void* data = mmap(nullptr, static_cast<size_t>(size), protection, MAP_SHARED, this->fd, 0);
  F_ASSERT(data != MAP_FAILED);
  if (data == MAP_FAILED)
    return nullptr;
  this->mappedData = data;
  // The length is kept because munmap needs the same length that was mapped, even if the file's
  // size has changed since.
  this->mappedSize = static_cast<size_t>(size);
  this->isMapped = true;
  return data;
}

void FileStream::Unmap()
{
  F_ASSERT(this->IsMapped());
  if (!this->IsMapped())
    return;
  const bool result = munmap(this->mappedData, this->mappedSize) == 0;
  F_ASSERT(result);
  this->mappedData = nullptr;
  this->mappedSize = 0;
  this->isMapped = false;
}
} // namespace F::Io
