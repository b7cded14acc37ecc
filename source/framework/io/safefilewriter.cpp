// Writing a file through a synced, verified temporary file and a rename.
#include "framework/io/safefilewriter.h"

#include "framework/core/ptr.h"
#include "framework/io/iodevice.h"

#include <climits>
#include <cstring>
#include <vector>

namespace F::Io
{
namespace
{
// Streams take int counts, so large contents travel in pieces.
constexpr int64_t Piece = 1 << 24;
// The file is read back in small pieces: a buffer that stays in the cache, not one as large as
// the file that the system must first hand out and clear.
constexpr int64_t ReadBackPiece = 1 << 16;

bool WriteAll(Stream& stream, const uint8_t* bytes, int64_t size)
{
  for (int64_t done = 0; done < size;)
  {
    const int count = static_cast<int>(size - done < Piece ? size - done : Piece);
    if (stream.Write(bytes + done, count) != count)
      return false;
    done += count;
  }
  return true;
}

/// The device's stream on the file, open for sequential access; null when it does not open.
Ptr<Stream> OpenFile(const URI& uri, Stream::AccessMode mode)
{
  Ptr<Stream> stream = IoDevice::Instance()->CreateStream(uri);
  if (!stream.IsValid())
    return stream;
  stream->SetAccessMode(mode);
  stream->SetAccessPattern(Stream::Sequential);
  return stream->Open() ? stream : Ptr<Stream>();
}

bool HoldsExactly(const URI& uri, const uint8_t* bytes, int64_t size)
{
  Ptr<Stream> stream = OpenFile(uri, Stream::ReadAccess);
  if (!stream.IsValid())
    return false;
  bool same = stream->GetSize() == size;
  std::vector<uint8_t> piece(static_cast<size_t>(size < ReadBackPiece ? size : ReadBackPiece));
  for (int64_t done = 0; same && done < size;)
  {
    const int count = static_cast<int>(size - done < ReadBackPiece ? size - done : ReadBackPiece);
    same = stream->Read(piece.data(), count) == count && std::memcmp(piece.data(), bytes + done, count) == 0;
    done += count;
  }
  stream->Close();
  return same;
}
} // namespace

SafeFileWriter::SafeFileWriter(const URI& target, const char* suffix) : target(target), temporary(target)
{
  this->temporary.SetLocalPath(target.LocalPath() + String(suffix));
}

SafeFileWriter::~SafeFileWriter()
{
  if (!this->committed)
    this->Discard();
}

bool SafeFileWriter::Write(const void* data, int64_t size)
{
  const uint8_t* bytes = static_cast<const uint8_t*>(data);
  Ptr<Stream> stream = OpenFile(this->temporary, Stream::WriteAccess);
  if (!stream.IsValid())
    return false;
  const bool written = WriteAll(*stream, bytes, size) && stream->Flush();
  stream->Close();
  return written && HoldsExactly(this->temporary, bytes, size);
}

bool SafeFileWriter::Commit(const std::function<bool(const URI& temporary)>& check)
{
  IoDevice* device = IoDevice::Instance();
  if (!device->FileExists(this->temporary) || (check && !check(this->temporary)) ||
      !device->MoveFile(this->temporary, this->target))
  {
    this->Discard();
    return false;
  }
  this->committed = true;
  // The new file is complete under its name already; a folder that cannot be synced only
  // leaves the rename to the system's own write-back.
  device->SyncDirectory(this->target);
  return true;
}

void SafeFileWriter::Discard()
{
  IoDevice* device = IoDevice::Instance();
  if (device->FileExists(this->temporary))
    device->DeleteFile(this->temporary);
}
} // namespace F::Io
