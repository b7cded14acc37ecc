// SQLite databases: opening by access mode, PRAGMAs, transactions, attaching and copying.
#include "framework/db/dataset.h"
#include "framework/db/table.h"
#include "support/dbtestcolumns.h"
#include "support/dbtestfixture.h"

using F::Db::Database;

namespace
{
class SQLiteDatabaseTest : public TestSupport::DbTest
{
protected:
  int PragmaValue(const F::Ptr<Database>& db, const char* pragma)
  {
    sqlite3_stmt* statement = nullptr;
    sqlite3_prepare_v2(HandleOf(db), pragma, -1, &statement, nullptr);
    sqlite3_step(statement);
    const int value = sqlite3_column_int(statement, 0);
    sqlite3_finalize(statement);
    return value;
  }

  // AUTOINCREMENT makes SQLite add its own sqlite_sequence table, which the open must not
  // register; Köln has a NULL amount and an empty date.
  static const char* Schema()
  {
    return "CREATE TABLE Cities (Id INTEGER PRIMARY KEY AUTOINCREMENT, Name TEXT, Amount REAL, Date TEXT, Flag INTEGER);"
           "INSERT INTO Cities (Name, Amount, Date, Flag) VALUES ('Berlin', 3.5, '2012-06-30T14:05:00', 1);"
           "INSERT INTO Cities (Name, Amount, Date, Flag) VALUES ('Köln', NULL, '', 0);"
           "CREATE TABLE \"Rates\" (Id INTEGER PRIMARY KEY, Amount REAL);"
           "INSERT INTO Rates VALUES (7, 0.25);";
  }
};
} // namespace

TEST_F(SQLiteDatabaseTest, MissingFileFailsUnlessTheModeMayCreateIt)
{
  // Neither mode may create the file, and the error names the full path and ends in a newline.
  for (Database::AccessMode mode : {Database::ReadOnly, Database::ReadWrite})
  {
    F::Ptr<Database> db = OpenDb("missing.db", mode);
    EXPECT_FALSE(db->IsOpen());
    EXPECT_EQ(std::string(db->GetError().AsCharPtr()),
              "SQLiteDatabase::Open(): DB file '" + (folder / "missing.db") + "' doesn't exist!\n");
  }
  // ReadWriteCreate also creates the missing folders new and sub.
  F::Ptr<Database> created = OpenDb("new/sub/created.db", Database::ReadWriteCreate);
  ASSERT_TRUE(created->IsOpen());
  EXPECT_TRUE(created->GetError().IsEmpty());
  created->Close();
  EXPECT_TRUE(std::filesystem::exists(folder / "new/sub/created.db"));
}

TEST_F(SQLiteDatabaseTest, OpenSetsThePragmasAndRegistersTheTables)
{
  MakeFile("game.db", Schema());
  F::Ptr<Database> db = OpenDb("game.db");
  ASSERT_TRUE(db->IsOpen());
  // The open sets a cache of 2000 pages, synchronous 0, which is OFF, and temp_store 2, which is
  // MEMORY.
  EXPECT_EQ(PragmaValue(db, "PRAGMA cache_size"), 2000);
  EXPECT_EQ(PragmaValue(db, "PRAGMA synchronous"), 0);
  EXPECT_EQ(PragmaValue(db, "PRAGMA temp_store"), 2);
  EXPECT_TRUE(db->HasTable(F::String("Cities"), F::String("main")));
  EXPECT_TRUE(db->HasTable(F::String("Rates")));
  // SQLite's own sqlite_sequence table is not registered.
  EXPECT_FALSE(db->HasTable(F::String("sqlite_sequence")));

  F::Ptr<F::Db::Table> cities = db->FindTable(F::String("Cities"));
  EXPECT_EQ(cities->NumColumns(), 5);
  EXPECT_EQ(cities->GetPrimaryColumnAttrId(), F::Attr::AttrId(TestColumns::Id));
  // Date, the fourth of the five columns, sits at index 3.
  EXPECT_EQ(cities->FindColumnIndex(F::FourCC("tdb3")), 3);

  db->Close();
  // Close leaves no error behind, forgets the tables and disconnects the tables handed out before
  // it.
  EXPECT_TRUE(db->GetError().IsEmpty());
  EXPECT_FALSE(db->HasTable(F::String("Cities")));
  EXPECT_FALSE(cities->IsConnected());
}

TEST_F(SQLiteDatabaseTest, TablesCarryWhatTheirSchemaDeclares)
{
  // The declared type comes back upper-cased and STRICT sets KeepsDeclaredTypes; NOT NULL on Name
  // makes a column required unless it has a default, and NOT NULL on the key doesn't count.
  const struct
  {
    const char* sql;
    bool strict;
    const char* nameType;
    bool required;
    int columns;
  } cases[] = {
    {"CREATE TABLE Cities (Id INTEGER PRIMARY KEY, Name text, Amount REAL) STRICT", true, "TEXT", false, 3},
    {"CREATE TABLE Cities (Id INTEGER PRIMARY KEY NOT NULL, Name varchar(20))", false, "VARCHAR(20)", false, 2},
    {"CREATE TABLE Cities (Id INTEGER PRIMARY KEY, Name TEXT NOT NULL)", false, "TEXT", true, 2},
    {"CREATE TABLE Cities (Id INTEGER PRIMARY KEY, Name ANY NOT NULL DEFAULT '') STRICT", true, "ANY", false, 2},
    // A column the framework has no attribute for is left out, but still needs its value.
    {"CREATE TABLE Cities (Id INTEGER PRIMARY KEY, Name, NoSuchColumn TEXT NOT NULL)", false, "", true, 2},
  };
  int n = 0;
  for (const auto& c : cases)
  {
    const std::string file = "declared" + std::to_string(n++) + ".db";
    MakeFile(file, c.sql);
    // Opened in memory and then attaching the same file as other, so that a table must be
    // described alike in main and in an attached schema.
    F::Ptr<Database> db = OpenDb(file, Database::ReadWrite, true);
    ASSERT_TRUE(db->IsOpen()) << c.sql;
    ASSERT_TRUE(db->AttachDatabase(Uri(file), F::String("other"), Database::ReadOnly, true)) << c.sql;
    for (const char* dbName : {"main", "other"})
    {
      F::Ptr<F::Db::Table> cities = db->FindTable(F::String("Cities"), F::String(dbName));
      ASSERT_TRUE(cities.IsValid()) << c.sql << " in " << dbName;
      EXPECT_EQ(cities->KeepsDeclaredTypes(), c.strict) << c.sql;
      EXPECT_EQ(cities->HasRequiredColumn(), c.required) << c.sql;
      EXPECT_EQ(cities->NumColumns(), c.columns) << c.sql;
      EXPECT_EQ(cities->GetPrimaryColumnAttrId(), F::Attr::AttrId(TestColumns::Id)) << c.sql;
      const int name = cities->FindColumnIndex(F::Attr::AttrId(TestColumns::Name));
      ASSERT_NE(name, -1) << c.sql;
      EXPECT_STREQ(cities->DeclaredType(name).AsCharPtr(), c.nameType) << c.sql;
    }
    db->Close();
  }
}

TEST_F(SQLiteDatabaseTest, NestedTransactionsIssueOneBeginAndOneCommit)
{
  MakeFile("game.db", Schema());
  F::Ptr<Database> db = OpenDb("game.db");
  {
    // The trace detaches from the connection when it ends, so it must end before the close.
    TestSupport::SqlTrace trace(HandleOf(db));
    db->BeginTransaction();
    db->BeginTransaction();
    db->BeginTransaction();
    db->EndTransaction();
    db->EndTransaction();
    // Only the outermost Begin issues SQL and the inner pairs only count, so COMMIT comes with the
    // third End.
    EXPECT_EQ(trace.statements, (std::vector<std::string>{"BEGIN DEFERRED"}));
    db->EndTransaction();
    EXPECT_EQ(trace.statements, (std::vector<std::string>{"BEGIN DEFERRED", "COMMIT"}));
  }
  db->Close();
}

TEST_F(SQLiteDatabaseTest, AttachesFilesWhosePathsHoldApostrophesAndBlanks)
{
  MakeFile("game.db", "CREATE TABLE Cities (Id INTEGER PRIMARY KEY, Name TEXT);");
  MakeFile("O'Brien's saves/const 1.db", Schema());
  F::Ptr<Database> db = OpenDb("game.db");
  for (bool inMemory : {false, true})
  {
    // The in-memory attach uses a schema name with an apostrophe, so the name needs quoting as
    // well as the path.
    const F::String name = inMemory ? F::String("memo'ry") : F::String("const");
    ASSERT_TRUE(db->AttachDatabase(Uri("O'Brien's saves/const 1.db"), name, Database::ReadOnly, inMemory)) << db->GetError().AsCharPtr();
    EXPECT_TRUE(db->HasTable(F::String("Rates"), name));
    EXPECT_FALSE(db->HasTable(F::String("Rates"), F::String("main")));
    // Without a schema name FindTable takes the table from main.
    EXPECT_TRUE(db->FindTable(F::String("Cities")) == db->FindTable(F::String("Cities"), F::String("main")));
    F::Ptr<F::Db::Dataset> rates = db->FindTable(F::String("Rates"), name)->CreateDataset();
    rates->PerformQuery();
    ASSERT_EQ(rates->Values()->NumRows(), 1);
    EXPECT_EQ(rates->Values()->GetFloat(TestColumns::Amount, 0), 0.25f);
    db->DetachDatabase(name);
    // After the detach Rates is found in no schema at all.
    EXPECT_FALSE(db->HasTable(F::String("Rates")));
  }
  db->Close();
}

TEST_F(SQLiteDatabaseTest, AttachOfAMissingFileIsAWarningAndFalse)
{
  MakeFile("game.db", Schema());
  F::Ptr<Database> db = OpenDb("game.db");
  // The missing file only makes the attach return false; the main connection stays open.
  EXPECT_FALSE(db->AttachDatabase(Uri("nothing.db"), F::String("const"), Database::ReadOnly, false));
  EXPECT_NE(std::string(db->GetError().AsCharPtr()).find("doesn't exist"), std::string::npos);
  EXPECT_TRUE(db->IsOpen());
  db->Close();
}

TEST_F(SQLiteDatabaseTest, FileCopiedIntoMemoryAndBackHoldsTheSameContent)
{
  MakeFile("game.db", Schema());
  F::Ptr<Database> db = OpenDb("game.db", Database::ReadWriteCreate, true);
  ASSERT_TRUE(db->IsOpen()) << db->GetError().AsCharPtr();
  EXPECT_TRUE(db->HasTable(F::String("Cities")));

  // saved.db already exists, empty, before the copy writes the database into it.
  MakeFile("saved.db", "");
  ASSERT_TRUE(db->CopyInMemoryDatabaseToFile(Uri("saved.db"))) << db->GetError().AsCharPtr();
  db->Close();

  for (const char* query : {"SELECT * FROM Cities ORDER BY Id", "SELECT * FROM Rates ORDER BY Id",
                            "SELECT name, sql FROM sqlite_master WHERE name NOT LIKE 'sqlite%' ORDER BY name"})
    EXPECT_EQ(Dump("saved.db", query), Dump("game.db", query)) << query;
  EXPECT_EQ(Dump("saved.db", "SELECT count(*) FROM Cities"), "2\n");
}

TEST_F(SQLiteDatabaseTest, ACopiedFileIsSealedAndOpensOnlyUndamaged)
{
  MakeFile("game.db", Schema());
  F::Ptr<Database> db = OpenDb("game.db", Database::ReadWriteCreate, true);
  ASSERT_TRUE(db->IsOpen()) << db->GetError().AsCharPtr();
  // A file written by plain SQLite carries no seal.
  EXPECT_FALSE(db->IsSealed()) << "a file of another program carries no seal";
  ASSERT_TRUE(db->CopyInMemoryDatabaseToFile(Uri("saved.db"))) << db->GetError().AsCharPtr();
  db->Close();

  F::Ptr<Database> saved = OpenDb("saved.db", Database::ReadOnly, true);
  ASSERT_TRUE(saved->IsOpen()) << saved->GetError().AsCharPtr();
  EXPECT_TRUE(saved->IsSealed());
  saved->Close();

  // A value changed inside a record: SQLite reads the page fine, the seal does not hold.
  std::string bytes = folder.Read("saved.db");
  // Berlin lies in a record of the copied file; changing one letter leaves the page valid for
  // SQLite but breaks the seal, so the open fails with an error that names the checksum.
  const size_t berlin = bytes.find("Berlin");
  ASSERT_NE(berlin, std::string::npos);
  bytes[berlin] = 'M';
  folder.Write("damaged.db", bytes);
  F::Ptr<Database> damaged = OpenDb("damaged.db", Database::ReadOnly, true);
  EXPECT_FALSE(damaged->IsOpen());
  EXPECT_NE(std::string(damaged->GetError().AsCharPtr()).find("checksum"), std::string::npos);
}

TEST_F(SQLiteDatabaseTest, CopyRunsOnlySingleTableDefinitionsFromTheFile)
{
  // writable_schema lets the stored sql of Cities hold two statements; the copy into memory
  // refuses it and fails the open with an error from CopyFromFileDatabase.
  MakeFile("evil.db", "CREATE TABLE Cities (Id INTEGER PRIMARY KEY, Name TEXT);"
                      "PRAGMA writable_schema=ON;"
                      "UPDATE sqlite_master SET sql='CREATE TABLE Cities (Id INTEGER PRIMARY KEY, Name TEXT); "
                      "CREATE TABLE Injected (Id INTEGER)' WHERE name='Cities';");
  F::Ptr<Database> db = OpenDb("evil.db", Database::ReadWriteCreate, true);
  EXPECT_FALSE(db->IsOpen());
  EXPECT_NE(std::string(db->GetError().AsCharPtr()).find("CopyFromFileDatabase"), std::string::npos);
}
