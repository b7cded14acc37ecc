// Tests of TramixDb's planning queries on a small game whose simulation answers are scripted.
#include "game/db/gamecolumns.h"
#include "game/db/gamedbtest.h"
#include "support/fakeconsole.h"
#include "support/fakesimulation.h"
#include "support/runninggame.h"

#include <algorithm>
#include <vector>

namespace
{
using TestSupport::FakePlan;
using TestSupport::Plan;
using TestSupport::World;
using Ids = std::vector<int>;
using Binding = TimedIdList<Id2>::Binding;

// Vehicle 1 and trailer 3 name each other as connection. Semi 6 names 5, but 5 names no one.
// Vehicles 2 and 5 share registration B-A 1. The jobs hold states 0 to 3. Twelve instances and
// five staff exist only as ids.
const char* const Rows =
  "INSERT INTO Vehicles_Fleet (Id, VehicleType, TypeId, Registration, ConnectionId) VALUES"
  " (1, 'Heavy', 3, 'B-A 2', 3), (2, 'Light', 1, 'B-A 1', -1), (3, 'Trailer', 7, 'B-T 1', 1),"
  " (4, 'Semi', 8, 'B-S 1', -1), (5, 'Heavy', 3, 'B-A 1', -1), (6, 'Semi', 8, 'B-S 2', 5),"
  " (7, 'Semi', 8, 'B-S 0', -1);"
  "INSERT INTO Jobs_Current (Id, JobState) VALUES (1, 0), (2, 1), (3, 2), (4, 3), (5, 1), (6, 1);"
  "INSERT INTO Instance (Id) VALUES (20), (21), (22), (23), (30), (31), (32), (33), (34), (35), (36), (37);"
  "INSERT INTO Staff_Hired (Id) VALUES (1), (2), (3), (4), (5);";

F::DateTime Jan(int day, int hour = 0)
{
  return F::DateTime(2010, 1, day, hour, 0, 0);
}

F::TimeSpan Hours(int hours)
{
  // The hour count is turned into ticks for F::TimeSpan.
  return F::TimeSpan(hours * F::TimeSpan::TicksPerHour);
}

class Planning : public TestSupport::GameDbTest
{
protected:
  void SetUp() override
  {
    TestSupport::GameDbTest::SetUp();
    // When the base SetUp skips the test, nothing else is set up.
    if (IsSkipped())
      return;
    ASSERT_TRUE(db->Open(TemplateCopy("game.db", Rows)));
    // A fresh fake world keeps scripted answers from leaking between tests.
    World() = TestSupport::FakeWorld();
    // The running game stands at noon on 4 January 2010 for every test here.
    game = new TestSupport::RunningGame(db, Jan(4, 12), F::TimeSpan());
  }

  F::Ptr<TestSupport::RunningGame> game;
};

TEST_F(Planning, AssignableVehiclesAreFreeConnectableAndSortedByTypeAndRegistration)
{
  TestSupport::FakeVehicle& heavy = World().vehicles[1];
  heavy.connectionId = 3;
  // These are the scripted vehicles that vehicle 1 may couple with; the query still filters them.
  heavy.connectable = {2, 3, 4, 6, 7};
  World().vehicles[2].type = Game::VehicleType::Light;
  World().vehicles[2].connectable = {4};
  World().vehicles[3].type = Game::VehicleType::Trailer;
  World().vehicles[3].connectionId = 1;
  World().vehicles[6].connectionId = 5;

  // The expected order puts trailer 3 before the semis, and semi B-S 0 (7) before B-S 1 (4), by
  // type and then registration.
  F::Array<int> excluded;
  excluded.Append(2);
  F::Ptr<F::Db::Dataset> out;
  // 3 is the partner, 6 is coupled to another truck, 2 is excluded, 5 cannot be coupled.
  EXPECT_EQ(RowIds(db->QueryAssignableVehicles(1, excluded, out)), (Ids{3, 7, 4}));

  // Vehicle 2 may couple with 4, but a light truck gets an empty list.
  EXPECT_TRUE(RowIds(db->QueryAssignableVehicles(2, excluded, out)).empty()) << "a light truck takes no trailer";
  heavy.onTour = true;
  // A truck on a tour gets no candidates at all.
  EXPECT_TRUE(RowIds(db->QueryAssignableVehicles(1, excluded, out)).empty()) << "no coupling on a tour";

  World().vehicles[5].type = Game::VehicleType::Invalid;
  World().vehicles[5].connectable = {4};
  TestSupport::FakeConsole console;
  EXPECT_TRUE(RowIds(db->QueryAssignableVehicles(5, excluded, out)).empty());
  // An invalid type gives an empty result and exactly one error line.
  EXPECT_EQ(console.seen, std::vector<std::string>{"error:TramixDb::QueryAssignableVehicles: Invalid vehicle type!"});
}

TEST_F(Planning, JobsForInstanceAreTheTakenJobsThatFitBestPlanFirst)
{
  std::map<int, FakePlan>& plans = World().instances[20].plans;
  plans[1] = Plan(1, Jan(5), Jan(5, 6));                     // an open offer
  plans[2] = Plan(2, Jan(5), Jan(5, 9), Hours(2));           // late
  plans[3] = Plan(3, Jan(5), Jan(6, 9));                     // in time, delivered later
  plans[4] = Plan(4, Jan(5), Jan(5, 1));                     // already on a tour
  plans[5] = Plan(5, Jan(5), Jan(5, 7));                     // in time, delivered first
  F::Dictionary<int, F::DateTime> deliveries;
  // The stale entry 99 must disappear: afterwards the dictionary holds only the three listed jobs.
  deliveries.Set(99, Jan(1));

  F::Ptr<F::Db::Dataset> out;
  // Job 1 is an open offer and job 4 already lies on a tour. Jobs 5 and 3 fit in time and are
  // ordered by delivery (5 on 5 January at 07:00, 3 on 6 January at 09:00). The late job 2 comes
  // last.
  EXPECT_EQ(RowIds(db->QueryJobsForInstance(20, &deliveries, out)), (Ids{5, 3, 2}));
  EXPECT_EQ(deliveries.Size(), 3);
  EXPECT_EQ(deliveries[5], Jan(5, 7));
  EXPECT_EQ(deliveries[3], Jan(6, 9));
  EXPECT_EQ(deliveries[2], Jan(5, 9));

  // A job deleted but not yet committed is no candidate.
  const F::Ptr<F::Attr::AttributeTable> jobs = db->Data(TableId::JobsCurrent)->Values();
  // The deletion is not committed, yet job 5 must already drop out.
  jobs->DeleteRow(DataUtil::FindRowIndexById(5, jobs));
  EXPECT_EQ(RowIds(db->QueryJobsForInstance(20, nullptr, out)), (Ids{3, 2}));

  // Instance -1 gives nothing, and the dictionary keeps its three entries from before.
  EXPECT_TRUE(RowIds(db->QueryJobsForInstance(-1, &deliveries, out)).empty());
  EXPECT_EQ(deliveries.Size(), 3) << "a query without instance leaves the dictionary alone";
}

TEST_F(Planning, JobsForAnIdleTruckJoinTheTourThatGrowsLeastOnTheDay)
{
  TestSupport::FakeVehicle& truck = World().vehicles[1];
  truck.instanceAt = 22;
  // The truck stands at instance 22, whose plans are the slot candidates; 20 and 21 are scheduled
  // tours before and after the asked date.
  truck.instanceIds = {20, 21, 22};
  World().instances[20].scheduled = F::DateTimeRange(Jan(4, 8), Jan(4, 16));
  World().instances[21].scheduled = F::DateTimeRange(Jan(6, 8), Jan(6, 14));
  std::map<int, FakePlan>& slot = World().instances[22].plans;
  std::map<int, FakePlan>& later = World().instances[21].plans;
  std::map<int, FakePlan>& earlier = World().instances[20].plans;
  // Job 2 grows the later tour by 2 h and would need 4 h alone: it goes to the later tour, on
  // another day.
  slot[2] = Plan(2, Jan(5, 8), Jan(5, 12));
  later[2] = Plan(2, Jan(6, 8), Jan(6, 16));
  // Job 3 costs 3 h either way: the first candidate keeps it.
  slot[3] = Plan(3, Jan(5, 6), Jan(5, 9));
  later[3] = Plan(3, Jan(6, 8), Jan(6, 17));
  // Job 5 starts the day before and ends on the day, one hour late.
  slot[5] = Plan(5, Jan(4, 20), Jan(5, 2), Hours(1));
  // Job 6 would make the later tour shorter than it is.
  later[6] = Plan(6, Jan(6, 8), Jan(6, 13));
  // Job 1 is an open offer and is not listed even though it fits.
  slot[1] = Plan(1, Jan(5, 8), Jan(5, 9));
  // The tour before the date is no candidate while one after it exists; it would shrink.
  earlier[3] = Plan(3, Jan(5, 8), Jan(5, 9));
  F::Dictionary<int, TramixDb::JobDate> jobDates;
  // The stale entry 99 must be gone after the query, leaving jobs 3 and 5.
  jobDates.Set(99, TramixDb::JobDate());

  TestSupport::FakeConsole console;
  F::Ptr<F::Db::Dataset> out;
  // On 5 January, job 3 stays with slot 22 (3 h either way) and delivers at 09:00. Job 5 ends at
  // 02:00, one hour late, and is listed after it. Job 2 moves to tour 21 on 6 January and is not
  // listed.
  EXPECT_EQ(RowIds(db->QueryJobsForVehicle(1, Jan(5, 10), jobDates, out)), (Ids{3, 5}));
  EXPECT_EQ(jobDates.Size(), 2);
  EXPECT_EQ(jobDates[3].instanceId, 22);
  EXPECT_EQ(jobDates[3].deliveryTime, Jan(5, 9));
  EXPECT_EQ(jobDates[5].instanceId, 22);
  EXPECT_EQ(jobDates[5].deliveryTime, Jan(5, 2));
  // Job 6 would shorten tour 21 from 6 h to 5 h, which yields exactly this one warning.
  EXPECT_EQ(console.seen, std::vector<std::string>{"warning:instance 21: duration with additional job is less than current\n"});

  // On the next day job 2 joins the later tour, and job 6 as well.
  EXPECT_EQ(RowIds(db->QueryJobsForVehicle(1, Jan(6, 0), jobDates, out)), (Ids{6, 2}));
  EXPECT_EQ(jobDates[2].instanceId, 21);
  EXPECT_EQ(jobDates[6].deliveryTime, Jan(6, 13));
}

TEST_F(Planning, JobsForAVehicleTryOnlyTheTourUnderWayOrTheLatestBefore)
{
  TestSupport::FakeVehicle& truck = World().vehicles[1];
  truck.instanceIds = {20, 23, 22};
  World().instances[20].scheduled = F::DateTimeRange(Jan(4, 8), Jan(4, 16));
  World().instances[23].scheduled = F::DateTimeRange(Jan(3, 8), Jan(3, 16));
  World().instances[20].plans[2] = Plan(2, Jan(4, 8), Jan(4, 17));
  World().instances[23].plans[2] = Plan(2, Jan(3, 8), Jan(3, 17));
  World().instances[22].plans[3] = Plan(3, Jan(4, 8), Jan(4, 9));
  F::Dictionary<int, TramixDb::JobDate> jobDates;
  F::Ptr<F::Db::Dataset> out;

  truck.instanceAt = 22;
  // Of the tours before 18:00 on 4 January, the latest is 20, not 23 of 3 January, so job 2 gets
  // instance 20.
  EXPECT_EQ(RowIds(db->QueryJobsForVehicle(1, Jan(4, 18), jobDates, out)), (Ids{3, 2}));
  EXPECT_EQ(jobDates[2].instanceId, 20);

  truck.instanceAt = 20;
  // When the truck stands at a tour under way, only that tour is tried. The earlier entries are
  // replaced, leaving one.
  EXPECT_EQ(RowIds(db->QueryJobsForVehicle(1, Jan(4, 10), jobDates, out)), (Ids{2}));
  EXPECT_EQ(jobDates.Size(), 1);

  World().vehicles[3].type = Game::VehicleType::Trailer;
  // A trailer is no truck, and the assertion ends the process.
  EXPECT_DEATH(db->QueryJobsForVehicle(3, Jan(4, 10), jobDates, out), "vehicle.IsTruck\\(\\)");
}

TEST_F(Planning, InstancesForJobListItsToursThenOnePlannedTourPerVehicle)
{
  auto carrier = [](int instanceId, int vehicleId, F::DateTime delivery) {
    TestSupport::FakeInstance& instance = World().instances[instanceId];
    instance.vehicleId = vehicleId;
    instance.jobIds = {4, 2};
    instance.state = Game::TourState::Active;
    const FakePlan plan = Plan(2, Jan(4), delivery);
    instance.stations = plan.route;
    instance.stationDates = plan.stopTimes;
    instance.estimatedCosts = 100.0f;
    instance.payedCosts = 50.0f;
  };
  auto candidate = [](int instanceId, int vehicleId, F::DateTime delivery, int lateness, float costs) {
    TestSupport::FakeInstance& instance = World().instances[instanceId];
    instance.vehicleId = vehicleId;
    instance.plans[2] = Plan(2, Jan(4), delivery, Hours(lateness), F::TimeSpan(), costs);
  };
  carrier(30, 1, Jan(6));
  candidate(31, 2, Jan(6), 0, 310.0f);
  candidate(32, 2, Jan(5), 0, 320.0f);
  candidate(33, 1, Jan(5), 0, 330.0f);  // its vehicle already carries the job
  candidate(34, 3, Jan(5), 0, 340.0f);
  World().instances[34].state = Game::TourState::Paused;
  World().instances[35].vehicleId = 4;  // cannot take the job
  candidate(36, 5, Jan(5), 1, 360.0f);
  carrier(37, 6, Jan(7));
  F::Dictionary<int, TramixDb::InstanceStart> starts;

  F::Ptr<F::Db::Dataset> out;
  // Carriers come first, 30 (6 January) before 37 (7 January). Vehicle 2 gets one tour, 32, the
  // one delivering on 5 January. Tour 33 is dropped because vehicle 1 already carries the job, 34
  // because it is paused, and 35 because its vehicle cannot take the job. The late tour 36 is
  // listed last.
  EXPECT_EQ(RowIds(db->QueryInstancesForJob(2, &starts, out)), (Ids{30, 37, 32, 36}));
  EXPECT_EQ(starts.Size(), 4);
  EXPECT_EQ(starts[30].deliveryTime, Jan(6));
  EXPECT_FLOAT_EQ(starts[30].costEstimate, 150.0f);
  EXPECT_EQ(starts[32].deliveryTime, Jan(5));
  EXPECT_FLOAT_EQ(starts[32].costEstimate, 320.0f);
  EXPECT_FLOAT_EQ(starts[36].costEstimate, 360.0f);

  // A null dictionary gives the same rows.
  EXPECT_EQ(RowIds(db->QueryInstancesForJob(2, nullptr, out)), (Ids{30, 37, 32, 36}));
  EXPECT_TRUE(RowIds(db->QueryInstancesForJob(-1, nullptr, out)).empty());
}

TEST_F(Planning, AvailableStaffAreFreeAndOnNoTour)
{
  World().staff[3].available = false;
  World().staff[4].onTour = true;
  F::Ptr<F::Db::Dataset> out;
  // Staff 3 is unavailable and staff 4 is on a tour. Staff 2, the id passed as second argument, is
  // missing as well.
  EXPECT_EQ(RowIds(db->QueryAvailableStaff(F::DateTimeRange(Jan(4), Jan(5)), 2, out)), (Ids{1, 5}));
  // An empty range fails the assertion and ends the process.
  EXPECT_DEATH(db->QueryAvailableStaff(F::DateTimeRange::Empty, -1, out), "!fromUntil.IsEmpty\\(\\)");
}

TEST_F(Planning, AssignableDriversListTheAssignedDriverLast)
{
  TestSupport::FakeVehicle& truck = World().vehicles[1];
  truck.instanceAt = 22;
  truck.drivers = Binding(3, -1, F::DateTimeRange(Jan(1), Jan(9)));
  truck.bindable = {1, 4, 5};
  bool mayStayEmpty = true;
  F::Ptr<F::Db::Dataset> out;

  // The bindable staff come first and the driver already bound, 3, comes last. A filled slot may
  // not stay empty.
  EXPECT_EQ(RowIds(db->QueryAssignableDrivers(1, 0, Jan(4), &mayStayEmpty, out)), (Ids{1, 4, 5, 3}));
  EXPECT_FALSE(mayStayEmpty);
  // The last call asks with staff -1 whether the slot may stay empty from the given date to
  // MaxValue.
  const auto& call = World().bindCalls.back();
  EXPECT_EQ(call.staffId, -1);
  EXPECT_EQ(call.since, Jan(4));
  EXPECT_EQ(call.until, F::DateTime::MaxValue);

  // The second slot is free: every employee is asked, then whether it may stay empty.
  truck.bindable = {2, -1};
  World().bindCalls.clear();
  EXPECT_EQ(RowIds(db->QueryAssignableDrivers(1, 1, Jan(4), &mayStayEmpty, out)), (Ids{2}));
  EXPECT_TRUE(mayStayEmpty);
  // Six calls are made: one for each of the five staff and one for the empty slot, all for slot 1.
  EXPECT_EQ(World().bindCalls.size(), 6u);
  EXPECT_TRUE(std::all_of(World().bindCalls.begin(), World().bindCalls.end(),
                          [](const auto& c) { return c.driverIndex == 1; }));

  mayStayEmpty = false;
  // Without a vehicle the result is empty, and the flag is set to true even though it was false
  // before.
  EXPECT_TRUE(RowIds(db->QueryAssignableDrivers(-1, 0, Jan(4), &mayStayEmpty, out)).empty());
  EXPECT_TRUE(mayStayEmpty) << "without a vehicle the slot may stay empty";
}

TEST_F(Planning, AssignableDriversOfAStartedTourAreItsCrew)
{
  TestSupport::FakeVehicle& truck = World().vehicles[1];
  truck.instanceAt = 20;
  truck.drivers = Binding(3, 4, F::DateTimeRange(Jan(1), Jan(9)));
  truck.bindable = {1, 2, 5, -1};
  TestSupport::FakeInstance& tour = World().instances[20];
  tour.state = Game::TourState::Active;
  tour.scheduled = F::DateTimeRange(Jan(4, 8), Jan(4, 16));
  tour.drivers = Binding(3, 4, tour.scheduled);
  bool mayStayEmpty = true;
  F::Ptr<F::Db::Dataset> out;

  // For an active tour scheduled at that time, slot 1 can only hold its crew member 4, whatever
  // the scripted answers allow.
  EXPECT_EQ(RowIds(db->QueryAssignableDrivers(1, 1, Jan(4, 10), &mayStayEmpty, out)), (Ids{4}));
  EXPECT_FALSE(mayStayEmpty);

  // A tour crew that differs from the truck's binding in slot 1 fails the assertion.
  tour.drivers = Binding(3, 5, tour.scheduled);
  EXPECT_DEATH(db->QueryAssignableDrivers(1, 1, Jan(4, 10), nullptr, out),
               "!instance.IsScheduled\\(\\) \\|\\| \\(assignedId == drivers.Id\\(driverIndex\\)\\)");
  // A slot index of 2 is out of range.
  EXPECT_DEATH(db->QueryAssignableDrivers(1, 2, Jan(4, 10), nullptr, out), "driverIndex < Const::MaxNumDrivers");
}

TEST_F(Planning, StartedInstancesAreThoseUnderWay)
{
  World().instances[21].state = Game::TourState::Active;
  World().instances[33].state = Game::TourState::AtStation;
  World().instances[37].state = Game::TourState::Aborted;
  F::Ptr<F::Db::Dataset> out;
  // Active, at a station and aborted all count as started.
  EXPECT_EQ(RowIds(db->QueryStartedInstances(out)), (Ids{21, 33, 37}));

  World() = TestSupport::FakeWorld();
  // With a fresh world no instance is under way, so the result is empty.
  EXPECT_TRUE(RowIds(db->QueryStartedInstances(out)).empty());
}
} // namespace
