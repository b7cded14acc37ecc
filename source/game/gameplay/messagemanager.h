#pragma once
// Game::MessageManager: the company's in-box. Every message is added, listed, purged, marked
// read and answered here; what a message says and what its replies do is its kind's business
// (messagekind.h). The game manager owns the one instance and opens it with the game.
#include "framework/core/ptr.h"
#include "framework/core/refcounted.h"
#include "framework/db/dataset.h"
#include "framework/time/datetime.h"
#include "framework/util/array.h"
#include "game/db/paramtext.h"

namespace Game
{
class MessageManager : public F::RefCounted
{
  F_DECLARE_CLASS(MessageManager);

public:
  MessageManager();
  /// Closes a manager that is open.
  ~MessageManager() override;

  /// Sets notifyDate to the earliest message at or after the game's now (MaxValue when none).
  /// Runs again when a game starts, to recompute it.
  void Open();
  bool IsOpen() const { return this->open; }

  /// Appends a message. A unique message first removes the unique messages of the same kind
  /// with equal parameters. Expiry MinValue means none (the message lives a month); MaxValue
  /// means never.
  void AddMessage(int kind, const DataUtil::Params& params, bool urgent, bool unique, F::DateTime date,
                  F::DateTime expiryDate);
  /// Fills the dataset of arrived messages that are not over (Message::IsOver), newest first,
  /// creating it on first use.
  F::Ptr<F::Db::Dataset> QueryMessages(F::Ptr<F::Db::Dataset>& out) const;
  /// Removes the messages that are over (Message::IsOver): the daily purge.
  void RemoveExpired();
  /// Reading ends urgency.
  void MarkRead(int messageId);
  /// Stores the reply (once; a second reply is ignored) and runs the kind's reply handler.
  void Reply(int messageId, const F::Array<int>& chosen);

  /// The earliest date of a message not yet arrived; the game clock shows the in-box alert
  /// when it reaches it and sets it back to MaxValue.
  F::DateTime notifyDate;

private:
  bool open = false;
};
} // namespace Game
