// A planned tour runs once its departure has come: it loads, drives, delivers, comes back and
// ends with its costs booked; it needs no map view, it goes on from its row after a pause, and
// no speed, frame length, order of frames or jump of the wall clock leaves it behind the game's
// clock.
#include "framework/time/timer.h"
#include "game/gameplay/activeinstancetest.h"
#include "game/gameplay/messagekind.h"
#include "game/localization/stringid.h"
#include "support/fakeconsole.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

namespace
{
using TestSupport::RunningTourTest;
using RunningTour = RunningTourTest;
using Game::TourState;

/// How fast the game runs: a speed at the game's own factor, or the very fast speed at a set one.
struct Pace
{
  const char* name;
  Game::Manager::Speed speed;
  /// 0 for the game's own factor of the speed.
  int factor;
};

/// Every running tour stands within the game minute that the clock has not yet handed to the
/// tours.
void ExpectToursKeepUp(const Game::Manager& manager, const std::string& where)
{
  for (int id : manager.ActiveInstanceIds())
  {
    const Game::ActiveInstance::Data* data = manager.GetActiveInstanceData(id);
    if (data->stepper.IsFinished())
      continue;
    EXPECT_LT(manager.Now() - data->stepper.Now(), F::TimeSpan(0, 0, 1, 0)) << "tour " << id << " after " << where;
  }
}

TEST_F(RunningTour, StartsAtItsDepartureLoadsDeliversAndEndsWithItsCostsBooked)
{
  const MadeTour tour = MakeTour();
  const F::DateTime departure = TourRow(tour.id).GetDateTime(Attr::DateFrom);
  const float estimated = Game::Instance(tour.id).EstimatedCosts();
  std::vector<int> states;
  float payedCosts = 0.0f;
  F::DateTime lastSeen;
  ASSERT_TRUE(RunUntil([&] {
    if (!TourExists(tour.id))
      return true;
    const int state = TourState(tour.id);
    if (states.empty() || states.back() != state)
      states.push_back(state);
    if (Manager().GetActiveInstanceData(tour.id) != nullptr && Now() < departure)
      ADD_FAILURE() << "started before its departure";
    payedCosts = TourRow(tour.id).GetFloat(Attr::PayedCosts);
    lastSeen = Now();
    return false;
  }));

  ASSERT_FALSE(states.empty());
  EXPECT_EQ(states.front(), TourState::Inactive);
  const auto load = std::find(states.begin(), states.end(), TourState::Load);
  const auto unload = std::find(states.begin(), states.end(), TourState::Unload);
  EXPECT_NE(load, states.end());
  EXPECT_NE(unload, states.end());
  EXPECT_LT(load, unload);
  EXPECT_NE(std::find(states.begin(), states.end(), TourState::Active), states.end());
  EXPECT_EQ(Manager().GetActiveInstanceData(tour.id), nullptr);

  // The job was delivered and left the current jobs.
  EXPECT_FALSE(TramixDb::Instance()->HasRow(TableId::JobsCurrent, tour.jobId));
  EXPECT_FALSE(TransfersOf("AccJobPayment").empty());

  // The fuel and distance costs collected at the stops are booked a day after the end.
  const std::vector<Transfer> fuel = TransfersOf("AccFuel");
  ASSERT_EQ(fuel.size(), 1u);
  // The last leg's costs are collected at the final arrival, the end of the tour; the whole
  // comes near the planning's estimate, which assumes a middle fuel price.
  EXPECT_GT(payedCosts, 0.0f);
  EXPECT_LT(fuel[0].amount, -payedCosts);
  EXPECT_NEAR(-fuel[0].amount, estimated, estimated * 0.1f);
  EXPECT_GE(fuel[0].date, lastSeen + F::TimeSpan(1, 0, 0, 0));
  EXPECT_LT(fuel[0].date, lastSeen + F::TimeSpan(2, 0, 0, 0));

  // The driver's driving time stayed on his row.
  EXPECT_GT(TramixDb::Instance()->GetTableRow(TableId::StaffHired, tour.drivers[0]).GetFloat(Attr::DrivingHoursDay),
            0.0f);
}

TEST_F(RunningTour, RunsWithoutAMapViewOnItsOwnTour)
{
  ASSERT_EQ(Game::Map::Instance()->View(), nullptr);
  const MadeTour tour = MakeTour();
  ASSERT_TRUE(RunToOpenRoad(tour.id));
  const Game::ActiveInstance::Data* data = Manager().GetActiveInstanceData(tour.id);
  ASSERT_NE(data, nullptr);
  ASSERT_TRUE(data->tour.IsValid());
  EXPECT_TRUE(data->tour->CurrentPosition().IsValid());
  EXPECT_NEAR(data->tour->Metres(), data->stepper.DistanceDriven(), 1000);
}

TEST_F(RunningTour, StoreWritesTheRemainingWayIntoTheRow)
{
  const MadeTour tour = MakeTour();
  ASSERT_TRUE(RunToOpenRoad(tour.id));
  Game::ActiveInstance running(tour.id, true);
  const StopList remaining = StopList::Decode(TourRow(tour.id).GetString(Attr::Route));
  ASSERT_EQ(remaining.Size(), 3);
  EXPECT_EQ(remaining[0].type, StopType::Unknown);
  EXPECT_EQ(remaining[0].pos, MapPosition::Decode(TourRow(tour.id).GetString(Attr::RoutePos)));
  EXPECT_EQ(remaining[1].type, StopType::Delivery);
  EXPECT_EQ(remaining[2].type, StopType::End);
  EXPECT_GT(TourRow(tour.id).GetFloat(Attr::KmDriven), 15.0f);
  EXPECT_EQ(running.CurrentStop().id, -1);
}

TEST_F(RunningTour, APausedTourGoesOnFromItsRow)
{
  const MadeTour tour = MakeTour();
  ASSERT_TRUE(RunToOpenRoad(tour.id));
  const float km = TourRow(tour.id).GetFloat(Attr::KmDriven);
  Manager().Pause();
  EXPECT_TRUE(Manager().GetActiveInstanceData(tour.id)->suspended);
  Manager().Resume();
  EXPECT_FALSE(Manager().GetActiveInstanceData(tour.id)->suspended);
  game->RunAtFactor(600);
  for (int i = 0; i < 30; ++i)
    game->Frame();
  EXPECT_GT(TourRow(tour.id).GetFloat(Attr::KmDriven), km);
  EXPECT_EQ(TourState(tour.id), TourState::Active);
}

TEST_F(RunningTour, APauseRebuildsTheTourOnlyWhenItsNumberOfStopsChanged)
{
  const MadeTour tour = MakeTour();
  ASSERT_TRUE(RunToOpenRoad(tour.id));
  // The first pause stores the way still ahead, one stop shorter than the planned route.
  Manager().Pause();
  Manager().Resume();
  game->RunAtFactor(600);
  for (int i = 0; i < 10; ++i)
    game->Frame();
  const Game::ActiveInstance::Data* data = Manager().GetActiveInstanceData(tour.id);
  ASSERT_NE(data, nullptr);
  ASSERT_EQ(TourState(tour.id), TourState::Active);
  const int driven = data->stepper.DistanceDriven();
  ASSERT_GT(driven, 0);

  Manager().Pause();
  Manager().Resume();
  EXPECT_EQ(data->stepper.DistanceDriven(), driven) << "the same stops: the stepper goes on as it was";
}

TEST_F(RunningTour, AVehicleSoldOnItsTourIsSoldWhenTheTourEnds)
{
  const MadeTour tour = MakeTour();
  ASSERT_TRUE(RunToOpenRoad(tour.id));
  Game::Vehicle(tour.vehicle.Id()).Sell();
  ASSERT_TRUE(TramixDb::Instance()->HasRow(TableId::VehiclesFleet, tour.vehicle.Id()));
  ASSERT_TRUE(RunUntil([&] { return !TourExists(tour.id); }));
  EXPECT_FALSE(TramixDb::Instance()->HasRow(TableId::VehiclesFleet, tour.vehicle.Id()));
}

TEST_F(RunningTour, ALateStartIsReportedAndTheTourStartsAnyway)
{
  for (bool console : {false, true})
  {
    SCOPED_TRACE(console ? "with a console" : "without a console");
    std::unique_ptr<TestSupport::FakeConsole> fake;
    if (console)
      fake = std::make_unique<TestSupport::FakeConsole>();
    const MadeTour tour = MakeTour();
    {
      // The departure lies two hours back, as after a long pause of the minute work.
      TramixDb::Transaction transaction;
      TourRow(tour.id).SetDateTime(Attr::DateFrom, Now() + F::TimeSpan(0, -2, 0, 0));
    }
    game->RunAtFactor(600);
    game->Frame();
    EXPECT_NE(Manager().GetActiveInstanceData(tour.id), nullptr);
    if (fake)
    {
      const bool reported = std::any_of(fake->seen.begin(), fake->seen.end(), [](const std::string& line) {
        return line.rfind("error:", 0) == 0 && line.find("forgotten instance") != std::string::npos;
      });
      EXPECT_TRUE(reported);
    }
  }
}

TEST_F(RunningTour, ConditionFourWhileDrivingIsADisastrousAccident)
{
  TourSetup setup;
  setup.condition = 3;
  const MadeTour tour = MakeTour(setup);
  {
    // 100 km before the vehicle wears out completely.
    TramixDb::Transaction transaction;
    const TableRow row = FleetRow(tour.vehicle);
    row.SetFloat(Attr::Mileage, 60000.0f);
    row.SetFloat(Attr::MileageService, 10100.0f);
  }
  ASSERT_TRUE(RunUntil([&] { return !LastMessage(Game::MessageKind::AccidentDisastrous).IsEmpty(); }));
  const DataUtil::Params accident = LastMessage(Game::MessageKind::AccidentDisastrous);
  EXPECT_EQ(Param(accident, "total_loss"), "1");
  EXPECT_EQ(FleetRow(tour.vehicle).GetInt(Attr::Condition), Game::Condition::Irreparable);
  // The wreck is gone once the tour has ended.
  ASSERT_TRUE(RunUntil([&] { return !TourExists(tour.id); }));
  EXPECT_FALSE(TramixDb::Instance()->HasRow(TableId::VehiclesFleet, tour.vehicle.Id()));
  EXPECT_FALSE(TransfersOf("AccInsurancePayment").empty());
}
TEST_F(RunningTour, ACrewThatRestsRightAfterLoadingLeavesThePickupOnce)
{
  TestSupport::FakeConsole console;
  const MadeTour tour = MakeTour();
  ASSERT_TRUE(RunUntil([&] { return TourState(tour.id) == TourState::Load; }));
  // The crew's day and week run out during the loading: the vehicle rests at the pickup and
  // sets off from it after the weekly rest.
  SetDebug(tour.id, 2);
  ASSERT_TRUE(RunUntil([&] { return TourState(tour.id) == TourState::Paused; }));
  EXPECT_EQ(Game::Job(tour.jobId).State(), Game::JobState::Loaded);
  SetDebug(tour.id, 0);
  ASSERT_TRUE(RunUntil([&] { return !TourExists(tour.id); }, F::TimeSpan(9, 0, 0, 0)));
  EXPECT_FALSE(TramixDb::Instance()->HasRow(TableId::JobsCurrent, tour.jobId));
  for (const std::string& line : console.seen)
  {
    if (line.rfind("error:", 0) == 0)
      ADD_FAILURE() << line;
  }
}
TEST_F(RunningTour, ACrewThatRestsRightAfterDeliveringStoresTheStopOnlyAsAPlace)
{
  const MadeTour tour = MakeTour();
  ASSERT_TRUE(RunToRestAfterDelivery(tour.id));
  ASSERT_FALSE(TramixDb::Instance()->HasRow(TableId::JobsCurrent, tour.jobId));
  Manager().Pause();
  const StopList route = StopList::Decode(TourRow(tour.id).GetString(Attr::Route));
  ASSERT_EQ(route.Size(), 2);
  EXPECT_EQ(route[0].pos, MapPosition(hamburg));
  EXPECT_EQ(route[0].type, StopType::Unknown) << "the delivery is done";
  EXPECT_EQ(route[0].id, -1) << "the delivered job is gone";
  EXPECT_EQ(route[1].type, StopType::End);
  Manager().Resume();
  ASSERT_TRUE(RunUntil([&] { return !TourExists(tour.id); }, F::TimeSpan(9, 0, 0, 0)));
  EXPECT_EQ(TransfersOf("AccJobPayment").size(), 1u);
}
TEST_F(RunningTour, AWayLeftWithinItsHomeTownStoresTheTownAsItsPlace)
{
  const MadeTour tour = MakeTour();
  ASSERT_TRUE(RunUntil([&] {
    return !TramixDb::Instance()->HasRow(TableId::JobsCurrent, tour.jobId) && RunToOpenRoad(tour.id);
  }));
  // A save in the last metres home, where the map already puts the vehicle at its home town
  // while it still drives through the town, stores the way left as two stops in one place.
  Manager().Pause();
  StopList home;
  home.Add(MapPosition(berlin), StopType::Unknown, -1);
  home.Add(MapPosition(berlin), StopType::End, -1);
  {
    TramixDb::Transaction transaction;
    TourRow(tour.id).SetString(Attr::Route, home.Encode());
    TourRow(tour.id).SetString(Attr::RoutePos, MapPosition(berlin).Encode());
  }
  // The game goes on from the row, and a pause stores its place again.
  Manager().Resume();
  Manager().Pause();
  EXPECT_EQ(MapPosition::Decode(TourRow(tour.id).GetString(Attr::RoutePos)), MapPosition(berlin));
  EXPECT_EQ(StopList::Decode(TourRow(tour.id).GetString(Attr::Route))[0].pos, MapPosition(berlin));
  Manager().Resume();
  ASSERT_TRUE(RunUntil([&] { return !TourExists(tour.id); }));
}
TEST_F(RunningTour, ATourLeftWithoutACrewInTheWorkshopEndsAndLeavesItsCargoForAnotherTour)
{
  TestSupport::FakeConsole console;
  TourSetup setup;
  setup.condition = 3;
  const MadeTour tour = MakeTour(setup);
  ASSERT_TRUE(RunToOpenRoad(tour.id));
  // The police send the worn truck to the workshop for days; meanwhile its crew is taken off.
  SetDebug(tour.id, 4);
  ASSERT_TRUE(RunUntil([&] { return TourState(tour.id) == TourState::Servicing; }));
  {
    TramixDb::Transaction transaction;
    TourRow(tour.id).SetString(Attr::DriverBinding, F::String());
  }
  ASSERT_TRUE(RunUntil([&] { return !TourExists(tour.id); }, F::TimeSpan(6, 0, 0, 0)));
  const Game::Job job(tour.jobId);
  EXPECT_EQ(job.State(), Game::JobState::ScheduledTransfer);
  EXPECT_EQ(job.InstanceId(), -1);
  EXPECT_TRUE(job.Position().IsValid());
  for (const std::string& line : console.seen)
  {
    if (line.rfind("error:", 0) == 0)
      ADD_FAILURE() << line;
  }
}
TEST_F(RunningTour, IsUnderWayFromTheMinuteItStartsSoThatASaleThenWaitsForItsEnd)
{
  const MadeTour tour = MakeTour();
  ASSERT_TRUE(RunUntil([&] { return Manager().GetActiveInstanceData(tour.id) != nullptr; }));
  EXPECT_NE(TourState(tour.id), TourState::Inactive);
  // Sold in the very minute of the start (the game paused there), the truck finishes its tour.
  Manager().Pause();
  Game::Vehicle(tour.vehicle.Id()).Sell();
  ASSERT_TRUE(TourExists(tour.id));
  ASSERT_TRUE(RunUntil([&] { return !TourExists(tour.id); }));
  EXPECT_FALSE(TramixDb::Instance()->HasRow(TableId::JobsCurrent, tour.jobId));
  EXPECT_FALSE(TramixDb::Instance()->HasRow(TableId::VehiclesFleet, tour.vehicle.Id()));
}

TEST_F(RunningTour, KeepsUpWithTheClockAtEverySpeedAndFrameLength)
{
  const Pace paces[] = {{"normal", Game::Manager::SpeedNormal, 0},
                        {"fast", Game::Manager::SpeedFast, 0},
                        {"very fast", Game::Manager::SpeedVeryFast, 0},
                        {"fastest", Game::Manager::SpeedVeryFast, Game::Manager::MaxSpeedFactor}};
  const std::pair<const char*, F::TimeSpan> lengths[] = {
    {"0.1 ms", F::TimeSpan(F::TimeSpan::TicksPerMillisecond / 10)},
    {"100 ms", F::TimeSpan(100 * F::TimeSpan::TicksPerMillisecond)},
    {"2000 ms", F::TimeSpan(2000 * F::TimeSpan::TicksPerMillisecond)}};
  struct Kind
  {
    const Pace* pace;
    const char* length;
    F::TimeSpan realTime;
  };
  std::vector<Kind> kinds;
  for (const Pace& pace : paces)
  {
    for (const auto& [name, realTime] : lengths)
      kinds.push_back({&pace, name, realTime});
  }
  const auto frame = [&](const Kind& kind) {
    if (kind.pace->factor != 0)
      game->RunAtFactor(kind.pace->factor);
    else
    {
      game->RestoreSpeedFactor();
      Manager().SetSpeed(kind.pace->speed);
    }
    game->Frame(kind.realTime);
    ExpectToursKeepUp(Manager(), std::string(kind.pace->name) + ", " + kind.length);
  };

  std::vector<int> tours;
  for (int i = 0; i < 3; ++i)
  {
    TourSetup setup;
    setup.numDrivers = 1 + i % 2;
    setup.departIn = F::TimeSpan(0, 0, 10 * i, 0);
    tours.push_back(MakeTour(setup).id);
  }
  // Every kind of frame follows every other, so that what one frame leaves of a game minute
  // meets every step the next can make; between the pairs tours are added, and the game is
  // paused and resumed.
  int pairs = 0;
  int mostRunning = 0;
  for (const Kind& before : kinds)
  {
    for (const Kind& after : kinds)
    {
      frame(before);
      frame(after);
      mostRunning = std::max(mostRunning, Manager().ActiveInstanceIds().Size());
      ++pairs;
      if (pairs % 12 == 0)
        tours.push_back(MakeTour().id);
      if (pairs % 5 == 0)
      {
        Manager().Pause();
        Manager().Resume();
        ExpectToursKeepUp(Manager(), "a pause");
      }
    }
  }
  EXPECT_GE(mostRunning, 3);
  EXPECT_FALSE(TourExists(tours[0])) << "the first tour ran to its end";
}

TEST_F(RunningTour, AWallClockSetBackOrForwardNeitherEndsTheGameNorLeavesATourBehind)
{
  // The frame timer hands the game its reading as the game shell's does, here over a wall clock
  // that is set back and forward while tours run at the very fast speed (the game's own 1200
  // game seconds per real second): a jump is at most one ordinary frame, and then the game and
  // its tours go on as before.
  static std::int64_t wallClock = 634765000000000000;
  const std::int64_t ms = F::TimeSpan::TicksPerMillisecond;
  const std::int64_t hour = 3600000 * ms;
  F::Time::Timer timer([] { return wallClock; });
  timer.Start();
  const std::int64_t origin = game->Host().frameTicks;
  const auto frame = [&](std::int64_t jump) {
    wallClock += jump;
    timer.Update();
    EXPECT_GE(origin + timer.GetLastUpdate(), game->Host().frameTicks) << "the frame timer never decreases";
    game->Host().frameTicks = origin + timer.GetLastUpdate();
    Manager().Update();
  };
  MakeTour();
  TourSetup later;
  later.departIn = F::TimeSpan(0, 0, 40, 0);
  MakeTour(later);
  Manager().SetSpeed(Game::Manager::SpeedVeryFast);
  for (int frames = 0; frames < 100 && Manager().ActiveInstanceIds().Size() < 2; ++frames)
    frame(100 * ms);
  ASSERT_EQ(Manager().ActiveInstanceIds().Size(), 2);

  const struct
  {
    const char* what;
    std::int64_t jump;
    F::TimeSpan game;
  } jumps[] = {
    {"back by 2 s", -2000 * ms, F::TimeSpan()},
    {"back by 3 hours", -3 * hour, F::TimeSpan()},
    {"forward by 3 hours", 3 * hour, F::TimeSpan(0, 0, 2, 0)},
  };
  for (const auto& jump : jumps)
  {
    F::DateTime before = Now();
    frame(jump.jump);
    EXPECT_EQ(Now() - before, jump.game) << jump.what;
    ExpectToursKeepUp(Manager(), jump.what);
    for (int i = 0; i < 10; ++i)
    {
      before = Now();
      frame(100 * ms);
      EXPECT_EQ(Now() - before, F::TimeSpan(0, 0, 2, 0)) << "a frame after " << jump.what;
      ExpectToursKeepUp(Manager(), std::string("a frame after ") + jump.what);
    }
  }
  EXPECT_EQ(Manager().ActiveInstanceIds().Size(), 2);
}

TEST_F(RunningTour, AFrameEndingJustPastMidnightLeavesNoTourBehind)
{
  TourSetup late;
  late.departIn = F::TimeSpan(0, 14, 0, 0);
  MakeTour();
  MakeTour(late);
  // Half a game minute a frame up to 23:00:30; then the fastest frame ends half a minute past
  // midnight, and the next one follows.
  game->RunAtFactor(300);
  const F::DateTime evening = At(2013, 5, 6, 23, 0, 30);
  game->AdvanceTo(evening);
  ASSERT_EQ(Now(), evening);
  ASSERT_GE(Manager().ActiveInstanceIds().Size(), 1);
  game->RunAtFactor(Game::Manager::MaxSpeedFactor);
  game->Frame();
  ASSERT_EQ(Now().Date(), At(2013, 5, 7, 0));
  ExpectToursKeepUp(Manager(), "the frame past midnight");
  game->Frame();
  ExpectToursKeepUp(Manager(), "the frame after it");
}
} // namespace
