// A company played by the headless player and saved as a savegame the game loads, with the
// game's own speeds: for the window test's screens that show a game's history and the
// benchmarks of the running game.
//
//   playedgame <days> <fleet vehicles> <savegame file> [quiet hours]
//
// With quiet hours the game is saved at a moment after the days from which the company, left
// alone, shows the same for that many game hours: no tour runs or sets off, no vehicle moves, no
// message comes and neither account changes. The window test clicks on the tour screen, where
// the time runs, and must find its picture as it was. Tours, bookings and messages follow from
// the rows, so the hours are played ahead from the saved moment to see that nothing happens; the
// work of the full hours that draws on chance (midnight and the working day's hours) lies
// outside them.
#include "framework/io/uri.h"
#include "game/db/gamecolumns.h"
#include "game/db/liverows.h"
#include "game/db/tramixdb.h"
#include "game/gameplay/company.h"
#include "game/gameplay/gameclock.h"
#include "game/gameplay/gamemanager.h"
#include "game/gameplay/instance.h"
#include "headless/longrun.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace
{
/// What the tour screen shows of a company that no one touches, but for the clock.
struct Scene
{
  std::vector<std::pair<int, int>> runningTours;
  std::vector<double> mileage;
  int messages = 0;
  float account = 0.0f;
  float privateAccount = 0.0f;

  bool operator==(const Scene& other) const
  {
    return this->runningTours == other.runningTours && this->mileage == other.mileage &&
           this->messages == other.messages && this->account == other.account &&
           this->privateAccount == other.privateAccount;
  }
};

Scene Look(Game::Manager& manager)
{
  Scene scene;
  for (int id : manager.ActiveInstanceIds())
    scene.runningTours.emplace_back(id, Game::Instance(id).State());
  const auto fleet = TramixDb::Instance()->Data(TableId::VehiclesFleet)->Values();
  for (int row : DataUtil::LiveRows(fleet))
    scene.mileage.push_back(fleet->GetFloat(Attr::Mileage, row));
  const auto messages = TramixDb::Instance()->Data(TableId::Messages)->Values();
  for (int row : DataUtil::LiveRows(messages))
    scene.messages += messages->GetDateTime(Attr::Date, row) <= manager.Now() ? 1 : 0;
  scene.account = manager.GetCompany().Account();
  scene.privateAccount = manager.GetCompany().PrivateAccount();
  return scene;
}

/// Whether the hours from the moment reach midnight or a working hour with timed work.
bool ReachesTimedWork(F::DateTime from, F::TimeSpan hours)
{
  const F::DateTime until = from + hours;
  for (F::DateTime day = from.Date(); day <= until; day = day + F::TimeSpan(1, 0, 0, 0))
  {
    if (day > from && day <= until)
      return true;
    for (int hour : Game::Clock::WorkHours)
    {
      const F::DateTime point = day + F::TimeSpan(0, hour, 0, 0);
      if (point > from && point <= until)
        return true;
    }
  }
  return false;
}

/// Plays the hours ahead a game minute a frame; false at the first frame that shows another scene.
bool StaysQuiet(Headless::HeadlessGame& game, F::TimeSpan hours)
{
  const Scene start = Look(game.Manager());
  const F::DateTime until = game.Manager().Now() + hours;
  game.RunAtFactor(600);
  while (game.Manager().Now() < until)
  {
    game.Frame();
    if (!(Look(game.Manager()) == start))
      return false;
  }
  return true;
}
} // namespace

int main(int argc, char** argv)
{
  if (argc != 4 && argc != 5)
  {
    std::fprintf(stderr, "usage: playedgame <days> <fleet vehicles> <savegame file> [quiet hours]\n");
    return 2;
  }
  const int days = std::atoi(argv[1]);
  const int quietHours = argc == 5 ? std::atoi(argv[4]) : 0;
  Headless::HeadlessPlayer::Policy policy;
  policy.fleetTarget = std::atoi(argv[2]);
  policy.keepAfloat = true;
  if (days < 0 || policy.fleetTarget < 1 || quietHours < 0 || quietHours > 7)
  {
    std::fprintf(stderr, "playedgame: days from 0, at least one vehicle and up to 7 quiet hours\n");
    return 2;
  }
  Headless::LongRun run(1, policy);
  if (!run.Started())
    return 1;
  run.PlayDays(days);
  {
    // A company played this long has long seen the tutorial's pages.
    TramixDb::Transaction transaction;
    Game::Manager::Instance()->GlobalsRow().SetInt(Attr::TutorialFlags, -1);
  }
  // Written beside its place first, so that no half-written savegame is ever found there.
  const std::string path = argv[3];
  const std::string partial = path + ".part";
  const F::TimeSpan quiet(0, quietHours, 0, 0);
  Headless::HeadlessGame& game = run.Game();
  // The moments tried: the end of the days, then five minutes past each hour, for up to four weeks.
  const F::DateTime last = game.Manager().Now() + F::TimeSpan(28, 0, 0, 0);
  F::DateTime moment = game.Manager().Now();
  for (;;)
  {
    if (quietHours > 0)
    {
      game.RunAtFactor(600);
      game.AdvanceTo(moment);
      moment = game.Manager().Now();
      if (moment > last)
      {
        std::fprintf(stderr, "playedgame: no %d quiet hours within four weeks\n", quietHours);
        return 1;
      }
    }
    const F::DateTime next = moment.Date() + F::TimeSpan(0, moment.Hour() + 1, 5, 0);
    if (quietHours > 0 && ReachesTimedWork(moment, quiet))
    {
      moment = next;
      continue;
    }
    game.RestoreSpeedFactor();
    if (!game.Save(F::Io::URI(F::String::FromUtf8(partial.c_str()))))
    {
      std::fprintf(stderr, "playedgame: the game could not be saved to %s\n", partial.c_str());
      return 1;
    }
    if (quietHours == 0 || StaysQuiet(game, quiet))
      break;
    moment = F::DateTime::Max(next, game.Manager().Now());
  }
  std::filesystem::rename(partial, path);
  const Headless::LongRun::Summary summary = run.Summarize();
  std::printf("playedgame: %d days, %d vehicles, account %.2f, saved at %s to %s\n", summary.days,
              summary.vehicles, static_cast<double>(summary.account), moment.ToString(F::DateTime::DefaultFormat).AsCharPtr(), path.c_str());
  return 0;
}
