// Game::Message: reading one message row and building its texts through its kind.
#include "game/gameplay/message.h"

#include "framework/core/debug.h"
#include "game/db/datautil.h"
#include "game/db/gamecolumns.h"
#include "game/db/tramixdb.h"
#include "game/gameplay/messagekind.h"

namespace Game
{
// Stores the table and row without checking them; IsValid judges them later.
Message::Message(const F::Ptr<F::Attr::AttributeTable>& values, int rowIndex) : values(values), rowIndex(rowIndex) {}

// An unknown id leaves an invalid handle once the assert has fired.
Message::Message(int id) : Message(Find(id))
{
  F_ASSERT_MSG(this->IsValid(), "a message handle names a row of the in-box");
}

// Copying and assigning assert that the source names a live row. Only the row-taking constructors
// and Find build handles without that check.
Message::Message(const Message& other) : values(other.values), rowIndex(other.rowIndex)
{
  F_ASSERT_MSG(this->IsValid(), "a copied message handle names a row of the in-box");
}

Message& Message::operator=(const Message& other)
{
  this->values = other.values;
  this->rowIndex = other.rowIndex;
  F_ASSERT_MSG(this->IsValid(), "an assigned message handle names a row of the in-box");
  return *this;
}

Message Message::Find(int id)
{
  const TableRow row = TramixDb::Instance()->FindTableRow(TableId::Messages, id);
  // A negative row index means no message has the id, which yields a default handle.
  return row.RowIndex() >= 0 ? Message(row.Values(), row.RowIndex()) : Message();
}

bool Message::IsValid() const
{
  // Rows can be marked deleted in place, so an index within range is not enough to be valid.
  return this->values.IsValid() && this->rowIndex >= 0 && this->rowIndex < this->values->NumRows() &&
         !this->values->IsRowDeleted(this->rowIndex);
}

int Message::Id() const
{
  return this->IsValid() ? this->values->GetInt(Attr::Id, this->rowIndex) : -1;
}

int Message::Kind() const
{
  if (!this->IsValid())
    return NoKind;
  const int kind = this->values->GetInt(Attr::TypeId, this->rowIndex);
  // Type ids outside 0..Count-1 become NoKind. The kind-driven methods below do nothing for kinds
  // from Count upward.
  return kind >= 0 && kind < MessageKind::Count ? kind : NoKind;
}

DataUtil::Params Message::Values() const
{
  F_ASSERT_MSG(this->IsValid(), "a message is read from a row of the in-box");
  // The parameters are decoded from ValueList anew on every call.
  return DataUtil::DecodeParams(this->values->GetString(Attr::ValueList, this->rowIndex));
}

F::DateTime Message::Date() const
{
  F_ASSERT_MSG(this->IsValid(), "a message is read from a row of the in-box");
  return this->values->GetDateTime(Attr::Date, this->rowIndex);
}

bool Message::IsRead() const
{
  F_ASSERT_MSG(this->IsValid(), "a message is read from a row of the in-box");
  return this->values->GetBool(Attr::Read, this->rowIndex);
}

bool Message::IsUrgent() const
{
  F_ASSERT_MSG(this->IsValid(), "a message is read from a row of the in-box");
  return this->values->GetBool(Attr::Urgent, this->rowIndex);
}

bool Message::IsUnique() const
{
  F_ASSERT_MSG(this->IsValid(), "a message is read from a row of the in-box");
  return this->values->GetBool(Attr::Unique, this->rowIndex);
}

bool Message::IsReplied() const
{
  F_ASSERT_MSG(this->IsValid(), "a message is read from a row of the in-box");
  return this->values->GetInt(Attr::ReplyState, this->rowIndex) != 0;
}

F::Array<int> Message::ReplyStates() const
{
  F::Array<int> chosen;
  if (!this->IsValid())
    return chosen;
  // Bit 0 of ReplyState is skipped, and the option bits start at bit 1. For example, ReplyState 11
  // (binary 1011) shifts to 101, giving options 0 and 2.
  const int bits = this->values->GetInt(Attr::ReplyState, this->rowIndex) >> 1;
  for (int n = 0; n < MaxReplyOptions; ++n)
  {
    if ((bits & (1 << n)) != 0)
      chosen.Append(n);
  }
  return chosen;
}

F::String Message::Build(bool content) const
{
  const int kind = this->Kind();
  if (kind >= MessageKind::Count)
    return F::String();
  const MessageKindCallbacks& callbacks = MessageKindCallbacks::Table[kind];
  // The kind's builder writes text with placeholders and fills the replacements from the decoded
  // values. ExpandParams then substitutes them, and a missing builder gives an empty string.
  const MessageKindCallbacks::Builder builder = content ? callbacks.content : callbacks.subject;
  if (builder == nullptr)
    return F::String();
  F::String text;
  DataUtil::Params replacements;
  builder(this->Values(), text, replacements);
  return DataUtil::ExpandParams(text, replacements);
}

F::String Message::Subject() const
{
  return this->Build(false);
}

F::String Message::Content() const
{
  return this->Build(true);
}

bool Message::IsStillValid() const
{
  const int kind = this->Kind();
  if (kind >= MessageKind::Count)
    return false;
  const MessageKindCallbacks::StillValid check = MessageKindCallbacks::Table[kind].stillValid;
  // A kind without a check never makes its messages invalid; the check sees the values and whether
  // the message has been replied to.
  return check == nullptr || check(this->Values(), this->IsReplied());
}

bool Message::IsOver(F::DateTime now) const
{
  const F::DateTime expiry = this->values->GetDateTime(Attr::ExpiryDate, this->rowIndex);
  // A MinValue expiry means the message has no expiry date, so it is over once its date lies a
  // month or more before now.
  const bool expired = expiry == F::DateTime::MinValue ? this->Date() <= now.AddMonths(-1) : now >= expiry;
  return expired || !this->IsStillValid();
}

void Message::RunReplyHandler() const
{
  const int kind = this->Kind();
  if (kind >= MessageKind::Count)
    return;
  const MessageKindCallbacks::ReplyHandler handler = MessageKindCallbacks::Table[kind].reply;
  if (handler != nullptr)
    handler(this->Values(), this->ReplyStates());
}

F::String Message::ButtonPlaceholder()
{
  return "%BUTTON%";
}

F::String Message::CheckPlaceholder(int n)
{
  // CheckPlaceholder(2) gives "%CHECK_2%"; an n outside 0..MaxReplyOptions-1 asserts but is still
  // formatted.
  F_ASSERT_MSG((n >= 0) && (n < MaxReplyOptions), "a reply option lies within the options a message offers");
  return "%CHECK_" + F::String::FromFormat("%d", n) + "%";
}
} // namespace Game
