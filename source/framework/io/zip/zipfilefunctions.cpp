// open/read/seek/tell/close of archive files as framework streams for the ZIP reader.
#include "framework/io/zip/zipfilefunctions.h"

#include "framework/core/debug.h"
#include "framework/io/iodevice.h"
#include "framework/io/stream.h"

#include <climits>

namespace F::Io
{
namespace
{
Stream* AsStream(voidpf handle)
{
  return static_cast<Stream*>(handle);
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
  // The reader's handle holds the one reference that close_file_func drops.
  Stream* handle = stream.Get();
  handle->AddRef();
  return handle;
}

uLong ZCALLBACK read_file_func(voidpf, voidpf handle, void* buffer, uLong size)
{
  if (handle == nullptr || size > static_cast<uLong>(INT_MAX))
    return 0;
  const int read = AsStream(handle)->Read(buffer, static_cast<int>(size));
  return read < 0 ? 0 : static_cast<uLong>(read);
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
  return static_cast<long>(AsStream(handle)->GetPosition());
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
  return AsStream(handle)->Seek(signedOffset, streamOrigin) < 0 ? -1 : 0;
}

int ZCALLBACK close_file_func(voidpf, voidpf handle)
{
  if (handle == nullptr)
    return -1;
  Stream* stream = AsStream(handle);
  if (stream->IsOpen())
    stream->Close();
  stream->Release();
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
