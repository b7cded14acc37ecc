// The company's money: interest, the monthly charges, the credit line and the private account.
#include "game/gameplay/company.h"

#include "game/gameplay/headlesstest.h"
#include "game/localization/stringid.h"

namespace
{
using Game::Company;
using Game::InterestKind;
using Game::Statistic;
using TestSupport::HeadlessTest;
/// A company without the new game's vehicles and drivers, so that each test's rows are the
/// whole fleet and staff.
class CompanyMoney : public HeadlessTest
{
public:
  // Removes the starting fleet and staff after the base setup. A skipped base setup returns early,
  // before any rows are touched.
  void SetUp() override
  {
    HeadlessTest::SetUp();
    if (IsSkipped())
      return;
    DeleteAllRows(TableId::VehiclesFleet);
    DeleteAllRows(TableId::StaffHired);
  }
};

// Thirty days of accrual give a month's interest, balance × rate / 12. A credit of 10,000 earning
// 15 means a yearly account rate of 1.8 %. An overdraft of 10,000 costing 141.67 means about 17 %.
// A zero balance accrues nothing.
TEST_F(CompanyMoney, DailyInterestIsTheYearlyRateOverThreeHundredSixty)
{
  struct Case
  {
    float account;
    int kind;
    float monthly;
  } cases[] = {
    {10000.0f, InterestKind::Account, 15.0f},
    {-10000.0f, InterestKind::Overdraft, 141.67f},
    {0.0f, InterestKind::Account, 0.0f},
  };
  for (const Case& c : cases)
  {
    // Both accrued sums are reset before each case, so the amounts do not carry over from the
    // previous account.
    TramixDb::Transaction transaction;
    Company().SetInterest(InterestKind::Account, 0.0f);
    Company().SetInterest(InterestKind::Overdraft, 0.0f);
    Company().SetAccount(c.account);
    for (int day = 0; day < 30; ++day)
      Company().AccrueInterest();
    EXPECT_NEAR(Company().Interest(c.kind), c.monthly, 0.005) << c.account;
  }
}

// BookInterest writes the accrued overdraft interest as one rounded negative row. It then sets the
// accrued sum back to zero, and the month's statistic records the cost as positive.
TEST_F(CompanyMoney, InterestIsBookedAtTheMonthChangeInCents)
{
  {
    TramixDb::Transaction transaction;
    Company().SetAccount(-10000.0f);
    for (int day = 0; day < 30; ++day)
      Company().AccrueInterest();
    Company().BookInterest();
  }
  const auto rows = TransfersOf("AccInterestOverdraft");
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_FLOAT_EQ(rows[0].amount, -141.67f);
  EXPECT_FLOAT_EQ(Company().Interest(InterestKind::Overdraft), 0.0f);
  EXPECT_FLOAT_EQ(Company().CurrentStatistic(Statistic::Month).GetFloat(Attr::InterestOverdraft), 141.67f);
}

// At 1.8 % a year, 26 nights on 10,000 give 10,000 × 0.018 × 26 / 360 = 13.00. Nothing is booked
// by 07:00. By 09:00 the interest, the overhead and the drawing are booked, all within the 08:00
// hour.
TEST_F(CompanyMoney, TheMonthsChargesRunAtEightOnTheFirst)
{
  // From Monday 2013-05-06 08:00 to 2013-06-01 08:00: 26 nights of interest on 10,000.
  game->RunAtFactor(35999);
  game->AdvanceTo(At(2013, 6, 1, 7, 0));
  EXPECT_TRUE(TransfersOf("AccOverhead").empty()) << "not at midnight";
  game->AdvanceTo(At(2013, 6, 1, 9, 0));
  const auto interest = TransfersOf("AccInterestAccount");
  ASSERT_EQ(interest.size(), 1u);
  EXPECT_FLOAT_EQ(interest[0].amount, 13.0f);
  EXPECT_GE(interest[0].date, At(2013, 6, 1, 8, 0));
  EXPECT_LT(interest[0].date, At(2013, 6, 1, 9, 0));
  ASSERT_EQ(TransfersOf("AccOverhead").size(), 1u);
  EXPECT_FLOAT_EQ(TransfersOf("AccOverhead")[0].amount, -500.0f);
  ASSERT_EQ(TransfersOf("AccPrivateWithdrawl").size(), 1u);
  EXPECT_FLOAT_EQ(TransfersOf("AccPrivateWithdrawl")[0].amount, -1000.0f);
  // The private account earns 26 nights of interest on 1,000 (1.30) besides the drawing.
  EXPECT_NEAR(Company().PrivateAccount(), 2001.30f, 0.005f);
  const Statistic& june = Company().CurrentStatistic(Statistic::Month);
  EXPECT_NEAR(june.GetFloat(Attr::InterestPrivate), 1.30f, 0.005f);
  EXPECT_FLOAT_EQ(june.GetFloat(Attr::PrivateDrawing), 1000.0f) << "the drawing counts once";
  // 10,000 + 13 - 500 - 1,000 = 8,513.
  EXPECT_FLOAT_EQ(Company().Account(), 10000.0f + 13.0f - 500.0f - 1000.0f);
}

TEST_F(CompanyMoney, OverheadGrowsWithTheCompanyUpToItsCap)
{
  // The values fit 500 plus 90 per unit, capped at 60,000. For 661 units that is 500 + 59,490 =
  // 59,990, while 662 units would give 60,080 and is capped.
  EXPECT_FLOAT_EQ(Company::OverheadOf(0), 500.0f);
  EXPECT_FLOAT_EQ(Company::OverheadOf(661), 59990.0f);
  EXPECT_FLOAT_EQ(Company::OverheadOf(662), 60000.0f);
  EXPECT_FLOAT_EQ(Company::OverheadOf(5000), 60000.0f);
}

TEST_F(CompanyMoney, OnlyVehiclesInServiceAndEveryEmployeeCountForTheOverhead)
{
  // Of the four vehicles only the two with state 1 are counted. The count is 2 for kind -1, and
  // kind 8 matches none of these Light vehicles.
  for (int state : {1, 1, 0, 2})
    AddRow(TableId::VehiclesFleet, [state](const TableRow& row) {
      row.SetString(Attr::VehicleType, "Light");
      row.SetInt(Attr::VehicleState, state);
    });
  AddRow(TableId::StaffHired, [](const TableRow& row) { row.SetInt(Attr::Salary, 1500); });
  EXPECT_EQ(Company().CountVehiclesOfKind(-1), 2);
  EXPECT_EQ(Company().CountVehiclesOfKind(8), 0);
  EXPECT_EQ(Company().NumStaff(), 1);
  {
    TramixDb::Transaction transaction;
    Company().BookOverhead();
  }
  // Two vehicles in service and one employee make three units: 500 + 3 × 90 = 770.
  EXPECT_FLOAT_EQ(TransfersOf("AccOverhead")[0].amount, -770.0f);
}

// The premium is rounded to tens before it is divided by twelve. A vehicle of condition 4 is
// charged nothing.
TEST_F(CompanyMoney, InsuranceChargesATwelfthOfTheYearlyPremiumEachMonth)
{
  struct Vehicle
  {
    float premium;
    int condition;
  } vehicles[] = {{1234.5f, 0}, {3750.0f, 2}, {5000.0f, 4}};
  for (const Vehicle& v : vehicles)
    AddRow(TableId::VehiclesFleet, [v](const TableRow& row) {
      row.SetFloat(Attr::InsurancePerYear, v.premium);
      row.SetInt(Attr::Condition, v.condition);
      row.SetInt(Attr::VehicleState, 1);
    });
  // 1234.5 rounds to 1230 a year, 102.50 a month; 3,750 gives 312.50; the wreck pays nothing.
  EXPECT_FLOAT_EQ(Company().MonthlyInsurance(), 415.0f);
  {
    TramixDb::Transaction transaction;
    Company().BookInsurance();
  }
  EXPECT_FLOAT_EQ(TransfersOf("AccInsuranceRate")[0].amount, -415.0f);
}

// The expected wages are not always twice the salary: 1,600 pays 3,000, the same as 1,500. Every
// employee starts with loyalty 5. Pay moves it to 4, 4, 5, 8 and 2. The employee whose contract
// ends now is not paid, and that loyalty stays at 5.
TEST_F(CompanyMoney, WagesAreTwiceTheSalaryAndMoveLoyalty)
{
  struct Employee
  {
    int salary;
    F::DateTime hiredUntil;
    float wage;
    int loyalty;
  } staff[] = {
    {1500, At(2040, 1, 1, 0), -3000.0f, 4},
    {1600, At(2040, 1, 1, 0), -3000.0f, 4},
    {2000, At(2040, 1, 1, 0), -4000.0f, 5},
    {3500, At(2040, 1, 1, 0), -7000.0f, 8},
    {500, At(2040, 1, 1, 0), -1000.0f, 2},
    {2500, At(2013, 5, 6, 8), 0.0f, 5},
  };
  std::vector<int> ids;
  for (const Employee& e : staff)
    ids.push_back(AddRow(TableId::StaffHired, [e](const TableRow& row) {
      row.SetInt(Attr::Salary, e.salary);
      row.SetDateTime(Attr::HiredUntil, e.hiredUntil);
      row.SetInt(Attr::Loyalty, 5);
      row.SetString(Attr::FirstName, "Anna");
      row.SetString(Attr::Name, "Berg");
    }));
  {
    TramixDb::Transaction transaction;
    Company().PaySalaries(Manager().Now());
  }
  const auto wages = TransfersOf("AccSalary");
  ASSERT_EQ(wages.size(), 5u) << "the employee whose contract ends now is not paid";
  for (size_t i = 0; i < std::size(staff); ++i)
  {
    // There are only five wage rows, so the sixth employee's loyalty is checked without a wage.
    if (i < wages.size())
    {
      EXPECT_FLOAT_EQ(wages[i].amount, staff[i].wage) << i;
    }
    EXPECT_EQ(TramixDb::Instance()->GetTableRow(TableId::StaffHired, ids[i]).GetInt(Attr::Loyalty), staff[i].loyalty) << i;
  }
}

// Raising all salaries by step 2 adds 1,000, up to a limit of 3,500. It also adds 10 loyalty,
// capped at 30: 5 becomes 15, 28 becomes 30. An employee already at the salary limit gains
// neither. The bonus adds 2 loyalty and books one -3,000 row for the whole staff.
TEST_F(CompanyMoney, SalaryChangesAndBonusesMoveLoyaltyWithinItsLimits)
{
  const int ids[] = {
    AddRow(TableId::StaffHired, [](const TableRow& row) { row.SetInt(Attr::Salary, 1500); row.SetInt(Attr::Loyalty, 5); }),
    AddRow(TableId::StaffHired, [](const TableRow& row) { row.SetInt(Attr::Salary, 3000); row.SetInt(Attr::Loyalty, 28); }),
    AddRow(TableId::StaffHired, [](const TableRow& row) { row.SetInt(Attr::Salary, 3500); row.SetInt(Attr::Loyalty, 0); }),
  };
  const auto staff = [&](int i, const F::Attr::AttrDefBase& column) {
    return TramixDb::Instance()->GetTableRow(TableId::StaffHired, ids[i]).GetInt(column);
  };
  Company().ChangeAllSalaries(2);
  EXPECT_EQ(staff(0, Attr::Salary), 2500);
  EXPECT_EQ(staff(0, Attr::Loyalty), 15);
  EXPECT_EQ(staff(1, Attr::Salary), 3500);
  EXPECT_EQ(staff(1, Attr::Loyalty), 30);
  EXPECT_EQ(staff(2, Attr::Salary), 3500);
  EXPECT_EQ(staff(2, Attr::Loyalty), 0) << "a salary at its limit stays, and so does loyalty";
  Company().PayBonusToAll(2);
  EXPECT_EQ(staff(0, Attr::Loyalty), 17);
  EXPECT_EQ(staff(1, Attr::Loyalty), 30);
  const auto bonus = TransfersOf("AccBonusAll");
  ASSERT_EQ(bonus.size(), 1u);
  EXPECT_FLOAT_EQ(bonus[0].amount, -3000.0f);
}

// Half the value is rounded down to whole thousands. 123,456 / 2 = 61,728 gives 61,000, and 53,999
// / 2 = 26,999.5 gives 26,000. 1,999 / 2 = 999.5 gives 0.
TEST_F(CompanyMoney, TheCreditLineIsHalfTheFleetValueInWholeThousands)
{
  EXPECT_FLOAT_EQ(Company::CreditLineOf(123456.0f), 61000.0f);
  EXPECT_FLOAT_EQ(Company::CreditLineOf(53999.0f), 26000.0f);
  EXPECT_FLOAT_EQ(Company::CreditLineOf(1999.0f), 0.0f);
}

// Positive moves add up as drawing (600) and negative ones as expenses (200). Both are counted as
// positive sums. The private account goes from 1,000 to 1,400.
TEST_F(CompanyMoney, PrivateMovesAddUpInTheMonthsStatistic)
{
  {
    TramixDb::Transaction transaction;
    Company().AddToPrivateAccount(300.0f);
    Company().AddToPrivateAccount(300.0f);
    Company().AddToPrivateAccount(-120.0f);
    Company().AddToPrivateAccount(-80.0f);
  }
  const Statistic& month = Company().CurrentStatistic(Statistic::Month);
  EXPECT_FLOAT_EQ(month.GetFloat(Attr::PrivateDrawing), 600.0f);
  EXPECT_FLOAT_EQ(month.GetFloat(Attr::PrivateExpenses), 200.0f);
  EXPECT_FLOAT_EQ(Company().PrivateAccount(), 1400.0f);
  EXPECT_FLOAT_EQ(month.GetFloat(Attr::PrivateAccount), 1400.0f);
}

// With interval 3 the next date is one month on at 08:00. A Sunday is moved to Monday. 01-31 is
// clamped to 02-28. Interval 0 gives one year on.
TEST_F(CompanyMoney, CompanyServicingFallsOnTheIntervalsDateAtEight)
{
  // 2013-05-06 plus one month is Thursday 2013-06-06; 2013-07-07 is a Sunday.
  EXPECT_EQ(Company::NextServicingDate(At(2013, 5, 6, 17, 30), 3), At(2013, 6, 6, 8));
  EXPECT_EQ(Company::NextServicingDate(At(2013, 6, 7, 1, 0), 3), At(2013, 7, 8, 8));
  EXPECT_EQ(Company::NextServicingDate(At(2013, 1, 31, 9, 0), 3), At(2013, 2, 28, 8));
  EXPECT_EQ(Company::NextServicingDate(At(2013, 5, 6, 9, 0), 0), At(2014, 5, 6, 8));
}
} // namespace
