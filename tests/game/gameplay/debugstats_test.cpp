// The debug shell's stat lines that a running game keeps through its host: the playing time
// and the counts of scheduled and running tours.
#include "headlesstest.h"

namespace
{
using Stats = std::map<std::string, Headless::HeadlessHost::Stat>;

class DebugStats : public TestSupport::HeadlessTest
{
protected:
  const Stats& Seen() { return game->Host().stats; }
};

TEST_F(DebugStats, AnOpenGameKeepsItsThreeLinesAndTheEndRemovesThem)
{
  ASSERT_EQ(Seen().size(), 3u);
  EXPECT_EQ(Seen().at("playtime").format, "%s");
  EXPECT_EQ(Seen().at("scheduled").format, "scheduled: %d");
  EXPECT_EQ(Seen().at("active").format, "active: %d");
  game->EndGame();
  EXPECT_TRUE(Seen().empty());
}

TEST_F(DebugStats, PlaytimeInWholeSecondsAndTheToursOfEachMinute)
{
  // Two and a half real seconds of frames: the line shows the whole seconds.
  for (int frame = 0; frame < 25; ++frame)
    game->Frame();
  EXPECT_EQ(Seen().at("playtime").value, F::Variant(F::String("00:00:02")));

  Manager().SetSpeed(Game::Manager::SpeedNormal);
  game->Advance(F::TimeSpan(0, 0, 2, 0));
  int scheduled = 0;
  const F::DateTime now = Manager().Now();
  const F::Ptr<F::Attr::AttributeTable> rows = TramixDb::Instance()->Data(TableId::Instance)->Values();
  for (int row = 0; row < rows->NumRows(); ++row)
  {
    const F::DateTime from = rows->GetDateTime(Attr::DateFrom, row);
    if (!rows->IsRowDeleted(row) && now < from && from < rows->GetDateTime(Attr::DateUntil, row))
      ++scheduled;
  }
  EXPECT_EQ(Seen().at("scheduled").value, F::Variant(scheduled));
  EXPECT_EQ(Seen().at("active").value, F::Variant(Manager().ActiveInstanceIds().Size()));
}
} // namespace
