// SQLite datasets, tables, filter sets and sort orders: SELECT texts, rows and commits.
#include "framework/db/dataset.h"
#include "framework/db/sqlite/sqlitedataset.h"
#include "framework/db/table.h"
#include "support/dbtestfixture.h"
#include "support/dbtestcolumns.h"
#include "support/fakeconsole.h"

#include <algorithm>

using TestColumns::Amount;
using TestColumns::Date;
using TestColumns::Flag;
using TestColumns::Id;
using TestColumns::Name;

namespace
{
class SQLiteDatasetTest : public TestSupport::DbTest
{
protected:
  // Hamburg's date is empty text, München has a NULL amount and the year-9999 date, Köln a NULL
  // date.
  SQLiteDatasetTest()
  {
    MakeFile("game.db", "CREATE TABLE Cities (Id INTEGER PRIMARY KEY, Name TEXT, Amount REAL, Date TEXT, Flag INTEGER);"
                        "INSERT INTO Cities VALUES (1, 'Berlin', 3.5, '2012-06-30T14:05:00', 1);"
                        "INSERT INTO Cities VALUES (2, 'Hamburg', 1.75, '', 0);"
                        "INSERT INTO Cities VALUES (3, 'München', NULL, '9999-12-31T00:00:00', 0);"
                        "INSERT INTO Cities VALUES (4, 'Köln', 0.5, NULL, 1);");
    db = OpenDb("game.db");
  }
  ~SQLiteDatasetTest() override { db->Close(); }

  // A new dataset over Cities with no columns, no filter and no sort.
  F::Ptr<F::Db::Dataset> CitiesDataset() { return db->FindTable(F::String("Cities"))->CreateDataset(); }

  /// A dataset of every column and row of the table, read.
  F::Ptr<F::Db::Dataset> AllCities()
  {
    F::Ptr<F::Db::Dataset> dataset = CitiesDataset();
    dataset->AddAllColumns();
    dataset->PerformQuery();
    return dataset;
  }

  // Reads the Id of each row in the order the value table holds them.
  std::vector<int> Ids(const F::Ptr<F::Db::Dataset>& dataset) const
  {
    std::vector<int> ids;
    for (int r = 0; r < dataset->Values()->NumRows(); ++r)
      ids.push_back(dataset->Values()->GetInt(Id, r));
    return ids;
  }

  F::Ptr<F::Db::Database> db;
};
} // namespace

TEST_F(SQLiteDatasetTest, FilterAndValueListOrderGiveTheSelectTextAndRows)
{
  F::Ptr<F::Db::Dataset> dataset = CitiesDataset();
  dataset->AddColumn(Id);
  dataset->AddColumn(Name);
  // The filter keeps Id greater than 1, and the value list ranks 4 first and 3 second, with every
  // other id sharing the last rank.
  dataset->Filter()->AddGreaterCheck(F::Attr::Attribute(Id, 1));
  F::Array<F::Variant> order;
  order.Append(F::Variant(4));
  order.Append(F::Variant(3));
  dataset->Sort()->AddValueListOrder(Id, order);

  TestSupport::SqlTrace trace(HandleOf(db));
  dataset->PerformQuery();
  // Starting collects the traced statements that begin with the given word.
  ASSERT_EQ(trace.Starting("SELECT").size(), 1u);
  // Columns are quoted, the plain table name isn't, and each literal becomes a ? bound in order:
  // 1, 4, 3.
  EXPECT_EQ(trace.Starting("SELECT")[0],
            "SELECT \"Id\",\"Name\" FROM Cities WHERE Id>? ORDER BY CASE WHEN Id=? THEN 0 WHEN Id=? THEN 1 ELSE 2 END");
  // Ids 4 and 3 take ranks 0 and 1, and id 2 gets rank 2 and comes last.
  EXPECT_EQ(Ids(dataset), (std::vector<int>{4, 3, 2}));
  EXPECT_EQ(dataset->Values()->GetString(Name, 0), F::String::FromUtf8("Köln"));
  EXPECT_EQ(dataset->GetQueryCount(), 1);
  // Reading rows doesn't mark the value table as modified.
  EXPECT_FALSE(dataset->Values()->IsModified());
}

TEST_F(SQLiteDatasetTest, WhereAndOrderByTextsFollowTheTokensAndEntries)
{
  F::Ptr<F::Db::FilterSet> filter = factory->CreateFilterSet();
  filter->AddEqualCheck(F::Attr::Attribute(Id, 5));
  EXPECT_EQ(std::string(filter->BuildWhere().AsCharPtr()), "Id=?");

  filter->AddAnd();
  filter->BeginBlock();
  filter->AddNotEqualCheck(F::Attr::Attribute(Name, F::String("a")));
  filter->AddOr();
  filter->AddLessOrEqualCheck(F::Attr::Attribute(Amount, 2.0f));
  filter->EndBlock();
  // Block tokens add their own blanks around the parentheses, which gives the double blank after
  // AND and the blank at the end.
  EXPECT_EQ(std::string(filter->BuildWhere().AsCharPtr()), "Id=? AND  ( Name<>? OR Amount<=? ) ");
  // Three ? in the text, three bound values: 5, a and 2.0.
  EXPECT_EQ(filter->Values().Size(), 3);

  F::Ptr<F::Db::SortOrder> sort = factory->CreateSortOrder();
  sort->AddOrder(Name, false);
  sort->AddOrder(Amount, true);
  // An equality order adds Flag=? and one bound value; a value list with no entries falls back to
  // the plain Id column and binds nothing.
  sort->AddEqualOrder(F::Attr::Attribute(Flag, true));
  sort->AddValueListOrder(Id, F::Array<F::Variant>());
  EXPECT_EQ(std::string(sort->BuildOrderBy().AsCharPtr()), "Name,Amount DESC,Flag=?,Id");
  EXPECT_EQ(sort->Values().Size(), 1);
}

TEST_F(SQLiteDatasetTest, FilterValuesBindBeforeSortValues)
{
  F::Ptr<F::Db::Dataset> dataset = CitiesDataset();
  dataset->Filter()->BeginBlock();
  dataset->Filter()->AddEqualCheck(F::Attr::Attribute(Name, F::String("Berlin")));
  dataset->Filter()->AddOr();
  dataset->Filter()->AddGreaterOrEqualCheck(F::Attr::Attribute(Date, F::DateTime(2000, 1, 1)));
  dataset->Filter()->EndBlock();
  dataset->Filter()->AddAnd();
  dataset->Filter()->AddLessCheck(F::Attr::Attribute(Id, 4));
  dataset->Sort()->AddEqualOrder(F::Attr::Attribute(Flag, false));
  // Berlin passes by name and München by its date, both with Id below 4; Hamburg's empty text
  // sorts below the bound date. Berlin's flag of 1 isn't equal to false, so it sorts ahead of
  // München.
  dataset->PerformQuery();
  // Dates compare as their default text: '' and NULL fall outside, the open end inside; rows
  // whose flag equals the bound false sort last.
  EXPECT_EQ(Ids(dataset), (std::vector<int>{1, 3}));
}

TEST_F(SQLiteDatasetTest, CellsReadByTheirColumnTypes)
{
  F::Ptr<F::Db::Dataset> dataset = CitiesDataset();
  dataset->AddAllColumns();
  // false means ascending, while true would append DESC.
  dataset->Sort()->AddOrder(Id, false);
  dataset->PerformQuery();
  const F::Ptr<F::Db::ValueTable>& v = dataset->Values();
  ASSERT_EQ(v->NumRows(), 4);
  // Text dates parse into DateTime: empty text and NULL both read as MinValue and the year-9999
  // text as MaxValue, while a NULL amount reads as 0.
  EXPECT_EQ(v->GetDateTime(Date, 0), F::DateTime(2012, 6, 30, 14, 5, 0));
  EXPECT_TRUE(v->GetBool(Flag, 0));
  EXPECT_EQ(v->GetFloat(Amount, 1), 1.75f);
  EXPECT_EQ(v->GetDateTime(Date, 1), F::DateTime::MinValue);
  EXPECT_EQ(v->GetFloat(Amount, 2), 0.0f);
  EXPECT_EQ(v->GetDateTime(Date, 2), F::DateTime::MaxValue);
  EXPECT_EQ(v->GetDateTime(Date, 3), F::DateTime::MinValue);
}

TEST_F(SQLiteDatasetTest, CommitIssuesInsertUpdateAndDeleteOfTheMarkedRows)
{
  F::Ptr<F::Db::Dataset> dataset = CitiesDataset();
  dataset->AddAllColumns();
  dataset->Sort()->AddOrder(Id, false);
  dataset->PerformQuery();
  F::Ptr<F::Db::ValueTable> v = dataset->Values();
  v->SetString(Name, 0, F::String("Berlin-Mitte"));
  // Row 1 is Hamburg with Id 2; the added row gets the next key, 5.
  v->DeleteRow(1);
  const int added = v->AddRow();
  v->SetString(Name, added, F::String("Dresden"));
  v->SetDateTime(Date, added, F::DateTime(2013, 1, 2, 3, 4, 5));

  TestSupport::SqlTrace trace(HandleOf(db));
  dataset->CommitChanges();
  // The INSERT names every column but the key, so SQLite assigns it; the UPDATE sets only Name,
  // the one cell that changed.
  EXPECT_EQ(trace.Starting("INSERT"),
            (std::vector<std::string>{"INSERT INTO Cities (\"Name\",\"Amount\",\"Date\",\"Flag\") VALUES (?,?,?,?)"}));
  EXPECT_EQ(trace.Starting("UPDATE"), (std::vector<std::string>{"UPDATE Cities SET \"Name\"=? WHERE \"Id\"=?"}));
  EXPECT_EQ(trace.Starting("DELETE"), (std::vector<std::string>{"DELETE FROM Cities WHERE \"Id\"=?"}));
  // All three statements run inside a single transaction.
  EXPECT_EQ(trace.Starting("BEGIN").size(), 1u);
  EXPECT_EQ(trace.Starting("COMMIT").size(), 1u);

  // Dates are stored as text to the second.
  EXPECT_EQ(Dump("game.db", "SELECT Id, Name, Date FROM Cities ORDER BY Id"),
            "1|Berlin-Mitte|2012-06-30T14:05:00\n3|München|9999-12-31T00:00:00\n4|Köln|NULL\n5|Dresden|2013-01-02T03:04:05\n");
  // The dataset was read again: the deleted row is gone, the new one carries its key.
  EXPECT_EQ(Ids(dataset), (std::vector<int>{1, 3, 4, 5}));
  EXPECT_FALSE(v->IsModified());
}

TEST_F(SQLiteDatasetTest, UpdatesWriteOnlyTheChangedCellsOfEachRow)
{
  F::Ptr<F::Db::Dataset> mine = AllCities();
  // Another dataset writes a column of row 1 after this one read it: a stale copy of that cell
  // must not go back to the file with this dataset's own change.
  F::Ptr<F::Db::Dataset> other = AllCities();
  // other writes 9.0 into the Amount of Id 1.
  other->Values()->SetFloat(Amount, 0, 9.0f);
  other->CommitChanges();

  F::Ptr<F::Db::ValueTable> v = mine->Values();
  // mine changes Name in row 0, Date and Flag in row 1 and Name in row 3; its UPDATE of Id 1
  // leaves Amount out, so the 9.0 stays in the file.
  v->SetString(Name, 0, F::String("Berlin-Mitte"));
  // Half a second past 03:04:05 is stored as 03:04:05, and after the commit memory holds that
  // value too.
  v->SetDateTime(Date, 1, F::DateTime(F::DateTime(2013, 1, 2, 3, 4, 5).Ticks() + F::TimeSpan::TicksPerSecond / 2));
  v->SetBool(Flag, 1, true);
  v->SetString(Name, 3, F::String("Cologne"));

  TestSupport::SqlTrace trace(HandleOf(db));
  mine->CommitChanges();
  // Rows 1 and 4 change the same column: one statement serves both.
  EXPECT_EQ(trace.Starting("UPDATE"),
            (std::vector<std::string>{"UPDATE Cities SET \"Name\"=? WHERE \"Id\"=?",
                                      "UPDATE Cities SET \"Date\"=?,\"Flag\"=? WHERE \"Id\"=?",
                                      "UPDATE Cities SET \"Name\"=? WHERE \"Id\"=?"}));
  EXPECT_EQ(Dump("game.db", "SELECT Id, Name, Amount, Date, Flag FROM Cities ORDER BY Id"),
            "1|Berlin-Mitte|9.0|2012-06-30T14:05:00|1\n2|Hamburg|1.75|2013-01-02T03:04:05|1\n"
            "3|München|NULL|9999-12-31T00:00:00|0\n4|Cologne|0.5|NULL|1\n");
  // The row in memory reads as the file does: the date to the second.
  EXPECT_EQ(v->GetDateTime(Date, 1), F::DateTime(2013, 1, 2, 3, 4, 5));
  EXPECT_FALSE(v->IsModified());

  // A commit with nothing changed writes nothing.
  mine->CommitChanges();
  // Still three, so the second commit issued no UPDATE.
  EXPECT_EQ(trace.Starting("UPDATE").size(), 3u);
}

TEST_F(SQLiteDatasetTest, RowBreakingAConstraintOfTheFileIsReportedNotFatal)
{
  // A foreign file may declare a column the game never writes as NOT NULL without a default.
  MakeFile("strict.db", "CREATE TABLE Cities (Id INTEGER PRIMARY KEY, Name TEXT, Extra TEXT NOT NULL);");
  F::Ptr<F::Db::Database> strict = OpenDb("strict.db");
  F::Ptr<F::Db::Dataset> dataset = strict->FindTable(F::String("Cities"))->CreateDataset();
  dataset->AddColumn(Id);
  dataset->AddColumn(Name);
  dataset->PerformQuery();
  dataset->Values()->SetString(Name, dataset->Values()->AddRow(), F::String("Dresden"));
  // FakeConsole captures the reports: there must be at least one, none of them may start with
  // error:, and the first carries SQLite's NOT NULL message.
  TestSupport::FakeConsole console;
  dataset->CommitChanges();
  ASSERT_FALSE(console.seen.empty());
  EXPECT_TRUE(std::none_of(console.seen.begin(), console.seen.end(),
                           [](const std::string& report) { return report.compare(0, 6, "error:") == 0; }));
  EXPECT_NE(console.seen[0].find("NOT NULL constraint failed"), std::string::npos) << console.seen[0];
  // The failed row was not inserted.
  EXPECT_EQ(Dump("strict.db", "SELECT count(*) FROM Cities"), "0\n");

  // The failed statement takes new bindings: a plain command on the same file fails the same way.
  F::Ptr<F::Db::Command> cmd = factory->CreateCommand();
  ASSERT_TRUE(cmd->Compile(strict, F::String("INSERT INTO Cities (Name) VALUES ('Kiel')"), F::Ptr<F::Db::ValueTable>()));
  EXPECT_FALSE(cmd->Execute());
  // A second run after the failure reaches the constraint again and fails again.
  EXPECT_FALSE(cmd->Execute());
  cmd.Clear();
  dataset.Clear();
  strict->Close();
}

TEST_F(SQLiteDatasetTest, RowAddedAndDeletedBeforeCommitNeverReachesTheDatabase)
{
  // The file gets a row with key 0, which must still be there after a row that was added and
  // deleted in memory is committed.
  MakeFile("game.db", "INSERT INTO Cities (Id, Name) VALUES (0, 'Nullpunkt');");
  F::Ptr<F::Db::Dataset> dataset = CitiesDataset();
  dataset->AddAllColumns();
  dataset->PerformQuery();
  const int added = dataset->Values()->AddRow();
  // A row deleted before it was ever written leaves only the table in memory.
  dataset->Values()->DeleteRow(added);

  TestSupport::SqlTrace trace(HandleOf(db));
  dataset->CommitChanges();
  EXPECT_TRUE(trace.Starting("INSERT").empty());
  EXPECT_TRUE(trace.Starting("DELETE").empty());
  EXPECT_EQ(Dump("game.db", "SELECT Name FROM Cities WHERE Id=0"), "Nullpunkt\n");
}

TEST_F(SQLiteDatasetTest, RowsAppendedToAWholeTableTakeTheirKeysWithoutReadingItAgain)
{
  F::Ptr<F::Db::Dataset> dataset = CitiesDataset();
  dataset->AddAllColumns();
  dataset->PerformQuery();
  F::Ptr<F::Db::ValueTable> v = dataset->Values();
  // The query count before the commit, which must grow even though no SELECT runs.
  const int queries = dataset->GetQueryCount();
  for (const char* name : {"Dresden", "Leipzig"})
  {
    const int added = v->AddRow();
    v->SetString(Name, added, F::String(name));
    // Stored to the second: the row in memory must read as the file does.
    v->SetDateTime(Date, added, F::DateTime(2013, 1, 2, 3, 4, 5) + F::TimeSpan(2500 * F::TimeSpan::TicksPerMillisecond));
  }

  TestSupport::SqlTrace trace(HandleOf(db));
  dataset->CommitChanges();
  EXPECT_TRUE(trace.Starting("SELECT").empty());
  EXPECT_GT(dataset->GetQueryCount(), queries) << "holders of row indexes must look again";
  // The inserts give keys 5 and 6, which are appended after the four rows that were read.
  EXPECT_EQ(Ids(dataset), (std::vector<int>{1, 2, 3, 4, 5, 6}));
  EXPECT_EQ(v->GetDateTime(Date, 4), F::DateTime(2013, 1, 2, 3, 4, 7));
  EXPECT_FALSE(v->IsModified());

  // A later update writes the dates as stored too, and the next query reads what memory holds.
  v->SetDateTime(Date, 5, F::DateTime(2014, 5, 6) + F::TimeSpan(300 * F::TimeSpan::TicksPerMillisecond));
  dataset->CommitChanges();
  EXPECT_EQ(v->GetDateTime(Date, 5), F::DateTime(2014, 5, 6));
  const std::vector<int> before = Ids(dataset);
  // A new query returns the same ids and dates, so memory matched the file.
  dataset->PerformQuery();
  EXPECT_EQ(Ids(dataset), before);
  EXPECT_EQ(v->GetDateTime(Date, 4), F::DateTime(2013, 1, 2, 3, 4, 7));
  EXPECT_EQ(v->GetDateTime(Date, 5), F::DateTime(2014, 5, 6));
}

TEST_F(SQLiteDatasetTest, RowsAppendedToAFilteredOrSortedDatasetAreReadAgain)
{
  for (const bool sorted : {false, true})
  {
    F::Ptr<F::Db::Dataset> dataset = CitiesDataset();
    dataset->AddAllColumns();
    // With a sort or a filter in place, the commit reads the dataset again with exactly one
    // SELECT.
    if (sorted)
      dataset->Sort()->AddOrder(Name, true);
    else
      dataset->Filter()->AddGreaterCheck(F::Attr::Attribute(Id, 2));
    dataset->PerformQuery();
    dataset->Values()->SetString(Name, dataset->Values()->AddRow(), F::String(sorted ? "Aachen" : "Bonn"));
    TestSupport::SqlTrace trace(HandleOf(db));
    dataset->CommitChanges();
    EXPECT_EQ(trace.Starting("SELECT").size(), 1u) << sorted;
  }
}

TEST_F(SQLiteDatasetTest, ValueTableWithTheKeyOnlyWritesNoUpdate)
{
  F::Ptr<F::Db::Dataset> dataset = CitiesDataset();
  dataset->AddColumn(Id);
  dataset->PerformQuery();
  // Setting the key to its own value leaves no other cell to write, so no UPDATE is issued.
  dataset->Values()->SetInt(Id, 0, 1);
  TestSupport::SqlTrace trace(HandleOf(db));
  dataset->CommitChanges();
  EXPECT_TRUE(trace.Starting("UPDATE").empty());
}

TEST_F(SQLiteDatasetTest, DatasetWithoutColumnsTakesTheResultColumns)
{
  F::Ptr<F::Db::Dataset> dataset = CitiesDataset();
  TestSupport::SqlTrace trace(HandleOf(db));
  dataset->PerformQuery();
  // With no columns the first query selects * and takes all five result columns; the next query
  // names them, quoted.
  EXPECT_EQ(trace.Starting("SELECT")[0], "SELECT * FROM Cities");
  EXPECT_EQ(dataset->Values()->NumColumns(), 5);
  dataset->PerformQuery();
  EXPECT_EQ(trace.Starting("SELECT")[1], "SELECT \"Id\",\"Name\",\"Amount\",\"Date\",\"Flag\" FROM Cities");
  EXPECT_EQ(dataset->GetQueryCount(), 2);
}

TEST_F(SQLiteDatasetTest, TableNamesThatAreNotPlainIdentifiersAreQuoted)
{
  // One name holds an apostrophe, a blank and doubled quotes, and Order is an SQL keyword, so both
  // must be quoted in the generated statements.
  MakeFile("game.db", "CREATE TABLE \"O'Brien \"\"Co\"\"\" (Id INTEGER PRIMARY KEY, Name TEXT);"
                      "CREATE TABLE \"Order\" (Id INTEGER PRIMARY KEY, Name TEXT);");
  db->Close();
  db = OpenDb("game.db");
  for (const char* tableName : {"O'Brien \"Co\"", "Order"})
  {
    F::Ptr<F::Db::Dataset> dataset = db->FindTable(F::String(tableName))->CreateDataset();
    dataset->AddAllColumns();
    dataset->PerformQuery();
    const int row = dataset->Values()->AddRow();
    // The text is bound as a value, not pasted into the SQL, so Cities survives.
    dataset->Values()->SetString(Name, row, F::String("x'); DROP TABLE Cities; --"));
    dataset->CommitChanges();
    ASSERT_EQ(dataset->Values()->NumRows(), 1) << tableName;
    EXPECT_EQ(dataset->Values()->GetString(Name, 0), F::String("x'); DROP TABLE Cities; --"));
  }
  EXPECT_TRUE(db->HasTable(F::String("Cities")));
}

TEST_F(SQLiteDatasetTest, RowsDeletedFromAWholeTableLeaveWithoutReadingItAgain)
{
  F::Ptr<F::Db::Dataset> dataset = CitiesDataset();
  dataset->AddAllColumns();
  dataset->PerformQuery();
  F::Ptr<F::Db::ValueTable> v = dataset->Values();
  const int queries = dataset->GetQueryCount();
  // Rows 0 and 2 are Ids 1 and 3, row 3 is Köln renamed Deutz, and the added row gets key 5.
  v->DeleteRow(0);
  v->DeleteRow(2);
  v->SetString(Name, 3, F::String("Deutz"));
  v->SetString(Name, v->AddRow(), F::String("Dresden"));

  TestSupport::SqlTrace trace(HandleOf(db));
  dataset->CommitChanges();
  EXPECT_TRUE(trace.Starting("SELECT").empty());
  EXPECT_GT(dataset->GetQueryCount(), queries) << "holders of row indexes must look again";
  EXPECT_EQ(Ids(dataset), (std::vector<int>{2, 4, 5}));
  EXPECT_FALSE(v->IsModified());
  EXPECT_EQ(Dump("game.db", "SELECT Id, Name FROM Cities ORDER BY Id"), "2|Hamburg\n4|Deutz\n5|Dresden\n");

  // What memory holds is what a new query reads.
  std::vector<std::string> before;
  for (int r = 0; r < v->NumRows(); ++r)
    before.push_back(v->GetString(Name, r).AsCharPtr());
  // Refresh reads again only when another wrote the table; here only this dataset did.
  dataset->Refresh();
  EXPECT_TRUE(trace.Starting("SELECT").empty()) << "only its own commits wrote the table";
  dataset->PerformQuery();
  EXPECT_EQ(Ids(dataset), (std::vector<int>{2, 4, 5}));
  for (int r = 0; r < v->NumRows(); ++r)
    EXPECT_EQ(v->GetString(Name, r).AsCharPtr(), before[r]) << r;
}

TEST_F(SQLiteDatasetTest, ADatasetWhoseTableAnotherWroteReadsItAgain)
{
  F::Ptr<F::Db::Dataset> mine = AllCities();
  F::Ptr<F::Db::Dataset> other = AllCities();
  // other deletes Id 4, so mine's rows no longer match the file.
  other->Values()->DeleteRow(3);
  other->CommitChanges();

  // A deletion of its own no longer leaves the rest as the file holds it.
  mine->Values()->DeleteRow(0);
  TestSupport::SqlTrace trace(HandleOf(db));
  mine->CommitChanges();
  // mine's commit then reads again, leaving Ids 2 and 3 after its own deletion of Id 1.
  EXPECT_EQ(trace.Starting("SELECT").size(), 1u);
  EXPECT_EQ(Ids(mine), (std::vector<int>{2, 3}));

  // Nor is a refresh skipped after another dataset's change of values alone.
  other->Values()->SetString(Name, 1, F::String("Hansestadt Hamburg"));
  other->CommitChanges();
  // The first Refresh after another dataset's change reads once; the second finds no new writes
  // and reads nothing.
  mine->Refresh();
  EXPECT_EQ(trace.Starting("SELECT").size(), 2u);
  EXPECT_STREQ(mine->Values()->GetString(Name, 0).AsCharPtr(), "Hansestadt Hamburg");
  mine->Refresh();
  EXPECT_EQ(trace.Starting("SELECT").size(), 2u);
}

TEST_F(SQLiteDatasetTest, RowsDeletedFromAFilteredDatasetAreReadAgain)
{
  F::Ptr<F::Db::Dataset> dataset = CitiesDataset();
  dataset->AddAllColumns();
  // The filter gives Ids 2, 3 and 4; deleting row 0, which is Id 2, leaves 3 and 4 after the read
  // that follows the commit.
  dataset->Filter()->AddGreaterCheck(F::Attr::Attribute(Id, 1));
  dataset->PerformQuery();
  dataset->Values()->DeleteRow(0);
  TestSupport::SqlTrace trace(HandleOf(db));
  dataset->CommitChanges();
  EXPECT_EQ(trace.Starting("SELECT").size(), 1u);
  EXPECT_EQ(Ids(dataset), (std::vector<int>{3, 4}));
}
