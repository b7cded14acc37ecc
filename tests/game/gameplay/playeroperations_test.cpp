// Tests of the player's operations on a new headless game (Monday 2013-05-06 08:00): buying
// and selling vehicles, hiring and laying off employees, salaries, vacations and bonuses, the
// budget as a whole, reading and answering messages, the earliest start of planning; each "may I"
// answers as its "do it".
#include "game/gameplay/company.h"
#include "game/gameplay/gamemanager.h"
#include "game/gameplay/instancetest.h"
#include "game/gameplay/message.h"
#include "game/gameplay/messagekind.h"
#include "game/gameplay/messagemanager.h"
#include "game/gameplay/managertest.h"
#include "game/gameplay/reward.h"
#include "game/gameplay/staff.h"
#include "game/gameplay/vehicletest.h"
#include "game/gameplay/vehicle.h"
#include "game/localization/stringid.h"

#include <array>
#include <cmath>
#include <initializer_list>
#include <string>
#include <vector>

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
  /// Gives the employee a vacation four weeks ahead and another five weeks after it; the first
  /// one's start.
  F::DateTime GiveVacations(int employee)
  {
    const F::DateTime start = Game::WeekStart(Manager().Now()) + F::TimeSpan(28, 0, 0, 0);
    TramixDb::Transaction transaction;
    Game::Staff(employee).SetVacationDate(0, start);
    Game::Staff(employee).SetVacationDate(1, start + F::TimeSpan(35, 0, 0, 0));
    return start;
  }
};

// Covers cash and installment purchases of one new offer. Cash needs the account plus credit line
// to reach the full price, and installments need half of it. For example, at a price of 3000 an
// installment buy passes with 1500 and is refused with 1499. In the last case the account of -1000
// eats into the credit line of 1500, so 500 is short.
TEST_F(PlayerOperations, AffordabilityChecksThePriceOrHalfOfItOnInstallments)
{
  const int offer = Offer(false);
  ASSERT_GE(offer, 0);
  const float price = Price(offer);
  // The price must exceed 2000 so that the case with an account of price / 2 - 1000 keeps a
  // positive account beside its 1000 of credit.
  ASSERT_GT(price, 2000.0f);
  // Each case sets the account and credit line, chooses cash or installments, and names the
  // refusal that both the question and the purchase must give.
  const struct
  {
    float account;
    float creditLine;
    bool installments;
    Game::Refusal refusal;
  } cases[] = {
    {price, 0.0f, false, Game::Refusal::None},
    {price - 1.0f, 0.0f, false, Game::Refusal::FundsShort},
    {0.0f, price, false, Game::Refusal::None},
    {price / 2.0f, 0.0f, true, Game::Refusal::None},
    {price / 2.0f - 1.0f, 0.0f, true, Game::Refusal::FundsShort},
    {price / 2.0f - 1000.0f, 1000.0f, true, Game::Refusal::None},
    {-1000.0f, price / 2.0f, true, Game::Refusal::FundsShort},
  };
  // The same offer is bought again in later cases. A new offer stays on the market after a
  // purchase (see AUsedOfferLeavesTheMarketAndANewOneStays), and SetFunds rewrites the funds each
  // time, so earlier purchases do not drain later cases.
  for (const auto& c : cases)
  {
    SetFunds(c.account, c.creditLine);
    // The streamed funds and payment mode name the failing case in the gtest output.
    EXPECT_EQ(Game::Manager::Instance()->Operations().CanBuyVehicle(offer, c.installments), c.refusal)
      << c.account << " + " << c.creditLine << (c.installments ? " installments" : " cash");
    const size_t fleet = LiveIds(TableId::VehiclesFleet).size();
    // The second argument is the partial-insurance flag, left off here; the third chooses
    // installments.
    const Game::Outcome bought = Game::Manager::Instance()->Operations().BuyVehicle(offer, false, c.installments);
    EXPECT_EQ(bought.refusal, c.refusal) << c.account << " + " << c.creditLine;
    // The outcome carries an id of zero or more exactly when nothing refused the purchase.
    EXPECT_EQ(bought.id >= 0, c.refusal == Game::Refusal::None);
    // Counting the fleet before and after shows that a refused purchase adds no vehicle and a done
    // one adds exactly one.
    EXPECT_EQ(LiveIds(TableId::VehiclesFleet).size(), fleet + (bought.Done() ? 1 : 0));
  }
  // Ten million with no credit takes funds out of the question, so only whether the offer exists
  // decides the remaining checks.
  SetFunds(1e7f, 0.0f);
  EXPECT_EQ(Game::Manager::Instance()->Operations().CanChooseOffer(offer), Game::Refusal::None);
  // Both an id with no row and -1 must give OfferGone, for choosing an offer as well as for asking
  // to buy and buying.
  EXPECT_EQ(Game::Manager::Instance()->Operations().CanChooseOffer(999999), Game::Refusal::OfferGone);
  EXPECT_EQ(Game::Manager::Instance()->Operations().CanChooseOffer(-1), Game::Refusal::OfferGone);
  EXPECT_EQ(Game::Manager::Instance()->Operations().CanBuyVehicle(999999, false), Game::Refusal::OfferGone);
  EXPECT_EQ(Game::Manager::Instance()->Operations().BuyVehicle(999999, false, false).refusal, Game::Refusal::OfferGone);
}

// Checks both the yearly insurance rate and whether the first month is charged at once. Up to and
// including 08:00 on the first of the month nothing is charged at the purchase. Later that day, or
// later in the month, one transfer of a month's insurance is booked, dated at the purchase time.
TEST_F(PlayerOperations, ABuyAfterEightOnTheFirstPaysTheMonthsInsurance)
{
  const int offer = Offer(false);
  ASSERT_GE(offer, 0);
  const float price = Price(offer);
  // Each case gives the game time, the partial-insurance choice, and whether an insurance transfer
  // must follow the purchase.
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
    // The time is set before the funds so that every case buys at its own moment with the same
    // ample funds.
    SetNow(c.now);
    SetFunds(1e7f, 0.0f);
    // Transfers accumulate over the cases, so counts taken before each purchase are compared
    // rather than absolute sizes.
    const size_t insurances = TransfersOf("AccInsuranceRate").size();
    const size_t purchases = TransfersOf("AccVehiclePurchase").size();
    const int id = Manager().Operations().BuyVehicle(offer, c.partial, false).id;
    ASSERT_GE(id, 0);
    const Game::Vehicle vehicle(id);
    EXPECT_EQ(vehicle.HasPartialInsurance(), c.partial);
    // Partial insurance costs 2 percent of the price a year and full insurance 5 percent. For
    // example, a price of 40000 gives 800 or 2000 a year.
    EXPECT_FLOAT_EQ(vehicle.InsurancePerYear(), vehicle.Price() * (c.partial ? 0.02f : 0.05f));
    const std::vector<Transfer> charged = TransfersOf("AccInsuranceRate");
    ASSERT_EQ(charged.size(), insurances + (c.insuranceNow ? 1 : 0)) << c.now.ToDefaultString().AsCharPtr();
    if (c.insuranceNow)
    {
      // The charge is negative, one month's share as computed by MonthlyInsuranceOf from the
      // yearly amount.
      EXPECT_FLOAT_EQ(charged.back().amount, -Game::Company::MonthlyInsuranceOf(vehicle.InsurancePerYear()));
      EXPECT_EQ(charged.back().date, c.now);
    }
    const std::vector<Transfer> paid = TransfersOf("AccVehiclePurchase");
    ASSERT_EQ(paid.size(), purchases + 1);
    // The purchase transfer is the full price in every case, whatever the insurance choice.
    EXPECT_FLOAT_EQ(paid.back().amount, -price);
  }
}

// Money one short of half the price is refused and leaves the fleet as it was. Exactly half buys
// the vehicle, books no purchase transfer, and creates one installment plan for the new vehicle.
TEST_F(PlayerOperations, InstallmentsBuyForHalfThePriceWithoutAPurchaseTransfer)
{
  const int offer = Offer(false);
  ASSERT_GE(offer, 0);
  const float price = Price(offer);
  const size_t fleet = LiveIds(TableId::VehiclesFleet).size();
  SetFunds(price / 2.0f - 1.0f, 0.0f);
  EXPECT_EQ(Manager().Operations().BuyVehicle(offer, false, true).refusal, Game::Refusal::FundsShort);
  EXPECT_EQ(LiveIds(TableId::VehiclesFleet).size(), fleet) << "nothing bought";

  SetFunds(price / 2.0f, 0.0f);
  const int id = Manager().Operations().BuyVehicle(offer, false, true).id;
  ASSERT_GE(id, 0);
  EXPECT_EQ(LiveIds(TableId::VehiclesFleet).size(), fleet + 1);
  // The fixture's game holds no purchase transfer to begin with, so any entry here would have come
  // from this installment purchase.
  EXPECT_TRUE(TransfersOf("AccVehiclePurchase").empty());
  int plans = 0;
  // Installment rows are matched to the vehicle through their VehicleId attribute; exactly one
  // must point at the new vehicle.
  for (int installment : LiveIds(TableId::Installments))
    plans += Row(TableId::Installments, installment).GetInt(Attr::VehicleId) == id ? 1 : 0;
  EXPECT_EQ(plans, 1);
  // The test expects the registration's first two characters to be "B ".
  EXPECT_EQ(Game::Vehicle(id).Registration().Substring(0, 2), "B ");
}

// Buys one new and one used offer with ample funds. Afterwards only the used offer's row is gone
// from the offer table.
TEST_F(PlayerOperations, AUsedOfferLeavesTheMarketAndANewOneStays)
{
  SetFunds(1e7f, 0.0f);
  for (bool used : {false, true})
  {
    const int offer = Offer(used);
    ASSERT_GE(offer, 0) << used;
    ASSERT_GE(Manager().Operations().BuyVehicle(offer, false, false).id, 0);
    EXPECT_EQ(TramixDb::Instance()->HasRow(TableId::VehiclesOffer, offer), !used) << used;
  }
}

// The sale value is read before selling because the vehicle's row is removed by the sale. The test
// expects a single sale transfer of exactly that value, and one vehicle fewer.
TEST_F(PlayerOperations, SellingAVehicleBooksItsSaleValueAndRemovesIt)
{
  const std::vector<int> fleet = LiveIds(TableId::VehiclesFleet);
  ASSERT_FALSE(fleet.empty());
  const Game::Vehicle vehicle(fleet.front());
  const float value = vehicle.SaleValueCombined();
  EXPECT_EQ(Manager().Operations().SellVehicle(fleet.front()), Game::Refusal::None);
  EXPECT_EQ(LiveIds(TableId::VehiclesFleet).size(), fleet.size() - 1);
  const std::vector<Transfer> sales = TransfersOf("AccVehicleSale");
  // Exactly one sale transfer is expected, since the starting game has none.
  ASSERT_EQ(sales.size(), 1u);
  EXPECT_FLOAT_EQ(sales.front().amount, value);
}

using PlayerDecisions = TestSupport::VehicleTest;

// Four trucks are set up as idle, on a tour that runs from Monday 09:00 to Tuesday 18:00,
// irreparable, and already sold. The time is then set to Monday 10:00, inside the tour. Each
// case's refusal comes from both the question and the sale.
TEST_F(PlayerDecisions, AVehicleIsSoldUnlessItIsGoneSoldWreckedOrOnItsTour)
{
  const Game::Vehicle idle = Buy(Truck);
  const Game::Vehicle onTour = Buy(Truck);
  // The last argument of -1 plans the tour with no driver; the vehicle's being on the tour is what
  // matters here.
  PlanTour(onTour, F::DateTimeRange(Day(0, 9), Day(1, 18)), -1);
  const Game::Vehicle wrecked = Buy(Truck);
  const Game::Vehicle sold = Buy(Truck);
  {
    // Condition and state are written in one transaction, directly on the fleet rows, giving the
    // wrecked and sold cases.
    TramixDb::Transaction transaction;
    FleetRow(wrecked).SetInt(Attr::Condition, Game::Condition::Irreparable);
    FleetRow(sold).SetInt(Attr::VehicleState, Game::Vehicle::StateSold);
  }
  SetNow(Day(0, 10));
  const struct
  {
    const char* what;
    int vehicleId;
    Game::Refusal refusal;
  } cases[] = {
    {"gone", 999999, Game::Refusal::VehicleGone},
    {"no vehicle", -1, Game::Refusal::VehicleGone},
    {"sold", sold.Id(), Game::Refusal::VehicleSold},
    {"wrecked", wrecked.Id(), Game::Refusal::VehicleWrecked},
    {"on its tour", onTour.Id(), Game::Refusal::VehicleOnTour},
    {"idle", idle.Id(), Game::Refusal::None},
  };
  for (const auto& c : cases)
  {
    // Whether the row exists is read before each case, because ids that never existed stay absent
    // and a sale removes the row.
    const bool listed = TramixDb::Instance()->HasRow(TableId::VehiclesFleet, c.vehicleId);
    const size_t sales = TransfersOf("AccVehicleSale").size();
    EXPECT_EQ(Game::Manager::Instance()->Operations().CanSellVehicle(c.vehicleId), c.refusal) << c.what;
    EXPECT_EQ(Game::Manager::Instance()->Operations().SellVehicle(c.vehicleId), c.refusal) << c.what;
    const bool sale = c.refusal == Game::Refusal::None;
    // The row must disappear exactly when it was listed and the sale went through; refused cases
    // leave it in place.
    EXPECT_EQ(TramixDb::Instance()->HasRow(TableId::VehiclesFleet, c.vehicleId), listed && !sale) << c.what;
    EXPECT_EQ(TransfersOf("AccVehicleSale").size(), sales + (sale ? 1 : 0)) << c.what;
  }
}

// The cases run in order on shared vehicles, so coupling state carries over. The truck gets the
// trailer, takes it again without refusal, and is then uncoupled by passing the trailer's id with
// partner -1. The truck's connection is checked after every case, which shows that uncoupling from
// the trailer's side also clears the truck.
TEST_F(PlayerDecisions, VehiclesAreCoupledAndUncoupledUnlessGoneOrRefusedByTheVehicles)
{
  const Game::Vehicle truck = Buy(Truck);
  const Game::Vehicle trailer = Buy(Trailer);
  const Game::Vehicle semi = Buy(CurtainSemi);
  const Game::Vehicle busy = Buy(Truck);
  const Game::Vehicle spare = Buy(Trailer);
  {
    // Back from a breakdown only tomorrow.
    TramixDb::Transaction transaction;
    FleetRow(busy).SetDateTime(Attr::NotAvailableUntil, Day(1, 8));
  }
  const struct
  {
    const char* what;
    int vehicleId;
    int partnerId;
    Game::Refusal refusal;
    int coupledAfter;
  } cases[] = {
    {"no vehicle", 999999, trailer.Id(), Game::Refusal::VehicleGone, -1},
    {"no partner", truck.Id(), 999999, Game::Refusal::VehicleGone, -1},
    {"a semi-trailer to a truck", truck.Id(), semi.Id(), Game::Refusal::CouplingRefused, -1},
    {"a truck not available", busy.Id(), spare.Id(), Game::Refusal::CouplingRefused, -1},
    {"a trailer to a truck", truck.Id(), trailer.Id(), Game::Refusal::None, trailer.Id()},
    {"the same trailer again", truck.Id(), trailer.Id(), Game::Refusal::None, trailer.Id()},
    {"the truck from the trailer", trailer.Id(), -1, Game::Refusal::None, -1},
  };
  for (const auto& c : cases)
  {
    // Question and action must agree for every case, including the repeat coupling, which is
    // accepted rather than refused.
    EXPECT_EQ(Game::Manager::Instance()->Operations().CanCoupleVehicle(c.vehicleId, c.partnerId), c.refusal) << c.what;
    EXPECT_EQ(Game::Manager::Instance()->Operations().CoupleVehicle(c.vehicleId, c.partnerId), c.refusal) << c.what;
    // Before the fifth case every refusal leaves the truck unconnected; after the last it is
    // unconnected again.
    EXPECT_EQ(Game::Vehicle(truck.Id()).ConnectionId(), c.coupledAfter) << c.what;
  }
  // The refused coupling of the unavailable truck must not have connected it to the spare trailer.
  EXPECT_EQ(Game::Vehicle(busy.Id()).ConnectionId(), -1);
}

// The second argument of Buy sets the starting condition: 2 for the idle truck, 3 for the one in
// servicing. The serviced truck is in servicing until Tuesday 18:00. Case names show that a lower
// class number is better: asking for 3 while in servicing at 3 is refused, asking for 1 is
// accepted.
TEST_F(PlayerDecisions, AServicingIsPlannedOrImprovedUnlessNoSlotOrNoBetterClass)
{
  const Game::Vehicle idle = Buy(Truck, 2);
  const Game::Vehicle serviced = Buy(Truck, 3);
  const Game::Vehicle wrecked = Buy(Truck, Game::Condition::Irreparable);
  {
    TramixDb::Transaction transaction;
    // A ServiceUntil date in the future is what puts this truck in servicing for the two last
    // cases.
    FleetRow(serviced).SetDateTime(Attr::ServiceUntil, Day(1, 18));
  }
  const struct
  {
    const char* what;
    int vehicleId;
    int wanted;
    F::DateTime date;
    Game::Refusal refusal;
  } cases[] = {
    {"no vehicle", 999999, 0, Day(1, 9), Game::Refusal::VehicleGone},
    {"no such class", idle.Id(), Game::Condition::Count, Day(1, 9), Game::Refusal::ServiceRefused},
    {"beyond repair", wrecked.Id(), 0, Day(1, 9), Game::Refusal::VehicleWrecked},
    {"a Sunday", idle.Id(), 0, Day(6, 9), Game::Refusal::ServiceRefused},
    {"a Tuesday", idle.Id(), 0, Day(1, 9), Game::Refusal::None},
    {"no better class while serviced", serviced.Id(), 3, Day(0, 9), Game::Refusal::ServiceRefused},
    {"a better class while serviced", serviced.Id(), 1, Day(0, 9), Game::Refusal::None},
  };
  for (const auto& c : cases)
  {
    // The refused cases run before the accepted ones, so the idle truck's plan is first set by the
    // Tuesday case and the checks after the loop see only the accepted requests.
    EXPECT_EQ(Game::Manager::Instance()->Operations().CanServiceVehicle(c.vehicleId, c.wanted, c.date), c.refusal) << c.what;
    EXPECT_EQ(Game::Manager::Instance()->Operations().ServiceVehicle(c.vehicleId, c.wanted, c.date), c.refusal) << c.what;
  }
  // The accepted Tuesday 09:00 request starts the next service on Tuesday's date, with the wanted
  // class 0 stored on the vehicle.
  EXPECT_EQ(Game::Vehicle(idle.Id()).NextServiceDate().since.Date(), Day(1, 0));
  EXPECT_EQ(Game::Vehicle(idle.Id()).ServiceCondition(), 0);
  // The serviced truck will come out of its current servicing at class 1, the improved class asked
  // for.
  EXPECT_EQ(Game::Vehicle(serviced.Id()).ConditionAfterService(), 1);
}

// A driver is bound from Monday 09:00. Refused are seat 2, a trailer, a truck unavailable until
// Tuesday 08:00, and missing vehicles or staff. Binding staff id -1 later clears the seat.
TEST_F(PlayerDecisions, ADriverIsBoundUnlessGoneOrRefusedByTheVehicle)
{
  const Game::Vehicle truck = Buy(Truck);
  const Game::Vehicle trailer = Buy(Trailer);
  const Game::Vehicle broken = Buy(Truck);
  {
    TramixDb::Transaction transaction;
    FleetRow(broken).SetDateTime(Attr::NotAvailableUntil, Day(1, 8));
  }
  const int driver = Hire();
  const struct
  {
    const char* what;
    int vehicleId;
    int slot;
    int staffId;
    Game::Refusal refusal;
  } cases[] = {
    {"no vehicle", 999999, 0, driver, Game::Refusal::VehicleGone},
    {"no employee", truck.Id(), 0, 999999, Game::Refusal::StaffGone},
    {"no such seat", truck.Id(), 2, driver, Game::Refusal::DriverRefused},
    {"a trailer", trailer.Id(), 0, driver, Game::Refusal::DriverRefused},
    {"a truck not available", broken.Id(), 0, driver, Game::Refusal::DriverRefused},
    {"a truck", truck.Id(), 0, driver, Game::Refusal::None},
  };
  for (const auto& c : cases)
  {
    // Both calls take the same moment, Monday 09:00, from which the binding is to start.
    EXPECT_EQ(Game::Manager::Instance()->Operations().CanBindDriver(c.vehicleId, c.slot, c.staffId, Day(0, 9)), c.refusal) << c.what;
    EXPECT_EQ(Game::Manager::Instance()->Operations().BindDriver(c.vehicleId, c.slot, c.staffId, Day(0, 9)), c.refusal) << c.what;
  }
  // The binding takes effect from its start, so it is seen at Monday 10:00.
  EXPECT_EQ(Game::Vehicle(truck.Id()).DriverBindingAt(Day(0, 10)).Id(0), driver);
  // The refused binding left the unavailable truck driverless even after it becomes available on
  // Tuesday.
  EXPECT_EQ(Game::Vehicle(broken.Id()).DriverBindingAt(Day(1, 10)).Id(0), -1);
  // Binding nobody to seat 0 from 12:00 ends the driver's binding, so none is found at 13:00.
  EXPECT_EQ(Game::Manager::Instance()->Operations().BindDriver(truck.Id(), 0, -1, Day(0, 12)), Game::Refusal::None) << "nobody";
  EXPECT_EQ(Game::Vehicle(truck.Id()).DriverBindingAt(Day(0, 13)).Id(0), -1);
}

// A truck is bought with its drivers or not at all; the refusal names the seat of the driver
// who refuses it.
TEST_F(PlayerDecisions, ATruckIsBoughtWithItsDriversOrNotAtAll)
{
  // The four hires play these roles: a driver, a co-driver, someone starting only on Tuesday at
  // 08:00, and someone already busy elsewhere.
  const int driver = Hire();
  const int coDriver = Hire();
  const int newcomer = Hire();
  const int busy = Hire();
  {
    TramixDb::Transaction transaction;
    TramixDb::Instance()->GetTableRow(TableId::StaffHired, newcomer).SetDateTime(Attr::HiredSince, Day(1, 8));
  }
  // Busy drives another truck today.
  const Game::Vehicle other = Buy(Truck);
  // The busy driver is bound to another truck from now and drives its tour from 10:00 to 18:00
  // today, so seating them on a new truck must be refused.
  ASSERT_EQ(Game::Manager::Instance()->Operations().BindDriver(other.Id(), 0, busy, Now()), Game::Refusal::None);
  PlanTour(other, F::DateTimeRange(Day(0, 10), Day(0, 18)), busy);
  // Fresh offers of a truck and a trailer are added so that each case buys from a known offer.
  const int truckOffer = AddOffer(Truck);
  const int trailerOffer = AddOffer(Trailer);
  const struct
  {
    const char* what;
    int offerId;
    float account;
    std::array<int, 2> drivers;
    Game::Refusal refusal;
    // The seat is 0 or 1 for the driver to blame, and -1 when the refusal is not tied to a seat or
    // when nothing is refused.
    int seat;
  } cases[] = {
    {"no money", truckOffer, 0.0f, {driver, -1}, Game::Refusal::FundsShort, -1},
    {"a driver gone", truckOffer, 1e6f, {999999, -1}, Game::Refusal::StaffGone, 0},
    {"a driver on another truck's tour today", truckOffer, 1e6f, {busy, -1}, Game::Refusal::DriverRefused, 0},
    {"a co-driver who starts tomorrow", truckOffer, 1e6f, {driver, newcomer}, Game::Refusal::DriverRefused, 1},
    {"a co-driver without a driver", truckOffer, 1e6f, {-1, coDriver}, Game::Refusal::DriverRefused, 1},
    {"one driver in both seats", truckOffer, 1e6f, {driver, driver}, Game::Refusal::DriverRefused, 1},
    {"a driver for a trailer", trailerOffer, 1e6f, {driver, -1}, Game::Refusal::DriverRefused, 0},
    {"a truck with its pair", truckOffer, 1e6f, {driver, coDriver}, Game::Refusal::None, -1},
  };
  // Snapshots the vehicle binding lists of the driver, the co-driver and the busy driver, so a
  // refused purchase can be shown to have moved none of them.
  const auto bindings = [&] {
    std::vector<std::string> lists;
    for (int id : {driver, coDriver, busy})
      lists.push_back(Game::Staff(id).Row().GetString(Attr::VehicleBindingList).AsCharPtr());
    return lists;
  };
  for (const auto& c : cases)
  {
    {
      // Each case sets the account with no credit line, so the no-money case has nothing to draw
      // on and the others have a million.
      TramixDb::Transaction transaction;
      Company().SetAccount(c.account);
      Company().SetCreditLine(0.0f);
    }
    // The purchase names the offer and a driver per seat, with -1 for an empty seat.
    Game::PlayerOperations::Purchase purchase;
    purchase.offerId = c.offerId;
    purchase.drivers = c.drivers;
    const std::vector<int> fleet = LiveIds(TableId::VehiclesFleet);
    const std::vector<std::string> bound = bindings();
    // The seat is preset to -2, a value no case expects. This shows that the question writes the
    // seat every time, including -1 when no seat is to blame; it is reset before the purchase for
    // the same reason.
    int seat = -2;
    EXPECT_EQ(Game::Manager::Instance()->Operations().CanBuyVehicle(purchase, &seat), c.refusal) << c.what;
    EXPECT_EQ(seat, c.seat) << c.what;
    seat = -2;
    const Game::Outcome bought = Game::Manager::Instance()->Operations().BuyVehicle(purchase, &seat);
    EXPECT_EQ(bought.refusal, c.refusal) << c.what;
    EXPECT_EQ(seat, c.seat) << c.what;
    // A refused purchase must leave the fleet ids, every binding list and the account exactly as
    // they were.
    if (!bought.Done())
    {
      EXPECT_EQ(LiveIds(TableId::VehiclesFleet), fleet) << c.what;
      EXPECT_EQ(bindings(), bound) << c.what << ": no driver is moved";
      EXPECT_FLOAT_EQ(Company().Account(), c.account) << c.what;
      continue;
    }
    EXPECT_EQ(LiveIds(TableId::VehiclesFleet).size(), fleet.size() + 1) << c.what;
    // The new truck carries the driver in seat 0 and the co-driver in seat 1 at Monday 12:00.
    const TimedIdList<Id2>::Binding pair = Game::Vehicle(bought.id).DriverBindingAt(Day(0, 12));
    EXPECT_EQ(pair.Id(0), driver) << c.what;
    EXPECT_EQ(pair.Id(1), coDriver) << c.what;
  }
}

// At 10:20 a driver who is already employed may drive from 11:00, the next full hour. The newcomer
// may drive only from his hiring time, Tuesday 08:00.
TEST_F(PlayerDecisions, ADriverDrivesFromTheNextFullHourOrHisFirstWorkingDay)
{
  const int driver = Hire();
  const int newcomer = Hire();
  {
    TramixDb::Transaction transaction;
    TramixDb::Instance()->GetTableRow(TableId::StaffHired, newcomer).SetDateTime(Attr::HiredSince, Day(1, 8));
  }
  SetNow(Day(0, 10, 20));
  EXPECT_EQ(Game::Manager::Instance()->Operations().EarliestDriving(driver), Day(0, 11));
  EXPECT_EQ(Game::Manager::Instance()->Operations().EarliestDriving(newcomer), Day(1, 8));
}

// Hiring at 18:59 on Monday starts Tuesday at 08:00. From 19:00 the start moves one more working
// day, to Wednesday. After 19:00 on Friday and at any time on Saturday, the start is the following
// Monday at 08:00.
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
    // A salary of 5000 is well above the 1800 from which applicants always accept, so whether the
    // applicant is willing does not disturb the dates.
    const int id = Manager().Operations().HireStaff(applicant, 5000).id;
    ASSERT_GE(id, 0);
    EXPECT_EQ(Game::Staff(id).HiredSince(), c.start) << c.now.ToDefaultString().AsCharPtr();
    // Hiring removes the applicant's offer row.
    EXPECT_FALSE(TramixDb::Instance()->HasRow(TableId::StaffOffer, applicant));
  }
}

// The requested salary is 1500. An offer of 1100, below 80 percent of it (1200), is declined on
// each of a hundred attempts, and the applicant stays on the list. An offer of 1800, 120 percent,
// is accepted by each of forty new applicants.
TEST_F(PlayerOperations, AnApplicantAcceptsWithinTwentyPercentOfTheRequestedSalary)
{
  const int stubborn = AddApplicant();
  {
    TramixDb::Transaction transaction;
    // The requested salary is read through a Staff built on the offer dataset and the row index of
    // the applicant there.
    F::Ptr<F::Db::Dataset> offers = TramixDb::Instance()->Data(TableId::StaffOffer);
    const int row = DataUtil::FindRowIndexById(stubborn, offers->Values());
    ASSERT_EQ(Game::Staff(offers, row).RequestedSalary(), 1500);
  }
  const size_t staff = LiveIds(TableId::StaffHired).size();
  for (int i = 0; i < 100; ++i)
    ASSERT_EQ(Manager().Operations().HireStaff(stubborn, 1100).refusal, Game::Refusal::ApplicantDeclined) << "attempt " << i;
  EXPECT_TRUE(TramixDb::Instance()->HasRow(TableId::StaffOffer, stubborn));
  EXPECT_EQ(LiveIds(TableId::StaffHired).size(), staff);
  for (int i = 0; i < 40; ++i)
    ASSERT_GE(Manager().Operations().HireStaff(AddApplicant(), 1800).id, 0) << "applicant " << i;
  EXPECT_EQ(LiveIds(TableId::StaffHired).size(), staff + 40);
}

// Declining a list skips ids that are gone, and succeeds if at least one listed applicant was
// declined. A list holding only gone applicants is refused with ApplicantGone. Other applicants
// are never touched.
TEST_F(PlayerOperations, DeclinedApplicantsLeaveTheListAndThoseGoneArePassedOver)
{
  const int declined = AddApplicant();
  const int other = AddApplicant();
  EXPECT_EQ(Manager().Operations().CanDeclineApplicant(declined), Game::Refusal::None);
  EXPECT_EQ(Manager().Operations().CanDeclineApplicant(999999), Game::Refusal::ApplicantGone);
  // Builds an F::Array from the braced ids that DeclineApplicants takes.
  const auto ids = [](std::initializer_list<int> list) {
    F::Array<int> array;
    for (int id : list)
      array.Append(id);
    return array;
  };
  EXPECT_EQ(Manager().Operations().DeclineApplicants(ids({999999, declined})), Game::Refusal::None);
  EXPECT_FALSE(TramixDb::Instance()->HasRow(TableId::StaffOffer, declined));
  EXPECT_TRUE(TramixDb::Instance()->HasRow(TableId::StaffOffer, other));
  EXPECT_EQ(Manager().Operations().DeclineApplicants(ids({declined})), Game::Refusal::ApplicantGone) << "none left";
  EXPECT_TRUE(TramixDb::Instance()->HasRow(TableId::StaffOffer, other));
}

// The cases show that the account plus credit line must reach the larger of the salary and 2000. A
// salary of 1800 is refused with 1999, and 2000 is covered by 1000 of account and 1000 of credit.
// A salary of 3000 needs 3000, and a salary of zero is refused on its own.
TEST_F(PlayerOperations, HiringNeedsFundsForTheSalaryAndTwoThousandAndAWillingApplicant)
{
  // The applicants ask for 1500; below 1200 they always decline, from 1800 they always accept.
  const struct
  {
    const char* what;
    bool applicant;
    int salary;
    float account;
    float creditLine;
    Game::Refusal refusal;
  } cases[] = {
    {"gone", false, 3000, 1e6f, 0.0f, Game::Refusal::ApplicantGone},
    {"no salary", true, 0, 1e6f, 0.0f, Game::Refusal::NoSalary},
    {"below the minimum", true, 1800, 1999.0f, 0.0f, Game::Refusal::FundsShort},
    {"the minimum on credit", true, 2000, 1000.0f, 1000.0f, Game::Refusal::None},
    {"below the salary", true, 3000, 2999.0f, 0.0f, Game::Refusal::FundsShort},
    {"the salary", true, 3000, 3000.0f, 0.0f, Game::Refusal::None},
    {"too little pay", true, 1100, 1e6f, 0.0f, Game::Refusal::ApplicantDeclined},
  };
  for (const auto& c : cases)
  {
    SetFunds(c.account, c.creditLine);
    // The gone case uses a large id with no applicant behind it, rather than adding one.
    const int applicant = c.applicant ? AddApplicant() : 999999;
    const size_t staff = LiveIds(TableId::StaffHired).size();
    // This refusal is only what the question can know before an offer is made.
    const Game::Refusal asked = Game::Manager::Instance()->Operations().CanHireStaff(applicant, c.salary);
    // Whether the applicant accepts is known only from the offer.
    EXPECT_EQ(asked, c.refusal == Game::Refusal::ApplicantDeclined ? Game::Refusal::None : c.refusal) << c.what;
    const Game::Outcome hired = Game::Manager::Instance()->Operations().HireStaff(applicant, c.salary);
    EXPECT_EQ(hired.refusal, c.refusal) << c.what;
    EXPECT_EQ(LiveIds(TableId::StaffHired).size(), staff + (hired.Done() ? 1 : 0)) << c.what;
    // The offer row remains exactly when a real applicant was not hired; an applicant who declines
    // stays listed.
    EXPECT_EQ(TramixDb::Instance()->HasRow(TableId::StaffOffer, applicant), c.applicant && !hired.Done()) << c.what;
  }
}

// At the starting time of 6 May 2013, notice ends the employment at midnight on 1 July. That is
// the first of the month after next, skipping 1 June.
TEST_F(PlayerOperations, LayingOffEndsTheEmploymentOnTheFirstOfTheMonthAfterNext)
{
  const std::vector<int> staff = LiveIds(TableId::StaffHired);
  ASSERT_FALSE(staff.empty());
  EXPECT_EQ(Manager().Operations().LayOffStaff(staff.front()), Game::Refusal::None);
  EXPECT_EQ(Game::Staff(staff.front()).HiredUntil(), At(2013, 7, 1, 0));
}

// The second employee already leaves on 15 June. Notice is refused for him, and the date and
// loyalty stay unchanged. The first employee gets 1 July. For the gone id no date is checked, so
// its MinValue is never compared.
TEST_F(PlayerOperations, NoticeIsGivenUnlessTheEmployeeIsGoneOrLeavingAlready)
{
  const std::vector<int> staff = LiveIds(TableId::StaffHired);
  ASSERT_GE(staff.size(), 2u);
  {
    TramixDb::Transaction transaction;
    Row(TableId::StaffHired, staff[1]).SetDateTime(Attr::HiredUntil, At(2013, 6, 15, 0));
  }
  // Loyalty is read before the cases to show that the refused notice left it unchanged.
  const int loyalty = Game::Staff(staff[1]).Loyalty();
  const struct
  {
    const char* what;
    int staffId;
    Game::Refusal refusal;
    F::DateTime until;
  } cases[] = {
    {"gone", 999999, Game::Refusal::StaffGone, F::DateTime::MinValue},
    {"leaving", staff[1], Game::Refusal::StaffLeaving, At(2013, 6, 15, 0)},
    {"hired", staff[0], Game::Refusal::None, At(2013, 7, 1, 0)},
  };
  for (const auto& c : cases)
  {
    EXPECT_EQ(Game::Manager::Instance()->Operations().CanLayOffStaff(c.staffId), c.refusal) << c.what;
    EXPECT_EQ(Game::Manager::Instance()->Operations().LayOffStaff(c.staffId), c.refusal) << c.what;
    if (c.refusal != Game::Refusal::StaffGone)
    {
      EXPECT_EQ(Game::Staff(c.staffId).HiredUntil(), c.until) << c.what;
    }
  }
  EXPECT_EQ(Game::Staff(staff[1]).Loyalty(), loyalty) << "a refused notice costs no loyalty";
}

// Two resignations both end employment on 15 June. One message is dated an hour ago and has
// already arrived; the other is due in three days. Notice is refused for the announced one. For
// the pending one, notice deletes its message but keeps the 15 June end rather than the 1 July a
// fresh notice would give, and afterwards the employee counts as leaving.
TEST_F(PlayerOperations, NoticeTakesThePlaceOfAResignationWhoseMessageIsStillToCome)
{
  const std::vector<int> staff = LiveIds(TableId::StaffHired);
  ASSERT_GE(staff.size(), 2u);
  // Writes the resignation date and adds a resignation message naming the employee in one
  // transaction, then returns the message id taken from the last live message.
  const auto resign = [this](int staffId, F::DateTime messageDate) {
    TramixDb::Transaction transaction;
    Row(TableId::StaffHired, staffId).SetDateTime(Attr::HiredUntil, At(2013, 6, 15, 0));
    DataUtil::Params params;
    params.Set("content_id", F::String(MsgResignationMain.name));
    DataUtil::SetIntParam(params, "staff_id", staffId);
    // With MinValue as the expiry, the message does not expire: the listed messages of
    // AMessageIsReadAndAnsweredOnceWhileItIsListed, also added with MinValue, stay readable.
    Manager().GetMessageManager()->AddMessage(1, params, true, false, messageDate, F::DateTime::MinValue);
    return LiveIds(TableId::Messages).back();
  };
  const int announced = resign(staff[0], Manager().Now() + F::TimeSpan(0, -1, 0, 0));
  const int pending = resign(staff[1], Manager().Now() + F::TimeSpan(3, 0, 0, 0));
  Game::PlayerOperations& operations = Manager().Operations();
  EXPECT_EQ(operations.CanLayOffStaff(staff[0]), Game::Refusal::StaffLeaving);
  EXPECT_EQ(operations.LayOffStaff(staff[0]), Game::Refusal::StaffLeaving);
  EXPECT_TRUE(TramixDb::Instance()->HasRow(TableId::Messages, announced)) << "a refused notice deletes nothing";
  EXPECT_EQ(operations.CanLayOffStaff(staff[1]), Game::Refusal::None);
  EXPECT_EQ(operations.LayOffStaff(staff[1]), Game::Refusal::None);
  EXPECT_FALSE(TramixDb::Instance()->HasRow(TableId::Messages, pending));
  EXPECT_EQ(Game::Staff(staff[1]).HiredUntil(), At(2013, 6, 15, 0));
  EXPECT_EQ(operations.CanLayOffStaff(staff[1]), Game::Refusal::StaffLeaving) << "notice is given once";
}

// The accepted salaries 500, 1500 (in a later test) and 3500, with 750 and 1250 refused, fit steps
// of 500 from 500 to 3500. Zero and 4000 fall outside that range.
TEST_F(PlayerOperations, ASalaryIsSetOnTheStepsWithinTheLowestAndHighest)
{
  const int employee = LiveIds(TableId::StaffHired).front();
  const struct
  {
    int staffId;
    int salary;
    Game::Refusal refusal;
  } cases[] = {
    {999999, 1000, Game::Refusal::StaffGone},     {employee, 0, Game::Refusal::NoSuchSalary},
    {employee, 750, Game::Refusal::NoSuchSalary}, {employee, 4000, Game::Refusal::NoSuchSalary},
    {employee, 3500, Game::Refusal::None},        {employee, 500, Game::Refusal::None},
  };
  for (const auto& c : cases)
  {
    // The salary is read before each case; a refused case must leave it unchanged, and an accepted
    // one sets it exactly.
    const int before = Game::Staff(employee).Salary();
    EXPECT_EQ(Manager().Operations().CanSetSalary(c.staffId, c.salary), c.refusal) << c.salary;
    EXPECT_EQ(Manager().Operations().SetSalary(c.staffId, c.salary), c.refusal) << c.salary;
    EXPECT_EQ(Game::Staff(employee).Salary(), c.refusal == Game::Refusal::None ? c.salary : before) << c.salary;
  }
}

// The date must fall inside a vacation; two days into the first one is used. The move must be at
// least one week, and must not run onto the second vacation, which begins 35 days after the first.
// A one-week move shifts the start by exactly seven days.
TEST_F(PlayerOperations, AVacationMovesByWholeWeeksUnlessNoneIsThereOrTheWeeksAreTaken)
{
  const int employee = LiveIds(TableId::StaffHired).front();
  const F::DateTime start = GiveVacations(employee);
  const F::DateTime inside = start + F::TimeSpan(2, 0, 0, 0);
  const struct
  {
    const char* what;
    int staffId;
    F::DateTime date;
    int weeks;
    Game::Refusal refusal;
  } cases[] = {
    {"gone", 999999, inside, 1, Game::Refusal::StaffGone},
    {"no vacation at the date", employee, start + F::TimeSpan(-7, 0, 0, 0), 1, Game::Refusal::VacationRefused},
    {"no weeks", employee, inside, 0, Game::Refusal::VacationRefused},
    {"onto the other vacation", employee, inside, 3, Game::Refusal::VacationRefused},
    {"a week later", employee, inside, 1, Game::Refusal::None},
  };
  for (const auto& c : cases)
  {
    // The vacation range before each case gives the start that a refused move must leave
    // untouched.
    const F::DateTimeRange before = Game::Staff(employee).VacationRange(0);
    EXPECT_EQ(Manager().Operations().CanMoveVacation(c.staffId, c.date, c.weeks), c.refusal) << c.what;
    EXPECT_EQ(Manager().Operations().MoveVacation(c.staffId, c.date, c.weeks), c.refusal) << c.what;
    const F::DateTime expected = c.refusal == Game::Refusal::None ? start + F::TimeSpan(7, 0, 0, 0) : before.since;
    EXPECT_EQ(Game::Staff(employee).VacationRange(0).since, expected) << c.what;
  }
}

// The staff screen's salary, bonus and vacation for one employee are one decision: a refused part
// leaves every part undone.
TEST_F(PlayerOperations, AnEmployeesChangesAreAppliedWholeOrRefusedWhole)
{
  // Salary 1000 and loyalty 5 give known starting values, so a bonus or salary change applied by
  // mistake would show up.
  const int employee = LiveIds(TableId::StaffHired).front();
  const F::DateTime start = GiveVacations(employee);
  {
    TramixDb::Transaction transaction;
    Row(TableId::StaffHired, employee).SetInt(Attr::Salary, 1000);
    Row(TableId::StaffHired, employee).SetInt(Attr::Loyalty, 5);
  }
  const F::DateTime inside = start + F::TimeSpan(2, 0, 0, 0);
  const struct
  {
    const char* what;
    int staffId;
    int salary;
    int bonusSteps;
    int weeks;
    Game::Refusal refusal;
  } cases[] = {
    {"gone", 999999, 1500, 1, 1, Game::Refusal::StaffGone},
    {"a salary off the steps", employee, 1250, 1, 1, Game::Refusal::NoSuchSalary},
    {"a bonus of five steps", employee, 1500, 5, 1, Game::Refusal::NoSuchBonus},
    {"a vacation onto the other one", employee, 1500, 1, 3, Game::Refusal::VacationRefused},
    {"all three", employee, 1500, 1, 1, Game::Refusal::None},
  };
  for (const auto& c : cases)
  {
    // Every case asks for the same vacation move of a week from two days into the first vacation;
    // only the listed field differs from the accepted case.
    Game::PlayerOperations::StaffChanges changes;
    changes.staffId = c.staffId;
    changes.salary = c.salary;
    changes.bonusSteps = c.bonusSteps;
    changes.vacationDate = inside;
    changes.vacationWeeks = c.weeks;
    const Game::Staff before(employee);
    const int salary = before.Salary();
    const int loyalty = before.Loyalty();
    const F::DateTime vacation = before.VacationRange(0).since;
    const size_t bonuses = TransfersOf("AccBonus").size();
    EXPECT_EQ(Manager().Operations().CanApplyStaffChanges(changes), c.refusal) << c.what;
    EXPECT_EQ(Manager().Operations().ApplyStaffChanges(changes), c.refusal) << c.what;
    const Game::Staff after(employee);
    // Every part is compared after a refusal, even the parts that were valid, so a change applied
    // before a later part failed would show up.
    if (c.refusal != Game::Refusal::None)
    {
      EXPECT_EQ(after.Salary(), salary) << c.what;
      EXPECT_EQ(after.Loyalty(), loyalty) << c.what;
      EXPECT_EQ(after.VacationRange(0).since, vacation) << c.what;
      EXPECT_EQ(TransfersOf("AccBonus").size(), bonuses) << c.what;
      continue;
    }
    // Accepted, the salary becomes 1500, the first vacation moves a week later, and one bonus
    // transfer is booked.
    EXPECT_EQ(after.Salary(), 1500) << c.what;
    EXPECT_EQ(after.VacationRange(0).since, start + F::TimeSpan(7, 0, 0, 0)) << c.what;
    EXPECT_EQ(TransfersOf("AccBonus").size(), bonuses + 1) << c.what;
  }
}

// A budget's parts are checked in sequence, each with the funds the earlier parts leave. With a
// bonus to all of, say, 1000, an account of 5999 is refused and 6000 applies both, leaving exactly
// 0. A refused budget changes neither the servicing condition, the private account nor the
// account.
TEST_F(PlayerOperations, ABudgetIsAskedWithWhatItsEarlierPartsSpendAndRefusedWhole)
{
  const int condition = Company().ServicingCondition();
  // The bonus to all for one step is BonusMargin for each employee, so it grows with the staff
  // count.
  const float bonusToAll = static_cast<float>(Finances::BonusMargin * Company().NumStaff());
  ASSERT_GT(bonusToAll, 0.0f);
  Game::PlayerOperations::Budget budget;
  // The servicing condition is flipped between 0 and 1 so that applying the budget visibly changes
  // it.
  budget.servicingCondition = condition == 0 ? 1 : 0;
  budget.bonusSteps = 1;
  budget.withdrawal = 5000.0f;
  const struct
  {
    const char* what;
    float account;
    Game::Refusal refusal;
  } cases[] = {
    {"the bonus leaves too little for the withdrawal", 5000.0f + bonusToAll - 1.0f, Game::Refusal::FundsShort},
    {"both are covered", 5000.0f + bonusToAll, Game::Refusal::None},
  };
  for (const auto& c : cases)
  {
    SetFunds(c.account, 0.0f);
    const float privateAccount = Company().PrivateAccount();
    // The withdrawal alone is allowed in both cases, so the FundsShort refusal comes only from the
    // bonus spent before it.
    EXPECT_EQ(Manager().Operations().CanWithdrawPrivately(budget.withdrawal), Game::Refusal::None) << c.what << ": alone";
    EXPECT_EQ(Manager().Operations().CanApplyBudget(budget), c.refusal) << c.what;
    EXPECT_EQ(Manager().Operations().ApplyBudget(budget), c.refusal) << c.what;
    const bool applied = c.refusal == Game::Refusal::None;
    EXPECT_EQ(Company().ServicingCondition(), applied ? budget.servicingCondition : condition) << c.what;
    EXPECT_FLOAT_EQ(Company().PrivateAccount(), privateAccount + (applied ? budget.withdrawal : 0.0f)) << c.what;
    // The account is set to exactly what both parts spend, so an applied budget leaves it at zero.
    EXPECT_FLOAT_EQ(Company().Account(), applied ? 0.0f : c.account) << c.what;
  }
  // The withdrawal fills the private account that the retransfer draws on.
  {
    TramixDb::Transaction transaction;
    // Setting the private account to the drawing leaves nothing to retransfer. The separate
    // retransfer cases show that the private account must keep at least the drawing.
    Company().SetPrivateAccount(Company().PrivateDrawing());
  }
  SetFunds(100000.0f, 0.0f);
  Game::PlayerOperations::Budget retransfer;
  retransfer.retransfer = 5000.0f;
  // A retransfer on its own is refused; adding a 5000 withdrawal to the same budget fills the
  // private account first, so the same retransfer becomes possible.
  EXPECT_EQ(Manager().Operations().CanApplyBudget(retransfer), Game::Refusal::FundsShort);
  retransfer.withdrawal = 5000.0f;
  EXPECT_EQ(Manager().Operations().CanApplyBudget(retransfer), Game::Refusal::None);
  retransfer.drawing = 1500.0f;
  // 1500 is not among the offered drawing amounts, as ThePrivateDrawingIsOneOfTheOfferedAmounts
  // shows.
  EXPECT_EQ(Manager().Operations().CanApplyBudget(retransfer), Game::Refusal::NoSuchAmount);
  retransfer.drawing = -1.0f;
  // TimeInterval::Count is one past the defined intervals, so no servicing policy matches it.
  retransfer.servicingInterval = TimeInterval::Count;
  EXPECT_EQ(Manager().Operations().CanApplyBudget(retransfer), Game::Refusal::NoSuchPolicy);
}

// A bonus to one employee may be one to four steps; one to everyone may be one or two. Each
// payment books a single transfer of 500 per step, times the head count when paid to all. The
// employee's loyalty goes from 5 to 11 over the four-step bonus and the two-step bonus to all.
TEST_F(PlayerOperations, ABonusOfOneToFourStepsIsPaidToAnEmployeeAndOfOneOrTwoToAll)
{
  const std::vector<int> staff = LiveIds(TableId::StaffHired);
  ASSERT_FALSE(staff.empty());
  const int employee = staff.front();
  {
    TramixDb::Transaction transaction;
    Row(TableId::StaffHired, employee).SetInt(Attr::Loyalty, 5);
  }
  const struct
  {
    const char* what;
    bool all;
    int staffId;
    int steps;
    Game::Refusal refusal;
  } cases[] = {
    {"no employee", false, 999999, 1, Game::Refusal::StaffGone},
    {"no steps", false, employee, 0, Game::Refusal::NoSuchBonus},
    {"five steps", false, employee, 5, Game::Refusal::NoSuchBonus},
    {"four steps", false, employee, 4, Game::Refusal::None},
    {"no steps to all", true, -1, 0, Game::Refusal::NoSuchBonus},
    {"three steps to all", true, -1, 3, Game::Refusal::NoSuchBonus},
    {"two steps to all", true, -1, 2, Game::Refusal::None},
  };
  for (const auto& c : cases)
  {
    const char* const account = c.all ? "AccBonusAll" : "AccBonus";
    const size_t paid = TransfersOf(account).size();
    // The question is asked through a const reference, since the Can methods are const; the
    // actions go through the manager again.
    const Game::PlayerOperations& asked = Game::Manager::Instance()->Operations();
    EXPECT_EQ(c.all ? asked.CanPayBonusToAll(c.steps) : asked.CanPayBonus(c.staffId, c.steps), c.refusal) << c.what;
    const Game::Refusal refusal =
      c.all ? Game::Manager::Instance()->Operations().PayBonusToAll(c.steps) : Game::Manager::Instance()->Operations().PayBonus(c.staffId, c.steps);
    EXPECT_EQ(refusal, c.refusal) << c.what;
    const std::vector<Transfer> transfers = TransfersOf(account);
    ASSERT_EQ(transfers.size(), paid + (refusal == Game::Refusal::None ? 1 : 0)) << c.what;
    if (refusal == Game::Refusal::None)
    {
      // For example, two steps to all with three employees book -3000 in one transfer.
      EXPECT_FLOAT_EQ(transfers.back().amount, -500.0f * static_cast<float>(c.steps) * (c.all ? static_cast<float>(staff.size()) : 1.0f)) << c.what;
    }
  }
  EXPECT_EQ(Game::Staff(employee).Loyalty(), 11);
}

// Three rewards are prepared. Reward 3 is buyable for 10000 and sells back at a factor of 0.6.
// Reward 4 is buyable for 100 with a selling factor of zero. Reward 5 is of the business type. The
// steps rely on earlier purchases and sales.
TEST_F(PlayerOperations, ARewardIsBoughtFromThePrivateAccountAndSoldWhenOwnedAndSellable)
{
  // Overwrites an existing reward row. The test stops if the id has no row, and an unlock id of 0
  // is written on it.
  const auto set = [](int id, int typeId, float value, float sellingFactor) {
    const TableRow row = TramixDb::Instance()->FindTableRow(TableId::Rewards, id);
    ASSERT_TRUE(row.HasColumn(Attr::Id)) << id;
    row.SetInt(Attr::TypeId, typeId);
    row.SetFloat(Attr::Value, value);
    row.SetFloat(Attr::SellingFactor, sellingFactor);
    row.SetInt(Attr::UnlockId, 0);
  };
  set(3, Game::Reward::TypeBuyable, 10000.0f, 0.6f);
  set(4, Game::Reward::TypeBuyable, 100.0f, 0.0f);
  set(5, Game::Reward::TypeBusiness, 100.0f, 0.0f);
  // Steps in order: each one finds the rewards as the steps before left them.
  const struct
  {
    const char* what;
    int rewardId;
    bool sale;
    float privateAccount;
    Game::Refusal refusal;
  } steps[] = {
    {"buy an unknown reward", 987654, false, 1e6f, Game::Refusal::RewardGone},
    {"sell an unknown reward", 987654, true, 1e6f, Game::Refusal::RewardGone},
    {"buy a business change", 5, false, 1e6f, Game::Refusal::RewardNotForSale},
    {"buy a cent short", 3, false, 9999.99f, Game::Refusal::FundsShort},
    {"sell one not owned", 3, true, 1e6f, Game::Refusal::RewardNotOwned},
    {"buy", 3, false, 10000.0f, Game::Refusal::None},
    {"buy one owned", 3, false, 1e6f, Game::Refusal::RewardOwned},
    {"sell", 3, true, 0.0f, Game::Refusal::None},
    {"buy one without sale value", 4, false, 100.0f, Game::Refusal::None},
    {"sell one without sale value", 4, true, 0.0f, Game::Refusal::RewardNotForSale},
  };
  Game::PlayerOperations& operations = Game::Manager::Instance()->Operations();
  for (const auto& step : steps)
  {
    // Each step sets the private account first; a buy step sets it to exactly the price, so a done
    // purchase leaves zero.
    Company().SetPrivateAccount(step.privateAccount);
    const size_t sales = TransfersOf("AccRewardSale").size();
    EXPECT_EQ(step.sale ? operations.CanSellReward(step.rewardId) : operations.CanBuyReward(step.rewardId), step.refusal)
      << step.what;
    EXPECT_EQ(step.sale ? operations.SellReward(step.rewardId) : operations.BuyReward(step.rewardId), step.refusal)
      << step.what;
    const bool done = step.refusal == Game::Refusal::None;
    if (!step.sale)
    {
      // Only buys are checked here, because a sale's proceeds land in the AccRewardSale transfer
      // counted below.
      EXPECT_FLOAT_EQ(Company().PrivateAccount(), done ? 0.0f : step.privateAccount) << step.what;
    }
    EXPECT_EQ(TransfersOf("AccRewardSale").size(), sales + (step.sale && done ? 1 : 0)) << step.what;
  }
}

// Each case pairs a question and an action for one kind of amount, gives the funds, and names the
// expected private account change. A withdrawal takes from the account into the private account,
// and only some amounts are allowed: 5000 and 200000 pass, 7000 does not. A retransfer must leave
// at least the drawing in the private account: 6000 - 5000 leaves 1000, which is enough, but 30000
// - 20000 leaves 10000, which is below a 20000 drawing. An installment repayment needs a plan and
// the account to cover it, and 1000 is not an allowed amount.
TEST_F(PlayerOperations, TheBudgetsAmountsAreAllowedWithinFundsPrivateAccountAndInstallments)
{
  using Ops = Game::PlayerOperations;
  using R = Game::Refusal;
  const int offer = Offer(false);
  ASSERT_GE(offer, 0);
  const struct
  {
    const char* kind;
    // Pointers to the const question and the action, both taking the amount, so one loop can drive
    // every kind.
    R (Ops::*can)(float) const;
    R (Ops::*apply)(float);
    float account;
    float privateAccount;
    float drawing;
    bool installments;
    float amount;
    R refusal;
    float privateChange;
  } cases[] = {
    {"AccPrivateWithdrawl", &Ops::CanWithdrawPrivately, &Ops::WithdrawPrivately, 5000.0f, 0.0f, 1000.0f, false, 5000.0f, R::None, 5000.0f},
    {"AccPrivateWithdrawl", &Ops::CanWithdrawPrivately, &Ops::WithdrawPrivately, 4999.99f, 0.0f, 1000.0f, false, 5000.0f, R::FundsShort, 0.0f},
    {"AccPrivateWithdrawl", &Ops::CanWithdrawPrivately, &Ops::WithdrawPrivately, 200000.0f, 0.0f, 1000.0f, false, 200000.0f, R::None, 200000.0f},
    {"AccPrivateWithdrawl", &Ops::CanWithdrawPrivately, &Ops::WithdrawPrivately, 1.0e6f, 0.0f, 1000.0f, false, 7000.0f, R::NoSuchAmount, 0.0f},
    {"AccPrivateRetransfer", &Ops::CanRetransfer, &Ops::Retransfer, 0.0f, 6000.0f, 1000.0f, false, 5000.0f, R::None, -5000.0f},
    {"AccPrivateRetransfer", &Ops::CanRetransfer, &Ops::Retransfer, 0.0f, 5999.99f, 1000.0f, false, 5000.0f, R::FundsShort, 0.0f},
    {"AccPrivateRetransfer", &Ops::CanRetransfer, &Ops::Retransfer, 0.0f, 30000.0f, 20000.0f, false, 10000.0f, R::None, -10000.0f},
    {"AccPrivateRetransfer", &Ops::CanRetransfer, &Ops::Retransfer, 0.0f, 30000.0f, 20000.0f, false, 20000.0f, R::FundsShort, 0.0f},
    {"AccPrivateRetransfer", &Ops::CanRetransfer, &Ops::Retransfer, 0.0f, 1.0e6f, 1000.0f, false, 6000.0f, R::NoSuchAmount, 0.0f},
    {"AccInstallmentExt", &Ops::CanRepayInstallments, &Ops::RepayInstallments, 1.0e6f, 0.0f, 1000.0f, false, 5000.0f, R::NoInstallments, 0.0f},
    {"AccInstallmentExt", &Ops::CanRepayInstallments, &Ops::RepayInstallments, 5000.0f, 0.0f, 1000.0f, true, 5000.0f, R::None, 0.0f},
    {"AccInstallmentExt", &Ops::CanRepayInstallments, &Ops::RepayInstallments, 4999.99f, 0.0f, 1000.0f, true, 5000.0f, R::FundsShort, 0.0f},
    {"AccInstallmentExt", &Ops::CanRepayInstallments, &Ops::RepayInstallments, 1.0e6f, 0.0f, 1000.0f, true, 1000.0f, R::NoSuchAmount, 0.0f},
  };
  Ops& operations = Manager().Operations();
  for (const auto& c : cases)
  {
    // The first installment case buys a new vehicle on installments once, so the repayment cases
    // have a plan. The earlier NoInstallments case runs before any such purchase.
    if (c.installments && Company().MonthlyInstallments() <= 0.0f)
    {
      SetFunds(1.0e7f, 0.0f);
      ASSERT_TRUE(operations.BuyVehicle(offer, false, true).Done());
    }
    // Funds are reset after the possible purchase so that its cost does not affect the case.
    SetFunds(c.account, 0.0f);
    {
      TramixDb::Transaction transaction;
      Company().SetPrivateAccount(c.privateAccount);
      Company().SetPrivateDrawing(c.drawing);
    }
    const size_t transfers = TransfersOf(c.kind).size();
    EXPECT_EQ((operations.*c.can)(c.amount), c.refusal) << c.kind << " " << c.amount << " of " << c.account;
    EXPECT_EQ((operations.*c.apply)(c.amount), c.refusal) << c.kind << " " << c.amount << " of " << c.account;
    const std::vector<Transfer> booked = TransfersOf(c.kind);
    ASSERT_EQ(booked.size(), transfers + (c.refusal == R::None ? 1 : 0)) << c.kind << " " << c.amount;
    if (c.refusal == R::None)
    {
      // Transfers are signed by direction, so only the size of the booked amount is compared.
      EXPECT_FLOAT_EQ(std::fabs(booked.back().amount), c.amount) << c.kind;
    }
    // Withdrawals raise the private account by the amount, retransfers lower it, and repayments
    // and refusals leave it alone.
    EXPECT_FLOAT_EQ(Company().PrivateAccount(), c.privateAccount + c.privateChange) << c.kind << " " << c.amount;
  }
}

TEST_F(PlayerOperations, ThePrivateDrawingIsOneOfTheOfferedAmounts)
{
  Game::PlayerOperations& operations = Manager().Operations();
  // Each offered amount is accepted and stored; after the loop the drawing is the last offered
  // amount.
  for (float amount : Game::PlayerOperations::DrawingAmounts)
  {
    EXPECT_EQ(operations.SetPrivateDrawing(amount), Game::Refusal::None) << amount;
    EXPECT_EQ(Company().PrivateDrawing(), amount);
  }
  for (float amount : {0.0f, 1500.0f, -1000.0f, 50000.0f})
  {
    EXPECT_EQ(operations.CanSetPrivateDrawing(amount), Game::Refusal::NoSuchAmount) << amount;
    EXPECT_EQ(operations.SetPrivateDrawing(amount), Game::Refusal::NoSuchAmount) << amount;
    // Refused amounts leave the drawing at the last accepted value.
    EXPECT_EQ(Company().PrivateDrawing(), Game::PlayerOperations::DrawingAmounts.back());
  }
}

// Four messages are added: one current with no expiry, one arriving in an hour, one dated an hour
// ago that expires now, and a police check carrying a 250 fine. The steps run in order on these
// messages. A message that has not arrived or has reached its expiry is refused as gone. Reading
// may repeat, but answering happens once.
TEST_F(PlayerOperations, AMessageIsReadAndAnsweredOnceWhileItIsListed)
{
  const F::DateTime now = Manager().Now();
  // Adds a message and returns the id in the last row of the message table.
  const auto add = [&](int kind, DataUtil::Params params, F::DateTime date, F::DateTime expiry) {
    Manager().GetMessageManager()->AddMessage(kind, params, true, false, date, expiry);
    const F::Ptr<F::Attr::AttributeTable> values = TramixDb::Instance()->Data(TableId::Messages)->Values();
    return values->GetInt(Attr::Id, values->NumRows() - 1);
  };
  DataUtil::Params fine;
  DataUtil::SetBoolParam(fine, "busted", true);
  DataUtil::SetIntParam(fine, "instance_id", -1);
  DataUtil::SetIntParam(fine, "driver_id", -1);
  DataUtil::SetFloatParam(fine, "fine", 250.0f);
  const int listed = add(Game::MessageKind::Plain, DataUtil::Params(), now, F::DateTime::MinValue);
  const int later = add(Game::MessageKind::Plain, DataUtil::Params(), now + F::TimeSpan(0, 1, 0, 0), F::DateTime::MinValue);
  const int over = add(Game::MessageKind::Plain, DataUtil::Params(), now + F::TimeSpan(0, -1, 0, 0), now);
  const int police = add(Game::MessageKind::PoliceCheck, fine, now, F::DateTime::MinValue);
  // Steps in order: each one finds the messages as the steps before left them.
  const struct
  {
    const char* what;
    int messageId;
    bool reply;
    std::vector<int> options;
    Game::Refusal refusal;
  } steps[] = {
    {"read an unknown message", 987654, false, {}, Game::Refusal::MessageGone},
    {"read one not arrived", later, false, {}, Game::Refusal::MessageGone},
    {"read one past its expiry", over, false, {}, Game::Refusal::MessageGone},
    {"answer one past its expiry", over, true, {0}, Game::Refusal::MessageGone},
    {"answer with an option beyond the last", listed, true, {Game::Message::MaxReplyOptions},
     Game::Refusal::NoSuchReply},
    {"answer with a negative option", listed, true, {-1}, Game::Refusal::NoSuchReply},
    {"read", listed, false, {}, Game::Refusal::None},
    {"read again", listed, false, {}, Game::Refusal::None},
    {"answer", listed, true, {1}, Game::Refusal::None},
    {"answer again", listed, true, {0}, Game::Refusal::MessageReplied},
    {"pay a police fine", police, true, {0}, Game::Refusal::None},
  };
  Game::PlayerOperations& operations = Manager().Operations();
  for (const auto& step : steps)
  {
    const int id = step.messageId;
    F::Array<int> options;
    for (int option : step.options)
      options.Append(option);
    // Each step snapshots the message's read flag and reply state before acting, so a refused step
    // can be shown to leave them.
    const Game::Message before = Game::Message::Find(id);
    const bool read = before.IsValid() && before.IsRead();
    const int replyState = before.IsValid() ? Row(TableId::Messages, id).GetInt(Attr::ReplyState) : 0;
    const size_t fines = TransfersOf("AccPoliceFine").size();
    EXPECT_EQ(step.reply ? operations.CanReplyToMessage(id, options) : operations.CanReadMessage(id), step.refusal)
      << step.what;
    EXPECT_EQ(step.reply ? operations.ReplyToMessage(id, options) : operations.ReadMessage(id), step.refusal) << step.what;
    const bool done = step.refusal == Game::Refusal::None;
    const Game::Message after = Game::Message::Find(id);
    // No step removes a message or brings one back into view, refused or done.
    EXPECT_EQ(after.IsValid(), before.IsValid()) << step.what << ": nothing is purged";
    if (!after.IsValid())
      continue;
    EXPECT_EQ(after.IsRead(), read || done) << step.what;
    // A message counts as urgent exactly while it is unread; reading or answering it clears that.
    EXPECT_EQ(after.IsUrgent(), !(read || done)) << step.what;
    // A done reply sets bit 0 and the bit one above the chosen option. For example, option 1 gives
    // 1 | 4 = 5, and the police reply with option 0 gives 3. Refused steps keep the old state.
    EXPECT_EQ(Row(TableId::Messages, id).GetInt(Attr::ReplyState),
              done && step.reply ? 1 | 1 << (step.options[0] + 1) : replyState)
      << step.what;
    // Answering the police check books one police fine transfer; no other step books one.
    EXPECT_EQ(TransfersOf("AccPoliceFine").size(), fines + (id == police && done ? 1 : 0)) << step.what;
  }
}

// Now is Wednesday, 8 May at 10:20. A day before today, or later today, starts at the next full
// hour, 11:00; the hour given with the day does not matter. At exactly 10:00 the start is 10:00. A
// later day starts at its midnight. At 23:30 the next full hour is midnight of the 9th.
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
// Builds on InstanceTest and adds WeekJob. WeekJob adds a job between two named places, with time
// windows of Tuesday 08:00 to Thursday 18:00 and Tuesday 08:00 to Friday 18:00, and writes its
// state in a transaction.
class JobDecisions : public TestSupport::InstanceTest
{
public:
  int WeekJob(const char* from, const char* to, Game::JobState::Code state)
  {
    const int id = AddJob(from, to, F::DateTimeRange(Day(1, 8), Day(3, 18)), F::DateTimeRange(Day(1, 8), Day(4, 18)));
    TramixDb::Transaction transaction;
    Game::Job(id).Row().SetInt(Attr::JobState, state);
    return id;
  }
};

// Only open jobs can be accepted; a scheduled one counts as gone. Accepted onto a tour, a job
// becomes Assigned. Accepted with tour -1, it becomes Scheduled. The tour takes two of these jobs
// and refuses a third, which stays open.
TEST_F(JobDecisions, AnOfferIsAcceptedUnlessGoneTakenOrRefusedByTheTour)
{
  const Game::Vehicle truck = TruckWithDrivers();
  const int tour = Slot(truck).Id();
  const int first = WeekJob("Hamburg", "Leipzig", Game::JobState::Open);
  const int second = WeekJob("Hannover", "Magdeburg", Game::JobState::Open);
  const int third = WeekJob("Hamburg", "Hannover", Game::JobState::Open);
  const int taken = WeekJob("Bremen", "Kiel", Game::JobState::Scheduled);
  const int untoured = WeekJob("Bremen", "Kiel", Game::JobState::Open);
  const struct
  {
    const char* what;
    int jobId;
    int tourId;
    Game::Refusal refusal;
    Game::JobState::Code state;
  } cases[] = {
    {"no offer", 999999, tour, Game::Refusal::JobGone, Game::JobState::Open},
    {"taken", taken, tour, Game::Refusal::JobGone, Game::JobState::Scheduled},
    {"no tour", first, 999999, Game::Refusal::TourRefused, Game::JobState::Open},
    {"onto the tour", first, tour, Game::Refusal::None, Game::JobState::Assigned},
    {"a second onto the tour", second, tour, Game::Refusal::None, Game::JobState::Assigned},
    {"a third onto the full tour", third, tour, Game::Refusal::TourRefused, Game::JobState::Open},
    {"onto no tour", untoured, -1, Game::Refusal::None, Game::JobState::Scheduled},
  };
  for (const auto& c : cases)
  {
    EXPECT_EQ(Game::Manager::Instance()->Operations().CanAcceptJob(c.jobId, c.tourId), c.refusal) << c.what;
    EXPECT_EQ(Game::Manager::Instance()->Operations().AcceptJob(c.jobId, c.tourId), c.refusal) << c.what;
    // The gone id has no job row to read a state from.
    if (c.jobId != 999999)
    {
      EXPECT_EQ(Game::Job(c.jobId).State(), c.state) << c.what;
    }
  }
}

// Only accepted jobs can be planned; an open offer counts as gone. Planning onto the job's current
// tour is accepted again, and tour -1 takes the job off. Loaded cargo cannot be taken off and
// stays on the other truck's tour.
TEST_F(JobDecisions, AnAcceptedJobIsPlannedOrTakenOffUnlessGoneLoadedOrRefused)
{
  const Game::Vehicle truck = TruckWithDrivers();
  const Game::Vehicle other = TruckWithDrivers();
  const int tour = Slot(truck).Id();
  const int job = WeekJob("Hamburg", "Leipzig", Game::JobState::Scheduled);
  const int offer = WeekJob("Hannover", "Magdeburg", Game::JobState::Open);
  const int loaded = WeekJob("Bremen", "Kiel", Game::JobState::Scheduled);
  const int otherTour = Slot(other).Id();
  // The job is put on the other tour before being marked loaded, so the refusal comes from its
  // load and not from a missing tour.
  ASSERT_TRUE(Game::Instance(otherTour).AssignJob(loaded));
  {
    TramixDb::Transaction transaction;
    Game::Job(loaded).Row().SetInt(Attr::JobState, Game::JobState::Loaded);
  }
  const struct
  {
    const char* what;
    int jobId;
    int tourId;
    Game::Refusal refusal;
    int tourAfter;
  } cases[] = {
    {"no job", 999999, tour, Game::Refusal::JobGone, -1},
    {"an offer", offer, tour, Game::Refusal::JobGone, -1},
    {"no tour", job, 999999, Game::Refusal::TourRefused, -1},
    {"onto the tour", job, tour, Game::Refusal::None, tour},
    {"onto its own tour", job, tour, Game::Refusal::None, tour},
    {"off its tour", job, -1, Game::Refusal::None, -1},
    {"loaded cargo off its tour", loaded, -1, Game::Refusal::JobLoaded, otherTour},
  };
  for (const auto& c : cases)
  {
    // The tour before each case is what a refused plan must leave; a done one sets the expected
    // tour.
    const int before = c.jobId == 999999 ? -1 : Game::Job(c.jobId).InstanceId();
    EXPECT_EQ(Game::Manager::Instance()->Operations().CanPlanJob(c.jobId, c.tourId), c.refusal) << c.what;
    EXPECT_EQ(Game::Manager::Instance()->Operations().PlanJob(c.jobId, c.tourId), c.refusal) << c.what;
    if (c.jobId == 999999)
      continue;
    EXPECT_EQ(Game::Job(c.jobId).InstanceId(), c.refusal == Game::Refusal::None ? c.tourAfter : before) << c.what;
  }
}

// Cancelling removes a job's current row whether it is on a tour or not. Loaded cargo is refused
// and stays on its tour, and an open offer counts as gone.
TEST_F(JobDecisions, AnAcceptedJobIsCancelledUnlessGoneOrLoaded)
{
  const Game::Vehicle truck = TruckWithDrivers();
  const int tour = Slot(truck).Id();
  const int planned = WeekJob("Hamburg", "Leipzig", Game::JobState::Scheduled);
  ASSERT_TRUE(Game::Instance(tour).AssignJob(planned));
  const int untoured = WeekJob("Hannover", "Magdeburg", Game::JobState::Scheduled);
  const int offer = WeekJob("Bremen", "Kiel", Game::JobState::Open);
  const int loaded = WeekJob("Bremen", "Hamburg", Game::JobState::Scheduled);
  ASSERT_TRUE(Game::Instance(tour).AssignJob(loaded));
  {
    TramixDb::Transaction transaction;
    Game::Job(loaded).Row().SetInt(Attr::JobState, Game::JobState::Loaded);
  }
  const struct
  {
    const char* what;
    int jobId;
    Game::Refusal refusal;
  } cases[] = {
    {"no job", 999999, Game::Refusal::JobGone},
    {"an offer", offer, Game::Refusal::JobGone},
    {"loaded cargo", loaded, Game::Refusal::JobLoaded},
    {"a planned job", planned, Game::Refusal::None},
    {"a job without a tour", untoured, Game::Refusal::None},
  };
  for (const auto& c : cases)
  {
    EXPECT_EQ(Game::Manager::Instance()->Operations().CanCancelJob(c.jobId), c.refusal) << c.what;
    EXPECT_EQ(Game::Manager::Instance()->Operations().CancelJob(c.jobId), c.refusal) << c.what;
    if (c.jobId != 999999)
    {
      // The row remains exactly when the cancel was refused.
      EXPECT_EQ(TramixDb::Instance()->HasRow(TableId::JobsCurrent, c.jobId), c.refusal != Game::Refusal::None) << c.what;
    }
  }
  EXPECT_EQ(Game::Job(loaded).InstanceId(), tour) << "loaded cargo stays on its tour";
}

// A driving order needs an existing tour with jobs assigned and a vehicle that is not irreparable.
// The order may combine the two ignore flags and nothing else. Only those flag bits of the
// assignment are compared, and a refusal leaves them as before.
TEST_F(JobDecisions, ADrivingOrderIsSetOnAPlannedTourOfASoundVehicle)
{
  const Game::Vehicle truck = TruckWithDrivers();
  const Game::Vehicle idle = TruckWithDrivers();
  const Game::Vehicle wrecked = TruckWithDrivers();
  const int tour = Slot(truck).Id();
  const int wreckedTour = Slot(wrecked).Id();
  ASSERT_TRUE(Game::Instance(tour).AssignJob(WeekJob("Hamburg", "Leipzig", Game::JobState::Scheduled)));
  ASSERT_TRUE(Game::Instance(wreckedTour).AssignJob(WeekJob("Bremen", "Kiel", Game::JobState::Scheduled)));
  {
    TramixDb::Transaction transaction;
    FleetRow(wrecked).SetInt(Attr::Condition, Game::Condition::Irreparable);
  }
  // The union of both flags is the largest order accepted; one more, and any negative value, is
  // refused as NoSuchAmount.
  const int both = Game::Instance::IgnoreSpeedLimit | Game::Instance::IgnoreDrivingTime;
  const struct
  {
    const char* what;
    int tourId;
    int order;
    Game::Refusal refusal;
  } cases[] = {
    {"no tour", 999999, 1, Game::Refusal::TourRefused},
    {"a tour without a schedule", Slot(idle).Id(), 1, Game::Refusal::TourRefused},
    {"a vehicle beyond repair", wreckedTour, 1, Game::Refusal::TourRefused},
    {"no such order", tour, both + 1, Game::Refusal::NoSuchAmount},
    {"a negative order", tour, -1, Game::Refusal::NoSuchAmount},
    {"both orders", tour, both, Game::Refusal::None},
    {"back to the rules", tour, 0, Game::Refusal::None},
    {"the speed limit", tour, Game::Instance::IgnoreSpeedLimit, Game::Refusal::None},
  };
  for (const auto& c : cases)
  {
    // The assignment before each case gives what a refused order must leave in the flag bits.
    const int before = c.tourId == 999999 ? 0 : Game::Instance(c.tourId).DriverAssignment();
    EXPECT_EQ(Game::Manager::Instance()->Operations().CanSetDrivingOrder(c.tourId, c.order), c.refusal) << c.what;
    EXPECT_EQ(Game::Manager::Instance()->Operations().SetDrivingOrder(c.tourId, c.order), c.refusal) << c.what;
    if (c.tourId != 999999)
    {
      EXPECT_EQ(Game::Instance(c.tourId).DriverAssignment() & both, c.refusal == Game::Refusal::None ? c.order : before & both)
        << c.what;
    }
  }
}
} // namespace
