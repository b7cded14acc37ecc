// The POSIX file system: stat, unlink, mkdir, opendir and friends behind F::Io::FileSystem.
#include "framework/io/posix/posixfilesystem.h"

#include "framework/io/path.h"
#include "framework/time/posix/systemclock.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <fnmatch.h>
#include <fstream>
#include <pwd.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace F::Io
{
F_IMPLEMENT_CLASS(PosixFileSystem, "Io::PosixFileSystem", "PXFS", FileSystem);

namespace
{
bool StatPath(const String& path, struct stat& info)
{
  // An empty path fails without a system call. stat follows symbolic links, so a link to a folder
  // counts as a folder.
  return !path.IsEmpty() && stat(path.AsCharPtr(), &info) == 0;
}

std::string HomeDirectory()
{
  // HOME is used when it is set and not empty, else the password entry's home, else "/".
  if (const char* home = std::getenv("HOME"); home != nullptr && *home != '\0')
    return home;
  if (const passwd* entry = getpwuid(getuid()); entry != nullptr && entry->pw_dir != nullptr)
    return entry->pw_dir;
  return "/";
}

// The value of XDG_DOCUMENTS_DIR in user-dirs.dirs: a quoted path that may start with $HOME.
std::string DocumentsFromUserDirs(const std::string& home)
{
  const char* configHome = std::getenv("XDG_CONFIG_HOME");
  // XDG_CONFIG_HOME counts only when it is absolute.
  const std::string config =
    configHome != nullptr && *configHome == '/' ? configHome : home + "/.config";
  // When the file is missing, getline fails at once and the result is empty.
  std::ifstream file(config + "/user-dirs.dirs");
  std::string line;
  const std::string key = "XDG_DOCUMENTS_DIR=";
  while (std::getline(file, line))
  {
    const size_t start = line.find_first_not_of(" \t");
    // Leading blanks are skipped, and lines that do not start with the key, comments among them,
    // are passed over.
    if (start == std::string::npos || line.compare(start, key.size(), key) != 0)
      continue;
    std::string value = line.substr(start + key.size());
    while (!value.empty() && (value.back() == ' ' || value.back() == '\t' || value.back() == '\r'))
      value.pop_back();
    // Quotes are removed only when they stand at both ends.
    if (value.size() >= 2 && value.front() == '"' && value.back() == '"')
      value = value.substr(1, value.size() - 2);
    // With a home of "/home/u", the value "$HOME/Docs" becomes "/home/u/Docs".
    if (value.compare(0, 5, "$HOME") == 0)
      value = home + value.substr(5);
    // The folder is the home folder itself when the user has no separate documents folder;
    // only an absolute path is usable.
    if (!value.empty() && value.front() == '/')
      return value;
  }
  return std::string();
}

bool MakeDirectories(const std::string& path)
{
  std::string partial;
  size_t pos = 0;
  while (pos != std::string::npos)
  {
    // The search starts one past pos, so a leading "/" does not yield an empty first part. For
    // "/a/b" the parts are "/a", then at npos the whole "/a/b". Folders that already exist are
    // passed over.
    pos = path.find('/', pos + 1);
    partial = path.substr(0, pos);
    if (!partial.empty() && mkdir(partial.c_str(), 0777) != 0 && errno != EEXIST)
      return false;
  }
  return true;
}
} // namespace

bool PosixFileSystem::FileExists(const String& path)
{
  struct stat info;
  // Anything that is not a folder counts as a file here, FIFOs and devices included.
  return StatPath(path, info) && !S_ISDIR(info.st_mode);
}

bool PosixFileSystem::DeleteFile(const String& path)
{
  F_ASSERT(!path.IsEmpty());
  return !path.IsEmpty() && unlink(path.AsCharPtr()) == 0;
}

bool PosixFileSystem::DirectoryExists(const String& path)
{
  struct stat info;
  return StatPath(path, info) && S_ISDIR(info.st_mode);
}

bool PosixFileSystem::CreateDirectory(const String& path)
{
  // Only the last folder of the path is made; its parent must already exist.
  return !path.IsEmpty() && mkdir(path.AsCharPtr(), 0777) == 0;
}

bool PosixFileSystem::DeleteDirectory(const String& path)
{
  F_ASSERT(!path.IsEmpty());
  // rmdir removes only an empty folder.
  return !path.IsEmpty() && rmdir(path.AsCharPtr()) == 0;
}

Array<String> PosixFileSystem::List(const String& path, const String& pattern, bool directories)
{
  F_ASSERT(!path.IsEmpty());
  Array<String> names;
  DIR* dir = path.IsEmpty() ? nullptr : opendir(path.AsCharPtr());
  if (dir == nullptr)
    return names;
  const std::string folder = path.AsCharPtr();
  const std::string wanted = pattern.AsCharPtr();
  while (const dirent* entry = readdir(dir))
  {
    const char* name = entry->d_name;
    if (std::strcmp(name, ".") == 0 || std::strcmp(name, "..") == 0)
      continue;
    // FNM_PERIOD matches a leading dot only with a dot in the pattern, so "*" leaves out hidden
    // names.
    if (fnmatch(wanted.c_str(), name, FNM_PERIOD) != 0)
      continue;
    // Files are regular files only: a FIFO or device under such a name blocks whoever opens it.
    bool isDirectory = entry->d_type == DT_DIR;
    bool isFile = entry->d_type == DT_REG;
    // Some file systems report no type, and a link must be followed, so these entries are checked
    // with stat. A broken link ends up as neither a file nor a folder.
    if (entry->d_type == DT_UNKNOWN || entry->d_type == DT_LNK)
    {
      struct stat info;
      const bool found = stat((folder + "/" + name).c_str(), &info) == 0;
      isDirectory = found && S_ISDIR(info.st_mode);
      isFile = found && S_ISREG(info.st_mode);
    }
    if (directories ? isDirectory : isFile)
      names.Append(String::FromUtf8(name));
  }
  closedir(dir);
  return names;
}

Array<String> PosixFileSystem::ListDirectories(const String& path, const String& pattern)
{
  return this->List(path, pattern, true);
}

Array<String> PosixFileSystem::ListFiles(const String& path, const String& pattern)
{
  return this->List(path, pattern, false);
}

String PosixFileSystem::GetFullPath(const String& path)
{
  if (path.IsEmpty())
    return String();
  String full = path;
  if (!Path::IsDirectorySeparator(path.CodePoints()[0]))
  {
    // Called with a null buffer, getcwd allocates one of the size it needs, and it is freed below.
    char* cwd = getcwd(nullptr, 0);
    if (cwd == nullptr)
      return String();
    full = String::FromUtf8(cwd) + "/" + path;
    std::free(cwd);
  }
  return Path::Canonicalize(full, Path::DirectorySeparatorChar, Path::FileSystem);
}

void PosixFileSystem::SetFileWriteTime(const String& path, DateTime time)
{
  F_ASSERT(path.IsValid());
  const int64_t ticks = time.Ticks() - Time::SystemClock::UnixEpochTicks;
  int64_t seconds = ticks / TimeSpan::TicksPerSecond;
  int64_t rest = ticks % TimeSpan::TicksPerSecond;
  // The division rounds toward zero, and timespec needs a nanosecond part that is not negative. A
  // time 1.5 seconds before the epoch gives -1 with a negative remainder here, which becomes -2
  // and half a second.
  if (rest < 0)
  {
    seconds--;
    rest += TimeSpan::TicksPerSecond;
  }
  // UTIME_OMIT leaves the access time as it is; only the modification time is set.
  const timespec times[2] = {{0, UTIME_OMIT}, {static_cast<time_t>(seconds), static_cast<long>(rest * 100)}};
  if (path.IsEmpty() || utimensat(AT_FDCWD, path.AsCharPtr(), times, 0) != 0)
    Error("PosixFileSystem::SetFileWriteTime(): failed to open file '%s'!", path.AsCharPtr());
}

DateTime PosixFileSystem::GetFileWriteTime(const String& path)
{
  F_ASSERT(path.IsValid());
  struct stat info;
  if (!StatPath(path, info))
    return DateTime::MinValue;
  return DateTime(Time::SystemClock::TicksFromUnixTime(info.st_mtim.tv_sec, info.st_mtim.tv_nsec));
}

String PosixFileSystem::GetDocumentsDirectory()
{
  const std::string home = HomeDirectory();
  std::string documents;
  // The environment value counts only when it is an absolute path.
  if (const char* fromEnvironment = std::getenv("XDG_DOCUMENTS_DIR");
      fromEnvironment != nullptr && *fromEnvironment == '/')
    documents = fromEnvironment;
  if (documents.empty())
    documents = DocumentsFromUserDirs(home);
  if (documents.empty())
    documents = home + "/Documents";
  // A folder that cannot be made is still the documents folder: the caller that needs it
  // reports why it cannot use it.
  MakeDirectories(documents);
  return String::FromUtf8(documents.c_str());
}

String PosixFileSystem::GetTempDirectory()
{
  const char* tmp = std::getenv("TMPDIR");
  // TMPDIR counts only when it is absolute. The trailing slash lets GetTempFileName append a name
  // directly.
  std::string folder = tmp != nullptr && *tmp == '/' ? tmp : "/tmp";
  if (folder.back() != '/')
    folder += '/';
  return String::FromUtf8(folder.c_str());
}

String PosixFileSystem::GetProgramPath()
{
  char buffer[4096];
  // readlink does not end the text with a zero byte, so one byte of the buffer is kept free for
  // it.
  const ssize_t length = readlink("/proc/self/exe", buffer, sizeof buffer - 1);
  F_ASSERT(length > 0);
  if (length <= 0)
    return String();
  buffer[length] = '\0';
  return String::FromUtf8(buffer);
}

String PosixFileSystem::GetTempFileName()
{
  std::string name = std::string(this->GetTempDirectory().AsCharPtr()) + "XXXXXX";
  // mkstemp replaces the Xs in place and creates the file. It is closed here but kept, and its
  // name is returned.
  const int fd = mkstemp(&name[0]);
  F_ASSERT(fd != -1);
  if (fd == -1)
    return String();
  close(fd);
  return String::FromUtf8(name.c_str());
}

bool PosixFileSystem::MoveFile(const String& from, const String& to)
{
  return !from.IsEmpty() && !to.IsEmpty() && std::rename(from.AsCharPtr(), to.AsCharPtr()) == 0;
}

bool PosixFileSystem::SyncDirectory(const String& path)
{
  if (path.IsEmpty())
    return false;
  // A folder is opened and synced so that changes to its entries, such as a rename, reach the
  // disk.
  const int fd = open(path.AsCharPtr(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd == -1)
    return false;
  const bool synced = fsync(fd) == 0;
  // The descriptor is closed even when the sync failed, and both steps must succeed for true.
  return close(fd) == 0 && synced;
}
} // namespace F::Io
