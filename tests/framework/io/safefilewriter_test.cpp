// F::Io::SafeFileWriter: a file is replaced only by a complete, synced and checked new one.
#include "framework/io/safefilewriter.h"

#include "framework/io/posix/posixfilesystem.h"

#include "support/fakeconsole.h"
#include "support/fulldisk.h"
#include "support/tempfolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

using F::Ptr;
using F::String;
using namespace F::Io;
using TestSupport::FaultyFileStream;

namespace
{
/// The file system, noting the order of renames and folder syncs.
class WatchedFileSystem : public PosixFileSystem
{
public:
  // Records the destination of each rename and then does the real move, so the test can check the
  // order of renames and folder syncs.
  bool MoveFile(const String& from, const String& to) override
  {
    this->steps.push_back(std::string("move ") + to.AsCharPtr());
    return PosixFileSystem::MoveFile(from, to);
  }
  // Records the synced folder in the same list as the renames, so their relative order is kept.
  bool SyncDirectory(const String& path) override
  {
    this->steps.push_back(std::string("sync ") + path.AsCharPtr());
    return PosixFileSystem::SyncDirectory(path);
  }
  std::vector<std::string> steps;
};

// Opens the IoDevice before each test and closes it afterwards; a SafeFileWriter reaches files
// through this device.
class SafeFileWriterTest : public ::testing::Test
{
protected:
  SafeFileWriterTest() { device->Open(); }
  ~SafeFileWriterTest() override { device->Close(); }

  // Builds a URI from the absolute path of a name inside this test's temporary folder.
  URI Uri(const std::string& name) const { return URI(String::FromUtf8((folder / name).c_str())); }

  TestSupport::TempFolder folder;
  Ptr<IoDevice> device{new IoDevice};
};
} // namespace

// The old content is still there after a successful Write and is replaced only by Commit.
// Afterwards no "game.ini.tmp" remains, which shows ".tmp" is the default suffix of the temporary
// file.
TEST_F(SafeFileWriterTest, NewContentReplacesTheFileOnlyWhenComplete)
{
  folder.Write("game.ini", "old");
  {
    SafeFileWriter writer(Uri("game.ini"));
    ASSERT_TRUE(writer.Write("new content", 11));
    EXPECT_EQ(folder.Read("game.ini"), "old") << "nothing is replaced before the commit";
    EXPECT_TRUE(writer.Commit());
  }
  EXPECT_EQ(folder.Read("game.ini"), "new content");
  EXPECT_FALSE(std::filesystem::exists(folder / "game.ini.tmp"));
}

TEST_F(SafeFileWriterTest, FolderIsSyncedAfterTheRename)
{
  Ptr<WatchedFileSystem> watched(new WatchedFileSystem);
  // Registering the watched file system under "file" routes the writer's rename and folder sync
  // through it. The expected order is the move onto game.ini first, then a sync of the folder that
  // holds it.
  device->RegisterFileSystem(String("file"), watched);
  {
    SafeFileWriter writer(Uri("game.ini"));
    ASSERT_TRUE(writer.Write("content", 7));
    ASSERT_TRUE(writer.Commit());
  }
  EXPECT_EQ(watched->steps, (std::vector<std::string>{"move " + (folder / "game.ini"), "sync " + folder.path}));
  EXPECT_EQ(folder.Read("game.ini"), "content");
}

TEST_F(SafeFileWriterTest, FullDiskKeepsTheOldFile)
{
  const struct
  {
    FaultyFileStream::Fault fault;
    const char* name;
  } cases[] = {{FaultyFileStream::WriteFails, "write fails"},
               {FaultyFileStream::SyncFails, "sync fails"},
               {FaultyFileStream::WritesShort, "short write"}};
  // Every case makes its own file, console fake and fault inside the loop body, so each is torn
  // down before the next case starts. The fault hits only files ending in ".tmp".
  for (const auto& c : cases)
  {
    folder.Write("game.ini", "old");
    TestSupport::FakeConsole console;
    TestSupport::FullDisk disk(c.fault, ".tmp");
    SafeFileWriter writer(Uri("game.ini"));
    // Write must report each fault, including a short write. Discard must then leave the old file
    // intact and no temporary behind.
    EXPECT_FALSE(writer.Write("new content", 11)) << c.name;
    writer.Discard();
    EXPECT_EQ(folder.Read("game.ini"), "old") << c.name;
    EXPECT_FALSE(std::filesystem::exists(folder / "game.ini.tmp")) << c.name;
  }
}

TEST_F(SafeFileWriterTest, FailedCheckKeepsTheOldFileAndRemovesTheNew)
{
  folder.Write("save.sav", "old");
  URI checked;
  {
    // The second argument replaces the default suffix, so the temporary file is save.sav.part.
    SafeFileWriter writer(Uri("save.sav"), ".part");
    ASSERT_TRUE(writer.Write("broken", 6));
    // The check callback receives the URI of the temporary file. Returning false makes Commit
    // fail, keeps the old file and deletes the temporary.
    EXPECT_FALSE(writer.Commit([&](const URI& temporary) {
      checked = temporary;
      return false;
    }));
  }
  EXPECT_EQ(checked.LocalPath(), Uri("save.sav.part").LocalPath());
  EXPECT_EQ(folder.Read("save.sav"), "old");
  EXPECT_FALSE(std::filesystem::exists(folder / "save.sav.part"));

  // An uncommitted writer leaves nothing behind either.
  {
    // A writer destroyed without Commit or Discard still removes its temporary file.
    SafeFileWriter writer(Uri("save.sav"), ".part");
    ASSERT_TRUE(writer.Write("abandoned", 9));
  }
  EXPECT_FALSE(std::filesystem::exists(folder / "save.sav.part"));
}
