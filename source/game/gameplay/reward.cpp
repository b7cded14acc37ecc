// Rewards: the reward handle over its two rows, and the reward manager's purchases, sales,
// monthly income and direct state changes.
#include "game/gameplay/reward.h"

#include "framework/core/debug.h"
#include "framework/db/command.h"
#include "framework/db/sqlite/sqlitefactory.h"
#include "framework/util/dictionary.h"
#include "game/db/gamecolumns.h"
#include "game/db/paramtext.h"
#include "game/db/tramixdb.h"
#include "game/gameplay/company.h"
#include "game/gameplay/messagekind.h"
#include "game/gameplay/messagemanager.h"
#include "game/gameplay/session.h"
#include "game/gameplay/types.h"
#include "game/localization/loca.h"
#include "game/localization/stringid.h"

#include <cmath>

namespace Game
{
// Registers RewardManager with the framework's class system under its name and four-character
// code, with F::RefCounted as its base.
F_IMPLEMENT_CLASS(Game::RewardManager, "RewardManager", "TRWM", F::RefCounted);

namespace
{
/// A row that exists and is not deleted.
bool IsLive(const TableRow& row)
{
  // A row that was not found has no Id column, so every accessor of Reward falls back to its empty
  // value for it.
  return row.HasColumn(Attr::Id);
}

TableRow FindRow(TableId table, int id)
{
  return TramixDb::Instance()->FindTableRow(table, id);
}

F::String Money(float amount)
{
  // Goes through the localization singleton, so the amounts in a reward message follow its
  // currency format.
  return Loca::Instance()->FormatCurrency(amount);
}
} // namespace

Reward::Reward(const RewardManager& manager, int id)
{
  // A closed manager leaves both rows empty: HasData is false, Unlocked is false, and the
  // accessors answer -1, an empty string or 0.
  if (!manager.IsOpen())
    return;
  this->reward = FindRow(TableId::Rewards, id);
  // The state row is looked up by the reward's own id, which works because Open writes each
  // reward's Id into its state row.
  this->state = FindRow(TableId::RewardsState, id);
}

bool Reward::HasData() const
{
  return IsLive(this->reward);
}

int Reward::Id() const
{
  return this->HasData() ? this->reward.GetInt(Attr::Id) : -1;
}

int Reward::TypeId() const
{
  return this->HasData() ? this->reward.GetInt(Attr::TypeId) : -1;
}

const F::String& Reward::Name() const
{
  // A function-level static, so the returned reference stays valid when there is no data.
  static const F::String none;
  return this->HasData() ? this->reward.GetString(Attr::Name) : none;
}

const F::String& Reward::Subject() const
{
  static const F::String none;
  return this->HasData() ? this->reward.GetString(Attr::Subject) : none;
}

const F::String& Reward::Desc() const
{
  static const F::String none;
  return this->HasData() ? this->reward.GetString(Attr::Desc) : none;
}

float Reward::Value() const
{
  return this->HasData() ? this->reward.GetFloat(Attr::Value) : 0.0f;
}

float Reward::IncomeChange() const
{
  return this->HasData() ? this->reward.GetFloat(Attr::IncomeChange) : 0.0f;
}

float Reward::Yield() const
{
  return this->HasData() ? this->reward.GetFloat(Attr::Yield) : 0.0f;
}

bool Reward::Unlocked() const
{
  // A reward without a live state row counts as locked, even when its "Rewards" row exists.
  return IsLive(this->state) && this->state.GetBool(Attr::Flag);
}

float Reward::SaleValue() const
{
  if (!this->HasData())
    return 0.0f;
  const float factor = this->reward.GetFloat(Attr::SellingFactor);
  // A factor of 0 or below means the reward cannot be sold. For example, Value 10000 with factor
  // 0.6 gives 6000; with factor 0 it gives 0, which makes IsSellable false.
  return factor > 0.0f ? this->Value() * factor : 0.0f;
}

bool Reward::CanAfford() const
{
  // Only buyable rewards can be afforded, and a price equal to the private account is enough,
  // because the test is <=.
  return this->TypeId() == TypeBuyable && this->Value() <= CurrentSession().GetCompany().PrivateAccount();
}

bool Reward::IsSellable() const
{
  return this->TypeId() == TypeBuyable && this->SaleValue() > 0.0f;
}

int Reward::UnlockId() const
{
  const int id = this->HasData() ? this->reward.GetInt(Attr::UnlockId) : 0;
  // An UnlockId of 0 or below in the data means no follow-up, which is reported as -1.
  return id > 0 ? id : -1;
}

ClientCategoryIdList Reward::ClientCategoryIds() const
{
  ClientCategoryIdList ids;
  if (this->HasData())
    ids.Decode(this->reward.GetString(Attr::ClientCategoryIdList));
  return ids;
}

F::DateTime Reward::UnlockDate() const
{
  return this->Unlocked() ? this->state.GetDateTime(Attr::Date) : F::DateTime::MaxValue;
}

F::String Reward::MessageText() const
{
  if (!this->HasData())
    return F::String();
  F::String text = this->reward.GetString(Attr::Message);
  text.Replace("${value}", Money(this->Value()));
  text.Replace("${sell_value}", Money(this->SaleValue()));
  // The income is filled in without its sign, so -300 and 300 read the same in the text.
  text.Replace("${income}", Money(std::fabs(this->IncomeChange())));
  // German style: "2,5 %", a decimal comma and a non-breaking space before the sign.
  F::String yield = F::String::FromFormat("%g", static_cast<double>(this->Yield()));
  yield.ReplaceChar(u'.', u',');
  yield.Append(u"\u00A0%");
  text.Replace("${yield}", yield);
  return text;
}

bool Reward::SetUnlocked(bool unlocked) const
{
  // Nothing is written when the flag already has the wanted value, so a second unlock keeps the
  // first unlock date.
  if (!this->HasData() || !IsLive(this->state) || this->state.GetBool(Attr::Flag) == unlocked)
    return false;
  TramixDb::Transaction transaction;
  this->state.SetBool(Attr::Flag, unlocked);
  // Locking resets the date to MinValue; UnlockDate reports MaxValue for a locked reward anyway.
  this->state.SetDateTime(Attr::Date, unlocked ? Now() : F::DateTime::MinValue);
  TramixDb::Instance()->Data(TableId::RewardsState)->CommitChanges();
  return true;
}

RewardManager::RewardManager() = default;

RewardManager::~RewardManager()
{
  this->open = false;
}

void RewardManager::Open()
{
  // The state rows are filled in inside a transaction, and the table is requeried afterwards.
  F_ASSERT_MSG(!this->IsOpen(), "the rewards are opened once");
  // Each state row carries its reward's Id, written here rather than left to the database's
  // numbering, so that a game whose state rows have gaps still pairs every reward with its own.
  TramixDb* db = TramixDb::Instance();
  {
    TramixDb::Transaction transaction;
    // Copies TypeId from the fixed "const" schema and writes Flag 0, so every new state row starts
    // locked.
    const F::String sql("INSERT INTO main.Rewards_State (Id, TypeId, Flag) SELECT r.Id, r.TypeId, 0 "
                        "FROM const.Rewards r WHERE r.Id NOT IN (SELECT Id FROM main.Rewards_State) ORDER BY r.Id");
    const F::Ptr<F::Db::Command> cmd = F::Db::DbFactory::Instance()->CreateCommand();
    // When compiling fails, Execute is not called, and the database's error text goes into the
    // message.
    if (!cmd->Compile(db->GetDatabase(), sql, F::Ptr<F::Db::ValueTable>()) || !cmd->Execute())
      F::Error("RewardManager::Open: cannot add the reward states: %s\n", db->GetDatabase()->GetError().AsCharPtr());
  }
  // The cached state table is reloaded so that FindRow sees the rows just inserted; open is set
  // only after that.
  db->Requery(TableId::RewardsState);
  this->open = true;
}

void RewardManager::Close()
{
  F_ASSERT_MSG(this->IsOpen(), "only open rewards close");
  this->open = false;
}

F::Ptr<F::Db::Dataset> RewardManager::QueryStates(int mode) const
{
  // For a mode outside Locked to All, or a closed manager, this returns a null pointer; StateIds
  // turns that into an empty list.
  if (!this->IsOpen() || mode < Locked || mode > All)
    return F::Ptr<F::Db::Dataset>();
  F::Ptr<F::Db::Dataset> states = TramixDb::Instance()->CreateDataset(TableId::RewardsState);
  states->AddColumn(Attr::Id);
  // Locked filters Flag == false and Unlocked filters Flag == true; All adds no filter.
  if (mode != All)
    states->Filter()->AddEqualCheck(F::Attr::Attribute(Attr::Flag, mode != Locked));
  return states;
}

namespace
{
F::Array<int> StateIds(const F::Ptr<F::Db::Dataset>& states)
{
  F::Array<int> ids;
  if (!states.IsValid())
    return ids;
  // The sort is cleared first, so a dataset queried again does not pile up sort orders.
  states->Sort()->Clear();
  states->Sort()->AddOrder(Attr::Id, false);
  states->PerformQuery();
  const F::Ptr<F::Attr::AttributeTable> values = states->Values();
  for (int row = 0; row < values->NumRows(); ++row)
    ids.Append(values->GetInt(Attr::Id, row));
  return ids;
}
} // namespace

F::Array<int> RewardManager::RewardIds() const
{
  return StateIds(this->QueryStates(All));
}

F::Array<int> RewardManager::UnlockedRewardIds() const
{
  return StateIds(this->QueryStates(Unlocked));
}

void RewardManager::UnlockAndApply(const Reward& reward)
{
  F_ASSERT_MSG(reward.HasData() && !reward.Unlocked(), "a reward is unlocked once, and only a known one");
  Session& session = CurrentSession();
  TramixDb::Transaction transaction;
  // Writes and commits the state row before any charge or effect is applied.
  reward.SetUnlocked(true);
  if (reward.TypeId() == Reward::TypeBuyable)
  {
    session.GetCompany().AddToPrivateAccount(-reward.Value());
  }
  else if (reward.TypeId() == Reward::TypeBusiness)
  {
    // A business change overwrites the yield and client categories held in the Globals row,
    // replacing any earlier business change.
    const TableRow globals = session.GlobalsRow();
    globals.SetFloat(Attr::Yield, reward.Yield());
    globals.SetString(Attr::ClientCategoryIdList, reward.ClientCategoryIds().ToIdString());
  }
  DataUtil::Params params;
  DataUtil::SetIntParam(params, "id", reward.Id());
  session.GetMessageManager()->AddMessage(MessageKind::Reward, params, true, true, Now(),
                                          F::DateTime::MaxValue);
}

bool RewardManager::BuyReward(int id)
{
  const Reward reward(*this, id);
  if (!reward.HasData() || reward.Unlocked() || !reward.CanAfford())
    return false;
  // The follow-up is checked before anything changes, so that a purchase is whole or not at all.
  const int followId = reward.UnlockId();
  const Reward follow(*this, followId);
  // A follow-up id that names no known reward refuses the whole purchase, with a warning, before
  // anything is written.
  if (followId != -1 && !follow.HasData())
  {
    F::Warning("reward %d names the unknown follow-up %d; not bought\n", id, followId);
    return false;
  }
  // One transaction covers both unlocks, so the reward and its follow-up are written together.
  TramixDb::Transaction transaction;
  this->UnlockAndApply(reward);
  // A follow-up that is already unlocked is not charged or announced again; this also avoids the
  // assertion in UnlockAndApply.
  if (followId != -1 && !follow.Unlocked())
    this->UnlockAndApply(follow);
  return true;
}

bool RewardManager::SellReward(int id)
{
  const Reward reward(*this, id);
  if (!reward.HasData() || !reward.Unlocked() || !reward.IsSellable())
    return false;
  TramixDb::Transaction transaction;
  // Selling only clears the flag; the sale value is queued as a cash transfer for the company
  // account with the reward's id, not added to the private account.
  reward.SetUnlocked(false);
  DataUtil::Params params;
  DataUtil::SetIntParam(params, "reward_id", id);
  CurrentSession().QueueCashTransfer(reward.SaleValue(), AccRewardSale, params, F::DateTime::MinValue);
  return true;
}

void RewardManager::BookMonthlyIncome()
{
  // A closed manager books no income.
  if (!this->IsOpen())
    return;
  TramixDb::Transaction transaction;
  Company& company = CurrentSession().GetCompany();
  const F::Array<int> ids = this->UnlockedRewardIds();
  for (int i = 0; i < ids.Size(); ++i)
  {
    const float income = Reward(*this, ids[i]).IncomeChange();
    // Income may be negative, which lowers the private account; rewards with no income are
    // skipped.
    if (income != 0.0f)
      company.AddToPrivateAccount(income);
  }
}

void RewardManager::LockReward(int id)
{
  // Sets the flag with no charge, effect or message, and does nothing on a closed manager or an
  // unknown id.
  if (this->IsOpen())
    Reward(*this, id).SetUnlocked(false);
}

void RewardManager::UnlockReward(int id)
{
  if (this->IsOpen())
    Reward(*this, id).SetUnlocked(true);
}
} // namespace Game
