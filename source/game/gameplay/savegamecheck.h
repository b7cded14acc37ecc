#pragma once
// Game::SavegameCheck: the rules of the game that a loaded savegame must keep before the game runs
// on it. A savegame is the player's file: edited by hand or damaged where its checksum cannot
// tell (a file of an earlier version has none), it may hold values that the running game takes
// for granted as its own invariants: a tour of a vehicle that is gone, a route through no road, a
// game time outside the calendar. The check reads every such value once at load, and a file that
// breaks a rule is refused with a warning that names the table, the row and what is wrong. A
// stale detail that earlier versions wrote and that does no harm is repaired instead, each with
// a warning, once the file keeps every rule.
#include "framework/util/array.h"
#include "framework/util/string.h"

namespace Game
{
class Map;

class SavegameCheck
{
public:
  /// Checks the open game database against the open map; the file's name is for the warnings.
  SavegameCheck(const Map& map, const F::String& fileName);

  /// True when every rule holds; each broken rule is one warning. Only then are the stale
  /// details repaired in the open database, each with a warning.
  bool Run();

  /// The problems found by the last run, one text each.
  const F::Array<F::String>& Problems() const { return this->problems; }
  /// The stale details the last run found, one text each; repaired when it returned true.
  F::Array<F::String> Repairs() const;

private:
  /// One broken rule of the row with the id (-1: of the table) of the table.
  void Report(const char* table, int id, const char* format, ...) __attribute__((format(printf, 4, 5)));
  void CheckGlobals();
  void CheckDates();
  void CheckIds();
  void CheckVehicles();
  void CheckStaff();
  void CheckJobs();
  void CheckTours();
  void CheckMessages();
  void ApplyRepairs();

  /// A stale route found by the check: the tour's row index, the route to store and what it was.
  struct Repair
  {
    int row;
    F::String route;
    F::String what;
  };

  const Map& map;
  F::String fileName;
  F::Array<F::String> problems;
  F::Array<Repair> repairs;
};
} // namespace Game
