// The headless player's evening on a new game: what it does must be what a player does on the
// screens, through the same game calls, and leave every invariant intact.
#include "headless/headlessplayer.h"

#include "game/gameplay/company.h"
#include "game/gameplay/headlesstest.h"
#include "game/gameplay/instance.h"
#include "game/gameplay/job.h"
#include "game/gameplay/map.h"
#include "game/gameplay/message.h"
#include "game/gameplay/messagekind.h"
#include "game/gameplay/messagemanager.h"
#include "game/gameplay/staff.h"
#include "game/gameplay/vehicle.h"
#include "headless/invariantcheck.h"
#include "headless/longrun.h"
#include "support/jobrow.h"

#include <algorithm>
#include <cmath>

namespace
{
using Faults = Headless::InvariantCheck::Faults;

class Player : public TestSupport::HeadlessTest
{
protected:
  /// Runs the game to just after the first evening's offer refresh.
  void ToTheEvening()
  {
    // Running at the top speed factor before advancing keeps the wait short. The span reads as
    // days, hours, minutes and seconds, so the target is 19:01 on today's date, just after the
    // offer refresh.
    game->RunAtFactor(Game::Manager::MaxSpeedFactor);
    game->AdvanceTo(Manager().Now().Date() + F::TimeSpan(0, 19, 1, 0));
  }
  /// The new company's fleet vehicle of the type.
  static int FleetVehicleOfType(int typeId)
  {
    // Returns the first live fleet vehicle of the type, in table order, or -1 if there is none.
    // Callers that need a vehicle assert or dereference the result.
    for (int id : LiveIds(TableId::VehiclesFleet))
    {
      if (Game::Vehicle(id).TypeId() == typeId)
        return id;
    }
    return -1;
  }
  // Overwrites the vehicle's condition class and mileage in one transaction. The service mileage
  // gets the same figure as the total mileage.
  static void Wear(int vehicleId, int condition, float mileage)
  {
    TramixDb::Transaction transaction;
    const TableRow row = TramixDb::Instance()->GetTableRow(TableId::VehiclesFleet, vehicleId);
    row.SetInt(Attr::Condition, condition);
    row.SetFloat(Attr::Mileage, mileage);
    row.SetFloat(Attr::MileageService, mileage);
  }
};

TEST_F(Player, AnEveningPutsEveryAcceptedOfferOnAPlannedTourThatDeliversInTime)
{
  // The check is built before anything is played, and its Run at the end must report no faults for
  // the whole evening.
  Headless::InvariantCheck check(Manager());
  ToTheEvening();
  Headless::HeadlessPlayer player(*game);
  player.PlayEvening();

  // The evening must take at least one offer, and every offer it takes must also be assigned to a
  // tour.
  EXPECT_GT(player.Done().jobsAccepted, 0);
  EXPECT_EQ(player.Done().assignFailures, 0);
  int onTours = 0;
  for (int id : LiveIds(TableId::JobsCurrent))
  {
    const Game::Job job(id);
    // Offers still open were not taken. Only jobs the player placed are checked against their
    // tours.
    if (job.IsOpen())
      continue;
    ++onTours;
    ASSERT_EQ(job.State(), Game::JobState::Assigned) << id;
    const Game::Instance tour(job.InstanceId());
    ASSERT_TRUE(tour.IsScheduled()) << id;
    StopList stations;
    // The stations are filled in the same order as the returned dates, so index i pairs a stop
    // with its estimated arrival.
    const F::Array<F::DateTime> dates = tour.EstimateStationDates(&stations);
    for (int i = 0; i < stations.Size(); ++i)
    {
      // Unloading takes an hour and must end within the window.
      if (stations[i].type == StopType::Delivery && stations[i].id == id)
      {
        // A truck that arrives early waits for the window to open, so unloading starts at the
        // later of arrival and window start. Example: arrival 06:00, window 08:00 to 10:00,
        // unloading ends at 09:00 and passes.
        EXPECT_LE(F::DateTime::Max(dates[i], job.DeliveryRange().since) + F::TimeSpan(0, 1, 0, 0),
                  job.DeliveryDateUntil())
          << id;
      }
    }
  }
  // Every job that is no longer open must be one the player accepted this evening, with none left
  // over from elsewhere.
  EXPECT_EQ(onTours, player.Done().jobsAccepted);
  EXPECT_EQ(check.Run(), Faults());
}

TEST_F(Player, AnEveningBuysHiresCouplesAndBindsForALargerFleet)
{
  Headless::InvariantCheck check(Manager());
  Headless::HeadlessPlayer::Policy policy;
  // Investing before the evening gives the money to buy up to the target fleet of five.
  policy.fleetTarget = 5;
  Headless::HeadlessPlayer player(*game, policy);
  player.Invest(250000.0f);
  ToTheEvening();
  player.PlayEvening();

  EXPECT_EQ(player.Done().vehiclesBought, 2);
  // Two purchases reach five vehicles, so the start fleet holds three.
  EXPECT_EQ(LiveIds(TableId::VehiclesFleet).size(), 5u);
  // Four motor vehicles want four drivers; the start company has two, and an applicant offered
  // more than the tolerance never declines.
  EXPECT_EQ(player.Done().staffHired, 2);
  EXPECT_EQ(player.Done().applicantsDeclined, 0);
  int bound = 0;
  for (int id : LiveIds(TableId::VehiclesFleet))
  {
    const Game::Vehicle vehicle(id);
    // A vehicle that is not a truck is a trailer here, and each trailer must hang on some truck.
    if (!vehicle.IsTruck())
    {
      EXPECT_GT(vehicle.ConnectionId(), -1) << "the trailer is coupled";
      continue;
    }
    if (!vehicle.DriverBindings().IsEmpty())
      ++bound;
  }
  // Each hired driver ends up bound to a truck, so the count of trucks with bindings equals the
  // staff count.
  EXPECT_EQ(bound, static_cast<int>(LiveIds(TableId::StaffHired).size()));
  EXPECT_EQ(check.Run(), Faults());
}

TEST_F(Player, APoliceFineIsPaidByAnsweringTheMessage)
{
  Headless::InvariantCheck check(Manager());
  DataUtil::Params params;
  params.Set("busted", "1");
  params.Set("fine", "250");
  params.Set("registration", "B-TR 1");
  // A check that found the vehicle in breach and set a fine of 250 is the one message that needs
  // paying.
  Manager().GetMessageManager()->AddMessage(Game::MessageKind::PoliceCheck, params, true, false, Manager().Now(),
                                            F::DateTime::MinValue);
  // A check without a fine needs no answer.
  params.Set("busted", "0");
  params.Set("fine", "0");
  Manager().GetMessageManager()->AddMessage(Game::MessageKind::PoliceCheck, params, false, false, Manager().Now(),
                                            F::DateTime::MinValue);
  Headless::HeadlessPlayer player(*game);
  // A second call must find the fine already answered and pay nothing more.
  player.PayFines();
  player.PayFines();

  EXPECT_EQ(player.Done().finesPaid, 1);
  ASSERT_EQ(TransfersOf("AccPoliceFine").size(), 1u);
  // Paying the fine books it as money going out, so the amount is negative.
  EXPECT_FLOAT_EQ(TransfersOf("AccPoliceFine")[0].amount, -250.0f);
  int replied = 0;
  for (int id : LiveIds(TableId::Messages))
  {
    const Game::Message message = Game::Message::Find(id);
    if (message.Kind() == Game::MessageKind::PoliceCheck && message.IsReplied())
      ++replied;
  }
  EXPECT_EQ(replied, 1);
  EXPECT_EQ(check.Run(), Faults());
}

TEST_F(Player, EveryHiredDriverIsPaidAtLeastTheRequestedSalary)
{
  // The drivers the company starts with are recorded so that the loop judges only the drivers
  // hired this evening.
  const std::vector<int> starting = LiveIds(TableId::StaffHired);
  Headless::HeadlessPlayer::Policy policy;
  policy.fleetTarget = 10;
  Headless::HeadlessPlayer player(*game, policy);
  player.Invest(1000000.0f);
  ToTheEvening();
  player.PlayEvening();

  ASSERT_GE(player.Done().staffHired, 5);
  EXPECT_EQ(player.Done().applicantsDeclined, 0);
  for (int id : LiveIds(TableId::StaffHired))
  {
    if (std::find(starting.begin(), starting.end(), id) != starting.end())
      continue;
    const Game::Staff member(id);
    const int stored = TramixDb::Instance()->GetTableRow(TableId::StaffHired, id).GetInt(Attr::Salary);
    // The game reads a salary between two steps as the lower one.
    EXPECT_EQ(stored % Finances::SalaryMargin, 0) << id << ": " << stored;
    // The paid salary is the requested one rounded up to a margin step, or at most one more step.
    // Were the margin 50, a request of 1030 allows 1050 or 1100, and 1150 fails.
    EXPECT_GE(member.Salary(), member.RequestedSalary()) << id;
    EXPECT_LT(member.Salary(), member.RequestedSalary() + 2 * Finances::SalaryMargin) << id;
  }
}

TEST_F(Player, AnOfferFarFromHomeLosesToOneThatPaysLessPerLoadedKilometre)
{
  // Near: from the headquarters to a city about 200 km away. Far: a short hop between two cities
  // far from the headquarters for the same payment, several times as much per loaded kilometre;
  // the empty drives there and back eat most of it.
  Game::Map* map = Game::Map::Instance();
  const int home = Manager().HeadquarterCityId();
  int near = -1;
  int farFrom = -1;
  int farTo = -1;
  // City ids run from 1 to the count. Each city is tried as the near target and as the start of a
  // far hop.
  for (int a = 1; a <= map->NumCities(); ++a)
  {
    // Keeps the city whose distance from headquarters is closest to 200 km.
    if (near < 0 || std::abs(map->Distance(home, a) - 200.0f) < std::abs(map->Distance(home, near) - 200.0f))
      near = a;
    // The inner loop stops as soon as a far pair is found, so the first qualifying pair in id
    // order is kept.
    for (int b = 1; b <= map->NumCities() && farFrom < 0; ++b)
    {
      const float hop = map->Distance(a, b);
      // Both ends must lie more than 450 km from home, and the hop between them must be 30 to 100
      // km.
      if (map->Distance(home, a) > 450.0f && map->Distance(home, b) > 450.0f && hop > 30.0f && hop < 100.0f)
      {
        farFrom = a;
        farTo = b;
      }
    }
  }
  ASSERT_GT(near, 0);
  ASSERT_GT(farFrom, 0);
  ToTheEvening();
  // Only the two offers.
  {
    TramixDb::Transaction transaction;
    // Removing every current offer inside one transaction leaves only the two test offers for the
    // player to choose from.
    for (int id : LiveIds(TableId::JobsCurrent))
      Game::Job(id).Destroy(nullptr, false);
  }
  // Tomorrow at 08:00 opens both windows: four days to pick up and eight to deliver.
  const F::DateTime tomorrow = Manager().Now().Date() + F::TimeSpan(1, 8, 0, 0);
  TestSupport::JobRow job;
  job.state = Game::JobState::Open;
  job.amount = 5.0f;
  job.pickup = F::DateTimeRange(tomorrow, tomorrow + F::TimeSpan(4, 0, 0, 0));
  job.delivery = F::DateTimeRange(tomorrow, tomorrow + F::TimeSpan(8, 0, 0, 0));
  job.pickupCityId = home;
  job.deliveryCityId = near;
  // Both offers share this payment because the row is reused with only its cities changed. With a
  // 200 km near leg and a 50 km hop, that is 10 versus 40 per loaded kilometre.
  job.payment = 10.0f * map->Distance(home, near);
  const int nearJob = job.Add();
  job.pickupCityId = farFrom;
  job.deliveryCityId = farTo;
  const int farJob = job.Add();

  // Both offers are scored against the same tour slot, the last one of the vehicle of type 7.
  const Game::Instance slot(Game::Vehicle(FleetVehicleOfType(7)).LastInstanceId());
  // The gain alone must already prefer the near offer, before the evening's choice is checked.
  EXPECT_GT(Headless::HeadlessPlayer::OfferGain(slot, nearJob, Game::Job(nearJob).Payment()),
            Headless::HeadlessPlayer::OfferGain(slot, farJob, Game::Job(farJob).Payment()));
  Headless::HeadlessPlayer::Policy policy;
  // Allowing one job per vehicle makes the two offers compete.
  policy.jobsPerVehicle = 1;
  Headless::HeadlessPlayer player(*game, policy);
  player.PlayEvening();
  EXPECT_FALSE(Game::Job(nearJob).IsOpen());
  EXPECT_TRUE(Game::Job(farJob).IsOpen());
}

TEST_F(Player, AVehicleIsWornWhenItsServicingCostsMoreThanItIsWorthAfterwards)
{
  // Servicing a class down costs a quarter of the price, two classes half of it; the dealer pays
  // 90 % of the value, which the mileage wears down.
  const struct
  {
    int condition;
    float mileage;
    int servicing;
    bool worn;
  } cases[] = {
    {0, 0.0f, 1, false},      {1, 120000.0f, 1, false},  {2, 50000.0f, 1, false}, {2, 180000.0f, 1, false},
    {2, 220000.0f, 1, true},  {3, 30000.0f, 1, false},   {3, 80000.0f, 1, true},  {2, 400000.0f, 2, false},
    {Game::Condition::Irreparable, 1000.0f, 1, true},
  };
  // Every case writes the same truck again, so each case sets both fields it depends on.
  const int truck = FleetVehicleOfType(7);
  for (const auto& c : cases)
  {
    Wear(truck, c.condition, c.mileage);
    // By the table, class 2 driven 180000 km is still worth servicing one class down, while 220000
    // km is not. Servicing two classes down at 400000 km is not worn either.
    EXPECT_EQ(Headless::HeadlessPlayer::IsWorn(Game::Vehicle(truck), c.servicing), c.worn)
      << "class " << c.condition << ", " << c.mileage << " km, servicing to " << c.servicing;
  }
}

TEST_F(Player, AWornTruckIsSoldAndBoughtAgainNewKeepingItsSoundTrailer)
{
  Headless::InvariantCheck check(Manager());
  const int truck = FleetVehicleOfType(7);
  const int trailer = FleetVehicleOfType(9);
  Headless::HeadlessPlayer player(*game);
  // Coupling first gives the replacement a trailer to inherit.
  player.CoupleTrailers();
  ASSERT_EQ(Game::Vehicle(truck).ConnectionId(), trailer);
  // These figures match a worn case of the table above.
  Wear(truck, 2, 250000.0f);
  player.Invest(200000.0f);
  ToTheEvening();
  player.PlayEvening();

  EXPECT_EQ(player.Done().vehiclesReplaced, 1);
  // The replacement purchase also counts as a vehicle bought.
  EXPECT_EQ(player.Done().vehiclesBought, 1);
  EXPECT_FALSE(TramixDb::Instance()->HasRow(TableId::VehiclesFleet, truck));
  const int replacement = FleetVehicleOfType(7);
  ASSERT_GT(replacement, -1);
  const Game::Vehicle fresh(replacement);
  EXPECT_EQ(fresh.Condition(), 0);
  EXPECT_FLOAT_EQ(fresh.Mileage(), 0.0f);
  // The new truck takes over the old truck's sound trailer and a driver binding, and the fleet
  // size stays at three.
  EXPECT_EQ(fresh.ConnectionId(), trailer);
  EXPECT_FALSE(fresh.DriverBindings().IsEmpty());
  EXPECT_EQ(LiveIds(TableId::VehiclesFleet).size(), 3u);
  EXPECT_EQ(check.Run(), Faults());
}

TEST_F(Player, AWornTruckDrivesItsPlannedToursButTakesNoNewJobs)
{
  const int truck = FleetVehicleOfType(7);
  Headless::HeadlessPlayer player(*game);
  player.Invest(200000.0f);
  ToTheEvening();
  player.PlayEvening();
  // Collects the current jobs whose tour belongs to the vehicle.
  const auto jobsOf = [](int vehicleId) {
    std::vector<int> jobs;
    for (int id : LiveIds(TableId::JobsCurrent))
    {
      const Game::Job job(id);
      if (job.InstanceId() > -1 && Game::Instance(job.InstanceId()).VehicleId() == vehicleId)
        jobs.push_back(id);
    }
    return jobs;
  };
  const std::vector<int> planned = jobsOf(truck);
  ASSERT_FALSE(planned.empty());

  // The wear is applied only after the evening has planned the truck's tours.
  Wear(truck, 2, 250000.0f);
  player.AcceptOffers();
  player.ReplaceWornVehicles();
  // Accepting offers again gives the worn truck no new job, and its planned tours keep it from
  // being replaced.
  EXPECT_EQ(jobsOf(truck), planned);
  EXPECT_EQ(player.Done().vehiclesReplaced, 0) << "its tours are still planned";
  EXPECT_TRUE(TramixDb::Instance()->HasRow(TableId::VehiclesFleet, truck));
}

TEST_F(Player, AWornTruckThatCannotBeReplacedYetKeepsWorking)
{
  const int truck = FleetVehicleOfType(7);
  Wear(truck, 2, 250000.0f);
  {
    // No money and no credit: a new truck is out of reach.
    TramixDb::Transaction transaction;
    // A negative account and no credit line leave nothing to pay for a new truck.
    Company().SetAccount(-5000.0f);
    Company().SetCreditLine(0.0f);
  }
  Headless::HeadlessPlayer player(*game);
  player.ReplaceWornVehicles();
  EXPECT_EQ(player.Done().vehiclesReplaced, 0);
  EXPECT_TRUE(TramixDb::Instance()->HasRow(TableId::VehiclesFleet, truck));
}

TEST(LongRunSummary, CountsTheKilometresOfACombinationOnce)
{
  if (Headless::BuiltData().empty())
    GTEST_SKIP() << "the data build is switched off";
  Headless::LongRun run(1, Headless::HeadlessPlayer::Policy());
  ASSERT_TRUE(run.Started());
  // Twenty game days must pass without any invariant fault.
  ASSERT_EQ(run.PlayDays(20), Faults());
  double motor = 0.0;
  double trailers = 0.0;
  const F::Ptr<F::Attr::AttributeTable> fleet = TramixDb::Instance()->Data(TableId::VehiclesFleet)->Values();
  for (int row = 0; row < fleet->NumRows(); ++row)
  {
    if (fleet->IsRowDeleted(row))
      continue;
    const Game::Vehicle vehicle(fleet->GetInt(Attr::Id, row));
    (vehicle.IsTruck() ? motor : trailers) += vehicle.Mileage();
  }
  ASSERT_GT(trailers, 0.0) << "the trailer drove";
  const Headless::LongRun::Summary summary = run.Summarize();
  // The summary's kilometres match the motor vehicles alone, so a trailer's kilometres are not
  // added on top of its truck's.
  EXPECT_NEAR(summary.km, motor, 1.0);
  EXPECT_GT(summary.emptyKm, 0.0);
  // Some driving is empty, but never all of it.
  EXPECT_LT(summary.emptyKm, summary.km);
}
} // namespace
