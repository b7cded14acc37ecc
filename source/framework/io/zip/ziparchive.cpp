// Opening a ZIP file through the framework's file functions and building its directory tree.
#include "framework/io/zip/ziparchive.h"

#include "framework/core/debug.h"
#include "framework/io/iodevice.h"
#include "framework/io/zip/zipfilefunctions.h"

#include <cstdint>

F_IMPLEMENT_CLASS(F::Io::ZipArchive, "Io::ZipArchive", "ZARC", F::Io::Archive);

namespace F::Io
{
namespace
{
constexpr int NameBufferSize = 512;
/// No deflate stream expands its input by more than 1032 to 1; an entry that claims more is
/// damaged, and would otherwise ask for its claimed size in memory when opened.
constexpr uint64_t MaxInflateRatio = 1032;
constexpr uint64_t InflateHeadroom = 1024;

bool SizesArePlausible(const unz_file_info& info, int64_t archiveSize)
{
  if (info.uncompressed_size > static_cast<uLong>(INT32_MAX) ||
      info.compressed_size > static_cast<uint64_t>(archiveSize))
    return false;
  return info.uncompressed_size <= info.compressed_size * MaxInflateRatio + InflateHeadroom;
}
} // namespace

ZipArchive::~ZipArchive()
{
  F_ASSERT(!this->IsOpen());
}

bool ZipArchive::Open()
{
  F_ASSERT(!this->IsOpen());
  if (this->IsOpen())
    return false;
  // Entry sizes are checked against the archive's own size before any of them is trusted.
  Ptr<Stream> file = IoDevice::Instance()->CreateStream(this->uri);
  if (!file.IsValid())
    return false;
  file->SetAccessMode(Stream::ReadAccess);
  if (!file->Open())
    return false;
  this->archiveSize = file->GetSize();
  file->Close();
  zlib_filefunc_def functions;
  fill_file_functions(&functions);
  this->zipHandle = unzOpen2(this->uri.LocalPath().AsCharPtr(), &functions);
  if (this->zipHandle == nullptr)
    return false;
  this->root = new ZipDirEntry;
  if (!this->ReadDirectory())
  {
    Warning("ZipArchive::Open() - The directory of `%s` is damaged.\n", this->uri.LocalPath().AsCharPtr());
    this->root = nullptr;
    unzClose(this->zipHandle);
    this->zipHandle = nullptr;
    return false;
  }
  return Archive::Open();
}

void ZipArchive::Close()
{
  F_ASSERT(this->IsOpen());
  if (!this->IsOpen())
    return;
  this->root = nullptr;
  unzClose(this->zipHandle);
  this->zipHandle = nullptr;
  Archive::Close();
}

bool ZipArchive::ReadDirectory()
{
  int gotoRes = unzGoToFirstFile(this->zipHandle);
  for (; gotoRes == UNZ_OK; gotoRes = unzGoToNextFile(this->zipHandle))
  {
    unz_file_info info;
    char nameBuffer[NameBufferSize];
    if (unzGetCurrentFileInfo(this->zipHandle, &info, nameBuffer, sizeof nameBuffer, nullptr, 0, nullptr, 0) != UNZ_OK)
      return false;
    // Longer names do not fit the buffer; an entry cut to another name must not be served.
    if (info.size_filename >= sizeof nameBuffer)
    {
      Warning("ZipArchive: skipped an entry with a name of %lu bytes in `%s`.\n",
              static_cast<unsigned long>(info.size_filename), this->uri.LocalPath().AsCharPtr());
      continue;
    }
    String name;
    name.AssignChars(nameBuffer, static_cast<int>(info.size_filename));
    if (!SizesArePlausible(info, this->archiveSize))
    {
      Warning("ZipArchive: skipped the damaged entry `%s` in `%s`.\n", name.AsCharPtr(),
              this->uri.LocalPath().AsCharPtr());
      continue;
    }
    const bool isDirectory = !name.IsEmpty() && name.CharAt(name.Length() - 1) == u'/';
    const Array<String> parts = name.Split("/\\", true);
    if (parts.IsEmpty())
      continue;
    Ptr<ZipDirEntry> dir = this->WalkParts(parts, parts.Size() - 1, true);
    if (!dir.IsValid())
      continue;
    const String& last = parts.Back();
    if (isDirectory)
    {
      if (!dir->DirEntries().Contains(last))
        dir->AddDirEntry(last, Ptr<ZipDirEntry>(new ZipDirEntry));
      continue;
    }
    // Of two entries with one path the first is kept.
    if (dir->FileEntries().Contains(last))
      continue;
    unz_file_pos position;
    if (unzGetFilePos(this->zipHandle, &position) != UNZ_OK)
      return false;
    dir->AddFileEntry(last, Ptr<ZipFileEntry>(new ZipFileEntry(this->zipHandle, position,
                                                               static_cast<uint32_t>(info.uncompressed_size),
                                                               &this->archiveLock)));
  }
  return gotoRes == UNZ_END_OF_LIST_OF_FILE;
}

Ptr<ZipDirEntry> ZipArchive::WalkParts(const Array<String>& parts, int count, bool create) const
{
  Ptr<ZipDirEntry> dir = this->root;
  for (int i = 0; i < count && dir.IsValid(); ++i)
  {
    Ptr<ZipDirEntry> child = dir->FindDirEntry(parts[i]);
    if (!child.IsValid() && create && !dir->DirEntries().Contains(parts[i]))
    {
      child = new ZipDirEntry;
      dir->AddDirEntry(parts[i], child);
    }
    else if (!child.IsValid() && create)
    {
      // Another name of the same hash holds the slot; the entry cannot be placed.
      return Ptr<ZipDirEntry>();
    }
    dir = child;
  }
  return dir;
}

Ptr<ZipDirEntry> ZipArchive::FindParent(const String& path, String& name) const
{
  if (path.IsEmpty() || !this->root.IsValid())
    return Ptr<ZipDirEntry>();
  const Array<String> parts = path.Split("/\\", true);
  if (parts.IsEmpty())
    return Ptr<ZipDirEntry>();
  name = parts.Back();
  return this->WalkParts(parts, parts.Size() - 1, false);
}

Ptr<ZipDirEntry> ZipArchive::FindDirEntry(const String& path) const
{
  String name;
  const Ptr<ZipDirEntry> dir = this->FindParent(path, name);
  return dir.IsValid() ? dir->FindDirEntry(name) : Ptr<ZipDirEntry>();
}

Ptr<ZipFileEntry> ZipArchive::FindFileEntry(const String& path) const
{
  String name;
  const Ptr<ZipDirEntry> dir = this->FindParent(path, name);
  return dir.IsValid() ? dir->FindFileEntry(name) : Ptr<ZipFileEntry>();
}
} // namespace F::Io
