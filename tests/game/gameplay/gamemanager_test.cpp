// Tests of the game manager: the one instance, and what a save writes into the game.
#include "game/db/gamecolumns.h"
#include "game/db/gamedbtest.h"
#include "game/gameplay/gamemanager.h"
#include "support/fakeconsole.h"
#include "support/runninggame.h"

#include <filesystem>

namespace
{
class GameManager : public TestSupport::GameDbTest
{
protected:
  void SetUp() override
  {
    TestSupport::GameDbTest::SetUp();
    if (IsSkipped())
      return;
    ASSERT_TRUE(OpenTemplate());
    game = new TestSupport::RunningGame(db, Saved, F::TimeSpan(0, 2, 0, 0));
  }
  void TearDown() override { game.Clear(); }

  /// The Globals row of the savegame, loaded as the game database.
  TableRow LoadGlobals(const F::Io::URI& uri)
  {
    db->Close();
    if (!db->Open(uri))
      return TableRow();
    return TableRow(db->Data(TableId::Globals)->Values(), 0);
  }

  const F::DateTime Saved = F::DateTime(2010, 5, 17, 16, 45, 0);
  F::Ptr<TestSupport::RunningGame> game;
};

TEST_F(GameManager, SaveWritesGameTimeAndWholeSecondsPlayed)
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
    game.Clear();
    ASSERT_TRUE(db->IsOpen() || OpenTemplate());
    game = new TestSupport::RunningGame(db, Saved, c.played);
    const F::Io::URI uri = Uri("played.sav");
    ASSERT_TRUE(game->Save(uri));
    const TableRow globals = LoadGlobals(uri);
    ASSERT_TRUE(globals.HasColumn(Attr::SecondsPlayed));
    EXPECT_EQ(globals.GetInt(Attr::SecondsPlayed), c.seconds) << c.played.Ticks();
    EXPECT_EQ(globals.GetDateTime(Attr::GameTime), Saved);
  }
}

TEST_F(GameManager, SaveOfAnEndedGameWritesTheDatabaseAsItIs)
{
  const TableRow running = game->GlobalsRow();
  const F::DateTime before = running.GetDateTime(Attr::GameTime);
  const int played = running.GetInt(Attr::SecondsPlayed);
  ASSERT_NE(before, Saved);
  game->Close();
  const F::Io::URI uri = Uri("ended.sav");
  ASSERT_TRUE(game->Save(uri));
  const TableRow globals = LoadGlobals(uri);
  EXPECT_EQ(globals.GetDateTime(Attr::GameTime), before);
  EXPECT_EQ(globals.GetInt(Attr::SecondsPlayed), played);
}

TEST_F(GameManager, SaveWithoutAnOpenGameDatabaseWritesNothing)
{
  db->Close();
  EXPECT_FALSE(game->GlobalsRow().HasColumn(Attr::GameTime));
  EXPECT_FALSE(game->Save(Uri("closed.sav")));
  game.Clear();

  F::Ptr<Game::Manager> empty = Game::Manager::Create();
  ASSERT_TRUE(db->Open(TemplateCopy("again.db")));
  EXPECT_FALSE(empty->Save(Uri("nodb.sav"))) << "a manager that opened no game database saves nothing";
  EXPECT_FALSE(std::filesystem::exists(folder / "closed.sav"));
  EXPECT_FALSE(std::filesystem::exists(folder / "nodb.sav"));
}

TEST_F(GameManager, ExactlyOneManagerExists)
{
  EXPECT_TRUE(Game::Manager::HasInstance());
  EXPECT_EQ(Game::Manager::Instance(), game.Get());
  EXPECT_DEATH(Game::Manager::Create(), "singleton == nullptr");
  game.Clear();
  EXPECT_FALSE(Game::Manager::HasInstance());
  EXPECT_DEATH(Game::Manager::Instance(), "singleton != nullptr");
}

TEST_F(GameManager, AnOpenGameIsNeverDestroyed)
{
  class OpenManager : public Game::Manager
  {
  public:
    OpenManager() { this->open = true; }
  };
  game.Clear();
  EXPECT_DEATH(delete new OpenManager, "!this->IsOpen\\(\\)");
}
} // namespace
