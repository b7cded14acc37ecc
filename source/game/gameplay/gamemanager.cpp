// The game manager: opening and closing a game, the speed, and the clock's passes.
#include "game/gameplay/gamemanager.h"

#include "framework/core/debug.h"
#include "game/db/gamecolumns.h"
#include "game/db/tramixdb.h"
#include "game/gameplay/gamehost.h"
#include "game/gameplay/generator.h"
#include "game/gameplay/map.h"
#include "game/gameplay/messagemanager.h"
#include "game/gameplay/reward.h"
#include "game/gameplay/savegamecheck.h"
#include "game/gameplay/runningtours.h"
#include "game/gameplay/types.h"

#include <cmath>

// Runs a game from opening to end. NewGame and LoadGame mark the manager open, open the database,
// map, generator, in-box and rewards through Open, and finish in StartClock, which leaves the game
// paused. Each frame, Update steps the clock by the host's frame ticks times the speed factor and
// runs the day, week, month, year and hour work of each pass inside database transactions.
// Pausing, saving and ending all go through SuspendActiveInstances, which settles the running
// tours and writes the game time. EndGame releases whatever exists, so it also cleans up after a
// failed open.
F_IMPLEMENT_CLASS(Game::Manager, "Manager", "TGMG", F::RefCounted);

namespace Game
{
namespace
{
/// The company's seat; the game needs the city to exist.
const char* const HeadquarterCity = "Berlin";
} // namespace

const char* const Manager::PlaytimeStat = "playtime";
const char* const Manager::ScheduledStat = "scheduled";
const char* const Manager::ActiveStat = "active";

// A shortcut for the current game time; it needs a Manager to exist.
F::DateTime Now()
{
  return Manager::Instance()->Now();
}

// Hands out the manager as the Session interface for code that only needs that view.
Session& CurrentSession()
{
  return *Manager::Instance();
}

Manager::Manager() : runningTours(std::make_unique<RunningTours>())
{
  Register(this);
}

Manager::~Manager()
{
  F_ASSERT_MSG(!this->IsOpen(), "a game is ended before the manager is destroyed");
  Unregister();
}

Manager* Manager::Create()
{
  return new Manager;
}

bool Manager::Open(const F::Io::URI& uri)
{
  // A fresh database object is made for every game; on failure it is cleared so that EndGame finds
  // nothing to close.
  this->db = TramixDb::Create();
  this->db->SetDataFolder(Host::Instance()->DataPath());
  if (!this->db->Open(uri))
  {
    this->db.Clear();
    return false;
  }
  F_ASSERT_MSG(this->db->Data(TableId::Globals)->Values()->NumRows() == 1,
               "the game database has exactly one Globals row");
  F_ASSERT_MSG(this->db->Data(TableId::Company)->Values()->NumRows() <= 1,
               "the game database has at most one Company row");
  // The game state keeps the map open across games; a game started without one opens its own.
  this->map = Map::HasInstance() ? F::Ptr<Map>(Map::Instance()) : F::Ptr<Map>(new Map());
  if (!this->map->IsOpen() && !this->map->Open(Host::Instance()->DataPath()))
  {
    F::Warning("the game map cannot be opened\n");
    return false;
  }
  F_ASSERT_MSG(this->map->IsOpen(), "the game map is open");
  this->generator = F::Ptr<Generator>(new Generator());
  this->generator->Open();
  F_ASSERT_MSG(this->generator->IsOpen(), "the offer generator opened");
  this->messageManager = F::Ptr<MessageManager>(new MessageManager());
  F_ASSERT_MSG(!this->messageManager->IsOpen(), "a new in-box starts closed");
  this->messageManager->Open();
  F_ASSERT_MSG(this->messageManager->IsOpen(), "the in-box opened");
  this->rewardManager = F::Ptr<RewardManager>(new RewardManager());
  this->rewardManager->Open();
  F_ASSERT_MSG(this->rewardManager->IsOpen(), "the rewards opened");
  Host::Instance()->AddDebugStat(PlaytimeStat, "%s", false);
  Host::Instance()->AddDebugStat(ScheduledStat, "scheduled: %d", true);
  Host::Instance()->AddDebugStat(ActiveStat, "active: %d", true);
  // The city id is looked up by name and is -1 when the map lacks it.
  this->headquarterCityId = this->map->CityByName(HeadquarterCity);
  F_ASSERT_MSG(this->headquarterCityId != -1, "the map has the headquarters city");
  // The playing time starts at zero; LoadGame then overwrites it from the savegame. No time is
  // pushed at the start.
  this->clock.playtime = F::TimeSpan();
  this->clock.pushTime = F::DateTime::MinValue;
  return true;
}

void Manager::StartClock()
{
  this->clock.Start(Host::Instance()->FrameTicks());
  this->speed = SpeedPaused;
  this->previousSpeed = SpeedNormal;
  this->gameOver = false;
  this->open = true;
  // The clock stands at the game's time only now: the in-box alert date follows it.
  this->messageManager->Open();
}

bool Manager::NewGame(const F::String& companyName, const F::String& playerName)
{
  F_ASSERT_MSG(!this->IsOpen(), "a new game starts only while no game is open");
  F::Printf("starting new game\n");
  // Marked open before Open so that the EndGame on failure, which asserts an open game, can run.
  this->open = true;
  if (!this->Open(F::Io::URI(Host::Instance()->DataPath() + "db/template.db")))
  {
    this->EndGame();
    return false;
  }
  if (Host::Instance()->GetBoolSetting("game", "disable_tutorial", false))
  {
    TramixDb::Transaction transaction;
    // Writes -1 into the tutorial flags; the transaction scope commits the write when it closes.
    this->GlobalsRow().SetInt(Attr::TutorialFlags, -1);
  }
  this->SetUpNewGame(companyName, playerName);
  // Requerying makes the datasets show what SetUpNewGame wrote before the company row is read.
  this->db->RequeryAll();
  this->company = Company(TableRow(this->db->Data(TableId::Company)->Values(), 0));
  this->StartClock();
  Host::Instance()->RunScript("newgame");
  return true;
}

bool Manager::LoadGame(const F::Io::URI& uri, const F::String& name)
{
  F_ASSERT_MSG(!this->IsOpen(), "a game is loaded only while no game is open");
  this->open = true;
  F::Printf("loading game: %s\n", name.AsCharPtr());
  if (!this->Open(uri))
  {
    this->EndGame();
    return false;
  }
  // Checked before anything reads the company row, since row 0 would not exist.
  if (this->db->Data(TableId::Company)->Values()->NumRows() == 0)
  {
    // Every saved game has its company; a file without one cannot be played.
    F::Warning("savegame without a company: %s\n", name.AsCharPtr());
    this->EndGame();
    return false;
  }
  // Damage to a file with a checksum never gets this far; an older file is read on trust.
  if (!this->db->GetDatabase()->IsSealed())
    F::Warning("Savegame %s carries no checksum of its content (saved by an earlier version): a damaged value "
               "shows only where it breaks a rule of the game\n",
               name.AsCharPtr());
  if (!SavegameCheck(*this->map, name).Run())
  {
    this->EndGame();
    return false;
  }
  const TableRow globals = this->GlobalsRow();
  this->clock.now = globals.GetDateTime(Attr::GameTime);
  this->clock.minuteAccumulator = F::TimeSpan();
  // Stored as whole seconds, so 90 seconds become 90 * TicksPerSecond ticks.
  this->clock.playtime = F::TimeSpan(static_cast<int64_t>(globals.GetInt(Attr::SecondsPlayed)) * F::TimeSpan::TicksPerSecond);
  {
    TramixDb::Transaction transaction;
    this->company = Company(TableRow(this->db->Data(TableId::Company)->Values(), 0));
  }
  // The queue reloads the transfers still waiting after the loaded game time.
  this->cashQueue.Load(this->clock.now);
  this->StartClock();
  Host::Instance()->RunScript("startgame");
  return true;
}

bool Manager::Save(const F::Io::URI& uri)
{
  if (!this->db.IsValid() || !this->db->IsOpen())
    return false;
  if (this->IsOpen())
  {
    // The speed is kept so that it can be restored. A running game goes through the suspend path
    // first, which flushes the pending minute, commits the tours and writes the game time.
    // SetSpeed(s) then returns to the player's speed.
    const int s = this->speed;
    if (s != SpeedPaused)
    {
      this->SuspendActiveInstances();
      this->previousSpeed = s;
      this->speed = SpeedPaused;
    }
    this->SetSpeed(s);
    TramixDb::Transaction transaction;
    const TableRow globals = this->GlobalsRow();
    globals.SetDateTime(Attr::GameTime, this->clock.now);
    // Whole seconds, truncated: 59.9 seconds of play are stored as 59.
    globals.SetInt(Attr::SecondsPlayed, static_cast<int>(this->clock.playtime.Ticks() / F::TimeSpan::TicksPerSecond));
  }
  return this->db->SaveToFile(uri);
}

void Manager::EndGame()
{
  F_ASSERT_MSG(this->IsOpen(), "only an open game ends");
  // Stats are removed first, since the debug shell would otherwise keep showing lines of a closed
  // game.
  for (const char* stat : {PlaytimeStat, ScheduledStat, ActiveStat})
    Host::Instance()->RemoveDebugStat(stat);
  // A game that failed to open never started: no script ends it, and only what exists is
  // released.
  if (this->company.IsValid())
  {
    // Only a game with a company ran, so only then does the end script run and the tours get
    // suspended before the final game time is written.
    Host::Instance()->RunScript("endgame");
    if (this->speed != SpeedPaused)
    {
      this->SuspendActiveInstances();
      this->previousSpeed = this->speed;
      this->speed = SpeedPaused;
    }
    TramixDb::Transaction transaction;
    this->GlobalsRow().SetDateTime(Attr::GameTime, this->clock.now);
  }
  this->runningTours->FinishAll();
  if (this->generator.IsValid())
  {
    this->generator->Close();
    this->generator.Clear();
  }
  if (this->rewardManager.IsValid())
  {
    this->rewardManager->Close();
    this->rewardManager.Clear();
  }
  this->messageManager.Clear();
  // The map stays open for the game state, which closes it when it leaves the game.
  this->map.Clear();
  // An empty Company makes IsValid false, which the next EndGame relies on.
  this->company = Company();
  if (this->db.IsValid())
  {
    if (this->db->IsOpen())
      this->db->Close();
    this->db.Clear();
  }
  this->open = false;
}

void Manager::SetSpeed(int s)
{
  // Setting the same speed does nothing, so the tours are never suspended or resumed twice.
  if (s == this->speed)
    return;
  if (s == SpeedPaused)
    this->SuspendActiveInstances();
  else if (this->speed == SpeedPaused)
    this->ResumeActiveInstances();
  // previousSpeed only ever holds a running speed. For example, Fast to Paused keeps Fast, and
  // Paused to Normal leaves it as it was.
  if (this->speed != SpeedPaused)
    this->previousSpeed = this->speed;
  this->speed = s;
}

void Manager::Pause()
{
  if (this->speed == SpeedPaused)
    return;
  this->SuspendActiveInstances();
  this->previousSpeed = this->speed;
  this->speed = SpeedPaused;
}

void Manager::Resume()
{
  // Resume does nothing when already running, or when no running speed was ever recorded.
  if (this->speed != SpeedPaused || this->previousSpeed == SpeedPaused)
    return;
  this->ResumeActiveInstances();
  this->speed = this->previousSpeed;
}

void Manager::FlushMinuteTick()
{
  // Tours get their pending minute only when the clock reports one; otherwise nothing runs.
  if (this->clock.FlushMinute())
  {
    this->StartScheduledInstances();
    this->UpdateActiveInstances();
  }
}

void Manager::PushTime(F::DateTime t)
{
  // Only one level of pushed time exists; MinValue in pushTime marks that nothing is pushed.
  F_ASSERT_MSG(this->clock.pushTime == F::DateTime::MinValue, "this->pushTime == DateTime::MinValue");
  this->clock.pushTime = this->clock.now;
  this->clock.now = t;
}

void Manager::PopTime()
{
  F_ASSERT_MSG(this->clock.pushTime != F::DateTime::MinValue, "this->pushTime != DateTime::MinValue");
  this->clock.now = this->clock.pushTime;
  this->clock.pushTime = F::DateTime::MinValue;
}

ActiveInstanceData* Manager::GetActiveInstanceData(int id) const
{
  return this->runningTours->Find(id);
}

F::Array<int> Manager::ActiveInstanceIds() const
{
  return this->runningTours->Ids();
}

void Manager::StartScheduledInstances()
{
  // Tours start against both the clock time and the last stored game time. The paused flag tells
  // them whether the clock stands still. The returned count feeds the scheduled stat.
  const int scheduled = this->runningTours->StartDue(this->clock.now, this->GlobalsRow().GetDateTime(Attr::GameTime),
                                                     this->speed == SpeedPaused);
  Host::Instance()->SetDebugStat(ScheduledStat, scheduled);
  Host::Instance()->SetDebugStat(ActiveStat, static_cast<int>(this->runningTours->Ids().Size()));
}

void Manager::UpdateActiveInstances()
{
  this->runningTours->Update(this->clock.now);
}

void Manager::SuspendActiveInstances()
{
  // Flushed before the step is zeroed, so the tours see the minute that was in progress.
  this->FlushMinuteTick();
  this->clock.step = F::TimeSpan();
  {
    TramixDb::Transaction transaction;
    // The tours' suspended state is committed in its own transaction before the game time is
    // written in a second one.
    this->runningTours->Suspend();
    this->db->CommitChanges();
  }
  TramixDb::Transaction transaction;
  this->GlobalsRow().SetDateTime(Attr::GameTime, this->clock.now);
}

void Manager::ResumeActiveInstances()
{
  // A zero step keeps the first pass after resuming from counting the paused interval.
  this->clock.step = F::TimeSpan();
  TramixDb::Transaction transaction(false);
  this->runningTours->Resume();
}

F::DateTime Manager::QueueCashTransfer(float amount, const StringId& kind, const DataUtil::Params& params,
                                       F::DateTime date)
{
  // The due date is drawn with the generator's random source, so this needs an open generator.
  return this->cashQueue.Queue(amount, kind, params, date, this->clock.now, this->generator->random);
}

void Manager::BookDueCashTransfers()
{
  this->cashQueue.BookDue(this->clock.now);
}

void Manager::PurgeOldCashTransfers()
{
  this->cashQueue.PurgeOld(this->clock.now);
}
















F::DateTime Manager::EarliestStart(F::DateTime day) const
{
  return this->playerOperations.EarliestStart(day);
}

void Manager::OnNewDay(F::DateTime now)
{
  this->calendar.OnNewDay(now);
}

void Manager::OnWorkdayStart(F::DateTime now)
{
  this->calendar.OnWorkdayStart(now);
}

void Manager::CheckServicing(bool start)
{
  this->calendar.CheckServicing(start);
}

void Manager::OnNewMonth(F::DateTime now)
{
  // gameOver is set by the month's account check and is read by Update, which then stops the
  // clock.
  this->gameOver = this->calendar.OnNewMonth(now);
  if (this->gameOver)
    F::Printf("%s : game over\n", now.ToString("%a,%d-%b-%Y").AsCharPtr());
}

void Manager::OnNewYear(F::TimeSpan horizon)
{
  this->calendar.OnNewYear(horizon);
}

bool Manager::CheckAccount()
{
  return this->calendar.CheckAccount();
}

F::Array<int> Manager::VacationWeekCandidates(bool keepTaken, F::TimeSpan horizon)
{
  return this->calendar.VacationWeekCandidates(keepTaken, horizon);
}

int Manager::VacationCount(F::DateTime from)
{
  return GameCalendar::VacationCount(from);
}

int Manager::PickVacationWeek(const IdList<2>& assigned, const F::Array<int>& candidates)
{
  return GameCalendar::PickVacationWeek(assigned, candidates);
}

void Manager::AssignVacationWeeks(F::Array<int>& candidates, Staff* staff, int count, F::TimeSpan horizon)
{
  this->calendar.AssignVacationWeeks(candidates, staff, count, horizon);
}

void Manager::SetUpNewGame(const F::String& companyName, const F::String& playerName)
{
  this->newGame.SetUp(companyName, playerName);
}

TableRow Manager::GlobalsRow() const
{
  // Reads the database singleton, not this->db. It returns an empty row when no database is open,
  // for example after EndGame.
  if (!TramixDb::HasInstance() || !TramixDb::Instance()->IsOpen())
    return TableRow();
  return TableRow(TramixDb::Instance()->Data(TableId::Globals)->Values(), 0);
}

F::Math::Random& Manager::Chance()
{
  return this->generator->random;
}

float Manager::RandomFuelPrice()
{
  const auto u = static_cast<float>(this->generator->random.NextDouble());
  // The price lies between 1.30 and 1.50 and is rounded up to the cent. For example, u = 0.123
  // gives 1.3246, then 132.46 is rounded up to 133, giving 1.33.
  return std::ceil((u * 0.2f + 1.3f) * 100.0f) / 100.0f;
}

int Manager::SpeedFactor()
{
  const TableRow globals = this->GlobalsRow();
  int factor = 0;
  switch (this->speed)
  {
  case SpeedPaused:
    // A paused game contributes no game time, whatever the Globals row holds.
    return 0;
  case SpeedFast:
    factor = globals.GetInt(Attr::SpeedFast);
    break;
  case SpeedVeryFast:
    factor = globals.GetInt(Attr::SpeedVeryFast);
    break;
  default:
    factor = globals.GetInt(Attr::SpeedNormal);
    break;
  }
  // A factor is data: one beyond the fastest speed (a 100-ms frame below a game hour) or one
  // that would run time backwards is held in range.
  if (factor < 0 || factor > MaxSpeedFactor)
  {
    // clampedFactor remembers the last bad value. A factor of 50000 read every frame warns once
    // and runs as 35999; a different bad value warns again.
    if (factor != this->clampedFactor)
      F::Warning("speed factor %d out of range 0..%d\n", factor, MaxSpeedFactor);
    this->clampedFactor = factor;
    factor = factor < 0 ? 0 : MaxSpeedFactor;
  }
  return factor;
}

void Manager::Update()
{
  F_ASSERT_MSG(this->IsOpen(), "only an open game runs");
  if (this->gameOver)
  {
    // A game that is over pauses once, through the suspend path, and then every later frame
    // returns at once.
    if (this->speed != SpeedPaused)
    {
      this->SuspendActiveInstances();
      this->previousSpeed = this->speed;
      this->speed = SpeedPaused;
    }
    return;
  }
  // Step advances the clock by one pass; what did not fit in that pass comes back as remainder for
  // a second pass.
  F::TimeSpan remainder = this->clock.Step(Host::Instance()->FrameTicks(), this->SpeedFactor());
  const int64_t seconds = this->clock.playtime.Ticks() / F::TimeSpan::TicksPerSecond;
  Host::Instance()->SetDebugStat(PlaytimeStat, F::TimeSpan(seconds * F::TimeSpan::TicksPerSecond).ToString());
  TramixDb* database = this->db.Get();
  // The whole frame runs inside one outer transaction, which is committed and reopened between
  // passes.
  database->BeginTransaction();
  // The loop runs at most two passes per frame: the first step and, when remainder is positive,
  // one NextPass with it. It also stops when the speed becomes paused during a pass.
  while (this->speed != SpeedPaused)
  {
    const F::DateTime now = this->clock.now;
    // The company gets the current time and the time the step began.
    this->company.Update(now, now + (-this->clock.step));
    const Clock::Work work = this->clock.PassWork();
    if (work.newDay)
      this->OnNewDay(now);
    if (work.newYear)
    {
      this->OnNewYear();
      // Year, week and 18 o'clock work commit right away, so large batches of changes are not held
      // until the end of the frame.
      database->CommitChanges();
    }
    if (work.newMonth)
      this->OnNewMonth(now);
    if (work.newWeek)
    {
      this->PurgeOldCashTransfers();
      database->CommitChanges();
    }
    // Each hour has its own work: 8 starts the workday, 9 brings applicants, 10 vehicle offers, 18
    // the servicing check and 19 job offers.
    if (work.Hour(8))
      this->OnWorkdayStart(now);
    if (work.Hour(9))
      this->generator->UpdateApplicants(now);
    if (work.Hour(10))
      this->generator->UpdateVehicleOffers(now);
    if (work.Hour(18))
    {
      this->CheckServicing(false);
      database->CommitChanges();
    }
    if (work.Hour(19))
      this->generator->UpdateJobOffers(now);
    if (work.minuteTick)
    {
      this->StartScheduledInstances();
      this->UpdateActiveInstances();
    }
    // Due transfers are booked after every pass, so a transfer dated inside a pass is booked in
    // that same pass.
    this->BookDueCashTransfers();
    if (remainder <= F::TimeSpan())
      break;
    this->clock.NextPass(remainder);
    remainder = F::TimeSpan();
    // Changes are committed only at the outermost depth; a caller that holds its own transaction
    // keeps them open.
    if (database->TransactionDepth() == 1)
      database->CommitChanges();
    database->EndTransaction();
    database->BeginTransaction();
  }
  if (database->TransactionDepth() == 1)
    database->CommitChanges();
  database->EndTransaction();
  // The in-box alert plays once. Setting notifyDate to MaxValue keeps it silent until the in-box
  // sets a new date.
  if (this->clock.now >= this->messageManager->notifyDate)
  {
    Host::Instance()->ShowPanelAlert(MessagesPanelItem);
    this->messageManager->notifyDate = F::DateTime::MaxValue;
  }
}
} // namespace Game
