// The tour stepper on the shipped road network: city zones and speeds, rests under the
// driving-time rules, two drivers, waits for windows and working time, loading and unloading,
// and arrival estimates.
#include "game/gameplay/tourstepper.h"

#include "game/db/gamecolumns.h"
#include "game/gameplay/gamemaptest.h"
#include "game/gameplay/headlesstest.h"
#include "game/gameplay/instance.h"
#include "game/gameplay/job.h"
#include "support/fakeconsole.h"
#include "support/jobrow.h"

#include <cmath>
#include <cstdlib>
#include <vector>

namespace
{
using Game::TourState;

// Step lengths used throughout.
const F::TimeSpan Hour(0, 1, 0, 0);
const F::TimeSpan Minute(0, 0, 1, 0);

F::DateTime At(int month, int day, int hour, int minute = 0)
{
  // 2013-05-06 is a Monday.
  return F::DateTime(2013, month, day, hour, minute, 0);
}

class TourStepperTest : public TestSupport::GameMapTest
{
protected:

  /// A row of "Jobs_Current" in the state with the two windows; returns its id.
  static int AddJob(Game::JobState::Code state, const F::DateTimeRange& pickup, const F::DateTimeRange& delivery)
  {
    // JobRow fills the job row. Only the state and the two windows matter to these tests.
    TestSupport::JobRow job;
    job.state = state;
    job.pickup = pickup;
    job.delivery = delivery;
    return job.Add();
  }

  MapPosition City(const char* name) const
  {
    // A missing name is reported but does not stop the test. The id then fails every later check
    // instead.
    const int id = map->CityByName(F::String::FromUtf8(name));
    EXPECT_GT(id, 0) << name;
    // A position on the city's node.
    return MapPosition(id);
  }
  StopList Trip(const char* from, const char* to) const
  {
    // Job id -1 marks stops that belong to no job.
    StopList route;
    route.Append(MapStop(City(from), StopType::Start, -1));
    route.Append(MapStop(City(to), StopType::End, -1));
    return route;
  }
  /// Start, the job's stops and optionally the end, all in one town: 5 km (6 minutes) apart.
  StopList InTown(std::initializer_list<StopType::Code> jobStops, int jobId, bool withEnd) const
  {
    // All stops are in one place. As TwoStopsAtOnePlace shows, the stepper puts 5000 m between
    // such stops, which is 6 minutes at city speed.
    StopList route;
    route.Append(MapStop(City("Köln"), StopType::Start, -1));
    for (StopType::Code type : jobStops)
      route.Append(MapStop(City("Köln"), type, jobId));
    if (withEnd)
      route.Append(MapStop(City("Köln"), StopType::End, -1));
    return route;
  }
  static DrivingTime Rested(F::DateTime date)
  {
    // Zero driving time today and this week, counted from date.
    DrivingTime record;
    record.Init(date, F::TimeSpan(), F::TimeSpan());
    return record;
  }
  /// Steps with stopOnChange and records each state reached with the stepper's clock.
  struct Change
  {
    TourState::Code state;
    F::DateTime now;
    F::DateTime until;
  };
  // Each Step is given the longest span with stopOnChange set, so it returns at the next change of
  // state. The max keeps the loop finite if the stepper never finishes.
  static std::vector<Change> Changes(TourStepper& stepper, int max = 100)
  {
    std::vector<Change> changes;
    while (!stepper.IsFinished() && static_cast<int>(changes.size()) < max)
    {
      F::TimeSpan dt = F::TimeSpan::MaxValue;
      const TourState::Code state = stepper.Step(dt, true);
      // The stepper's clock and the end of any timed state are taken right after the change.
      changes.push_back({state, stepper.Now(), stepper.Until()});
    }
    return changes;
  }

};

TEST(TourStateTest, TextsAndDurations)
{
  const struct
  {
    int state;
    const char* text;
    bool needsDuration;
  } cases[] = {{0, "inactive", false},       {1, "active", false},         {2, "paused", true},
               {3, "waiting", true},         {4, "servicing", true},       {6, "unload", true},
               {10, "accident_disastrous", true}, {11, "at_station", false}, {13, "at_final_station", false},
               {14, "aborted", false},       {15, "invalid", false},       {-1, "invalid", false}};
  for (const auto& c : cases)
  {
    EXPECT_STREQ(Game::TourState::ToString(c.state), c.text) << c.state;
    EXPECT_EQ(Game::TourState::NeedsDuration(c.state), c.needsDuration) << c.state;
  }
}

TEST(TourStepperDefault, IsFinished)
{
  // A stepper that was never started counts as at its final station.
  TourStepper stepper;
  EXPECT_TRUE(stepper.IsFinished());
  EXPECT_EQ(stepper.State(), TourState::AtFinalStation);
  F::TimeSpan dt = Hour;
  // Stepping it does nothing: the state stays the same and dt is left unused.
  EXPECT_EQ(stepper.Step(dt, false), TourState::AtFinalStation);
  EXPECT_EQ(dt, Hour);
}

TEST_F(TourStepperTest, TwoStopsAtOnePlaceMakeA5000MetreSegment)
{
  StopList route;
  route.Append(MapStop(City("Hamburg"), StopType::Start, -1));
  route.Append(MapStop(City("Hamburg"), StopType::End, -1));
  const DrivingTime driver = Rested(At(5, 6, 8));
  TourStepper stepper;
  // Start and end in the same city still give one segment of 5000 metres.
  stepper.Start(1, route, 80.0f, 0.1f, &driver, At(5, 6, 8));
  EXPECT_EQ(stepper.SegmentLength(0), 5000);
  EXPECT_EQ(stepper.TotalDistance(), 5000);
  F::DateTime end;
  stepper.Run(&end, nullptr, nullptr, nullptr);
  // The whole way lies in the town: 5 km at 50 km/h.
  EXPECT_EQ(end, At(5, 6, 8, 6));
  EXPECT_EQ(stepper.DistanceDriven(), 5000);
}

TEST_F(TourStepperTest, CityZonesAreDrivenAtCitySpeed)
{
  const struct
  {
    Game::VehicleType::Code type;
    float speed;
    bool speeding;
    double citySpeed;
    double roadSpeed;
  } cases[] = {
    {Game::VehicleType::Heavy, 80.0f, false, 50.0, 80.0},
    {Game::VehicleType::Light, 80.0f, true, 62.5, 100.0},
    {Game::VehicleType::Medium, 80.0f, true, 55.0, 88.0},
    {Game::VehicleType::Light, 120.0f, false, 50.0, 120.0},
  };
  for (const auto& c : cases)
  {
    SCOPED_TRACE(c.roadSpeed);
    const F::DateTime start = At(5, 6, 8);
    const DrivingTime driver = Rested(start);
    TourStepper stepper;
    stepper.Start(1, Trip("Berlin", "Hamburg"), c.speed, TourStepper::SpeedingBonusOf(c.type), &driver, start);
    stepper.SetSpeeding(c.speeding);
    // Driving-time rules are off, so no rest interrupts the timing checks.
    stepper.SetIgnoreDrivingTime(true);
    const int length = stepper.SegmentLength(0);
    // The trip must be long enough for both 5 km city zones and the road between them.
    ASSERT_GT(length, 200000);

    const auto stepHours = [&stepper](double hours) {
      // Hours are turned into ticks and rounded to a whole tick.
      F::TimeSpan dt(std::llround(hours * static_cast<double>(F::TimeSpan::TicksPerHour)));
      stepper.Step(dt, false);
    };
    // Out of the town: 5 km at city speed.
    stepHours(0.05);
    int zone = 0;
    int cityId = 0;
    EXPECT_TRUE(stepper.NextStop(&zone, &cityId));
    EXPECT_NEAR(zone, 5000 - c.citySpeed * 50.0, 1.0);
    EXPECT_EQ(cityId, City("Berlin").node1);
    // Completes the 5 km zone: 5 / citySpeed hours in all, less the 0.05 already driven.
    stepHours(5.0 / c.citySpeed - 0.05);
    EXPECT_NEAR(stepper.SegmentPosition(), 5000, 1);

    // On the road at the vehicle's speed, up to the edge of the next town's zone.
    stepHours(1.0);
    EXPECT_NEAR(stepper.SegmentPosition(), 5000 + c.roadSpeed * 1000.0, 1.0);
    // Outside any zone, NextStop returns false and gives -1 as the city.
    EXPECT_FALSE(stepper.NextStop(&zone, &cityId));
    EXPECT_EQ(cityId, -1);
    // Drives the rest of the road up to 5000 m before the end: the length less both zones and the
    // hour already driven.
    stepHours((length - 10000 - c.roadSpeed * 1000.0) / 1000.0 / c.roadSpeed);
    EXPECT_NEAR(stepper.SegmentPosition(), length - 5000, 1);
    // 2 km into the destination zone, at city speed, leaves 3000 m of it.
    stepHours(2.0 / c.citySpeed);
    EXPECT_TRUE(stepper.NextStop(&zone, &cityId));
    EXPECT_NEAR(zone, 3000, 1);
    EXPECT_EQ(cityId, City("Hamburg").node1);

    F::DateTime end;
    stepper.Run(&end, nullptr, nullptr, nullptr);
    // 10 km at city speed plus the rest at road speed. The tolerance is one second.
    const double hours = 10.0 / c.citySpeed + (length - 10000) / 1000.0 / c.roadSpeed;
    EXPECT_NEAR((end - start).TotalHours(), hours, 1.0 / 3600.0);
    EXPECT_EQ(stepper.DistanceDriven(), length);
  }
}

TEST_F(TourStepperTest, ARestedCrewPausesWhenTheDrivingTimeIsUsedUp)
{
  const struct
  {
    const char* what;
    F::DateTime start;
    F::DateTime dayStart;
    int dayHours;
    int weekHours;
    F::DateTime pauseUntil;
  } cases[] = {
    {"to the next driving day", At(5, 7, 10), At(5, 7, 6), 8, 8, At(5, 8, 6)},
    {"a day ending on Sunday waits for 22:00", At(5, 11, 10), At(5, 11, 7), 8, 30, At(5, 12, 22)},
    {"a used-up week waits for its end", At(5, 10, 10), At(5, 10, 9), 0, 44, At(5, 12, 22)},
    {"a day ending late on Sunday after the week end", At(5, 12, 22), At(5, 11, 23, 30), 8, 8, At(5, 12, 23, 30)},
  };
  for (const auto& c : cases)
  {
    SCOPED_TRACE(c.what);
    DrivingTime driver;
    driver.Init(c.dayStart, F::TimeSpan(0, c.dayHours, 0, 0), F::TimeSpan(0, c.weekHours, 0, 0));
    TourStepper stepper;
    stepper.Start(1, Trip("Hamburg", "München"), 80.0f, 0.1f, &driver, c.start);
    const std::vector<Change> changes = Changes(stepper, 2);
    ASSERT_EQ(changes.size(), 2u);
    EXPECT_EQ(changes[0].state, TourState::Active);
    EXPECT_EQ(changes[1].state, TourState::Paused);
    // One more hour at the wheel: the limit counts the way out of town too.
    EXPECT_EQ(changes[1].now, c.start + Hour);
    EXPECT_EQ(changes[1].until, c.pauseUntil);
    // This span reaches past the pause's end. With stopOnChange the step stops exactly where the
    // crew drives on.
    F::TimeSpan dt = c.pauseUntil - c.start;
    EXPECT_EQ(stepper.Step(dt, true), TourState::Active);
    EXPECT_EQ(stepper.Now(), c.pauseUntil);
  }
}

TEST_F(TourStepperTest, TheSecondDriverTakesOverAndTheCrewPausesOnlyWhenBothAreOut)
{
  const F::DateTime start = At(5, 6, 6);
  const DrivingTime drivers[2] = {Rested(start), Rested(start)};
  TourStepper stepper;
  StopList route = Trip("Hamburg", "München");
  // The route returns to Hamburg, and the middle stop is turned into one that is no job stop, so
  // the trip is long enough to use up both drivers.
  route.Append(MapStop(City("Hamburg"), StopType::End, -1));
  route[1].type = StopType::Unknown;
  stepper.Start(2, route, 80.0f, 0.1f, drivers, start);
  int firstDriverLeft = -1;
  while (!stepper.IsFinished() && stepper.State() != TourState::Paused)
  {
    F::TimeSpan dt = Minute;
    stepper.Step(dt, false);
    // Records, in minutes from the start, when the wheel first passes to the second driver.
    if (firstDriverLeft < 0 && stepper.CurrentDriver() == 1)
      firstDriverLeft = static_cast<int>((stepper.Now() - start).Minutes());
  }
  // The first driver drives his nine hours (the way out of town counts), then the second.
  EXPECT_NEAR(firstDriverLeft, 9 * 60, 1);
  ASSERT_EQ(stepper.State(), TourState::Paused);
  // Nine hours each adds up to at least 18 hours before the crew pauses.
  EXPECT_GE(stepper.Now() - start, F::TimeSpan(0, 18, 0, 0));
  for (int i = 0; i < 2; ++i)
    EXPECT_LE(std::min(stepper.DriverTime(i).RemainingToday(), stepper.DriverTime(i).RemainingThisWeek()),
              F::TimeSpan())
      << i;
  // The rest ends at the first driver's next driving day: his day began at the start, so it is one
  // day later.
  EXPECT_EQ(stepper.Until(), start + F::TimeSpan(1, 0, 0, 0));
}

TEST_F(TourStepperTest, IgnoringTheRulesTwoDriversSwapAboutHourly)
{
  const F::DateTime start = At(5, 6, 6);
  const DrivingTime drivers[2] = {Rested(start), Rested(start)};
  StopList route = Trip("Hamburg", "München");
  route.Append(MapStop(City("Hamburg"), StopType::End, -1));
  // Same long round trip as above, but with the rules ignored.
  route[1].type = StopType::Unknown;
  TourStepper stepper;
  stepper.Start(2, route, 80.0f, 0.1f, drivers, start);
  stepper.SetIgnoreDrivingTime(true);
  int swaps = 0;
  int driver = stepper.CurrentDriver();
  while (!stepper.IsFinished())
  {
    F::TimeSpan dt = Minute;
    EXPECT_NE(stepper.Step(dt, false), TourState::Paused);
    // The two drivers' day times never differ by more than an hour.
    const F::TimeSpan diff = stepper.DriverTime(0).DayTime() + (-stepper.DriverTime(1).DayTime());
    EXPECT_LE(std::abs(diff.TotalHours()), 1.0 + 1e-9);
    if (stepper.CurrentDriver() != driver)
    {
      ++swaps;
      driver = stepper.CurrentDriver();
    }
  }
  // About twenty hours of driving without a rest, shared by the hour.
  const double hours = (stepper.Now() - start).TotalHours();
  EXPECT_GT(hours, 18.0);
  // Stepped minute by minute, each takes the wheel until he is an hour ahead.
  EXPECT_GE(swaps, static_cast<int>(hours / 2.0) - 2);
  // Together they drove more than 18 hours that day, which the rules would not allow.
  EXPECT_GT(stepper.DriverTime(0).DayTime() + stepper.DriverTime(1).DayTime(), F::TimeSpan(0, 18, 0, 0));
}

TEST_F(TourStepperTest, JobStopsWaitForWindowsAndWorkingTimeThenLoadOrUnload)
{
  // Each stop lies 5 km (6 minutes) from the start, in the same town.
  const struct
  {
    const char* what;
    StopType::Code type;
    Game::JobState::Code jobState;
    F::DateTime start;
    F::DateTimeRange window;
    std::vector<TourState::Code> states;
    std::vector<F::DateTime> dates;
  } cases[] = {
    {"a pickup two hours early waits, then loads", StopType::Pickup, Game::JobState::Scheduled, At(5, 6, 7, 54),
     F::DateTimeRange(At(5, 6, 10), At(5, 6, 18)),
     {TourState::Active, TourState::Waiting, TourState::Load, TourState::Active},
     {At(5, 6, 7, 54), At(5, 6, 8), At(5, 6, 10), At(5, 6, 11)}},
    {"a pickup in its window loads at once", StopType::Pickup, Game::JobState::Scheduled, At(5, 6, 9, 54),
     F::DateTimeRange(At(5, 6, 8), At(5, 6, 18)), {TourState::Active, TourState::Load, TourState::Active},
     {At(5, 6, 9, 54), At(5, 6, 10), At(5, 6, 11)}},
    {"a transfer pickup loads at once, even early", StopType::Pickup, Game::JobState::AssignedTransfer,
     At(5, 6, 7, 54), F::DateTimeRange(At(5, 6, 10), At(5, 6, 18)),
     {TourState::Active, TourState::Load, TourState::Active}, {At(5, 6, 7, 54), At(5, 6, 8), At(5, 6, 9)}},
    {"a late pickup is left to the running tour", StopType::Pickup, Game::JobState::Scheduled, At(5, 6, 9, 54),
     F::DateTimeRange(At(5, 6, 6), At(5, 6, 9)), {TourState::Active, TourState::AtStationLate},
     {At(5, 6, 9, 54), At(5, 6, 10)}},
    {"a Saturday 18:30 delivery waits to Monday 08:00", StopType::Delivery, Game::JobState::Loaded,
     At(5, 11, 18, 24), F::DateTimeRange(At(5, 11, 8), At(5, 14, 18)),
     {TourState::Active, TourState::Waiting, TourState::Unload, TourState::Active},
     {At(5, 11, 18, 24), At(5, 11, 18, 30), At(5, 13, 8), At(5, 13, 9)}},
    {"a late delivery at 10:00 unloads", StopType::Delivery, Game::JobState::Loaded, At(5, 7, 9, 54),
     F::DateTimeRange(At(5, 6, 8), At(5, 6, 18)), {TourState::Active, TourState::Unload, TourState::Active},
     {At(5, 7, 9, 54), At(5, 7, 10), At(5, 7, 11)}},
    {"a late delivery at night waits for working time", StopType::Delivery, Game::JobState::Loaded,
     At(5, 7, 21, 54), F::DateTimeRange(At(5, 6, 8), At(5, 6, 18)),
     {TourState::Active, TourState::Waiting, TourState::Unload, TourState::Active},
     {At(5, 7, 21, 54), At(5, 7, 22), At(5, 8, 8), At(5, 8, 9)}},
  };
  for (const auto& c : cases)
  {
    SCOPED_TRACE(c.what);
    // The same window serves as pickup and delivery. Only the type of the one job stop decides
    // which applies.
    const StopList route = InTown({c.type}, AddJob(c.jobState, c.window, c.window), true);
    const DrivingTime driver = Rested(c.start);
    TourStepper stepper;
    stepper.Start(1, route, 80.0f, 0.1f, &driver, c.start);
    // Only as many changes as the case expects are taken, so a late stop ends the list.
    const std::vector<Change> changes = Changes(stepper, static_cast<int>(c.states.size()));
    ASSERT_EQ(changes.size(), c.states.size());
    for (size_t i = 0; i < changes.size(); ++i)
    {
      EXPECT_EQ(changes[i].state, c.states[i]) << i;
      EXPECT_EQ(changes[i].now, c.dates[i]) << i;
    }
  }
}

TEST_F(TourStepperTest, RunGivesArrivalsEndWaitAndLateness)
{
  // A tour that ends at a delivery ends once it is unloaded.
  const struct
  {
    const char* what;
    F::DateTimeRange pickup;
    F::DateTimeRange delivery;
    F::DateTime start;
    F::DateTime atPickup;
    F::DateTime atDelivery;
    F::DateTime end;
    F::TimeSpan wait;
    F::TimeSpan lateness;
  } cases[] = {
    {"an early pickup waits two hours; a late delivery unloads at once",
     F::DateTimeRange(At(5, 6, 10), At(5, 6, 12)), F::DateTimeRange(At(5, 6, 8), At(5, 6, 9)), At(5, 6, 7, 54),
     At(5, 6, 8), At(5, 6, 11, 6), At(5, 6, 12, 6), F::TimeSpan(0, 2, 0, 0), F::TimeSpan()},
    {"a pickup two and a half hours late is measured and driven on",
     F::DateTimeRange(At(5, 6, 6), At(5, 6, 7)), F::DateTimeRange(At(5, 6, 8), At(5, 6, 18)), At(5, 6, 9, 24),
     At(5, 6, 9, 30), At(5, 6, 9, 36), At(5, 6, 10, 36), F::TimeSpan(), F::TimeSpan(0, 2, 30, 0)},
  };
  for (const auto& c : cases)
  {
    SCOPED_TRACE(c.what);
    const StopList route =
      InTown({StopType::Pickup, StopType::Delivery}, AddJob(Game::JobState::Scheduled, c.pickup, c.delivery), false);
    const DrivingTime driver = Rested(c.start);
    F::Array<F::DateTime> dates;
    F::DateTime end;
    F::TimeSpan lateness;
    F::TimeSpan wait;
    // Dates receives one date for each stop: the start and each arrival.
    TourStepper::Simulate(&driver, &dates, false, route, 80.0f, 0.1f, 1, false, c.start, &end, &lateness, &wait);
    ASSERT_EQ(dates.Size(), 3);
    EXPECT_EQ(dates[0], c.start);
    EXPECT_EQ(dates[1], c.atPickup);
    EXPECT_EQ(dates[2], c.atDelivery);
    EXPECT_EQ(end, c.end);
    EXPECT_EQ(wait, c.wait);
    EXPECT_EQ(lateness, c.lateness);
  }
}

TEST_F(TourStepperTest, ArrivalEstimatesIncludeRests)
{
  const struct
  {
    const char* from;
    const char* to;
    F::DateTime start;
    bool rests;
  } cases[] = {
    {"Berlin", "Hamburg", At(5, 6, 8), false},
    {"Hamburg", "München", At(5, 6, 8), true},
    {"Hamburg", "München", At(5, 11, 8), true},
  };
  for (const auto& c : cases)
  {
    SCOPED_TRACE(c.to);
    const MapPosition from = City(c.from);
    const MapPosition to = City(c.to);
    // Straight-line distance between the two cities, used to derive the expected driving time.
    const double km = map->PositionDistance(from, to);
    // 10 km in the two city zones at 50 km/h, the rest at 80 km/h, with no speeding bonus.
    const double driving = 10.0 / 50.0 + (km - 10.0) / 80.0;
    const F::DateTime arrival = TourStepper::EstimateArrival(from, to, 80.0f, 0.0f, c.start);
    const double hours = (arrival - c.start).TotalHours();
    if (!c.rests)
    {
      EXPECT_NEAR(hours, driving, 1.0 / 3600.0);
      continue;
    }
    // Only trips longer than nine hours of driving rest.
    ASSERT_GT(driving, 9.0);
    // The driver rests to the next driving day, or on a Saturday to Sunday 22:00.
    const F::DateTime restEnd = Game::IsSunday(c.start + F::TimeSpan(1, 0, 0, 0))
                                  ? c.start.Date() + F::TimeSpan(1, 22, 0, 0)
                                  : c.start + F::TimeSpan(1, 0, 0, 0);
    // After the rest the remaining driving time is added: the arrival lies driving − 9 hours past
    // the rest's end.
    EXPECT_NEAR((arrival - restEnd).TotalHours(), driving - 9.0, 1.0 / 3600.0);
  }
}

TEST_F(TourStepperTest, SteppingByTheMinuteEndsWhenRunningAtOnceDoes)
{
  // The running tour steps minute by minute, planning runs at once: the same rules, the same end
  // (up to the metres rounded away in each minute).
  const F::DateTime start = At(5, 10, 14);
  const DrivingTime driver = Rested(start);
  const StopList route = Trip("Hamburg", "München");
  F::DateTime planned;
  // The planned end comes from one run at once.
  TourStepper::Simulate(&driver, nullptr, false, route, 80.0f, 0.1f, 1, false, start, &planned, nullptr, nullptr);
  TourStepper stepper;
  stepper.Start(1, route, 80.0f, 0.1f, &driver, start);
  int pauses = 0;
  while (!stepper.IsFinished())
  {
    const TourState::Code before = stepper.State();
    F::TimeSpan dt = Minute;
    // A pause is counted once, when the state first turns to Paused.
    if (stepper.Step(dt, false) == TourState::Paused && before != TourState::Paused)
      ++pauses;
  }
  // A Friday afternoon start rests once, over the night to Saturday.
  EXPECT_EQ(pauses, 1);
  // The two ends may differ by up to two minutes.
  EXPECT_NEAR((stepper.Now() - planned).TotalHours(), 0.0, 2.0 / 60.0);
  EXPECT_GT(planned, At(5, 11, 14));
}

TEST_F(TourStepperTest, APlannedOrRunningTourSetsItsStepperUp)
{
  const F::DateTime now = At(5, 6, 12);
  // Marks a state with no timed end. The stepper then reports MaxValue as Until.
  const F::TimeSpan none = F::TimeSpan::MaxValue;
  // The vehicle types of the constant database: 13 a tractor, 2 a van, 7 a truck.
  const struct
  {
    const char* what;
    TourState::Code state;
    bool secondDriver;
    Game::VehicleType::Code type;
    int typeId;
    float speed;
    int orders;
    int currentDriver;
    F::DateTime waitUntil;
    int nextState;
    bool withNextState;
    int numDrivers;
    int atTheWheel;
    F::TimeSpan left;
    // Each case states how the stepper is set up from the tour row. Orders bit 0 turns speeding on
    // and bit 1 ignores the driving-time rules. A planned tour puts driver 0 at the wheel even
    // though the row says 1. A running tour keeps 1 if there is a second driver. A pause ends at
    // its wait date, or now if that has passed. With the queued state, the three hours of
    // NextDuration are added to the accident's hour, giving four.
    float bonus;
  } cases[] = {
      {"a planned tour starts inactive", TourState::Inactive, false, Game::VehicleType::Heavy, 13, 80.0f, 0, 1, now, -1,
       true, 1, 0, none, 0.1f},
      {"two drivers, a Light vehicle, both orders", TourState::Inactive, true, Game::VehicleType::Light, 2, 120.0f, 3,
       0, now, -1, true, 2, 0, none, 0.25f},
      {"a running tour keeps its driver at the wheel", TourState::Active, true, Game::VehicleType::Medium, 7, 80.0f, 1,
       1, now, -1, true, 2, 1, none, 0.1f},
      {"the wheel stays with the only driver", TourState::Active, false, Game::VehicleType::Heavy, 13, 80.0f, 0, 1, now,
       -1, true, 1, 0, none, 0.1f},
      {"a rest goes on to its end", TourState::Paused, false, Game::VehicleType::Heavy, 13, 80.0f, 0, 0, now + Hour, -1,
       true, 1, 0, Hour, 0.1f},
      {"a rest already over ends now", TourState::Paused, false, Game::VehicleType::Heavy, 13, 80.0f, 0, 0,
       now + (-Hour), -1, true, 1, 0, F::TimeSpan(), 0.1f},
      {"a queued repair adds its time", TourState::AccidentMinor, false, Game::VehicleType::Heavy, 13, 80.0f, 0, 0,
       now + Hour, TourState::Servicing, true, 1, 0, F::TimeSpan(0, 4, 0, 0), 0.1f},
      {"without the queued state, only the accident", TourState::AccidentMinor, false, Game::VehicleType::Heavy, 13,
       80.0f, 0, 0, now + Hour, TourState::Servicing, false, 1, 0, Hour, 0.1f},
  };
  // Rested drivers at now, in the rows of a tour already under way.
  using TestSupport::HeadlessTest;
  auto driver = [&] {
    return HeadlessTest::AddRow(TableId::StaffHired, [&](const TableRow& row) {
      // DayStart at now makes both drivers rested at now. HiredUntil without end keeps them
      // employed through the tour.
      row.SetDateTime(Attr::DayStart, now);
      row.SetDateTime(Attr::HiredUntil, F::DateTime::MaxValue);
    });
  };
  const int first = driver();
  const int second = driver();
  for (const auto& c : cases)
  {
    SCOPED_TRACE(c.what);
    const int vehicle = HeadlessTest::AddRow(TableId::VehiclesFleet, [&](const TableRow& row) {
      row.SetString(Attr::VehicleType, Game::VehicleType::ToString(c.type));
      row.SetInt(Attr::TypeId, c.typeId);
      // ConnectionId -1 leaves the vehicle with no connection.
      row.SetInt(Attr::ConnectionId, -1);
    });
    const int tour = HeadlessTest::AddRow(TableId::Instance, [&](const TableRow& row) {
      row.SetInt(Attr::VehicleId, vehicle);
      row.SetInt(Attr::TourState, c.state);
      row.SetString(Attr::Route, Trip("Berlin", "Hamburg").Encode());
      row.SetDateTime(Attr::DateFrom, now);
      row.SetDateTime(Attr::DateUntil, At(5, 8, 0));
      // The first driver is bound alone or with the second, from now to Wednesday 00:00.
      row.SetString(Attr::DriverBinding,
                    TimedIdList<Id2>::Binding(first, c.secondDriver ? second : -1, now, At(5, 8, 0)).Encode());
      row.SetInt(Attr::DriverAssignment, c.orders);
      row.SetInt(Attr::CurrentDriver, c.currentDriver);
      row.SetDateTime(Attr::WaitUntil, c.waitUntil);
      row.SetInt(Attr::NextState, c.nextState);
      row.SetFloat(Attr::NextDuration, 3.0f);
    });

    TourStepper stepper;
    // The last argument decides whether the queued NextState and its duration are set up too.
    Game::Instance(tour).InitStepper(stepper, now, c.withNextState);
    EXPECT_EQ(stepper.State(), c.state);
    EXPECT_EQ(stepper.Now(), now);
    EXPECT_EQ(stepper.NumDrivers(), c.numDrivers);
    EXPECT_EQ(stepper.CurrentDriver(), c.atTheWheel);
    EXPECT_EQ(stepper.Until(), c.left == none ? F::DateTime::MaxValue : now + c.left);
    EXPECT_EQ(stepper.Speed(), c.speed);
    EXPECT_EQ(stepper.SpeedingBonus(), c.bonus);
    EXPECT_EQ(stepper.IsSpeeding(), (c.orders & 1) != 0);
    EXPECT_EQ(stepper.IgnoresDrivingTime(), (c.orders & 2) != 0);
    EXPECT_EQ(stepper.Route().Size(), 2);
  }
}

TEST_F(TourStepperTest, TimedStatesSetFromOutsideRunOut)
{
  const F::DateTime start = At(5, 6, 8);
  const DrivingTime driver = Rested(start);
  TourStepper stepper;
  stepper.Start(1, Trip("Berlin", "Hamburg"), 80.0f, 0.1f, &driver, start);
  // A servicing state of three hours is set from outside, before any driving.
  stepper.SetState(TourState::Servicing, F::TimeSpan(0, 3, 0, 0));
  F::TimeSpan dt(0, 2, 0, 0);
  // After two hours the state is still servicing, with one hour left.
  EXPECT_EQ(stepper.Step(dt, false), TourState::Servicing);
  EXPECT_EQ(stepper.Until() - stepper.Now(), Hour);
  dt = Hour;
  // With stopOnChange the step stops exactly when servicing ends, at three hours.
  EXPECT_EQ(stepper.Step(dt, true), TourState::Active);
  EXPECT_EQ(stepper.Now(), start + F::TimeSpan(0, 3, 0, 0));
  // The vehicle did not move while servicing.
  EXPECT_EQ(stepper.SegmentPosition(), 0);
}

TEST_F(TourStepperTest, StopIndicesAndTheEndOfATour)
{
  const F::DateTime start = At(5, 6, 8);
  const DrivingTime driver = Rested(start);
  TourStepper stepper;
  // Only start and end in one town: the next stop is index 1.
  stepper.Start(1, InTown({}, -1, true), 80.0f, 0.1f, &driver, start);
  EXPECT_EQ(stepper.NextStopIndex(), 1);
  EXPECT_FALSE(stepper.IsFinished());
  F::TimeSpan dt = F::TimeSpan::MaxValue;
  // One step with the longest span drives the 5000 m and finishes the tour.
  EXPECT_EQ(stepper.Step(dt, false), TourState::AtFinalStation);
  EXPECT_TRUE(stepper.IsFinished());
  // A finished tour has no next stop index, yet NextStop reports true.
  EXPECT_EQ(stepper.NextStopIndex(), -1);
  EXPECT_TRUE(stepper.NextStop(nullptr, nullptr));

  TourStepper aborted;
  aborted.Start(1, Trip("Berlin", "Hamburg"), 80.0f, 0.1f, &driver, start);
  // Aborting from outside finishes the tour at once.
  aborted.SetState(TourState::Aborted, F::TimeSpan::MaxValue);
  EXPECT_TRUE(aborted.IsFinished());
  dt = Hour;
  EXPECT_EQ(aborted.Step(dt, false), TourState::Aborted);
  // Stepping an aborted tour does not move its clock.
  EXPECT_EQ(aborted.Now(), start);
}

TEST_F(TourStepperTest, RestingEndsAPauseAndExhaustingForcesOne)
{
  const F::DateTime start = At(5, 6, 8);
  const DrivingTime driver = Rested(start);
  TourStepper stepper;
  stepper.Start(1, Trip("Hamburg", "München"), 80.0f, 0.1f, &driver, start);
  // With the drivers exhausted, the first change after driving off is a pause to the next week's
  // end.
  stepper.ExhaustDrivers();
  std::vector<Change> changes = Changes(stepper, 2);
  ASSERT_EQ(changes.size(), 2u);
  EXPECT_EQ(changes[1].state, TourState::Paused);
  EXPECT_EQ(changes[1].until, DrivingTime::NextWeekEnd(start));
  // Resting the drivers ends the pause, clears the wait and zeroes the day time.
  stepper.RestDrivers();
  EXPECT_EQ(stepper.State(), TourState::Active);
  EXPECT_EQ(stepper.Until(), F::DateTime::MaxValue);
  EXPECT_EQ(stepper.DriverTime(0).DayTime(), F::TimeSpan());

  stepper.SetState(TourState::Paused, Hour);
  // Ignoring the rules ends a pause already set, so the state turns back to Active.
  stepper.SetIgnoreDrivingTime(true);
  EXPECT_EQ(stepper.State(), TourState::Active);
}

TEST_F(TourStepperTest, AnUnknownStateEndsTheStepLoop)
{
  TestSupport::FakeConsole console;
  const F::DateTime start = At(5, 6, 8);
  const DrivingTime driver = Rested(start);
  TourStepper stepper;
  stepper.Start(1, Trip("Berlin", "Hamburg"), 80.0f, 0.1f, &driver, start);
  // Count lies past the known states, so Step cannot handle it.
  stepper.SetState(TourState::Count, F::TimeSpan::MaxValue);
  F::TimeSpan dt = Hour;
  // The step returns the state unchanged, uses none of dt and leaves the clock where it was.
  EXPECT_EQ(stepper.Step(dt, false), TourState::Count);
  EXPECT_EQ(dt, Hour);
  EXPECT_EQ(stepper.Now(), start);
  F::DateTime end;
  // Run stops on the same state, so the end is the start.
  stepper.Run(&end, nullptr, nullptr, nullptr);
  EXPECT_EQ(end, start);
  int reports = 0;
  for (const std::string& seen : console.seen)
    reports += seen == "warning:TourStepper::Step - invalid state\n" ? 1 : 0;
  // The warning is expected twice: once for the direct Step and once during Run.
  EXPECT_EQ(reports, 2);
}
} // namespace
