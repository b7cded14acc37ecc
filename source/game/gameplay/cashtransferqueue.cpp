// The game manager's cash-transfer queue: every movement of money, booked now or at its date.
#include "framework/core/debug.h"
#include "game/db/datautil.h"
#include "game/db/gamecolumns.h"
#include "game/db/liverows.h"
#include "game/db/paramtext.h"
#include "game/db/tramixdb.h"
#include "game/gameplay/gamemanager.h"
#include "game/gameplay/generator.h"
#include "game/gameplay/types.h"
#include "game/localization/stringid.h"

#include <algorithm>
#include <cmath>

namespace Game
{
void Manager::QueueCashTransfer(float amount, const StringId& kind, const F::Dictionary<F::String, F::String>& params,
                                F::DateTime date)
{
  F_ASSERT_MSG(kind.id >= 0, "id.IsValid()");
  if (amount == 0.0f)
  {
    F::Warning("Zero amount cash transfer!");
    return;
  }
  amount = std::floor(amount * 100.0f + 0.5f) / 100.0f;
  const F::DateTime now = this->clock.now;
  if (date == F::DateTime::MinValue)
    date = now;
  else if (date > now)
  {
    // Money moves in working hours only.
    if (date.Hour() < 8)
      date = date.Date() + F::TimeSpan(0, this->generator->random.Next(8, 18), 0, 0);
    if (date.Hour() >= 18)
      date = date.Date() + F::TimeSpan(1, 8, 0, 0);
    if (IsSunday(date))
      date = date + F::TimeSpan(1, 0, 0, 0);
  }
  TramixDb::Transaction transaction;
  TramixDb* database = this->db.Get();
  const F::Ptr<F::Db::Dataset> data = database->Data(TableId::CashTransfers);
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
  if (date <= now)
  {
    this->company.Book(amount, kind.id);
    return;
  }
  CashTransfer transfer;
  transfer.id = id;
  transfer.date = date;
  transfer.amount = amount;
  this->InsertQueued(transfer);
  if (amount > 0.0f)
    this->company.AddOpenRevenues(amount);
}

void Manager::InsertQueued(const CashTransfer& transfer)
{
  // Before every entry of the same date: of two transfers due together, the later queued is
  // booked first.
  const CashTransfer* at = std::lower_bound(this->cashTransfers.begin(), this->cashTransfers.end(), transfer,
                                            [](const CashTransfer& a, const CashTransfer& b) { return a.date < b.date; });
  this->cashTransfers.Insert(at, transfer);
}

void Manager::BookDueCashTransfers()
{
  while (!this->cashTransfers.IsEmpty() && this->cashTransfers.Front().date <= this->clock.now)
  {
    const CashTransfer transfer = this->cashTransfers.PopFront();
    const TableRow row = this->db->GetTableRow(TableId::CashTransfers, transfer.id);
    const StringId* kind = StringId::FromName(row.GetString(Attr::StringId).AsCharPtr());
    this->company.SetAccount(this->company.Account() + transfer.amount);
    this->company.BookStatistic(kind != nullptr ? kind->id : -1, transfer.amount);
    if (transfer.amount > 0.0f)
      this->company.AddOpenRevenues(-transfer.amount);
  }
}

void Manager::PurgeOldCashTransfers()
{
  TramixDb::Transaction transaction;
  const F::Ptr<F::Db::Dataset> data = this->db->Data(TableId::CashTransfers);
  const F::Ptr<F::Attr::AttributeTable> values = data->Values();
  bool purged = false;
  for (int row : DataUtil::LiveRows(values))
  {
    if ((this->clock.now - values->GetDateTime(Attr::Date, row)).Days() > CashTransferKeepDays)
    {
      values->DeleteRow(row);
      purged = true;
    }
  }
  if (purged)
    data->CommitChanges();
}
} // namespace Game
