// A game run without a window.
#include "headless/headlessgame.h"

#include "framework/db/sqlite/sqlitecryptvfs.h"
#include "framework/db/sqlite/sqlitefactory.h"
#include "framework/math/random.h"
#include "game/db/gamecolumns.h"
#include "game/db/tramixdb.h"
#include "game/gameplay/map.h"
#include "game/keys/gamekeys.h"
#include "game/keys/unmaskkey.h"
#include "game/localization/loca.h"

#include <cstring>

namespace Headless
{
// The length of one frame: 100 ms in ticks.
const F::TimeSpan HeadlessGame::FrameTime(100 * F::TimeSpan::TicksPerMillisecond);

// The data path compiled in as TRAMIX_BUILT_DATA, or an empty string when the build does not
// define it.
std::string BuiltData()
{
#ifdef TRAMIX_BUILT_DATA
  return TRAMIX_BUILT_DATA;
#else
  return std::string();
#endif
}

namespace
{
/// The game's encrypting file layer, as the game application makes it.
std::unique_ptr<F::Db::SQLiteCryptVfs> CreateGameVfs()
{
  const F::String key = UnmaskKey(F::String(GameKeys::MaskedDatabaseKey), F::String(GameKeys::KeyMask));
  const char* bytes = key.AsCharPtr();
  // The key's length is taken with strlen, so it ends at the first zero byte.
  return std::make_unique<F::Db::SQLiteCryptVfs>("fcfs", bytes, static_cast<int>(std::strlen(bytes)));
}
} // namespace

HeadlessGame::HeadlessGame(const Options& options)
{
  // A test program with a headless GUI has its I/O device, database factory and texts already;
  // the game then borrows them and gives the factory back its own file layer at the end.
  if (!F::Io::IoDevice::HasInstance())
  {
    this->device = new F::Io::IoDevice;
    this->device->Open();
  }
  if (F::Db::DbFactory::HasInstance())
  {
    // The borrowed factory keeps the file layer registered until it goes, so the layer lives
    // as long as the program.
    static F::Db::SQLiteCryptVfs* const shared = CreateGameVfs().release();
    // The factory's previous file layer is kept so the destructor can put it back.
    this->borrowedVfs = F::Db::DbFactory::Instance()->GetDefaultVfs();
    F::Db::DbFactory::Instance()->SetDefaultVfs(shared);
  }
  else
  {
    this->vfs = CreateGameVfs();
    this->factory = F::Db::DbFactory::Create();
    this->factory->SetDefaultVfs(this->vfs.get());
  }
  // An empty dataPath falls back to the built-in one.
  this->host.dataPath = options.dataPath.empty() ? BuiltData() : options.dataPath;
  this->host.tickCount = options.gameSeed;
  this->host.wallClock = options.wallClock;
  // Texts are only created when none exist, and then they are owned and reset in the destructor.
  if (!Loca::HasInstance())
    this->loca = std::make_unique<Loca>("de", this->host.DataPath());
  F::Math::Random::Shared().SetSeed(options.frameworkSeed);
  if (options.createManager)
    this->manager = F::Ptr<Game::Manager>(new Game::Manager());
}

HeadlessGame::~HeadlessGame()
{
  // Teardown runs in reverse order of setup. It ends the game, closes the map, drops the manager
  // and texts, and gives a borrowed factory back its previous file layer before the game's own
  // factory and layer go. The device is closed last.
  if (this->manager.IsValid() && this->manager->IsOpen())
    this->manager->EndGame();
  this->CloseMap();
  this->manager.Clear();
  this->loca.reset();
  // An invalid factory means the factory was borrowed.
  if (!this->factory.IsValid())
    F::Db::DbFactory::Instance()->SetDefaultVfs(this->borrowedVfs);
  this->factory.Clear();
  this->vfs.reset();
  if (this->device.IsValid())
    this->device->Close();
}

bool HeadlessGame::NewGame(const F::String& companyName, const F::String& playerName)
{
  // A fresh map is created before each new or loaded game, and CreateMap closes any previous one.
  this->CreateMap();
  return this->manager->NewGame(companyName, playerName);
}

bool HeadlessGame::LoadGame(const F::Io::URI& uri)
{
  this->CreateMap();
  return this->manager->LoadGame(uri, uri.AsString());
}

void HeadlessGame::EndGame()
{
  this->manager->EndGame();
  this->CloseMap();
}

void HeadlessGame::CreateMap()
{
  this->CloseMap();
  this->map = F::Ptr<Game::Map>(new Game::Map());
}

void HeadlessGame::CloseMap()
{
  if (this->map.IsValid() && this->map->IsOpen())
    this->map->Close();
  this->map.Clear();
}

void HeadlessGame::Frame(F::TimeSpan realTime)
{
  // The host's frame tick count grows by this frame's real time before the manager updates.
  this->host.frameTicks += realTime.Ticks();
  this->manager->Update();
}

void HeadlessGame::RunAtFactor(int factor)
{
  {
    TramixDb::Transaction transaction;
    // The game's own factor is saved only before the first override, so a later call does not save
    // an overridden value as the original.
    if (this->ownVeryFastFactor == 0)
      this->ownVeryFastFactor = this->manager->GlobalsRow().GetInt(Attr::SpeedVeryFast);
    this->manager->GlobalsRow().SetInt(Attr::SpeedVeryFast, factor);
  }
  // The transaction has ended before the speed is switched.
  this->manager->SetSpeed(Game::Manager::SpeedVeryFast);
}

void HeadlessGame::RestoreSpeedFactor()
{
  // Nothing to restore when RunAtFactor never ran.
  if (this->ownVeryFastFactor == 0)
    return;
  TramixDb::Transaction transaction;
  this->Manager().GlobalsRow().SetInt(Attr::SpeedVeryFast, this->ownVeryFastFactor);
}

void HeadlessGame::AdvanceTo(F::DateTime target)
{
  // Runs frames until the game time reaches the target. If a frame leaves the time unchanged, for
  // example while the game is paused, the loop stops instead of running forever.
  while (this->manager->Now() < target)
  {
    const F::DateTime before = this->manager->Now();
    this->Frame();
    if (this->manager->Now() == before)
      break;
  }
}
} // namespace Headless
