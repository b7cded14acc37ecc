// Mounting, lookups, listings and "zip" URIs of the ZIP file system.
#include "framework/io/zip/zipfilesystem.h"

#include "framework/core/debug.h"
#include "framework/io/iodevice.h"
#include "framework/io/path.h"
#include "framework/io/zip/zipstream.h"
#include "framework/threading/lock.h"

F_IMPLEMENT_CLASS(F::Io::ZipFileSystem, "Io::ZipFileSystem", "ZIFS", F::Io::ArchiveFileSystem);

namespace F::Io
{
namespace
{
// This is the scheme under which Register installs both the file system and the stream class, and
// under which Of looks the file system up again.
const char ZipScheme[] = "zip";

String ArchiveFolder(const ZipArchive& archive)
{
  // Separators are normalized to '/' so that the folder compares directly with the output of
  // Path::Canonicalize in GetArchivePath.
  return Path::NormalizeSeparators(Path::GetDirectoryName(archive.Uri().LocalPath(), Path::FileSystem), u'/',
                                   Path::FileSystem);
}
} // namespace

ZipFileSystem::~ZipFileSystem()
{
  // Archives are closed from the last mounted to the first, each one removed before it is closed;
  // ZipArchive's destructor asserts that the archive is already closed.
  while (!this->archives.IsEmpty())
  {
    Ptr<ZipArchive> archive = this->archives.Back();
    this->archives.RemoveBack();
    if (archive->IsOpen())
      archive->Close();
  }
}

void ZipFileSystem::Register(IoDevice& device)
{
  device.RegisterArchiveFileSystem(ZipScheme, Ptr<ArchiveFileSystem>(new ZipFileSystem));
  device.RegisterStreamClass(ZipScheme, ZipStream::RTTI);
}

Ptr<ZipFileSystem> ZipFileSystem::Of(const IoDevice& device)
{
  URI uri;
  uri.SetScheme(ZipScheme);
  Ptr<FileSystem> fileSystem = device.GetFileSystem(uri);
  // The result is null when no file system is registered for the scheme or when another class
  // holds it.
  if (!fileSystem.IsValid() || !fileSystem->GetRtti()->IsDerivedFrom(ZipFileSystem::RTTI))
    return Ptr<ZipFileSystem>();
  return Ptr<ZipFileSystem>(static_cast<ZipFileSystem*>(fileSystem.Get()));
}

String ZipFileSystem::GetArchivePath(const ZipArchive& archive, const String& path)
{
  const String canonical = Path::Canonicalize(path, u'/', Path::FileSystem);
  const String folder = ArchiveFolder(archive);
  const bool inFolder =
    !folder.IsEmpty() && canonical.Length() >= folder.Length() && canonical.Substring(0, folder.Length()) == folder;
  // The device asks its archives about every path it is given: an absolute path outside the
  // archive's folder is a place of the file system (the profile in the home folder), which may
  // hold whatever Linux allows. Everything else names an entry.
  if (!inFolder && Path::IsPathRooted(canonical, Path::FileSystem))
    return canonical;
  // Example: for an archive at /game/data.zip the folder is /game, so /game/textures/a.png starts
  // at 5, skips the '/' and gives textures/a.png. A relative textures/a.png starts at 0 and is
  // returned as it is.
  int start = inFolder ? folder.Length() : 0;
  while (start < canonical.Length() && Path::IsDirectorySeparator(canonical.CharAt(start)))
    ++start;
  const String entry = canonical.SubstringFrom(start);
  Path::CheckInvalidPathChars(entry, Path::Input);
  return entry;
}

bool ZipFileSystem::Exists(const String& path)
{
  // Files are tried first, and directories are looked up only when no archive holds a file at the
  // path.
  return this->FileExists(path) || this->DirectoryExists(path);
}

bool ZipFileSystem::FileExists(const String& path)
{
  return !this->FindArchivesWithFile(path).IsEmpty();
}

bool ZipFileSystem::DirectoryExists(const String& path)
{
  return !this->FindArchivesWithDirectory(path).IsEmpty();
}

String ZipFileSystem::GetFullPath(const String& path)
{
  // Paths are returned unchanged; GetArchivePath does all the resolving per archive.
  return path;
}

Array<String> ZipFileSystem::ListDirectories(const String& path, const String& pattern)
{
  return this->ListNames(path, pattern, true);
}

Array<String> ZipFileSystem::ListFiles(const String& path, const String& pattern)
{
  return this->ListNames(path, pattern, false);
}

Array<String> ZipFileSystem::ListNames(const String& path, const String& pattern, bool directories) const
{
  Array<String> names;
  auto add = [&](const String& name) {
    // Names are merged across all archives in mount order, and a name that more than one archive
    // holds appears once. The pattern is matched against the single component name and not the
    // full path.
    if (name.MatchPattern(pattern) && !names.Contains(name))
      names.Append(name);
  };
  for (const Ptr<ZipArchive>& archive : this->archives)
  {
    Ptr<ZipDirEntry> dir = archive->FindDirEntry(GetArchivePath(*archive, path));
    if (!dir.IsValid())
      continue;
    if (directories)
    {
      for (auto it = dir->DirEntries().begin(); it != dir->DirEntries().end(); ++it)
        add(it.Key());
    }
    else
    {
      for (auto it = dir->FileEntries().begin(); it != dir->FileEntries().end(); ++it)
        add(it.Key());
    }
  }
  return names;
}

bool ZipFileSystem::Mount(const URI& uri)
{
  F_ASSERT(!this->IsArchiveMounted(uri));
  Ptr<ZipArchive> archive = new ZipArchive;
  archive->SetUri(uri);
  // When Open fails nothing is appended, so the URI can be mounted again later.
  if (!archive->Open())
    return false;
  this->archives.Append(archive);
  return true;
}

void ZipFileSystem::Unmount(const URI& uri)
{
  F_ASSERT(this->IsArchiveMounted(uri));
  Ptr<ZipArchive> archive = this->FindZipArchive(uri);
  if (!archive.IsValid())
    return;
  archive->Close();
  // The loop runs backwards so that EraseIndex does not shift indices still to be visited, and
  // every occurrence of the archive is removed.
  for (int i = this->archives.Size() - 1; i >= 0; --i)
  {
    if (this->archives[i] == archive)
      this->archives.EraseIndex(i);
  }
}

bool ZipFileSystem::IsArchiveMounted(const URI& uri)
{
  return this->FindZipArchive(uri).IsValid();
}

Ptr<Archive> ZipFileSystem::FindArchive(const URI& uri) const
{
  return Ptr<Archive>(this->FindZipArchive(uri));
}

Ptr<ZipArchive> ZipFileSystem::FindZipArchive(const URI& uri) const
{
  // The archive mounted first wins when URIs repeat.
  for (const Ptr<ZipArchive>& archive : this->archives)
  {
    if (archive->Uri() == uri)
      return archive;
  }
  return Ptr<ZipArchive>();
}

Array<Ptr<Archive>> ZipFileSystem::FindArchivesWithDirectory(const String& path) const
{
  Array<Ptr<Archive>> found;
  for (const Ptr<ZipArchive>& archive : this->archives)
  {
    // Every archive holding the directory is returned, in mount order.
    if (archive->FindDirEntry(GetArchivePath(*archive, path)).IsValid())
      found.Append(Ptr<Archive>(archive));
  }
  return found;
}

Array<Ptr<Archive>> ZipFileSystem::FindArchivesWithFile(const String& path) const
{
  Array<Ptr<Archive>> found;
  for (const Ptr<ZipArchive>& archive : this->archives)
  {
    if (archive->FindFileEntry(GetArchivePath(*archive, path)).IsValid())
      found.Append(Ptr<Archive>(archive));
  }
  return found;
}

bool ZipFileSystem::ConvertToArchiveUri(URI& uri)
{
  // Only file URIs are converted, and the earliest mounted archive that holds the file wins.
  // Example query: file=textures/a.png, followed by &password= and the archive's password when it
  // has one.
  if (uri.Scheme() != "file")
    return false;
  for (const Ptr<ZipArchive>& archive : this->archives)
  {
    const String archivePath = GetArchivePath(*archive, uri.LocalPath());
    if (!archive->FindFileEntry(archivePath).IsValid())
      continue;
    String query = String("file=") + archivePath;
    if (!archive->Password().IsEmpty())
      query += String("&password=") + archive->Password();
    URI converted;
    converted.SetScheme(ZipScheme);
    // The converted URI's path is the archive file itself, and the query names the entry inside
    // it.
    converted.ParseLocalPath(archive->Uri().LocalPath(), 0, archive->Uri().LocalPath().Length());
    converted.SetQuery(query);
    uri = converted;
    return true;
  }
  return false;
}
void ZipFileSystem::NoteUnreadableEntry(const String& archive, const String& entry)
{
  // Only the latest note is kept; the lock keeps the archive and entry names paired for
  // DescribeUnreadableEntry.
  Threading::Lock lock(&this->noteLock);
  this->unreadableArchive = archive;
  this->unreadableEntry = entry;
}

String ZipFileSystem::DescribeUnreadableEntry() const
{
  Threading::Lock lock(&this->noteLock);
  // An empty string means that no entry has been noted yet.
  if (this->unreadableEntry.IsEmpty())
    return String();
  return String::FromFormat("The file '%s' in the archive '%s' cannot be read: the archive is damaged.",
                            this->unreadableEntry.AsCharPtr(), this->unreadableArchive.AsCharPtr());
}
} // namespace F::Io
