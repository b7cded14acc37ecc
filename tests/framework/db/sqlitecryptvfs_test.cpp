// F::Db::SQLiteCryptVfs: databases and journals in encrypted containers, plain files kept plain.
#include "framework/db/dataset.h"
#include "framework/db/sqlite/sqlitecryptvfs.h"
#include "framework/db/table.h"
#include "framework/io/cryptfilestream.h"
#include "support/dbtestcolumns.h"
#include "support/dbtestfixture.h"

using F::Db::Database;

namespace
{
const uint8_t GameKey[16] = {0x3a, 0x91, 0x07, 0xcc, 0x5e, 0x12, 0xf0, 0x44, 0x8b, 0x2d, 0x60, 0x9f, 0x13, 0xe7, 0x71, 0xa8};
const uint8_t OtherKey[16] = {0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07, 0x08, 0x09, 0x0a, 0x0b, 0x0c, 0x0d, 0x0e, 0x0f, 0x10};

class SQLiteCryptVfsTest : public TestSupport::DbTest
{
protected:
  SQLiteCryptVfsTest() { factory->SetDefaultVfs(&vfs); }
  // The factory unregisters the VFSs it made default, so it goes before them.
  ~SQLiteCryptVfsTest() override { factory.Clear(); }

  void WriteCities(const std::string& name, Database::AccessMode mode)
  {
    F::Ptr<Database> db = OpenDb(name, mode);
    ASSERT_TRUE(db->IsOpen()) << db->GetError().AsCharPtr();
    if (!db->HasTable(F::String("Cities")))
    {
      ASSERT_EQ(sqlite3_exec(HandleOf(db), "CREATE TABLE Cities (Id INTEGER PRIMARY KEY, Name TEXT)", nullptr, nullptr, nullptr),
                SQLITE_OK);
      db->Close();
      db = OpenDb(name, mode);
    }
    F::Ptr<F::Db::Dataset> dataset = db->FindTable(F::String("Cities"))->CreateDataset();
    dataset->AddAllColumns();
    dataset->PerformQuery();
    for (const char* city : {"Berlin", "Hamburg"})
      dataset->Values()->SetString(TestColumns::Name, dataset->Values()->AddRow(), F::String(city));
    dataset->CommitChanges();
    db->Close();
  }

  std::vector<std::string> ReadCities(const std::string& name)
  {
    std::vector<std::string> names;
    F::Ptr<Database> db = OpenDb(name, Database::ReadOnly);
    if (!db->IsOpen() || !db->HasTable(F::String("Cities")))
      return names;
    F::Ptr<F::Db::Dataset> dataset = db->FindTable(F::String("Cities"))->CreateDataset();
    dataset->AddColumn(TestColumns::Name);
    dataset->Sort()->AddOrder(TestColumns::Id, false);
    dataset->PerformQuery();
    for (int r = 0; r < dataset->Values()->NumRows(); ++r)
      names.push_back(dataset->Values()->GetString(TestColumns::Name, r).AsCharPtr());
    db->Close();
    return names;
  }

  F::Db::SQLiteCryptVfs vfs{"fcfs", GameKey, sizeof GameKey};
};
} // namespace

TEST_F(SQLiteCryptVfsTest, NewDatabaseIsAContainerThatReadsBackOnlyThroughTheVfs)
{
  WriteCities("save.db", Database::ReadWriteCreate);
  EXPECT_EQ(folder.Read("save.db").substr(0, 4), "fcfs");
  EXPECT_EQ(ReadCities("save.db"), (std::vector<std::string>{"Berlin", "Hamburg"}));
  // SQLite's own file layer finds no database in it.
  EXPECT_EQ(Dump("save.db", "SELECT count(*) FROM Cities"), "");
}

TEST_F(SQLiteCryptVfsTest, WrongKeyCannotReadTheDatabase)
{
  WriteCities("save.db", Database::ReadWriteCreate);
  F::Db::SQLiteCryptVfs wrong("fcfs-wrong", OtherKey, sizeof OtherKey);
  factory->SetDefaultVfs(&wrong);
  EXPECT_TRUE(ReadCities("save.db").empty());
  factory->SetDefaultVfs(&vfs);
  EXPECT_EQ(ReadCities("save.db"), (std::vector<std::string>{"Berlin", "Hamburg"}));
  factory.Clear();
}

TEST_F(SQLiteCryptVfsTest, PlainDatabaseStaysPlainAndReadable)
{
  MakeFile("plain.db", "CREATE TABLE Cities (Id INTEGER PRIMARY KEY, Name TEXT);");
  WriteCities("plain.db", Database::ReadWrite);
  EXPECT_EQ(folder.Read("plain.db").substr(0, 15), "SQLite format 3");
  EXPECT_EQ(Dump("plain.db", "SELECT Name FROM Cities ORDER BY Id"), "Berlin\nHamburg\n");
  EXPECT_EQ(ReadCities("plain.db"), (std::vector<std::string>{"Berlin", "Hamburg"}));
}

TEST_F(SQLiteCryptVfsTest, JournalsAreContainersUnlessAPlainOneExists)
{
  F::Ptr<F::Io::Stream> journal = vfs.CreateStream(Uri("save.db-journal"), F::Io::Stream::ReadWriteAccess);
  ASSERT_TRUE(journal.IsValid());
  EXPECT_TRUE(journal->GetRtti()->IsDerivedFrom(F::Io::CryptFileStream::RTTI));
  EXPECT_EQ(journal->Write("page", 4), 4);
  journal->Close();
  EXPECT_EQ(folder.Read("save.db-journal").substr(0, 4), "fcfs");

  folder.Write("plain.db-journal", "plain journal");
  F::Ptr<F::Io::Stream> plain = vfs.CreateStream(Uri("plain.db-journal"), F::Io::Stream::ReadWriteAccess);
  ASSERT_TRUE(plain.IsValid());
  EXPECT_FALSE(plain->GetRtti()->IsDerivedFrom(F::Io::CryptFileStream::RTTI));
  char text[5] = {};
  EXPECT_EQ(plain->Read(text, 5), 5);
  EXPECT_EQ(std::string(text, 5), "plain");
  plain->Close();
}

TEST_F(SQLiteCryptVfsTest, CopyToFileWritesAContainer)
{
  MakeFile("template.db", "CREATE TABLE Cities (Id INTEGER PRIMARY KEY, Name TEXT); INSERT INTO Cities VALUES (1, 'Kiel');");
  F::Ptr<Database> db = OpenDb("template.db", Database::ReadWriteCreate, true);
  ASSERT_TRUE(db->IsOpen()) << db->GetError().AsCharPtr();
  F::Ptr<Database> target = OpenDb("Bob's save.sav", Database::ReadWriteCreate);
  target->Close();
  ASSERT_TRUE(db->CopyInMemoryDatabaseToFile(Uri("Bob's save.sav"))) << db->GetError().AsCharPtr();
  db->Close();
  EXPECT_EQ(folder.Read("Bob's save.sav").substr(0, 4), "fcfs");
  EXPECT_EQ(ReadCities("Bob's save.sav"), (std::vector<std::string>{"Kiel"}));
}

TEST_F(SQLiteCryptVfsTest, FilesNameTheEncryptingVfs)
{
  WriteCities("save.db", Database::ReadWriteCreate);
  F::Ptr<Database> db = OpenDb("save.db");
  char* name = nullptr;
  ASSERT_EQ(sqlite3_file_control(HandleOf(db), "main", SQLITE_FCNTL_VFSNAME, &name), SQLITE_OK);
  EXPECT_STREQ(name, "fcfs");
  sqlite3_free(name);
  db->Close();
}
