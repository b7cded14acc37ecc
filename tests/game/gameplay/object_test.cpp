// Row handles: finding their row again after commits re-read the table, deleting, and the
// helpers over lists of planned tours.
#include "game/gameplay/object.h"

#include "game/db/idtext.h"
#include "game/gameplay/headlesstest.h"

#include <vector>

namespace
{
using Game::Object;
using TestSupport::HeadlessTest;
using RowHandles = HeadlessTest;

/// A handle on a CashTransfers row, the way every derived handle is built.
class TransferRow : public Object
{
public:
  // A derived handle passes only its id and table. Row() is left to Object to find again when
  // needed.
  explicit TransferRow(int id) : Object(id, TableId::CashTransfers) {}
  float Amount() const { return this->Row().GetFloat(Attr::Amount); }
};

int AddTransfer(float amount)
{
  // Only the amount is set. The returned id is the new row's.
  return HeadlessTest::AddRow(TableId::CashTransfers, [amount](const TableRow& row) { row.SetFloat(Attr::Amount, amount); });
}

TEST_F(RowHandles, AHandleFindsItsRowAgainAfterACommitMovedTheRows)
{
  const int first = AddTransfer(1.0f);
  const int second = AddTransfer(2.0f);
  const TransferRow handle(second);
  EXPECT_FLOAT_EQ(handle.Amount(), 2.0f);
  // Deleting an earlier row and adding others re-reads the table: the row moves up.
  TransferRow(first).Delete(true);
  AddTransfer(3.0f);
  // The deleted first row no longer takes index 0, so the handle's row is now at the top.
  EXPECT_EQ(handle.Row().RowIndex(), 0);
  EXPECT_FLOAT_EQ(handle.Amount(), 2.0f);
}

TEST_F(RowHandles, AHandleOfNoRowIsEmptyAndDeletesNothing)
{
  // An id of -1 gives an invalid handle. Delete and Commit on it leave nothing pending.
  TransferRow none(-1);
  EXPECT_FALSE(none.IsValid());
  none.Delete(true);
  none.Commit();
  EXPECT_FALSE(TramixDb::Instance()->HasChanges());
}

TEST_F(RowHandles, DeleteCommitsOnlyAtTheOutermostTransaction)
{
  const int id = AddTransfer(5.0f);
  TransferRow handle(id);
  {
    TramixDb::Transaction transaction;
    // Inside the transaction the delete only invalidates the handle and leaves changes pending.
    // The commit happens when the block ends.
    handle.Delete(true);
    EXPECT_FALSE(handle.IsValid());
    EXPECT_TRUE(TramixDb::Instance()->HasChanges());
    // A second Delete on the already invalid handle must not add anything to the pending changes.
    handle.Delete(true);
  }
  EXPECT_FALSE(TramixDb::Instance()->HasChanges());
  EXPECT_TRUE(Transfers().empty());
}

TEST_F(RowHandles, ADetachedHandleReadsTheRowOfItsOwnDataset)
{
  AddTransfer(7.0f);
  const int id = AddTransfer(8.0f);
  F::Ptr<F::Db::Dataset> query = TramixDb::Instance()->CreateDataset(TableId::CashTransfers);
  query->AddAllColumns();
  query->PerformQuery();
  // A handle built from a dataset and a row index reads that dataset's row. Index 1 is the second
  // transfer if the query lists rows in the order they were added.
  const Object handle(query, 1);
  EXPECT_EQ(handle.Id(), id);
  EXPECT_FLOAT_EQ(handle.Row().GetFloat(Attr::Amount), 8.0f);
}

TEST_F(RowHandles, PlannedToursAreFoundOnTheirWholeDays)
{
  const auto tour = [](F::DateTime from, F::DateTime until) {
    return AddRow(TableId::Instance, [=](const TableRow& row) {
      row.SetDateTime(Attr::DateFrom, from);
      row.SetDateTime(Attr::DateUntil, until);
    });
  };
  const int early = tour(At(2013, 5, 7, 14), At(2013, 5, 8, 10));
  const int late = tour(At(2013, 5, 9, 8), At(2013, 5, 9, 18));
  // The slot's start is MaxValue and its end MinValue, so its range covers no time and no day
  // lookup finds it.
  const int slot = tour(F::DateTime::MaxValue, F::DateTime::MinValue);
  F::Array<int> ids;
  ids.Append(late);
  ids.Append(early);
  ids.Append(slot);
  // Matching is by whole days. 23:59 on the 8th finds early, though it ended at 10:00, and
  // midnight on the 7th finds it, though it starts at 14:00.
  EXPECT_EQ(Object::InstanceAt(ids, At(2013, 5, 8, 23, 59)), early);
  EXPECT_EQ(Object::InstanceAt(ids, At(2013, 5, 7, 0)), early);
  EXPECT_EQ(Object::InstanceAt(ids, At(2013, 5, 9, 0)), late);
  EXPECT_EQ(Object::InstanceAt(ids, At(2013, 5, 10, 0)), -1);
  EXPECT_EQ(Object::LastInstanceId(ids), slot);
  // Without whole days only late overlaps 05-08 12:00 to 05-09 09:00, since early ended at 10:00
  // on the 8th.
  const F::Array<Game::ScheduleEntry> inRange = Object::InstancesInRange(ids, {At(2013, 5, 8, 12), At(2013, 5, 9, 9)}, false);
  ASSERT_EQ(inRange.Size(), 1);
  EXPECT_EQ(inRange[0].instanceId, late);
  // With whole days the range takes in all of the 8th, so early is found too. The results come out
  // in time order, even though the id array lists late first.
  const F::Array<Game::ScheduleEntry> days = Object::InstancesInRange(ids, {At(2013, 5, 8, 12), At(2013, 5, 9, 9)}, true);
  ASSERT_EQ(days.Size(), 2);
  EXPECT_EQ(days[0].instanceId, early);
  EXPECT_EQ(days[1].instanceId, late);
}

TEST_F(RowHandles, AClientReadsItsListsFromItsRow)
{
  // A shipped client whose three lists differ, so that a list read from another column shows.
  const F::Ptr<F::Attr::AttributeTable> clients = TramixDb::Instance()->Data(TableId::Clients)->Values();
  auto ids = [](const F::Array<int>& array) { return std::vector<int>(array.begin(), array.end()); };
  auto list = [&](const F::Attr::AttrId& column, int row) {
    return ids(DataUtil::DecodeIdArray(clients->GetString(column, row)));
  };
  int row = 0;
  // The loop skips clients whose pickup and delivery lists are equal or whose cargo list is empty.
  // A mix-up between columns would then change at least one comparison.
  while (row < clients->NumRows() &&
         (list(Attr::PickupCityIdList, row) == list(Attr::DeliveryCityIdList, row) ||
          list(Attr::CargoCategoryIdList, row).empty()))
    ++row;
  ASSERT_LT(row, clients->NumRows()) << "no client with different pickup and delivery cities";
  const Game::Client client(clients->GetInt(Attr::Id, row));
  EXPECT_EQ(ids(client.PickupCityIds()), list(Attr::PickupCityIdList, row));
  EXPECT_EQ(ids(client.DeliveryCityIds()), list(Attr::DeliveryCityIdList, row));
  EXPECT_EQ(ids(client.CargoCategoryIds()), list(Attr::CargoCategoryIdList, row));
  EXPECT_FALSE(client.PickupCityIds().IsEmpty());
  // Name and category are checked against the same row, so the handle must point at the client
  // that was picked.
  EXPECT_EQ(client.Name(), clients->GetString(Attr::Name, row));
  EXPECT_EQ(client.CategoryId(), clients->GetInt(Attr::CategoryId, row));
}
} // namespace
