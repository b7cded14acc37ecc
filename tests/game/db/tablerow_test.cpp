// TableRow and DatasetRow: typed cells through row handles, re-queries and safe edge cases.
#include "game/db/gamecolumns.h"
#include "game/db/tablerow.h"
#include "support/dbtestfixture.h"

namespace
{
class TableRowTest : public TestSupport::DbTest
{
protected:
  TableRowTest()
  {
    MakeFile("game.db", "CREATE TABLE Cities (Id INTEGER PRIMARY KEY, Name TEXT, Date TEXT, Flag INTEGER, Amount REAL);"
                        "INSERT INTO Cities VALUES (1, 'Berlin', '2012-06-30T14:05:00', 1, 3.5);"
                        "INSERT INTO Cities VALUES (2, 'Hamburg', '', 0, 1.25);"
                        "INSERT INTO Cities VALUES (3, 'Bremen', '', 0, 0.5);");
    db = OpenDb("game.db");
    dataset = db->FindTable(F::String("Cities"))->CreateDataset();
    dataset->AddAllColumns();
    // The false flag yields Id order 1, 2, 3, so row 0 is Berlin here; the second test sorts again
    // with true and finds Bremen, Id 3, at row 0.
    dataset->Sort()->AddOrder(Attr::Id, false);
    dataset->PerformQuery();
  }
  // Closing in the destructor leaves game.db closed after every test, including one whose
  // expectations failed.
  ~TableRowTest() override { db->Close(); }

  F::Ptr<F::Db::Database> db;
  // The dataset is queried once in the constructor; a test that changes its sort or filter must
  // call PerformQuery before the rows change.
  F::Ptr<F::Db::Dataset> dataset;
};
} // namespace

TEST_F(TableRowTest, ReadsAndWritesTypedCellsThatTheCommitWrites)
{
  // ToTableRow gives a handle on the dataset's value table at the same row index, which is Berlin
  // in ascending Id order.
  const TableRow row = DatasetRow(dataset, 0).ToTableRow();
  EXPECT_EQ(row.GetInt(Attr::Id), 1);
  EXPECT_EQ(row.GetString(Attr::Name), "Berlin");
  EXPECT_EQ(row.GetDateTime(Attr::Date), F::DateTime(2012, 6, 30, 14, 5, 0));
  // The overload taking a column index must read the same cell as the one taking the attribute.
  EXPECT_EQ(row.GetDateTime(dataset->Values()->FindColumnIndex(Attr::Date)), F::DateTime(2012, 6, 30, 14, 5, 0));
  EXPECT_TRUE(row.GetBool(Attr::Flag));
  EXPECT_EQ(row.GetFloat(Attr::Amount), 3.5f);

  row.SetString(Attr::Name, F::String::FromUtf8("Berlin (Spree)"));
  row.SetDateTime(Attr::Date, F::DateTime(2013, 1, 1));
  row.SetBool(Attr::Flag, false);
  row.SetFloat(Attr::Amount, 4.0f);
  // Writing back the unchanged Id 1 keeps the row that the dump selects with WHERE Id=1.
  row.SetInt(Attr::Id, 1);
  // The setters change only the in-memory row; nothing reaches the file until CommitChanges.
  EXPECT_TRUE(dataset->Values()->IsRowModified(0));
  dataset->CommitChanges();
  // The dump shows the written false as 0, the date as text with a zero time, and the float as the
  // REAL 4.0.
  EXPECT_EQ(Dump("game.db", "SELECT * FROM Cities WHERE Id=1"), "1|Berlin (Spree)|2013-01-01T00:00:00|0|4.0\n");
}

TEST_F(TableRowTest, HandleReadsTheRefilledTableAfterAReQuery)
{
  // Row 1 is Hamburg under either sort order, because Id 2 lies between 1 and 3.
  const TableRow row = DatasetRow(dataset, 1).ToTableRow();
  EXPECT_EQ(row.GetString(Attr::Name), "Hamburg");
  // The count lets the test prove that the next PerformQuery really ran.
  const int queries = dataset->GetQueryCount();

  dataset->Sort()->Clear();
  dataset->Sort()->AddOrder(Attr::Id, true);
  dataset->PerformQuery();
  EXPECT_NE(dataset->GetQueryCount(), queries);
  // The old handle reads the refilled table by index; Hamburg stays at index 1 after the order is
  // reversed.
  EXPECT_EQ(row.GetString(Attr::Name), "Hamburg");
  EXPECT_EQ(TableRow(dataset->Values(), 0).GetString(Attr::Name), "Bremen");

  // With the filter Id = 3 only one row is left, at index 0, so the held handle at index 1 now
  // points past the end.
  dataset->Filter()->AddEqualCheck(F::Attr::Attribute(Attr::Id, 3));
  dataset->PerformQuery();
  EXPECT_FALSE(row.HasColumn(Attr::Name));
  EXPECT_TRUE(TableRow(dataset->Values(), 0).HasColumn(Attr::Name));
}

TEST_F(TableRowTest, HasColumnAndDeleteRowAreSafeOnAnyHandle)
{
  const F::Ptr<F::Attr::AttributeTable> values = dataset->Values().Get();
  struct Case
  {
    TableRow row;
    bool live;
  };
  // Deleting row 2 (Bremen) first makes the fourth case a handle on a deleted row.
  values->DeleteRow(2);
  // The invalid cases are a handle without a table, index -1, index NumRows() (one past the end)
  // and the deleted row 2; only row 0 is live.
  const Case cases[] = {
    {TableRow(), false},
    {TableRow(values, -1), false},
    {DatasetRow(dataset, values->NumRows()).ToTableRow(), false},
    {TableRow(values, 2), false},
    {TableRow(values, 0), true},
  };
  for (const Case& c : cases)
  {
    EXPECT_EQ(c.row.HasColumn(Attr::Name), c.live) << c.row.RowIndex();
    // Payload is not a column of Cities, so even the live row reports it as absent.
    EXPECT_FALSE(c.row.HasColumn(Attr::Payload));
    // DeleteRow is called on every case; on the invalid handles it must change nothing, and only
    // row 0 becomes newly deleted.
    c.row.DeleteRow();
  }
  EXPECT_TRUE(values->IsRowDeleted(0));
  // Two deletions remain: row 2 from before the loop and row 0 from the loop; the call on the
  // already deleted row adds none.
  EXPECT_EQ(values->GetDeletedRowIndices().Size(), 2);

  const TableRow none = DatasetRow(dataset, -1).ToTableRow();
  // A DatasetRow at index -1 still carries the dataset's value table; only its index is invalid.
  EXPECT_TRUE(none.Values() == dataset->Values());
  EXPECT_EQ(none.RowIndex(), -1);
}
