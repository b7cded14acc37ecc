// DataUtil's row helpers on real datasets: finding, random rows, deleting, id filters, copying.
#include "framework/db/table.h"
#include "game/db/datautil.h"
#include "game/db/gamecolumns.h"
#include "game/db/liverows.h"
#include "support/dbtestfixture.h"
#include "support/fakeconsole.h"

#include <set>
#include <vector>

namespace
{
// Each test starts from a new game.db with three Cities rows and an empty Towns table, and with
// cities already queried in Id order, so a Cities row index is its Id minus one (Id 2 is row 1).
class DataUtilRowsTest : public TestSupport::DbTest
{
protected:
  DataUtilRowsTest()
  {
    // Berlin and Bremen share one Date and Flag 1, while Hamburg has an empty Date, Flag 0 and its
    // own Amount, so each column can single out one row or a first match.
    MakeFile("game.db", "CREATE TABLE Cities (Id INTEGER PRIMARY KEY, Name TEXT, Date TEXT, Flag INTEGER, Amount REAL);"
                        "INSERT INTO Cities VALUES (1, 'Berlin', '2012-06-30T14:05:00', 1, 3.5);"
                        "INSERT INTO Cities VALUES (2, 'Hamburg', '', 0, 1.25);"
                        "INSERT INTO Cities VALUES (3, 'Bremen', '2012-06-30T14:05:00', 1, 0.5);"
                        "CREATE TABLE Towns (Id INTEGER PRIMARY KEY, Amount REAL, Name TEXT);");
    db = OpenDb("game.db");
    cities = Query("Cities");
  }
  ~DataUtilRowsTest() override { db->Close(); }

  // Every call runs a new query, so the tests below use it to get back all three rows after
  // deleting some.
  F::Ptr<F::Db::Dataset> Query(const char* table)
  {
    F::Ptr<F::Db::Dataset> dataset = db->FindTable(F::String(table))->CreateDataset();
    dataset->AddAllColumns();
    dataset->Sort()->AddOrder(Attr::Id, false);
    dataset->PerformQuery();
    return dataset;
  }

  // Reads through cities on each call, so it follows the new dataset whenever cities is
  // reassigned.
  F::Ptr<F::Attr::AttributeTable> Values() const { return cities->Values(); }

  F::Ptr<F::Db::Database> db;
  F::Ptr<F::Db::Dataset> cities;
};
} // namespace

TEST_F(DataUtilRowsTest, FindRowIndexComparesByColumnTypeAndSkipsDeletedRows)
{
  struct Case
  {
    F::Attr::Attribute attribute;
    int row;
  };
  // Each case gives the expected row in Id order: Flag false matches only Hamburg, Amount 0.5f
  // matches only Bremen, the shared Date gives Berlin at row 0 because the first match wins, and
  // the absent Id 9 gives -1.
  const Case cases[] = {
    {F::Attr::Attribute(Attr::Id, 2), 1},
    {F::Attr::Attribute(Attr::Id, 9), -1},
    {F::Attr::Attribute(Attr::Name, F::String("Bremen")), 2},
    {F::Attr::Attribute(Attr::Flag, false), 1},
    {F::Attr::Attribute(Attr::Amount, 0.5f), 2},
    {F::Attr::Attribute(Attr::Date, F::DateTime(2012, 6, 30, 14, 5, 0)), 0},
  };
  for (const Case& c : cases)
    EXPECT_EQ(DataUtil::FindRowIndex(c.attribute, Values()), c.row) << c.attribute.GetAttrId().GetName().AsCharPtr();

  // Deleting marks the row without shifting the others, so the same Date search now passes row 0
  // and lands on Bremen at row 2, and Id 1 is no longer found.
  Values()->DeleteRow(0);
  EXPECT_EQ(DataUtil::FindRowIndex(F::Attr::Attribute(Attr::Date, F::DateTime(2012, 6, 30, 14, 5, 0)), Values()), 2);
  EXPECT_EQ(DataUtil::FindRowIndexById(1, Values()), -1);
  EXPECT_FALSE(DataUtil::HasRow(Values(), F::Attr::Attribute(Attr::Id, 1)));
  EXPECT_TRUE(DataUtil::HasRow(Values(), F::Attr::Attribute(Attr::Id, 3)));
}

TEST_F(DataUtilRowsTest, FindHandlesNameTheirTableOrNothing)
{
  const TableRow found = DataUtil::FindTableRowById(3, Values());
  EXPECT_EQ(found.RowIndex(), 2);
  EXPECT_EQ(found.GetString(Attr::Name), "Bremen");
  // A missing Id gives a row with no table behind it.
  EXPECT_FALSE(DataUtil::FindTableRowById(7, Values()).Values().IsValid());

  const DatasetRow row = DataUtil::FindRowById(2, cities);
  EXPECT_EQ(row.GetDataset().Get(), cities.Get());
  EXPECT_EQ(row.RowIndex(), 1);
  // A null dataset gives a row with no dataset and index -1.
  const DatasetRow none = DataUtil::FindRowById(2, F::Ptr<F::Db::Dataset>());
  EXPECT_FALSE(none.GetDataset().IsValid());
  EXPECT_EQ(none.RowIndex(), -1);
}

TEST_F(DataUtilRowsTest, RandomRowNeverPicksDeletedRows)
{
  Values()->DeleteRow(1);
  std::set<int> seen;
  // 200 draws over two live rows make it all but certain both appear, so the set shows exactly
  // which rows can be picked.
  for (int i = 0; i < 200; ++i)
    seen.insert(DataUtil::RandomRow(Values()).RowIndex());
  EXPECT_EQ(seen, (std::set<int>{0, 2}));

  Values()->DeleteRow(0);
  Values()->DeleteRow(2);
  // With every row deleted there is nothing to pick, so the index is -1.
  EXPECT_EQ(DataUtil::RandomRow(Values()).RowIndex(), -1);
}

TEST_F(DataUtilRowsTest, DeleteRowCommitsAndLeavesNoGhostRow)
{
  DatasetRow row = DataUtil::FindRowById(2, cities);
  // DeleteRow writes the deletion to the file and removes the row from the table, so two rows
  // remain and the handle's index becomes -1.
  DataUtil::DeleteRow(row);
  EXPECT_EQ(row.RowIndex(), -1);
  EXPECT_EQ(Dump("game.db", "SELECT Id FROM Cities ORDER BY Id"), "1\n3\n");
  EXPECT_EQ(cities->Values()->NumRows(), 2);
  EXPECT_EQ(DataUtil::FindRowIndexById(2, Values()), -1);

  // Index 5 lies past the two remaining rows; DeleteRow leaves such a handle as it was.
  DatasetRow outside(cities, 5);
  DataUtil::DeleteRow(outside);
  EXPECT_EQ(outside.RowIndex(), 5);

  // DeleteLastRow only marks the last row, now Bremen at index 1, as deleted; the file still holds
  // Ids 1 and 3.
  DataUtil::DeleteLastRow(cities);
  EXPECT_TRUE(Values()->IsRowDeleted(1));
  EXPECT_EQ(Dump("game.db", "SELECT count(*) FROM Cities"), "2\n");
}

TEST_F(DataUtilRowsTest, FilterByIdsRestrictsTheNextQuery)
{
  F::Array<int> ids;
  ids.Append(3);
  ids.Append(1);
  // The ids 3 and 1 restrict the next query; the results still come in Id order because the
  // fixture's sort stays in place.
  DataUtil::FilterByIds(ids, cities);
  cities->PerformQuery();
  ASSERT_EQ(cities->Values()->NumRows(), 2);
  EXPECT_EQ(cities->Values()->GetInt(Attr::Id, 0), 1);
  EXPECT_EQ(cities->Values()->GetInt(Attr::Id, 1), 3);

  F::Ptr<F::Db::Dataset> one = Query("Cities");
  // F::Array<int>(1, 2) holds the single id 2, which becomes one bound Id=? clause.
  DataUtil::FilterByIds(F::Array<int>(1, 2), one);
  // The trace starts after the filter is set, so it records only this query's SELECT.
  TestSupport::SqlTrace trace(HandleOf(db));
  one->PerformQuery();
  ASSERT_EQ(trace.Starting("SELECT").size(), 1u);
  EXPECT_NE(trace.Starting("SELECT")[0].find("WHERE  ( Id=? ) "), std::string::npos) << trace.Starting("SELECT")[0];

  F::Ptr<F::Db::Dataset> all = Query("Cities");
  // An empty id list leaves the filter empty, so the query is not restricted.
  DataUtil::FilterByIds(F::Array<int>(), all);
  EXPECT_TRUE(all->Filter()->IsEmpty());
}

TEST_F(DataUtilRowsTest, CopyRowCopiesSharedColumnsExceptId)
{
  F::Ptr<F::Db::Dataset> towns = Query("Towns");
  // Date and Flag are in Cities but not in Towns, listed in the order of Cities' columns.
  const F::Array<F::Attr::AttrId> missing = DataUtil::MissingColumns(Values(), towns->Values());
  ASSERT_EQ(missing.Size(), 2);
  EXPECT_EQ(missing[0], F::Attr::AttrId(Attr::Date));
  EXPECT_EQ(missing[1], F::Attr::AttrId(Attr::Flag));

  const int row = towns->Values()->AddRow();
  // CopyRow copies Name and Amount, skips the listed missing columns and leaves Id at its default
  // 0.
  DataUtil::CopyRow(Values(), 0, towns->Values(), row, missing);
  EXPECT_EQ(towns->Values()->GetString(Attr::Name, row), "Berlin");
  EXPECT_EQ(towns->Values()->GetFloat(Attr::Amount, row), 3.5f);
  EXPECT_EQ(towns->Values()->GetInt(Attr::Id, row), 0);
  towns->CommitChanges();
  EXPECT_EQ(Dump("game.db", "SELECT Name, Amount FROM Towns"), "Berlin|3.5\n");
}

TEST_F(DataUtilRowsTest, LiveRowsSkipDeletedRowsAndVisitRowsAddedOnTheWay)
{
  const struct
  {
    std::vector<int> deleted;
    std::vector<int> visited;
  } cases[] = {
    {{}, {0, 1, 2}}, {{0}, {1, 2}}, {{1}, {0, 2}}, {{2}, {0, 1}}, {{0, 1, 2}, {}},
  };
  // Each case queries again so the rows deleted by the previous case come back.
  for (const auto& c : cases)
  {
    cities = Query("Cities");
    for (int row : c.deleted)
      Values()->DeleteRow(row);
    std::vector<int> visited;
    for (int row : DataUtil::LiveRows(Values()))
      visited.push_back(row);
    EXPECT_EQ(visited, c.visited) << "deleted " << c.deleted.size();
  }
  // A row added on the way is visited too.
  cities = Query("Cities");
  Values()->DeleteRow(1);
  std::vector<int> visited;
  // After row 2 is visited a row 3 is added and the loop still reaches it, so the loop rereads the
  // row count as it goes.
  for (int row : DataUtil::LiveRows(Values()))
  {
    visited.push_back(row);
    if (row == 2)
      Values()->AddRow();
  }
  EXPECT_EQ(visited, (std::vector<int>{0, 2, 3}));
}
