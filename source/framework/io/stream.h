#pragma once
// F::Io::Stream: the byte-stream interface behind every read and write of the system.
//
// A stream is created closed (normally by the I/O device from a URI), configured while closed
// (access mode, access pattern, asynchronous mode), opened, used and closed. Results are return
// values: -1, 0, false or null; misuse (a closed stream, configuring an open one) is an
// assertion that then returns the failure value.
#include "framework/core/ptr.h"
#include "framework/core/refcounted.h"
#include "framework/io/uri.h"
#include "framework/threading/runnable.h"

#include <cstdint>
#include <functional>

namespace F::Io
{
class StreamAsyncHandle;

class Stream : public RefCounted
{
  F_DECLARE_CLASS(Stream);

public:
  enum AccessMode
  {
    ReadAccess = 1,
    WriteAccess = 2,
    ReadWriteAccess = 3
  };
  enum AccessPattern
  {
    Random = 0,
    Sequential = 1
  };
  enum SeekOrigin
  {
    Begin = 0,
    End = 1,
    Current = 2
  };
  /// Called once per asynchronous operation when it has finished: on the pool worker for file
  /// streams, on the calling thread for the synchronous fall-back.
  using AsyncCallback = std::function<void(StreamAsyncHandle& handle)>;

  /// Runs one asynchronous operation's Execute on a pool worker and then wakes its waiters.
  class AsyncJob : public Threading::Runnable
  {
    F_DECLARE_CLASS(AsyncJob);

  public:
    AsyncJob();
    explicit AsyncJob(const Ptr<StreamAsyncHandle>& handle);
    ~AsyncJob() override;
    void Run() override;

  private:
    Ptr<StreamAsyncHandle> asyncHandle;
  };

  ~Stream() override;

  virtual bool Open();
  virtual void Close();
  virtual bool IsReadable() const;
  virtual bool IsWriteable() const;
  virtual bool CanSeek() const;
  virtual bool IsMapable() const;
  virtual bool IsAsync() const;
  /// The number of bytes written, or -1.
  virtual int Write(const void* data, int count);
  /// The number of bytes read (0 at the end), or -1.
  virtual int Read(void* buffer, int count);
  /// Starts a write; null when the stream is not open, not asynchronous, not writeable or
  /// mapped. The base does the write at once and returns a finished handle.
  virtual Ptr<StreamAsyncHandle> BeginWrite(const void* data, int count, AsyncCallback callback = nullptr);
  /// Waits for the handle's write and returns its byte count; -1 for a foreign handle.
  virtual int EndWrite(const Ptr<StreamAsyncHandle>& handle);
  virtual Ptr<StreamAsyncHandle> BeginRead(void* buffer, int count, AsyncCallback callback = nullptr);
  virtual int EndRead(const Ptr<StreamAsyncHandle>& handle);
  virtual void SetSize(int64_t size);
  virtual int64_t GetSize() const;
  /// The new position, or -1 when the stream is not open or is mapped.
  virtual int64_t Seek(int64_t offset, SeekOrigin origin);
  virtual int64_t GetPosition() const;
  virtual bool Flush();
  virtual bool Eof() const;
  /// The content in memory, or null; reads, writes and seeks are refused until Unmap.
  virtual void* Map();
  virtual void Unmap();

  bool IsOpen() const { return this->isOpen; }
  bool IsMapped() const { return this->isMapped; }
  /// Seek(0, Begin) returned 0.
  bool SeekToBegin();

  const URI& Uri() const { return this->uri; }
  void SetUri(const URI& value);
  AccessMode GetAccessMode() const { return this->accessMode; }
  void SetAccessMode(AccessMode mode);
  AccessPattern GetAccessPattern() const { return this->accessPattern; }
  void SetAccessPattern(AccessPattern pattern);
  bool IsAsyncEnabled() const { return this->asyncEnabled; }
  void SetAsyncEnabled(bool enabled);
  int GetReadTimeout() const { return this->readTimeout; }
  void SetReadTimeout(int milliseconds) { this->readTimeout = milliseconds; }
  int GetWriteTimeout() const { return this->writeTimeout; }
  void SetWriteTimeout(int milliseconds) { this->writeTimeout = milliseconds; }

protected:
  /// The position a seek of a buffer-backed stream moves to, kept within 0..size.
  static int64_t ClampedSeekPosition(int64_t offset, SeekOrigin origin, int64_t position, int64_t size);
  Stream() = default;
  /// Gives a base handle the result of an operation done at once.
  Ptr<StreamAsyncHandle> FinishedHandle(int operation, int numBytes, const AsyncCallback& callback);
  /// The assertions of EndRead/EndWrite: true when the handle is this stream's and of that
  /// operation.
  bool IsOwnHandle(const Ptr<StreamAsyncHandle>& handle, int operation) const;

  URI uri;
  AccessMode accessMode = ReadWriteAccess;
  AccessPattern accessPattern = Random;
  bool isOpen = false;
  bool isMapped = false;
  bool asyncEnabled = false;
  int writeTimeout = 1000;
  int readTimeout = 1000;
};
} // namespace F::Io
