// A company played by the headless player and saved as a savegame the game loads, with the
// game's own speeds: for the window test's screens that show a game's history and the
// benchmarks of the running game.
//
//   playedgame <days> <fleet vehicles> <savegame file>
#include "framework/io/uri.h"
#include "game/db/gamecolumns.h"
#include "game/db/tramixdb.h"
#include "game/gameplay/gamemanager.h"
#include "headless/longrun.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

int main(int argc, char** argv)
{
  if (argc != 4)
  {
    std::fprintf(stderr, "usage: playedgame <days> <fleet vehicles> <savegame file>\n");
    return 2;
  }
  const int days = std::atoi(argv[1]);
  Headless::HeadlessPlayer::Policy policy;
  policy.fleetTarget = std::atoi(argv[2]);
  policy.keepAfloat = true;
  if (days < 0 || policy.fleetTarget < 1)
  {
    std::fprintf(stderr, "playedgame: days from 0 and at least one vehicle\n");
    return 2;
  }
  Headless::LongRun run(1, policy);
  if (!run.Started())
    return 1;
  run.PlayDays(days);
  run.Game().RestoreSpeedFactor();
  {
    // A company played this long has long seen the tutorial's pages.
    TramixDb::Transaction transaction;
    Game::Manager::Instance()->GlobalsRow().SetInt(Attr::TutorialFlags, -1);
  }
  // Written beside its place first, so that no half-written savegame is ever found there.
  const std::string path = argv[3];
  const std::string partial = path + ".part";
  if (!run.Game().Save(F::Io::URI(F::String::FromUtf8(partial.c_str()))))
  {
    std::fprintf(stderr, "playedgame: the game could not be saved to %s\n", partial.c_str());
    return 1;
  }
  std::filesystem::rename(partial, path);
  const Headless::LongRun::Summary summary = run.Summarize();
  std::printf("playedgame: %d days, %d vehicles, account %.2f, saved to %s\n", summary.days, summary.vehicles,
              static_cast<double>(summary.account), path.c_str());
  return 0;
}
