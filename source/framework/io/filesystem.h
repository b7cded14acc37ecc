#pragma once
// F::Io::FileSystem: the interface to which the I/O device dispatches by URI scheme.
#include "framework/core/refcounted.h"
#include "framework/time/datetime.h"
#include "framework/util/array.h"
#include "framework/util/string.h"

namespace F::Io
{
/// Every path is the local path of a URI (Part of the scheme the file system serves). The base
/// operations answer "no": false, empty texts and lists, DateTime::MinValue.
class FileSystem : public RefCounted
{
  F_DECLARE_CLASS(FileSystem);

public:
  /// FileExists or DirectoryExists.
  virtual bool Exists(const String& path);
  virtual bool FileExists(const String& path);
  virtual bool DeleteFile(const String& path);
  virtual bool DirectoryExists(const String& path);
  /// Creates one directory level; its parent must exist.
  virtual bool CreateDirectory(const String& path);
  virtual bool DeleteDirectory(const String& path);
  /// Names (not paths) of the sub-directories of `path` whose names match `pattern` ("*", "*.sav").
  virtual Array<String> ListDirectories(const String& path, const String& pattern);
  /// Names of the files in `path` whose names match `pattern`.
  virtual Array<String> ListFiles(const String& path, const String& pattern);
  /// The absolute form of the path, also for a path that does not exist; "" on failure.
  virtual String GetFullPath(const String& path);
  virtual void SetFileWriteTime(const String& path, DateTime time);
  /// The last-write time; DateTime::MinValue for a missing file.
  virtual DateTime GetFileWriteTime(const String& path);
  virtual String GetDocumentsDirectory();
  virtual String GetTempDirectory();
  /// The running program's file.
  virtual String GetProgramPath();
  /// Creates a new empty file with a unique name in the temporary folder; returns its path.
  virtual String GetTempFileName();
  /// Renames the file `from` to `to`, replacing a file at `to` in one step, so that a reader
  /// sees either the old or the new file, never a partly written one. Both paths lie on this
  /// file system.
  virtual bool MoveFile(const String& from, const String& to);
  /// Writes the folder's entries to the disk, so that a file renamed into it keeps its new name
  /// through a power loss.
  virtual bool SyncDirectory(const String& path);
};
} // namespace F::Io
