// A long headless game played by the headless player.
#include "headless/longrun.h"

#include "game/db/gamecolumns.h"
#include "game/db/liverows.h"
#include "game/db/tramixdb.h"
#include "game/gameplay/instance.h"
#include "game/gameplay/job.h"
#include "game/gameplay/map.h"
#include "game/gameplay/messagekind.h"
#include "game/gameplay/savegamecheck.h"
#include "game/gameplay/vehicle.h"
#include "headless/gamefingerprint.h"
#include "support/sanitizerbuild.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>

namespace Headless
{
namespace
{
using Table = F::Ptr<F::Attr::AttributeTable>;

Table Values(TableId table)
{
  return TramixDb::Instance()->Data(table)->Values();
}

// The sanitizer builds' long runs play a twelfth of the length, so that each stays well within
// the test time limit under a parallel run.
constexpr int SlowDown = TestSupport::SanitizerBuild ? 12 : 1;

/// The private money put in per vehicle the fleet target adds to the start fleet.
constexpr float CapitalPerVehicle = 100000.0f;
/// The vehicles of a new company: a van and a truck with its trailer.
constexpr int StartFleet = 3;
/// The days of a quarter of play.
constexpr int QuarterDays = 91;
// The span in which each savegame moment is drawn, and the step from one save week to the next.
const F::TimeSpan Week(7, 0, 0, 0);

Options SeededOptions(uint32_t seed)
{
  Options options;
  // One seed sets both the game's and the framework's random sources.
  options.gameSeed = seed;
  options.frameworkSeed = seed;
  return options;
}
} // namespace

std::string LongRun::Summary::ToString() const
{
  char text[512];
  // The empty share and the servicing per km fall back to 0 when nothing was driven. Example: 2000
  // km with 300 empty shows 15 %.
  std::snprintf(text, sizeof(text),
                "%d days: account %.2f, %d vehicles, %d staff, jobs %d on time, %d late, %d failed, %.0f km "
                "(%.0f %% empty), servicing %.3f/km, %d replaced, open offers median %d (least %d), "
                "%d police checks, %d fines paid (%.2f), %d accidents, owner's rescue %.0f%s",
                days, static_cast<double>(account), vehicles, staff, jobsDelivered, jobsLate, jobsFailed, km,
                km > 0.0 ? 100.0 * emptyKm / km : 0.0, km > 0.0 ? servicing / km : 0.0, vehiclesReplaced,
                openOffersMedian, openOffersMin, policeChecks, finesPaid, fines, accidents, rescued,
                gameOver ? ", game over" : "");
  return text;
}

double LongRun::Summary::ProfitPerVehicleYear() const
{
  // Zero vehicles or days give 0 rather than a division by zero.
  if (motorVehicles <= 0 || days <= 0)
    return 0.0;
  // Example: worth rising from 200,000 to 260,000 with 40,000 put in and nothing taken out, over
  // 730 days with 2 motor vehicles, gives 20,000 / 2 / 2 = 5,000.
  return (worth - startWorth - privateIn + privateOut) / motorVehicles / (days / 365.0);
}

LongRun::LongRun(uint32_t seed, const HeadlessPlayer::Policy& policy, int speedFactor) : game(SeededOptions(seed))
{
  // Without built data or a new game, started stays false, and Summarize returns an empty summary.
  if (BuiltData().empty() || !this->game.NewGame())
    return;
  this->started = true;
  this->speedFactor = speedFactor;
  this->game.RunAtFactor(speedFactor);
  // The check and the start worth are taken before the player's investment, so that money shows as
  // a change after the start.
  this->check = std::make_unique<InvariantCheck>(this->game.Manager());
  this->startWorth = this->Worth();
  this->player = std::make_unique<HeadlessPlayer>(this->game, policy);
  // Example: a fleet target of 5 puts in 2 × 100,000 beyond the start fleet of 3.
  if (policy.fleetTarget > StartFleet)
    this->player->Invest(CapitalPerVehicle * static_cast<float>(policy.fleetTarget - StartFleet));
  // Records each truck's first mileage as the base of the driven km.
  this->NoteDay();
}

InvariantCheck::Faults LongRun::PlayDays(int count)
{
  Game::Manager& manager = this->game.Manager();
  const F::TimeSpan evening(0, 19, 1, 0);
  // Each day runs to 19:01 and does the save-and-load round trip first when its moment falls
  // earlier. Then the player acts and the checks run. The first day with faults ends the call, its
  // faults prefixed with the game time.
  for (int day = 0; day < count && !manager.IsGameOver(); ++day)
  {
    F::DateTime target = manager.Now().Date() + evening;
    // At or past today's 19:01, the target moves to tomorrow's.
    if (manager.Now() >= target)
      target = target + F::TimeSpan(1, 0, 0, 0);
    InvariantCheck::Faults faults;
    if (!this->saveFolder.empty() && this->nextSave < target)
    {
      this->AdvanceTo(this->nextSave);
      if (!this->SaveAndLoad(faults) || !faults.empty())
      {
        faults.insert(faults.begin(), "on " + std::string(manager.Now().ToDefaultString().AsCharPtr()));
        return faults;
      }
    }
    this->AdvanceTo(target);
    // Counts the open job offers at the evening, before the player acts, for the summary's median
    // and least.
    const Table jobs = Values(TableId::JobsCurrent);
    int open = 0;
    for (int row : DataUtil::LiveRows(jobs))
      open += jobs->GetInt(Attr::JobState, row) == Game::JobState::Open ? 1 : 0;
    this->openOffers.push_back(open);
    this->player->PlayEvening();
    ++this->days;
    this->NoteDay();
    // Every 91 played days, the account is recorded as a quarter's end.
    if (this->days % QuarterDays == 0)
      this->quarterAccounts.push_back(manager.GetCompany().Account());
    faults = this->check->Run();
    if (!this->saveFolder.empty())
      this->CheckSavegameContent(faults);
    if (!faults.empty())
    {
      faults.insert(faults.begin(), "on " + std::string(manager.Now().ToDefaultString().AsCharPtr()));
      return faults;
    }
  }
  return InvariantCheck::Faults();
}

void LongRun::CheckSavegames(const std::string& folder, uint32_t seed)
{
  this->saveFolder = folder;
  // From now on each week gets one save, at a moment drawn from this seeded generator.
  this->saveDraws.seed(seed);
  this->saveWeek = this->game.Manager().Now();
  this->DrawSaveMoment();
}

void LongRun::DrawSaveMoment()
{
  // A tick offset uniform over the week, from its start up to one tick before its end.
  std::uniform_int_distribution<int64_t> moment(0, Week.Ticks() - 1);
  this->nextSave = this->saveWeek + F::TimeSpan(moment(this->saveDraws));
}

void LongRun::CheckSavegameContent(InvariantCheck::Faults& faults)
{
  // A pause stores the running tours as a save does.
  Game::Manager& manager = this->game.Manager();
  manager.Pause();
  CheckStoredContent(faults);
  manager.Resume();
  ++this->savegameDays;
}

void LongRun::CheckStoredContent(InvariantCheck::Faults& faults)
{
  // Problems are faults, and so are repairs: a detail the check would mend counts as stale
  // content.
  Game::SavegameCheck check(*Game::Map::Instance(), "of the running game");
  check.Run();
  for (const F::String& problem : check.Problems())
    faults.push_back(std::string("savegame check: ") + problem.AsCharPtr());
  for (const F::String& repair : check.Repairs())
    faults.push_back(std::string("savegame check, a stale detail: ") + repair.AsCharPtr());
}

bool LongRun::SaveAndLoad(InvariantCheck::Faults& faults)
{
  Game::Manager& manager = this->game.Manager();
  // After game over there is nothing to save, and that counts as success.
  if (manager.IsGameOver())
    return true;
  // Moves to the next week and draws its moment before this save happens.
  this->saveWeek = this->saveWeek + Week;
  this->DrawSaveMoment();
  const std::string path = this->saveFolder + "/week.sav";
  const F::Io::URI uri(F::String::FromUtf8(path.c_str()));
  if (!this->game.Save(uri))
  {
    faults.push_back("the game could not be saved to " + path);
    return false;
  }
  // The saved file holds the game as it stands now: a file the load would refuse is reported
  // with its problems while the game still runs.
  CheckStoredContent(faults);
  if (!faults.empty())
    return false;
  // The fingerprint is taken before EndGame, so the loaded game can be compared with the game as
  // saved.
  const GameFingerprint saved = GameFingerprint::Take(manager);
  this->game.EndGame();
  // The host's tick count gets a value drawn from the save generator before the load.
  this->game.Host().tickCount = static_cast<uint32_t>(this->saveDraws());
  if (!this->game.LoadGame(uri))
  {
    faults.push_back("the game's own savegame was refused at its load");
    return false;
  }
  ++this->savegamesLoaded;
  // A differing fingerprint still returns true; PlayDays stops on the faults this adds.
  for (const std::string& part : saved.Differences(GameFingerprint::Take(manager)))
    faults.push_back("the loaded savegame differs from the saved game in " + part);
  // The run speed is set again after the load, as at the start.
  this->game.RunAtFactor(this->speedFactor);
  return true;
}

void LongRun::AdvanceTo(F::DateTime target)
{
  Game::Manager& manager = this->game.Manager();
  // Runs frames until the game time reaches the target, timing each one. A frame that leaves the
  // time unchanged ends the loop, so it cannot spin without progress.
  while (manager.Now() < target)
  {
    const F::DateTime before = manager.Now();
    const auto start = std::chrono::steady_clock::now();
    this->game.Frame();
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
    ++this->frames;
    this->frameTime += took.count();
    this->worstFrame = std::max(this->worstFrame, took.count());
    this->NoteFrame();
    if (manager.Now() == before)
      break;
  }
}

void LongRun::ResetTiming()
{
  this->frames = 0;
  this->frameTime = 0.0;
  this->worstFrame = 0.0;
}

void LongRun::NoteDay()
{
  const Table messages = Values(TableId::Messages);
  const F::DateTime now = this->game.Manager().Now();
  for (int row : DataUtil::LiveRows(messages))
  {
    // Each message is counted once, and only once its date has come. Minor through disastrous
    // accident kinds are taken as one range of codes.
    if (messages->GetDateTime(Attr::Date, row) > now ||
        !this->seenMessages.insert(messages->GetInt(Attr::Id, row)).second)
      continue;
    const int kind = messages->GetInt(Attr::TypeId, row);
    if (kind == Game::MessageKind::PoliceCheck)
      ++this->policeChecks;
    else if (kind >= Game::MessageKind::AccidentMinor && kind <= Game::MessageKind::AccidentDisastrous)
      ++this->accidents;
  }
  const Table fleet = Values(TableId::VehiclesFleet);
  for (int row : DataUtil::LiveRows(fleet))
  {
    if (!Game::Vehicle(fleet->GetInt(Attr::Id, row)).IsTruck())
      continue;
    const double km = fleet->GetFloat(Attr::Mileage, row);
    // emplace keeps a truck's first mileage as the pair's first value. The second is overwritten
    // with today's reading, so their difference is the distance driven since the truck was first
    // seen.
    const auto entry = this->mileage.emplace(fleet->GetInt(Attr::Id, row), std::make_pair(km, km));
    entry.first->second.second = km;
  }
}

void LongRun::NoteFrame()
{
  const F::DateTime now = this->game.Manager().Now();
  const Table fleet = Values(TableId::VehiclesFleet);
  for (int row : DataUtil::LiveRows(fleet))
  {
    const int id = fleet->GetInt(Attr::Id, row);
    const Game::Vehicle vehicle(id);
    if (!vehicle.IsTruck())
      continue;
    const Game::Instance tour(vehicle.InstanceIdAt(now));
    const double km = vehicle.Mileage();
    // A truck seen for the first time starts at its current mileage, so its first frame adds
    // nothing.
    Motion& motion = this->motion.emplace(id, Motion{km, false}).first->second;
    // The distance since the previous frame counts as empty when the truck was not on an active
    // tour with loaded jobs at that frame.
    if (!motion.loaded)
      this->emptyKm += km - motion.km;
    motion.km = km;
    motion.loaded = tour.IsValid() && tour.IsActive() && tour.LoadedJobIds().Size() > 0;
  }
}

double LongRun::Worth()
{
  const Game::Company& company = this->game.Manager().GetCompany();
  // Company worth less installment debt.
  return static_cast<double>(company.Worth()) - company.InstallmentDebt();
}

LongRun::Summary LongRun::Summarize() const
{
  Summary summary;
  // A savegame that could not be loaded back leaves no game open.
  if (!this->started || !const_cast<HeadlessGame&>(this->game).Manager().IsOpen())
    return summary;
  const Game::Manager& manager = const_cast<HeadlessGame&>(this->game).Manager();
  summary.days = this->days;
  summary.account = manager.GetCompany().Account();
  summary.vehicles = DataUtil::CountLiveRows(Values(TableId::VehiclesFleet));
  const Table fleet = Values(TableId::VehiclesFleet);
  for (int row : DataUtil::LiveRows(fleet))
    summary.motorVehicles += Game::Vehicle(fleet->GetInt(Attr::Id, row)).IsTruck() ? 1 : 0;
  summary.staff = DataUtil::CountLiveRows(Values(TableId::StaffHired));
  const Table done = Values(TableId::JobsDone);
  for (int row : DataUtil::LiveRows(done))
  {
    switch (done->GetInt(Attr::JobState, row))
    {
    case Game::JobState::Delivered:
      ++summary.jobsDelivered;
      break;
    case Game::JobState::DeliveredLate:
      ++summary.jobsLate;
      break;
    default:
      ++summary.jobsFailed;
      break;
    }
  }
  for (const auto& entry : this->mileage)
    summary.km += entry.second.second - entry.second.first;
  summary.emptyKm = this->emptyKm;
  // Costs are negative transfers, so they are negated to report positive amounts.
  summary.servicing = -this->check->TransferSum("AccService");
  summary.startWorth = this->startWorth;
  summary.worth = const_cast<LongRun*>(this)->Worth();
  summary.privateIn = this->check->TransferSum("AccPrivateRetransfer");
  summary.privateOut = -this->check->TransferSum("AccPrivateWithdrawl");
  summary.quarterAccounts = this->quarterAccounts;
  if (!this->openOffers.empty())
  {
    std::vector<int> sorted = this->openOffers;
    std::sort(sorted.begin(), sorted.end());
    // The middle element after sorting; for an even number of days it is the upper of the two
    // middle ones.
    summary.openOffersMedian = sorted[sorted.size() / 2];
    summary.openOffersMin = sorted.front();
  }
  summary.vehiclesReplaced = this->player->Done().vehiclesReplaced;
  summary.policeChecks = this->policeChecks;
  summary.finesPaid = this->player->Done().finesPaid;
  summary.fines = -this->check->TransferSum("AccPoliceFine");
  summary.accidents = this->accidents;
  summary.rescued = this->player->Done().rescued;
  summary.gameOver = manager.IsGameOver();
  return summary;
}

int LongRun::DaysFromEnvironment(int fullDays)
{
  const char* text = std::getenv("TRAMIX_LONGRUN_DAYS");
  const int days = text != nullptr ? std::atoi(text) : 0;
  // A positive TRAMIX_LONGRUN_DAYS overrides the length. Otherwise sanitizer builds cut the full
  // length, to at least one day. Example: 365 full days give 30 under a sanitizer build.
  return days > 0 ? days : std::max(1, fullDays / SlowDown);
}
} // namespace Headless
