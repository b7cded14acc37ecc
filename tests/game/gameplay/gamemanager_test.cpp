// Tests of the game manager: the one instance, what a save writes into the game, and the life
// of a game run headless: opening, speeds and pause, saving and loading, ending.
#include "game/db/gamecolumns.h"
#include "game/gameplay/gamemanager.h"
#include "support/fakeconsole.h"
#include "support/tempfolder.h"
#include "headless/headlessgame.h"

#include <filesystem>
#include <gtest/gtest.h>

namespace
{
using Game::Manager;
using Headless::HeadlessGame;

// Every test here needs the built data and skips when there is none. Saves are written into a
// fresh temporary folder.
class HeadlessGameManager : public ::testing::Test
{
protected:
  void SetUp() override
  {
    if (Headless::BuiltData().empty())
      GTEST_SKIP() << "the data build is switched off";
  }

  // A save file URI for a name inside the temporary folder.
  F::Io::URI Uri(const std::string& name) const { return F::Io::URI(F::String::FromUtf8((folder / name).c_str())); }

  TestSupport::TempFolder folder;
};

// Seconds played are whole seconds cut down, not rounded: 59.9 s gives 59, 12 h 5 min 33 s gives
// 43533, and 3 days 1 s gives 259201. The save is checked by ending the game and loading it back.
TEST_F(HeadlessGameManager, SaveWritesGameTimeAndWholeSecondsPlayed)
{
  const struct
  {
    F::TimeSpan played;
    int seconds;
  } cases[] = {
    {F::TimeSpan(), 0},
    {F::TimeSpan(59 * F::TimeSpan::TicksPerSecond + 9 * F::TimeSpan::TicksPerSecond / 10), 59},
    {F::TimeSpan(0, 12, 5, 33), 43533},
    {F::TimeSpan(3, 0, 0, 1), 259201},
  };
  for (const auto& c : cases)
  {
    HeadlessGame game;
    ASSERT_TRUE(game.NewGame());
    // Playing time grows with real time, also while the game is paused.
    game.Frame(c.played);
    // A new game is paused, so the frame moves playing time but not game time; this is the time
    // the save must hold.
    const F::DateTime saved = game.Manager().Now();
    ASSERT_TRUE(game.Save(Uri("played.sav")));
    game.EndGame();
    ASSERT_TRUE(game.LoadGame(Uri("played.sav")));
    const TableRow globals = game.Manager().GlobalsRow();
    EXPECT_EQ(globals.GetInt(Attr::SecondsPlayed), c.seconds) << c.played.Ticks();
    EXPECT_EQ(globals.GetDateTime(Attr::GameTime), saved);
  }
}

// Saving fails both after EndGame and on a manager that never opened a game, and in neither case
// may a file be left behind.
TEST_F(HeadlessGameManager, NoSaveIsWrittenWithoutAnOpenGame)
{
  {
    HeadlessGame game;
    ASSERT_TRUE(game.NewGame());
    game.EndGame();
    EXPECT_FALSE(game.Save(Uri("ended.sav")));
  }
  HeadlessGame game;
  EXPECT_FALSE(game.Save(Uri("nodb.sav"))) << "a manager that opened no game database saves nothing";
  EXPECT_FALSE(std::filesystem::exists(folder / "ended.sav"));
  EXPECT_FALSE(std::filesystem::exists(folder / "nodb.sav"));
}

// Creating a second manager dies on the singleton check. After the game is destroyed no instance
// remains, and asking for one dies too.
TEST_F(HeadlessGameManager, ExactlyOneManagerExists)
{
  {
    HeadlessGame game;
    EXPECT_TRUE(Manager::HasInstance());
    EXPECT_EQ(Manager::Instance(), &game.Manager());
    EXPECT_DEATH(Manager::Create(), "singleton == nullptr");
  }
  EXPECT_FALSE(Manager::HasInstance());
  EXPECT_DEATH(Manager::Instance(), "singleton != nullptr");
}

// Releasing the manager while its game is still open must die on the IsOpen check.
TEST_F(HeadlessGameManager, AnOpenGameIsNeverDestroyed)
{
  EXPECT_DEATH(
    {
      HeadlessGame game;
      if (game.NewGame())
        game.Manager().Release();
    },
    "!this->IsOpen\\(\\)");
}

// The start is 08:00 on the first Monday of the wall clock's month: 6 May 2013, 1 April 2013 and 7
// December 2026. The game starts paused with accounts of 10000 and 1000, and only the newgame
// script runs.
TEST_F(HeadlessGameManager, ANewGameStartsPausedOnTheFirstMondayAtEight)
{
  struct Case
  {
    F::DateTime wallClock;
    F::DateTime start;
  } cases[] = {
    {F::DateTime(2013, 5, 15, 10, 0, 0), F::DateTime(2013, 5, 6, 8, 0, 0)},
    {F::DateTime(2013, 4, 20, 23, 0, 0), F::DateTime(2013, 4, 1, 8, 0, 0)},
    {F::DateTime(2026, 12, 14, 11, 23, 45), F::DateTime(2026, 12, 7, 8, 0, 0)},
  };
  for (const Case& c : cases)
  {
    Headless::Options options;
    options.wallClock = c.wallClock;
    HeadlessGame game(options);
    ASSERT_TRUE(game.NewGame());
    EXPECT_EQ(game.Manager().Now(), c.start);
    EXPECT_EQ(game.Manager().GetSpeed(), Manager::SpeedPaused);
    EXPECT_FLOAT_EQ(game.Manager().GetCompany().Account(), 10000.0f);
    EXPECT_FLOAT_EQ(game.Manager().GetCompany().PrivateAccount(), 1000.0f);
    game.Frame();
    EXPECT_EQ(game.Manager().Now(), c.start) << "paused";
    EXPECT_EQ(game.Host().scripts, std::vector<std::string>{"newgame"});
  }
}

// A second Pause does not overwrite the remembered speed, so Resume brings back Fast. A speed set
// while paused is the one Resume returns to, and Resume on a running game changes nothing. EndGame
// closes the game and runs the endgame script.
TEST_F(HeadlessGameManager, ResumeAndPauseReturnToTheSpeedBeforeThePause)
{
  HeadlessGame game;
  ASSERT_TRUE(game.NewGame());
  Manager& manager = game.Manager();
  manager.Resume();
  EXPECT_EQ(manager.GetSpeed(), Manager::SpeedNormal);
  manager.SetSpeed(Manager::SpeedFast);
  manager.Pause();
  manager.Pause();
  manager.Resume();
  EXPECT_EQ(manager.GetSpeed(), Manager::SpeedFast);
  manager.Pause();
  manager.SetSpeed(Manager::SpeedVeryFast);
  manager.Pause();
  manager.Resume();
  EXPECT_EQ(manager.GetSpeed(), Manager::SpeedVeryFast);
  manager.Resume();
  EXPECT_EQ(manager.GetSpeed(), Manager::SpeedVeryFast) << "Resume while running changes nothing";
  game.EndGame();
  EXPECT_FALSE(manager.IsOpen());
  EXPECT_EQ(game.Host().scripts, (std::vector<std::string>{"newgame", "endgame"}));
}

// Five real seconds are cut to one 100 ms frame, so each speed moves its factor times 0.1 s: 60
// gives 6 s, 300 gives 30 s and 1200 gives 120 s.
TEST_F(HeadlessGameManager, EachSpeedRunsAtItsFactor)
{
  HeadlessGame game;
  ASSERT_TRUE(game.NewGame());
  Manager& manager = game.Manager();
  // The template's factors: 60, 300 and 1200 game seconds per real second.
  const std::pair<int, int> speeds[] = {{Manager::SpeedNormal, 6}, {Manager::SpeedFast, 30}, {Manager::SpeedVeryFast, 120}};
  for (const auto& [speed, seconds] : speeds)
  {
    manager.SetSpeed(speed);
    const F::DateTime before = manager.Now();
    game.Frame(F::TimeSpan(0, 0, 0, 5));
    EXPECT_EQ(manager.Now() - before, F::TimeSpan(0, 0, 0, seconds)) << speed;
  }
}

// A factor above MaxSpeedFactor is held to it, and one frame at that factor stays under a game
// hour. A negative factor stops the game time.
TEST_F(HeadlessGameManager, SpeedFactorsAreHeldBelowAGameHourPerFrame)
{
  HeadlessGame game;
  ASSERT_TRUE(game.NewGame());
  game.RunAtFactor(100000);
  const F::DateTime before = game.Manager().Now();
  game.Frame();
  EXPECT_EQ(game.Manager().Now() - before, F::TimeSpan(Manager::MaxSpeedFactor * HeadlessGame::FrameTime.Ticks()));
  EXPECT_LT(game.Manager().Now() - before, F::TimeSpan(0, 1, 0, 0));
  game.RunAtFactor(-50);
  const F::DateTime stopped = game.Manager().Now();
  game.Frame();
  EXPECT_EQ(game.Manager().Now(), stopped);
}

// RunAtFactor replaces the fastest speed's factor for a while; after RestoreSpeedFactor, the save
// must hold the game's own value. The last check makes sure 500 would have shown as different.
TEST_F(HeadlessGameManager, AGameRunAtOtherFactorsIsSavedWithItsOwnFastestSpeedAgain)
{
  int own = 0;
  {
    HeadlessGame game;
    ASSERT_TRUE(game.NewGame());
    own = game.Manager().GlobalsRow().GetInt(Attr::SpeedVeryFast);
    game.RunAtFactor(Manager::MaxSpeedFactor);
    game.RunAtFactor(500);
    game.RestoreSpeedFactor();
    ASSERT_TRUE(game.Save(Uri("game.sav")));
  }
  HeadlessGame game;
  ASSERT_TRUE(game.LoadGame(Uri("game.sav")));
  EXPECT_EQ(game.Manager().GlobalsRow().GetInt(Attr::SpeedVeryFast), own);
  EXPECT_NE(own, 500);
}

// A missing data folder, a missing save, a file that is no game, and the template without a
// company each fail to open. None leaves the game open, a later save fails, and no script runs.
TEST_F(HeadlessGameManager, AGameThatCannotOpenEndsWithoutReleasingWhatItNeverHad)
{
  HeadlessGame game;
  game.Host().dataPath = folder / "nodata/";
  EXPECT_FALSE(game.NewGame());
  EXPECT_FALSE(game.Manager().IsOpen());
  game.Host().dataPath = Headless::BuiltData();
  EXPECT_FALSE(game.LoadGame(Uri("missing.sav")));
  EXPECT_FALSE(game.Manager().IsOpen());
  folder.Write("damaged.sav", "not a game at all");
  EXPECT_FALSE(game.LoadGame(Uri("damaged.sav")));
  EXPECT_FALSE(game.Manager().IsOpen());
  // The new-game template is a database of the right form, but without a company.
  EXPECT_FALSE(game.LoadGame(F::Io::URI(F::String::FromUtf8((Headless::BuiltData() + "db/template.db").c_str()))));
  EXPECT_FALSE(game.Manager().IsOpen());
  EXPECT_FALSE(game.Save(Uri("never.sav")));
  EXPECT_TRUE(game.Host().scripts.empty()) << "a game that never started runs no script";
}

// 599 * 100 ms is 59.9 s at Fast. The save records 59 whole seconds and the current game time, and
// leaves the speed as it was.
TEST_F(HeadlessGameManager, SaveWritesTheGameTimeAndWholeSecondsAndKeepsTheSpeed)
{
  HeadlessGame game;
  ASSERT_TRUE(game.NewGame());
  game.Manager().SetSpeed(Manager::SpeedFast);
  game.Frame(F::TimeSpan(599 * F::TimeSpan::TicksPerMillisecond * 100));
  ASSERT_TRUE(game.Save(Uri("game.sav")));
  EXPECT_EQ(game.Manager().GetSpeed(), Manager::SpeedFast);
  const TableRow globals = game.Manager().GlobalsRow();
  EXPECT_EQ(globals.GetDateTime(Attr::GameTime), game.Manager().Now());
  EXPECT_EQ(globals.GetInt(Attr::SecondsPlayed), 59);
}

// A loaded game comes back paused at its saved time; with no speed remembered from before, Resume
// gives Normal. Only the startgame script runs, not newgame.
TEST_F(HeadlessGameManager, ALoadedGameStartsPausedAtItsSavedTime)
{
  F::DateTime saved;
  {
    HeadlessGame game;
    ASSERT_TRUE(game.NewGame());
    game.RunAtFactor(1200);
    game.AdvanceDays(3);
    saved = game.Manager().Now();
    ASSERT_TRUE(game.Save(Uri("game.sav")));
  }
  HeadlessGame game;
  ASSERT_TRUE(game.LoadGame(Uri("game.sav")));
  EXPECT_EQ(game.Manager().Now(), saved);
  EXPECT_EQ(game.Manager().GetSpeed(), Manager::SpeedPaused);
  game.Manager().Resume();
  EXPECT_EQ(game.Manager().GetSpeed(), Manager::SpeedNormal);
  EXPECT_EQ(game.Host().scripts, std::vector<std::string>{"startgame"});
}

// A thousand draws must all fall in 1.30 to 1.50, with a small tolerance for float rounding.
TEST_F(HeadlessGameManager, FuelPricesLieBetweenOneThirtyAndOneFifty)
{
  HeadlessGame game;
  ASSERT_TRUE(game.NewGame());
  for (int i = 0; i < 1000; ++i)
  {
    const float price = game.Manager().RandomFuelPrice();
    ASSERT_GE(price, 1.30f - 1e-6f);
    ASSERT_LE(price, 1.50f + 1e-6f);
  }
}

// PopTime needs a pushed time, and both a second PushTime and a frame need none. The final PopTime
// leaves the manager unpushed for the end of the game.
TEST_F(HeadlessGameManager, AClockThatIsNotBackIsAnError)
{
  HeadlessGame game;
  ASSERT_TRUE(game.NewGame());
  EXPECT_DEATH(game.Manager().PopTime(), "pushTime != DateTime::MinValue");
  game.Manager().PushTime(F::DateTime(2014, 1, 1));
  EXPECT_DEATH(game.Manager().PushTime(F::DateTime(2014, 1, 2)), "pushTime == DateTime::MinValue");
  EXPECT_DEATH(game.Frame(), "pushTime == DateTime::MinValue");
  game.Manager().PopTime();
}

// While pushed, Now reports the pushed time; PopTime brings back the game's own time.
TEST_F(HeadlessGameManager, PushTimeEvaluatesAtAnotherTimeAndPopReturns)
{
  HeadlessGame game;
  ASSERT_TRUE(game.NewGame());
  const F::DateTime now = game.Manager().Now();
  game.Manager().PushTime(F::DateTime(2014, 1, 1));
  EXPECT_EQ(game.Manager().Now(), F::DateTime(2014, 1, 1));
  game.Manager().PopTime();
  EXPECT_EQ(game.Manager().Now(), now);
}
} // namespace
