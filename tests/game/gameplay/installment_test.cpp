// Installments: rates, first due dates, the monthly charge and early repayment.
#include "game/gameplay/installment.h"

#include "game/gameplay/headlesstest.h"

namespace
{
using Game::Installment;
using TestSupport::HeadlessTest;
using Installments = HeadlessTest;

/// An installment row of `months` months at `rate`, starting at `start`.
Installment AddInstallment(F::DateTime start, int months, float rate)
{
  // AddRow hands the lambda the new row to fill, then returns the row's id: the start date, the
  // period in months and the rate go into StartDate, Period and Figure.
  const int id = TestSupport::HeadlessTest::AddRow(TableId::Installments, [&](const TableRow& row) {
    row.SetDateTime(Attr::StartDate, start);
    row.SetInt(Attr::Period, months);
    row.SetFloat(Attr::Figure, rate);
  });
  // The Installment wraps the row read back from the table by that id.
  return Installment(TramixDb::Instance()->GetTableRow(TableId::Installments, id));
}

// Worked: 20,000 × 1.1 = 22,000 over 24 months is 916.67, expected as 920, so the rate is rounded
// to the nearest ten and not down; 110,000 / 24 = 4,583.33 gives 4,580.
TEST(InstallmentRates, ArePriceAndATenthOverTwentyFourMonthsInTens)
{
  EXPECT_FLOAT_EQ(Installment::MonthlyRate(100000.0f), 4580.0f);
  EXPECT_FLOAT_EQ(Installment::MonthlyRate(20000.0f), 920.0f);
}

// The cut-off is 08:00:00 on the first: one second later the first payment moves to the next
// month, and a purchase in mid-month always pays from the next first.
TEST(InstallmentRates, APurchaseByEightOnTheFirstPaysFromThatMonth)
{
  EXPECT_EQ(Installment::FirstDueDate(F::DateTime(2013, 6, 1, 8, 0, 0)), F::DateTime(2013, 6, 1));
  EXPECT_EQ(Installment::FirstDueDate(F::DateTime(2013, 6, 1, 8, 0, 1)), F::DateTime(2013, 7, 1));
  EXPECT_EQ(Installment::FirstDueDate(F::DateTime(2013, 3, 15, 10, 0, 0)), F::DateTime(2013, 4, 1));
}

// Worked: 5,000 pays off the first row's 3 × 1,000 = 3,000, and the other 2,000 leave the second
// row 8,000 over its 10 months, so its rate falls to 800 while the period stays.
TEST_F(Installments, RepaymentPaysOffTheOldestAndLowersTheRateOfTheNext)
{
  // At 2013-05-06 both have their months still to come: 3 × 1,000 and 10 × 1,000.
  const Installment first = AddInstallment(At(2013, 6, 1, 0), 3, 1000.0f);
  const Installment second = AddInstallment(At(2013, 7, 1, 0), 10, 1000.0f);
  EXPECT_FLOAT_EQ(Company().InstallmentDebt(), 13000.0f);
  float used = 0.0f;
  {
    // The repayment writes inside this transaction, and the block ends it before the debt is read
    // again.
    TramixDb::Transaction transaction;
    used = Company().RepayInstallments(5000.0f);
  }
  EXPECT_FLOAT_EQ(used, 5000.0f);
  EXPECT_FLOAT_EQ(Company().InstallmentDebt(), 8000.0f);
  // Rows are read by index in the order they were added: 0 is the first installment, 1 the second.
  const F::Ptr<F::Attr::AttributeTable> rows = TramixDb::Instance()->Data(TableId::Installments)->Values();
  EXPECT_FLOAT_EQ(rows->GetFloat(Attr::Figure, 0), 0.0f);
  EXPECT_FLOAT_EQ(rows->GetFloat(Attr::Figure, 1), 800.0f);
}

TEST_F(Installments, RepaymentNeverChargesMoreThanTheDebt)
{
  // Each case gives the installment, the amount offered, the amount expected to be used, and the
  // months and debt left.
  struct Case
  {
    int months;
    float rate;
    float amount;
    float used;
    int monthsLeft;
    float debtLeft;
  } cases[] = {
    {10, 920.0f, 8250.0f, 8250.0f, 1, 950.0f},  // a rate below 100: the rest in one month
    {10, 105.0f, 100.0f, 100.0f, 10, 950.0f},   // less than one rate: the period stays
    {10, 1000.0f, 2000.0f, 2000.0f, 10, 8000.0f},
    {5, 1000.0f, 4999.5f, 4999.5f, 0, 0.0f},    // within a unit of the debt: paid off
    {5, 1000.0f, 4990.0f, 4990.0f, 1, 10.0f},
    {5, 1000.0f, 9000.0f, 5000.0f, 0, 0.0f},
  };
  // Each case adds a new row, and only that installment is repaid and checked.
  for (const Case& c : cases)
  {
    Installment installment = AddInstallment(At(2013, 6, 1, 0), c.months, c.rate);
    const float used = installment.Repay(c.amount, Manager().Now());
    // Cross-check that the amount used is the smaller of the amount offered and the whole debt,
    // months × rate; the last case caps 9,000 at 5 × 1,000 = 5,000.
    EXPECT_FLOAT_EQ(used, c.amount < c.months * c.rate ? c.amount : c.months * c.rate) << c.amount;
    EXPECT_FLOAT_EQ(used, c.used) << c.amount;
    // An amortized installment counts as no debt; the remaining debt may be off by up to 0.5, as
    // the tolerance allows.
    const float debt = installment.IsAmortized(Manager().Now()) ? 0.0f : installment.RemainingDebt(Manager().Now());
    EXPECT_NEAR(debt, c.debtLeft, 0.5f) << c.amount;
    // Months are only asked of an installment that still runs: in the first case 950 left over 10
    // months would be 95 a month, so it is expected as one month.
    if (!installment.IsAmortized(Manager().Now()))
    {
      EXPECT_EQ(installment.RemainingMonths(Manager().Now()), c.monthsLeft) << c.amount;
    }
  }
}

TEST_F(Installments, TheMonthChargesRunningInstallmentsAndDropsEndedOnes)
{
  // The first runs two months at 920, the second 24 months at 4,580; both start on 1 June.
  AddInstallment(At(2013, 6, 1, 0), 2, 920.0f);
  AddInstallment(At(2013, 6, 1, 0), 24, 4580.0f);
  // The month's work runs at the game time of its date.
  const auto charge = [this](F::DateTime date) {
    TramixDb::Transaction transaction;
    Manager().PushTime(date);
    Company().BookInstallments(date);
    Manager().PopTime();
  };
  charge(At(2013, 6, 1, 8));
  charge(At(2013, 7, 1, 8));
  charge(At(2013, 8, 1, 8));
  // The transfers booked on the installment account, in booking order; charges are negative
  // amounts.
  const auto rows = TransfersOf("AccInstallment");
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_FLOAT_EQ(rows[0].amount, -920.0f - 4580.0f);
  EXPECT_FLOAT_EQ(rows[1].amount, -920.0f - 4580.0f);
  // In August the two-month installment has ended, so only the 4,580 is charged.
  EXPECT_FLOAT_EQ(rows[2].amount, -4580.0f);
  const F::Ptr<F::Attr::AttributeTable> left = TramixDb::Instance()->Data(TableId::Installments)->Values();
  EXPECT_EQ(left->NumRows(), 1) << "the ended one is deleted";
  // The month's statistic is expected to hold all three charges: 5,500 + 5,500 + 4,580 = 15,580.
  EXPECT_FLOAT_EQ(Company().CurrentStatistic(Game::Statistic::Month).GetFloat(Attr::InstallmentCosts), 5500.0f * 2 + 4580.0f);
}
} // namespace
