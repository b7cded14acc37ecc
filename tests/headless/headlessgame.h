#pragma once
// A game run without a window, for tests and benchmarks: the I/O device, the database factory
// with the game's encrypting file layer, the localisation, a headless host and the game
// manager, opened from the data build's template, constant and strings databases. Frames are driven by hand: each moves the fake
// frame timer by the given real time and runs one manager update.
#include "framework/core/ptr.h"
#include "framework/io/iodevice.h"
#include "framework/time/datetime.h"
#include "framework/time/timespan.h"
#include "game/gameplay/gamemanager.h"
#include "headless/headlesshost.h"

#include <memory>
#include <string>

class Loca;

namespace Game
{
class Map;
} // namespace Game

namespace F::Db
{
class DbFactory;
class SQLiteCryptVfs;
class SQLiteVfs;
} // namespace F::Db

namespace Headless
{
/// The data build's stage folder, ending in "/"; empty when the build has no data.
std::string BuiltData();

struct Options
{
  /// The tick count from which the game's random source is seeded.
  uint32_t gameSeed = 1;
  /// The seed of the framework's shared generator (random table rows); never 0.
  int64_t frameworkSeed = 1;
  /// The computer's time at which a new game starts.
  F::DateTime wallClock = F::DateTime(2013, 5, 15, 10, 0, 0);
  /// The data folder; the data build's stage folder when empty.
  std::string dataPath;
  /// False for a program whose game shell makes the game manager itself (the game state).
  bool createManager = true;
};

class HeadlessGame
{
public:
  /// The length of one ordinary frame: the clock's largest step.
  static const F::TimeSpan FrameTime;

  explicit HeadlessGame(const Options& options = Options());
  /// Ends a game that is still open.
  ~HeadlessGame();
  HeadlessGame(const HeadlessGame&) = delete;
  HeadlessGame& operator=(const HeadlessGame&) = delete;

  bool NewGame(const F::String& companyName = "Spedition Test", const F::String& playerName = "Testfahrer");
  bool LoadGame(const F::Io::URI& uri);
  bool Save(const F::Io::URI& uri) { return this->manager->Save(uri); }
  /// Ends the game and closes its map.
  void EndGame();

  /// Its own manager, or the one the game shell's game state made.
  Game::Manager& Manager() { return this->manager.IsValid() ? *this->manager : *Game::Manager::Instance(); }
  HeadlessHost& Host() { return this->host; }

  /// One frame after the given real time.
  void Frame(F::TimeSpan realTime = FrameTime);
  /// Runs at very fast speed with this factor (game seconds per real second).
  void RunAtFactor(int factor);
  /// Gives the very fast speed back the factor the game had before RunAtFactor, so that a
  /// savegame made for the game runs at the game's own speeds.
  void RestoreSpeedFactor();
  /// Frames of 100 ms until the game time reaches the target (or passes it within a frame).
  void AdvanceTo(F::DateTime target);
  void Advance(F::TimeSpan gameTime) { this->AdvanceTo(this->manager->Now() + gameTime); }
  void AdvanceDays(int days) { this->Advance(F::TimeSpan(days, 0, 0, 0)); }

private:
  /// The game map, as the game state holds it; the manager opens it with the game.
  void CreateMap();
  void CloseMap();

  F::Ptr<F::Io::IoDevice> device;
  std::unique_ptr<F::Db::SQLiteCryptVfs> vfs;
  F::Ptr<F::Db::DbFactory> factory;
  /// The file layer of a factory the game borrows.
  F::Db::SQLiteVfs* borrowedVfs = nullptr;
  HeadlessHost host;
  /// The texts, and the numbers of the string ids that name the cash-transfer kinds.
  std::unique_ptr<Loca> loca;
  F::Ptr<Game::Manager> manager;
  F::Ptr<Game::Map> map;
  /// The very fast factor before RunAtFactor; 0 while it was not called.
  int ownVeryFastFactor = 0;
};
} // namespace Headless
