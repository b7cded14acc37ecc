// The planned tour's row and its jobs: the planning slot chain, jobs assigned, moved and removed,
// the plan a job would give, and the estimated costs.
#include "game/gameplay/instance.h"

#include "game/gameplay/instancetest.h"

#include <gtest/gtest.h>

namespace
{
using Game::Instance;
using Game::Job;
using Game::JobState;
using TestSupport::InstanceTest;
using TestSupport::JobRow;

// Fixture for tour rows and their jobs, built on the InstanceTest helpers such as Slot, Chain,
// AddJob and TruckWithDrivers.
class InstanceJobs : public InstanceTest
{
protected:
  /// A job from Hamburg to Leipzig within the week.
  int WeekJob(const char* from = "Hamburg", const char* to = "Leipzig")
  {
    // Pickup runs from day 1 08:00 to day 3 18:00 and delivery from day 1 08:00 to day 4 18:00;
    // the default cities are Hamburg and Leipzig.
    return AddJob(from, to, F::DateTimeRange(Day(1, 8), Day(3, 18)), F::DateTimeRange(Day(1, 8), Day(4, 18)));
  }
};

TEST_F(InstanceJobs, ANewVehicleOwnsOneUnscheduledSlot)
{
  const Game::Vehicle truck = Buy(Truck);
  ASSERT_EQ(Chain(truck).size(), 1u);
  const Instance slot = Slot(truck);
  EXPECT_FALSE(slot.IsScheduled());
  EXPECT_EQ(slot.VehicleId(), truck.Id());
  EXPECT_EQ(slot.NumJobs(), 0);
  EXPECT_EQ(slot.State(), Game::TourState::Inactive);
  // An unscheduled slot stands at the headquarters city.
  EXPECT_EQ(slot.RoutePos(), MapPosition(Manager().HeadquarterCityId()));
  // The false argument to Drivers is passed the same way everywhere in these tests.
  EXPECT_FALSE(slot.Drivers(false).HasIds()) << "no pair while unscheduled";
}

TEST_F(InstanceJobs, StoringAPlanOnTheSlotOpensANewSlotButNotOnAScheduledTour)
{
  const Game::Vehicle truck = TruckWithDrivers();
  const int job = WeekJob();
  Instance slot = Slot(truck);
  Binding pair;
  StopList route;
  F::Array<F::DateTime> dates;
  // PlanJobs fills the pair, route and dates for the given jobs; the three null pointers are
  // outputs not asked for.
  ASSERT_TRUE(slot.PlanJobs(Jobs({job}), 0, &pair, &route, &dates, nullptr, nullptr, nullptr));
  EXPECT_EQ(Chain(truck).size(), 1u) << "planning stores nothing";

  // Storing the plan turns the slot into a scheduled tour and appends a new empty slot behind it
  // in the vehicle's chain.
  slot.StorePlan(route, dates, pair);
  ASSERT_EQ(Chain(truck).size(), 2u);
  // The stored tour keeps the slot's id and the first place in the chain.
  EXPECT_EQ(Chain(truck)[0], slot.Id());
  EXPECT_EQ(slot.DateFrom(), dates.Front());
  // DateUntil may differ from the last planned date by less than a second, since the end is stored
  // to the second.
  EXPECT_LT((dates.Back() - slot.DateUntil()).Ticks(), F::TimeSpan::TicksPerSecond) << "stored to the second";
  ExpectValidChain(truck);

  // Storing a second time on the now scheduled tour must not add another slot.
  slot.StorePlan(route, dates, pair);
  EXPECT_EQ(Chain(truck).size(), 2u) << "a scheduled tour opens no second slot";
}

TEST_F(InstanceJobs, AssigningAJobSchedulesTheSlotWithTheBoundDriver)
{
  const Game::Vehicle truck = TruckWithDrivers();
  // The driver bound to the truck at day 1 08:00, which the new tour is expected to take.
  const int driver = truck.DriverBindingAt(Day(1, 8)).Id(0);
  const int job = WeekJob();
  Instance tour = Slot(truck);
  ASSERT_TRUE(tour.AssignJob(job));

  EXPECT_TRUE(tour.IsScheduled());
  EXPECT_EQ(tour.JobIds().ToDebugString(), Jobs({job}).ToDebugString());
  EXPECT_EQ(Job(job).State(), JobState::Assigned);
  EXPECT_EQ(Job(job).InstanceId(), tour.Id());
  EXPECT_EQ(tour.Drivers(false).Id(0), driver);
  // The pair's range must cover the tour's scheduled time.
  EXPECT_TRUE(tour.Drivers(false).Range().Contains(tour.ScheduledTime()));
  const StopList route = tour.Route();
  // One job gives four stops: the start, the pickup city, the delivery city and the headquarters.
  ASSERT_EQ(route.Size(), 4);
  EXPECT_EQ(route[0].type, StopType::Start);
  EXPECT_EQ(route[1].pos, MapPosition(City("Hamburg")));
  EXPECT_EQ(route[2].pos, MapPosition(City("Leipzig")));
  EXPECT_EQ(route[3].pos, MapPosition(Manager().HeadquarterCityId())) << "a tour ends at the headquarters";
  ExpectValidChain(truck);

  // Assigning a job the tour already holds still returns true and adds neither a job nor a slot.
  EXPECT_TRUE(tour.AssignJob(job)) << "a job of its own changes nothing";
  EXPECT_EQ(tour.NumJobs(), 1);
  EXPECT_EQ(Chain(truck).size(), 2u);
}

TEST_F(InstanceJobs, AssigningAThirdJobToAFullTourFailsAndChangesNothing)
{
  const Game::Vehicle truck = TruckWithDrivers();
  const int first = WeekJob();
  const int second = WeekJob("Hannover", "Magdeburg");
  const int third = WeekJob("Hamburg", "Hannover");
  Instance tour = Slot(truck);
  // Two jobs fill a tour; SetJobs with index 0 plans both at once.
  ASSERT_TRUE(tour.SetJobs(Jobs({first, second}), 0));
  const StopList route = tour.Route();

  EXPECT_FALSE(tour.AssignJob(third));
  EXPECT_EQ(tour.JobIds().ToDebugString(), Jobs({first, second}).ToDebugString());
  // The route is compared in its encoded form to show the failed assignment replanned nothing.
  EXPECT_EQ(tour.Route().Encode(), route.Encode());
  // The refused job keeps the Scheduled state and no tour, -1.
  EXPECT_EQ(Job(third).State(), JobState::Scheduled);
  EXPECT_EQ(Job(third).InstanceId(), -1);
  EXPECT_TRUE(tour.AssignJob(second)) << "a job of its own on a full tour changes nothing";
  EXPECT_EQ(tour.NumJobs(), 2);
}

TEST_F(InstanceJobs, AcceptingAnOfferSchedulesItOntoTheTourOrLeavesItOpen)
{
  const Game::Vehicle truck = TruckWithDrivers();
  // Each offer is a week job put back to the Open state, as an offer shown to the player.
  const auto offer = [this](const char* from, const char* to) {
    const int id = WeekJob(from, to);
    Job(id).SetState(JobState::Open);
    return id;
  };
  const int first = offer("Hamburg", "Leipzig");
  const int second = offer("Hannover", "Magdeburg");
  const int third = offer("Hamburg", "Hannover");
  const int untoured = offer("Bremen", "Kiel");

  // Accepting onto the slot's id schedules the job; the tour is then read from the job's instance
  // id.
  ASSERT_TRUE(Instance::AcceptJob(first, Slot(truck).Id()));
  const Instance tour(Job(first).InstanceId());
  EXPECT_EQ(Job(first).State(), JobState::Assigned);
  // Once accepted, CanAccept refuses the job as gone.
  EXPECT_EQ(Job::CanAccept(first), Game::Refusal::JobGone) << "an accepted job is no offer";
  ASSERT_TRUE(Instance::AcceptJob(second, tour.Id()));
  EXPECT_EQ(tour.JobIds().ToDebugString(), Jobs({first, second}).ToDebugString());

  // A third offer is refused on a full tour and stays open with no tour.
  EXPECT_FALSE(Instance::AcceptJob(third, tour.Id())) << "the tour is full";
  EXPECT_EQ(Job(third).State(), JobState::Open);
  EXPECT_EQ(Job(third).InstanceId(), -1);

  // Accepting without a tour makes the job Scheduled and leaves it on no tour.
  Job(untoured).Accept();
  EXPECT_EQ(Job(untoured).State(), JobState::Scheduled);
  EXPECT_EQ(Job(untoured).InstanceId(), -1);

  Job withdrawn(offer("Bremen", "Hamburg"));
  // A deleted offer is refused as gone by CanAccept.
  withdrawn.Delete(true);
  EXPECT_EQ(Job::CanAccept(withdrawn.Id()), Game::Refusal::JobGone) << "an offer withdrawn since it was shown";
}

TEST_F(InstanceJobs, CancelingAJobTakesItOffItsTourFirstAndLeavesCargoOnBoardAlone)
{
  const Game::Vehicle truck = TruckWithDrivers();
  const int toured = WeekJob();
  const int loaded = WeekJob("Hannover", "Magdeburg");
  ASSERT_TRUE(Slot(truck).AssignJob(toured));
  const int tourId = Job(toured).InstanceId();

  // Cancelling the job row directly while it is on a tour is expected to die with a message
  // containing "on no tour"; the job keeps its tour and its Assigned state.
  EXPECT_DEATH(Job(toured).Cancel(), "on no tour") << "the row alone does not take a job off its tour";
  EXPECT_EQ(Job(toured).InstanceId(), tourId);
  EXPECT_EQ(Job(toured).State(), JobState::Assigned);

  // CancelJob takes the job off its tour first, then removes its row; a tour left without jobs is
  // deleted with it.
  Instance::CancelJob(toured);
  EXPECT_FALSE(TramixDb::Instance()->HasRow(TableId::JobsCurrent, toured));
  EXPECT_FALSE(TramixDb::Instance()->HasRow(TableId::Instance, tourId)) << "the tour lost its last job";
  ExpectValidChain(truck);
  // A cancelled job no longer exists, so CanCancel reports it as gone.
  EXPECT_EQ(Job::CanCancel(toured), Game::Refusal::JobGone) << "a job already ended";

  ASSERT_TRUE(Slot(truck).AssignJob(loaded));
  // Once the job is Loaded, CanCancel refuses it, and the job keeps its state and its place on the
  // tour.
  Job(loaded).SetState(JobState::Loaded);
  EXPECT_EQ(Job::CanCancel(loaded), Game::Refusal::JobLoaded) << "cargo on board";
  EXPECT_EQ(Job(loaded).State(), JobState::Loaded);
  EXPECT_EQ(Instance(Job(loaded).InstanceId()).NumJobs(), 1);
}

TEST_F(InstanceJobs, RemovingTheLastJobDeletesTheTourAndRemovingOneReplansTheRest)
{
  const Game::Vehicle truck = TruckWithDrivers();
  const int first = WeekJob();
  const int second = WeekJob("Hannover", "Magdeburg");
  Instance tour = Slot(truck);
  ASSERT_TRUE(tour.SetJobs(Jobs({first, second}), 0));
  const int tourId = tour.Id();
  ASSERT_EQ(tour.NumJobs(), 2);
  // Two jobs give six stops: the start, two pickups, two deliveries and the headquarters.
  EXPECT_EQ(tour.Route().Size(), 6);

  // Removing one job of two puts it back to Scheduled with no tour and replans the tour from the
  // rest.
  tour.RemoveJob(first);
  EXPECT_EQ(Job(first).State(), JobState::Scheduled);
  EXPECT_EQ(Job(first).InstanceId(), -1);
  ASSERT_TRUE(TramixDb::Instance()->HasRow(TableId::Instance, tourId));
  EXPECT_EQ(Instance(tourId).JobIds().ToDebugString(), Jobs({second}).ToDebugString());
  EXPECT_EQ(Instance(tourId).Route().Size(), 4) << "planned again without the job's stops";
  ExpectValidChain(truck);

  // Removing the last job deletes the tour, leaving the truck's chain with only its empty slot.
  Instance(tourId).RemoveJob(second);
  EXPECT_FALSE(TramixDb::Instance()->HasRow(TableId::Instance, tourId));
  EXPECT_EQ(Job(second).State(), JobState::Scheduled);
  EXPECT_EQ(Chain(truck).size(), 1u);
  ExpectValidChain(truck);
}

TEST_F(InstanceJobs, AJobOfAnotherPlannedTourMovesAndItsOnlyTourIsDeleted)
{
  const Game::Vehicle one = TruckWithDrivers();
  const Game::Vehicle two = TruckWithDrivers();
  const int job = WeekJob();
  ASSERT_TRUE(Slot(one).AssignJob(job));
  const int oldTour = Job(job).InstanceId();

  Instance target = Slot(two);
  // Assigning a job that is planned on another vehicle's tour moves it; the old tour had only this
  // job, so it is deleted and that truck keeps just its slot.
  ASSERT_TRUE(target.AssignJob(job));
  EXPECT_EQ(Job(job).InstanceId(), target.Id());
  EXPECT_EQ(Job(job).State(), JobState::Assigned);
  EXPECT_FALSE(TramixDb::Instance()->HasRow(TableId::Instance, oldTour));
  EXPECT_EQ(Chain(one).size(), 1u);
  ExpectValidChain(one);
  ExpectValidChain(two);
}

TEST_F(InstanceJobs, RemovingAllJobsDeletesATourNotStartedAndLeavesAnEmptySlot)
{
  const Game::Vehicle truck = TruckWithDrivers();
  const int job = WeekJob();
  Instance tour = Slot(truck);
  ASSERT_TRUE(tour.AssignJob(job));
  const int tourId = tour.Id();
  // After the assignment Slot returns the new empty slot behind the tour, not the tour.
  Instance slot = Slot(truck);
  // Removing all jobs from an empty slot keeps its row.
  slot.RemoveAllJobs();
  EXPECT_TRUE(TramixDb::Instance()->HasRow(TableId::Instance, slot.Id())) << "a tour without jobs stays as it is";

  tour.RemoveAllJobs();
  EXPECT_FALSE(TramixDb::Instance()->HasRow(TableId::Instance, tourId));
  EXPECT_EQ(Job(job).State(), JobState::Scheduled);
  ExpectValidChain(truck);
}

TEST_F(InstanceJobs, PlanWithJobAnswersWithoutStoring)
{
  const Game::Vehicle truck = TruckWithDrivers();
  const int a = WeekJob();
  const int b = WeekJob("Bremen", "Hannover");
  const int c = WeekJob("Kiel", "Potsdam");
  // The pickup window ends on day -1 at 18:00, before now.
  const int expired = AddJob("Hamburg", "Leipzig", F::DateTimeRange(Day(-2, 8), Day(-1, 18)),
                             F::DateTimeRange(Day(-2, 8), Day(4, 18)));
  Instance slot = Slot(truck);

  StopList route;
  F::Array<F::DateTime> dates;
  F::TimeSpan lateness;
  F::TimeSpan wait;
  float costs = 0.0f;
  // PlanWithJob only answers: the slot stays unscheduled and the job stays Scheduled, while route
  // and dates come back with one date per stop.
  ASSERT_TRUE(slot.PlanWithJob(a, &route, &dates, &lateness, &wait, &costs));
  EXPECT_EQ(route.Size(), dates.Size());
  EXPECT_GT(costs, 0.0f);
  EXPECT_FALSE(slot.IsScheduled());
  EXPECT_EQ(Job(a).State(), JobState::Scheduled);
  EXPECT_FALSE(slot.PlanWithJob(expired, nullptr, nullptr, nullptr, nullptr, nullptr))
    << "a pickup window that ended before now";

  ASSERT_TRUE(slot.SetJobs(Jobs({a, b}), 0));
  // With two jobs the tour is full, so planning fails even for a job it already holds.
  EXPECT_FALSE(slot.PlanWithJob(c, nullptr, nullptr, nullptr, nullptr, nullptr)) << "two jobs fill a tour";
  EXPECT_FALSE(slot.PlanWithJob(a, nullptr, nullptr, nullptr, nullptr, nullptr)) << "also for a job of its own";

  // The tour is read from the job's instance id; SetJobs with only a then drops b, so the tour is
  // no longer full.
  Instance tour(Job(a).InstanceId());
  ASSERT_TRUE(tour.SetJobs(Jobs({a}), 0));
  StopList current;
  // Asked for its own job, a tour that is not full reports its current route and a date for each
  // stop.
  ASSERT_TRUE(tour.PlanWithJob(a, &current, &dates, nullptr, nullptr, nullptr));
  EXPECT_EQ(current.Encode(), tour.Route().Encode()) << "its own job reports the current route";
  EXPECT_EQ(dates.Size(), current.Size());
}

TEST_F(InstanceJobs, AFullTourHasRoomForItsOwnJobButPlansNone)
{
  const Game::Vehicle truck = TruckWithDrivers();
  const int a = WeekJob();
  const int b = WeekJob("Bremen", "Hannover");
  const int c = WeekJob("Kiel", "Potsdam");
  // Assigning a job the tour holds changes nothing, so it has room for it; planning asks no
  // full tour, not even for a job of its own.
  const struct
  {
    // The jobs the tour holds, the job asked for, and the expected answers of IsFull, HasRoomFor
    // and PlanWithJob.
    std::vector<int> held;
    int asked;
    bool full, room, plans;
  } cases[] = {
    {{}, a, false, true, true},       {{a}, a, false, true, true},   {{a}, b, false, true, true},
    {{a, b}, a, true, true, false},   {{a, b}, c, true, false, false},
  };
  for (const auto& k : cases)
  {
    Instance tour = Slot(truck);
    if (!k.held.empty())
    {
      JobIds held;
      held.Assign(k.held.data(), static_cast<int>(k.held.size()));
      ASSERT_TRUE(tour.SetJobs(held, 0));
      // The tour is read again by the first held job's instance id so the checks run on the
      // planned tour.
      tour = Instance(Job(k.held.front()).InstanceId());
    }
    SCOPED_TRACE(tour.JobIds().ToDebugString().AsCharPtr() + std::string(" asked for ") + std::to_string(k.asked));
    EXPECT_EQ(tour.IsFull(), k.full);
    EXPECT_EQ(tour.HasRoomFor(k.asked), k.room);
    EXPECT_EQ(tour.PlanWithJob(k.asked, nullptr, nullptr, nullptr, nullptr, nullptr), k.plans);
    // Clearing the tour returns the truck to its empty slot for the next case.
    tour.RemoveAllJobs();
  }
}

TEST_F(InstanceJobs, EstimatedCostsGrowWithTheRouteAndFallForAnEfficientDriver)
{
  const Game::Vehicle truck = TruckWithDrivers();
  Instance slot = Slot(truck);
  // RouteWithJob gives the slot's route with the job added; the Kiel–München job gives the longer
  // route.
  const StopList near = slot.RouteWithJob(WeekJob("Potsdam", "Magdeburg"));
  const StopList far = slot.RouteWithJob(WeekJob("Kiel", "München"));
  // An empty route costs nothing.
  EXPECT_EQ(slot.RouteCosts(StopList(), false), 0.0f);
  EXPECT_GT(slot.RouteCosts(near, false), 0.0f);
  EXPECT_GT(slot.RouteCosts(far, false), slot.RouteCosts(near, false));
  // The second argument true is the efficient driver's case, expected to cost less on the same
  // route.
  EXPECT_LT(slot.RouteCosts(far, true), slot.RouteCosts(far, false));
}
TEST_F(InstanceJobs, FreeCapacityIsTheCombinationsCapacityLessTheToursJobsOfTheType)
{
  const Game::Vehicle truck = TruckWithDrivers();
  JobRow heavy;
  heavy.pickupCityId = City("Hamburg");
  heavy.deliveryCityId = City("Leipzig");
  heavy.pickup = F::DateTimeRange(Day(1, 8), Day(3, 18));
  heavy.delivery = F::DateTimeRange(Day(1, 8), Day(4, 18));
  // 3 tonnes appear as 3000 in the capacity's total.
  heavy.amount = 3.0f;
  const int job = heavy.Add();
  Instance tour = Slot(truck);
  const Game::Cargo general(Game::CargoType::General, Game::CargoUnit::Tonnes, false, false);
  // Before any job the free capacity equals the whole capacity of the vehicle for general cargo.
  const Game::CargoAmount capacity = tour.VehicleCapacity(general);
  EXPECT_TRUE(tour.VehicleAccepts(general));
  EXPECT_EQ(tour.FreeCapacity(general), capacity);
  ASSERT_TRUE(tour.AssignJob(job));
  EXPECT_EQ(tour.FreeCapacity(general).total, capacity.total - 3000u);
  const Game::Cargo liquids(Game::CargoType::Liquids, Game::CargoUnit::Litres, false, false);
  EXPECT_FALSE(tour.VehicleAccepts(liquids));
  // The truck does not accept liquids, so its free capacity for them is zero.
  EXPECT_EQ(tour.FreeCapacity(liquids).total, 0u);
  // The tour's total payment is the one job's payment; nothing is earned until the tour runs.
  EXPECT_FLOAT_EQ(tour.TotalPayment(), heavy.payment);
  EXPECT_EQ(tour.EarnedPayment(), 0.0f) << "nothing handed over before the tour runs";
}

TEST_F(InstanceJobs, RangeWithDriversIsThePlannedSpanOfTheBestPairOfAPlannedTourOnly)
{
  // The tour's own driver starts on Tuesday; the candidate could start at once.
  Game::Vehicle truck = Buy(Truck);
  // The tour's own driver is bound from day 1 08:00, and the candidate below is free from day 0
  // 08:00 with no end.
  ASSERT_TRUE(truck.BindDriverFrom(0, Hire(), Day(1, 8)));
  Instance tour = Slot(truck);
  TimedIdList<Id2> bindings;
  bindings.AddBinding(Binding(Hire(), -1, Day(0, 8), F::DateTime::MaxValue), true);
  // An unscheduled slot gives an empty range for any candidates.
  EXPECT_TRUE(tour.RangeWithDrivers(bindings).IsEmpty()) << "the slot is not scheduled";
  ASSERT_TRUE(tour.AssignJob(WeekJob()));

  const F::DateTimeRange range = tour.RangeWithDrivers(bindings);
  ASSERT_FALSE(range.IsEmpty());
  EXPECT_GE(tour.DateFrom(), Day(1, 0));
  // The range starts at the candidate's own departure, earlier than the tour's own start on day 1.
  EXPECT_EQ(range.since, Day(0, 8)) << "the candidate's own departure";
  EXPECT_GT(range.until, range.since);
  EXPECT_TRUE(tour.RangeWithDrivers(TimedIdList<Id2>()).IsEmpty()) << "no candidates";
  // With now set one hour after the tour's start the tour is running, and the range is empty
  // again.
  SetNow(tour.DateFrom() + F::TimeSpan(0, 1, 0, 0));
  EXPECT_TRUE(tour.RangeWithDrivers(bindings).IsEmpty()) << "a tour running now";
}

TEST_F(InstanceJobs, AbortedMeansGivenUpOrStuckWithoutCrewOrVehicle)
{
  const Game::Vehicle truck = TruckWithDrivers();
  ASSERT_TRUE(Slot(truck).AssignJob(WeekJob()));
  const Instance tour(Chain(truck)[0]);
  // The tour's pair is kept as stored so each case can put it back or clear it.
  const F::String pair = tour.Row().GetString(Attr::DriverBinding);
  struct Case
  {
    Game::TourState::Code state;
    bool crew;
    int condition;
    bool aborted;
  } cases[] = {
    {Game::TourState::Inactive, true, 0, false},         {Game::TourState::Active, true, 0, false},
    {Game::TourState::Aborted, true, 0, true},           {Game::TourState::AccidentDisastrous, true, 0, true},
    {Game::TourState::Servicing, true, 0, false},        {Game::TourState::Servicing, false, 0, true},
    {Game::TourState::AccidentMajor, true, 3, false},    {Game::TourState::AccidentMajor, true, 4, true},
    {Game::TourState::Police, false, 4, false},
  };
  // Each case sets the tour state, the crew and the vehicle's condition in its own transaction
  // before IsAborted is read.
  for (const Case& c : cases)
  {
    {
      TramixDb::Transaction transaction;
      tour.Row().SetInt(Attr::TourState, c.state);
      tour.Row().SetString(Attr::DriverBinding, c.crew ? pair : F::String());
      FleetRow(truck).SetInt(Attr::Condition, c.condition);
    }
    // Aborted and disastrous accidents always count, Servicing only without a crew, a major
    // accident only from condition 4, and a police check without a crew at condition 4 does not.
    EXPECT_EQ(tour.IsAborted(), c.aborted) << Game::TourState::ToString(c.state) << " crew " << c.crew
                                           << " condition " << c.condition;
    // IsActive is true for every state but Inactive.
    EXPECT_EQ(tour.IsActive(), c.state != Game::TourState::Inactive);
  }
}

TEST_F(InstanceJobs, InterruptsCountPoliceChecksAndAccidentsApartUpTo255)
{
  const Instance slot = Slot(Buy(Truck));
  Instance tour = slot;
  // The first argument counts accidents and the second police checks: 1 + 0 accidents and 2 + 1
  // checks; InterruptCount is their sum, 4.
  tour.AddInterrupts(1, 2);
  tour.AddInterrupts(0, 1);
  EXPECT_EQ(tour.PoliceCheckCount(), 3);
  EXPECT_EQ(tour.AccidentCount(), 1);
  EXPECT_EQ(tour.InterruptCount(), 4);
  // Adding 300 accidents caps the accident count at 255, and -5 police checks leaves that count at
  // 3.
  tour.AddInterrupts(300, -5);
  EXPECT_EQ(tour.AccidentCount(), 255);
  EXPECT_EQ(tour.PoliceCheckCount(), 3) << "a negative count adds nothing";
}

TEST_F(InstanceJobs, AnEmptyFortyFootTrailerLoadsHalfAndTheCombinationHasTwoRates)
{
  Game::Vehicle tractor = Buy(Tractor);
  const Game::Vehicle semi = Buy(ContainerSemi);
  // The tractor pulls the container semi, so the slot plans for the combination of two vehicles.
  ASSERT_TRUE(tractor.Connect(semi.Id()));
  const Instance slot = Slot(tractor);
  float fixed[2] = {};
  float minimum[2] = {};
  float maximum[2] = {};
  // CostRates fills one entry per vehicle and returns the count; for the empty combination each
  // fixed rate is 0.6 of the vehicle's own fixed rate per km.
  ASSERT_EQ(slot.CostRates(fixed, minimum, maximum), 2);
  EXPECT_FLOAT_EQ(fixed[0], tractor.FixedRatePerKm() * 0.6f);
  EXPECT_FLOAT_EQ(fixed[1], semi.FixedRatePerKm() * 0.6f);
  EXPECT_FLOAT_EQ(minimum[1], semi.ConsumptionMin());
  float factors[2] = {-1.0f, -1.0f};
  // Load factors for the combination with no jobs; -1 marks the entries as not yet filled.
  slot.LoadFactors(factors, JobIds());
  EXPECT_FLOAT_EQ(factors[0], 0.0f) << "a tractor carries nothing itself";
  EXPECT_FLOAT_EQ(factors[1], 0.5f) << "the capacity of a 40' place counts double, its free space not";
}
} // namespace
