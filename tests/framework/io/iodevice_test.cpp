// F::Io::IoDevice: scheme registries, stream creation, directory chains and the archive fallback.
#include "framework/io/iodevice.h"

#include "framework/io/memorystream.h"
#include "framework/io/posix/filestream.h"
#include "support/fakeconsole.h"
#include "support/tempfolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

using F::Array;
using F::Ptr;
using F::String;
using namespace F::Io;

namespace
{
// The names are converted in the order they are listed, so callers must sort when the order is
// unspecified.
std::vector<std::string> Names(const Array<String>& names)
{
  std::vector<std::string> result;
  for (const String& name : names)
    result.push_back(name.AsCharPtr());
  return result;
}

/// An archive file system holding the files "pack/a.txt" and "pack/b.txt" and the folder
/// "pack/sub" below one folder; its stream URIs use the scheme "arc".
class FakeArchiveFileSystem : public ArchiveFileSystem
{
public:
  explicit FakeArchiveFileSystem(std::string folder) : folder(std::move(folder)) {}

  // Only these two exact full paths count as files; anything else is reported missing.
  bool FileExists(const String& path) override
  {
    return path == Full("pack/a.txt") || path == Full("pack/b.txt");
  }
  bool DirectoryExists(const String& path) override { return path == Full("pack/sub"); }
  // The names are returned with b.txt before a.txt, and the pattern argument is ignored.
  Array<String> ListFiles(const String& path, const String&) override
  {
    Array<String> names;
    if (path == Full("pack"))
    {
      names.Append("b.txt");
      names.Append("a.txt");
    }
    return names;
  }
  String GetFullPath(const String& path) override { return path; }
  bool Mount(const URI&) override { return true; }
  void Unmount(const URI&) override {}
  bool IsArchiveMounted(const URI&) override { return true; }
  // The path is kept and only the scheme becomes "arc", and only for files this archive holds.
  bool ConvertToArchiveUri(URI& uri) override
  {
    if (!this->FileExists(uri.LocalPath()))
      return false;
    uri.SetScheme("arc");
    return true;
  }

private:
  // Joins the folder and the name with a slash, the same form the device passes in for a file URI
  // under the folder.
  String Full(const char* name) const { return String::FromUtf8((folder + "/" + name).c_str()); }
  std::string folder;
};

class IoDeviceTest : public ::testing::Test
{
protected:
  IoDeviceTest() { device->Open(); }

  // Builds a URI from the absolute path of a name under the temporary folder.
  URI Uri(const std::string& name) const { return URI(String::FromUtf8((folder / name).c_str())); }

  TestSupport::TempFolder folder;
  Ptr<IoDevice> device{new IoDevice};
};
} // namespace

TEST_F(IoDeviceTest, OpenRegistersFileAndMemoryAndCloseUnregistersAll)
{
  EXPECT_TRUE(device->IsFileSystemRegistered("file"));
  EXPECT_TRUE(device->IsStreamRegistered("file"));
  EXPECT_TRUE(device->IsStreamRegistered("mem"));
  // Opening makes this device the one that Instance returns.
  EXPECT_EQ(IoDevice::Instance(), device.Get());

  Ptr<Stream> file = device->CreateStream(Uri("x.db"));
  ASSERT_TRUE(file.IsValid());
  EXPECT_EQ(file->GetRtti(), &FileStream::RTTI);
  // CreateStream only builds the stream; it does not open it.
  EXPECT_FALSE(file->IsOpen());
  EXPECT_EQ(file->Uri(), Uri("x.db"));
  EXPECT_EQ(device->CreateStream(URI("mem:buffer"))->GetRtti(), &MemoryStream::RTTI);
  // A scheme with no registered stream class yields an invalid pointer.
  EXPECT_FALSE(device->CreateStream(URI("nothing:x")).IsValid());

  device->Close();
  EXPECT_FALSE(device->IsFileSystemRegistered("file"));
  EXPECT_FALSE(device->IsStreamRegistered("mem"));
}

TEST_F(IoDeviceTest, RegisteringASchemeAgainReplacesTheFirst)
{
  Ptr<FileSystem> second(new FakeArchiveFileSystem(folder.path));
  device->RegisterFileSystem("file", second);
  // A URI without a scheme is served by whatever is registered as "file", here the replacement.
  EXPECT_EQ(device->GetFileSystem(URI("a.txt")), second);
  EXPECT_FALSE(device->GetFileSystem(URI("none:x")).IsValid());
}

TEST_F(IoDeviceTest, CreateDirectoryMakesTheMissingAncestorsParentFirst)
{
  // With a trailing slash, every component of the path is made as a folder.
  EXPECT_TRUE(device->CreateDirectory(Uri("a/b/c/")));
  EXPECT_TRUE(std::filesystem::is_directory(folder / "a/b/c"));

  // Without a trailing slash, the last component is taken as a file name, and only its parent
  // folders are made.
  EXPECT_TRUE(device->CreateDirectory(Uri("d/e/f.txt")));
  EXPECT_TRUE(std::filesystem::is_directory(folder / "d/e"));
  EXPECT_FALSE(std::filesystem::exists(folder / "d/e/f.txt"));

  EXPECT_TRUE(device->DirectoryExists(Uri("d/e")));
  // A scheme with no file system fails instead of creating anything.
  EXPECT_FALSE(device->CreateDirectory(URI("none:a/b/")));
}

// The player's home folder lies wherever the system put it; Linux allows these characters in it.
TEST_F(IoDeviceTest, FoldersWithCharactersLinuxAllowsAreMadeAndUsed)
{
  // Each case puts one character into the home folder name: a quote, angle brackets, a bar, two
  // control characters and a tab.
  const char* cases[] = {"a\"b", "a<b", "a>b", "a|b", "a\x01" "b", "a\x1f" "b", "a\tb"};
  TestSupport::FakeConsole console;
  for (const char* home : cases)
  {
    SCOPED_TRACE(testing::PrintToString(home));
    const std::string profile = std::string(home) + "/My Games/Der Tramix 5/";
    EXPECT_TRUE(device->CreateDirectory(Uri(profile + "Logs/")));
    EXPECT_TRUE(std::filesystem::is_directory(folder / (profile + "Logs")));
    EXPECT_TRUE(device->DirectoryExists(Uri(profile + "Logs")));
    // ResolveFullPath collapses "..", so Logs/../x.db resolves to x.db in the profile folder.
    EXPECT_EQ(device->ResolveFullPath(Uri(profile + "Logs/../x.db")).LocalPath(), Uri(profile + "x.db").LocalPath());
  }
  // The message after << is only evaluated when the check fails, which is exactly when seen is
  // non-empty, so front() is valid there.
  EXPECT_TRUE(console.seen.empty()) << console.seen.front();
}

TEST_F(IoDeviceTest, FilesAreFoundListedDeletedAndMoved)
{
  folder.Write("saves/one.sav", "1");
  folder.Write("saves/two.sav", "2");
  folder.Write("saves/notes.txt", "n");
  folder.Write("saves/old/x.sav", "x");

  EXPECT_TRUE(device->FileExists(Uri("saves/one.sav")));
  // A folder is not reported as a file.
  EXPECT_FALSE(device->FileExists(Uri("saves/old")));
  // The pattern excludes notes.txt, and the subfolder's x.sav is not listed. The order is
  // unspecified, so the names are sorted first.
  auto files = Names(device->ListFiles(Uri("saves"), "*.sav"));
  std::sort(files.begin(), files.end());
  EXPECT_EQ(files, (std::vector<std::string>{"one.sav", "two.sav"}));
  EXPECT_EQ(Names(device->ListDirectories(Uri("saves"), "*")), std::vector<std::string>{"old"});
  // A missing folder lists as empty rather than failing.
  EXPECT_TRUE(device->ListFiles(Uri("missing"), "*").IsEmpty());

  // MoveFile replaces an existing target, so one.sav ends up holding the content of two.sav.
  EXPECT_TRUE(device->MoveFile(Uri("saves/two.sav"), Uri("saves/one.sav")));
  EXPECT_EQ(folder.Read("saves/one.sav"), "2");
  EXPECT_FALSE(device->FileExists(Uri("saves/two.sav")));

  EXPECT_TRUE(device->DeleteFile(Uri("saves/one.sav")));
  // Deleting an already deleted file reports failure.
  EXPECT_FALSE(device->DeleteFile(Uri("saves/one.sav")));
  EXPECT_FALSE(device->DeleteFile(URI("none:saves/notes.txt")));
}

TEST_F(IoDeviceTest, ArchivesServeFileUrisWhoseFilesAreNotOnDisk)
{
  Ptr<FakeArchiveFileSystem> archives(new FakeArchiveFileSystem(folder.path));
  device->RegisterArchiveFileSystem("arc", archives);
  device->RegisterStreamClass("arc", MemoryStream::RTTI);
  folder.Write("pack/a.txt", "on disk");
  folder.Write("pack/c.txt", "on disk");

  // b.txt exists only inside the archive, yet the file URI still finds it.
  EXPECT_TRUE(device->FileExists(Uri("pack/b.txt")));
  EXPECT_TRUE(device->DirectoryExists(Uri("pack/sub")));
  // a.txt exists both on disk and in the archive, and the disk copy wins with a FileStream.
  EXPECT_EQ(device->CreateStream(Uri("pack/a.txt"))->GetRtti(), &FileStream::RTTI);
  Ptr<Stream> inArchive = device->CreateStream(Uri("pack/b.txt"));
  // The archive-only file is served by the stream class registered for "arc", under a URI whose
  // scheme was converted.
  EXPECT_EQ(inArchive->GetRtti(), &MemoryStream::RTTI);
  EXPECT_EQ(inArchive->Uri().Scheme(), "arc");

  auto files = Names(device->ListFiles(Uri("pack"), "*.txt"));
  // The disk holds a.txt and c.txt and the archive holds b.txt and a.txt. The shared a.txt is
  // listed once, giving 3 names, and the archive-only b.txt comes last.
  ASSERT_EQ(files.size(), 3u);
  EXPECT_EQ(files[2], "b.txt");
}

TEST_F(IoDeviceTest, ResolveFullPathMakesRelativePathsAbsolute)
{
  // A relative path is resolved against the working directory with ".." collapsed: data/../db/x.db
  // becomes <cwd>/db/x.db.
  const URI resolved = device->ResolveFullPath(URI("data/../db/x.db"));
  const std::string cwd = std::filesystem::current_path().string();
  EXPECT_EQ(std::string(resolved.LocalPath().AsCharPtr()), cwd + "/db/x.db");
  EXPECT_EQ(resolved.Scheme(), "file");
}

TEST_F(IoDeviceTest, FileWriteTimesRoundTripAndAreMinValueWhenMissing)
{
  folder.Write("t.txt", "x");
  const F::DateTime time(F::DateTime::MinValue.Ticks() + 634000000000000000);
  // The write time is set directly through the "file" file system using the local path, then read
  // back through the device.
  device->GetFileSystem(URI("file:x"))->SetFileWriteTime(Uri("t.txt").LocalPath(), time);
  EXPECT_EQ(device->GetFileWriteTime(Uri("t.txt")).Ticks(), time.Ticks());
  // A missing file reports MinValue rather than failing.
  EXPECT_EQ(device->GetFileWriteTime(Uri("gone.txt")).Ticks(), F::DateTime::MinValue.Ticks());
}
