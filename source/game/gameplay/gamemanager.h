#pragma once
// Game::Manager: the one object through which a running game exists. It holds the game database
// of the running game, the game time and the playing time, and saves the game.
//
// The game database's queries read the game time through it and the savegame manager saves
// through it.
#include "framework/core/ptr.h"
#include "framework/core/refcounted.h"
#include "framework/core/singleton.h"
#include "framework/io/uri.h"
#include "framework/time/datetime.h"
#include "framework/time/timespan.h"
#include "game/db/tablerow.h"
#include "game/db/tramixdb.h"

namespace Game
{
class Manager : public F::RefCounted, public F::Singleton<Manager>
{
  F_DECLARE_CLASS(Manager);

public:
  /// Asserts "singleton == nullptr".
  Manager();
  /// Asserts "!this->IsOpen()" and "singleton != nullptr".
  ~Manager() override;
  static Manager* Create();

  /// True while a game is open.
  bool IsOpen() const { return this->open; }
  /// Row 0 of the running game's "Globals" table; empty while no game database is open.
  TableRow GlobalsRow() const;
  /// Writes "GameTime" and "SecondsPlayed" (whole seconds) into the Globals row while a game is
  /// open, then saves the game database to the URI; false when no game database is open or the
  /// save failed.
  bool Save(const F::Io::URI& uri);
  /// The real time played in this game, not scaled by the speed.
  F::TimeSpan PlayingTime() const { return this->playtime; }
  /// The current game time.
  F::DateTime Now() const { return this->now; }

protected:
  bool open = false;
  F::TimeSpan playtime;
  F::DateTime now;
  /// The game database of this game.
  F::Ptr<TramixDb> db;
};
} // namespace Game
