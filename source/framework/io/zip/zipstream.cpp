// Opening, reading and seeking an archive entry held in memory.
#include "framework/io/zip/zipstream.h"

#include "framework/core/debug.h"
#include "framework/io/iodevice.h"
#include "framework/io/zip/zipfilesystem.h"
#include "framework/memory/memory.h"

#include <algorithm>
#include <cstring>

// ZipStream is registered with the class factory under the four-character code "ZIPS", derived
// from Stream.
F_IMPLEMENT_CLASS(F::Io::ZipStream, "Io::ZipStream", "ZIPS", F::Io::Stream);

namespace F::Io
{
ZipStream::ZipStream()
{
  // Open rejects every access mode but read. The buffer is wholly in memory, so any position can
  // be reached at once.
  this->accessMode = ReadAccess;
  this->accessPattern = Random;
}

ZipStream::~ZipStream()
{
  if (this->IsOpen())
    this->Close();
}

bool ZipStream::Open()
{
  F_ASSERT(!this->IsOpen());
  // Even past the assertion, an already open stream, or any access other than read, makes Open
  // fail.
  if (this->IsOpen() || this->accessMode != ReadAccess)
    return false;
  const Dictionary<String, String> params = this->uri.ParseQuery();
  Ptr<ZipFileSystem> fileSystem = ZipFileSystem::Of(*IoDevice::Instance());
  if (!params.Contains("file") || !fileSystem.IsValid())
    return false;
  // The archive is looked up by a "file" URI that carries only this stream's local path, the form
  // its archive is mounted under.
  URI archiveUri;
  archiveUri.SetScheme("file");
  archiveUri.SetLocalPath(this->uri.LocalPath());
  Ptr<ZipArchive> zipArchive = fileSystem->FindZipArchive(archiveUri);
  if (!zipArchive.IsValid())
    return false;
  const String entryPath = params.ValueOf("file");
  Ptr<ZipFileEntry> zipFile = zipArchive->FindFileEntry(entryPath);
  if (!zipFile.IsValid())
    return false;

  // The whole entry is inflated into one DefaultHeap block. An empty entry allocates nothing and
  // opens with a null buffer and size 0.
  const uint32_t entrySize = zipFile->UncompressedSize();
  if (entrySize != 0)
  {
    this->buffer = Memory::Alloc(Memory::DefaultHeap, entrySize);
    // Without a "password" query the read gets an empty password.
    const int readBytes = zipFile->Read(this->buffer, entrySize, params.ValueOrDefault("password", String()));
    // Any short count fails the open. For a 1000-byte entry, a read of 600 or -1 frees the buffer.
    if (readBytes != static_cast<int>(entrySize))
    {
      // A wrong password or damaged data is a fault of the archive, not of the program.
      Warning("ZipStream::Open() - Unable to read `%s` from `%s`.\n", entryPath.AsCharPtr(),
              this->uri.LocalPath().AsCharPtr());
      // This lets DescribeUnreadableEntry name this archive and entry later.
      fileSystem->NoteUnreadableEntry(this->uri.LocalPath(), entryPath);
      Memory::Free(Memory::DefaultHeap, this->buffer);
      this->buffer = nullptr;
      return false;
    }
  }
  // Size and position must be set before Stream::Open marks the stream open.
  this->size = entrySize;
  this->position = 0;
  return Stream::Open();
}

void ZipStream::Close()
{
  F_ASSERT(this->IsOpen());
  if (!this->IsOpen())
    return;
  // Map hands out the buffer itself, so the mapping ends before that memory is freed.
  if (this->IsMapped())
    this->Unmap();
  Memory::Free(Memory::DefaultHeap, this->buffer);
  this->buffer = nullptr;
  this->size = 0;
  this->position = 0;
  Stream::Close();
}

bool ZipStream::CanSeek() const
{
  return this->IsOpen();
}

bool ZipStream::IsMapable() const
{
  return this->IsOpen();
}

int ZipStream::Read(void* data, int count)
{
  F_ASSERT(this->IsOpen());
  // A mapped stream refuses Read until it is unmapped.
  if (!this->IsOpen() || !this->IsReadable() || this->IsMapped() || count < 0)
    return -1;
  // The count is clamped to the bytes left. With size 100, position 90 and count 32 it copies 10;
  // at the end it copies and returns 0.
  const int64_t n = std::min<int64_t>(count, this->size - this->position);
  if (n > 0)
    std::memcpy(data, static_cast<const uint8_t*>(this->buffer) + this->position, static_cast<size_t>(n));
  this->position += n;
  return static_cast<int>(n);
}

// The entry's size is fixed by the archive, so resizing does nothing.
void ZipStream::SetSize(int64_t)
{
}

int64_t ZipStream::GetSize() const
{
  return this->size;
}

int64_t ZipStream::Seek(int64_t offset, SeekOrigin origin)
{
  F_ASSERT(this->IsOpen());
  if (!this->IsOpen())
    return -1;
  this->position = ClampedSeekPosition(offset, origin, this->position, this->size);
  return this->position;
}

int64_t ZipStream::GetPosition() const
{
  return this->position;
}

bool ZipStream::Eof() const
{
  return this->position >= this->size;
}

void* ZipStream::Map()
{
  F_ASSERT(this->IsOpen());
  if (!this->IsOpen() || this->IsMapped())
    return nullptr;
  // The caller gets the whole entry from offset 0, or null for an empty entry.
  this->isMapped = true;
  return this->buffer;
}
} // namespace F::Io
