// The vehicle's condition and servicing: wear by mileage, the servicing slot, its period and cost,
// its start and end.
#include "game/gameplay/vehicle.h"

#include "game/gameplay/vehicletest.h"

#include <gtest/gtest.h>
#include <vector>

namespace
{
using Game::Vehicle;
using TestSupport::VehicleTest;

// Adds to the vehicle fixture a way to set a vehicle's mileage figures directly in its fleet row.
class VehicleService : public VehicleTest
{
protected:
  // Writes both figures straight into the fleet row, so the vehicle keeps the condition it was
  // bought with; the tests then read KmUntilDegradation and AddMileage against exactly these
  // numbers.
  static void SetMileage(const Vehicle& vehicle, float mileage, float mileageService)
  {
    // The transaction lives until the closing brace, so both values are written inside the same
    // one.
    TramixDb::Transaction transaction;
    FleetRow(vehicle).SetFloat(Attr::Mileage, mileage);
    FleetRow(vehicle).SetFloat(Attr::MileageService, mileageService);
  }
};

// Each band's upper bound belongs to that band: 100000 still gives 50000 while 100001 gives 40000,
// and from then on the interval drops by 10000 per band down to 10000 at 450000.
TEST(VehicleDegradation, IntervalShrinksWithTheMileage)
{
  const struct
  {
    float mileage;
    float interval;
  } cases[] = {{0.0f, 50000.0f},      {100000.0f, 50000.0f}, {100001.0f, 40000.0f}, {200000.0f, 40000.0f},
               {250000.0f, 30000.0f}, {350000.0f, 20000.0f}, {400000.0f, 20000.0f}, {450000.0f, 10000.0f}};
  for (const auto& c : cases)
    EXPECT_FLOAT_EQ(Vehicle::DegradationInterval(c.mileage), c.interval) << c.mileage;
}

// The start is rounded up to the next full hour (10:20 becomes 11:00) unless it is already on the
// hour (08:00 stays). The end is 18:00 of the range's last day, the start day plus days minus one,
// so three days from 7 May end on 9 May.
TEST(VehicleServiceRange, EndsAt18OfItsLastDay)
{
  const struct
  {
    F::DateTime start;
    int days;
    F::DateTime since;
    F::DateTime until;
  } cases[] = {
    {F::DateTime(2013, 5, 7, 10, 20, 0), 1, F::DateTime(2013, 5, 7, 11, 0, 0), F::DateTime(2013, 5, 7, 18, 0, 0)},
    {F::DateTime(2013, 5, 7, 10, 20, 0), 3, F::DateTime(2013, 5, 7, 11, 0, 0), F::DateTime(2013, 5, 9, 18, 0, 0)},
    {F::DateTime(2013, 5, 7, 8, 0, 0), 2, F::DateTime(2013, 5, 7, 8, 0, 0), F::DateTime(2013, 5, 8, 18, 0, 0)},
  };
  for (const auto& c : cases)
  {
    const F::DateTimeRange range = Vehicle::ServiceRange(c.start, c.days);
    EXPECT_EQ(range.since, c.since) << c.days;
    EXPECT_EQ(range.until, c.until) << c.days;
  }
}

// 95000 km with the last service at 50000 leaves 50000 - 45000 = 5000 km. 4999.5 km keep class 1,
// and the last 0.5 km reach 100000, where the class becomes 2. The service mileage then moves to
// the current mileage, so the full interval of 50000 for that mileage starts again.
TEST_F(VehicleService, MileageDegradesTheClassAfterTheInterval)
{
  Vehicle vehicle = Buy(Truck, 1);
  SetMileage(vehicle, 95000.0f, 50000.0f);
  EXPECT_FLOAT_EQ(vehicle.KmUntilDegradation(), 5000.0f);
  EXPECT_EQ(vehicle.AddMileage(4999.5f), 1);
  EXPECT_EQ(vehicle.AddMileage(0.5f), 2);
  EXPECT_FLOAT_EQ(vehicle.Mileage(), 100000.0f);
  EXPECT_FLOAT_EQ(vehicle.MileageService(), 100000.0f);
  EXPECT_FLOAT_EQ(vehicle.KmUntilDegradation(), 50000.0f);
}

// Class 4 has no kilometres left and AddMileage keeps returning 4. The service mileage still
// moves, to the whole kilometre 450010 of the new mileage 450010.25.
TEST_F(VehicleService, AnIrreparableVehicleStaysIrreparableAndStillResetsItsServiceMileage)
{
  Vehicle vehicle = Buy(Truck, 4);
  SetMileage(vehicle, 450000.0f, 440000.0f);
  EXPECT_FLOAT_EQ(vehicle.KmUntilDegradation(), 0.0f);
  EXPECT_EQ(vehicle.AddMileage(10.25f), 4);
  EXPECT_FLOAT_EQ(vehicle.MileageService(), 450010.0f);
  EXPECT_FLOAT_EQ(vehicle.Mileage(), 450010.25f);
}

// Times before 08:00 move to 08:00 the same day, and Sunday moves to Monday 08:00. A time within
// working hours stays as it is, to the minute. A day with a tour is skipped whole, even from
// 09:00, before the tour starts.
TEST_F(VehicleService, NextSlotIsInWorkingHoursAndAvoidsTheDaysOfTours)
{
  // Day 0 is Monday 2013-05-06.
  const struct
  {
    F::DateTime date;
    bool tourOnTuesday;
    F::DateTime slot;
  } cases[] = {
    {Day(6, 10), false, Day(7, 8)},        // Sunday 10:00 -> Monday 08:00
    {Day(1, 6), false, Day(1, 8)},         // Tuesday 06:00 -> 08:00
    {Day(1, 10, 37), false, Day(1, 10, 37)}, // stays
    {Day(1, 9), true, Day(2, 8)},          // the day after Tuesday's tour
    {Day(5, 14), true, Day(5, 14)},        // Saturday after the tour: the tour is past
  };
  for (const auto& c : cases)
  {
    // Each case buys its own truck, so one case's tour cannot affect the next case.
    const Vehicle vehicle = Buy(Truck);
    if (c.tourOnTuesday)
      PlanTour(vehicle, F::DateTimeRange(Day(1, 10), Day(1, 16)), -1);
    EXPECT_EQ(vehicle.NextServiceSlot(c.date), c.slot) << c.date.ToDefaultString().AsCharPtr();
  }
}

// A free truck gets Saturday 14:00 to 18:00 and takes the requested class 1. A truck with a tour
// on the following Tuesday (day 8) is refused the same slot.
TEST_F(VehicleService, ASaturdayAfternoonServiceIsRefusedWhenATourFollows)
{
  Vehicle free = Buy(Truck);
  EXPECT_TRUE(free.ScheduleService(1, Day(5, 14)));
  EXPECT_EQ(free.NextServiceDate().since, Day(5, 14));
  EXPECT_EQ(free.NextServiceDate().until, Day(5, 18));
  EXPECT_EQ(free.ServiceCondition(), 1);

  Vehicle busy = Buy(Truck);
  PlanTour(busy, F::DateTimeRange(Day(8, 8), Day(8, 16)), -1);
  // The stored date is read before the attempt, so the comparison proves that a refused request
  // writes nothing.
  const F::DateTime before = FleetRow(busy).GetDateTime(Attr::NextService);
  EXPECT_FALSE(busy.ScheduleService(1, Day(5, 14)));
  EXPECT_EQ(FleetRow(busy).GetDateTime(Attr::NextService), before);
}

// On the truck's price of 95000: from 3 to 0 costs 0.9, to 1 costs 0.5 and to 2 costs 0.2. From 2
// to 0 costs 0.5 and from 1 to 0 costs 0.25. A target no better than the current class, or class 0
// itself, costs 0.04, which is 3800. Class 4 costs nothing.
TEST_F(VehicleService, CostFollowsTheClassesAndTheTypePrice)
{
  // The truck costs 95000.
  const struct
  {
    int condition;
    int wanted;
    float cost;
  } cases[] = {{3, 0, 85500.0f}, {3, 1, 47500.0f}, {3, 2, 19000.0f}, {2, 0, 47500.0f}, {1, 0, 23750.0f},
               {2, 2, 3800.0f},  {0, 0, 3800.0f},  {1, 2, 3800.0f},  {4, 0, 0.0f}};
  for (const auto& c : cases)
    EXPECT_FLOAT_EQ(Buy(Truck, c.condition).ServiceCost(c.wanted), c.cost) << c.condition << "->" << c.wanted;
}

// An open target (-1) reads as one class better than the current one, but never below 0: 3 gives
// 2, 1 gives 0 and 0 gives 0.
TEST_F(VehicleService, AnOpenTargetReadsAsOneClassBetter)
{
  const struct
  {
    int condition;
    int target;
  } cases[] = {{3, 2}, {1, 0}, {0, 0}};
  for (const auto& c : cases)
  {
    const Vehicle vehicle = Buy(Truck, c.condition);
    {
      // The scope closes the transaction before ConditionAfterService reads the row.
      TramixDb::Transaction transaction;
      FleetRow(vehicle).SetInt(Attr::ConditionAfterService, -1);
    }
    EXPECT_EQ(vehicle.ConditionAfterService(), c.target) << c.condition;
  }
}

// The truck (class 3) pulls the trailer (class 2). Servicing is started through the truck and
// covers both vehicles.
TEST_F(VehicleService, AServicingOfTheCombinationEndsAt18AndIsPaidWhenFinished)
{
  Vehicle truck = Buy(Truck, 3);
  Vehicle trailer = Buy(Trailer, 2);
  ASSERT_TRUE(truck.Connect(trailer.Id()));
  // A request made by the connected trailer leaves the combination unserviced.
  trailer.StartService(1, 1);
  EXPECT_FALSE(truck.IsBeingServiced()) << "a trailer's request starts nothing";

  truck.StartService(1, 1);
  EXPECT_TRUE(truck.IsBeingServiced());
  // A one-day servicing starting on Monday 08:00 ends at 18:00 the same day, for truck and trailer
  // alike.
  EXPECT_EQ(truck.ServiceUntil(), Day(0, 18));
  EXPECT_EQ(trailer.ServiceUntil(), Day(0, 18));
  EXPECT_FALSE(truck.CanConnect(-1));
  // A target set through the trailer is seen by the truck. A target of 3 is refused because it
  // would not improve the truck's class 3.
  EXPECT_TRUE(trailer.SetConditionAfterService(0));
  EXPECT_EQ(truck.ConditionAfterService(), 0);
  EXPECT_FALSE(truck.SetConditionAfterService(3)) << "no improvement";

  // Running to 18:30 passes the 18:00 end before FinishService is called.
  RunTo(Day(0, 18, 30));
  truck.FinishService();
  EXPECT_EQ(truck.Condition(), 0);
  EXPECT_EQ(trailer.Condition(), 0);
  EXPECT_FALSE(truck.IsBeingServiced());
  EXPECT_EQ(truck.ServiceUntil(), F::DateTime::MinValue);
  const auto paid = TransfersOf("AccService");
  ASSERT_EQ(paid.size(), 2u);
  // Both transfers are negative payments. 85500 matches the truck's cost from 3 to 0, and 12000
  // matches the trailer's cost from 2 to 0 on its price of 24000.
  EXPECT_FLOAT_EQ(paid[0].amount + paid[1].amount, -(85500.0f + 12000.0f)); // 0.9 x 95000, 0.5 x 24000
}

// Tuesday carries a tour, so even 08:00, before the tour starts, is refused, while Wednesday is
// free. A class-4 truck can be scheduled on no day and has no servicing on any.
TEST_F(VehicleService, ServicingCanBeScheduledOnlyOnAFreeDayOfAUsableVehicle)
{
  Vehicle truck = Buy(Truck);
  PlanTour(truck, F::DateTimeRange(Day(1, 10), Day(1, 16)), -1);
  EXPECT_FALSE(truck.CanScheduleServiceOn(Day(1, 8)));
  EXPECT_TRUE(truck.CanScheduleServiceOn(Day(2, 8)));
  Vehicle wreck = Buy(Truck, 4);
  EXPECT_FALSE(wreck.CanScheduleServiceOn(Day(2, 8)));
  EXPECT_FALSE(wreck.HasServiceOn(Day(2, 8)));
}
} // namespace

namespace
{
// A three-day repair from Monday ends at 18:00 on day 2, and its open target reads as class 1. A
// plan for Tuesday 10:00 inside that repair is accepted. The servicing query then returns both
// entries: the repair first, then the plan.
TEST_F(VehicleService, APlanWithinARunningRepairListsBothServicings)
{
  Vehicle truck = Buy(Truck, 2);
  truck.StartService(-1, 3); // a repair of three days, as a breakdown starts it
  EXPECT_EQ(truck.ConditionAfterService(), 1);
  ASSERT_TRUE(truck.ScheduleService(0, Day(1, 10)));
  // The bit mask selects only occupancies of the Servicing kind.
  const int flags = 1 << Game::Occupancy::Servicing;
  const Game::OccupancyList list = truck.QueryOccupancies(F::DateTimeRange::All, flags, -1);
  ASSERT_EQ(list.Size(), 2);
  EXPECT_EQ(list[0].range.until, Day(2, 18));
  EXPECT_EQ(list[1].range, F::DateTimeRange(Day(1, 10), Day(1, 18)));
}
} // namespace

namespace
{
// The wanted class is whichever of 1 and 2 differs from the company's current one, so the setter
// always changes something. A vehicle already better than that class keeps its own class.
TEST_F(VehicleService, ChangingTheCompanysServicingReplansTheFleetOnSpreadDays)
{
  Vehicle fine = Buy(Truck, 0);
  Vehicle worn = Buy(Truck, 3);
  Vehicle van = Buy(Van, 2);
  Game::Company& company = Company();
  const int wanted = company.ServicingCondition() == 2 ? 1 : 2;
  company.SetServicingCondition(wanted);
  EXPECT_EQ(fine.ServiceCondition(), 0) << "a vehicle better than the wanted class keeps its class";
  EXPECT_EQ(worn.ServiceCondition(), wanted);
  EXPECT_EQ(van.ServiceCondition(), std::min(wanted, 2));

  // Enough vehicles for the days to wrap. Each one serviced on its own, in fleet order, takes the
  // next day from the company's new date on: +0 ... +5, then -5, -4 (slots read before they are
  // taken).
  for (int i = 0; i < 6; ++i)
    Buy(Van);
  // Collects, in fleet-row order, the vehicles that are in service and are either trucks or
  // unconnected. These are the vehicles whose next service dates the test compares.
  std::vector<Vehicle> own;
  F::Ptr<F::Db::Dataset> fleet = TramixDb::Instance()->Data(TableId::VehiclesFleet);
  for (int row = 0; row < fleet->Values()->NumRows(); ++row)
  {
    const Vehicle vehicle(fleet, row);
    if (vehicle.State() == Vehicle::StateInService && (vehicle.IsTruck() || vehicle.ConnectionId() < 0))
      own.push_back(vehicle);
  }
  // The three vehicles bought first and the six vans make nine.
  ASSERT_GE(own.size(), 8u);
  // Picks the next of the four intervals, so the company's interval really changes.
  const int interval = (company.ServicingInterval() + 1) % 4;
  const F::DateTime base = Game::Company::NextServicingDate(Now(), interval);
  std::vector<F::DateTime> slots;
  for (size_t i = 0; i < own.size(); ++i)
  {
    // i runs 0..5 for offsets +0..+5, then 6 gives -5, 7 gives -4 and 8 gives -3.
    const int offset = static_cast<int>((i + 5) % 11) - 5;
    // The slots are read before SetServicingInterval takes any of them.
    slots.push_back(own[i].NextServiceSlot(base + F::TimeSpan(offset, 0, 0, 0)));
  }
  company.SetServicingInterval(interval);
  for (size_t i = 0; i < own.size(); ++i)
    EXPECT_EQ(own[i].NextServiceDate().since.ToDefaultString(), slots[i].ToDefaultString()) << "vehicle " << i;
}
} // namespace
