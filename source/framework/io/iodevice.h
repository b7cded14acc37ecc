#pragma once
// F::Io::IoDevice: the single entry point through which the system reaches files, archive
// entries and memory streams, dispatching by URI scheme.
//
// For "file" URIs the device also consults the archive file system, when one is registered: a
// file that is not on disk but inside a mounted archive is found, listed and opened through
// the archive, and a file on disk wins over an archive entry of the same path.
#include "framework/core/ptr.h"
#include "framework/core/rtti.h"
#include "framework/core/singleton.h"
#include "framework/io/archivefilesystem.h"
#include "framework/io/filesystem.h"
#include "framework/io/stream.h"
#include "framework/io/uri.h"
#include "framework/threading/criticalsection.h"
#include "framework/threading/threadpool.h"
#include "framework/util/dictionary.h"

namespace F::Io
{
class StreamAsyncHandle;

class IoDevice : public RefCounted, public Singleton<IoDevice>
{
  F_DECLARE_CLASS(IoDevice);

public:
  /// Becomes the one device; asserts that no other exists.
  IoDevice();
  /// Closes the device when it is still open.
  ~IoDevice() override;

  /// Registers the POSIX file system and the file stream as "file", the memory stream as
  /// "mem", and the ZIP file system, for mounted archives, with its stream as "zip".
  void Open();
  /// Unregisters everything; every asynchronous operation's end must have been collected.
  void Close();
  bool IsOpen() const { return this->isOpen; }

  /// Registering a scheme again replaces the earlier registration.
  void RegisterFileSystem(const String& scheme, const Ptr<FileSystem>& fileSystem);
  void UnregisterFileSystem(const String& scheme);
  bool IsFileSystemRegistered(const String& scheme) const;
  /// The file system of the URI's scheme, or null.
  Ptr<FileSystem> GetFileSystem(const URI& uri) const;
  /// Registers the archive file system under its scheme and consults it for "file" URIs; the
  /// archive module registers its ZIP file system here.
  void RegisterArchiveFileSystem(const String& scheme, const Ptr<ArchiveFileSystem>& fileSystem);

  /// `rtti` must be the record of a class derived from Stream.
  void RegisterStreamClass(const String& scheme, const Rtti& rtti);
  void UnregisterStreamClass(const String& scheme);
  bool IsStreamRegistered(const String& scheme) const;

  /// A new unopened stream for the URI, or null when no stream class serves its scheme.
  Ptr<Stream> CreateStream(const URI& uri) const;
  bool FileExists(const URI& uri) const;
  bool DirectoryExists(const URI& uri) const;
  /// Creates the folder of the local path and its missing ancestors (a path ending in a
  /// separator names the folder itself).
  bool CreateDirectory(const URI& uri) const;
  bool DeleteFile(const URI& uri) const;
  /// Renames a file within one file system, replacing the target in one step.
  bool MoveFile(const URI& from, const URI& to) const;
  /// Writes the entries of the folder that holds the URI's file to the disk.
  bool SyncDirectory(const URI& uri) const;
  /// Names of the files, from disk and then from mounted archives, without repeats.
  Array<String> ListFiles(const URI& uri, const String& pattern) const;
  Array<String> ListDirectories(const URI& uri, const String& pattern) const;
  /// The URI with its local path made absolute.
  URI ResolveFullPath(const URI& uri) const;
  DateTime GetFileWriteTime(const URI& uri) const;
  String GetDocumentsDirectory() const;
  String GetTempFileName() const;

  /// The pool that runs asynchronous file operations; the application gives it its own.
  void SetThreadPool(const Ptr<Threading::ThreadPool>& pool) { this->threadPool = pool; }
  const Ptr<Threading::ThreadPool>& GetThreadPool() const { return this->threadPool; }
  void AddAsyncHandle(const Ptr<StreamAsyncHandle>& handle);
  void RemoveAsyncHandle(const Ptr<StreamAsyncHandle>& handle);

private:
  void CheckUri(const URI& uri) const;
  bool UsesArchives(const URI& uri) const;
  Ptr<FileSystem> FileSystemOf(const String& scheme) const;

  bool isOpen = false;
  Ptr<ArchiveFileSystem> archFileSystem;
  Dictionary<String, Ptr<FileSystem>> fileSystems;
  Array<String> fileSystemSchemes;
  Dictionary<String, const Rtti*> streamClasses;
  Array<String> streamSchemes;
  Ptr<Threading::ThreadPool> threadPool;
  // Loading jobs on pool workers start asynchronous reads of their own, so the list is locked.
  mutable Threading::CriticalSection asyncLock;
  Array<Ptr<StreamAsyncHandle>> asyncHandles;
};
} // namespace F::Io
