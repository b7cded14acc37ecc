// F::Db::SQLiteCommand: compiling one statement, named parameters and strict storage classes.
#include "framework/db/filterset.h"
#include "framework/db/sqlite/sqlitecommand.h"
#include "support/dbtestcolumns.h"
#include "support/dbtestfixture.h"

namespace
{
class SQLiteCommandTest : public TestSupport::DbTest
{
protected:
  // Every test gets a fresh game.db with two rows, the second of which has a NULL Name.
  SQLiteCommandTest()
  {
    MakeFile("game.db", "CREATE TABLE Cities (Id INTEGER PRIMARY KEY, Name TEXT, Amount REAL);"
                        "INSERT INTO Cities VALUES (1, 'Berlin', 2.5);"
                        "INSERT INTO Cities VALUES (2, NULL, 1);");
    db = OpenDb("game.db");
  }
  // The connection is closed when each test ends, whatever its outcome.
  ~SQLiteCommandTest() override { db->Close(); }

  F::Ptr<F::Db::Database> db;
};
} // namespace

TEST_F(SQLiteCommandTest, NamedParameterSelectsTheRowIntoAValueTable)
{
  F::Ptr<F::Db::Command> cmd = factory->CreateCommand();
  F::Ptr<F::Db::ValueTable> values = factory->CreateValueTable();
  // Unknown has no framework attribute, so the value table gets only Id and Name, which makes the
  // two columns checked below.
  ASSERT_TRUE(cmd->Compile(db, F::String("SELECT Id, Name, 7 AS Unknown FROM Cities WHERE Id=:Id;"), values));
  // The named parameter :Id is found by its column attribute and sits at index 0.
  EXPECT_EQ(cmd->ParameterIndex(TestColumns::Id), 0);
  EXPECT_EQ(values->NumColumns(), 2);
  // Each Execute appends its rows to the same value table, so binding 2 and then 1 gives row 0
  // with the NULL name, read as empty, and row 1 with Berlin.
  for (int id : {2, 1})
  {
    cmd->BindInt(0, id);
    ASSERT_TRUE(cmd->Execute());
  }
  ASSERT_EQ(values->NumRows(), 2);
  EXPECT_TRUE(values->GetString(TestColumns::Name, 0).IsEmpty());
  EXPECT_EQ(values->GetString(TestColumns::Name, 1), "Berlin");
  // Rows read by a query don't count as new rows.
  EXPECT_TRUE(values->GetNewRowIndices().IsEmpty());
}

// A text is bound from a value that is gone before the statement runs, and each row binds
// texts of other lengths into the same parameters: every row must still hold its own texts.
TEST_F(SQLiteCommandTest, BoundTextsOutliveTheirValuesAndDoNotLeakIntoTheNextRow)
{
  struct Row
  {
    int id;
    const char* name;
    F::DateTime date;
  };
  // The names differ in length, and the empty name and the earliest date probe the ends of the
  // range.
  const Row rows[] = {{10, "Köln", F::DateTime(2027, 1, 2, 3, 4, 5)},
                      {11, "Frankfurt am Main", F::DateTime(2026, 12, 31, 23, 59, 58)},
                      {12, "", F::DateTime(1, 1, 1)}};
  F::Ptr<F::Db::Command> create = factory->CreateCommand();
  // A null value table means no result rows are collected.
  ASSERT_TRUE(create->Compile(db, F::String("CREATE TABLE Places (Id INTEGER PRIMARY KEY, Name TEXT, Date TEXT)"),
                              F::Ptr<F::Db::ValueTable>()));
  ASSERT_TRUE(create->Execute());
  F::Ptr<F::Db::Command> insert = factory->CreateCommand();
  ASSERT_TRUE(insert->Compile(db, F::String("INSERT INTO Places (Id, Name, Date) VALUES (?, ?, ?)"),
                              F::Ptr<F::Db::ValueTable>()));
  for (const Row& row : rows)
  {
    insert->BindInt(0, row.id);
    // The F::String is a temporary that is gone before Execute, so the command must hold its own
    // copy of the bound text.
    insert->BindString(1, F::String::FromUtf8(row.name));
    insert->BindDateTime(2, row.date);
    ASSERT_TRUE(insert->Execute());
  }
  F::Ptr<F::Db::Command> select = factory->CreateCommand();
  F::Ptr<F::Db::ValueTable> values = factory->CreateValueTable();
  ASSERT_TRUE(select->Compile(db, F::String("SELECT Name, Date FROM Places ORDER BY Id"), values));
  ASSERT_TRUE(select->Execute());
  ASSERT_EQ(values->NumRows(), 3);
  for (int r = 0; r < 3; ++r)
  {
    EXPECT_EQ(std::string(values->GetString(TestColumns::Name, r).AsCharPtr()), rows[r].name) << r;
    EXPECT_EQ(values->GetDateTime(TestColumns::Date, r), rows[r].date) << r;
  }
}

TEST_F(SQLiteCommandTest, FailedStatementLeavesSQLitesMessageAndTracking)
{
  F::Ptr<F::Db::Command> cmd = factory->CreateCommand();
  EXPECT_FALSE(cmd->Compile(db, F::String("SELECT Missing FROM Cities"), F::Ptr<F::Db::ValueTable>()));
  EXPECT_EQ(std::string(db->GetError().AsCharPtr()), "no such column: Missing");
  EXPECT_FALSE(cmd->IsValid());

  F::Ptr<F::Db::ValueTable> values = factory->CreateValueTable();
  // abs of the smallest 64-bit integer overflows only at run time, so compiling succeeds and
  // Execute fails.
  ASSERT_TRUE(cmd->Compile(db, F::String("SELECT Id FROM Cities WHERE Id = abs(-9223372036854775807 - 1)"), values));
  EXPECT_FALSE(cmd->Execute());
  EXPECT_EQ(std::string(db->GetError().AsCharPtr()), "integer overflow");
  // The failed Execute leaves new-row tracking working: one added row is reported as new.
  values->AddRow();
  EXPECT_EQ(values->GetNewRowIndices().Size(), 1);
}

TEST_F(SQLiteCommandTest, OnlyOneStatementCompiles)
{
  F::Ptr<F::Db::Command> cmd = factory->CreateCommand();
  EXPECT_TRUE(cmd->Compile(db, F::String("SELECT Id FROM Cities;"), F::Ptr<F::Db::ValueTable>()));
  // A second statement after the semicolon is an assertion, not an error return; the lone trailing
  // semicolon above is accepted.
  EXPECT_DEATH(cmd->Compile(db, F::String("SELECT Id FROM Cities; DELETE FROM Cities"), F::Ptr<F::Db::ValueTable>()),
               "Only one SQL statement allowed");
}

TEST_F(SQLiteCommandTest, ValueOfAnotherStorageClassIsAnAssertion)
{
  F::Ptr<F::Db::Command> cmd = factory->CreateCommand();
  F::Ptr<F::Db::ValueTable> values = factory->CreateValueTable();
  values->AddColumn(TestColumns::Amount);
  // Id is stored as INTEGER while Amount expects REAL; reading it is an assertion on the storage
  // class, not a conversion.
  ASSERT_TRUE(cmd->Compile(db, F::String("SELECT Id AS Amount FROM Cities WHERE Id=2"), values));
  EXPECT_DEATH(cmd->Execute(), "SQLITE_FLOAT == sqliteColumnType");
}

TEST(SQLiteCommandDates, AWrittenDateReadsBackAsItsStoredForm)
{
  // 5000 ms divided by 10 is half a second.
  const F::TimeSpan half(5000 * F::TimeSpan::TicksPerMillisecond / 10);
  for (const F::DateTime date : {F::DateTime::MinValue, F::DateTime::MaxValue, F::DateTime(9999, 12, 31),
                                 F::DateTime(9999, 12, 30, 23, 59, 59) + half, F::DateTime(2013, 5, 6, 8, 0, 0) + half,
                                 F::DateTime(1, 1, 1, 0, 0, 1), F::DateTime(2100, 2, 28, 17, 9, 3)})
  {
    const F::String text = date.ToDefaultString();
    EXPECT_EQ(text, date.ToString(F::DateTime::DefaultFormat));
    // For the extremes and the half-second times alike, the value stored for a date must equal the
    // date parsed from its default text.
    EXPECT_EQ(F::Db::SQLiteCommand::StoredDateTime(date), F::Db::SQLiteCommand::DateTimeFromText(text.AsCharPtr()))
      << text.AsCharPtr();
  }
}

TEST(FilterSet, EndingAnEmptyBlockIsAnAssertion)
{
  // Ending a block that has no checks in it is an assertion.
  EXPECT_DEATH(
    {
      F::Ptr<F::Db::DbFactory> factory = F::Db::DbFactory::Create();
      F::Ptr<F::Db::FilterSet> filter = factory->CreateFilterSet();
      filter->BeginBlock();
      filter->EndBlock();
    },
    "NumChildren\\(\\) > 0");
}
