#pragma once
// F::Io::PosixFileSystem: the "file" file system over the POSIX file functions, with the
// user's documents folder, the temporary folder and temporary files.
#include "framework/io/filesystem.h"

namespace F::Io
{
/// Paths are handed to the system as UTF-8. The documents folder is XDG_DOCUMENTS_DIR (from
/// the environment or ~/.config/user-dirs.dirs), else $HOME/Documents; it is created when
/// missing.
class PosixFileSystem : public FileSystem
{
  F_DECLARE_CLASS(PosixFileSystem);

public:
  PosixFileSystem() = default;

  bool FileExists(const String& path) override;
  bool DeleteFile(const String& path) override;
  bool DirectoryExists(const String& path) override;
  bool CreateDirectory(const String& path) override;
  bool DeleteDirectory(const String& path) override;
  Array<String> ListDirectories(const String& path, const String& pattern) override;
  Array<String> ListFiles(const String& path, const String& pattern) override;
  String GetFullPath(const String& path) override;
  void SetFileWriteTime(const String& path, DateTime time) override;
  DateTime GetFileWriteTime(const String& path) override;
  String GetDocumentsDirectory() override;
  String GetTempDirectory() override;
  String GetProgramPath() override;
  String GetTempFileName() override;
  bool MoveFile(const String& from, const String& to) override;
  bool SyncDirectory(const String& path) override;

private:
  Array<String> List(const String& path, const String& pattern, bool directories);
};
} // namespace F::Io
