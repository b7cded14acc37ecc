#pragma once
// Game::Manager: the running game's manager, as far as the game database and the savegames use it.
//
// The simulation core defines the class; this header holds the operations that the savegame
// manager and the game database's queries call, so they build before the simulation does.
#include "framework/io/uri.h"
#include "framework/time/datetime.h"
#include "framework/time/timespan.h"
#include "game/db/tablerow.h"

namespace Game
{
class Manager
{
public:
  /// The one manager; asserts "singleton != nullptr".
  static Manager* Instance();
  /// Whether a manager exists (a game can be running).
  static bool HasInstance();

  /// True while a game database is open.
  bool IsOpen() const;
  /// Row 0 of the running game's "Globals" table; empty while no game database is open.
  TableRow GlobalsRow() const;
  /// Pauses the game, writes "GameTime" and "SecondsPlayed" into the Globals row and saves the
  /// game database to the URI; false when no game database is open or the save failed.
  bool Save(const F::Io::URI& uri);
  /// The playing time, growing with real time while a game runs.
  F::TimeSpan PlayingTime() const;
  /// The current game time.
  F::DateTime Now() const;
};
} // namespace Game
