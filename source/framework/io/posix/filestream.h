#pragma once
// F::Io::FileStream: the stream of "file" URIs, over a POSIX file descriptor.
//
// Synchronous reads and writes move the descriptor's position. Asynchronous ones run as jobs
// on the I/O device's thread pool with pread/pwrite at the position they were started at;
// BeginRead/BeginWrite move the position past the range at once. A job cannot be cancelled
// once it runs, so the read and write timeouts are not applied: the end of an operation
// reports what the system call did.
#include "framework/io/stream.h"
#include "framework/io/streamasynchandle.h"

namespace F::Io
{
class FileStream : public Stream
{
  F_DECLARE_CLASS(FileStream);

public:
  /// One asynchronous read or write of a file stream, run by a pool job.
  class FileAsyncHandle : public StreamAsyncHandle
  {
    F_DECLARE_CLASS(FileAsyncHandle);

  public:
    FileAsyncHandle() = default;
    /// The range of the operation: the buffer and the file offset it starts at.
    void SetRange(void* data, int count, int64_t offset);
    /// Reads or writes the whole range with pread/pwrite.
    void Execute() override;

  private:
    void* data = nullptr;
    int count = 0;
    int64_t offset = 0;
  };

  FileStream() = default;
  ~FileStream() override;

  /// Opens the URI's local path: read access opens an existing file, write access creates or
  /// truncates it, read-write access creates it when missing. A busy file is tried 5 times,
  /// 20 ms apart.
  bool Open() override;
  void Close() override;
  bool IsMapable() const override;
  int Write(const void* data, int count) override;
  int Read(void* buffer, int count) override;
  Ptr<StreamAsyncHandle> BeginWrite(const void* data, int count, AsyncCallback callback = nullptr) override;
  int EndWrite(const Ptr<StreamAsyncHandle>& handle) override;
  Ptr<StreamAsyncHandle> BeginRead(void* buffer, int count, AsyncCallback callback = nullptr) override;
  int EndRead(const Ptr<StreamAsyncHandle>& handle) override;
  void SetSize(int64_t size) override;
  int64_t GetSize() const override;
  int64_t Seek(int64_t offset, SeekOrigin origin) override;
  int64_t GetPosition() const override;
  /// Writes the file's data to the disk (fsync).
  bool Flush() override;
  bool Eof() const override;
  /// Maps the whole file: read-only for read access, shared read-write for read-write access.
  void* Map() override;
  void Unmap() override;

  /// The descriptor, for the asynchronous jobs; -1 while closed.
  int Descriptor() const { return this->fd; }

private:
  Ptr<StreamAsyncHandle> StartAsync(void* data, int count, StreamAsyncHandle::AsyncOperation operation,
                                    AsyncCallback callback);
  int FinishAsync(const Ptr<StreamAsyncHandle>& handle, StreamAsyncHandle::AsyncOperation operation);

  int fd = -1;
  void* mappedData = nullptr;
  size_t mappedSize = 0;
};
} // namespace F::Io
