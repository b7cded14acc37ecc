// The cash-transfer queue: rounding, working hours, order of booking, purge and the ledger.
#include "game/gameplay/headlesstest.h"
#include "game/localization/stringid.h"

#include <map>

namespace
{
using TestSupport::HeadlessTest;
using CashTransferQueue = HeadlessTest;

// Each amount is expected to be rounded to cents: 12.345 becomes 12.35. An amount of -0.004 rounds
// to 0 and still writes a row. An exact 0.0 writes none, which is why the row count is 2.
TEST_F(CashTransferQueue, AmountsAreRoundedToCentsAndZeroLeavesNoTrace)
{
  const float start = Company().Account();
  Manager().QueueCashTransfer(12.345f, AccJobPayment);
  Manager().QueueCashTransfer(-0.004f, AccFuel);
  Manager().QueueCashTransfer(0.0f, AccFuel);
  const auto rows = Transfers();
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_FLOAT_EQ(rows[0].amount, 12.35f);
  // An undated transfer carries the manager's current time as its date.
  EXPECT_EQ(rows[0].date, Manager().Now());
  EXPECT_FLOAT_EQ(rows[1].amount, 0.0f) << "rounds to 0 and is still written";
  EXPECT_FLOAT_EQ(Company().Account(), start + 12.35f);
}

// Saturday 20:30 moves to Monday 08:00, and Tuesday 19:00 moves to Wednesday 08:00. Sunday 10:15
// keeps its time of day on Monday. Thursday 17:59 is still inside the working day and stays as it
// is.
TEST_F(CashTransferQueue, FutureDatesMoveIntoWorkingHours)
{
  // The game starts on Monday 2013-05-06 at 08:00.
  struct Case
  {
    F::DateTime date;
    F::DateTime moved;
  } cases[] = {
    {At(2013, 5, 11, 20, 30), At(2013, 5, 13, 8, 0)},
    {At(2013, 5, 7, 19, 0), At(2013, 5, 8, 8, 0)},
    {At(2013, 5, 12, 10, 15), At(2013, 5, 13, 10, 15)},
    {At(2013, 5, 9, 17, 59), At(2013, 5, 9, 17, 59)},
  };
  // QueueCashTransfer returns the date the transfer will really be booked at, so the moved date
  // can be checked both here and in the written rows.
  for (const Case& c : cases)
    EXPECT_EQ(Manager().QueueCashTransfer(-10.0f, AccFuel, {}, c.date), c.moved) << "the date a message may name";
  const auto rows = Transfers();
  ASSERT_EQ(rows.size(), std::size(cases));
  for (size_t i = 0; i < rows.size(); ++i)
    EXPECT_EQ(rows[i].date, cases[i].moved) << i;
}

// A date at 03:00 stays on its day but is moved to a whole hour from 08 to 17. It is queued twenty
// times so that every hour chosen gets checked.
TEST_F(CashTransferQueue, AnEarlyMorningDateMovesToAFullHourOfTheWorkingDay)
{
  for (int i = 0; i < 20; ++i)
    Manager().QueueCashTransfer(-1.0f, AccFuel, {}, At(2013, 5, 7, 3, 0));
  for (const auto& row : Transfers())
  {
    EXPECT_EQ(row.date.Date(), At(2013, 5, 7, 0));
    EXPECT_GE(row.date.Hour(), 8);
    EXPECT_LE(row.date.Hour(), 17);
    // A remainder of zero ticks means no minutes or seconds were kept from the 03:00 date.
    EXPECT_EQ(row.date.TimeOfDay().Ticks() % F::TimeSpan::TicksPerHour, 0);
  }
}

// A date before now is not queued. The account changes at once, and the row keeps the given date
// rather than now.
TEST_F(CashTransferQueue, PastDatesAreBookedAtOnceWithTheirOwnDate)
{
  const float start = Company().Account();
  Manager().QueueCashTransfer(-80.0f, AccFuel, {}, At(2013, 5, 1, 12, 0));
  EXPECT_FLOAT_EQ(Company().Account(), start - 80.0f);
  EXPECT_EQ(Transfers()[0].date, At(2013, 5, 1, 12, 0));
  EXPECT_TRUE(Manager().QueuedCashTransfers().IsEmpty());
}

// The queue is ordered by booking date. Of the two transfers dated 05-08 10:00, the fuel charge
// queued second sits before the earlier payment. Open revenues count only the positive amounts
// still queued: 300 + 200 = 500, and the -100 fuel is left out.
TEST_F(CashTransferQueue, QueuedTransfersAreBookedAtTheirDateLaterQueuedFirst)
{
  const float start = Company().Account();
  Manager().QueueCashTransfer(300.0f, AccJobPayment, {}, At(2013, 5, 8, 10, 0));
  Manager().QueueCashTransfer(-100.0f, AccFuel, {}, At(2013, 5, 8, 10, 0));
  Manager().QueueCashTransfer(200.0f, AccJobPayment, {}, At(2013, 5, 7, 9, 0));
  const auto rows = Transfers();
  const auto& queue = Manager().QueuedCashTransfers();
  ASSERT_EQ(queue.Size(), 3);
  EXPECT_EQ(queue[0].id, rows[2].id);
  EXPECT_EQ(queue[1].id, rows[1].id) << "of two with one date, the later queued comes first";
  EXPECT_EQ(queue[2].id, rows[0].id);
  EXPECT_FLOAT_EQ(Company().OpenRevenues(), 500.0f);
  EXPECT_FLOAT_EQ(Company().Account(), start);

  // Speeds the game clock up so that AdvanceTo reaches the dates in few frames.
  game->RunAtFactor(600);
  game->AdvanceTo(At(2013, 5, 7, 9, 0));
  EXPECT_FLOAT_EQ(Company().Account(), start + 200.0f);
  EXPECT_FLOAT_EQ(Company().OpenRevenues(), 300.0f);
  game->AdvanceTo(At(2013, 5, 8, 10, 0));
  // By 05-08 10:00 all three are booked: 200 + 300 - 100 = 400.
  EXPECT_FLOAT_EQ(Company().Account(), start + 400.0f);
  EXPECT_FLOAT_EQ(Company().OpenRevenues(), 0.0f);
  // The statistics hold the amounts as positive sums. Job revenues are 500 for the week and fuel
  // costs are 100 for the month.
  EXPECT_FLOAT_EQ(Company().CurrentStatistic(Game::Statistic::Week).GetFloat(Attr::JobRevenues), 500.0f);
  EXPECT_FLOAT_EQ(Company().CurrentStatistic(Game::Statistic::Month).GetFloat(Attr::FuelCosts), 100.0f);
}

// Advancing to 2013-05-13 lets the weekly purge run. The 02-01 row is 101 days old and is dropped.
// The 02-15 row is 87 days old and is kept.
TEST_F(CashTransferQueue, TheWeeklyPurgeDropsTransfersOlderThanNinetyDays)
{
  Manager().QueueCashTransfer(-1.0f, AccFuel, {}, At(2013, 2, 1, 12, 0));
  Manager().QueueCashTransfer(-2.0f, AccFuel, {}, At(2013, 2, 15, 12, 0));
  game->RunAtFactor(35999);
  game->AdvanceTo(At(2013, 5, 13, 8, 0));
  const auto fuel = TransfersOf("AccFuel");
  ASSERT_EQ(fuel.size(), 1u);
  EXPECT_FLOAT_EQ(fuel[0].amount, -2.0f);
}

TEST_F(CashTransferQueue, OverNinetyDaysTheAccountIsTheStartPlusEveryBookedTransfer)
{
  // Transfers of every kind of timing each day, gathered before the purge can drop them.
  const float start = Company().Account();
  // Keyed by transfer id, so each row stays counted once even after the purge removes it from the
  // table.
  std::map<int, std::pair<F::DateTime, float>> seen;
  game->RunAtFactor(35999);
  const F::DateTime end = Manager().Now() + F::TimeSpan(90, 0, 0, 0);
  int day = 0;
  while (Manager().Now() < end)
  {
    const F::DateTime now = Manager().Now();
    // A payment dated 0 to 10 days ahead at 03:07 past the hour. It grows by one each day, so each
    // amount is distinct.
    Manager().QueueCashTransfer(100.0f + day, AccJobPayment, {}, now + F::TimeSpan(day % 11, 3, 7, 0));
    // Undated, so it is booked at once at the current time.
    Manager().QueueCashTransfer(-37.13f, AccFuel);
    // Dated five hours back, so it is booked at once with its own past date.
    Manager().QueueCashTransfer(-(day % 5 + 1) * 10.5f, AccService, {}, now + F::TimeSpan(0, -5, 0, 0));
    game->Advance(F::TimeSpan(1, 0, 0, 0));
    for (const auto& row : Transfers())
      seen[row.id] = {row.date, row.amount};
    ++day;
  }
  double booked = 0.0;
  double open = 0.0;
  for (const auto& [id, row] : seen)
  {
    // Rows dated up to now must be in the account. Future positive rows must be in the open
    // revenues. Future charges count in neither sum.
    if (row.first <= Manager().Now())
      booked += row.second;
    else if (row.second > 0.0f)
      open += row.second;
  }
  EXPECT_NEAR(Company().Account(), start + booked, 0.05);
  EXPECT_NEAR(Company().OpenRevenues(), open, 0.05);
  // Ninety days from 05-06 pass the first of June, July and August, so the monthly charges appear
  // among the rows.
  EXPECT_FALSE(TransfersOf("AccOverhead").empty()) << "the month's charges ran";
}
} // namespace
