// open/read/seek/tell/close of archive files as framework streams, read ahead, for the ZIP reader.
#include "framework/io/zip/zipfilefunctions.h"

#include "framework/core/debug.h"
#include "framework/io/iodevice.h"
#include "framework/io/stream.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstring>
#include <vector>

namespace F::Io
{
namespace
{
/// The reader's handle of an open archive: the archive's stream behind a read-ahead buffer. The
/// reader asks for a few bytes at a time (each field of an entry's header, its name), which as
/// one system call each made mounting the game's archives take almost half a second.
class ArchiveFile
{
public:
  explicit ArchiveFile(const Ptr<Stream>& stream) : stream(stream), size(stream->GetSize()) {}
  ~ArchiveFile()
  {
    if (this->stream->IsOpen())
      this->stream->Close();
  }
  ArchiveFile(const ArchiveFile&) = delete;
  ArchiveFile& operator=(const ArchiveFile&) = delete;

  uLong Read(void* buffer, uLong count)
  {
    auto* out = static_cast<uint8_t*>(buffer);
    uLong done = 0;
    while (done < count)
    {
      const int64_t buffered = this->bufferStart + static_cast<int64_t>(this->bufferLength);
      if (this->position >= this->bufferStart && this->position < buffered)
      {
        const uLong n = static_cast<uLong>(std::min<int64_t>(count - done, buffered - this->position));
        std::memcpy(out + done, this->buffer.data() + (this->position - this->bufferStart), n);
        this->position += static_cast<int64_t>(n);
        done += n;
        continue;
      }
      // What would not fit the buffer goes straight to the caller.
      const bool direct = count - done >= Capacity;
      uint8_t* target = direct ? out + done : this->buffer.data();
      const uLong wanted = direct ? count - done : Capacity;
      const int got = this->stream->Seek(this->position, Stream::Begin) == this->position
                        ? this->stream->Read(target, static_cast<int>(wanted))
                        : -1;
      if (got <= 0)
        break;
      if (direct)
      {
        this->position += got;
        done += static_cast<uLong>(got);
        continue;
      }
      this->bufferStart = this->position;
      this->bufferLength = got;
    }
    return done;
  }

  long Tell() const { return static_cast<long>(this->position); }

  /// The position beyond the end is allowed (reads there give nothing), before the start is not.
  bool Seek(int64_t offset, Stream::SeekOrigin origin)
  {
    const int64_t base = origin == Stream::Begin ? 0 : origin == Stream::End ? this->size : this->position;
    if (base + offset < 0)
      return false;
    this->position = base + offset;
    return true;
  }

private:
  static constexpr uLong Capacity = 64 * 1024;
  Ptr<Stream> stream;
  const int64_t size;
  std::vector<uint8_t> buffer = std::vector<uint8_t>(Capacity);
  int64_t bufferStart = 0;
  int bufferLength = 0;
  int64_t position = 0;
};

ArchiveFile* AsFile(voidpf handle)
{
  return static_cast<ArchiveFile*>(handle);
}

voidpf ZCALLBACK open_file_func(voidpf, const char* filename, int)
{
  if (filename == nullptr)
    return nullptr;
  // ZipArchive::Open hands the reader the UTF-8 form of the archive's local path.
  Ptr<Stream> stream = IoDevice::Instance()->CreateStream(URI(String::FromUtf8(filename)));
  if (!stream.IsValid())
    return nullptr;
  stream->SetAccessMode(Stream::ReadAccess);
  stream->SetAccessPattern(Stream::Random);
  stream->SetAsyncEnabled(false);
  if (!stream->Open())
    return nullptr;
  return new ArchiveFile(stream);
}

uLong ZCALLBACK read_file_func(voidpf, voidpf handle, void* buffer, uLong size)
{
  if (handle == nullptr || size > static_cast<uLong>(INT_MAX))
    return 0;
  return AsFile(handle)->Read(buffer, size);
}

uLong ZCALLBACK write_file_func(voidpf, voidpf, const void*, uLong)
{
  Error("write_file_func(): Writing to ZIP archives not supported!");
  return static_cast<uLong>(-1);
}

long ZCALLBACK tell_file_func(voidpf, voidpf handle)
{
  if (handle == nullptr)
    return -1;
  return AsFile(handle)->Tell();
}

long ZCALLBACK seek_file_func(voidpf, voidpf handle, uLong offset, int origin)
{
  if (handle == nullptr)
    return -1;
  Stream::SeekOrigin streamOrigin;
  switch (origin)
  {
  case ZLIB_FILEFUNC_SEEK_SET:
    streamOrigin = Stream::Begin;
    break;
  case ZLIB_FILEFUNC_SEEK_CUR:
    streamOrigin = Stream::Current;
    break;
  case ZLIB_FILEFUNC_SEEK_END:
    streamOrigin = Stream::End;
    break;
  default:
    return -1;
  }
  // The reader passes negative offsets from the end as unsigned values of the same bits.
  const int64_t signedOffset = static_cast<int64_t>(offset);
  return AsFile(handle)->Seek(signedOffset, streamOrigin) ? 0 : -1;
}

int ZCALLBACK close_file_func(voidpf, voidpf handle)
{
  if (handle == nullptr)
    return -1;
  delete AsFile(handle);
  return 0;
}

int ZCALLBACK error_file_func(voidpf, voidpf)
{
  return 0;
}
} // namespace

void fill_file_functions(zlib_filefunc_def* functions)
{
  functions->zopen_file = open_file_func;
  functions->zread_file = read_file_func;
  functions->zwrite_file = write_file_func;
  functions->ztell_file = tell_file_func;
  functions->zseek_file = seek_file_func;
  functions->zclose_file = close_file_func;
  functions->zerror_file = error_file_func;
  functions->opaque = nullptr;
}
} // namespace F::Io
