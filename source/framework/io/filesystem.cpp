// The default answers of the file-system interface.
#include "framework/io/filesystem.h"

namespace F::Io
{
F_IMPLEMENT_ABSTRACT_CLASS(FileSystem, "Io::FileSystem", "FSYS", RefCounted);

bool FileSystem::Exists(const String& path)
{
  // The base FileExists and DirectoryExists both answer false, so Exists holds only when a
  // subclass overrides one of them.
  return this->FileExists(path) || this->DirectoryExists(path);
}

bool FileSystem::FileExists(const String&)
{
  return false;
}

bool FileSystem::DeleteFile(const String&)
{
  return false;
}

bool FileSystem::DirectoryExists(const String&)
{
  return false;
}

bool FileSystem::CreateDirectory(const String&)
{
  return false;
}

bool FileSystem::DeleteDirectory(const String&)
{
  return false;
}

Array<String> FileSystem::ListDirectories(const String&, const String&)
{
  return Array<String>();
}

Array<String> FileSystem::ListFiles(const String&, const String&)
{
  return Array<String>();
}

String FileSystem::GetFullPath(const String&)
{
  return String();
}

// Does nothing, and reports no failure since it returns void.
void FileSystem::SetFileWriteTime(const String&, DateTime)
{
}

DateTime FileSystem::GetFileWriteTime(const String&)
{
  // The same answer as for a missing file, so a caller cannot tell an unsupported query from an
  // absent file.
  return DateTime::MinValue;
}

String FileSystem::GetDocumentsDirectory()
{
  return String();
}

String FileSystem::GetTempDirectory()
{
  return String();
}

String FileSystem::GetProgramPath()
{
  return String();
}

String FileSystem::GetTempFileName()
{
  // An empty path means no file was created.
  return String();
}

bool FileSystem::MoveFile(const String&, const String&)
{
  return false;
}

bool FileSystem::SyncDirectory(const String&)
{
  // The base cannot sync, so it reports failure.
  return false;
}
} // namespace F::Io
