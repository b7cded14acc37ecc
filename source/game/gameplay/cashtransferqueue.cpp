// The cash-transfer queue: every movement of money, booked now or at its date.
#include "game/gameplay/cashtransferqueue.h"

#include "framework/core/debug.h"
#include "game/db/gamecolumns.h"
#include "game/db/liverows.h"
#include "game/db/tramixdb.h"
#include "game/gameplay/company.h"
#include "game/gameplay/types.h"
#include "game/localization/stringid.h"

#include <algorithm>
#include <cmath>

namespace Game
{
// Rounds the amount to cents and moves a future date into working hours. It then writes the
// CashTransfers row and either books the transfer at once or queues it. A zero amount writes no
// row and returns the date unchanged, MinValue included.
F::DateTime CashTransferQueue::Queue(float amount, const StringId& kind, const DataUtil::Params& params,
                                     F::DateTime date, F::DateTime now, F::Math::Random& random)
{
  F_ASSERT_MSG(kind.id >= 0, "a transfer is booked under a registered string id");
  if (amount == 0.0f)
  {
    F::Warning("Zero amount cash transfer!");
    return date;
  }
  // The amount is rounded half up to cents before it is stored: 12.346 becomes floor(1234.6 + 0.5)
  // / 100 = 12.35.
  amount = std::floor(amount * 100.0f + 0.5f) / 100.0f;
  // A date before now is kept as it is and booked at once below; only a date after now is moved.
  if (date == F::DateTime::MinValue)
    date = now;
  else if (date > now)
  {
    // Money moves in working hours only.
    if (date.Hour() < 8)
      date = date.Date() + F::TimeSpan(0, random.Next(8, 18), 0, 0);
    // This runs after the early-hour move and before the Sunday step. A Saturday evening date
    // therefore ends on Monday: 19:00 goes to Sunday 08:00, then to Monday 08:00.
    if (date.Hour() >= 18)
      date = date.Date() + F::TimeSpan(1, 8, 0, 0);
    if (IsSunday(date))
      date = date + F::TimeSpan(1, 0, 0, 0);
  }
  TramixDb::Transaction transaction;
  const F::Ptr<F::Db::Dataset> data = TramixDb::Instance()->Data(TableId::CashTransfers);
  {
    const F::Ptr<F::Attr::AttributeTable> values = data->Values();
    const int row = values->AddRow();
    values->SetString(Attr::StringId, row, F::String(kind.name));
    values->SetDateTime(Attr::Date, row, date);
    values->SetFloat(Attr::Amount, row, amount);
    values->SetString(Attr::ValueList, row, DataUtil::EncodeParams(params));
  }
  // Writing the new row back re-reads the table: the row, last by id, has its id now.
  data->CommitChanges();
  const F::Ptr<F::Attr::AttributeTable> values = data->Values();
  const int id = values->GetInt(Attr::Id, values->NumRows() - 1);
  // A transfer due now or earlier goes straight into the account and the kind's statistic column
  // and never enters the queue.
  if (date <= now)
  {
    this->company.Book(amount, kind.id);
    return date;
  }
  CashTransfer transfer;
  transfer.id = id;
  transfer.date = date;
  transfer.amount = amount;
  this->Insert(transfer);
  // Only incoming money counts as open revenue; BookDue takes the same amount off again when the
  // transfer is booked.
  if (amount > 0.0f)
    this->company.AddOpenRevenues(amount);
  return date;
}

// Rebuilds only the in-memory queue from the rows dated after now. The open revenues are not
// touched here, since their sum lives in the Company row.
void CashTransferQueue::Load(F::DateTime now)
{
  const F::Ptr<F::Attr::AttributeTable> rows = TramixDb::Instance()->Data(TableId::CashTransfers)->Values();
  this->transfers.Clear();
  for (int row = 0; row < rows->NumRows(); ++row)
  {
    CashTransfer transfer;
    transfer.id = rows->GetInt(Attr::Id, row);
    transfer.date = rows->GetDateTime(Attr::Date, row);
    transfer.amount = rows->GetFloat(Attr::Amount, row);
    if (transfer.date > now)
      this->Insert(transfer);
  }
}

void CashTransferQueue::Insert(const CashTransfer& transfer)
{
  // Before every entry of the same date: of two transfers due together, the later queued is
  // booked first.
  const CashTransfer* at = std::lower_bound(this->transfers.begin(), this->transfers.end(), transfer,
                                            [](const CashTransfer& a, const CashTransfer& b) { return a.date < b.date; });
  this->transfers.Insert(at, transfer);
}

void CashTransferQueue::BookDue(F::DateTime now)
{
  // The queue is in date order, so taking from the front stops at the first transfer that is still
  // ahead.
  while (!this->transfers.IsEmpty() && this->transfers.Front().date <= now)
  {
    const CashTransfer transfer = this->transfers.PopFront();
    const TableRow row = TramixDb::Instance()->GetTableRow(TableId::CashTransfers, transfer.id);
    // The kind is read back by name from the row. A name that no longer maps to a StringId passes
    // -1, which changes the account but no statistic column.
    const StringId* kind = StringId::FromName(row.GetString(Attr::StringId).AsCharPtr());
    this->company.SetAccount(this->company.Account() + transfer.amount);
    this->company.BookStatistic(kind != nullptr ? kind->id : -1, transfer.amount);
    if (transfer.amount > 0.0f)
      this->company.AddOpenRevenues(-transfer.amount);
  }
}

void CashTransferQueue::PurgeOld(F::DateTime now)
{
  TramixDb::Transaction transaction;
  const F::Ptr<F::Db::Dataset> data = TramixDb::Instance()->Data(TableId::CashTransfers);
  const F::Ptr<F::Attr::AttributeTable> values = data->Values();
  bool purged = false;
  for (int row : DataUtil::LiveRows(values))
  {
    // Any row more than KeepDays days old is deleted, whether it was booked or not. A queued
    // transfer's date lies after now, so queued rows are not hit.
    if ((now - values->GetDateTime(Attr::Date, row)).Days() > KeepDays)
    {
      values->DeleteRow(row);
      purged = true;
    }
  }
  // Committing re-reads the table, so it happens once, after the walk, and only when a row was
  // deleted.
  if (purged)
    data->CommitChanges();
}
} // namespace Game
