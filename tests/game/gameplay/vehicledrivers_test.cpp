// The vehicle's driver bindings: the slot rules, the shortening of a request at the driver's tours
// on other vehicles, and the mirror of the bindings on the staff rows after any sequence of changes.
#include "game/gameplay/vehicle.h"

#include "framework/math/random.h"
#include "game/gameplay/job.h"
#include "game/gameplay/map.h"
#include "game/gameplay/vehicletest.h"
#include "support/jobrow.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <tuple>
#include <vector>

namespace
{
using Binding = TimedIdList<Id2>::Binding;
using Game::Vehicle;
using TestSupport::VehicleTest;

const F::DateTime Never = F::DateTime::MaxValue;

class VehicleDrivers : public VehicleTest
{
protected:
  /// The pair at the date as "first,second".
  static std::string PairAt(const Vehicle& vehicle, F::DateTime date)
  {
    // DriverBindingAt returns the pair in force at the date, and Id(0) and Id(1) are its two
    // slots; the tests expect an empty slot to read -1, so a vehicle with no drivers gives
    // "-1,-1".
    const Binding binding = vehicle.DriverBindingAt(date);
    return std::to_string(binding.Id(0)) + "," + std::to_string(binding.Id(1));
  }
  /// Hires an employee and binds him as the vehicle's first driver from the date on; -1 when refused.
  int HireDriverOf(Vehicle& vehicle, F::DateTime since)
  {
    const int staffId = Hire();
    // The caller checks the result with ASSERT_GE(…, 0), so a refusal stops the test before the -1
    // is used as a staff id.
    return vehicle.BindDriverFrom(0, staffId, since) ? staffId : -1;
  }
  static bool BindPair(Vehicle& vehicle, int first, int second, F::DateTime since)
  {
    // The && tries slot 1 only once slot 0 has taken its driver, because a second driver is
    // refused while the first slot is empty.
    return vehicle.BindDriverFrom(0, first, since) && vehicle.BindDriverFrom(1, second, since);
  }
  static int StaffVehicleAt(int staffId, F::DateTime date)
  {
    // Reads the employee's side of the mirror, which is the vehicle bound at the date; the tests
    // expect -1 when the employee drives nothing then.
    return Game::Staff(staffId).VehicleBindings().At(date).Id();
  }

  /// The mirror: what the vehicles' lists say each employee drives, as (vehicle, since, until)
  /// pieces with touching pieces of one vehicle joined, equals the employee's own list; no
  /// employee is bound to two vehicles at once; every bound id names a live row.
  static ::testing::AssertionResult MirrorHolds()
  {
    using Piece = std::tuple<int, int64_t, int64_t>;
    // Sorts the pieces by their start and merges a piece into the one before only when both name
    // the same vehicle and the first ends exactly where the second starts. For example, (7, 100,
    // 200) and (7, 200, 300) become (7, 100, 300), while (7, 100, 200) and (8, 200, 300) stay
    // apart. A vehicle's list stores whole pairs, so a change in the other slot can cut one
    // employee's unbroken period into two touching pieces.
    const auto join = [](std::vector<Piece> pieces) {
      std::sort(pieces.begin(), pieces.end(),
                [](const Piece& a, const Piece& b) { return std::get<1>(a) < std::get<1>(b); });
      std::vector<Piece> joined;
      for (const Piece& piece : pieces)
      {
        if (!joined.empty() && std::get<0>(joined.back()) == std::get<0>(piece) &&
            std::get<2>(joined.back()) == std::get<1>(piece))
          std::get<2>(joined.back()) = std::get<2>(piece);
        else
          joined.push_back(piece);
      }
      return joined;
    };
    // Any staff id that a vehicle names must be among these live rows; otherwise the check fails
    // at once with the vehicle and the id.
    const std::vector<int> staffIds = LiveIds(TableId::StaffHired);
    std::map<int, std::vector<Piece>> fromVehicles;
    for (int vehicleId : LiveIds(TableId::VehiclesFleet))
    {
      const TimedIdList<Id2> list = Vehicle(vehicleId).DriverBindings();
      for (const Binding& binding : list.Bindings())
      {
        // A binding holds one or two ids, and each id gets its own piece with the binding's since
        // and until in ticks.
        for (int i = 0; i < binding.Count(); ++i)
        {
          if (std::find(staffIds.begin(), staffIds.end(), binding.Id(i)) == staffIds.end())
            return ::testing::AssertionFailure() << "vehicle " << vehicleId << " names gone staff " << binding.Id(i);
          fromVehicles[binding.Id(i)].push_back(
            Piece{vehicleId, binding.Since().Ticks(), binding.Until().Ticks()});
        }
      }
    }
    const std::vector<int> vehicleIds = LiveIds(TableId::VehiclesFleet);
    // The second pass works the other way: each employee's own list must name only live vehicles.
    for (int staffId : staffIds)
    {
      std::vector<Piece> own;
      const TimedIdList<Id1> list = Game::Staff(staffId).VehicleBindings();
      for (const TimedIdList<Id1>::Binding& binding : list.Bindings())
      {
        if (std::find(vehicleIds.begin(), vehicleIds.end(), binding.Id()) == vehicleIds.end())
          return ::testing::AssertionFailure() << "staff " << staffId << " names gone vehicle " << binding.Id();
        own.push_back(Piece{binding.Id(), binding.Since().Ticks(), binding.Until().Ticks()});
      }
      // operator[] gives an employee that no vehicle names an empty list, and an employee with an
      // empty own list then compares equal to it.
      const std::vector<Piece> mirrored = join(fromVehicles[staffId]);
      // The pieces are sorted by start, and join never merges different vehicles, so any piece
      // that starts before the previous one ends is an overlap between two vehicles.
      for (size_t i = 1; i < mirrored.size(); ++i)
      {
        if (std::get<1>(mirrored[i]) < std::get<2>(mirrored[i - 1]))
          return ::testing::AssertionFailure() << "staff " << staffId << " drives two vehicles at once";
      }
      // join(own) is sorted and merged the same way, so the comparison ignores how the staff list
      // splits or orders its pieces.
      if (join(own) != mirrored)
        return ::testing::AssertionFailure() << "staff " << staffId << ": " << list.Encode().AsCharPtr()
                                             << " does not mirror the vehicles";
    }
    return ::testing::AssertionSuccess();
  }
};

// The same employee in both slots is refused as well as a lone second driver. Re-binding an
// employee who is already in place still succeeds.
TEST_F(VehicleDrivers, ASecondDriverNeedsAFirstAndNobodyTakesBothSlots)
{
  Vehicle truck = Buy(Truck);
  const int a = Hire();
  const int b = Hire();
  const F::DateTime since = Day(1, 8);
  EXPECT_FALSE(truck.CanBindDriver(1, a, false, false, nullptr, nullptr, since, Never));
  ASSERT_TRUE(truck.BindDriverFrom(0, a, since));
  EXPECT_FALSE(truck.CanBindDriver(1, a, false, false, nullptr, nullptr, since, Never));
  ASSERT_TRUE(truck.BindDriverFrom(1, b, since));
  EXPECT_EQ(PairAt(truck, Day(2, 8)), std::to_string(a) + "," + std::to_string(b));
  EXPECT_EQ(PairAt(truck, Day(0, 12)), "-1,-1") << "bound from the midnight of the first day";
  EXPECT_TRUE(truck.BindDriverFrom(0, a, since)) << "already bound: nothing to do";
  EXPECT_TRUE(MirrorHolds());
}

// Emptying slot 0 from day 3 keeps the pair before that day and moves b from slot 1 to slot 0
// afterwards. Only a's staff list ends, and b's continues unbroken.
TEST_F(VehicleDrivers, EmptyingSlotZeroMovesTheSecondDriverUp)
{
  Vehicle truck = Buy(Truck);
  const int a = Hire();
  const int b = Hire();
  ASSERT_TRUE(BindPair(truck, a, b, Day(1, 8)));
  ASSERT_TRUE(truck.BindDriverFrom(0, -1, Day(3, 8)));
  EXPECT_EQ(PairAt(truck, Day(2, 8)), std::to_string(a) + "," + std::to_string(b));
  EXPECT_EQ(PairAt(truck, Day(3, 8)), std::to_string(b) + ",-1");
  EXPECT_EQ(StaffVehicleAt(a, Day(2, 8)), truck.Id());
  EXPECT_EQ(StaffVehicleAt(a, Day(3, 8)), -1);
  EXPECT_EQ(StaffVehicleAt(b, Day(9, 8)), truck.Id());
  EXPECT_TRUE(MirrorHolds());
}

TEST_F(VehicleDrivers, UnusableVehiclesRefuseDrivers)
{
  const int a = Hire();
  // Each case changes one thing that makes a vehicle unusable: a trailer type, condition 4, the
  // sold state, or a not-available date after the requested start.
  const struct
  {
    const char* what;
    int type;
    int condition;
    int state;
    F::DateTime notAvailableUntil;
  } cases[] = {
    {"trailer", Trailer, 0, 1, F::DateTime::MinValue},
    {"irreparable", Truck, 4, 1, F::DateTime::MinValue},
    {"sold on tour", Truck, 0, Vehicle::StateSold, F::DateTime::MinValue},
    {"not available yet", Truck, 0, 1, Day(2, 8)},
  };
  for (const auto& c : cases)
  {
    const Vehicle vehicle = Buy(c.type, c.condition);
    {
      // The row changes are made inside their own transaction block, which ends before the binding
      // is queried.
      TramixDb::Transaction transaction;
      FleetRow(vehicle).SetInt(Attr::VehicleState, c.state);
      FleetRow(vehicle).SetDateTime(Attr::NotAvailableUntil, c.notAvailableUntil);
    }
    EXPECT_FALSE(vehicle.CanBindDriver(0, a, false, false, nullptr, nullptr, Day(1, 8), Never)) << c.what;
  }
}

// The fourth argument, the flag that forces a binding elsewhere in this file, is set here. Even
// forced, a new driver is refused, but emptying slot 0 for days 3 to 5 is accepted.
TEST_F(VehicleDrivers, ADriverCanAlwaysLeaveAVehicleThatCannotTakeNewOnes)
{
  const struct
  {
    const char* what;
    int condition;
    int state;
    F::DateTime notAvailableUntil;
  } cases[] = {
    {"irreparable", 4, 1, F::DateTime::MinValue},
    {"sold on tour", 0, Vehicle::StateSold, F::DateTime::MinValue},
    {"in repair", 0, 1, Day(9, 8)},
  };
  for (const auto& c : cases)
  {
    Vehicle truck = Buy(Truck);
    const int a = Hire();
    const int b = Hire();
    ASSERT_TRUE(BindPair(truck, a, b, Day(1, 8)));
    {
      TramixDb::Transaction transaction;
      FleetRow(truck).SetInt(Attr::Condition, c.condition);
      FleetRow(truck).SetInt(Attr::VehicleState, c.state);
      FleetRow(truck).SetDateTime(Attr::NotAvailableUntil, c.notAvailableUntil);
    }
    EXPECT_FALSE(truck.CanBindDriver(0, Hire(), false, true, nullptr, nullptr, Day(3, 8), Never)) << c.what;
    // The emptying is limited to Day(5, 0), so a must come back on day 5 and the pair must read
    // a,b again.
    EXPECT_TRUE(truck.BindDriver(0, -1, false, true, nullptr, Day(3, 8), Day(5, 0))) << c.what;
    EXPECT_EQ(PairAt(truck, Day(4, 8)), std::to_string(b) + ",-1") << c.what;
    EXPECT_EQ(StaffVehicleAt(a, Day(4, 8)), -1) << c.what;
    EXPECT_EQ(PairAt(truck, Day(5, 8)), std::to_string(a) + "," + std::to_string(b)) << c.what;
    EXPECT_TRUE(MirrorHolds()) << c.what;
  }
}

// a drives the second truck from day 1, and that truck has a tour on day 3. An open request for
// the first truck from Day(1, 9) starts at that day's midnight and is cut to Day(3, 0), the
// midnight that begins the tour's day.
TEST_F(VehicleDrivers, AnOpenRequestEndsAtTheMidnightBeforeTheDriversTourOnAnotherVehicle)
{
  Vehicle first = Buy(Truck);
  Vehicle second = Buy(Truck);
  const int a = HireDriverOf(second, Day(1, 8));
  ASSERT_GE(a, 0);
  PlanTour(second, F::DateTimeRange(Day(3, 10), Day(3, 17)), a);

  Binding result;
  ASSERT_TRUE(first.CanBindDriver(0, a, false, false, &result, nullptr, Day(1, 9), Never));
  EXPECT_EQ(result.Since(), Day(1, 0));
  EXPECT_EQ(result.Until(), Day(3, 0));
  EXPECT_FALSE(first.CanBindDriver(0, a, false, false, nullptr, nullptr, Day(1, 9), Day(4, 0)))
    << "a limited request is not shortened";

  // BindDriverFrom makes the open request, so the binding is shortened the same way and the first
  // truck is empty again from day 3.
  ASSERT_TRUE(first.BindDriverFrom(0, a, Day(1, 9)));
  EXPECT_EQ(PairAt(first, Day(2, 8)), std::to_string(a) + ",-1");
  EXPECT_EQ(PairAt(first, Day(3, 8)), "-1,-1");
  EXPECT_EQ(StaffVehicleAt(a, Day(2, 8)), first.Id());
  EXPECT_EQ(StaffVehicleAt(a, Day(3, 12)), second.Id()) << "the tour keeps its driver";
  // While a drives the first truck on day 2, he is taken off the second truck, so it has nobody
  // that day and gets a back for the tour on day 3.
  EXPECT_EQ(PairAt(second, Day(2, 8)), "-1,-1");
  EXPECT_EQ(PairAt(second, Day(3, 8)), std::to_string(a) + ",-1");
  EXPECT_TRUE(MirrorHolds());
}

TEST_F(VehicleDrivers, AVacationBeforeTheOtherTourDoesNotHideIt)
{
  Vehicle first = Buy(Truck);
  Vehicle second = Buy(Truck);
  const int a = HireDriverOf(second, Day(1, 8));
  ASSERT_GE(a, 0);
  PlanTour(second, F::DateTimeRange(Day(30, 10), Day(30, 17)), a);
  {
    TramixDb::Transaction transaction;
    // The vacation on day 7 comes before the tour on day 30, yet the request must still end at the
    // midnight of day 30.
    TramixDb::Instance()->GetTableRow(TableId::StaffHired, a).SetDateTime(Attr::VacationDate1, Day(7, 0));
  }
  Binding result;
  ASSERT_TRUE(first.CanBindDriver(0, a, false, false, &result, nullptr, Day(1, 9), Never));
  EXPECT_EQ(result.Until(), Day(30, 0));
  ASSERT_TRUE(first.BindDriverFrom(0, a, Day(1, 9)));
  EXPECT_EQ(StaffVehicleAt(a, Day(30, 12)), second.Id());
  EXPECT_TRUE(MirrorHolds());
}

// The second truck's tour on day 3 carries a Berlin to Hamburg job. The job is linked both through
// AssignToInstance and through the tour row's job id list.
TEST_F(VehicleDrivers, AForcedBindingTakesTheDriversTourOnAnotherVehicleApartFirst)
{
  Vehicle first = Buy(Truck);
  Vehicle second = Buy(Truck);
  const int a = HireDriverOf(second, Day(1, 8));
  ASSERT_GE(a, 0);
  TestSupport::JobRow job;
  job.pickupCityId = Game::Map::Instance()->CityByName("Berlin");
  job.deliveryCityId = Game::Map::Instance()->CityByName("Hamburg");
  job.pickup = F::DateTimeRange(Day(3, 8), Day(3, 18));
  job.delivery = F::DateTimeRange(Day(3, 8), Day(4, 18));
  const int jobId = job.Add();
  const int tourId = PlanTour(second, F::DateTimeRange(Day(3, 10), Day(3, 17)), a);
  Game::Job(jobId).AssignToInstance(tourId);
  {
    TramixDb::Transaction transaction;
    TramixDb::Instance()->GetTableRow(TableId::Instance, tourId).SetString(Attr::JobIdList,
                                                                           F::String::FromFormat("%d", jobId));
  }

  F::Array<int> dropped;
  // Forcing with no end gives a the first truck on day 3. The second truck loses its driver and
  // its tour, and the job's id is reported in dropped.
  ASSERT_TRUE(first.BindDriver(0, a, false, true, &dropped, Day(1, 9), Never));
  EXPECT_EQ(StaffVehicleAt(a, Day(3, 12)), first.Id());
  EXPECT_EQ(PairAt(second, Day(3, 12)), "-1,-1");
  EXPECT_TRUE(second.InstancesInRange(F::DateTimeRange::All, false).IsEmpty()) << "the tour lost its driver";
  EXPECT_TRUE(dropped.Contains(jobId)) << "the driverless vehicle cannot take the job again";
  EXPECT_TRUE(MirrorHolds());
}

TEST_F(VehicleDrivers, TheLastDriverStaysOnHisTourWhenHisSlotIsEmptiedTwice)
{
  Vehicle truck = Buy(Truck);
  const int a = Hire();
  ASSERT_TRUE(truck.BindDriverFrom(0, a, Day(1, 8)));
  PlanTour(truck, F::DateTimeRange(Day(3, 10), Day(3, 17)), a);
  // Emptying the slot from an earlier day stops at the tour: the driver keeps it.
  ASSERT_TRUE(truck.BindDriverFrom(0, -1, Day(2, 8)));
  EXPECT_EQ(PairAt(truck, Day(3, 8)), "-1,-1");
  EXPECT_EQ(PairAt(truck, Day(3, 12)), std::to_string(a) + ",-1");
  // On the tour's own day the last driver cannot be taken off without force.
  EXPECT_FALSE(truck.BindDriverFrom(0, -1, Day(3, 8)));
  EXPECT_EQ(PairAt(truck, Day(3, 12)), std::to_string(a) + ",-1");
  EXPECT_EQ(StaffVehicleAt(a, Day(3, 12)), truck.Id());
  EXPECT_TRUE(MirrorHolds());
}

// The tour runs from Day(2, 10) to Day(3, 17), so a change on day 3 falls inside it. Both slots
// are refused there without force, and slot 1 is accepted on day 4.
TEST_F(VehicleDrivers, ACrewChangeWithinATourOfSeveralDaysIsRefusedUnlessForced)
{
  Vehicle truck = Buy(Truck);
  const int a = Hire();
  const int b = Hire();
  ASSERT_TRUE(truck.BindDriverFrom(0, a, Day(1, 8)));
  PlanTour(truck, F::DateTimeRange(Day(2, 10), Day(3, 17)), a);
  EXPECT_FALSE(truck.CanBindDriver(0, b, false, false, nullptr, nullptr, Day(3, 8), Never));
  EXPECT_FALSE(truck.CanBindDriver(1, b, false, false, nullptr, nullptr, Day(3, 8), Never));
  EXPECT_TRUE(truck.CanBindDriver(0, b, false, true, nullptr, nullptr, Day(3, 8), Never));
  EXPECT_TRUE(truck.CanBindDriver(1, b, false, false, nullptr, nullptr, Day(4, 8), Never)) << "after the tour";
}

TEST_F(VehicleDrivers, ReleasingTheDriversEmptiesBothSidesFromTheDateOn)
{
  Vehicle truck = Buy(Truck);
  const int a = Hire();
  const int b = Hire();
  ASSERT_TRUE(BindPair(truck, a, b, Day(1, 8)));
  // ReleaseDrivers from Day(4, 0) leaves the pair unchanged before that date and empties both
  // slots from it onward. Both employees' staff lists end at the same point.
  truck.ReleaseDrivers(Day(4, 0), nullptr);
  EXPECT_EQ(PairAt(truck, Day(3, 8)), std::to_string(a) + "," + std::to_string(b));
  EXPECT_EQ(PairAt(truck, Day(4, 8)), "-1,-1");
  EXPECT_EQ(StaffVehicleAt(a, Day(4, 8)), -1);
  EXPECT_EQ(StaffVehicleAt(b, Day(20, 8)), -1);
  EXPECT_TRUE(MirrorHolds());
}

TEST_F(VehicleDrivers, BindingADriverOfAnotherVehicleTakesHimOffThereOverThatPeriod)
{
  Vehicle first = Buy(Truck);
  Vehicle second = Buy(Truck);
  const int a = Hire();
  const int b = Hire();
  ASSERT_TRUE(BindPair(second, a, b, Day(1, 8)));
  // The binding on the first truck is limited to Day(2, 8) to Day(4, 0). During that period the
  // second truck has b alone in slot 0, and before and after it the pair is a,b.
  ASSERT_TRUE(first.BindDriver(0, a, false, false, nullptr, Day(2, 8), Day(4, 0)));
  EXPECT_EQ(PairAt(second, Day(1, 8)), std::to_string(a) + "," + std::to_string(b));
  EXPECT_EQ(PairAt(second, Day(3, 8)), std::to_string(b) + ",-1");
  EXPECT_EQ(PairAt(second, Day(5, 8)), std::to_string(a) + "," + std::to_string(b));
  EXPECT_EQ(StaffVehicleAt(a, Day(3, 8)), first.Id());
  EXPECT_TRUE(MirrorHolds());
}

// Random sequences of the operations that change bindings, with the mirror checked after each.
TEST_F(VehicleDrivers, TheStaffListsMirrorTheVehicleListsAfterAnySequence)
{
  // Three fixed seeds make each sequence repeatable, and SCOPED_TRACE puts the seed on every
  // failure.
  for (unsigned int seed : {11u, 12u, 13u})
  {
    SCOPED_TRACE(seed);
    F::Math::Random rng;
    rng.SetSeed(seed);
    // A value in [min, max].
    const auto draw = [&](int min, int max) { return rng.Next(min, max + 1); };
    // Needs a non-empty list; the lists keep their sizes because every sale or firing puts a new
    // id in place.
    const auto pick = [&](const std::vector<int>& ids) { return ids[draw(0, static_cast<int>(ids.size()) - 1)]; };
    std::vector<int> trucks;
    std::vector<int> trailers;
    std::vector<int> staff;
    // The first vehicle is a tractor and the other two are trucks. A plain trailer and a curtain
    // semi give the coupling step something to connect.
    for (int i = 0; i < 3; ++i)
      trucks.push_back(Buy(i == 0 ? Tractor : Truck).Id());
    trailers.push_back(Buy(Trailer).Id());
    trailers.push_back(Buy(CurtainSemi).Id());
    for (int i = 0; i < 5; ++i)
      staff.push_back(Hire());

    // The counts show at the end that the binding and planning steps were not all refused.
    int bound = 0;
    int planned = 0;
    const int berlin = Game::Map::Instance()->CityByName("Berlin");
    const int hamburg = Game::Map::Instance()->CityByName("Hamburg");
    for (int step = 0; step < 200; ++step)
    {
      // The draw splits into steps as follows: 0–44 bind, 45–54 absence, 55–59 release, 60–74 job,
      // 75–81 coupling, 82–87 sale, 88–93 firing, 94–99 clock advance.
      const int op = draw(0, 99);
      // The start is today's midnight plus 0–14 days and 0–23 hours.
      const F::DateTime since = Now().Date() + F::TimeSpan(draw(0, 14), draw(0, 23), 0, 0);
      std::string what;
      if (op < 45)
      {
        Vehicle vehicle(pick(trucks));
        // One draw in five (draw(0, 4) == 0) empties the slot with -1.
        const int staffId = draw(0, 4) == 0 ? -1 : pick(staff);
        const int slot = draw(0, 1);
        // Half the requests are open, and the rest end at midnight 1–10 days after the start's
        // date.
        const F::DateTime until = draw(0, 1) == 0 ? Never : since.Date() + F::TimeSpan(draw(1, 10), 0, 0, 0);
        what = "bind " + std::to_string(staffId) + " slot " + std::to_string(slot);
        if (vehicle.BindDriver(slot, staffId, false, false, nullptr, since, until))
          ++bound;
      }
      else if (op < 55)
      {
        // An absence planned ahead, as vacations and trainings are.
        const int staffId = pick(staff);
        // The absence starts one day after the drawn time and lasts 1–8 days.
        const F::DateTime from = since + F::TimeSpan(1, 0, 0, 0);
        what = "remove staff " + std::to_string(staffId) + " from tours";
        Game::Staff(staffId).RemoveFromTours(F::DateTimeRange(from, from + F::TimeSpan(draw(1, 8), 0, 0, 0)), false);
      }
      else if (op < 60)
      {
        // As a sale does: from the end of a tour under way at the earliest.
        Vehicle vehicle(pick(trucks));
        // The release date moves to the latest end among tours that are not inactive, and stays at
        // since when there are none.
        F::DateTime from = since;
        for (int tourId : vehicle.InstanceIdList())
        {
          const Game::Instance tour(tourId);
          if (tour.State() != Game::TourState::Inactive)
            from = F::DateTime::Max(from, tour.ScheduledTime().until);
        }
        vehicle.ReleaseDrivers(from, nullptr);
        what = "release drivers";
      }
      else if (op < 75)
      {
        // A job on a truck's open tour: the tours that later changes must move or give up.
        TestSupport::JobRow job;
        job.pickupCityId = berlin;
        job.deliveryCityId = hamburg;
        job.pickup = F::DateTimeRange(since, since + F::TimeSpan(2, 0, 0, 0));
        job.delivery = F::DateTimeRange(since, since + F::TimeSpan(4, 0, 0, 0));
        Vehicle vehicle(pick(trucks));
        what = "plan a job on " + std::to_string(vehicle.Id());
        // The job goes to the truck's last tour. Only an accepted AssignJob counts toward planned.
        if (Game::Instance(vehicle.LastInstanceId()).AssignJob(job.Add()))
          ++planned;
      }
      else if (op < 82)
      {
        Vehicle vehicle(pick(trucks));
        // One draw in three uncouples with -1.
        const int target = draw(0, 2) == 0 ? -1 : pick(trailers);
        what = "couple " + std::to_string(target);
        vehicle.Connect(target);
      }
      else if (op < 88)
      {
        const int index = draw(0, static_cast<int>(trucks.size()) - 1);
        Vehicle vehicle(trucks[index]);
        // The partner is read before Sell. A coupled trailer's id is then replaced in the trailers
        // list by a newly bought trailer.
        const int partner = vehicle.ConnectionId();
        what = "sell vehicle " + std::to_string(vehicle.Id());
        vehicle.Sell();
        // A plain truck always takes the sold vehicle's place, so the tractor does not stay in the
        // list once it is sold.
        trucks[index] = Buy(Truck).Id();
        if (partner >= 0)
          std::replace(trailers.begin(), trailers.end(), partner, Buy(Trailer).Id());
      }
      else if (op < 94)
      {
        const int index = draw(0, static_cast<int>(staff.size()) - 1);
        what = "fire staff " + std::to_string(staff[index]);
        // The fired employee's slot in staff is filled by a new hire, so pick always has five ids.
        Game::Staff(staff[index]).Delete(true);
        staff[index] = Hire();
      }
      else
      {
        what = "advance";
        // Advances the clock by 1–30 hours.
        RunTo(Now() + F::TimeSpan(0, draw(1, 30), 0, 0));
      }
      // ASSERT_TRUE leaves the whole test at the first broken step, and the message names the step
      // and what it did.
      ASSERT_TRUE(MirrorHolds()) << "step " << step << ": " << what;
    }
    // More than 25 successful bindings out of 200 steps are required.
    EXPECT_GT(bound, 25) << "the sequence must mostly bind, not be refused";
    EXPECT_GT(planned, 0) << "some tours must be planned";
  }
}
} // namespace
