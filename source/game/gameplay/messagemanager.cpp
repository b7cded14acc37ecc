// Game::MessageManager: the store of the in-box, over the game table "Messages".
#include "game/gameplay/messagemanager.h"

#include "framework/core/debug.h"
#include "game/db/gamecolumns.h"
#include "game/db/liverows.h"
#include "game/db/tramixdb.h"
#include "game/gameplay/message.h"
#include "game/gameplay/types.h"

namespace Game
{
// Registers the class with its name, four-character code and base class RefCounted.
F_IMPLEMENT_CLASS(Game::MessageManager, "MessageManager", "TMSG", F::RefCounted);

namespace
{
/// Same number of entries, and every key of the first present in the second with an equal value.
bool EqualParams(const DataUtil::Params& a, const DataUtil::Params& b)
{
  // With equal sizes, finding every key of a in b with an equal value is enough for equality.
  if (a.Size() != b.Size())
    return false;
  for (auto it = a.begin(); it != a.end(); ++it)
  {
    auto found = b.Find(it.Key());
    if (found == b.end() || found.Value() != it.Value())
      return false;
  }
  return true;
}
} // namespace

MessageManager::MessageManager() = default;

MessageManager::~MessageManager()
{
  // A closed in-box leaves these fields as they are.
  if (this->open)
  {
    this->notifyDate = F::DateTime::MaxValue;
    this->open = false;
  }
}

void MessageManager::Open()
{
  const F::DateTime now = Now();
  // MaxValue stands for no message to notify; it is kept when no live row is dated at or after
  // now.
  this->notifyDate = F::DateTime::MaxValue;
  const F::Ptr<F::Attr::AttributeTable> values = TramixDb::Instance()->Data(TableId::Messages)->Values();
  for (int row : DataUtil::LiveRows(values))
  {
    const F::DateTime date = values->GetDateTime(Attr::Date, row);
    // Past messages are ignored, so notifyDate becomes the earliest date still to come.
    if (date >= now && date < this->notifyDate)
      this->notifyDate = date;
  }
  this->open = true;
}

void MessageManager::AddMessage(int kind, const DataUtil::Params& params, bool urgent, bool unique, F::DateTime date,
                                F::DateTime expiryDate)
{
  F_ASSERT_MSG(this->IsOpen(), "the in-box opened");
  TramixDb* db = TramixDb::Instance();
  // The deletions of the unique walk and the new row belong to one transaction.
  TramixDb::Transaction transaction;
  const F::Ptr<F::Db::Dataset> data = db->Data(TableId::Messages);
  const F::Ptr<F::Attr::AttributeTable> values = data->Values();
  if (unique)
  {
    // Rows are only marked, so the indexes of the walk stay valid.
    for (int row = 0; row < values->NumRows(); ++row)
    {
      const Message message(values, row);
      F_ASSERT_MSG(message.IsValid(), "the new message was found in the in-box");
      // Only a unique message of the same kind with equal parameters is replaced, so at most one
      // such message stays in the table.
      if (message.IsUnique() && message.Kind() == kind && EqualParams(message.Values(), params))
        values->DeleteRow(row);
    }
  }
  const int row = values->AddRow();
  values->SetDateTime(Attr::Date, row, date);
  values->SetInt(Attr::TypeId, row, kind);
  values->SetString(Attr::ValueList, row, DataUtil::EncodeParams(params));
  values->SetBool(Attr::Read, row, false);
  values->SetBool(Attr::Urgent, row, urgent);
  values->SetBool(Attr::Unique, row, unique);
  // Reply state 0 means no reply was sent; Reply always sets bit 0.
  values->SetInt(Attr::ReplyState, row, 0);
  values->SetDateTime(Attr::ExpiryDate, row, expiryDate);
  data->CommitChanges();
  // Unlike Open, this also accepts a past date, pulling notifyDate back to it.
  if (date <= this->notifyDate)
    this->notifyDate = date;
}

F::Ptr<F::Db::Dataset> MessageManager::QueryMessages(F::Ptr<F::Db::Dataset>& out) const
{
  F_ASSERT_MSG(this->IsOpen(), "messages are queried from an open in-box");
  const TableId tableId(TableId::Messages);
  // The dataset is created with its four columns on the first call and reused on later ones.
  if (!out.IsValid())
  {
    out = TramixDb::Instance()->CreateDataset(tableId);
    out->AddColumn(Attr::Id);
    out->AddColumn(Attr::Date);
    out->AddColumn(Attr::Read);
    out->AddColumn(Attr::Urgent);
  }
  F_ASSERT_MSG(out->GetTable()->Name() == tableId.Name(), "the query runs on the Messages table");
  const F::DateTime now = Now();
  const F::Ptr<F::Db::FilterSet>& filter = out->Filter();
  // The filter is rebuilt on each call: first the date check, then one "id not equal" check per
  // message that is over.
  filter->Clear();
  filter->AddLessOrEqualCheck(F::Attr::Attribute(Attr::Date, now));
  // What is over stays in the table until the daily purge, but is no longer listed.
  const F::Ptr<F::Attr::AttributeTable> values = TramixDb::Instance()->Data(tableId)->Values();
  for (int row : DataUtil::LiveRows(values))
  {
    const Message message(values, row);
    // Messages dated after now are left out by the date check anyway, so only those already due
    // are tested for being over.
    if (message.Date() <= now && message.IsOver(now))
    {
      filter->AddAnd();
      filter->AddNotEqualCheck(F::Attr::Attribute(Attr::Id, message.Id()));
    }
  }
  out->Sort()->Clear();
  // Sorted on the date column, with the flag AddOrder takes as its second argument.
  out->Sort()->AddOrder(Attr::Date, true);
  out->PerformQuery();
  return out;
}

void MessageManager::RemoveExpired()
{
  const F::DateTime now = Now();
  TramixDb* db = TramixDb::Instance();
  TramixDb::Transaction transaction;
  const F::Ptr<F::Db::Dataset> data = db->Data(TableId::Messages);
  const F::Ptr<F::Attr::AttributeTable> values = data->Values();
  int removed = 0;
  for (int row = 0; row < values->NumRows(); ++row)
  {
    const Message message(values, row);
    F_ASSERT_MSG(message.IsValid(), "the message was found in the in-box");
    if (message.IsOver(now))
    {
      values->DeleteRow(row);
      ++removed;
    }
  }
  // The table is committed only when a row was removed.
  if (removed > 0)
  {
    data->CommitChanges();
  }
}

void MessageManager::MarkRead(int messageId)
{
  const Message messageRow = Message::Find(messageId);
  F_ASSERT_MSG(messageRow.IsValid(), "a message is marked read by the id of an existing message");
  if (messageRow.IsRead())
    return;
  TramixDb::Transaction transaction;
  // Reading a message also clears its urgent flag.
  messageRow.values->SetBool(Attr::Read, messageRow.rowIndex, true);
  messageRow.values->SetBool(Attr::Urgent, messageRow.rowIndex, false);
  TramixDb::Instance()->Data(TableId::Messages)->CommitChanges();
}

void MessageManager::Reply(int messageId, const F::Array<int>& chosen)
{
  const Message messageRow = Message::Find(messageId);
  F_ASSERT_MSG(messageRow.IsValid(), "a message is replied to by the id of an existing message");
  // Each message takes only its first reply; later calls return without changes.
  if (messageRow.IsReplied())
    return;
  if (!messageRow.IsRead())
    this->MarkRead(messageId);
  // Bit 0 marks the reply, option n sets bit n + 1: chosen [1] gives 1 | 4 = 5, [0, 1] gives 7,
  // and no choice gives 1.
  int bits = 1;
  for (int i = 0; i < chosen.Size(); ++i)
  {
    F_ASSERT_MSG(chosen[i] >= 0 && chosen[i] < Message::MaxReplyOptions, "state[i] < Message::MaxReplyOptions");
    bits |= 1 << (chosen[i] + 1);
  }
  {
    TramixDb::Transaction transaction;
    // The handle is looked up again after MarkRead's commit, before the reply state is written.
    const Message row = Message::Find(messageId);
    row.values->SetInt(Attr::ReplyState, row.rowIndex, bits);
    TramixDb::Instance()->Data(TableId::Messages)->CommitChanges();
  }
  // The handler runs after the reply state has been committed, outside the transaction, on a
  // freshly found handle.
  Message::Find(messageId).RunReplyHandler();
}
} // namespace Game
