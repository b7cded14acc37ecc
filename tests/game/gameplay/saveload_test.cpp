// A game saved and loaded again holds the same tables and goes on the same way.
#include "game/db/liverows.h"
#include "game/gameplay/activeinstancetest.h"
#include "game/gameplay/generator.h"
#include "game/gameplay/headlesstest.h"
#include "game/localization/stringid.h"
#include "headless/gamefingerprint.h"
#include "support/fakeconsole.h"

#include <algorithm>
#include <vector>

namespace
{
using TestSupport::HeadlessTest;
using SaveAndLoad = HeadlessTest;
using SaveAndLoadRunningTours = TestSupport::RunningTourTest;

std::vector<std::string> Table(TableId table)
{
  // Rows are turned into strings, so two tables compare with == and a failure shows the rows that
  // differ.
  return Headless::GameFingerprint::Rows(TramixDb::Instance()->Data(table)->Values());
}

std::vector<std::string> StatisticRows()
{
  std::vector<std::string> rows;
  for (int period : {0, 1})
  {
    F::Ptr<F::Db::Dataset> query;
    // Both periods are queried from the earliest time with an empty span; the rows of period 0
    // come before those of period 1.
    TramixDb::Instance()->QueryStatistic(period, F::DateTime::MinValue, F::TimeSpan(), query);
    for (const std::string& row : Headless::GameFingerprint::Rows(query->Values()))
      rows.push_back(row);
  }
  return rows;
}

struct Snapshot
{
  std::vector<std::string> globals, company, transfers, statistics, installments;
  // Id and amount of each queued transfer in queue order; their due dates are not compared.
  std::vector<std::pair<int, float>> queue;
  // The game clock, so a load is checked to resume at the time of the save.
  F::DateTime now;

  static Snapshot Take(Game::Manager& manager)
  {
    Snapshot s;
    s.globals = Table(TableId::Globals);
    s.company = Table(TableId::Company);
    s.transfers = Table(TableId::CashTransfers);
    s.statistics = StatisticRows();
    s.installments = Table(TableId::Installments);
    for (const Game::CashTransfer& t : manager.QueuedCashTransfers())
      s.queue.emplace_back(t.id, t.amount);
    s.now = manager.Now();
    return s;
  }
};

void ExpectSame(const Snapshot& a, const Snapshot& b)
{
  // Each field is compared on its own, so a failure names the table that differs.
  EXPECT_EQ(a.globals, b.globals);
  EXPECT_EQ(a.company, b.company);
  EXPECT_EQ(a.transfers, b.transfers);
  EXPECT_EQ(a.statistics, b.statistics);
  EXPECT_EQ(a.installments, b.installments);
  EXPECT_EQ(a.queue, b.queue);
  EXPECT_EQ(a.now, b.now);
}

TEST_F(SaveAndLoad, ALoadedGameHoldsTheSameTablesAndGoesOnTheSameWay)
{
  // The speed factor is set before the 40 days, and the loaded game is given the same factor
  // before it runs.
  game->RunAtFactor(35999);
  for (int day = 0; day < 40; ++day)
  {
    // For example, day 5 queues 255 due in 3 + 5 % 4 = 4 days and 2 hours, so some payments are
    // still queued at the save.
    Manager().QueueCashTransfer(250.0f + day, AccJobPayment, {}, Manager().Now() + F::TimeSpan(3 + day % 4, 2, 0, 0));
    // A fuel cost without a date is queued each day alongside the dated payment.
    Manager().QueueCashTransfer(-40.0f, AccFuel);
    game->AdvanceDays(1);
  }
  // An installment row is added so that the installment table is not empty at the save.
  AddRow(TableId::Installments, [](const TableRow& row) {
    row.SetDateTime(Attr::StartDate, F::DateTime(2013, 7, 1));
    row.SetInt(Attr::Period, 24);
    row.SetFloat(Attr::Figure, 920.0f);
  });
  ASSERT_TRUE(game->Save(Uri("game.sav")));
  // The snapshot is taken right after the save and before the clock moves on.
  const Snapshot saved = Snapshot::Take(Manager());
  game->AdvanceDays(20);
  const Snapshot ran = Snapshot::Take(Manager());
  // The first game is destroyed before the second one loads, so the loaded state comes only from
  // the file.
  game.reset();

  game = std::make_unique<Headless::HeadlessGame>(options);
  ASSERT_TRUE(game->LoadGame(Uri("game.sav")));
  ExpectSame(saved, Snapshot::Take(Manager()));
  game->RunAtFactor(35999);
  game->AdvanceDays(20);
  const Snapshot loadedRan = Snapshot::Take(Manager());
  // After the 20 further days only company, statistics and transfers are compared with the unsaved
  // run.
  EXPECT_EQ(loadedRan.company, ran.company);
  EXPECT_EQ(loadedRan.statistics, ran.statistics);
  EXPECT_EQ(loadedRan.transfers, ran.transfers);
}
/// The tables that running tours change.
struct TourTables
{
  // Each field holds the rows of one table as strings.
  std::vector<std::string> instances, currentJobs, doneJobs, staff, fleet, messages, company, transfers;

  static TourTables Take()
  {
    TourTables t;
    t.instances = Table(TableId::Instance);
    t.currentJobs = Table(TableId::JobsCurrent);
    t.doneJobs = Table(TableId::JobsDone);
    t.staff = Table(TableId::StaffHired);
    t.fleet = Table(TableId::VehiclesFleet);
    t.messages = Table(TableId::Messages);
    t.company = Table(TableId::Company);
    t.transfers = Table(TableId::CashTransfers);
    return t;
  }
};

void ExpectSame(const TourTables& a, const TourTables& b)
{
  EXPECT_EQ(a.instances, b.instances);
  EXPECT_EQ(a.currentJobs, b.currentJobs);
  EXPECT_EQ(a.doneJobs, b.doneJobs);
  EXPECT_EQ(a.staff, b.staff);
  EXPECT_EQ(a.fleet, b.fleet);
  EXPECT_EQ(a.messages, b.messages);
  EXPECT_EQ(a.company, b.company);
  EXPECT_EQ(a.transfers, b.transfers);
}

/// The tables after the frames from a fixed draw of the random source, read in a pause, which
/// writes the running tours' rows.
TourTables AfterFrames(Headless::HeadlessGame& game, int frames)
{
  // Both games reset the seed to the same value before their frames, so they draw the same random
  // numbers.
  game.Manager().GetGenerator()->random.SetSeed(4711);
  for (int i = 0; i < frames; ++i)
    game.Frame();
  game.Manager().Pause();
  const TourTables tables = TourTables::Take();
  // Resuming after the read lets a further call go on from the same game.
  game.Manager().Resume();
  return tables;
}

TEST_F(SaveAndLoadRunningTours, ToursSavedOnTheRoadGoOnAsTheyWouldHaveWithoutTheSave)
{
  TestSupport::RunningTourSetup second;
  second.numDrivers = 2;
  // The second tour, with two drivers, sets off an hour later, so the save catches two tours at
  // different points of the road.
  second.departIn = F::TimeSpan(0, 1, 0, 0);
  const MadeTour first = MakeTour();
  const MadeTour other = MakeTour(second);
  ASSERT_TRUE(RunToOpenRoad(other.id));
  ASSERT_TRUE(RunToOpenRoad(first.id));
  // What both games do after the save: a police check and a minor accident on the way, the
  // rest of the way, and a pause that writes the tours' rows.
  const auto goOn = [&](int frames) {
    // Each call sets both Debug values again before its frames.
    SetDebug(first.id, 4);
    SetDebug(other.id, 5);
    return AfterFrames(*game, frames);
  };

  ASSERT_TRUE(game->Save(Uri("tours.sav")));
  const TourTables saved = TourTables::Take();
  const TourTables minutesLater = goOn(30);
  const TourTables dayLater = goOn(1440);
  // By the end of the day the first tour's instance row is gone.
  EXPECT_FALSE(TramixDb::Instance()->HasRow(TableId::Instance, first.id));
  game.reset();

  TestSupport::FakeConsole console;
  game = std::make_unique<Headless::HeadlessGame>(options);
  ASSERT_TRUE(game->LoadGame(Uri("tours.sav")));
  ExpectSame(saved, TourTables::Take());
  // Before stepping, the loaded game is set to a speed factor of 600.
  game->RunAtFactor(600);
  ExpectSame(minutesLater, goOn(30));
  ExpectSame(dayLater, goOn(1440));
  // A "forgotten instance" line on the console would mean the load lost track of a tour.
  EXPECT_FALSE(std::any_of(console.seen.begin(), console.seen.end(), [](const std::string& line) {
    return line.find("forgotten instance") != std::string::npos;
  }));
}

TEST_F(SaveAndLoadRunningTours, ToursFirstSteppedOverAnHourAfterTheLoadDriveTheWholeTimeSinceTheSave)
{
  const MadeTour tour = MakeTour();
  ASSERT_TRUE(RunToOpenRoad(tour.id));
  // At the fastest speed, short frames gather less than a game minute, and the full frame after
  // them hands the tours more than an hour at once.
  const auto goOn = [&] {
    Manager().GetGenerator()->random.SetSeed(4711);
    game->RunAtFactor(Game::Manager::MaxSpeedFactor);
    // Ten frames of a tenth of a millisecond each gather less than a game minute.
    for (int i = 0; i < 10; ++i)
      game->Frame(F::TimeSpan(F::TimeSpan::TicksPerMillisecond / 10));
    // Three full frames follow, and at this factor they hand the tours more than an hour at once.
    for (int i = 0; i < 3; ++i)
      game->Frame();
    Manager().Pause();
    return TourTables::Take();
  };

  ASSERT_TRUE(game->Save(Uri("tours.sav")));
  const TourTables later = goOn();
  game.reset();

  game = std::make_unique<Headless::HeadlessGame>(options);
  ASSERT_TRUE(game->LoadGame(Uri("tours.sav")));
  // The load is compared with the unsaved run only once, after the same frames.
  ExpectSame(later, goOn());
}

TEST_F(SaveAndLoadRunningTours, ATourWhoseCrewRestsWhereItJustDeliveredGoesOnAsItWouldHaveWithoutTheSave)
{
  const MadeTour tour = MakeTour();
  ASSERT_TRUE(RunToRestAfterDelivery(tour.id));
  // The crew's weekly rest, the way home and the tour's end: a week of game minutes.
  const auto goOn = [&] { return AfterFrames(*game, 7 * 1440); };

  ASSERT_TRUE(game->Save(Uri("resting.sav")));
  const TourTables saved = TourTables::Take();
  const TourTables later = goOn();
  // After the week the tour's instance row is gone, which shows the tour finished.
  EXPECT_FALSE(TramixDb::Instance()->HasRow(TableId::Instance, tour.id));
  game.reset();

  game = std::make_unique<Headless::HeadlessGame>(options);
  ASSERT_TRUE(game->LoadGame(Uri("resting.sav")));
  ExpectSame(saved, TourTables::Take());
  game->RunAtFactor(600);
  ExpectSame(later, goOn());
}

TEST_F(SaveAndLoadRunningTours, AStaleStopWhereTheCrewRestsIsRepairedAndOneTheTourWouldServeIsRefused)
{
  using Game::TourState;
  /// A stop of the route as the savegame holds it: at the delivery's place or at home, for the
  /// delivered job when it is a pickup or a delivery.
  struct Stop
  {
    bool home;
    StopType::Code type;
  };
  const struct
  {
    const char* what;
    std::vector<Stop> route;
    TourState::Code state;
    bool loads;
  } cases[] = {
    {"the stop left after the delivery, as earlier versions stored it",
     {{false, StopType::Delivery}, {true, StopType::End}}, TourState::Paused, true},
    {"the delivered job's stop while the vehicle still unloads there",
     {{false, StopType::Delivery}, {true, StopType::End}}, TourState::Unload, false},
    {"a stop ahead for the delivered job",
     {{false, StopType::Unknown}, {true, StopType::Delivery}, {true, StopType::End}}, TourState::Paused, false},
  };
  for (const auto& c : cases)
  {
    SCOPED_TRACE(c.what);
    // Each case starts a new game, so no stale route of the case before is carried over.
    game.reset();
    game = std::make_unique<Headless::HeadlessGame>(options);
    ASSERT_TRUE(game->NewGame());
    const MadeTour tour = MakeTour();
    ASSERT_TRUE(RunToRestAfterDelivery(tour.id));
    Manager().Pause();
    {
      TramixDb::Transaction transaction;
      StopList route;
      for (const Stop& stop : c.route)
        route.Add(MapPosition(stop.home ? berlin : hamburg), stop.type,
                  stop.type == StopType::Delivery ? tour.jobId : -1);
      TourRow(tour.id).SetString(Attr::Route, route.Encode());
      // Route and state are written in one transaction while the game is paused, so the save holds
      // both.
      TourRow(tour.id).SetInt(Attr::TourState, c.state);
    }
    ASSERT_TRUE(game->Save(Uri("stale.sav")));
    game.reset();

    TestSupport::FakeConsole console;
    game = std::make_unique<Headless::HeadlessGame>(options);
    // The result is kept and checked after the warning helper is set up, so a refused load can
    // still be looked at through its warnings.
    const bool loaded = game->LoadGame(Uri("stale.sav"));
    const auto warned = [&](const char* text) {
      return std::any_of(console.seen.begin(), console.seen.end(), [text](const std::string& line) {
        // A line matches only if it starts with "warning:" and contains the text somewhere.
        return line.rfind("warning:", 0) == 0 && line.find(text) != std::string::npos;
      });
    };
    ASSERT_EQ(loaded, c.loads);
    if (!c.loads)
    {
      // A refused load must name the job whose stops are at fault.
      EXPECT_TRUE(warned("the route stops for job")) << ::testing::PrintToString(console.seen);
      continue;
    }
    EXPECT_TRUE(warned("repaired")) << ::testing::PrintToString(console.seen);
    const StopList route = StopList::Decode(TourRow(tour.id).GetString(Attr::Route));
    ASSERT_EQ(route.Size(), 2);
    // The repaired route keeps two stops, the first an Unknown stop at hamburg.
    EXPECT_EQ(route[0].type, StopType::Unknown);
    EXPECT_EQ(route[0].pos, MapPosition(hamburg));
    // The repaired tour must reach its end within nine days.
    ASSERT_TRUE(RunUntil([&] { return !TourExists(tour.id); }, F::TimeSpan(9, 0, 0, 0)));
    for (const std::string& line : console.seen)
      EXPECT_NE(line.rfind("error:", 0), 0u) << line;
  }
}
} // namespace
