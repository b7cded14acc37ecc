// F::Db::SQLiteVfs: SQLite's file operations over framework streams.
#include "framework/db/sqlite/sqlitevfs.h"
#include "support/dbtestfixture.h"

#include <filesystem>
#include <vector>

namespace
{
class SQLiteVfsTest : public TestSupport::DbTest
{
protected:
  // sqlite3_vfs_find with a null name returns the default VFS, so every helper and test here goes
  // through whichever VFS is registered as the default.
  sqlite3_vfs* Vfs() const { return sqlite3_vfs_find(nullptr); }

  /// Opens a file through the default VFS; the buffer holds SQLite's file record.
  sqlite3_file* OpenFile(const std::string& name, int flags)
  {
    // szOsFile is the record size this VFS asks SQLite to reserve per open file. The buffer is
    // resized and zeroed on each call, so only the file from the latest OpenFile stays usable.
    record.assign(static_cast<size_t>(Vfs()->szOsFile), 0);
    auto* file = reinterpret_cast<sqlite3_file*>(record.data());
    const std::string path = folder / name;
    int outFlags = 0;
    // A failed xOpen returns null without closing anything; callers assert on the result before
    // using it.
    if (Vfs()->xOpen(Vfs(), path.c_str(), file, flags, &outFlags) != SQLITE_OK)
      return nullptr;
    return file;
  }

  // Backing storage for the sqlite3_file that OpenFile hands out. It is a fixture member so it
  // outlives each use of that pointer within the test.
  std::vector<char> record;
};
} // namespace

TEST_F(SQLiteVfsTest, FrameworkVfsIsTheDefaultUnderItsName)
{
  ASSERT_NE(Vfs(), nullptr);
  EXPECT_STREQ(Vfs()->zName, "qvx");
  EXPECT_EQ(Vfs()->iVersion, 1);
  EXPECT_EQ(Vfs()->mxPathname, 256);

  F::Db::SQLiteVfs longName("abcdefghijklmnopqrst");
  // A 20-character name comes back as its first 15 characters, so the name kept in the record is
  // cut to 15.
  EXPECT_STREQ(longName.GetVfsRecord()->zName, "abcdefghijklmno");
}

TEST_F(SQLiteVfsTest, ReadPastTheEndIsAShortReadFilledWithZeros)
{
  folder.Write("data.bin", "abcdef");
  sqlite3_file* file = OpenFile("data.bin", SQLITE_OPEN_READWRITE);
  ASSERT_NE(file, nullptr);
  char buffer[8];
  std::memset(buffer, 'x', sizeof buffer);
  // Reading 8 bytes from offset 2 of a 6-byte file gives the 4 bytes "cdef" and the short-read
  // code. The other 4 bytes of the buffer are zeroed, not left as 'x'.
  EXPECT_EQ(file->pMethods->xRead(file, buffer, 8, 2), SQLITE_IOERR_SHORT_READ);
  EXPECT_EQ(std::string(buffer, 8), std::string("cdef\0\0\0\0", 8));
  std::memset(buffer, 'x', sizeof buffer);
  // An offset wholly beyond the end still reports a short read, and all 4 bytes are zeroed.
  EXPECT_EQ(file->pMethods->xRead(file, buffer, 4, 100), SQLITE_IOERR_SHORT_READ);
  EXPECT_EQ(std::string(buffer, 4), std::string(4, '\0'));

  // Writing 2 bytes at offset 8 of the 6-byte file leaves a gap at offsets 6 and 7 and makes the
  // size 10.
  EXPECT_EQ(file->pMethods->xWrite(file, "XY", 2, 8), SQLITE_OK);
  sqlite3_int64 size = 0;
  EXPECT_EQ(file->pMethods->xFileSize(file, &size), SQLITE_OK);
  EXPECT_EQ(size, 10);
  EXPECT_EQ(file->pMethods->xTruncate(file, 3), SQLITE_OK);
  EXPECT_EQ(file->pMethods->xSync(file, SQLITE_SYNC_NORMAL), SQLITE_OK);
  // The size hint is not handled here; SQLITE_NOTFOUND tells SQLite that the control is unknown
  // rather than that it failed.
  EXPECT_EQ(file->pMethods->xFileControl(file, SQLITE_FCNTL_SIZE_HINT, nullptr), SQLITE_NOTFOUND);
  EXPECT_EQ(file->pMethods->xSectorSize(file), 4096);
  EXPECT_EQ(file->pMethods->xClose(file), SQLITE_OK);
  // The truncation to 3 bytes is checked on disk only after xClose.
  EXPECT_EQ(folder.Read("data.bin"), "abc");
}

TEST_F(SQLiteVfsTest, AccessProbesNeverCreateTheFile)
{
  int result = -1;
  const std::string missing = folder / "missing.db-journal";
  for (int flags : {SQLITE_ACCESS_EXISTS, SQLITE_ACCESS_READWRITE, SQLITE_ACCESS_READ})
  {
    EXPECT_EQ(Vfs()->xAccess(Vfs(), missing.c_str(), flags, &result), SQLITE_OK);
    EXPECT_EQ(result, 0) << flags;
  }
  // After probing with all three flags, the journal still does not exist, so an access probe never
  // creates the file it asks about.
  EXPECT_FALSE(std::filesystem::exists(missing));

  folder.Write("present.db", "x");
  const std::string present = folder / "present.db";
  EXPECT_EQ(Vfs()->xAccess(Vfs(), present.c_str(), SQLITE_ACCESS_READWRITE, &result), SQLITE_OK);
  EXPECT_EQ(result, 1);
  EXPECT_EQ(Vfs()->xDelete(Vfs(), present.c_str(), 0), SQLITE_OK);
  EXPECT_FALSE(std::filesystem::exists(present));
  // Deleting a file that is already gone still returns SQLITE_OK.
  EXPECT_EQ(Vfs()->xDelete(Vfs(), present.c_str(), 0), SQLITE_OK);
}

TEST_F(SQLiteVfsTest, FullPathIsTheFileUriOfTheAbsolutePath)
{
  // 257 bytes is the mxPathname of 256 plus one byte for the terminating zero.
  char output[257];
  const std::string absolute = folder / "a.db";
  ASSERT_EQ(Vfs()->xFullPathname(Vfs(), absolute.c_str(), sizeof output, output), SQLITE_OK);
  EXPECT_EQ(std::string(output), "file:" + absolute);
  ASSERT_EQ(Vfs()->xFullPathname(Vfs(), "rel/b.db", sizeof output, output), SQLITE_OK);
  // A relative name is resolved against the process's current directory before the "file:" prefix
  // is added.
  EXPECT_EQ(std::string(output), "file:" + (std::filesystem::current_path() / "rel/b.db").string());
  // Eight bytes cannot hold "file:" and the path, so the call fails with SQLITE_ERROR.
  EXPECT_EQ(Vfs()->xFullPathname(Vfs(), absolute.c_str(), 8, output), SQLITE_ERROR);
}

TEST_F(SQLiteVfsTest, FoldersWithHashOrQuestionMarkInTheirNamesWork)
{
  // The full path SQLite hands back holds the folder's '#' and '?', which must not start a
  // fragment or a query.
  MakeFile("My #1 game?/game.db", "CREATE TABLE t (Id INTEGER PRIMARY KEY, Name TEXT);");
  F::Ptr<F::Db::Database> db = OpenDb("My #1 game?/game.db");
  ASSERT_TRUE(db->IsOpen()) << db->GetError().AsCharPtr();
  EXPECT_TRUE(db->HasTable(F::String("t")));
  F::Ptr<F::Db::Command> insert = factory->CreateCommand();
  ASSERT_TRUE(insert->Compile(db, F::String("INSERT INTO t (Name) VALUES ('Kiel')"), F::Ptr<F::Db::ValueTable>()));
  EXPECT_TRUE(insert->Execute()) << db->GetError().AsCharPtr();
  insert.Clear();
  db->Close();
  EXPECT_EQ(Dump("My #1 game?/game.db", "SELECT Name FROM t"), "Kiel\n");
  // A folder named "My " would mean the path had been cut at the '#'.
  EXPECT_FALSE(std::filesystem::exists(folder / "My "));
}

TEST_F(SQLiteVfsTest, SleepRoundsUpToWholeMilliseconds)
{
  // xSleep takes microseconds and returns the time it slept. 1 rounds up to 1000 and 1001 rounds
  // up to 2000, so it sleeps in whole milliseconds.
  EXPECT_EQ(Vfs()->xSleep(Vfs(), 1), 1000);
  EXPECT_EQ(Vfs()->xSleep(Vfs(), 1001), 2000);
  char bytes[16] = {};
  // Only the count of filled bytes is checked, not their values.
  EXPECT_EQ(Vfs()->xRandomness(Vfs(), 16, bytes), 16);
}

TEST_F(SQLiteVfsTest, DatabaseFilesNameTheirVfs)
{
  MakeFile("game.db", "CREATE TABLE t (Id INTEGER PRIMARY KEY);");
  F::Ptr<F::Db::Database> db = OpenDb("game.db");
  char* name = nullptr;
  // With SQLITE_FCNTL_VFSNAME, SQLite allocates the returned name, which is why it is released
  // with sqlite3_free afterwards.
  ASSERT_EQ(sqlite3_file_control(HandleOf(db), "main", SQLITE_FCNTL_VFSNAME, &name), SQLITE_OK);
  EXPECT_STREQ(name, "qvx");
  sqlite3_free(name);
  db->Close();
}
