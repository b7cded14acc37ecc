#pragma once
// Game::CashTransferQueue: the transfers of money booked for a later date, kept in date order
// until the game clock reaches them. Every transfer, due now or later, is a row of
// "CashTransfers"; the queue holds only those still ahead, and is rebuilt from the rows when a
// savegame is loaded. The game manager owns the one queue.
#include "framework/math/random.h"
#include "framework/time/datetime.h"
#include "framework/util/array.h"
#include "game/db/paramtext.h"

class StringId;

namespace Game
{
class Company;

/// A transfer booked for a later date: its CashTransfers row, date and amount.
struct CashTransfer
{
  int id = -1;
  F::DateTime date;
  float amount = 0.0f;
};

class CashTransferQueue
{
public:
  /// Age in days after which booked transfers are purged from the rows.
  static constexpr int KeepDays = 90;

  /// The queue books into the company's account.
  explicit CashTransferQueue(Company& company) : company(company) {}
  CashTransferQueue(const CashTransferQueue&) = delete;
  CashTransferQueue& operator=(const CashTransferQueue&) = delete;

  /// Writes the transfer's row and books it now, or keeps it for its date when that lies after
  /// now, moved into working hours (an early hour drawn from random). MinValue means now.
  /// Returns the date the row carries, the one a message about the payment names.
  F::DateTime Queue(float amount, const StringId& kind, const DataUtil::Params& params, F::DateTime date,
                    F::DateTime now, F::Math::Random& random);
  /// Queues the rows of the open game database whose date lies after now.
  void Load(F::DateTime now);
  void Clear() { this->transfers.Clear(); }
  /// Books every transfer whose date has come.
  void BookDue(F::DateTime now);
  /// Deletes the rows older than KeepDays.
  void PurgeOld(F::DateTime now);
  /// The transfers waiting for their date, earliest first.
  const F::Array<CashTransfer>& Transfers() const { return this->transfers; }

private:
  /// Puts a transfer into the queue at the place of its date.
  void Insert(const CashTransfer& transfer);

  Company& company;
  F::Array<CashTransfer> transfers;
};
} // namespace Game
