#pragma once
// The game's comparators: type names in the simulation's order of the type (Light before
// Medium, General before Container), and, for fleet grids, vehicles ordered by the truck or
// trailer they are coupled with, so that a combination stays together in a sorted column.
#include "game/db/datacomparator.h"

namespace Game
{
class VehicleType;
class CargoType;
class CargoUnit;
} // namespace Game

namespace F
{
/// A string column holding the names of a game type (Game::VehicleType, Game::CargoType or
/// Game::CargoUnit), ordered by their place in the type; a text that names none of them sorts
/// first, and two such texts are equal.
template <class T>
class GameTypeComparator : public Db::DataComparator
{
public:
  GameTypeComparator(Ptr<Db::Dataset> data, const Attr::AttrId& attr);

  int Compare(int rowA, int rowB) const override;

private:
  int Position(int row) const;

  int colIndex;
};

extern template class GameTypeComparator<Game::VehicleType>;
extern template class GameTypeComparator<Game::CargoType>;
extern template class GameTypeComparator<Game::CargoUnit>;

class ConnectedVehicleComparator : public Db::DataComparator
{
public:
  /// `data` holds the fleet vehicles whose rows are compared; the comparator orders rows of its
  /// own dataset (every fleet vehicle). With `compareTrucks` a truck stands for itself and a
  /// trailer for the truck pulling it; without, the other way round.
  ConnectedVehicleComparator(Ptr<Db::Dataset> data, Ptr<Db::DataComparator> comparator, bool compareTrucks);

  int Compare(int rowA, int rowB) const override;

private:
  /// The row in the comparator's dataset of the vehicle that the row stands for, or -1.
  int TargetRow(int row) const;

  Ptr<Db::DataComparator> comparator;
  bool compareTrucks;
};
} // namespace F
