// The employee on the road: the tours of the vehicles they are bound to, their removal from tours,
// and the absences that meet a tour already under way.
#include "game/gameplay/staff.h"

#include "game/gameplay/instancetest.h"
#include "game/gameplay/stafftest.h"
#include "support/fakeconsole.h"

#include <functional>
#include <string>
#include <vector>

namespace
{
using Game::Occupancy;
using Game::Staff;
using Game::Vehicle;
using TestSupport::StaffTest;

// Each test starts from one hired employee bound to slot 0 of one truck from Monday 08:00 with no
// end. Tests mark a tour as under way or finished by writing its TourState cell directly. The code
// under test decides by that state, not by the clock.
class StaffOnTour : public StaffTest
{
protected:
  /// A truck driven by a new employee from Monday 08:00 on.
  void SetUp() override
  {
    // The base SetUp has to run first, because Hire and Buy need the game it makes. If the base
    // marks the test skipped, SetUp returns before any row is touched.
    StaffTest::SetUp();
    if (IsSkipped())
      return;
    // Only ids are kept. staff() and truck() build fresh handles from them on each call, so each
    // check reads the current rows.
    staffId = Hire().Id();
    truckId = Buy(Truck).Id();
    // A fatal failure here stops the test body. Without it, every driver check would fail for the
    // wrong reason.
    ASSERT_TRUE(truck().BindDriverFrom(0, staffId, Day(0, 8)));
  }

  /// A tour of the truck that has started.
  int RunningTour(const F::DateTimeRange& range)
  {
    // PlanTour leaves the tour planned. Setting it Active makes later removals, deletions and
    // absences treat it as a tour already under way.
    const int tour = PlanTour(truck(), range, staffId);
    // The cell is written while this transaction object lives, which is until the function
    // returns.
    TramixDb::Transaction transaction;
    TramixDb::Instance()->GetTableRow(TableId::Instance, tour).SetInt(Attr::TourState, Game::TourState::Active);
    return tour;
  }
  // Setting the state back to Inactive is what lets a postponed deletion or absence take effect on
  // the next try.
  void EndTour(int tour)
  {
    TramixDb::Transaction transaction;
    TramixDb::Instance()->GetTableRow(TableId::Instance, tour).SetInt(Attr::TourState, Game::TourState::Inactive);
  }

  // Gives the id in the truck's first driver slot at that date, or -1 where nobody is bound.
  int DriverAt(F::DateTime date) { return truck().DriverBindingAt(date).Id(0); }
  // Reads the binding from the employee's side, so the tests can check that both sides of a
  // binding agree.
  int VehicleAt(F::DateTime date) { return staff().VehicleBindings().At(date).Id(); }
  // One minute past the given date. Tests set the clock here so that an absence starting at that
  // midnight is already due.
  static F::DateTime Minute(F::DateTime date) { return date + F::TimeSpan(0, 0, 1, 0); }

  Staff staff() const { return Staff(staffId); }
  Vehicle truck() const { return Vehicle(truckId); }

  // Both ids stay -1 until SetUp hires and buys.
  int staffId = -1;
  int truckId = -1;
};

TEST_F(StaffOnTour, TheToursOfTheBoundVehicleAreTheEmployeesTours)
{
  // Runs from Wednesday 08:00 to Thursday 18:00.
  const F::DateTimeRange range(Day(2, 8), Day(3, 18));
  const int tour = PlanTour(truck(), range, staffId);
  const F::Array<int> tours = staff().InstanceIdList();
  ASSERT_EQ(tours.Size(), 1);
  EXPECT_EQ(tours[0], tour);
  // Its days, from the midnight of its start, hold the tour.
  EXPECT_EQ(staff().InstanceAt(Day(2, 0)), tour);
  // Day 4 00:00 lies after the end at Day 3 18:00, so no tour is found.
  EXPECT_EQ(staff().InstanceAt(Day(4, 0)), -1);
  // The hour from 17:00 to 19:00 overlaps the tour's end at 18:00, so the tour is counted.
  EXPECT_EQ(staff().InstancesInRange(F::DateTimeRange(Day(3, 17), Day(3, 19))).Size(), 1);
  // This range ends exactly where the tour starts, and touching ends are not an overlap here. Yet
  // InstanceAt at Day 2 00:00 finds the tour, because it looks at whole days.
  EXPECT_TRUE(staff().InstancesInRange(F::DateTimeRange(Day(2, 0), Day(2, 8))).IsEmpty());
  // The mask keeps only the occupancies of the Tour kind, over all time. Their range is the tour's
  // own range, not the widened days.
  const Game::OccupancyList occupancies = staff().QueryOccupancies(F::DateTimeRange::All, 1 << Occupancy::Tour);
  ASSERT_EQ(occupancies.Size(), 1);
  EXPECT_EQ(occupancies[0].range, range);
  EXPECT_EQ(occupancies[0].id, tour);
  EXPECT_FALSE(staff().IsAvailable(F::DateTimeRange(Day(3, 8), Day(3, 9))));
  EXPECT_TRUE(staff().IsAvailable(F::DateTimeRange(Day(4, 8), Day(4, 9))));
  EXPECT_TRUE(staff().IsAvailableAt(Day(3, 8))) << "tours are not an absence";
  EXPECT_EQ(staff().CurrentInstanceId(), -1);
  // CurrentInstanceId follows the game clock. At Day 2 10:00 the clock is inside the tour's range,
  // so it reports the tour.
  SetNow(Day(2, 10));
  EXPECT_EQ(staff().CurrentInstanceId(), tour);
}

TEST_F(StaffOnTour, RemovalTakesTheEmployeeOffBindingsAndToursWithinTheRangeOnly)
{
  // Only the first tour's id is kept. The second, on days 8 to 9, lies inside the removal range
  // below.
  const int first = PlanTour(truck(), F::DateTimeRange(Day(2, 8), Day(3, 18)), staffId);
  PlanTour(truck(), F::DateTimeRange(Day(8, 8), Day(9, 18)), staffId);
  F::Array<int> affected;
  // The removal runs from Day 7 00:00 to Day 12 00:00 and is not forced. The affected list would
  // collect the jobs hit by it.
  staff().RemoveFromTours(F::DateTimeRange(Day(7, 0), Day(12, 0)), false, &affected);
  // Before the range the binding is untouched.
  EXPECT_EQ(VehicleAt(Day(2, 8)), truckId);
  // Inside the range the binding now has a gap. It resumes after the range, so the one open
  // binding is split in two.
  EXPECT_EQ(VehicleAt(Day(8, 8)), -1);
  EXPECT_EQ(VehicleAt(Day(13, 8)), truckId);
  EXPECT_EQ(DriverAt(Day(8, 8)), -1);
  // Day 12 08:00 is after the range's end at Day 12 00:00, so the employee drives the truck again.
  EXPECT_EQ(DriverAt(Day(12, 8)), staffId);
  // The remaining first tour is still the first one the employee has. The second lost its driver
  // with the binding.
  EXPECT_EQ(staff().InstanceIdList()[0], first);
}

TEST_F(StaffOnTour, RemovalOverThePastChangesNothing)
{
  // The clock stands at Day 5 08:00, later than the whole range from Day 1 to Day 4.
  SetNow(Day(5, 8));
  staff().RemoveFromTours(F::DateTimeRange(Day(1, 0), Day(4, 0)), false);
  EXPECT_EQ(VehicleAt(Day(5, 8)), truckId);
  // Both sides of the binding still hold, so nothing in the past was cut.
  EXPECT_EQ(DriverAt(Day(5, 8)), staffId);
}

TEST_F(StaffOnTour, ForcedRemovalPassesOverTheRunningTourAndTakesTheLaterOnes)
{
  // The running tour lasts from Day 1 08:00 to Day 2 18:00. The clock is then set inside it, at
  // Day 1 12:00.
  const int running = RunningTour(F::DateTimeRange(Day(1, 8), Day(2, 18)));
  PlanTour(truck(), F::DateTimeRange(Day(5, 8), Day(6, 18)), staffId);
  SetNow(Day(1, 12));
  // A forced removal from now with no end covers both the running tour and the later one.
  staff().RemoveFromTours(F::DateTimeRange(Manager().Now(), F::DateTime::MaxValue), true);
  EXPECT_EQ(DriverAt(Day(2, 12)), staffId) << "the running tour keeps its crew";
  // The later tour, on days 5 to 6, loses both its driver and the vehicle binding.
  EXPECT_EQ(DriverAt(Day(5, 8)), -1);
  EXPECT_EQ(VehicleAt(Day(5, 8)), -1);
  // The employee is still on the tour under way.
  EXPECT_EQ(staff().CurrentInstanceId(), running);
}

TEST_F(StaffOnTour, ForcedRemovalOfASecondDriverWaitsForATourUnderWayThatHeDoesNotDrive)
{
  // The tour set out before the second driver joined the truck at midnight; it runs on past it.
  const int running = PlanTour(truck(), F::DateTimeRange(Day(1, 10), Day(2, 2)), staffId);
  // The second driver goes into slot 1 from Day 2 00:00 on, while the tour (Day 1 10:00 to Day 2
  // 02:00) is already planned with the first driver.
  Game::Staff second = Hire();
  ASSERT_TRUE(truck().BindDriver(1, second.Id(), true, false, nullptr, Day(2, 0), F::DateTime::MaxValue));
  {
    TramixDb::Transaction transaction;
    TramixDb::Instance()->GetTableRow(TableId::Instance, running).SetInt(Attr::TourState, Game::TourState::Active);
  }
  // At Day 2 01:00 the second driver is bound and the tour has an hour left.
  SetNow(Day(2, 1));
  second.RemoveFromTours(F::DateTimeRange(Manager().Now(), F::DateTime::MaxValue), true);
  EXPECT_EQ(truck().DriverBindingAt(Day(2, 1)).Id(1), second.Id()) << "the crew stays while the truck drives";
  // After the tour, slot 1 is empty while slot 0 keeps the first driver. The employee's side
  // agrees.
  EXPECT_EQ(truck().DriverBindingAt(Day(3, 8)).Id(1), -1);
  EXPECT_EQ(truck().DriverBindingAt(Day(3, 8)).Id(0), staffId);
  EXPECT_EQ(second.VehicleBindings().At(Day(3, 8)).Id(), -1);
}

TEST_F(StaffOnTour, AnEmployeeOnARunningTourIsDeletedOnlyAfterIt)
{
  const int running = RunningTour(F::DateTimeRange(Day(1, 8), Day(2, 18)));
  SetNow(Day(1, 12));
  // The deletion is asked while the tour runs. The row keeping its Name cell shows that the
  // deletion was postponed, not done.
  staff().Delete(true);
  ASSERT_TRUE(TramixDb::Instance()->FindTableRow(TableId::StaffHired, staffId).HasColumn(Attr::Name));
  EXPECT_EQ(DriverAt(Day(2, 12)), staffId);

  // With the tour ended and the clock past it, the same call now removes the employee's row and
  // their binding.
  EndTour(running);
  SetNow(Day(3, 8));
  staff().Delete(true);
  EXPECT_FALSE(TramixDb::Instance()->FindTableRow(TableId::StaffHired, staffId).HasColumn(Attr::Name));
  EXPECT_EQ(DriverAt(Day(4, 8)), -1);
}

TEST_F(StaffOnTour, AVacationMeetingARunningTourMovesToTheFirstFreeWeekOfTheYearOrIsDropped)
{
  // The vacation would begin on Monday 2013-05-13 while the tour runs until Wednesday 18:00:
  // one week later is the first offset; a not-available limit can push it further.
  const struct
  {
    // Names the case in failure messages.
    const char* what;
    // Row value for NotAvailableUntil. MinValue means no limit.
    F::DateTime notAvailableUntil;
    // Expected start of the moved vacation. MinValue means it was dropped.
    F::DateTime start;
    // Expected loyalty afterwards. The applicant starts with 10, so 8 marks a moved vacation and
    // 10 a dropped one.
    int loyalty;
  } cases[] = {
    {"next week", F::DateTime::MinValue, F::DateTime(2013, 5, 20), 8},
    {"after the ten offsets", F::DateTime(2013, 7, 29), F::DateTime(2013, 7, 29), 8},
    {"no week left this year", F::DateTime(2013, 12, 20), F::DateTime::MinValue, 10},
  };
  for (const auto& c : cases)
  {
    // Each case gets its own driver and truck, so bindings of earlier cases do not interfere.
    Staff driver = Hire();
    Vehicle other = Buy(Truck);
    ASSERT_TRUE(other.BindDriverFrom(0, driver.Id(), Day(0, 8)));
    // The tour runs from Day 6 08:00 to Day 9 18:00. It covers the vacation's start at Day 7
    // 00:00, which is Monday 2013-05-13.
    const int tour = PlanTour(other, F::DateTimeRange(Day(6, 8), Day(9, 18)), driver.Id());
    {
      TramixDb::Transaction transaction;
      TramixDb::Instance()->GetTableRow(TableId::Instance, tour).SetInt(Attr::TourState, Game::TourState::Active);
    }
    Write(driver, [&](const TableRow& row) {
      row.SetDateTime(Attr::VacationDate1, Day(7, 0));
      row.SetDateTime(Attr::NotAvailableUntil, c.notAvailableUntil);
    });
    SetNow(Minute(Day(7, 0)));
    // The vacation is never applied while the tour runs. The case decides only where it moves to.
    EXPECT_FALSE(driver.ApplyVacation()) << c.what;
    // An empty vacation range is mapped to MinValue so it can be compared with the dropped case.
    EXPECT_EQ(driver.VacationRange(0).IsEmpty() ? F::DateTime::MinValue : driver.VacationRange(0).since, c.start)
      << c.what;
    EXPECT_EQ(driver.Loyalty(), c.loyalty) << c.what;
    // Whatever happens to the vacation, the driver stays on the truck during the tour.
    EXPECT_EQ(other.DriverBindingAt(Day(8, 8)).Id(0), driver.Id()) << c.what;
    {
      TramixDb::Transaction transaction;
      // The tour is ended and the clock set back to Day 0 08:00, so the next case starts from the
      // same state.
      TramixDb::Instance()->GetTableRow(TableId::Instance, tour).SetInt(Attr::TourState, Game::TourState::Inactive);
    }
    SetNow(Day(0, 8));
  }
}

TEST_F(StaffOnTour, ASicknessMeetingARunningTourBeginsAtTheMidnightAfterItWithItsLength)
{
  // The tour runs from Day 6 08:00 to Day 8 18:00. The sickness, from Day 7 to Day 10, begins in
  // its middle.
  const int running = RunningTour(F::DateTimeRange(Day(6, 8), Day(8, 18)));
  Write(staff(), [&](const TableRow& row) {
    row.SetDateTime(Attr::SickFrom, Day(7, 0));
    row.SetDateTime(Attr::SickUntil, Day(10, 0));
    // An unhandled sickness is what ApplySickness looks at.
    row.SetBool(Attr::SicknessHandled, false);
  });
  SetNow(Minute(Day(7, 0)));
  // The false result means nothing was applied while the tour runs.
  EXPECT_FALSE(staff().ApplySickness(nullptr, F::DateTime::MinValue));
  // The sickness moves to the midnight after the tour's end, Day 9 00:00, and keeps its three
  // days, so it ends on Day 12 00:00.
  EXPECT_EQ(staff().SickRange(), F::DateTimeRange(Day(9, 0), Day(12, 0)));
  EXPECT_EQ(DriverAt(Day(8, 8)), staffId);

  // Once the tour is over and the clock stands a minute into Day 9, the moved sickness is applied.
  EndTour(running);
  SetNow(Minute(Day(9, 0)));
  EXPECT_TRUE(staff().ApplySickness(nullptr, F::DateTime::MinValue));
  EXPECT_EQ(DriverAt(Day(10, 8)), -1);
  // On Day 12 08:00 the sickness is over and the binding is back.
  EXPECT_EQ(DriverAt(Day(12, 8)), staffId);
}

TEST_F(StaffOnTour, ATrainingBegunDuringARunningTourTakesTheEmployeeOnlyAfterIt)
{
  // The tour runs from Day 6 08:00 to Day 8 18:00. The training is dated Day 7 00:00, inside it.
  RunningTour(F::DateTimeRange(Day(6, 8), Day(8, 18)));
  Write(staff(), [&](const TableRow& row) {
    row.SetDateTime(Attr::TrainingDate, Day(7, 0));
    row.SetInt(Attr::TrainingType, Game::TrainingType::Efficient);
  });
  SetNow(Minute(Day(7, 0)));
  EXPECT_FALSE(staff().CompleteTraining());
  EXPECT_EQ(DriverAt(Day(8, 8)), staffId);
  // The employee stays on the truck through the tour's last day and is off it from Day 9.
  EXPECT_EQ(DriverAt(Day(9, 8)), -1);
  // By Day 21 the training is over and the binding has returned.
  EXPECT_EQ(DriverAt(Day(21, 8)), staffId);
}

TEST_F(StaffOnTour, NoticeTakesTheEmployeeOffEveryTourFromTheLastDayOn)
{
  // Day 0 is Monday 2013-05-06, so this tour, on days 50 to 51, is 2013-06-25 to 06-26. The next
  // one, on days 60 to 61, is 2013-07-05 to 07-06.
  const int before = PlanTour(truck(), F::DateTimeRange(Day(50, 8), Day(51, 18)), staffId);
  PlanTour(truck(), F::DateTimeRange(Day(60, 8), Day(61, 18)), staffId);
  staff().GiveNotice();
  // The last day is 2013-07-01, which is Day 56, between the two tours.
  EXPECT_EQ(staff().HiredUntil(), F::DateTime(2013, 7, 1));
  EXPECT_EQ(staff().InstanceIdList()[0], before);
  // The tour that ends before the last day keeps its driver. The one after it loses him.
  EXPECT_EQ(DriverAt(Day(51, 8)), staffId);
  EXPECT_EQ(DriverAt(Day(60, 8)), -1);
  // From the last day on, the employee is bound to no vehicle.
  EXPECT_EQ(VehicleAt(F::DateTime(2013, 7, 1, 8, 0, 0)), -1);
}

TEST_F(StaffOnTour, AnAbsenceTakesTheDriverOffAVehicleThatCannotDriveMeanwhile)
{
  const struct
  {
    const char* what;
    // Writes the case's condition into the vehicle's fleet row.
    std::function<void(const TableRow&)> fleetRow;
  } cases[] = {
    {"under repair", [](const TableRow& row) { row.SetDateTime(Attr::NotAvailableUntil, F::DateTime(2013, 5, 20)); }},
    {"beyond repair", [](const TableRow& row) { row.SetInt(Attr::Condition, Game::Condition::Irreparable); }},
  };
  for (const auto& c : cases)
  {
    const Staff driver = Hire();
    const Staff second = Hire();
    Vehicle lorry = Buy(Truck);
    // Two drivers share the lorry in slots 0 and 1.
    ASSERT_TRUE(lorry.BindDriverFrom(0, driver.Id(), Day(0, 8)));
    ASSERT_TRUE(lorry.BindDriverFrom(1, second.Id(), Day(0, 8)));
    {
      TramixDb::Transaction transaction;
      // The fleet row is written inside its own transaction, before the vacation is due.
      c.fleetRow(FleetRow(lorry));
    }
    Write(driver, [&](const TableRow& row) { row.SetDateTime(Attr::VacationDate1, Day(7, 0)); });
    SetNow(Minute(Day(7, 0)));
    // A fresh handle reads the rows as they are now. The vacation is applied at once because there
    // is no tour under way.
    EXPECT_TRUE(Staff(driver.Id()).ApplyVacation()) << c.what;
    // The absent driver leaves slot 0. The second driver is found there and slot 1 is empty.
    EXPECT_EQ(lorry.DriverBindingAt(Day(8, 8)).Id(0), second.Id()) << c.what;
    EXPECT_EQ(lorry.DriverBindingAt(Day(8, 8)).Id(1), -1) << c.what;
    // The clock is set back so that the next case's Day 7 vacation is due again.
    SetNow(Day(0, 8));
  }
}
TEST_F(StaffOnTour, RemovingADriverFromHisRunningTourWithoutForceIsAnError)
{
  // The running tour lasts from Day 1 08:00 to Day 2 18:00. The clock is set inside it.
  const int running = RunningTour(F::DateTimeRange(Day(1, 8), Day(2, 18)));
  SetNow(Day(1, 12));
  // The console captures each message printed while it lives, in order.
  TestSupport::FakeConsole console;
  // A removal that is not forced over a running tour only reports an error. Deleting then only
  // warns that it was postponed.
  staff().RemoveFromTours(F::DateTimeRange(Day(1, 0), Day(3, 0)), false);
  staff().Delete(true);
  const std::vector<std::string> expected = {
    "error:trying to remove staff currently on tour",
    "warning:staff " + std::to_string(staffId) + " - on tour " + std::to_string(running) + ", not deleted yet\n",
  };
  EXPECT_EQ(console.seen, expected);
  // Neither call took the driver off the running tour.
  EXPECT_EQ(DriverAt(Day(2, 12)), staffId);
}
/// Tours that carry jobs, planned as the player plans them.
using StaffWithJobs = TestSupport::InstanceTest;

TEST_F(StaffWithJobs, ASicknessTakesTheDriverOffHisPlannedTourAndReportsItsJobs)
{
  // The driver in slot 0 is the one made sick.
  const Vehicle lorry = TruckWithDrivers();
  const int driver = lorry.DriverBindingAt(Day(1, 8)).Id(0);
  // The pickup window is Day 8 08:00 to Day 9 18:00 and the delivery window Day 8 08:00 to Day 10
  // 18:00. Both lie inside the sickness from Day 0 to Day 14.
  const int job = AddJob("Hamburg", "Leipzig", F::DateTimeRange(Day(8, 8), Day(9, 18)),
                         F::DateTimeRange(Day(8, 8), Day(10, 18)));
  // Assigning the job plans a tour for the lorry with its drivers.
  ASSERT_TRUE(Slot(lorry).AssignJob(job));
  // Sick from today over both windows: the job finds no driver again.
  Staff sick(driver);
  {
    TramixDb::Transaction transaction;
    sick.Row().SetDateTime(Attr::SickFrom, Day(0, 0));
    sick.Row().SetDateTime(Attr::SickUntil, Day(14, 0));
    sick.Row().SetBool(Attr::SicknessHandled, false);
  }
  F::Array<int> affected;
  // The true result means the sickness was applied now. The affected list receives the job whose
  // tour lost its driver.
  EXPECT_TRUE(sick.ApplySickness(&affected, F::DateTime::MinValue));
  ASSERT_EQ(affected.Size(), 1);
  EXPECT_EQ(affected[0], job);
  // The job is no longer on any tour.
  EXPECT_EQ(Game::Job(job).InstanceId(), -1);
  EXPECT_TRUE(sick.InstanceIdList().IsEmpty());
  // The driver is off the lorry while sick. From Day 14 on, after the sickness, he is back in slot
  // 0.
  EXPECT_EQ(lorry.DriverBindingAt(Day(9, 8)).Id(0), -1);
  EXPECT_EQ(lorry.DriverBindingAt(Day(14, 8)).Id(0), driver);
}
} // namespace
