#pragma once
// The game manager with a game open on a test's game database, at a time and playing time the
// test sets, for the tests of the game database and the savegames.
#include "framework/core/ptr.h"
#include "framework/time/datetime.h"
#include "framework/time/timespan.h"
#include "game/db/tramixdb.h"
#include "game/gameplay/gamemanager.h"

namespace TestSupport
{
class RunningGame : public Game::Manager
{
public:
  RunningGame(const F::Ptr<TramixDb>& database, F::DateTime time, F::TimeSpan played)
  {
    this->db = database;
    this->clock.now = time;
    this->clock.playtime = played;
    this->open = true;
  }
  ~RunningGame() override { this->open = false; }

  void SetNow(F::DateTime time) { this->clock.now = time; }
  /// Ends the game but keeps the manager and its game database.
  void Close() { this->open = false; }
};
} // namespace TestSupport
