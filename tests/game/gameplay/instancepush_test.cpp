// Rescheduling a delayed tour: its own new span, the later tours stripped and planned again, the
// jobs that no longer fit, and the drivers kept bound, employed and off vacation until it ends.
#include "game/gameplay/instance.h"

#include "game/gameplay/instancetest.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace
{
using Game::Instance;
using Game::Job;
using Game::JobState;
using TestSupport::InstanceTest;

class InstancePush : public InstanceTest
{
protected:
  /// A job from Hamburg to Leipzig whose pickup window is the given one.
  int JobPickedUp(F::DateTime from, F::DateTime until, F::DateTime deliveryUntil)
  {
    // The delivery window opens with the pickup window and closes at deliveryUntil.
    return AddJob("Hamburg", "Leipzig", F::DateTimeRange(from, until), F::DateTimeRange(from, deliveryUntil));
  }

  /// Marks the tour as under way, as the minute tick does at its departure.
  static void Start(const Instance& tour)
  {
    // The state and the current driver are written in one transaction, as a departing tour would
    // have them.
    TramixDb::Transaction transaction;
    tour.Row().SetInt(Attr::TourState, Game::TourState::Active);
    tour.Row().SetInt(Attr::CurrentDriver, 0);
  }

  // The copy into std::vector lets gtest compare and print the ids.
  static std::vector<int> Ids(const F::Array<int>& ids) { return std::vector<int>(ids.begin(), ids.end()); }
};

TEST_F(InstancePush, PushingTheLastTourChangesOnlyItsOwnSchedule)
{
  const Game::Vehicle truck = TruckWithDrivers();
  const int job = JobPickedUp(Day(0, 8), Day(4, 18), Day(5, 18));
  Instance tour = Slot(truck);
  ASSERT_TRUE(tour.AssignJob(job));
  const std::vector<int> chain = Chain(truck);
  const F::DateTime before = tour.DateUntil();
  Start(tour);

  // The push date is twelve hours after the tour's start. With no later tour and a pickup window
  // that lasts until day 4, no job is lost.
  const F::Array<int> lost = tour.Push(Day(0, 20));
  EXPECT_TRUE(lost.IsEmpty());
  EXPECT_EQ(Chain(truck), chain);
  EXPECT_EQ(tour.DateFrom(), Day(0, 20)) << "a running tour is timed from the push date";
  EXPECT_GT(tour.DateUntil(), before);
  EXPECT_EQ(Job(job).InstanceId(), tour.Id());
  EXPECT_EQ(Job(job).State(), JobState::Assigned);
  EXPECT_EQ(Manager().Now(), Day(0, 8)) << "the clock is back";
  ExpectValidChain(truck);
}

TEST_F(InstancePush, LaterToursAreStrippedAndPlannedAgainInTheirOrder)
{
  const Game::Vehicle truck = TruckWithDrivers();
  const int first = JobPickedUp(Day(0, 8), Day(0, 18), Day(1, 18));
  const int second = JobPickedUp(Day(2, 8), Day(4, 18), Day(5, 18));
  const int third = AddJob("Hannover", "Dresden", F::DateTimeRange(Day(7, 8), Day(9, 18)),
                           F::DateTimeRange(Day(7, 8), Day(10, 18)));
  ASSERT_TRUE(Slot(truck).AssignJob(first));
  // The tour is taken before the next assignments, because Slot always returns the vehicle's last,
  // unscheduled tour, and that changes after each AssignJob.
  Instance delayed(Job(first).InstanceId());
  ASSERT_TRUE(Slot(truck).AssignJob(second));
  ASSERT_TRUE(Slot(truck).AssignJob(third));
  const int secondTour = Job(second).InstanceId();
  const int thirdTour = Job(third).InstanceId();
  // Three scheduled tours plus the empty slot that ends every chain.
  ASSERT_EQ(Chain(truck).size(), 4u);
  Start(delayed);

  const F::Array<int> lost = delayed.Push(Day(0, 20));
  EXPECT_TRUE(lost.IsEmpty());
  ASSERT_EQ(Chain(truck).size(), 4u);
  EXPECT_EQ(Chain(truck)[0], delayed.Id()) << "the pushed tour keeps its id";
  EXPECT_NE(Job(second).InstanceId(), secondTour) << "a later tour is made anew";
  EXPECT_NE(Job(third).InstanceId(), thirdTour);
  EXPECT_FALSE(TramixDb::Instance()->HasRow(TableId::Instance, secondTour));
  EXPECT_EQ(Job(second).State(), JobState::Assigned);
  EXPECT_EQ(Job(third).State(), JobState::Assigned);
  // The replanned later tours keep their order and start no earlier than the new end of the pushed
  // tour.
  EXPECT_LT(Instance(Job(second).InstanceId()).DateFrom(), Instance(Job(third).InstanceId()).DateFrom());
  EXPECT_GE(Instance(Job(second).InstanceId()).DateFrom(), delayed.DateUntil());
  EXPECT_EQ(delayed.DateFrom(), Day(0, 20)) << "a running tour is timed from the push date";
  ExpectValidChain(truck);
}

TEST_F(InstancePush, ALaterTourWhoseWindowsHavePassedGivesItsJobsBack)
{
  const Game::Vehicle truck = TruckWithDrivers();
  // The first job's delivery may run until day 4. The second job must be picked up on day 2
  // between 08:00 and 12:00.
  const int first = JobPickedUp(Day(0, 8), Day(0, 18), Day(4, 18));
  const int tight = JobPickedUp(Day(2, 8), Day(2, 12), Day(2, 18));
  ASSERT_TRUE(Slot(truck).AssignJob(first));
  Instance delayed(Job(first).InstanceId());
  ASSERT_TRUE(Slot(truck).AssignJob(tight));
  Start(delayed);

  // Two days of delay, past the end the tour was planned for: the second tour's pickup ends
  // before the first can be back.
  const F::Array<int> lost = delayed.Push(Day(2, 6));
  // Only the tight job comes back. Its tour is deleted, so the chain is just the pushed tour and
  // the slot.
  EXPECT_EQ(Ids(lost), std::vector<int>{tight});
  EXPECT_EQ(Job(tight).State(), JobState::Scheduled);
  EXPECT_EQ(Job(tight).InstanceId(), -1);
  EXPECT_EQ(Chain(truck).size(), 2u);
  ExpectValidChain(truck);
}

TEST_F(InstancePush, ADelayPastMidnightKeepsTheDriverBoundEmployedAndOffVacationOneDayLonger)
{
  Game::Vehicle truck = Buy(Truck);
  const int driver = Hire();
  // The only binding ends at Day(3, 0), the same moment that employment and the first vacation are
  // set to below.
  ASSERT_TRUE(truck.BindDriver(0, driver, false, false, nullptr, Day(0, 8), Day(3, 0)));
  const int job = JobPickedUp(Day(0, 8), Day(1, 18), Day(2, 18));
  Instance tour = Slot(truck);
  ASSERT_TRUE(tour.AssignJob(job));
  // The plan must end before the binding does, so that any coverage past Day(3, 0) comes from the
  // push.
  ASSERT_LT(tour.DateUntil(), Day(3, 0));
  Game::Staff staff(driver);
  {
    TramixDb::Transaction transaction;
    staff.Row().SetDateTime(Attr::HiredUntil, Day(3, 0));
    staff.Row().SetDateTime(Attr::VacationDate1, Day(3, 0));
  }
  Start(tour);

  // From Wednesday 20:00 the tour runs into Thursday: the occupied span now ends on Friday.
  tour.Push(Day(2, 20));
  // An end during day 3 rounds up to Day(4, 0), so the whole of day 3 counts as occupied.
  const F::DateTime endDay = tour.DateUntil().RoundUpToDay();
  ASSERT_GT(tour.DateUntil(), Day(3, 0));
  ASSERT_EQ(endDay, Day(4, 0));
  const Binding binding = truck.DriverBindingAt(tour.DateUntil());
  EXPECT_EQ(binding.Id(0), driver);
  // The binding is stretched to cover at least the rounded end day, and the driver's own binding
  // list must show the same vehicle.
  EXPECT_GE(binding.Until(), endDay);
  EXPECT_EQ(Game::Staff(driver).VehicleBindings().At(tour.DateUntil()).Id(), truck.Id()) << "both lists agree";
  // Employment is extended exactly to the rounded end day, not only to the tour's end.
  EXPECT_EQ(staff.HiredUntil(), endDay);
  // The vacation that began at Day(3, 0) collides with the stretched day, so it moves whole weeks:
  // Day(3) + 7 = Day(10).
  EXPECT_EQ(Text(staff.VacationRange(0).since), Text(Day(10, 0))) << "moved by one whole week";
  EXPECT_TRUE(tour.Drivers(false).Range().Contains(tour.ScheduledTime()));
  ExpectValidChain(truck);
}

TEST_F(InstancePush, JobsTakenOffTheOtherVehiclesOfBothDriversAreAllReturned)
{
  Game::Vehicle truck = Buy(Truck);
  const int first = Hire();
  const int second = Hire();
  // Both drivers are bound to the first truck only until Day(3, 0).
  ASSERT_TRUE(truck.BindDriver(0, first, false, false, nullptr, Day(0, 8), Day(3, 0)));
  ASSERT_TRUE(truck.BindDriver(1, second, false, false, nullptr, Day(0, 8), Day(3, 0)));
  const int job = JobPickedUp(Day(0, 8), Day(1, 18), Day(2, 18));
  Instance tour = Slot(truck);
  ASSERT_TRUE(tour.AssignJob(job));
  ASSERT_LT(tour.DateUntil(), Day(3, 0));
  // From Thursday each driver has a tour of his own on another vehicle.
  std::vector<int> taken;
  for (const int driver : {first, second})
  {
    Game::Vehicle other = Buy(Truck);
    // Each driver is bound to another truck from the moment the first binding ends, and that truck
    // gets a job on day 3.
    ASSERT_TRUE(other.BindDriverFrom(0, driver, Day(3, 0)));
    const int otherJob = JobPickedUp(Day(3, 8), Day(3, 18), Day(3, 22));
    ASSERT_TRUE(Slot(other).AssignJob(otherJob));
    taken.push_back(otherJob);
  }
  Start(tour);

  // Running into Thursday, the tour keeps both drivers that day: both other tours lose theirs.
  std::vector<int> lost = Ids(tour.Push(Day(2, 20)));
  // The tour now occupies day 3, the day on which both other trucks had their jobs planned.
  ASSERT_EQ(tour.DateUntil().RoundUpToDay(), Day(4, 0));
  // Sorting makes the comparison independent of the order in which Push returns the jobs.
  std::sort(lost.begin(), lost.end());
  EXPECT_EQ(lost, taken);
  for (const int otherJob : taken)
    EXPECT_EQ(Job(otherJob).State(), JobState::Scheduled) << otherJob;
}

TEST_F(InstancePush, AServicingInTheDelayedToursDaysMovesToTheFirstFreeSlotAfterIt)
{
  Game::Vehicle truck = TruckWithDrivers();
  const int job = JobPickedUp(Day(0, 8), Day(1, 18), Day(2, 18));
  Instance tour = Slot(truck);
  ASSERT_TRUE(tour.AssignJob(job));
  ASSERT_LT(tour.DateUntil(), Day(2, 0));
  // A servicing for condition 1 is planned on day 2 at 10:00, after the tour's planned end.
  ASSERT_TRUE(truck.ScheduleService(1, Day(2, 10)));
  Start(tour);

  // Pushed to day 1 at 20:00, the tour runs into day 2 and covers the servicing time.
  tour.Push(Day(1, 20));
  const F::DateTime endDay = tour.DateUntil().RoundUpToDay();
  ASSERT_GT(endDay, Day(2, 10)) << "the tour now holds the servicing's day";
  // The servicing moves to 08:00 on the tour's rounded end day; for example, an end day of Day(3,
  // 0) gives Day(3, 8).
  EXPECT_EQ(Text(truck.NextServiceDate().since), Text(endDay + F::TimeSpan(0, 8, 0, 0)));
  EXPECT_EQ(truck.ServiceCondition(), 1) << "the wanted condition stays";
}

TEST_F(InstancePush, AnAbortedTourKeepsItsScheduleAndTheLaterToursArePlannedAgain)
{
  const Game::Vehicle truck = TruckWithDrivers();
  const int first = JobPickedUp(Day(0, 8), Day(0, 18), Day(4, 18));
  const int later = AddJob("Hannover", "Dresden", F::DateTimeRange(Day(7, 8), Day(9, 18)),
                           F::DateTimeRange(Day(7, 8), Day(10, 18)));
  ASSERT_TRUE(Slot(truck).AssignJob(first));
  Instance aborted(Job(first).InstanceId());
  ASSERT_TRUE(Slot(truck).AssignJob(later));
  const int laterTour = Job(later).InstanceId();
  // The schedule is recorded before aborting, to show that Push leaves it unchanged.
  const F::DateTimeRange before = aborted.ScheduledTime();
  {
    TramixDb::Transaction transaction;
    aborted.Row().SetInt(Attr::TourState, Game::TourState::Aborted);
    // An aborted tour waits until WaitUntil, here four hours after the start.
    aborted.Row().SetDateTime(Attr::WaitUntil, Day(0, 12));
  }

  // The wait ends at the push date itself: the tour ends a second later.
  EXPECT_TRUE(aborted.Push(Day(0, 12)).IsEmpty());
  EXPECT_EQ(aborted.ScheduledTime(), before) << "an aborted tour stores no new schedule";
  // The later tour is still deleted and planned again under a new id.
  EXPECT_NE(Job(later).InstanceId(), laterTour);
  EXPECT_EQ(Job(later).State(), JobState::Assigned);
  ExpectValidChain(truck);
}

TEST_F(InstancePush, ATourThatNoLongerFitsGivesItsJobsBackInsteadOfStopping)
{
  const Game::Vehicle truck = TruckWithDrivers();
  const int job = JobPickedUp(Day(1, 8), Day(1, 18), Day(2, 18));
  Instance tour = Slot(truck);
  ASSERT_TRUE(tour.AssignJob(job));
  const int tourId = tour.Id();

  // The tour was never started. Day(3, 8) is past the job's delivery end at Day(2, 18), so nothing
  // fits.
  const F::Array<int> lost = tour.Push(Day(3, 8));
  EXPECT_EQ(Ids(lost), std::vector<int>{job});
  // The whole tour row is removed and its job is returned. The game clock is still at its start
  // afterwards.
  EXPECT_FALSE(TramixDb::Instance()->HasRow(TableId::Instance, tourId));
  EXPECT_EQ(Job(job).State(), JobState::Scheduled);
  EXPECT_EQ(Manager().Now(), Day(0, 8));
  ExpectValidChain(truck);
}

TEST_F(InstancePush, ARunningTourThatLosesItsLastJobDrivesHome)
{
  const Game::Vehicle truck = TruckWithDrivers();
  const int job = JobPickedUp(Day(0, 8), Day(1, 18), Day(2, 18));
  Instance tour = Slot(truck);
  ASSERT_TRUE(tour.AssignJob(job));
  // Starting the tour first matters: a running tour that loses its last job is kept rather than
  // deleted.
  Start(tour);

  tour.RemoveJob(job);
  ASSERT_TRUE(TramixDb::Instance()->HasRow(TableId::Instance, tour.Id()));
  EXPECT_EQ(tour.NumJobs(), 0);
  const StopList route = tour.Route();
  ASSERT_EQ(route.Size(), 2);
  EXPECT_EQ(route[0].type, StopType::Start);
  EXPECT_EQ(route[1].type, StopType::End);
  // The route shrinks to a start and an end stop, and the end stop lies at the headquarters city.
  EXPECT_EQ(route[1].pos, MapPosition(Manager().HeadquarterCityId()));
  EXPECT_TRUE(tour.IsScheduled());
  EXPECT_EQ(Job(job).State(), JobState::Scheduled);
}

TEST_F(InstancePush, ATourRunningPastItsPlannedEndStillAnswersAndReplans)
{
  const Game::Vehicle one = TruckWithDrivers();
  Game::Vehicle two = Buy(Truck);
  // The second truck's only driver is bound until Day(3, 0), the bound that the later SetNow goes
  // past.
  ASSERT_TRUE(two.BindDriver(0, Hire(), false, false, nullptr, Day(0, 8), Day(3, 0)));
  const int first = JobPickedUp(Day(0, 8), Day(4, 18), Day(5, 18));
  const int second = AddJob("Hannover", "Magdeburg", F::DateTimeRange(Day(0, 8), Day(4, 18)),
                            F::DateTimeRange(Day(0, 8), Day(5, 18)));
  const int third = AddJob("Bremen", "Kiel", F::DateTimeRange(Day(0, 8), Day(4, 18)),
                           F::DateTimeRange(Day(0, 8), Day(5, 18)));
  const int offer = AddJob("Bremen", "Kiel", F::DateTimeRange(Day(0, 8), Day(9, 18)),
                           F::DateTimeRange(Day(0, 8), Day(10, 18)));
  Instance single = Slot(one);
  ASSERT_TRUE(single.SetJobs(Jobs({first}), 0));
  Instance pair = Slot(two);
  ASSERT_TRUE(pair.SetJobs(Jobs({second, third}), 0));
  Start(single);
  Start(pair);
  // Stuck on the road: two days after the planned ends, no binding of the vehicles covers the
  // planned spans any more, and the second crew's pair has ended.
  SetNow(F::DateTime::Max(single.DateUntil(), pair.DateUntil()).Date() + F::TimeSpan(2, 10, 0, 0));

  // Drivers(true) and Drivers(false) must give the same crew, although no binding covers the
  // planned span any more.
  EXPECT_TRUE(single.Drivers(true).SameIds(single.Drivers(false))) << "its crew drives on";
  StopList route;
  // Planning with an extra job must still succeed, and the route starts where the vehicle now
  // stands.
  EXPECT_TRUE(single.PlanWithJob(offer, &route, nullptr, nullptr, nullptr, nullptr));
  EXPECT_EQ(route[0].pos, single.RoutePos()) << "planned on from where the vehicle is";

  // Removing a job from the running pair plans the rest again from the current time.
  pair.RemoveJob(third);
  EXPECT_EQ(pair.JobIds().ToDebugString(), Jobs({second}).ToDebugString());
  ASSERT_GT(Manager().Now(), Day(3, 0));
  EXPECT_EQ(pair.DateFrom(), Manager().Now()) << "the rest runs from now";
  EXPECT_TRUE(pair.Drivers(false).Range().Contains(pair.ScheduledTime()));
  EXPECT_EQ(Job(third).State(), JobState::Scheduled);
}

TEST_F(InstancePush, NewDrivingOrdersReplanTheTourAndMarkARunningOnesOrders)
{
  const Game::Vehicle truck = TruckWithDrivers();
  const int job = JobPickedUp(Day(0, 8), Day(4, 18), Day(5, 18));
  Instance tour = Slot(truck);
  ASSERT_TRUE(tour.AssignJob(job));
  const F::DateTimeRange before = tour.ScheduledTime();
  // 0 is the tour's current value, so the call changes nothing.
  tour.SetDriverAssignment(0);
  EXPECT_EQ(tour.ScheduledTime(), before) << "an unchanged value does nothing";

  tour.SetDriverAssignment(Instance::IgnoreDrivingTime);
  EXPECT_EQ(tour.DriverAssignment(), Instance::IgnoreDrivingTime);
  // While the tour is not running, the value is stored but DriverAssignmentMax stays 0.
  EXPECT_EQ(tour.Row().GetInt(Attr::DriverAssignmentMax), 0) << "only a running tour records its orders";

  Start(tour);
  tour.SetDriverAssignment(Instance::IgnoreSpeedLimit);
  // Once the tour is running, the recorded maximum joins the previous order, set before the start,
  // with the new one.
  EXPECT_EQ(tour.Row().GetInt(Attr::DriverAssignmentMax), Instance::IgnoreDrivingTime | Instance::IgnoreSpeedLimit);
  EXPECT_TRUE(tour.IsScheduled());
}
} // namespace
