#pragma once
// Game::Message: the handle of one row of the "Messages" table. A message is stored as its kind
// and a parameter dictionary; its subject and content are written from the current texts each
// time they are read, by the callbacks of its kind (messagekinds.h).
#include "framework/core/ptr.h"
#include "framework/attr/attributetable.h"
#include "framework/time/datetime.h"
#include "framework/util/array.h"
#include "framework/util/string.h"
#include "game/db/paramtext.h"

namespace Game
{
class Message
{
public:
  /// A message offers at most two reply options, numbered 0 and 1.
  static constexpr int MaxReplyOptions = 2;
  /// The kind read from a handle without a row or from a stored kind outside 0..9.
  static constexpr int NoKind = 11;

  /// An invalid handle.
  Message() = default;
  /// The handle of the message with the id; asserts "this->IsValid()".
  explicit Message(int id);
  /// Asserts "this->IsValid()" of the copied handle.
  Message(const Message& other);
  Message& operator=(const Message& other);

  /// The handle of the row with the id, or an invalid handle.
  static Message Find(int id);

  bool IsValid() const;

  /// -1 for an invalid handle.
  int Id() const;
  /// 0..9, or NoKind.
  int Kind() const;
  DataUtil::Params Values() const;
  F::DateTime Date() const;
  bool IsRead() const;
  bool IsUrgent() const;
  bool IsUnique() const;
  bool IsReplied() const;
  /// The chosen options in ascending order; empty when none was ticked or no reply was sent.
  F::Array<int> ReplyStates() const;

  F::String Subject() const;
  F::String Content() const;
  /// False when the message has become pointless; the daily purge removes it then.
  bool IsStillValid() const;
  /// Past its expiry date at now (one without an expiry date a month after its date), or
  /// pointless: the in-box no longer lists it, and the daily purge removes it.
  bool IsOver(F::DateTime now) const;
  void RunReplyHandler() const;

  /// "%BUTTON%": where the message screen puts the reply button.
  static F::String ButtonPlaceholder();
  /// "%CHECK_n%": where the message screen puts the check box of option n.
  static F::String CheckPlaceholder(int n);

private:
  Message(const F::Ptr<F::Attr::AttributeTable>& values, int rowIndex);
  /// Builds the subject or content through one of the kind's builders.
  F::String Build(bool content) const;

  F::Ptr<F::Attr::AttributeTable> values;
  int rowIndex = -1;

  friend class MessageManager;
};
} // namespace Game
