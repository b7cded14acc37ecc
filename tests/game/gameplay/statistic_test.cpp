// Statistic rows: the booking columns of the cash-transfer kinds, the weekly and monthly roll
// and the diagram series.
#include "game/gameplay/statistic.h"

#include "game/gameplay/headlesstest.h"
#include "game/localization/stringid.h"

namespace
{
using Game::Statistic;
using Game::StatisticJob;
using Game::StatisticVehicle;
using TestSupport::HeadlessTest;
using Statistics = HeadlessTest;

// Each case queues a transfer of one kind. The account moves by the signed amount, and the kind's
// column in both the weekly and the monthly row holds the booked value. For costs that value has
// the opposite sign: fuel at -80 books 80 into FuelCosts. A reward sale of +500 books -500 into
// PrivateRetransfer.
TEST_F(Statistics, EveryKindIsBookedIntoItsColumnOfBothRows)
{
  struct Case
  {
    const StringId& kind;
    float amount;
    const F::Attr::AttrDefBase& column;
    float booked;
  } cases[] = {
    {AccFuel, -80.0f, Attr::FuelCosts, 80.0f},
    {AccRewardSale, 500.0f, Attr::PrivateRetransfer, -500.0f},
    {AccInterestOverdraft, -12.5f, Attr::InterestOverdraft, 12.5f},
    {AccJobPayment, 740.0f, Attr::JobRevenues, 740.0f},
    {AccPoliceFine, -250.0f, Attr::Overhead, 250.0f},
    {AccStaffTraining, -5000.0f, Attr::WageCosts, 5000.0f},
  };
  for (const Case& c : cases)
  {
    // The account is read before each case, so the cases can run one after another and each checks
    // only its own change.
    const float account = Company().Account();
    Manager().QueueCashTransfer(c.amount, c.kind);
    EXPECT_FLOAT_EQ(Company().Account(), account + c.amount) << c.kind.name;
    for (int period : {Statistic::Week, Statistic::Month})
    {
      const Statistic& row = Company().CurrentStatistic(period);
      // No two cases share a column, so the column holds just this case's booking.
      EXPECT_FLOAT_EQ(row.GetFloat(c.column), c.booked) << c.kind.name;
      // The Account cell follows the balance after each transfer.
      EXPECT_FLOAT_EQ(row.GetFloat(Attr::Account), Company().Account()) << c.kind.name;
    }
  }
  // Expenses are 80 + 12.5 + 250 = 342.5. The 5000 booked into WageCosts by the training is not
  // among them.
  EXPECT_FLOAT_EQ(Company().MonthlyExpenses(), 80.0f + 12.5f + 250.0f);
  // The private retransfer lowers revenues: 740 - 500 = 240.
  EXPECT_FLOAT_EQ(Company().MonthlyRevenues(), 740.0f - 500.0f);
}

TEST_F(Statistics, KindsOutsideTheTableChangeTheAccountOnly)
{
  // MonthJanuary is no cash-transfer kind. The expected 9990 shows that the new game starts with
  // 10000 on the account.
  Manager().QueueCashTransfer(-10.0f, MonthJanuary);
  EXPECT_FLOAT_EQ(Company().Account(), 9990.0f);
  EXPECT_FLOAT_EQ(Company().MonthlyExpenses(), 0.0f);
}

TEST_F(Statistics, ANewWeekCarriesTheVehicleCountsAndStartsTheJobCountsAnew)
{
  // The new game's fleet is counted already.
  const Statistic& start = Company().CurrentStatistic(Statistic::Week);
  // These counts from the new game's fleet are the base for the carried values below.
  const int cargo = start.VehicleCount(StatisticVehicle::Cargo);
  const int trailers = start.VehicleCount(StatisticVehicle::Trailer);
  const int total = start.VehicleCount(StatisticVehicle::Total);
  const int monthTotal = Company().CurrentStatistic(Statistic::Month).VehicleCount(StatisticVehicle::Total);
  {
    TramixDb::Transaction transaction;
    Statistic week = Company().CurrentStatistic(Statistic::Week);
    week.AddVehicle(StatisticVehicle::Cargo);
    week.AddVehicle(StatisticVehicle::Trailer);
    week.AddJob(StatisticJob::Liquid);
    // The vehicles and the job are added to the weekly row only, and committed before time runs.
    week.Commit();
  }
  const F::DateTime firstWeek = Company().CurrentStatistic(Statistic::Week).Date();
  // The fast factor lets the game pass the week's end quickly. 00:30 on Monday 2013-05-13 is just
  // past it.
  game->RunAtFactor(35999);
  game->AdvanceTo(At(2013, 5, 13, 0, 30));
  const Statistic& week = Company().CurrentStatistic(Statistic::Week);
  EXPECT_EQ(firstWeek, At(2013, 5, 6, 0));
  EXPECT_EQ(week.Date(), At(2013, 5, 13, 0));
  // Each vehicle count is carried over to the new week's row, which shows here as one more each.
  EXPECT_EQ(week.VehicleCount(StatisticVehicle::Cargo), cargo + 1);
  EXPECT_EQ(week.VehicleCount(StatisticVehicle::Trailer), trailers + 1);
  // The total counts both added vehicles: two more.
  EXPECT_EQ(week.VehicleCount(StatisticVehicle::Total), total + 2);
  EXPECT_EQ(week.JobCount(StatisticJob::Liquid), 0);
  // Job counts start again at zero in a new week.
  EXPECT_EQ(week.JobCount(StatisticJob::Total), 0);
  EXPECT_FLOAT_EQ(week.GetFloat(Attr::Account), Company().Account());
  // The new week's row was added to the table: the month's handle still holds its own row.
  const Statistic& month = Company().CurrentStatistic(Statistic::Month);
  EXPECT_EQ(month.Date(), At(2013, 5, 1, 0));
  // The monthly row's total is unchanged, because the vehicles were added to the weekly row only.
  EXPECT_EQ(month.VehicleCount(StatisticVehicle::Total), monthTotal);
  EXPECT_FLOAT_EQ(month.GetFloat(Attr::Account), Company().Account());
}

TEST_F(Statistics, AWeekAcrossTheMonthEndIsOneWeeklyRowAndTwoMonthlyRows)
{
  game->RunAtFactor(35999);
  // Sunday noon, 2013-06-02: the week began in May while the month is June.
  game->AdvanceTo(At(2013, 6, 2, 12, 0));
  // Monday 2013-05-27 to Sunday 2013-06-02.
  EXPECT_EQ(Company().CurrentStatistic(Statistic::Week).Date(), At(2013, 5, 27, 0));
  EXPECT_EQ(Company().CurrentStatistic(Statistic::Month).Date(), At(2013, 6, 1, 0));
}

TEST_F(Statistics, TheSeriesCoverTheTwentyTwoWeeksBeforeTheCurrentOne)
{
  // A new game has no earlier weekly rows. The first row is week 19 of 2013, the week of
  // 2013-05-06.
  EXPECT_EQ(Company().CurrentStatistic(Statistic::Week).QueryRecentRows()->NumRows(), 0);
  EXPECT_EQ(Company().CurrentStatistic(Statistic::Week).FirstRowYear(), 2013);
  EXPECT_EQ(Company().CurrentStatistic(Statistic::Week).FirstRowWeek(), 19);
  game->RunAtFactor(35999);
  // After 175 days, which is 25 weeks, the current week is 44.
  game->AdvanceDays(7 * 25);
  const F::Ptr<F::Attr::AttributeTable> rows = Company().CurrentStatistic(Statistic::Week).QueryRecentRows();
  // The query returns SeriesWeeks rows and the account series one value for each.
  EXPECT_EQ(rows->NumRows(), Statistic::SeriesWeeks);
  EXPECT_EQ(Statistic::AccountSeries(rows).Size(), Statistic::SeriesWeeks);
  // The first row is week 22, so the rows cover weeks 22 to 43, the 22 weeks before week 44.
  EXPECT_EQ(Company().CurrentStatistic(Statistic::Week).FirstRowWeek(), 22);
  EXPECT_TRUE(Statistic::PrivateSeries(rows, 3).IsEmpty());
  // Index 0 gives one value for each row, while index 3 gives none.
  EXPECT_EQ(Statistic::PrivateSeries(rows, 0).Size(), Statistic::SeriesWeeks);
}
} // namespace
