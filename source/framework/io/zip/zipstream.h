#pragma once
// F::Io::ZipStream: a read-only stream over one archive entry, inflated whole at Open.
#include "framework/io/stream.h"

namespace F::Io
{
/// Its URI is a "zip" URI: the archive file's path, and the query "file=<entry path>" with
/// "&password=<password>" for an encrypted archive.
class ZipStream : public Stream
{
  F_DECLARE_CLASS(ZipStream);

public:
  ZipStream();
  ~ZipStream() override;

  /// False with write access, for an archive that is not mounted, an entry that does not
  /// exist, a wrong password or damaged data (the last two with a warning).
  bool Open() override;
  void Close() override;
  bool CanSeek() const override;
  bool IsMapable() const override;
  int Read(void* buffer, int count) override;
  void SetSize(int64_t size) override;
  int64_t GetSize() const override;
  /// The new position, kept within 0..size.
  int64_t Seek(int64_t offset, SeekOrigin origin) override;
  int64_t GetPosition() const override;
  bool Eof() const override;
  void* Map() override;

private:
  void* buffer = nullptr;
  int64_t size = 0;
  int64_t position = 0;
};
} // namespace F::Io
