// Tests of TramixDb: opening and checking game files, row lookup, transactions and saving.
#include "game/db/datautil.h"
#include "game/db/gamecolumns.h"
#include "game/db/gamedbtest.h"
#include "support/fakeconsole.h"

#include <algorithm>
#include <fstream>

namespace
{
using GameDb = TestSupport::GameDbTest;

// The whole console line must match, not just a part of it.
bool Saw(const TestSupport::FakeConsole& console, const std::string& line)
{
  return std::find(console.seen.begin(), console.seen.end(), line) != console.seen.end();
}

/// Adds a fleet vehicle inside one game-data transaction; returns the id the database gave it.
int AddVehicle(TramixDb& db, const char* registration)
{
  // The reference is used after the transaction scope, to find the row that the write gave an id.
  const F::Ptr<F::Db::ValueTable>& values = db.Data(TableId::VehiclesFleet)->Values();
  {
    // The row is written when this scope ends, so the id is looked up only after the block. The
    // first row with the registration wins, and -1 means it was not found; tests therefore use a
    // new registration each time.
    TramixDb::Transaction transaction;
    const int row = values->AddRow();
    values->SetString(Attr::Registration, row, F::String(registration));
    values->SetString(Attr::VehicleType, row, F::String("Heavy"));
  }
  for (int row = 0; row < values->NumRows(); ++row)
  {
    if (values->GetString(Attr::Registration, row) == F::String(registration))
      return values->GetInt(Attr::Id, row);
  }
  return -1;
}

std::string FileStart(const std::string& path, size_t count)
{
  std::ifstream file(path, std::ios::binary);
  std::string bytes(count, '\0');
  file.read(&bytes[0], static_cast<std::streamsize>(count));
  // gcount trims the result when the file is shorter than count; a file that cannot be opened
  // gives an empty string.
  return bytes.substr(0, static_cast<size_t>(file.gcount()));
}
} // namespace

TEST_F(GameDb, TemplateOpensWithTheConstantDatabaseAttached)
{
  ASSERT_TRUE(OpenTemplate());
  EXPECT_TRUE(db->IsOpen());
  EXPECT_EQ(db->Data(TableId::Globals)->Values()->NumRows(), 1);
  EXPECT_GT(db->Data(TableId::Cities)->Values()->NumRows(), 10) << "cities come from const.db";
  // The template has no Statistic dataset, so Data returns an invalid pointer and Requery fails.
  EXPECT_FALSE(db->Data(TableId::Statistic).IsValid());
  EXPECT_FALSE(db->Requery(TableId::Statistic));
  EXPECT_FALSE(db->Data(TableId::None).IsValid());
  // A table number of 25 compares equal to None.
  EXPECT_EQ(TableId(25), TableId(TableId::None));
  // An invalid table number has an empty name.
  EXPECT_EQ(TableId(-1).Name(), F::String());
  EXPECT_EQ(TableId(TableId::VehiclesFleet).Name(), F::String("Vehicles_Fleet"));
}

TEST_F(GameDb, ShippedDatabasesOpenWithTheGameKey)
{
#ifndef TRAMIX_SEALED_DATA
  // Without the data-build macro there are no shipped files, so the test is skipped rather than
  // failed.
  GTEST_SKIP() << "built without a data build: there are no shipped databases to open";
#else
  const std::string shipped = TRAMIX_SEALED_DATA;
  // A shipped file starts with the same four bytes as a saved game, which the save test checks
  // too.
  EXPECT_EQ(FileStart(shipped + "db/template.db", 4), "fcfs");
  db->SetDataFolder(F::String::FromUtf8(shipped.c_str()));
  ASSERT_TRUE(db->Open(F::Io::URI(F::String::FromUtf8((shipped + "db/template.db").c_str()))));
  EXPECT_GT(db->Data(TableId::Cities)->Values()->NumRows(), 10);
#endif
}

TEST_F(GameDb, SchemaCheckReportsEveryMissingAndUnexpectedColumn)
{
  struct Case
  {
    const char* sql;
    std::vector<std::string> warnings;
  };
  // Each case damages a copy of the template: it drops or adds a column, drops a table, or stores
  // text in a column that expects a number, both in a plain table and in a STRICT table with an
  // ANY column. The third case shows that several problems in one file are all reported.
  const Case cases[] = {
    {"ALTER TABLE Company DROP COLUMN PlayerName;", {"warning:Table `Company` missing column `PlayerName`."}},
    {"ALTER TABLE Company ADD COLUMN PosX REAL;", {"warning:Table `Company` unexpected column `PosX`."}},
    {"ALTER TABLE Messages DROP COLUMN Urgent; ALTER TABLE Globals ADD COLUMN Mileage INTEGER;",
     {"warning:Table `Globals` unexpected column `Mileage`.", "warning:Table `Messages` missing column `Urgent`."}},
    {"DROP TABLE Installments;", {"warning:Table `Installments` missing."}},
    {"DROP TABLE Rewards_State; CREATE TABLE Rewards_State (Id INTEGER PRIMARY KEY, TypeId, Flag, Date);"
     " INSERT INTO Rewards_State VALUES (1, 'two', 0, '2010-01-01T00:00:00');",
     {"warning:Table `Rewards_State` holds a value of the wrong type."}},
    {"DROP TABLE Rewards_State; CREATE TABLE Rewards_State (Id INTEGER PRIMARY KEY, TypeId ANY, Flag INTEGER, Date TEXT)"
     " STRICT; INSERT INTO Rewards_State VALUES (1, 'two', 0, '2010-01-01T00:00:00');",
     {"warning:Table `Rewards_State` holds a value of the wrong type."}},
  };
  int n = 0;
  for (const Case& c : cases)
  {
    TestSupport::FakeConsole console;
    // A new file name per case keeps each damaged copy apart from the earlier ones.
    EXPECT_FALSE(db->Open(TemplateCopy("bad" + std::to_string(n++) + ".db", c.sql))) << c.sql;
    EXPECT_FALSE(db->IsOpen());
    for (const std::string& w : c.warnings)
      EXPECT_TRUE(Saw(console, w)) << c.sql << " should report " << w;
    EXPECT_EQ(console.seen.back(), "wide") << "ends with the verify failure";
  }
  // The template still opens after six failed opens, so a failed open leaves no state behind.
  EXPECT_TRUE(OpenTemplate()) << "a failed open keeps nothing";
}

TEST_F(GameDb, OpenFailsQuietlyWithoutTheConstantDatabaseOrFile)
{
  TestSupport::FakeConsole console;
  EXPECT_FALSE(db->Open(Uri("missing.db")));
  // A data folder without the constant database makes even the template fail to open.
  db->SetDataFolder(F::String::FromUtf8((folder / "nodata/").c_str()));
  EXPECT_FALSE(OpenTemplate());
  EXPECT_FALSE(db->IsOpen());
}

TEST_F(GameDb, RowsAreFoundByIdThroughTheIndexUntilTheNextCommit)
{
  ASSERT_TRUE(OpenTemplate());
  const int first = AddVehicle(*db, "B-TX 7");
  const int second = AddVehicle(*db, "B-TX 9");
  ASSERT_GT(first, 0);
  ASSERT_TRUE(db->HasRow(TableId::VehiclesFleet, second));
  EXPECT_EQ(db->GetTableRow(TableId::VehiclesFleet, second).GetString(Attr::Registration), F::String("B-TX 9"));
  EXPECT_FALSE(db->HasRow(TableId::VehiclesFleet, second + 1));
  EXPECT_EQ(db->FindRow(TableId::VehiclesFleet, second + 1).RowIndex(), -1);

  F::Ptr<F::Db::Dataset> untouched;
  // Table None gives -1 and leaves the dataset pointer unset.
  EXPECT_EQ(db->FindRowIndex(TableId::None, second, untouched), -1);
  EXPECT_FALSE(untouched.IsValid());

  // A deleted row keeps its index entry until the next commit.
  const int row = db->FindRow(TableId::VehiclesFleet, first).RowIndex();
  // The row is deleted only in memory. GetRow still finds the index entry, but HasRow already
  // reports the id as gone.
  db->Data(TableId::VehiclesFleet)->Values()->DeleteRow(row);
  EXPECT_EQ(db->GetRow(TableId::VehiclesFleet, first).RowIndex(), row);
  EXPECT_FALSE(db->HasRow(TableId::VehiclesFleet, first));
  {
    // An empty transaction scope is enough to commit, and after it the index forgets the deleted
    // id.
    TramixDb::Transaction transaction;
  }
  EXPECT_EQ(db->FindRow(TableId::VehiclesFleet, first).RowIndex(), -1);
  EXPECT_TRUE(db->HasRow(TableId::VehiclesFleet, second));

  // Tables without an index are searched; Countries lives in the constant database.
  const F::Ptr<F::Db::ValueTable>& countries = db->Data(TableId::Countries)->Values();
  const int countryId = countries->GetInt(Attr::Id, 1);
  // Countries has no id index, so FindRow searches the rows; the id read from row 1 must lead back
  // to row 1.
  EXPECT_EQ(db->FindRow(TableId::Countries, countryId).RowIndex(), 1);
}

TEST_F(GameDb, DeletingADatasetRowKeepsTheIdIndexTrue)
{
  ASSERT_TRUE(OpenTemplate());
  const int first = AddVehicle(*db, "B-TX 1");
  const int second = AddVehicle(*db, "B-TX 2");
  const int third = AddVehicle(*db, "B-TX 3");

  DatasetRow row = db->FindRow(TableId::VehiclesFleet, first);
  // Deleting through DataUtil must leave the index entries of the later rows pointing at their own
  // rows; the two registrations check this.
  DataUtil::DeleteRow(row);
  EXPECT_FALSE(db->HasRow(TableId::VehiclesFleet, first));
  EXPECT_EQ(db->GetTableRow(TableId::VehiclesFleet, second).GetString(Attr::Registration), F::String("B-TX 2"));
  EXPECT_EQ(db->GetTableRow(TableId::VehiclesFleet, third).GetString(Attr::Registration), F::String("B-TX 3"));
}

namespace
{
/// Appends an in-box row without writing it; returns its row index.
int AppendMessage(const F::Ptr<F::Db::ValueTable>& values, int kind)
{
  // Every column of the message row is set except Id; the row is written only when a transaction
  // ends.
  const int row = values->AddRow();
  values->SetDateTime(Attr::Date, row, F::DateTime(2024, 1, 1));
  values->SetInt(Attr::TypeId, row, kind);
  values->SetString(Attr::ValueList, row, F::String());
  values->SetBool(Attr::Read, row, false);
  values->SetBool(Attr::Urgent, row, false);
  values->SetBool(Attr::Unique, row, false);
  values->SetInt(Attr::ReplyState, row, 0);
  values->SetDateTime(Attr::ExpiryDate, row, F::DateTime(2025, 1, 1));
  return row;
}

/// Every id from -1 to one past the highest is found, and counted live, as a search of the
/// table's rows in row order finds it.
void ExpectFoundAsSearched(TramixDb& db, TableId table, const char* step)
{
  // The highest id bounds the ids checked. Ids -1 and highest+1 cover lookups of ids that are
  // missing or invalid.
  const F::Ptr<F::Db::ValueTable>& values = db.Data(table)->Values();
  int highest = 0;
  for (int row = 0; row < values->NumRows(); ++row)
    highest = std::max(highest, values->GetInt(Attr::Id, row));
  for (int id = -1; id <= highest + 1; ++id)
  {
    F::Ptr<F::Db::Dataset> found;
    // DataUtil's search in row order is the reference: FindRowIndex must return the same row, and
    // HasRow the same liveness.
    EXPECT_EQ(db.FindRowIndex(table, id, found), DataUtil::FindRowIndexById(id, values)) << step << ", id " << id;
    EXPECT_EQ(db.HasRow(table, id), DataUtil::HasRow(values, F::Attr::Attribute(Attr::Id, id)))
        << step << ", id " << id;
  }
}
} // namespace

// A table without an id index of its own finds the first live row with the id, as a search in
// row order does, through every kind of change between two lookups.
TEST_F(GameDb, RowsOfATableWithoutItsOwnIndexAreFoundAsASearchFindsThem)
{
  ASSERT_TRUE(OpenTemplate());
  const F::Ptr<F::Db::Dataset> messages = db->Data(TableId::Messages);
  const F::Ptr<F::Db::ValueTable>& values = messages->Values();
  auto expectSearchResults = [&](const char* step) { ExpectFoundAsSearched(*db, TableId::Messages, step); };

  // One transaction per row writes six rows one after another.
  for (int n = 0; n < 6; ++n)
  {
    TramixDb::Transaction transaction;
    AppendMessage(values, n);
  }
  ASSERT_GE(values->NumRows(), 6);
  expectSearchResults("written");
  // Re-querying reloads the rows, after which the lookups must still agree with the search.
  messages->PerformQuery();
  expectSearchResults("read again");

  const int firstId = values->GetInt(Attr::Id, 0);
  // Two deletions stay unwritten, so lookups must already skip rows 0 and 3.
  values->DeleteRow(0);
  values->DeleteRow(3);
  expectSearchResults("rows deleted");
  {
    TramixDb::Transaction transaction;
    values->DeleteRow(1);
  }
  expectSearchResults("deletions written");

  // Unwritten rows: one takes the id of a deleted row, one that of a live row before it, one
  // the id the next written row will get.
  values->SetInt(Attr::Id, AppendMessage(values, 7), firstId);
  values->SetInt(Attr::Id, AppendMessage(values, 8), values->GetInt(Attr::Id, 0));
  values->SetInt(Attr::Id, AppendMessage(values, 9), values->GetInt(Attr::Id, 2) + 1);
  expectSearchResults("rows appended");
  // This deletes the appended copy of row 0's id, leaving the other appended rows in place.
  values->DeleteRow(values->NumRows() - 2);
  expectSearchResults("an appended row deleted");
}

TEST_F(GameDb, NestedTransactionsCommitOnlyAtTheOutermostEnd)
{
  ASSERT_TRUE(OpenTemplate());
  // The trace records the SQL statements sent on the game database's connection.
  TestSupport::SqlTrace trace(HandleOf(db->GetDatabase()));
  // With nothing changed, a commit must not even open a transaction.
  db->CommitChanges();
  EXPECT_TRUE(trace.Starting("BEGIN").empty()) << "nothing changed, no transaction";

  // BeginTransaction returns the new depth, so nesting twice gives 1 and then 2.
  EXPECT_EQ(db->BeginTransaction(), 1);
  EXPECT_EQ(db->BeginTransaction(), 2);
  const F::Ptr<F::Db::ValueTable>& values = db->Data(TableId::VehiclesFleet)->Values();
  // The row is added at depth 2, where no INSERT may be sent yet.
  values->SetString(Attr::Registration, values->AddRow(), F::String("HH-A 3"));
  EXPECT_TRUE(trace.Starting("INSERT").empty()) << "written only at depth 1";
  // Leaving the inner level returns depth 1, and no COMMIT is sent.
  EXPECT_EQ(db->EndTransaction(), 1);
  EXPECT_TRUE(trace.Starting("COMMIT").empty());
  // An explicit commit at depth 1 sends the INSERT, but the SQL COMMIT waits until the depth
  // reaches 0.
  db->CommitChanges();
  EXPECT_EQ(trace.Starting("INSERT").size(), 1u);
  EXPECT_EQ(db->EndTransaction(), 0);
  EXPECT_EQ(trace.Starting("BEGIN").size(), 1u);
  EXPECT_EQ(trace.Starting("COMMIT").size(), 1u);
  // One BEGIN and one COMMIT cover both levels, and no changes are left afterwards.
  EXPECT_FALSE(db->HasChanges());
}

TEST_F(GameDb, SavegameIsEncryptedAndOpensAgainWithTheSameContent)
{
  ASSERT_TRUE(OpenTemplate());
  // The quote in the registration and the quotes and spaces in the path must survive SQL and file
  // handling.
  const int id = AddVehicle(*db, "M-O'B 4");
  const F::Io::URI target = Uri("o'brien's saves/Bob's game.sav");
  std::filesystem::create_directories(folder / "o'brien's saves");
  ASSERT_TRUE(db->SaveToFile(target));
  const std::string path = folder / "o'brien's saves/Bob's game.sav";
  EXPECT_EQ(FileStart(path, 4), "fcfs");
  // No leftover .part file may remain next to the finished save.
  EXPECT_FALSE(std::filesystem::exists(path + ".part"));

  db->Close();
  ASSERT_TRUE(db->Open(target));
  EXPECT_EQ(db->GetTableRow(TableId::VehiclesFleet, id).GetString(Attr::Registration), F::String("M-O'B 4"));
  EXPECT_EQ(db->Data(TableId::Globals)->Values()->GetInt(Attr::VersionInfo, 0), 1085);

  // Saving again replaces the file.
  const int next = AddVehicle(*db, "M-O 5");
  ASSERT_TRUE(db->SaveToFile(target));
  db->Close();
  ASSERT_TRUE(db->Open(target));
  EXPECT_TRUE(db->HasRow(TableId::VehiclesFleet, next));
}

TEST_F(GameDb, FailedSaveKeepsThePreviousSavegame)
{
  ASSERT_TRUE(OpenTemplate());
  const F::Io::URI target = Uri("keep.sav");
  ASSERT_TRUE(db->SaveToFile(target));
  // The first save's bytes are kept to compare after the failed save.
  const std::string before = folder.Read("keep.sav");

  // A folder where the new file must be written makes the save fail.
  std::filesystem::create_directories(folder / "keep.sav.tmp/blocker");
  AddVehicle(*db, "K-L 6");
  TestSupport::FakeConsole console;
  // The save must fail, leaving the old file byte for byte and the database still open.
  EXPECT_FALSE(db->SaveToFile(target));
  EXPECT_EQ(folder.Read("keep.sav"), before);
  EXPECT_TRUE(db->IsOpen());
}

TEST_F(GameDb, ExtraTablesOfAnyNameAreSavedAgain)
{
  // A savegame may carry tables the game does not know; a name holding a quote, or one that is
  // also a keyword of the table definition, once ended the save in an assertion or an error.
  ASSERT_TRUE(db->Open(TemplateCopy("extra.db", "CREATE TABLE \"a\"\"b\" (Id INTEGER PRIMARY KEY);"
                                                " CREATE TABLE \"TABLE\" (Id INTEGER PRIMARY KEY);"
                                                " INSERT INTO \"TABLE\" VALUES (7);")));
  TestSupport::FakeConsole console;
  EXPECT_TRUE(db->SaveToFile(Uri("extra.sav")));
  // Neither table name may produce a console report during the save.
  EXPECT_TRUE(console.seen.empty());
  db->Close();
  ASSERT_TRUE(db->Open(Uri("extra.sav")));
  // The names read back exactly as created, with the doubled quote back to a single one.
  EXPECT_TRUE(db->GetDatabase()->HasTable(F::String("a\"b")));
  EXPECT_TRUE(db->GetDatabase()->HasTable(F::String("TABLE")));
}

// The id index of a table that has one is brought up to date in place after each commit; it
// must still name every id's row, as an index built anew over the rows does, and forget the ids
// of rows gone.
TEST_F(GameDb, TheIdIndexForgetsTheRowsGoneThroughEveryKindOfCommit)
{
  ASSERT_TRUE(OpenTemplate());
  const F::Ptr<F::Db::Dataset> fleet = db->Data(TableId::VehiclesFleet);
  const F::Ptr<F::Db::ValueTable>& values = fleet->Values();
  const int first = AddVehicle(*db, "B-TX 1");
  AddVehicle(*db, "B-TX 2");
  AddVehicle(*db, "B-TX 3");
  const int fourth = AddVehicle(*db, "B-TX 4");
  // The index is checked after four single-row commits.
  ExpectFoundAsSearched(*db, TableId::VehiclesFleet, "written");
  {
    TramixDb::Transaction transaction;
    // Both deletions are written by one commit, the first and the fourth vehicle together.
    values->DeleteRow(db->FindRow(TableId::VehiclesFleet, first).RowIndex());
    values->DeleteRow(db->FindRow(TableId::VehiclesFleet, fourth).RowIndex());
  }
  // After that commit the index no longer names the first vehicle.
  ASSERT_EQ(db->FindRow(TableId::VehiclesFleet, first).RowIndex(), -1);
  ExpectFoundAsSearched(*db, TableId::VehiclesFleet, "deletions written");
  // A row appended after the deletions must get an index entry for its own row.
  AddVehicle(*db, "B-TX 5");
  ExpectFoundAsSearched(*db, TableId::VehiclesFleet, "appended after deletions");

  // Re-querying reloads all rows, and the index must still agree with a fresh search.
  fleet->PerformQuery();
  ExpectFoundAsSearched(*db, TableId::VehiclesFleet, "read again");
  {
    TramixDb::Transaction transaction;
    // Deleting row 0 is the case in which every later row must still be found by its id.
    values->DeleteRow(0);
  }
  ExpectFoundAsSearched(*db, TableId::VehiclesFleet, "the first row's deletion written");
}
