#pragma once
// The fingerprint of an open game: a hash of every game table's live rows, cell by cell in the
// tables' order, and of the manager's queue of waiting cash transfers, for telling whether a
// loaded savegame holds the game that was saved.
//
// What a load legitimately changes is left out: the running tours' steppers (a loaded game
// rebuilds them from the tours' stored rows, which count), the speed (a loaded game starts
// paused), the random source (every opened game reseeds it) and the game time's fraction of a
// second (the savegame keeps whole seconds, as it does for every date).
#include "framework/core/ptr.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace F::Attr
{
class AttributeTable;
} // namespace F::Attr

namespace Game
{
class Manager;
} // namespace Game

namespace Headless
{
class GameFingerprint
{
public:
  /// Reads the open game of the manager.
  static GameFingerprint Take(Game::Manager& manager);

  /// Every live row of the values table as text, cell by cell in the table's order; floats to
  /// the bit and dates to the second, as the savegame keeps them.
  static std::vector<std::string> Rows(const F::Ptr<F::Attr::AttributeTable>& values);

  /// The names of the parts (tables, the queue, the game time) that differ from the other's;
  /// empty when both hold the same game.
  std::vector<std::string> Differences(const GameFingerprint& other) const;

private:
  struct Part
  {
    size_t rows = 0;
    uint64_t hash = 0;
    bool operator==(const Part& other) const { return this->rows == other.rows && this->hash == other.hash; }
  };
  void Add(const std::string& name, const std::vector<std::string>& rows);

  std::map<std::string, Part> parts;
};
} // namespace Headless
