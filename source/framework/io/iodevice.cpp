// The I/O device: scheme registries, stream creation and the archive fallback for "file" URIs.
#include "framework/io/iodevice.h"

#include "framework/core/factory.h"
#include "framework/io/memorystream.h"
#include "framework/io/path.h"
#include "framework/io/posix/filestream.h"
#include "framework/io/posix/posixfilesystem.h"
#include "framework/io/streamasynchandle.h"
#include "framework/io/zip/zipfilesystem.h"
#include "framework/threading/lock.h"

namespace F::Io
{
// Gives the class the four-character code "IODV"; CreateStream asks the factory for stream objects
// by such codes.
F_IMPLEMENT_CLASS(IoDevice, "Io::IoDevice", "IODV", RefCounted);

IoDevice::IoDevice()
{
  // Makes this object the one that Instance() returns, which is how the log handler and the MD5
  // helper reach the device.
  Register(this);
}

IoDevice::~IoDevice()
{
  // An open device is closed first, so its registrations are dropped and the check for leftover
  // asynchronous handles still runs.
  if (this->isOpen)
    this->Close();
  Unregister();
}

void IoDevice::Open()
{
  F_ASSERT(!this->isOpen);
  this->RegisterFileSystem("file", Ptr<FileSystem>(new PosixFileSystem));
  this->RegisterStreamClass("file", FileStream::RTTI);
  this->RegisterStreamClass("mem", MemoryStream::RTTI);
  // Comes after the "file" file system, because the archive fallback is consulted only for "file"
  // URIs. Per the header, it registers through RegisterArchiveFileSystem.
  ZipFileSystem::Register(*this);
  this->isOpen = true;
}

void IoDevice::Close()
{
  F_ASSERT(this->isOpen);
  // The remaining schemes are then removed from the back, in reverse order of registration, and
  // each removal shortens streamSchemes until it is empty.
  if (this->IsStreamRegistered("mem"))
    this->UnregisterStreamClass("mem");
  while (!this->streamSchemes.IsEmpty())
    this->UnregisterStreamClass(this->streamSchemes.Back());
  // Cleared before the file systems go, so the archive fallback stops at once and
  // UnregisterFileSystem skips its archive comparison.
  this->archFileSystem.Clear();
  while (!this->fileSystemSchemes.IsEmpty())
    this->UnregisterFileSystem(this->fileSystemSchemes.Back());
  {
    // Taken because pool workers may still add or remove handles; all of them must have been
    // removed before Close.
    Threading::Lock lock(&this->asyncLock);
    F_ASSERT(this->asyncHandles.IsEmpty());
  }
  this->isOpen = false;
}

void IoDevice::RegisterFileSystem(const String& scheme, const Ptr<FileSystem>& fileSystem)
{
  F_ASSERT(!scheme.IsEmpty());
  // A scheme registered again is removed first, so fileSystemSchemes holds each scheme once and a
  // replaced archive stops being consulted.
  if (this->IsFileSystemRegistered(scheme))
    this->UnregisterFileSystem(scheme);
  this->fileSystems.Set(scheme, fileSystem);
  this->fileSystemSchemes.Append(scheme);
}

void IoDevice::UnregisterFileSystem(const String& scheme)
{
  F_ASSERT(this->IsFileSystemRegistered(scheme));
  const Ptr<FileSystem> fileSystem = this->FileSystemOf(scheme);
  // Removing the archive's scheme also ends the "file" fallback to it.
  if (this->archFileSystem.IsValid() && fileSystem == this->archFileSystem)
    this->archFileSystem.Clear();
  // Find cannot miss here, because the assertion above requires the scheme to be registered.
  this->fileSystems.Erase(this->fileSystems.Find(scheme));
  this->fileSystemSchemes.Remove(scheme);
}

bool IoDevice::IsFileSystemRegistered(const String& scheme) const
{
  return this->fileSystems.Contains(scheme);
}

Ptr<FileSystem> IoDevice::FileSystemOf(const String& scheme) const
{
  // Callers check IsValid on the result, so an unregistered scheme is handled as having no file
  // system.
  return this->fileSystems.ValueOf(scheme);
}

Ptr<FileSystem> IoDevice::GetFileSystem(const URI& uri) const
{
  return this->FileSystemOf(uri.Scheme());
}

void IoDevice::RegisterArchiveFileSystem(const String& scheme, const Ptr<ArchiveFileSystem>& fileSystem)
{
  this->RegisterFileSystem(scheme, Ptr<FileSystem>(fileSystem));
  // Set after RegisterFileSystem, because re-registering the same scheme unregisters the old
  // entry, and that clears archFileSystem when it was the archive.
  this->archFileSystem = fileSystem;
}

void IoDevice::RegisterStreamClass(const String& scheme, const Rtti& rtti)
{
  F_ASSERT(!scheme.IsEmpty());
  // CreateStream casts the factory's object to Stream, which holds only for classes derived from
  // it.
  F_ASSERT(rtti.IsDerivedFrom(Stream::RTTI));
  if (this->IsStreamRegistered(scheme))
    this->UnregisterStreamClass(scheme);
  // Only the address of the record is kept, so the record must outlive the registration; Open
  // passes the classes' static RTTI records.
  this->streamClasses.Set(scheme, &rtti);
  this->streamSchemes.Append(scheme);
}

void IoDevice::UnregisterStreamClass(const String& scheme)
{
  F_ASSERT(this->IsStreamRegistered(scheme));
  this->streamClasses.Erase(this->streamClasses.Find(scheme));
  this->streamSchemes.Remove(scheme);
}

bool IoDevice::IsStreamRegistered(const String& scheme) const
{
  return this->streamClasses.Contains(scheme);
}

void IoDevice::CheckUri(const URI& uri) const
{
  // The conditions are only asserted; the calling methods go on regardless.
  F_ASSERT(this->isOpen);
  F_ASSERT(!uri.Scheme().IsEmpty());
}

bool IoDevice::UsesArchives(const URI& uri) const
{
  return this->archFileSystem.IsValid() && uri.Scheme() == "file";
}

Ptr<Stream> IoDevice::CreateStream(const URI& uri) const
{
  this->CheckUri(uri);
  // A copy, so an archive rewrite changes only the stream's URI and not the caller's.
  URI target = uri;
  if (this->UsesArchives(uri))
  {
    const Ptr<FileSystem> fileSystem = this->FileSystemOf("file");
    // A file on disk wins. A missing file is rewritten to its archive URI even when no archive
    // holds it, and ConvertToArchiveUri decides the result.
    if (fileSystem.IsValid() && !fileSystem->FileExists(uri.LocalPath()))
      this->archFileSystem->ConvertToArchiveUri(target);
  }
  // The scheme is looked up after the rewrite, so an archive entry gets the archive's stream class
  // rather than the file stream.
  const Rtti* rtti = this->streamClasses.ValueOf(target.Scheme());
  if (rtti == nullptr)
    return Ptr<Stream>();
  // Created by the class's four-character code; the registered scheme's class must be known to the
  // factory.
  RefCounted* object = Factory::Instance()->Create(rtti->GetFourCC());
  F_ASSERT(object != nullptr);
  Ptr<Stream> stream(static_cast<Stream*>(object));
  // The stream receives the possibly rewritten URI and is returned unopened.
  if (stream.IsValid())
    stream->SetUri(target);
  return stream;
}

bool IoDevice::FileExists(const URI& uri) const
{
  this->CheckUri(uri);
  const Ptr<FileSystem> fileSystem = this->GetFileSystem(uri);
  if (fileSystem.IsValid() && fileSystem->FileExists(uri.LocalPath()))
    return true;
  // Reached only when the disk has no such file; archives are asked only for "file" URIs.
  return this->UsesArchives(uri) && this->archFileSystem->FileExists(uri.LocalPath());
}

bool IoDevice::DirectoryExists(const URI& uri) const
{
  this->CheckUri(uri);
  const Ptr<FileSystem> fileSystem = this->GetFileSystem(uri);
  if (fileSystem.IsValid() && fileSystem->DirectoryExists(uri.LocalPath()))
    return true;
  return this->UsesArchives(uri) && this->archFileSystem->DirectoryExists(uri.LocalPath());
}

bool IoDevice::CreateDirectory(const URI& uri) const
{
  this->CheckUri(uri);
  const Ptr<FileSystem> fileSystem = this->GetFileSystem(uri);
  if (!fileSystem.IsValid())
    return false;
  Array<String> missing;
  String dir = Path::GetDirectoryName(uri.LocalPath(), Path::FileSystem);
  // Walks up from the deepest folder, collecting each one that is missing. For "/a/b/c/x.txt"
  // where only "/a" exists, missing becomes ["/a/b/c", "/a/b"].
  while (!dir.IsEmpty() && !fileSystem->DirectoryExists(dir))
  {
    missing.Append(dir);
    dir = Path::GetDirectoryName(dir, Path::FileSystem);
    // Trailing separators are trimmed, so the root "/" becomes "" and ends the walk without being
    // tested or created.
    dir.TrimRight("/\\");
    // Stops at a relative "." or at a drive such as "C:", neither of which is added.
    if (dir == "." || (!dir.IsEmpty() && dir.CharAt(dir.Length() - 1) == u':'))
      break;
  }
  while (!missing.IsEmpty())
  {
    // Creates from the back, parents first ("/a/b", then "/a/b/c"); folders made before a failure
    // are left in place.
    const String next = missing.Back();
    missing.RemoveBack();
    if (!fileSystem->CreateDirectory(next))
      return false;
  }
  return true;
}

bool IoDevice::DeleteFile(const URI& uri) const
{
  this->CheckUri(uri);
  const Ptr<FileSystem> fileSystem = this->GetFileSystem(uri);
  return fileSystem.IsValid() && fileSystem->DeleteFile(uri.LocalPath());
}

bool IoDevice::MoveFile(const URI& from, const URI& to) const
{
  this->CheckUri(from);
  this->CheckUri(to);
  const Ptr<FileSystem> fileSystem = this->GetFileSystem(from);
  // Both URIs must share a scheme; otherwise the call returns false without asking the file
  // system.
  return fileSystem.IsValid() && from.Scheme() == to.Scheme() &&
    fileSystem->MoveFile(from.LocalPath(), to.LocalPath());
}

bool IoDevice::SyncDirectory(const URI& uri) const
{
  this->CheckUri(uri);
  const Ptr<FileSystem> fileSystem = this->GetFileSystem(uri);
  if (!fileSystem.IsValid())
    return false;
  // Any file name will do here, so the path's characters are not checked.
  const String& path = uri.LocalPath();
  // Finds the last separator by hand. "/logs/game.log" gives "/logs", "/game.log" gives "/" (index
  // 0), and "game.log" gives ".".
  int separator = path.Length() - 1;
  while (separator >= 0 && !Path::IsDirectorySeparator(path.CodePoints()[separator]))
    separator--;
  const String folder = separator < 0 ? String(".") : separator == 0 ? String("/") : path.Substring(0, separator);
  return fileSystem->SyncDirectory(folder);
}

namespace
{
// Keeps disk names first in their order and appends unseen archive names. ["a","b"] with ["b","c"]
// gives ["a","b","c"]; an empty disk list returns the archive list unchanged.
Array<String> MergeNames(Array<String> names, const Array<String>& archiveNames)
{
  if (names.IsEmpty())
    return archiveNames;
  for (const String& name : archiveNames)
    if (!names.Contains(name))
      names.Append(name);
  return names;
}
} // namespace

Array<String> IoDevice::ListFiles(const URI& uri, const String& pattern) const
{
  this->CheckUri(uri);
  Array<String> names;
  const Ptr<FileSystem> fileSystem = this->GetFileSystem(uri);
  if (fileSystem.IsValid())
    names = fileSystem->ListFiles(uri.LocalPath(), pattern);
  // Only for "file" URIs with an archive registered; other schemes list their file system alone.
  if (this->UsesArchives(uri))
    names = MergeNames(names, this->archFileSystem->ListFiles(uri.LocalPath(), pattern));
  return names;
}

Array<String> IoDevice::ListDirectories(const URI& uri, const String& pattern) const
{
  this->CheckUri(uri);
  Array<String> names;
  const Ptr<FileSystem> fileSystem = this->GetFileSystem(uri);
  if (fileSystem.IsValid())
    names = fileSystem->ListDirectories(uri.LocalPath(), pattern);
  if (this->UsesArchives(uri))
    names = MergeNames(names, this->archFileSystem->ListDirectories(uri.LocalPath(), pattern));
  return names;
}

URI IoDevice::ResolveFullPath(const URI& uri) const
{
  this->CheckUri(uri);
  const Ptr<FileSystem> fileSystem = this->GetFileSystem(uri);
  String fullPath;
  // Tries the disk path if it exists, then the archive path if it exists, then the disk's full
  // form of a missing path. With neither file system, fullPath stays empty and is parsed as such.
  if (fileSystem.IsValid() && fileSystem->Exists(uri.LocalPath()))
    fullPath = fileSystem->GetFullPath(uri.LocalPath());
  if (fullPath.IsEmpty() && this->UsesArchives(uri) && this->archFileSystem->Exists(uri.LocalPath()))
    fullPath = this->archFileSystem->GetFullPath(uri.LocalPath());
  else if (fullPath.IsEmpty() && fileSystem.IsValid())
    fullPath = fileSystem->GetFullPath(uri.LocalPath());
  URI resolved = uri;
  resolved.ParseLocalPath(fullPath, 0, fullPath.Length());
  return resolved;
}

DateTime IoDevice::GetFileWriteTime(const URI& uri) const
{
  this->CheckUri(uri);
  const Ptr<FileSystem> fileSystem = this->GetFileSystem(uri);
  // A URI without a file system gives DateTime::MinValue.
  return fileSystem.IsValid() ? fileSystem->GetFileWriteTime(uri.LocalPath()) : DateTime::MinValue;
}

String IoDevice::GetDocumentsDirectory() const
{
  // Always the "file" file system, whatever URIs are in use; before Open or after Close this is an
  // empty string.
  const Ptr<FileSystem> fileSystem = this->FileSystemOf("file");
  return fileSystem.IsValid() ? fileSystem->GetDocumentsDirectory() : String();
}

String IoDevice::GetTempFileName() const
{
  const Ptr<FileSystem> fileSystem = this->FileSystemOf("file");
  return fileSystem.IsValid() ? fileSystem->GetTempFileName() : String();
}

void IoDevice::AddAsyncHandle(const Ptr<StreamAsyncHandle>& handle)
{
  Threading::Lock lock(&this->asyncLock);
  F_ASSERT(handle.IsValid());
  // Adding a handle twice is an assertion failure.
  F_ASSERT(!this->asyncHandles.Contains(handle));
  this->asyncHandles.Append(handle);
}

void IoDevice::RemoveAsyncHandle(const Ptr<StreamAsyncHandle>& handle)
{
  Threading::Lock lock(&this->asyncLock);
  this->asyncHandles.Remove(handle);
}
} // namespace F::Io
