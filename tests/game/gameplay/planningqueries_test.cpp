// Tests of the planning queries on a headless game: the vehicles, employees, tours and
// jobs the queries walk are rows each test writes, and every planning answer comes from the
// game's own planning on the shipped map. The queries' delivery times are checked against the
// outcome of the running tour.
#include "game/db/gamecolumns.h"
#include "game/db/timedidlist.h"
#include "game/gameplay/activeinstancetest.h"
#include "game/gameplay/headlesstest.h"
#include "game/gameplay/instance.h"
#include "game/gameplay/job.h"
#include "game/gameplay/map.h"
#include "game/gameplay/planningqueries.h"
#include "game/gameplay/vehicle.h"
#include "support/deliverycases.h"
#include "support/fakeconsole.h"
#include "support/jobrow.h"

#include <algorithm>
#include <initializer_list>
#include <vector>

namespace
{
using Ids = std::vector<int>;
using Binding = TimedIdList<Id2>::Binding;

/// The game starts on Monday 2013-05-06 at 08:00.
F::DateTime May(int day, int hour = 0)
{
  return F::DateTime(2013, 5, day, hour, 0, 0);
}

class Planning : public TestSupport::HeadlessTest
{
protected:
  void SetUp() override
  {
    TestSupport::HeadlessTest::SetUp();
    if (IsSkipped())
      return;
    db = TramixDb::Instance();
    // A company without vehicles, staff, tours and jobs: each test writes its own.
    for (TableId table : {TableId::VehiclesFleet, TableId::Instance, TableId::StaffHired, TableId::JobsCurrent})
      DeleteAllRows(table);
  }

  /// The "Id" of every row of the dataset, in row order.
  static Ids RowIds(const F::Ptr<F::Db::Dataset>& dataset)
  {
    Ids ids;
    for (int row = 0; row < dataset->Values()->NumRows(); ++row)
      ids.push_back(dataset->Values()->GetInt(Attr::Id, row));
    return ids;
  }
  static TableRow Row(TableId table, int id) { return TramixDb::Instance()->GetTableRow(table, id); }
  static int City(const char* name) { return Game::Map::Instance()->CityByName(F::String::FromUtf8(name)); }

  /// A fleet vehicle of the type of the constant database (2 a van, 7 a 10-t truck, 9 an 8-t
  /// trailer, 11 a 7-t trailer, 14 a semi-trailer; 0 names none); a motor vehicle gets its
  /// planning slot.
  static int AddVehicle(int typeId, const char* type, const char* registration)
  {
    const int id = AddRow(TableId::VehiclesFleet, [&](const TableRow& row) {
      row.SetString(Attr::VehicleType, type);
      row.SetInt(Attr::TypeId, typeId);
      row.SetString(Attr::Registration, registration);
      row.SetInt(Attr::ConnectionId, -1);
      row.SetInt(Attr::VehicleState, Game::Vehicle::StateInService);
    });
    const std::string kind = type;
    if (kind == "Light" || kind == "Medium" || kind == "Heavy")
      Game::Instance::Create(id);
    return id;
  }
  static void Couple(int truck, int trailer)
  {
    TramixDb::Transaction transaction;
    Row(TableId::VehiclesFleet, truck).SetInt(Attr::ConnectionId, trailer);
    Row(TableId::VehiclesFleet, trailer).SetInt(Attr::ConnectionId, truck);
  }
  static int AddEmployee()
  {
    return AddRow(TableId::StaffHired, [](const TableRow& row) {
      row.SetString(Attr::Name, "Fahrer");
      row.SetString(Attr::FirstName, "Test");
      row.SetDateTime(Attr::BirthDate, F::DateTime(1980, 3, 15, 0, 0, 0));
      row.SetInt(Attr::Salary, 1500);
      row.SetDateTime(Attr::HiredSince, May(1, 8));
      row.SetDateTime(Attr::HiredUntil, F::DateTime::MaxValue);
      row.SetDateTime(Attr::DayStart, May(6, 8));
    });
  }
  /// The employee is sick over the days.
  static void MakeSick(int staffId, F::DateTime from, F::DateTime until)
  {
    TramixDb::Transaction transaction;
    Row(TableId::StaffHired, staffId).SetDateTime(Attr::SickFrom, from);
    Row(TableId::StaffHired, staffId).SetDateTime(Attr::SickUntil, until);
  }
  /// Binds the pair to the vehicle from the date on, on both sides.
  static void Bind(int vehicleId, int first, int second, F::DateTime since)
  {
    TramixDb::Transaction transaction;
    TimedIdList<Id2> drivers;
    drivers.AddBinding(Binding(first, second, since, F::DateTime::MaxValue), false);
    Row(TableId::VehiclesFleet, vehicleId).SetString(Attr::DriverBindingList, drivers.Encode());
    for (int staffId : {first, second})
    {
      if (staffId < 0)
        continue;
      TimedIdList<Id1> vehicles;
      vehicles.AddBinding(TimedIdList<Id1>::Binding(vehicleId, F::DateTimeRange(since, F::DateTime::MaxValue)));
      Row(TableId::StaffHired, staffId).SetString(Attr::VehicleBindingList, vehicles.Encode());
    }
  }
  /// A tour of the vehicle from Berlin to Hamburg over the range, listed before its slot.
  static int AddTour(int vehicleId, const F::DateTimeRange& range, Game::TourState::Code state, const Binding& drivers)
  {
    StopList route;
    route.Append(MapStop(MapPosition(City("Berlin")), StopType::Start, -1));
    route.Append(MapStop(MapPosition(City("Hamburg")), StopType::End, -1));
    const int id = AddRow(TableId::Instance, [&](const TableRow& row) {
      row.SetInt(Attr::VehicleId, vehicleId);
      row.SetInt(Attr::TourState, state);
      row.SetDateTime(Attr::DateFrom, range.since);
      row.SetDateTime(Attr::DateUntil, range.until);
      row.SetString(Attr::Route, route.Encode());
      row.SetString(Attr::RoutePos, MapPosition(City("Berlin")).Encode());
      row.SetString(Attr::DriverBinding, drivers.Encode());
      row.SetInt(Attr::NextState, -1);
      row.SetInt(Attr::PrevId, -1);
      row.SetInt(Attr::NextId, -1);
    });
    TramixDb::Transaction transaction;
    const TableRow vehicle = Row(TableId::VehiclesFleet, vehicleId);
    F::Array<int> ids = DataUtil::DecodeIdArray(vehicle.GetString(Attr::InstanceIdList));
    ids.Insert(ids.end() - 1, id);
    F::String text;
    for (int listed : ids)
      text += F::String::FromFormat("%d;", listed);
    vehicle.SetString(Attr::InstanceIdList, text);
    return id;
  }
  /// A job of 5 t between the cities with the two windows.
  static int AddJob(Game::JobState::Code state, const char* from, const char* to, const F::DateTimeRange& pickup,
                    const F::DateTimeRange& delivery)
  {
    TestSupport::JobRow job;
    job.state = state;
    job.amount = 5.0f;
    job.pickupCityId = City(from);
    job.deliveryCityId = City(to);
    job.pickup = pickup;
    job.delivery = delivery;
    return job.Add();
  }
  /// The job accepted and planned onto the vehicle's planning slot by the game's planning;
  /// returns the tour that holds it.
  static int Plan(int vehicleId, int jobId)
  {
    Game::Job(jobId).SetState(Game::JobState::Scheduled);
    EXPECT_TRUE(Game::Instance(Game::Vehicle(vehicleId).LastInstanceId()).AssignJob(jobId)) << jobId;
    return Game::Job(jobId).InstanceId();
  }
  static F::DateTimeRange Day(int day) { return F::DateTimeRange(May(day, 8), May(day, 18)); }

  TramixDb* db = nullptr;
};

TEST_F(Planning, AssignableVehiclesAreFreeConnectableAndSortedByTypeAndRegistration)
{
  const int truck = AddVehicle(7, "Medium", "B-A 2");
  const int van = AddVehicle(2, "Light", "B-A 1");
  const int partner = AddVehicle(9, "Trailer", "B-T 1");
  const int cooled = AddVehicle(11, "Trailer", "B-T 0");
  const int other = AddVehicle(7, "Medium", "B-A 3");
  const int taken = AddVehicle(9, "Trailer", "B-T 2");
  const int spare = AddVehicle(9, "Trailer", "B-T 5");
  AddVehicle(14, "Semi", "B-S 1");
  const int excludedId = AddVehicle(9, "Trailer", "B-T 4");
  Couple(truck, partner);
  Couple(other, taken);

  F::Array<int> excluded;
  excluded.Append(excludedId);
  F::Ptr<F::Db::Dataset> out;
  // The partner and the free trailers, by type and registration; not the trailer of the other
  // truck, the excluded one, the other trucks or the semi-trailer that a truck cannot pull.
  EXPECT_EQ(RowIds(Game::PlanningQueries::QueryAssignableVehicles(truck, excluded, out)), (Ids{partner, spare, cooled}));

  EXPECT_TRUE(RowIds(Game::PlanningQueries::QueryAssignableVehicles(van, excluded, out)).empty()) << "a light truck takes no trailer";
  AddTour(truck, F::DateTimeRange(May(6, 7), May(6, 16)), Game::TourState::Active, Binding());
  EXPECT_TRUE(RowIds(Game::PlanningQueries::QueryAssignableVehicles(truck, excluded, out)).empty()) << "no coupling on a tour";

  const int unknown = AddVehicle(0, "", "B-X 1");
  TestSupport::FakeConsole console;
  EXPECT_TRUE(RowIds(Game::PlanningQueries::QueryAssignableVehicles(unknown, excluded, out)).empty());
  EXPECT_EQ(console.seen, std::vector<std::string>{"error:PlanningQueries::QueryAssignableVehicles: Invalid vehicle type!"});
}

TEST_F(Planning, JobsForInstanceAreTheTakenJobsThatFitBestPlanFirst)
{
  const int truck = AddVehicle(7, "Medium", "B-A 1");
  Bind(truck, AddEmployee(), -1, May(6, 8));
  const int slot = Game::Vehicle(truck).LastInstanceId();
  const F::DateTimeRange open(May(6, 8), May(20, 18));
  AddJob(Game::JobState::Open, "Berlin", "Hamburg", open, open);
  // Nobody reaches München from Berlin by noon: planned, but late.
  const int late =
      AddJob(Game::JobState::Scheduled, "München", "Berlin", F::DateTimeRange(May(6, 8), May(6, 12)), open);
  const int later = AddJob(Game::JobState::Scheduled, "Berlin", "Hamburg", open, open);
  AddJob(Game::JobState::Assigned, "Berlin", "Potsdam", open, open);
  const int first = AddJob(Game::JobState::Scheduled, "Berlin", "Potsdam", open, open);
  // Its pickup window is over.
  AddJob(Game::JobState::Scheduled, "Berlin", "Potsdam", F::DateTimeRange(May(2, 8), May(3, 18)), open);
  F::Dictionary<int, F::DateTime> deliveries;
  deliveries.Set(99, May(1));

  F::Ptr<F::Db::Dataset> out;
  EXPECT_EQ(RowIds(Game::PlanningQueries::QueryJobsForInstance(slot, &deliveries, out)), (Ids{first, later, late}));
  EXPECT_EQ(deliveries.Size(), 3);
  for (int id : {first, later, late})
  {
    // The planned departure from the job's delivery stop, an hour of unloading after its arrival.
    StopList route;
    F::Array<F::DateTime> dates;
    F::Array<F::DateTime> departures;
    F::TimeSpan lateness;
    ASSERT_TRUE(Game::Instance(slot).PlanWithJob(id, &route, &dates, &lateness, nullptr, nullptr, &departures));
    EXPECT_EQ(lateness > F::TimeSpan(), id == late) << id;
    for (int i = 0; i < route.Size(); ++i)
    {
      if (route[i].type == StopType::Delivery && route[i].id == id)
      {
        EXPECT_EQ(deliveries[id], departures[i]) << id;
        EXPECT_GE(departures[i], dates[i] + F::TimeSpan(0, 1, 0, 0)) << id;
      }
    }
  }
  EXPECT_LT(deliveries[first], deliveries[later]);

  // A job deleted but not yet committed is no candidate.
  const F::Ptr<F::Attr::AttributeTable> jobs = db->Data(TableId::JobsCurrent)->Values();
  jobs->DeleteRow(DataUtil::FindRowIndexById(first, jobs));
  EXPECT_EQ(RowIds(Game::PlanningQueries::QueryJobsForInstance(slot, nullptr, out)), (Ids{later, late}));

  EXPECT_TRUE(RowIds(Game::PlanningQueries::QueryJobsForInstance(-1, &deliveries, out)).empty());
  EXPECT_EQ(deliveries.Size(), 3) << "a query without instance leaves the dictionary alone";
}

TEST_F(Planning, JobsForAnIdleTruckJoinTheTourThatGrowsLeastOnTheDay)
{
  const int truck = AddVehicle(7, "Medium", "B-A 1");
  Bind(truck, AddEmployee(), -1, May(6, 8));
  // A tour to Hamburg today; the planning slot's tours start after it, at midnight.
  const int tour = Plan(truck, AddJob(Game::JobState::Scheduled, "Berlin", "Hamburg", Day(6), Day(6)));
  const int slot = Game::Vehicle(truck).LastInstanceId();
  // On to Lübeck adds little to today's tour; on a tour of its own it would take a day.
  const F::DateTimeRange days(May(6, 8), May(8, 18));
  const int lubeck = AddJob(Game::JobState::Scheduled, "Hamburg", "Lübeck", days, days);
  // Leipzig tomorrow costs today's tour a night of waiting, a tour of its own less.
  const int leipzig = AddJob(Game::JobState::Scheduled, "Berlin", "Leipzig", Day(7), Day(7));
  F::Dictionary<int, Game::PlanningQueries::JobDate> jobDates;
  jobDates.Set(99, Game::PlanningQueries::JobDate());

  // Tomorrow the truck is idle: Lübeck joined today's tour and is not shown then.
  F::Ptr<F::Db::Dataset> out;
  EXPECT_EQ(RowIds(Game::PlanningQueries::QueryJobsForVehicle(truck, May(7), jobDates, out)), (Ids{leipzig}));
  EXPECT_EQ(jobDates.Size(), 1);
  EXPECT_EQ(jobDates[leipzig].instanceId, slot);
  EXPECT_TRUE(Day(7).Includes(jobDates[leipzig].deliveryTime));

  // Today only today's tour is tried: both jobs, Lübeck delivered first.
  EXPECT_EQ(RowIds(Game::PlanningQueries::QueryJobsForVehicle(truck, May(6), jobDates, out)), (Ids{lubeck, leipzig}));
  EXPECT_EQ(jobDates[lubeck].instanceId, tour);
  EXPECT_EQ(jobDates[leipzig].instanceId, tour);
  EXPECT_LT(jobDates[lubeck].deliveryTime, May(7));

  // The day after no grown tour touches.
  EXPECT_TRUE(RowIds(Game::PlanningQueries::QueryJobsForVehicle(truck, May(9), jobDates, out)).empty());
}

TEST_F(Planning, AGrownTourShorterThanItsStoredPlanIsWarnedAbout)
{
  const int truck = AddVehicle(7, "Medium", "B-A 1");
  const int driver = AddEmployee();
  Bind(truck, driver, -1, May(6, 8));
  // A tour to Hamburg whose stored schedule holds three days more than its plan needs.
  const F::DateTimeRange stored(May(6, 8), May(9, 18));
  const int tour = AddTour(truck, stored, Game::TourState::Inactive, Binding(driver, -1, stored));
  const F::DateTimeRange week(May(6, 8), May(13, 18));
  const int hamburg = AddJob(Game::JobState::Assigned, "Berlin", "Hamburg", week, week);
  {
    TramixDb::Transaction transaction;
    Row(TableId::JobsCurrent, hamburg).SetInt(Attr::InstanceId, tour);
    Row(TableId::Instance, tour).SetString(Attr::JobIdList, F::String::FromFormat("%d;", hamburg));
  }
  const int potsdam = AddJob(Game::JobState::Scheduled, "Berlin", "Potsdam", week, week);
  F::Dictionary<int, Game::PlanningQueries::JobDate> jobDates;
  F::Ptr<F::Db::Dataset> out;

  TestSupport::FakeConsole console;
  EXPECT_EQ(RowIds(Game::PlanningQueries::QueryJobsForVehicle(truck, May(7), jobDates, out)), (Ids{potsdam}));
  EXPECT_EQ(jobDates[potsdam].instanceId, tour);
  const std::string warning = F::String::FromFormat("warning:instance %d: duration with additional job is less than "
                                                    "current\n",
                                                    tour)
                                .AsCharPtr();
  EXPECT_EQ(std::count(console.seen.begin(), console.seen.end(), warning), 1);
}

TEST_F(Planning, JobsForAVehicleTryOnlyTheTourUnderWayOrTheLatestBefore)
{
  const int truck = AddVehicle(7, "Medium", "B-A 1");
  Bind(truck, AddEmployee(), -1, May(6, 8));
  Plan(truck, AddJob(Game::JobState::Scheduled, "Berlin", "Hamburg", Day(6), Day(6)));
  // Planned from tomorrow midnight on, waiting for its window on Thursday.
  const int late = Plan(truck, AddJob(Game::JobState::Scheduled, "Berlin", "Hamburg", Day(9), Day(9)));
  const int slot = Game::Vehicle(truck).LastInstanceId();
  const F::DateTimeRange week(May(6, 8), May(13, 18));
  const int back = AddJob(Game::JobState::Scheduled, "Hamburg", "Berlin", week, week);
  const int after = AddJob(Game::JobState::Scheduled, "Berlin", "Potsdam", Day(13), Day(13));
  F::Dictionary<int, Game::PlanningQueries::JobDate> jobDates;
  F::Ptr<F::Db::Dataset> out;

  // Today's tour cannot take either job before the next tour; the planning slot, which could,
  // is not tried.
  EXPECT_TRUE(RowIds(Game::PlanningQueries::QueryJobsForVehicle(truck, May(6, 10), jobDates, out)).empty());
  EXPECT_EQ(jobDates.Size(), 0);
  // Within Thursday's tour only that tour.
  EXPECT_EQ(RowIds(Game::PlanningQueries::QueryJobsForVehicle(truck, May(9, 10), jobDates, out)), (Ids{back, after}));
  EXPECT_EQ(jobDates[back].instanceId, late);
  EXPECT_EQ(jobDates[after].instanceId, late);
  // On an idle day after both tours, the latest tour before and the slot: the slot grows less.
  EXPECT_EQ(RowIds(Game::PlanningQueries::QueryJobsForVehicle(truck, May(10), jobDates, out)), (Ids{back, after}));
  EXPECT_EQ(jobDates[back].instanceId, slot);
  EXPECT_EQ(jobDates[after].instanceId, slot);

  const int trailer = AddVehicle(9, "Trailer", "B-T 1");
  EXPECT_DEATH(Game::PlanningQueries::QueryJobsForVehicle(trailer, May(7, 10), jobDates, out), "vehicle.IsTruck\\(\\)");
}

TEST_F(Planning, InstancesForJobListItsToursThenOnePlannedTourPerVehicle)
{
  const F::DateTimeRange week(May(6, 8), May(10, 18));
  const int job = AddJob(Game::JobState::Scheduled, "Berlin", "Hamburg", week, week);
  auto truck = [&](int typeId, const char* type, const char* registration) {
    const int id = AddVehicle(typeId, type, registration);
    Bind(id, AddEmployee(), -1, May(6, 8));
    return id;
  };
  // The carrier holds the job; its planning slot is no candidate then.
  const int carrier = Plan(truck(7, "Medium", "B-A 1"), job);
  // A truck with a tour today offers the tour, which delivers before its planning slot could.
  const int busy = truck(7, "Medium", "B-A 2");
  const int busyTour = Plan(busy, AddJob(Game::JobState::Scheduled, "Berlin", "Potsdam", Day(6), Day(6)));
  const int free = truck(7, "Medium", "B-A 3");
  // A van cannot carry 5 t; a started tour takes no job.
  truck(2, "Light", "B-A 4");
  const int paused = AddVehicle(7, "Medium", "B-A 5");
  const int pausedTour = AddTour(paused, F::DateTimeRange(May(6, 7), May(6, 16)), Game::TourState::Paused, Binding());
  F::Dictionary<int, Game::PlanningQueries::InstanceStart> starts;

  F::Ptr<F::Db::Dataset> out;
  const Ids ids = RowIds(Game::PlanningQueries::QueryInstancesForJob(job, &starts, out));
  EXPECT_EQ(ids, (Ids{carrier, Game::Vehicle(free).LastInstanceId(), busyTour}));
  EXPECT_EQ(starts.Size(), 3);
  const Game::Instance carried(carrier);
  EXPECT_FLOAT_EQ(starts[carrier].costEstimate, carried.EstimatedCosts() + carried.PayedCosts());
  EXPECT_TRUE(week.Includes(starts[carrier].deliveryTime));
  EXPECT_LT(starts[ids[1]].deliveryTime, starts[busyTour].deliveryTime) << "the earlier delivery first";
  EXPECT_GT(starts[busyTour].costEstimate, starts[ids[1]].costEstimate) << "the detour costs";
  EXPECT_EQ(std::count(ids.begin(), ids.end(), pausedTour), 0);

  EXPECT_EQ(RowIds(Game::PlanningQueries::QueryInstancesForJob(job, nullptr, out)), ids);
  EXPECT_TRUE(RowIds(Game::PlanningQueries::QueryInstancesForJob(-1, nullptr, out)).empty());
}

TEST_F(Planning, AvailableStaffAreFreeAndOnNoTour)
{
  const int truck = AddVehicle(7, "Medium", "B-A 1");
  Ids staff;
  for (int i = 0; i < 5; ++i)
    staff.push_back(AddEmployee());
  MakeSick(staff[2], May(5), May(10));
  Bind(truck, staff[3], -1, May(6, 8));
  AddTour(truck, F::DateTimeRange(May(6, 9), May(6, 15)), Game::TourState::Inactive,
          Binding(staff[3], -1, May(6, 8), F::DateTime::MaxValue));
  F::Ptr<F::Db::Dataset> out;
  EXPECT_EQ(RowIds(Game::PlanningQueries::QueryAvailableStaff(F::DateTimeRange(May(6), May(7)), staff[1], out)),
            (Ids{staff[0], staff[4]}));
  EXPECT_DEATH(Game::PlanningQueries::QueryAvailableStaff(F::DateTimeRange::Empty, -1, out), "!fromUntil.IsEmpty\\(\\)");
}

TEST_F(Planning, AssignableDriversListTheAssignedDriverLast)
{
  const int truck = AddVehicle(7, "Medium", "B-A 1");
  Ids staff;
  for (int i = 0; i < 5; ++i)
    staff.push_back(AddEmployee());
  Bind(truck, staff[2], -1, May(6, 8));
  MakeSick(staff[1], May(5), May(10));
  // A tour on the day keeps the first slot from being emptied.
  AddTour(truck, F::DateTimeRange(May(7, 8), May(7, 16)), Game::TourState::Inactive,
          Binding(staff[2], -1, May(6, 8), F::DateTime::MaxValue));
  bool mayStayEmpty = true;
  F::Ptr<F::Db::Dataset> out;

  EXPECT_EQ(RowIds(Game::PlanningQueries::QueryAssignableDrivers(truck, 0, May(7), &mayStayEmpty, out)),
            (Ids{staff[0], staff[3], staff[4], staff[2]}));
  EXPECT_FALSE(mayStayEmpty);

  // The second slot is free: the healthy employees but the first driver, and it may stay empty.
  EXPECT_EQ(RowIds(Game::PlanningQueries::QueryAssignableDrivers(truck, 1, May(7), &mayStayEmpty, out)),
            (Ids{staff[0], staff[3], staff[4]}));
  EXPECT_TRUE(mayStayEmpty);

  mayStayEmpty = false;
  EXPECT_TRUE(RowIds(Game::PlanningQueries::QueryAssignableDrivers(-1, 0, May(7), &mayStayEmpty, out)).empty());
  EXPECT_TRUE(mayStayEmpty) << "without a vehicle the slot may stay empty";
}

TEST_F(Planning, AssignableDriversOfAStartedTourAreItsCrew)
{
  const int truck = AddVehicle(7, "Medium", "B-A 1");
  Ids staff;
  for (int i = 0; i < 5; ++i)
    staff.push_back(AddEmployee());
  Bind(truck, staff[2], staff[3], May(6, 8));
  const F::DateTimeRange scheduled(May(6, 8), May(6, 16));
  const int tour = AddTour(truck, scheduled, Game::TourState::Active, Binding(staff[2], staff[3], scheduled));
  bool mayStayEmpty = true;
  F::Ptr<F::Db::Dataset> out;

  EXPECT_EQ(RowIds(Game::PlanningQueries::QueryAssignableDrivers(truck, 1, May(6, 10), &mayStayEmpty, out)), (Ids{staff[3]}));
  EXPECT_FALSE(mayStayEmpty);

  {
    TramixDb::Transaction transaction;
    Row(TableId::Instance, tour).SetString(Attr::DriverBinding, Binding(staff[2], staff[4], scheduled).Encode());
  }
  EXPECT_DEATH(Game::PlanningQueries::QueryAssignableDrivers(truck, 1, May(6, 10), nullptr, out),
               "a scheduled tour's crew is its vehicle's driver binding");
  EXPECT_DEATH(Game::PlanningQueries::QueryAssignableDrivers(truck, 2, May(6, 10), nullptr, out), "driverIndex < Game::Const::MaxNumDrivers");
}

TEST_F(Planning, StartedInstancesAreThoseUnderWay)
{
  const int truck = AddVehicle(7, "Medium", "B-A 1");
  Ids started;
  for (Game::TourState::Code state : {Game::TourState::Active, Game::TourState::AtStation, Game::TourState::Aborted})
    started.push_back(AddTour(truck, F::DateTimeRange(May(6, 8), May(6, 16)), state, Binding()));
  AddTour(truck, F::DateTimeRange(May(8, 8), May(8, 16)), Game::TourState::Inactive, Binding());
  F::Ptr<F::Db::Dataset> out;
  EXPECT_EQ(RowIds(Game::PlanningQueries::QueryStartedInstances(out)), started);

  {
    TramixDb::Transaction transaction;
    for (int id : started)
      Row(TableId::Instance, id).SetInt(Attr::TourState, Game::TourState::Inactive);
  }
  EXPECT_TRUE(RowIds(Game::PlanningQueries::QueryStartedInstances(out)).empty());
}

// The running tour settles a delivery when its unloading ends, after any wait for the window or
// for working time. Every estimate of the delivery judges it there, so the client pays what the
// estimate showed: an arrival in the window's last hour, or after the working day, is late.
class DeliveryEstimates : public TestSupport::RunningTourTest
{
protected:
  /// Runs the game so that the first update past the moment comes the span after it, as the
  /// minute ticks of the fastest speeds do: minute by minute to the last minute before it, then
  /// in one frame.
  void FirstUpdatePast(F::DateTime moment, F::TimeSpan after)
  {
    game->RunAtFactor(600);
    game->AdvanceTo(moment + F::TimeSpan(0, 0, -1, 0));
    ASSERT_LT(Now(), moment);
    const int factor = 1800;
    game->RunAtFactor(factor);
    game->Frame(F::TimeSpan((moment + after - Now()).Ticks() / factor));
  }
};

TEST_F(DeliveryEstimates, EveryEstimateJudgesADeliveryWhereTheRunningTourSettlesIt)
{
  using Game::JobState;
  Game::Vehicle truck = Buy(Truck);
  ASSERT_TRUE(truck.BindDriverFrom(0, Hire(), Now()));
  // Each case carries cargo from Berlin to Hamburg on a tour of its own.
  for (const TestSupport::DeliveryCase& c : TestSupport::DeliveryCases)
  {
    SCOPED_TRACE(c.what);
    const F::DateTime pickup = c.Pickup(Day(0, 0));
    TestSupport::JobRow row;
    row.pickupCityId = berlin;
    row.deliveryCityId = hamburg;
    row.pickup = F::DateTimeRange(pickup, pickup + F::TimeSpan(0, 1, 0, 0));
    row.delivery = F::DateTimeRange(pickup, pickup + F::TimeSpan(3, 0, 0, 0));
    const int job = row.Add();
    const int slot = truck.LastInstanceId();
    StopList route;
    F::Array<F::DateTime> arrivals;
    ASSERT_TRUE(Game::Instance(slot).PlanWithJob(job, &route, &arrivals, nullptr, nullptr, nullptr));
    const F::DateTime arrival = arrivals[route.Find(StopType::Delivery, job)];
    ASSERT_EQ(c.afterHours, !Game::IsWorkingTime(arrival)) << arrival.ToDefaultString().AsCharPtr();
    {
      TramixDb::Transaction transaction;
      TramixDb::Instance()->GetTableRow(TableId::JobsCurrent, job).SetDateTime(Attr::DeliveryDateUntil,
                                                                               c.WindowEnd(arrival));
    }
    const Game::Job handle(job);
    const auto judged = [&](F::DateTime date) { return handle.DeliveryResult(date, nullptr); };
    const float payment = c.outcome == JobState::Delivered ? row.payment : row.payment * 0.9f;

    // Offered to the truck's next tour.
    F::Ptr<F::Db::Dataset> jobs;
    F::Ptr<F::Db::Dataset> tours;
    F::Dictionary<int, F::DateTime> deliveryTimes;
    Game::PlanningQueries::QueryJobsForInstance(slot, &deliveryTimes, jobs);
    ASSERT_TRUE(deliveryTimes.Contains(job));
    EXPECT_EQ(c.outcome, judged(deliveryTimes[job])) << "the jobs a tour could take";
    F::Dictionary<int, Game::PlanningQueries::JobDate> jobDates;
    Game::PlanningQueries::QueryJobsForVehicle(truck.Id(), pickup, jobDates, jobs);
    ASSERT_TRUE(jobDates.Contains(job));
    EXPECT_EQ(c.outcome, judged(jobDates[job].deliveryTime)) << "the jobs a truck could take";
    F::Dictionary<int, Game::PlanningQueries::InstanceStart> starts;
    Game::PlanningQueries::QueryInstancesForJob(job, &starts, tours);
    ASSERT_TRUE(starts.Contains(slot));
    EXPECT_EQ(c.outcome, judged(starts[slot].deliveryTime)) << "the tours that could take the job";
    const Game::PlanningQueries::JobEstimate offered = Game::PlanningQueries::EstimateJob(job, slot, starts);
    EXPECT_NEAR(payment, offered.gain + offered.cost, 0.01f) << "the offer's calculation";

    // On its tour.
    ASSERT_TRUE(Game::Instance(slot).AssignJob(job));
    const int tour = handle.InstanceId();
    StopList stops;
    F::Array<F::DateTime> departures;
    Game::Instance(tour).EstimateStationDates(&stops, &departures);
    EXPECT_EQ(c.outcome, judged(departures[stops.Find(StopType::Delivery, job)])) << "the tour's stations";
    starts.Clear();
    Game::PlanningQueries::QueryInstancesForJob(job, &starts, tours);
    ASSERT_TRUE(starts.Contains(tour));
    EXPECT_EQ(c.outcome, judged(starts[tour].deliveryTime)) << "the tour that carries the job";
    const Game::PlanningQueries::JobEstimate carried = Game::PlanningQueries::EstimateJob(job, tour, starts);
    EXPECT_NEAR(payment, carried.gain + carried.cost, 0.01f) << "the carried job's calculation";

    // Under way: while it unloads, its departure is the end of the unloading; then the client
    // pays. The update that finds the unloading ended comes 100 s after it, as at very fast
    // speed: the client judges the end of the unloading, not the update.
    RunTo(pickup);
    ASSERT_TRUE(RunUntil([&] { return TourState(tour) == Game::TourState::Unload; }));
    F::DateTime unloaded;
    {
      Game::ActiveInstance running(tour, true);
      running.EstimateStationDates(&stops, &departures);
      const int index = stops.Find(StopType::Delivery, job);
      ASSERT_EQ(0, index) << "the tour stands at the delivery";
      unloaded = departures[index];
      EXPECT_EQ(running.WaitUntil(), unloaded);
    }
    FirstUpdatePast(unloaded, F::TimeSpan(0, 0, 1, 40));
    EXPECT_FALSE(TramixDb::Instance()->HasRow(TableId::JobsCurrent, job)) << "delivered in the update";
    const F::Array<int> handled = Game::Instance(tour).HandledJobIds();
    ASSERT_EQ(1, handled.Size());
    const TableRow done = TramixDb::Instance()->GetTableRow(TableId::JobsDone, handled[0]);
    EXPECT_EQ(c.outcome, done.GetInt(Attr::JobState)) << "the outcome";
    EXPECT_NEAR(payment, done.GetFloat(Attr::PaymentActual), 0.01f);
    ASSERT_TRUE(RunUntil([&] { return !TourExists(tour); })) << "the tour ends before the next one";
  }
}
} // namespace
