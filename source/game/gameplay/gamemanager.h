#pragma once
// Game::Manager: the one object through which a running game exists. It opens the game database
// for a new game or a savegame, owns the game clock, the speed, the offer generator, the in-box,
// the company handle, the queue of cash transfers due later, the running tours, the calendar
// work, the new-game set-up and the player's operations, and closes all of it when the game
// ends.
// The clock's passes are described in gameclock.h.
#include "framework/core/ptr.h"
#include "framework/core/refcounted.h"
#include "framework/core/singleton.h"
#include "framework/io/uri.h"
#include "framework/time/datetime.h"
#include "framework/time/timespan.h"
#include "framework/util/array.h"
#include "framework/util/dictionary.h"
#include "game/db/idlist.h"
#include "game/db/paramtext.h"
#include "game/db/tablerow.h"
#include "game/db/tramixdb.h"
#include "game/gameplay/cashtransferqueue.h"
#include "game/gameplay/company.h"
#include "game/gameplay/gamecalendar.h"
#include "game/gameplay/gameclock.h"
#include "game/gameplay/newgame.h"
#include "game/gameplay/playeroperations.h"
#include "game/gameplay/session.h"
#include "game/gameplay/types.h"

#include <memory>

class StringId;

namespace Game
{
class Generator;
class Map;
class MessageManager;
class RewardManager;
class RunningTours;
class Staff;
struct ActiveInstanceData;

class Manager : public F::RefCounted, public F::Singleton<Manager>, public Session
{
  F_DECLARE_CLASS(Manager);

public:
  enum Speed
  {
    SpeedNormal = 0,
    SpeedFast = 1,
    SpeedVeryFast = 2,
    SpeedPaused = 4
  };
  /// The largest speed factor: one clock step of 100 ms stays below a game hour.
  static constexpr int MaxSpeedFactor = 35999;
  /// The debug shell's stat lines the game keeps while it is open.
  static const char* const PlaytimeStat;
  static const char* const ScheduledStat;
  static const char* const ActiveStat;

  /// Asserts "singleton == nullptr".
  Manager();
  /// Asserts "!this->IsOpen()" and "singleton != nullptr".
  ~Manager() override;
  static Manager* Create();

  bool IsOpen() const { return this->open; }
  bool IsGameOver() const { return this->gameOver; }

  /// Opens a copy of the template database and sets the new company up; false when it cannot be
  /// opened. The game starts paused.
  bool NewGame(const F::String& companyName, const F::String& playerName);
  /// Opens a savegame; false when it cannot be opened. The game starts paused.
  bool LoadGame(const F::Io::URI& uri, const F::String& name);
  /// Pauses the game, writes "GameTime" and "SecondsPlayed" into the Globals row and saves the
  /// game database to the URI; false when no game database is open or the save failed.
  bool Save(const F::Io::URI& uri);
  /// Closes the game; releases only what the game had opened.
  void EndGame();

  /// Runs one frame of the game: the clock step and every pass it makes.
  void Update();

  int GetSpeed() const { return this->speed; }
  void SetSpeed(int s);
  void Pause();
  void Resume();
  void SuspendActiveInstances();
  void ResumeActiveInstances();
  void PushTime(F::DateTime t) final;
  void PopTime() final;
  ActiveInstanceData* GetActiveInstanceData(int id) const final;
  void CountVehicle(int kind, int delta) final { this->company.CountVehicle(kind, delta); }
  void CountJob(int kind) final { this->company.AddJob(kind); }
  F::DateTime GlobalServicingDate() const final { return this->company.GlobalServicingDate(); }
  /// The ids of the running tours, in ascending order.
  F::Array<int> ActiveInstanceIds() const;

  /// The current game time.
  F::DateTime Now() const { return this->clock.now; }
  /// The playing time, growing with real time while a game runs.
  F::TimeSpan PlayingTime() const { return this->clock.playtime; }
  int HeadquarterCityId() const final { return this->headquarterCityId; }
  Generator* GetGenerator() const { return this->generator.Get(); }
  MessageManager* GetMessageManager() const final { return this->messageManager.Get(); }
  RewardManager* GetRewardManager() const final { return this->rewardManager.Get(); }
  Company& GetCompany() final { return this->company; }
  const Company& GetCompany() const final { return this->company; }
  TableRow GlobalsRow() const final;
  /// The generator's source of chance.
  F::Math::Random& Chance() final;
  float RandomFuelPrice() final;

  /// Writes a CashTransfers row and books it now, or at its date when that lies ahead (moved
  /// into working hours); returns the date the row carries.
  F::DateTime QueueCashTransfer(
    float amount, const StringId& kind,
    const F::Dictionary<F::String, F::String>& params = F::Dictionary<F::String, F::String>(),
    F::DateTime date = F::DateTime::MinValue) final;
  void BookDueCashTransfers();
  void PurgeOldCashTransfers();
  /// The transfers waiting for their date, earliest first.
  const F::Array<CashTransfer>& QueuedCashTransfers() const { return this->cashQueue.Transfers(); }

  // The player's operations (PlayerOperations, described in playeroperations.h): each decision
  // the screens, the headless player and the console take.
  PlayerOperations& Operations() { return this->playerOperations; }
  const PlayerOperations& Operations() const { return this->playerOperations; }
  F::DateTime EarliestStart(F::DateTime day) const;

  // The calendar work of the passes (GameCalendar, described in gamecalendar.h).

  void OnNewDay(F::DateTime now);
  void OnWorkdayStart(F::DateTime now);
  void CheckServicing(bool start);
  /// Ends the game when the account check says so.
  void OnNewMonth(F::DateTime now);
  void OnNewYear(F::TimeSpan horizon = F::TimeSpan());
  bool CheckAccount();
  F::Array<int> VacationWeekCandidates(bool keepTaken, F::TimeSpan horizon);
  static int VacationCount(F::DateTime from);
  static int PickVacationWeek(const IdList<2>& assigned, const F::Array<int>& candidates);
  void AssignVacationWeeks(F::Array<int>& candidates, Staff* staff, int count, F::TimeSpan horizon);

  // The new company (Game::NewGame, in newgame.h).

  /// Turns the freshly opened template into a running company; NewGame calls it once.
  void SetUpNewGame(const F::String& companyName, const F::String& playerName);

private:
  /// Opens the game database; false (with nothing kept) when it cannot be opened.
  bool Open(const F::Io::URI& uri);
  /// The common tail of a started game: paused, clock at the host's frame time.
  void StartClock();
  /// The factor of the current speed from the Globals row, clamped to 0..MaxSpeedFactor.
  int SpeedFactor();
  /// Runs the pending part of a game minute before the clock stops.
  void FlushMinuteTick();
  void StartScheduledInstances();
  void UpdateActiveInstances();

  bool open = false;
  Clock clock;
  int speed = SpeedPaused;
  int previousSpeed = SpeedNormal;
  /// The game database of this game.
  F::Ptr<TramixDb> db;
  int headquarterCityId = -1;
  /// The game map while a game is open.
  F::Ptr<Map> map;
  F::Ptr<Generator> generator;
  F::Ptr<MessageManager> messageManager;
  F::Ptr<RewardManager> rewardManager;
  Company company;
  CashTransferQueue cashQueue{company};
  const std::unique_ptr<RunningTours> runningTours;
  GameCalendar calendar{*this};
  Game::NewGame newGame{*this, clock, company};
  PlayerOperations playerOperations{*this};
  bool gameOver = false;
  /// The last speed factor that had to be clamped, so that its warning is written once.
  int clampedFactor = -1;
};
} // namespace Game
