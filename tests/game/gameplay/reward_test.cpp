// Rewards: the state rows a game gets, buying (with follow-ups and business changes), selling,
// the monthly income, the message text and the direct lock and unlock.
#include "game/db/datautil.h"
#include "game/db/liverows.h"
#include "game/db/paramtext.h"
#include "game/gameplay/headlesstest.h"
#include "game/gameplay/messagekind.h"
#include "game/gameplay/reward.h"
#include "game/localization/loca.h"

#include <algorithm>
#include <string>
#include <vector>

namespace
{
using Game::Reward;
using Game::RewardManager;

/// The figures a test gives a reward; the other columns keep the shipped values.
struct RewardData
{
  // Fields are listed in the order the brace lists in the tests fill them: type, price, selling
  // factor, monthly income, follow-up id, yield and categories. Fields left out keep these
  // defaults, so {Reward::TypeBuyable, 1000.0f} is a buyable reward with no sale value, income or
  // follow-up.
  int typeId = Reward::TypeBuyable;
  float value = 0.0f;
  float sellingFactor = 0.0f;
  float incomeChange = 0.0f;
  // The id of the follow-up reward that buying this one unlocks. TheGettersReadTheRewardsFigures
  // shows 0 and -3 both reading back as UnlockId() -1.
  int unlockId = 0;
  float yield = 0.0f;
  // A semicolon-terminated list of client category ids, such as "0;1;". It is only read for
  // business rewards, whose list replaces the global one.
  const char* categories = "";
};

// Each test starts from a fresh headless game. Set rewrites a reward's figures in the loaded data,
// not its state row, so a reward unlocked earlier in the same test stays unlocked until it is
// relocked.
class Rewards : public TestSupport::HeadlessTest
{
public:
  // Hides the base Manager(), which returns the game manager. Helpers that need the globals row or
  // Now() call HeadlessTest::Manager() explicitly.
  RewardManager& Manager() { return *HeadlessTest::Manager().GetRewardManager(); }

  /// Rewrites a reward row in the loaded game data, so that a test states its own figures.
  static void Set(int id, const RewardData& data)
  {
    // A row that was not found has no Id column. That is the existence check here, and the tests
    // use the same check for deleted state rows.
    const TableRow row = TramixDb::Instance()->FindTableRow(TableId::Rewards, id);
    ASSERT_TRUE(row.HasColumn(Attr::Id)) << id;
    row.SetInt(Attr::TypeId, data.typeId);
    row.SetFloat(Attr::Value, data.value);
    row.SetFloat(Attr::SellingFactor, data.sellingFactor);
    row.SetFloat(Attr::IncomeChange, data.incomeChange);
    row.SetInt(Attr::UnlockId, data.unlockId);
    row.SetFloat(Attr::Yield, data.yield);
    row.SetString(Attr::ClientCategoryIdList, data.categories);
  }

  // Copies into a std::vector so gtest can compare it with a literal list and print the ids when a
  // check fails.
  static std::vector<int> Vector(const F::Array<int>& array) { return std::vector<int>(array.begin(), array.end()); }

  // The state row of a reward has the reward's own id, as
  // ANewGameHasOneLockedStateRowPerRewardWithTheRewardsId requires.
  static TableRow StateRow(int id) { return TramixDb::Instance()->FindTableRow(TableId::RewardsState, id); }

  /// The reward ids of the reward messages in the in-box, in table order.
  static std::vector<int> RewardMessages()
  {
    std::vector<int> ids;
    // Only live rows count, so a deleted message drops out. The reward id is read from the "id"
    // parameter in the message's value list, and a row without one yields -1.
    const F::Ptr<F::Attr::AttributeTable> values = TramixDb::Instance()->Data(TableId::Messages)->Values();
    for (int row : DataUtil::LiveRows(values))
    {
      if (values->GetInt(Attr::TypeId, row) == Game::MessageKind::Reward)
        ids.push_back(DataUtil::GetIntParam(DataUtil::DecodeParams(values->GetString(Attr::ValueList, row)), "id", -1));
    }
    return ids;
  }

  // Both figures are held in the globals row, which a business change rewrites.
  float Yield() { return HeadlessTest::Manager().GlobalsRow().GetFloat(Attr::Yield); }
  std::string Categories()
  {
    return HeadlessTest::Manager().GlobalsRow().GetString(Attr::ClientCategoryIdList).AsCharPtr();
  }

  /// The figures a refused operation must leave as they were.
  struct Snapshot
  {
    // The company account and the private account are kept apart. Buying and monthly income move
    // the private account, while selling moves the company account.
    float account;
    float privateAccount;
    std::vector<int> unlocked;
    std::vector<int> messages;
    std::string categories;
    float yield;
    // Only the number of transfers is compared, which is enough to see that no booking was added.
    size_t transfers;
    // Floats are compared exactly, because a refused operation must leave every figure untouched,
    // not merely close. The tests check this with EXPECT_TRUE, since the struct has no printer.
    bool operator==(const Snapshot& o) const
    {
      return account == o.account && privateAccount == o.privateAccount && unlocked == o.unlocked &&
             messages == o.messages && categories == o.categories && yield == o.yield && transfers == o.transfers;
    }
  };
  Snapshot Take()
  {
    return {Company().Account(), Company().PrivateAccount(), Vector(Manager().UnlockedRewardIds()), RewardMessages(),
            Categories(), Yield(), Transfers().size()};
  }

  // The last of the live reward ids, so the gap test also covers a reward at the end of the table.
  int LastRewardId() { return LiveIds(TableId::Rewards).back(); }

  /// Two unlocked rewards with incomes of 500 and -200, and a locked one of 1000.
  void UnlockIncomes()
  {
    // The two unlocked incomes net +300 a month (500 - 200). Reward 5 stays locked, so its 1000
    // must not appear in any booking.
    Set(3, {Reward::TypeBuyable, 1000.0f, 0.0f, 500.0f});
    Set(4, {Reward::TypeBuyable, 1000.0f, 0.0f, -200.0f});
    Set(5, {Reward::TypeBuyable, 1000.0f, 0.0f, 1000.0f});
    Manager().UnlockReward(3);
    Manager().UnlockReward(4);
  }
};

TEST_F(Rewards, ANewGameHasOneLockedStateRowPerRewardWithTheRewardsId)
{
  const std::vector<int> rewardIds = LiveIds(TableId::Rewards);
  ASSERT_FALSE(rewardIds.empty());
  EXPECT_EQ(LiveIds(TableId::RewardsState), rewardIds);
  EXPECT_EQ(Vector(Manager().RewardIds()), rewardIds);
  EXPECT_TRUE(Manager().UnlockedRewardIds().IsEmpty());
  for (int id : rewardIds)
  {
    const Reward reward(Manager(), id);
    EXPECT_TRUE(reward.HasData()) << id;
    EXPECT_FALSE(reward.Unlocked()) << id;
    EXPECT_EQ(reward.UnlockDate(), F::DateTime::MaxValue) << id;
    // The state row carries its reward's type, so a state query can tell buyable rewards from
    // business rewards without reading the reward table.
    EXPECT_EQ(StateRow(id).GetInt(Attr::TypeId), reward.TypeId()) << id;
  }
}

TEST_F(Rewards, QueryStatesSelectsByModeAndGivesNothingForAnotherMode)
{
  Manager().UnlockReward(3);
  Manager().UnlockReward(5);
  const int count = static_cast<int>(LiveIds(TableId::Rewards).size());
  // With rewards 3 and 5 unlocked, Locked returns all rows but those 2, Unlocked returns exactly
  // 2, and All returns every row.
  const struct
  {
    int mode;
    int rows;
  } cases[] = {{RewardManager::Locked, count - 2}, {RewardManager::Unlocked, 2}, {RewardManager::All, count}};
  for (const auto& c : cases)
  {
    const F::Ptr<F::Db::Dataset> states = Manager().QueryStates(c.mode);
    ASSERT_TRUE(states.IsValid()) << c.mode;
    // The dataset has no rows until its query runs.
    states->PerformQuery();
    EXPECT_EQ(states->Values()->NumRows(), c.rows) << c.mode;
  }
  // Mode values outside the known modes give an invalid dataset rather than an empty one.
  EXPECT_FALSE(Manager().QueryStates(3).IsValid());
  EXPECT_FALSE(Manager().QueryStates(-1).IsValid());
  // Locking and unlocking through the manager leaves the list in ascending id order, however the
  // calls were ordered.
  EXPECT_EQ(Vector(Manager().UnlockedRewardIds()), (std::vector<int>{3, 5}));
}

TEST_F(Rewards, OpeningAGameGivesEveryRewardWithoutStateItsOwnRowAndKeepsTheOthers)
{
  // State rows with a gap: the state of reward 2 and of the last reward are missing, as in a game
  // started before those rewards were shipped. Each must come back under its own reward's id.
  const int last = LastRewardId();
  Manager().UnlockReward(4);
  const F::DateTime unlocked = Reward(Manager(), 4).UnlockDate();
  {
    // The deletions are committed inside a transaction scope. The table is then requeried so that
    // the deleted rows are really gone before the save.
    TramixDb::Transaction transaction;
    StateRow(2).DeleteRow();
    StateRow(last).DeleteRow();
    TramixDb::Instance()->Data(TableId::RewardsState)->CommitChanges();
  }
  TramixDb::Instance()->Requery(TableId::RewardsState);
  ASSERT_FALSE(StateRow(2).HasColumn(Attr::Id));
  ASSERT_TRUE(game->Save(Uri("gap.sav")));
  // The old game is destroyed before a new one is created from the same options, so only the save
  // file carries state across.
  game.reset();

  game = std::make_unique<Headless::HeadlessGame>(options);
  ASSERT_TRUE(game->LoadGame(Uri("gap.sav")));
  EXPECT_EQ(LiveIds(TableId::RewardsState), LiveIds(TableId::Rewards));
  for (int id : {2, last})
  {
    EXPECT_TRUE(StateRow(id).HasColumn(Attr::Id)) << id;
    EXPECT_FALSE(Reward(Manager(), id).Unlocked()) << id;
    // A restored state row is locked and has the minimum date. This is the same mark that locking
    // and selling leave.
    EXPECT_EQ(StateRow(id).GetDateTime(Attr::Date), F::DateTime::MinValue) << id;
  }
  EXPECT_EQ(Vector(Manager().UnlockedRewardIds()), std::vector<int>{4});
  // The repair must not touch existing rows: reward 4 keeps both its unlock and its original date.
  EXPECT_EQ(Reward(Manager(), 4).UnlockDate(), unlocked);

  // With a row for every reward, opening again changes nothing.
  ASSERT_TRUE(game->Save(Uri("whole.sav")));
  game.reset();
  game = std::make_unique<Headless::HeadlessGame>(options);
  ASSERT_TRUE(game->LoadGame(Uri("whole.sav")));
  EXPECT_EQ(LiveIds(TableId::RewardsState), LiveIds(TableId::Rewards));
  EXPECT_EQ(Vector(Manager().UnlockedRewardIds()), std::vector<int>{4});
  EXPECT_EQ(Reward(Manager(), 4).UnlockDate(), unlocked);
}

TEST_F(Rewards, BuyingNeedsThePriceInThePrivateAccountToTheCent)
{
  Set(3, {Reward::TypeBuyable, 10000.0f, 0.6f, -250.0f});
  // One cent short of the 10000 price, which must be refused with no change at all.
  Company().SetPrivateAccount(9999.99f);
  const Snapshot before = Take();
  EXPECT_FALSE(Reward(Manager(), 3).CanAfford());
  EXPECT_FALSE(Manager().BuyReward(3));
  EXPECT_TRUE(Take() == before);

  Company().SetPrivateAccount(10000.0f);
  EXPECT_TRUE(Reward(Manager(), 3).CanAfford());
  EXPECT_TRUE(Manager().BuyReward(3));
  // The price leaves the private account down to exactly zero, and the company account does not
  // move.
  EXPECT_FLOAT_EQ(Company().PrivateAccount(), 0.0f);
  EXPECT_FLOAT_EQ(Company().Account(), before.account);
  const Reward bought(Manager(), 3);
  EXPECT_TRUE(bought.Unlocked());
  EXPECT_EQ(bought.UnlockDate(), HeadlessTest::Manager().Now());
  EXPECT_EQ(RewardMessages(), std::vector<int>{3});

  // Bought once: a second purchase is refused.
  Company().SetPrivateAccount(50000.0f);
  // The purchase is refused even with ample money, and nothing is charged.
  EXPECT_FALSE(Manager().BuyReward(3));
  EXPECT_FLOAT_EQ(Company().PrivateAccount(), 50000.0f);
  EXPECT_FALSE(Manager().BuyReward(987654));
}

TEST_F(Rewards, TheRewardMessageIsUrgentUniqueAndKeptForGood)
{
  Set(3, {Reward::TypeBuyable, 1000.0f, 0.5f});
  Company().SetPrivateAccount(5000.0f);
  ASSERT_TRUE(Manager().BuyReward(3));
  // Selling removes the message (see SellingBooksTheSaleValueIntoTheCompanyAccount), and buying
  // again adds a new one.
  ASSERT_TRUE(Manager().SellReward(3));
  ASSERT_TRUE(Manager().BuyReward(3));
  // Bought twice: the second message replaces the first.
  ASSERT_EQ(RewardMessages(), std::vector<int>{3});
  const F::Ptr<F::Attr::AttributeTable> values = TramixDb::Instance()->Data(TableId::Messages)->Values();
  for (int row : DataUtil::LiveRows(values))
  {
    if (values->GetInt(Attr::TypeId, row) != Game::MessageKind::Reward)
      continue;
    EXPECT_TRUE(values->GetBool(Attr::Urgent, row));
    EXPECT_TRUE(values->GetBool(Attr::Unique, row));
    EXPECT_EQ(values->GetDateTime(Attr::Date, row), HeadlessTest::Manager().Now());
    // The message never expires.
    EXPECT_EQ(values->GetDateTime(Attr::ExpiryDate, row), F::DateTime::MaxValue);
  }
}

TEST_F(Rewards, ABusinessChangeComesOnlyAsAFollowUpAndRewritesYieldAndCategories)
{
  Set(1, {Reward::TypeBuyable, 5000.0f, 0.0f, -100.0f, 2});
  Set(2, {Reward::TypeBusiness, 0.0f, 0.0f, 0.0f, 0, 2.5f, "0;1;"});
  Company().SetPrivateAccount(100000.0f);
  // A business reward has no price to afford, and it cannot be bought directly even with 100000 in
  // the private account.
  EXPECT_FALSE(Reward(Manager(), 2).CanAfford());
  EXPECT_FALSE(Manager().BuyReward(2));
  EXPECT_FALSE(Reward(Manager(), 2).Unlocked());
  ASSERT_EQ(Categories(), "0;");

  EXPECT_TRUE(Manager().BuyReward(1));
  EXPECT_EQ(Vector(Manager().UnlockedRewardIds()), (std::vector<int>{1, 2}));
  EXPECT_FLOAT_EQ(Yield(), 2.5f);
  EXPECT_EQ(Categories(), "0;1;");
  // Only reward 1's price of 5000 is charged, since the business follow-up has value 0: 100000 -
  // 5000 = 95000.
  EXPECT_FLOAT_EQ(Company().PrivateAccount(), 95000.0f);
  EXPECT_EQ(RewardMessages(), (std::vector<int>{1, 2}));
}

TEST_F(Rewards, ABusinessChangesCategoriesReplaceTheGlobalList)
{
  // Each change's list stands as it is, whatever was unlocked before it.
  struct Case
  {
    const char* before;
    const char* reward;
    const char* after;
  };
  // The lists are not merged. "0;1;2;" followed by a change of "0;1;" shrinks to "0;1;", and "1;"
  // followed by "0;1;2;" grows to the reward's list.
  const Case cases[] = {
    {"0;", "2;", "2;"},
    {"0;1;2;", "0;1;", "0;1;"},
    {"1;", "0;1;2;", "0;1;2;"},
  };
  for (const Case& c : cases)
  {
    HeadlessTest::Manager().GlobalsRow().SetString(Attr::ClientCategoryIdList, c.before);
    Set(3, {Reward::TypeBuyable, 1000.0f, 0.0f, 0.0f, 4});
    Set(4, {Reward::TypeBusiness, 0.0f, 0.0f, 0.0f, 0, 1.0f, c.reward});
    // Both rewards are relocked between cases because Set leaves the state rows alone. Without
    // this, the second case's purchase would be refused.
    Reward(Manager(), 3).SetUnlocked(false);
    Reward(Manager(), 4).SetUnlocked(false);
    Company().SetPrivateAccount(1000.0f);
    ASSERT_TRUE(Manager().BuyReward(3)) << c.reward;
    EXPECT_EQ(Categories(), c.after) << c.before << " + " << c.reward;
    EXPECT_FLOAT_EQ(Yield(), 1.0f);
  }
}

TEST_F(Rewards, AFollowUpThatIsNoRewardRefusesThePurchaseAndChangesNothing)
{
  Set(3, {Reward::TypeBuyable, 1000.0f, 0.5f, 0.0f, 987654});
  Company().SetPrivateAccount(5000.0f);
  const Snapshot before = Take();
  // The follow-up is checked before any money moves or any state changes, so the snapshot stays
  // equal.
  EXPECT_FALSE(Manager().BuyReward(3));
  EXPECT_TRUE(Take() == before);
  EXPECT_FALSE(Reward(Manager(), 3).Unlocked());
}

TEST_F(Rewards, ABuyableFollowUpIsUnlockedAndChargedWithoutTheAffordabilityTest)
{
  Set(3, {Reward::TypeBuyable, 10000.0f, 0.0f, 0.0f, 4});
  Set(4, {Reward::TypeBuyable, 5000.0f});
  Company().SetPrivateAccount(10000.0f);
  ASSERT_TRUE(Manager().BuyReward(3));
  EXPECT_EQ(Vector(Manager().UnlockedRewardIds()), (std::vector<int>{3, 4}));
  // The follow-up's 5000 is charged even though only 10000 was there for reward 3: 10000 - 10000 -
  // 5000 = -5000.
  EXPECT_FLOAT_EQ(Company().PrivateAccount(), -5000.0f);

  // A follow-up that is already unlocked is neither charged nor announced again.
  Set(5, {Reward::TypeBuyable, 1000.0f, 0.0f, 0.0f, 4});
  Company().SetPrivateAccount(1000.0f);
  ASSERT_TRUE(Manager().BuyReward(5));
  EXPECT_FLOAT_EQ(Company().PrivateAccount(), 0.0f);
  EXPECT_EQ(RewardMessages(), (std::vector<int>{3, 4, 5}));
}

TEST_F(Rewards, SellingBooksTheSaleValueIntoTheCompanyAccount)
{
  Set(3, {Reward::TypeBuyable, 10000.0f, 0.6f, -250.0f});
  Manager().UnlockReward(3);
  const float account = Company().Account();
  const float privateAccount = Company().PrivateAccount();
  const Game::Statistic& month = Company().CurrentStatistic(Game::Statistic::Month);
  const float retransfer = month.GetFloat(Attr::PrivateRetransfer);
  // The sale value is the price times the selling factor: 10000 * 0.6 = 6000.
  EXPECT_FLOAT_EQ(Reward(Manager(), 3).SaleValue(), 6000.0f);
  EXPECT_TRUE(Manager().SellReward(3));

  // The sale is one transfer of that kind, and it records the reward in its "reward_id" parameter.
  const std::vector<Transfer> sales = TransfersOf("AccRewardSale");
  ASSERT_EQ(sales.size(), 1u);
  EXPECT_FLOAT_EQ(sales[0].amount, 6000.0f);
  const TableRow sale = TramixDb::Instance()->FindTableRow(TableId::CashTransfers, sales[0].id);
  EXPECT_EQ(DataUtil::GetIntParam(DataUtil::DecodeParams(sale.GetString(Attr::ValueList)), "reward_id", -1), 3);
  EXPECT_FLOAT_EQ(Company().Account(), account + 6000.0f);
  EXPECT_FLOAT_EQ(Company().PrivateAccount(), privateAccount);
  // The month statistic shows the sale as a negative private retransfer of 6000, while the money
  // itself lands in the company account.
  EXPECT_FLOAT_EQ(month.GetFloat(Attr::PrivateRetransfer), retransfer - 6000.0f);
  EXPECT_FALSE(Reward(Manager(), 3).Unlocked());
  EXPECT_EQ(StateRow(3).GetDateTime(Attr::Date), F::DateTime::MinValue);
  EXPECT_TRUE(RewardMessages().empty());
}

TEST_F(Rewards, OnlyAnUnlockedRewardWithASaleValueCanBeSold)
{
  // Reward 3 has a selling factor of 0 and so no sale value. Reward 4 stays locked, and reward 2
  // is a business change. Each of these cases is refused, as is an unknown id.
  Set(3, {Reward::TypeBuyable, 10000.0f, 0.0f});
  Set(4, {Reward::TypeBuyable, 10000.0f, 0.6f});
  Set(2, {Reward::TypeBusiness, 10000.0f, 0.6f, 0.0f, 0, 1.0f, "0;"});
  Manager().UnlockReward(3);
  Manager().UnlockReward(2);
  const Snapshot before = Take();
  EXPECT_FALSE(Reward(Manager(), 3).IsSellable());
  EXPECT_FALSE(Manager().SellReward(3));
  EXPECT_FALSE(Manager().SellReward(4));
  EXPECT_FALSE(Manager().SellReward(2));
  EXPECT_FALSE(Manager().SellReward(987654));
  EXPECT_TRUE(Take() == before);
}

TEST_F(Rewards, SellingKeepsTheFollowUpUnlocked)
{
  Set(1, {Reward::TypeBuyable, 5000.0f, 0.5f, 0.0f, 2});
  Set(2, {Reward::TypeBusiness, 0.0f, 0.0f, 0.0f, 0, 2.5f, "0;1;"});
  Company().SetPrivateAccount(5000.0f);
  ASSERT_TRUE(Manager().BuyReward(1));
  ASSERT_TRUE(Manager().SellReward(1));
  // Reward 1 is locked again, but its business follow-up stays unlocked and the global categories
  // stay as it set them.
  EXPECT_EQ(Vector(Manager().UnlockedRewardIds()), std::vector<int>{2});
  EXPECT_EQ(Categories(), "0;1;");
}

TEST_F(Rewards, TheMonthlyIncomeOfTheUnlockedRewardsGoesToThePrivateAccount)
{
  UnlockIncomes();
  Company().SetPrivateAccount(1000.0f);
  const Game::Statistic& month = Company().CurrentStatistic(Game::Statistic::Month);
  const float drawing = month.GetFloat(Attr::PrivateDrawing);
  const float expenses = month.GetFloat(Attr::PrivateExpenses);
  Manager().BookMonthlyIncome();
  // 1000 + 500 - 200 = 1300, and locked reward 5 adds nothing.
  EXPECT_FLOAT_EQ(Company().PrivateAccount(), 1300.0f);
  // Two bookings: the income as drawing, the cost as expenses.
  EXPECT_FLOAT_EQ(month.GetFloat(Attr::PrivateDrawing), drawing + 500.0f);
  // A negative income is booked as a positive expense of 200, not as a negative drawing.
  EXPECT_FLOAT_EQ(month.GetFloat(Attr::PrivateExpenses), expenses + 200.0f);
}

TEST_F(Rewards, TheMonthChangeBooksTheRewardIncome)
{
  UnlockIncomes();
  // Nothing else moves the private account at the month change: no drawing, no interest.
  Company().SetPrivateAccount(0.0f);
  Company().SetPrivateDrawing(0.0f);
  // The game runs fast to reach the month's end. At 23:00 on the 31st nothing is booked yet, and
  // by 09:00 on the 1st the net 300 has arrived.
  game->RunAtFactor(35999);
  game->AdvanceTo(At(2013, 5, 31, 23, 0));
  ASSERT_FLOAT_EQ(Company().PrivateAccount(), 0.0f);
  game->AdvanceTo(At(2013, 6, 1, 9, 0));
  EXPECT_FLOAT_EQ(Company().PrivateAccount(), 300.0f);
}

TEST_F(Rewards, TheMessageTextFillsPriceSaleValueIncomeAndYield)
{
  Set(3, {Reward::TypeBuyable, 10000.0f, 0.6f, -1500.0f, 0, 2.5f});
  TramixDb::Instance()->FindTableRow(TableId::Rewards, 3).SetString(
    Attr::Message, "${value}|${sell_value}|${income}|${yield}|${value}");
  const Loca* loca = Loca::Instance();
  const F::String money = loca->FormatCurrency(10000.0f);
  const F::String expected = money + "|" + loca->FormatCurrency(6000.0f) + "|" + loca->FormatCurrency(1500.0f) +
                             "|" + F::String::FromUtf8("2,5\u00a0%") + "|" + money;
  EXPECT_EQ(Reward(Manager(), 3).MessageText(), expected);
}

TEST_F(Rewards, LockAndUnlockSetTheStateWithoutMoneyOrMessage)
{
  Set(3, {Reward::TypeBuyable, 1000.0f, 0.5f});
  const Snapshot before = Take();
  Manager().UnlockReward(3);
  EXPECT_TRUE(Reward(Manager(), 3).Unlocked());
  // A direct unlock stamps the current game time as the unlock date.
  EXPECT_EQ(Reward(Manager(), 3).UnlockDate(), HeadlessTest::Manager().Now());
  // Unlocking an already unlocked reward reports false.
  EXPECT_FALSE(Reward(Manager(), 3).SetUnlocked(true));
  Manager().LockReward(3);
  EXPECT_FALSE(Reward(Manager(), 3).Unlocked());
  EXPECT_EQ(StateRow(3).GetDateTime(Attr::Date), F::DateTime::MinValue);
  Manager().UnlockReward(987654);
  // Unlock, lock and an unlock of an unknown id leave no money, message or unlocked id behind.
  EXPECT_TRUE(Take() == before);
}

TEST_F(Rewards, AClosedManagerHasNoRewards)
{
  // The manager is created but never opened, so it has no tables to read.
  const F::Ptr<RewardManager> closed(new RewardManager());
  ASSERT_FALSE(closed->IsOpen());
  const Reward reward(*closed, 3);
  EXPECT_FALSE(reward.HasData());
  EXPECT_FALSE(reward.Unlocked());
  EXPECT_EQ(reward.UnlockId(), -1);
  EXPECT_FALSE(closed->QueryStates(RewardManager::All).IsValid());
  EXPECT_TRUE(closed->RewardIds().IsEmpty());
  // Take reads the game's own manager. The closed manager's calls must leave the running game
  // untouched.
  const Snapshot before = Take();
  closed->UnlockReward(3);
  closed->BookMonthlyIncome();
  EXPECT_TRUE(Take() == before);
}

TEST_F(Rewards, TheGettersReadTheRewardsFigures)
{
  Set(3, {Reward::TypeBuyable, 10000.0f, 0.6f, -250.0f, 0});
  // The unlock id of -3 reads back as -1. The business reward is not sellable even though its
  // selling factor would give a sale value.
  Set(4, {Reward::TypeBusiness, 10000.0f, 0.6f, 0.0f, -3, 2.5f, "0;1;2;"});
  const Reward buyable(Manager(), 3);
  EXPECT_EQ(buyable.UnlockId(), -1);
  EXPECT_FLOAT_EQ(buyable.Value(), 10000.0f);
  EXPECT_FLOAT_EQ(buyable.SaleValue(), 6000.0f);
  EXPECT_TRUE(buyable.IsSellable());
  const Reward business(Manager(), 4);
  EXPECT_EQ(business.UnlockId(), -1);
  EXPECT_FALSE(business.IsSellable());
  EXPECT_EQ(business.ClientCategoryIds().ToIdString(), F::String("0;1;2;"));
  // An unknown id gives a reward without data instead of failing.
  EXPECT_FALSE(Reward(Manager(), 987654).HasData());
}
} // namespace

namespace
{
TEST_F(Rewards, TheShippedBusinessChangeBringsOffersFromTheNewClients)
{
  // The shipped reward whose follow-up opens the highest client category, bought as a player would.
  int bought = -1;
  int highest = -1;
  for (int id : LiveIds(TableId::Rewards))
  {
    const Reward reward(Manager(), id);
    // A reward without a follow-up looks up id -1, which has no data and so is not a business
    // reward.
    const Reward follow(Manager(), reward.UnlockId());
    if (reward.TypeId() != Reward::TypeBuyable || follow.TypeId() != Reward::TypeBusiness)
      continue;
    const Game::ClientCategoryIdList categories = follow.ClientCategoryIds();
    for (int i = 0; i < categories.Size(); ++i)
    {
      // The strict comparison keeps the first reward, in id order, that reaches the highest
      // category.
      if (categories[i] > highest)
      {
        highest = categories[i];
        bought = id;
      }
    }
  }
  // At least one shipped business change must open a category beyond 0.
  ASSERT_GT(highest, 0);
  // Exactly the price is put in, so the purchase succeeds only if the follow-up needs no further
  // money.
  Company().SetPrivateAccount(Reward(Manager(), bought).Value());
  ASSERT_TRUE(Manager().BuyReward(bought));
  const Reward follow(Manager(), Reward(Manager(), bought).UnlockId());
  EXPECT_TRUE(follow.Unlocked());
  EXPECT_FLOAT_EQ(Yield(), follow.Yield());
  EXPECT_EQ(F::String(Categories().c_str()), follow.ClientCategoryIds().ToIdString());

  game->RunAtFactor(35999);
  // The game is run on until new job offers exist, then each current job is mapped to its client's
  // category.
  game->AdvanceTo(At(2013, 5, 6, 19, 1));
  std::vector<int> categories;
  for (int jobId : LiveIds(TableId::JobsCurrent))
  {
    const int client = TramixDb::Instance()->GetTableRow(TableId::JobsCurrent, jobId).GetInt(Attr::ClientId);
    categories.push_back(TramixDb::Instance()->GetTableRow(TableId::Clients, client).GetInt(Attr::CategoryId));
  }
  // The category's row is read at the list id plus one, and its MinJobs and MaxJobs bound the
  // number of current jobs.
  const TableRow category = TramixDb::Instance()->GetTableRow(TableId::ClientCategories, highest + 1);
  EXPECT_GE(static_cast<int>(categories.size()), category.GetInt(Attr::MinJobs));
  EXPECT_LE(static_cast<int>(categories.size()), category.GetInt(Attr::MaxJobs));
  // At least one offer must come from a client of the newly opened highest category.
  EXPECT_NE(std::find(categories.begin(), categories.end(), highest), categories.end());
}
} // namespace
