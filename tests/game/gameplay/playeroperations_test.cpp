// Tests of the player's operations on a new headless game (Monday 2013-05-06 08:00): buying
// and selling vehicles, hiring and laying off employees, the earliest start of planning.
#include "game/gameplay/company.h"
#include "game/gameplay/managertest.h"
#include "game/gameplay/vehicletest.h"
#include "game/gameplay/vehicle.h"

namespace
{
using TestSupport::ManagerTest;

class PlayerOperations : public ManagerTest
{
public:
  /// The first live offer that is new (or used).
  int Offer(bool used)
  {
    for (int id : LiveIds(TableId::VehiclesOffer))
    {
      if ((Row(TableId::VehiclesOffer, id).GetFloat(Attr::Mileage) > 0.0f) == used)
        return id;
    }
    return -1;
  }
  float Price(int offerId) { return Row(TableId::VehiclesOffer, offerId).GetFloat(Attr::Price); }
  void SetFunds(float account, float creditLine)
  {
    TramixDb::Transaction transaction;
    Company().SetAccount(account);
    Company().SetCreditLine(creditLine);
  }
};

TEST_F(PlayerOperations, AffordabilityChecksThePriceOrHalfOfItOnInstallments)
{
  const int offer = Offer(false);
  ASSERT_GE(offer, 0);
  const float price = Price(offer);
  ASSERT_GT(price, 2000.0f);
  const struct
  {
    float account;
    float creditLine;
    bool installments;
    bool affordable;
  } cases[] = {
    {price, 0.0f, false, true},
    {price - 1.0f, 0.0f, false, false},
    {0.0f, price, false, true},
    {price / 2.0f, 0.0f, true, true},
    {price / 2.0f - 1.0f, 0.0f, true, false},
    {price / 2.0f - 1000.0f, 1000.0f, true, true},
    {-1000.0f, price / 2.0f, true, false},
  };
  for (const auto& c : cases)
  {
    SetFunds(c.account, c.creditLine);
    EXPECT_EQ(Manager().CanAffordVehicle(offer, c.installments), c.affordable)
      << c.account << " + " << c.creditLine << (c.installments ? " installments" : " cash");
  }
  SetFunds(1e7f, 0.0f);
  EXPECT_FALSE(Manager().CanAffordVehicle(999999, false)) << "a missing offer";
}

TEST_F(PlayerOperations, ABuyAfterEightOnTheFirstPaysTheMonthsInsurance)
{
  const int offer = Offer(false);
  ASSERT_GE(offer, 0);
  const float price = Price(offer);
  const struct
  {
    F::DateTime now;
    bool partial;
    bool insuranceNow;
  } cases[] = {
    {At(2013, 6, 1, 7), false, false},
    {At(2013, 6, 1, 8), true, false},
    {At(2013, 6, 1, 9), false, true},
    {At(2013, 6, 1, 9), true, true},
    {At(2013, 6, 14, 16, 30), true, true},
  };
  for (const auto& c : cases)
  {
    SetNow(c.now);
    SetFunds(1e7f, 0.0f);
    const size_t insurances = TransfersOf("AccInsuranceRate").size();
    const size_t purchases = TransfersOf("AccVehiclePurchase").size();
    const int id = Manager().BuyVehicle(offer, c.partial, false);
    ASSERT_GE(id, 0);
    const Game::Vehicle vehicle(id);
    EXPECT_EQ(vehicle.HasPartialInsurance(), c.partial);
    EXPECT_FLOAT_EQ(vehicle.InsurancePerYear(), vehicle.Price() * (c.partial ? 0.02f : 0.05f));
    const std::vector<Transfer> charged = TransfersOf("AccInsuranceRate");
    ASSERT_EQ(charged.size(), insurances + (c.insuranceNow ? 1 : 0)) << c.now.ToDefaultString().AsCharPtr();
    if (c.insuranceNow)
    {
      EXPECT_FLOAT_EQ(charged.back().amount, -Game::Company::MonthlyInsuranceOf(vehicle.InsurancePerYear()));
      EXPECT_EQ(charged.back().date, c.now);
    }
    const std::vector<Transfer> paid = TransfersOf("AccVehiclePurchase");
    ASSERT_EQ(paid.size(), purchases + 1);
    EXPECT_FLOAT_EQ(paid.back().amount, -price);
  }
}

TEST_F(PlayerOperations, InstallmentsBuyForHalfThePriceWithoutAPurchaseTransfer)
{
  const int offer = Offer(false);
  ASSERT_GE(offer, 0);
  const float price = Price(offer);
  const size_t fleet = LiveIds(TableId::VehiclesFleet).size();
  SetFunds(price / 2.0f - 1.0f, 0.0f);
  EXPECT_EQ(Manager().BuyVehicle(offer, false, true), -1);
  EXPECT_EQ(LiveIds(TableId::VehiclesFleet).size(), fleet) << "nothing bought";

  SetFunds(price / 2.0f, 0.0f);
  const int id = Manager().BuyVehicle(offer, false, true);
  ASSERT_GE(id, 0);
  EXPECT_EQ(LiveIds(TableId::VehiclesFleet).size(), fleet + 1);
  EXPECT_TRUE(TransfersOf("AccVehiclePurchase").empty());
  int plans = 0;
  for (int installment : LiveIds(TableId::Installments))
    plans += Row(TableId::Installments, installment).GetInt(Attr::VehicleId) == id ? 1 : 0;
  EXPECT_EQ(plans, 1);
  EXPECT_EQ(Game::Vehicle(id).Registration().Substring(0, 2), "B ");
}

TEST_F(PlayerOperations, AUsedOfferLeavesTheMarketAndANewOneStays)
{
  SetFunds(1e7f, 0.0f);
  for (bool used : {false, true})
  {
    const int offer = Offer(used);
    ASSERT_GE(offer, 0) << used;
    ASSERT_GE(Manager().BuyVehicle(offer, false, false), 0);
    EXPECT_EQ(TramixDb::Instance()->HasRow(TableId::VehiclesOffer, offer), !used) << used;
  }
}

TEST_F(PlayerOperations, SellingAVehicleBooksItsSaleValueAndRemovesIt)
{
  const std::vector<int> fleet = LiveIds(TableId::VehiclesFleet);
  ASSERT_FALSE(fleet.empty());
  const Game::Vehicle vehicle(fleet.front());
  const float value = vehicle.SaleValueCombined();
  EXPECT_TRUE(Manager().SellVehicle(fleet.front()));
  EXPECT_EQ(LiveIds(TableId::VehiclesFleet).size(), fleet.size() - 1);
  const std::vector<Transfer> sales = TransfersOf("AccVehicleSale");
  ASSERT_EQ(sales.size(), 1u);
  EXPECT_FLOAT_EQ(sales.front().amount, value);
}

using VehicleOnTour = TestSupport::VehicleTest;

TEST_F(VehicleOnTour, AVehicleOnItsTourCannotBeSold)
{
  const Game::Vehicle truck = Buy(Truck);
  PlanTour(truck, F::DateTimeRange(Day(0, 9), Day(1, 18)), -1);
  SetNow(Day(0, 10));
  EXPECT_FALSE(Manager().SellVehicle(truck.Id()));
  EXPECT_TRUE(TramixDb::Instance()->HasRow(TableId::VehiclesFleet, truck.Id()));
  EXPECT_TRUE(TransfersOf("AccVehicleSale").empty());
}

TEST_F(PlayerOperations, NewEmployeesStartAtEightOnTheNextWorkingDay)
{
  const struct
  {
    F::DateTime now;
    F::DateTime start;
  } cases[] = {
    {At(2013, 5, 6, 18, 59), At(2013, 5, 7, 8)},
    {At(2013, 5, 6, 19, 0), At(2013, 5, 8, 8)},
    {At(2013, 5, 6, 23, 59), At(2013, 5, 8, 8)},
    {At(2013, 5, 10, 19, 0), At(2013, 5, 13, 8)},
    {At(2013, 5, 11, 10, 0), At(2013, 5, 13, 8)},
    {At(2013, 5, 11, 19, 0), At(2013, 5, 13, 8)},
  };
  for (const auto& c : cases)
  {
    SetNow(c.now);
    const int applicant = AddApplicant();
    const int id = Manager().HireStaff(applicant, 5000);
    ASSERT_GE(id, 0);
    EXPECT_EQ(Game::Staff(id).HiredSince(), c.start) << c.now.ToDefaultString().AsCharPtr();
    EXPECT_FALSE(TramixDb::Instance()->HasRow(TableId::StaffOffer, applicant));
  }
}

TEST_F(PlayerOperations, AnApplicantAcceptsWithinTwentyPercentOfTheRequestedSalary)
{
  const int stubborn = AddApplicant();
  {
    TramixDb::Transaction transaction;
    F::Ptr<F::Db::Dataset> offers = TramixDb::Instance()->Data(TableId::StaffOffer);
    const int row = DataUtil::FindRowIndexById(stubborn, offers->Values());
    ASSERT_EQ(Game::Staff(offers, row).RequestedSalary(), 1500);
  }
  const size_t staff = LiveIds(TableId::StaffHired).size();
  for (int i = 0; i < 100; ++i)
    ASSERT_EQ(Manager().HireStaff(stubborn, 1100), -1) << "attempt " << i;
  EXPECT_TRUE(TramixDb::Instance()->HasRow(TableId::StaffOffer, stubborn));
  EXPECT_EQ(LiveIds(TableId::StaffHired).size(), staff);
  for (int i = 0; i < 40; ++i)
    ASSERT_GE(Manager().HireStaff(AddApplicant(), 1800), 0) << "applicant " << i;
  EXPECT_EQ(LiveIds(TableId::StaffHired).size(), staff + 40);
}

TEST_F(PlayerOperations, HiringNeedsTwoThousandInAvailableFunds)
{
  const int applicant = AddApplicant();
  SetFunds(1999.0f, 0.0f);
  EXPECT_EQ(Manager().HireStaff(applicant, 3000), -1);
  SetFunds(1000.0f, 1000.0f);
  EXPECT_GE(Manager().HireStaff(applicant, 3000), 0);
}

TEST_F(PlayerOperations, LayingOffEndsTheEmploymentOnTheFirstOfTheMonthAfterNext)
{
  const std::vector<int> staff = LiveIds(TableId::StaffHired);
  ASSERT_FALSE(staff.empty());
  EXPECT_TRUE(Manager().LayOffStaff(staff.front()));
  EXPECT_EQ(Game::Staff(staff.front()).HiredUntil(), At(2013, 7, 1, 0));
}

TEST_F(PlayerOperations, TheEarliestStartIsTheNextFullHourOrTheDaysMidnight)
{
  const struct
  {
    F::DateTime now;
    F::DateTime day;
    F::DateTime earliest;
  } cases[] = {
    {At(2013, 5, 8, 10, 20), At(2013, 5, 7, 0), At(2013, 5, 8, 11)},
    {At(2013, 5, 8, 10, 20), At(2013, 5, 8, 15), At(2013, 5, 8, 11)},
    {At(2013, 5, 8, 10, 0), At(2013, 5, 8, 0), At(2013, 5, 8, 10)},
    {At(2013, 5, 8, 10, 20), At(2013, 5, 10, 9), At(2013, 5, 10, 0)},
    {At(2013, 5, 8, 23, 30), At(2013, 5, 8, 0), At(2013, 5, 9, 0)},
  };
  for (const auto& c : cases)
  {
    SetNow(c.now);
    EXPECT_EQ(Manager().EarliestStart(c.day), c.earliest) << c.now.ToDefaultString().AsCharPtr();
  }
}
} // namespace
