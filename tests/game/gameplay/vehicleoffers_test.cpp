// Vehicle offers: the used offers' mileages, conditions, prices and
// lifetimes, the morning refresh with its bounds, and the new game's offers.
#include "game/gameplay/generator.h"

#include "game/db/datautil.h"
#include "game/db/gamecolumns.h"
#include "game/db/liverows.h"
#include "game/gameplay/headlesstest.h"
#include "game/gameplay/vehicle.h"

#include <cmath>

namespace
{
using Game::Generator;
using TestSupport::HeadlessTest;

class VehicleOffers : public HeadlessTest
{
protected:
  /// The refreshes are measured from an empty dealer, not from the new game's warmed-up market.
  void SetUp() override
  {
    HeadlessTest::SetUp();
    // Deletes only when the test runs, and after the base setup has built the game.
    if (!IsSkipped())
      DeleteAllRows(TableId::VehiclesOffer);
  }
  Generator& Gen() { return *Manager().GetGenerator(); }
  static F::Ptr<F::Attr::AttributeTable> Offers()
  {
    return TramixDb::Instance()->Data(TableId::VehiclesOffer)->Values();
  }
  static F::Ptr<F::Attr::AttributeTable> Types() { return TramixDb::Instance()->Data(TableId::Vehicles)->Values(); }
  // Both counts skip rows marked deleted, which the refresh test relies on while it deletes rows
  // in place.
  static int Count() { return DataUtil::CountLiveRows(Offers()); }
  static int NumTypes() { return DataUtil::CountLiveRows(Types()); }
};

// Each boundary value belongs to the lower class: 50000 is class 0 and 51000 is class 1, 100000 is
// class 1, 400000 is class 4, and 401000 is class 5.
TEST(UsedVehicleMileage, ClassIsTheFirstLimitTheMileageStaysWithin)
{
  const struct
  {
    float mileage;
    int mileageClass;
  } cases[] = {{1000.0f, 0}, {40000.0f, 0},   {50000.0f, 0},   {51000.0f, 1},  {100000.0f, 1},
               {101000.0f, 2}, {300000.0f, 3}, {400000.0f, 4}, {401000.0f, 5}, {500000.0f, 5}};
  for (const auto& c : cases)
    EXPECT_EQ(Generator::MileageClass(c.mileage), c.mileageClass) << c.mileage;
}

TEST_F(VehicleOffers, UsedConditionsFollowTheChancesOfTheMileageClass)
{
  // Percent of the condition classes 0 to 3 by mileage class.
  const float chances[6][4] = {{50, 40, 5, 5},  {20, 60, 10, 10}, {10, 65, 10, 15},
                               {0, 65, 20, 15}, {0, 50, 30, 20},  {0, 30, 40, 30}};
  Generator& generator = Gen();
  // A fixed seed keeps the 20000 draws per class repeatable. Each class must land within 1.5
  // percentage points of its chance.
  generator.random.SetSeed(97);
  const int draws = 20000;
  for (int mileageClass = 0; mileageClass < 6; ++mileageClass)
  {
    int counts[4] = {};
    for (int i = 0; i < draws; ++i)
    {
      const int condition = generator.RandomUsedCondition(mileageClass);
      ASSERT_GE(condition, 0);
      ASSERT_LE(condition, 3);
      ++counts[condition];
    }
    for (int condition = 0; condition < 4; ++condition)
    {
      const float percent = 100.0f * static_cast<float>(counts[condition]) / draws;
      EXPECT_NEAR(percent, chances[mileageClass][condition], 1.5f) << mileageClass << " " << condition;
      // The 1.5-point tolerance would let a few draws through, so a class with no chance is also
      // held to an exact zero.
      if (chances[mileageClass][condition] == 0.0f)
      {
        EXPECT_EQ(counts[condition], 0) << mileageClass << " " << condition;
      }
    }
  }
}

TEST_F(VehicleOffers, UsedMileagesAreWholeThousandsWithinTheBands)
{
  Generator& generator = Gen();
  generator.random.SetSeed(5);
  int bands[3] = {};
  const int draws = 10000;
  for (int i = 0; i < draws; ++i)
  {
    const float mileage = generator.RandomUsedMileage();
    ASSERT_EQ(std::fmod(mileage, 1000.0f), 0.0f) << mileage;
    ASSERT_GE(mileage, 1000.0f);
    ASSERT_LE(mileage, 500000.0f);
    // Index 0 counts mileages up to 50000, index 2 counts those up to 250000, and index 1 counts
    // the rest. That order is why index 1 is expected near 30 % and index 2 near 60 %.
    ++bands[mileage <= 50000.0f ? 0 : (mileage <= 250000.0f ? 2 : 1)];
  }
  // 10, 30 and 60 %; a band's upper end rounds up into the next thousand only at its edge.
  EXPECT_NEAR(100.0f * bands[0] / draws, 10.0f, 1.5f);
  EXPECT_NEAR(100.0f * bands[1] / draws, 30.0f, 2.0f);
  EXPECT_NEAR(100.0f * bands[2] / draws, 60.0f, 2.0f);
}

TEST_F(VehicleOffers, UsedOffersKeepTheirBoundsAndLifetimes)
{
  // Lowest and highest days on the list by mileage class and condition class.
  const int lifetimes[6][4][2] = {
    {{7, 14}, {5, 8}, {1, 2}, {1, 1}},  {{5, 10}, {3, 7}, {3, 7}, {1, 2}},   {{2, 5}, {3, 7}, {3, 7}, {2, 5}},
    {{0, 0}, {5, 10}, {5, 10}, {3, 7}}, {{0, 0}, {7, 14}, {5, 10}, {5, 10}}, {{0, 0}, {7, 14}, {7, 14}, {7, 14}}};
  Gen().random.SetSeed(31);
  const F::DateTime now = At(2013, 5, 7, 10);
  // Asks for ten times the number of types.
  const int count = 10 * NumTypes();
  F::Ptr<F::Db::Dataset> added;
  {
    TramixDb::Transaction transaction;
    added = Gen().AddUsedVehicleOffers(count, now);
  }
  // More offers than types: the passes repeat.
  ASSERT_EQ(Count(), count);
  bool sawLargeMileage = false;
  const F::Ptr<F::Attr::AttributeTable> rows = Offers();
  for (int i = 0; i < rows->NumRows(); ++i)
  {
    const TableRow offer(rows, i);
    const TableRow type = DataUtil::FindTableRowById(offer.GetInt(Attr::TypeId), Types());
    ASSERT_GE(type.RowIndex(), 0);
    EXPECT_EQ(offer.GetString(Attr::VehicleType), type.GetString(Attr::VehicleType));
    const float mileage = offer.GetFloat(Attr::Mileage);
    EXPECT_EQ(std::fmod(mileage, 1000.0f), 0.0f) << mileage;
    const int condition = offer.GetInt(Attr::Condition);
    ASSERT_GE(condition, 0);
    ASSERT_LE(condition, 3);
    // Any mileage above 400000 is class 5, where condition 0 has no chance.
    if (mileage > 400000.0f)
    {
      sawLargeMileage = true;
      EXPECT_NE(condition, 0) << mileage;
    }
    const float price = offer.GetFloat(Attr::Price);
    EXPECT_LE(price, type.GetFloat(Attr::Price));
    EXPECT_GT(price, 0.0f);
    // A price equal to the type's price is not checked further. A lower price must be a multiple
    // of 100 within about 1 % of Vehicle::Value, and the +100 allows for rounding up to the next
    // hundred.
    if (price < type.GetFloat(Attr::Price))
    {
      EXPECT_EQ(std::fmod(price, 100.0f), 0.0f) << price;
      const float value = Game::Vehicle::Value(condition, type.GetFloat(Attr::Price), mileage);
      EXPECT_GE(price, 0.99f * value - 1.0f);
      EXPECT_LE(price, 1.01f * value + 100.0f);
    }
    const float availability = offer.GetFloat(Attr::Availability);
    EXPECT_GE(availability, 3.0f);
    EXPECT_LE(availability, 10.0f);
    const F::DateTime expiry = offer.GetDateTime(Attr::ExpiryDate);
    EXPECT_EQ(expiry, expiry.Date());
    // Counts whole days from today's midnight to the expiry, which must itself fall on a midnight.
    const auto days = static_cast<int>((expiry - now.Date()).Ticks() / F::TimeSpan::TicksPerDay);
    const int* range = lifetimes[Generator::MileageClass(mileage)][condition];
    EXPECT_GE(days, range[0]) << mileage << " " << condition;
    EXPECT_LE(days, range[1]) << mileage << " " << condition;
  }
  EXPECT_TRUE(sawLargeMileage);
}

TEST_F(VehicleOffers, WithNoTypeOfferedUsedTheGenerationGivesUp)
{
  const F::Ptr<F::Attr::AttributeTable> types = Types();
  // With a zero probability for every type, no type can be drawn, and no offer may be added.
  for (int row = 0; row < types->NumRows(); ++row)
    types->SetFloat(Attr::Probability, row, 0.0f);
  TramixDb::Transaction transaction;
  Gen().AddUsedVehicleOffers(5, At(2013, 5, 7, 10));
  EXPECT_EQ(Count(), 0);
}

TEST_F(VehicleOffers, TheRefreshBringsAtMostTypesPlusTenAndHoldsAtMostTypesPlusThirtyFive)
{
  const int types = NumTypes();
  ASSERT_GT(types, 0);
  struct Case
  {
    const char* what;
    int waiting;
    int mostAdded;
  } cases[] = {
    {"an empty list", 0, types + 10},
    {"a list near the cap", types + 30, 5},
    {"a full list", types + 35, 0},
  };
  const F::DateTime now = At(2013, 5, 7, 10);
  for (const Case& c : cases)
  {
    SCOPED_TRACE(c.what);
    TramixDb::Transaction transaction;
    const F::Ptr<F::Db::Dataset> data = TramixDb::Instance()->Data(TableId::VehiclesOffer);
    // Deletes every row and then adds c.waiting offers that cycle through the types, each with
    // 1000 km.
    for (int row = 0; row < data->Values()->NumRows(); ++row)
      data->Values()->DeleteRow(row);
    for (int i = 0; i < c.waiting; ++i)
    {
      TableRow row;
      Gen().AddVehicleOffer(row, Types()->GetInt(Attr::Id, i % types), 1000.0f);
    }
    data->CommitChanges();
    int mostSeen = 0;
    // Every morning refreshes at the same time and then deletes rows from the end until the count
    // is back to before. Each of the 40 refreshes therefore starts from c.waiting offers.
    for (int morning = 0; morning < 40; ++morning)
    {
      const int before = Count();
      const F::Ptr<F::Db::Dataset> added = Gen().UpdateVehicleOffers(now);
      const int after = Count();
      // The returned dataset must be valid exactly when rows were added.
      EXPECT_EQ(added.IsValid(), after > before);
      EXPECT_LE(after - before, types + 10);
      EXPECT_LE(after, types + 35);
      mostSeen = std::max(mostSeen, after - before);
      const F::Ptr<F::Attr::AttributeTable> rows = Offers();
      for (int row = rows->NumRows() - 1; row >= 0 && Count() > before; --row)
        if (!rows->IsRowDeleted(row))
          rows->DeleteRow(row);
      data->CommitChanges();
    }
    EXPECT_EQ(Count(), c.waiting);
    EXPECT_LE(mostSeen, c.mostAdded);
    // The largest morning must reach at least half its bound. For a full list, the bound 0 allows
    // no addition at all.
    EXPECT_GE(mostSeen, c.mostAdded / 2);
  }
}

TEST_F(VehicleOffers, NewOffersNeverExpireAndUsedOnesLeaveAtTenOnTheirExpiryDay)
{
  {
    TramixDb::Transaction transaction;
    // Creates one offer per type in type-row order, at the type's price, with no mileage,
    // condition 0 and no expiry.
    Gen().CreateNewVehicleOffers();
  }
  const int types = NumTypes();
  ASSERT_EQ(Count(), types);
  for (int row = 0; row < types; ++row)
  {
    const TableRow offer(Offers(), row);
    EXPECT_EQ(offer.GetInt(Attr::TypeId), Types()->GetInt(Attr::Id, row));
    EXPECT_EQ(offer.GetFloat(Attr::Price), Types()->GetFloat(Attr::Price, row));
    EXPECT_EQ(offer.GetFloat(Attr::Mileage), 0.0f);
    EXPECT_EQ(offer.GetInt(Attr::Condition), 0);
    EXPECT_EQ(offer.GetDateTime(Attr::ExpiryDate), F::DateTime::MaxValue);
  }
  {
    TramixDb::Transaction transaction;
    TableRow row;
    // AddVehicleOffer alone sets condition 0, availability 0 and no expiry. The used offer then
    // gets the midnight of the 7th as its expiry.
    Gen().AddVehicleOffer(row, Types()->GetInt(Attr::Id, 0), 120000.0f);
    EXPECT_EQ(row.GetFloat(Attr::Mileage), 120000.0f);
    EXPECT_EQ(row.GetInt(Attr::Condition), 0);
    EXPECT_EQ(row.GetFloat(Attr::Availability), 0.0f);
    EXPECT_EQ(row.GetDateTime(Attr::ExpiryDate), F::DateTime::MaxValue);
    EXPECT_EQ(row.GetString(Attr::VehicleType), Types()->GetString(Attr::VehicleType, 0));
    row.SetDateTime(Attr::ExpiryDate, At(2013, 5, 7, 0));
    TramixDb::Instance()->Data(TableId::VehiclesOffer)->CommitChanges();
  }
  ASSERT_EQ(Count(), types + 1);
  game->RunAtFactor(35999);
  // Nothing changes before 10:00 on the 6th. After 10:00 the refresh may add offers.
  game->AdvanceTo(At(2013, 5, 6, 9, 59));
  EXPECT_EQ(Count(), types + 1);
  game->AdvanceTo(At(2013, 5, 6, 10, 1));
  EXPECT_GE(Count(), types + 1);
  game->AdvanceTo(At(2013, 5, 7, 9, 59));
  // The used offer is still listed on the morning of its expiry day before ten.
  EXPECT_EQ(DataUtil::FindRowIndex(F::Attr::Attribute(Attr::Mileage, 120000.0f), Offers()) >= 0, true);
  for (int day = 7; day <= 14; ++day)
  {
    // From the 7th onward, every live offer must outlast that day's 10:00. The new offers, the
    // ones with no mileage, must stay exactly one per type.
    game->AdvanceTo(At(2013, 5, day, 10, 1));
    EXPECT_LE(Count(), types + 35) << day;
    int newOffers = 0;
    const F::Ptr<F::Attr::AttributeTable> rows = Offers();
    for (int row : DataUtil::LiveRows(rows))
    {
      EXPECT_GT(rows->GetDateTime(Attr::ExpiryDate, row), At(2013, 5, day, 10)) << day;
      newOffers += rows->GetFloat(Attr::Mileage, row) == 0.0f ? 1 : 0;
    }
    EXPECT_EQ(newOffers, types) << day;
  }
}
} // namespace
