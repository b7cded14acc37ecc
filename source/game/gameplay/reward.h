#pragma once
// Rewards: things the owner buys from the private account. The list of rewards is fixed game
// data (table "Rewards"); the game keeps per reward whether it is unlocked and since when
// (table "Rewards_State", one row per reward with the reward's Id). An unlocked reward may
// change the private account every month, can be sold into the company account when it has a
// sale value, and may unlock a follow-up at once. A business change (type 1) sets the job
// yield and the client categories of the Globals row, which the offer generator reads.
#include "framework/core/ptr.h"
#include "framework/core/refcounted.h"
#include "framework/db/dataset.h"
#include "framework/time/datetime.h"
#include "framework/util/array.h"
#include "game/db/idlist.h"
#include "game/db/tablerow.h"

namespace Game
{
class RewardManager;

/// The client categories a business change unlocks, as the Globals row holds them.
using ClientCategoryIdList = IdList<3>;

/// The handle of one reward: its "Rewards" row and its "Rewards_State" row. Both are empty
/// when the manager is closed or the id is unknown.
class Reward
{
public:
  /// The rewards that can be bought and sold; any other type can only be unlocked.
  static constexpr int TypeBuyable = 0;
  /// A business change: new yield and client categories.
  static constexpr int TypeBusiness = 1;

  Reward(const RewardManager& manager, int id);

  /// The "Rewards" row is valid.
  bool HasData() const;
  int Id() const;
  int TypeId() const;
  const F::String& Name() const;
  const F::String& Subject() const;
  /// What the reward is, for the gallery's tooltip.
  const F::String& Desc() const;
  /// The price, paid from the private account.
  float Value() const;
  /// The amount the private account changes by every month while unlocked; may be negative.
  float IncomeChange() const;
  /// For a business change: the new payment yield of job offers in percent.
  float Yield() const;
  bool Unlocked() const;
  /// Value × SellingFactor, 0 when it cannot be sold.
  float SaleValue() const;
  /// A buyable reward whose price the private account covers.
  bool CanAfford() const;
  bool IsSellable() const;
  /// The follow-up unlocked together with this reward, -1 for none.
  int UnlockId() const;
  ClientCategoryIdList ClientCategoryIds() const;
  /// When it was unlocked; MaxValue while locked.
  F::DateTime UnlockDate() const;
  /// The reward message with its price, sale value, income (without sign) and yield filled in.
  F::String MessageText() const;

  /// Locks or unlocks the state row and commits it; false when nothing changed (no data, or
  /// already in that state).
  bool SetUnlocked(bool unlocked) const;

private:
  TableRow reward;
  TableRow state;
};

/// The reward state of the open game. The game manager owns the one instance, opens it with the
/// game database and closes it at the end of the game.
class RewardManager : public F::RefCounted
{
  F_DECLARE_CLASS(RewardManager);

public:
  /// The rows QueryStates selects.
  enum StateMode
  {
    Locked = 0,
    Unlocked = 1,
    All = 2
  };

  RewardManager();
  /// Closes a manager that is open.
  ~RewardManager() override;

  /// Gives every reward without a state row one, locked, with the reward's Id; existing state
  /// rows are not touched. Asserts "!this->IsOpen()".
  void Open();
  /// Asserts "this->IsOpen()".
  void Close();
  bool IsOpen() const { return this->open; }

  /// The ids of all rewards, ascending.
  F::Array<int> RewardIds() const;
  /// The ids of the unlocked rewards, ascending.
  F::Array<int> UnlockedRewardIds() const;
  /// A new, unqueried dataset on "Rewards_State" with the Id column, filtered by the mode; null
  /// for another mode or a closed manager.
  F::Ptr<F::Db::Dataset> QueryStates(int mode) const;

  /// Buys a reward that is known, locked and affordable, and unlocks its follow-up with it;
  /// false (nothing changed) otherwise, also when the follow-up is unknown.
  bool BuyReward(int id);
  /// Sells an unlocked, sellable reward into the company account; false (nothing changed)
  /// otherwise.
  bool SellReward(int id);
  /// The month's income of the unlocked rewards into the private account.
  void BookMonthlyIncome();

  /// Set the state directly, without payment, effects or message.
  void LockReward(int id);
  void UnlockReward(int id);

  /// Unlocks a known, locked reward, charges or applies it and sends its message: the common
  /// step of buying and of follow-ups.
  void UnlockAndApply(const Reward& reward);

private:
  bool open = false;
};
} // namespace Game
