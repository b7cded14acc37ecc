// The game types' comparators and the fleet grids' comparator that keeps a truck and its
// trailer together.
#include "game/gui/tramixcomparators.h"

#include "framework/core/debug.h"
#include "framework/db/valuetable.h"
#include "game/db/datautil.h"
#include "game/db/gamenames.h"
#include "game/gameplay/types.h"
#include "game/gameplay/vehicle.h"

namespace F
{
namespace
{
// Maps a type name to its index in that type's name list. Only the three specialisations below are
// defined, so a GameTypeComparator for any other T fails to compile at Position.
template <class T>
struct TypeNames;
template <>
struct TypeNames<Game::VehicleType>
{
  static int Position(const String& text) { return Game::Names::IndexOf(Game::Names::VehicleTypes, text); }
};
template <>
struct TypeNames<Game::CargoType>
{
  static int Position(const String& text) { return Game::Names::IndexOf(Game::Names::CargoTypes, text); }
};
template <>
struct TypeNames<Game::CargoUnit>
{
  static int Position(const String& text) { return Game::Names::IndexOf(Game::Names::CargoUnits, text); }
};
} // namespace

template <class T>
GameTypeComparator<T>::GameTypeComparator(Ptr<Db::Dataset> data, const Attr::AttrId& attr)
  : DataComparator(data), colIndex(-1)
{
  // Position reads the column with GetString, so the attribute must be a string.
  F_ASSERT(attr.AttrType() == Attr::StringType);
  // The column index is found once here rather than on every comparison.
  this->colIndex = data->Values()->FindColumnIndex(attr);
  F_ASSERT(this->colIndex != -1);
}

template <class T>
int GameTypeComparator<T>::Position(int row) const
{
  return TypeNames<T>::Position(this->data->Values()->GetString(this->colIndex, row));
}

template <class T>
int GameTypeComparator<T>::Compare(int rowA, int rowB) const
{
  // The sign of the difference gives the order. Positions 0 and 2 give −2, so rowA comes first.
  return this->Position(rowA) - this->Position(rowB);
}

// These explicit instantiations match the extern declarations in the header, so the template's
// member code is compiled only in this file.
template class GameTypeComparator<Game::VehicleType>;
template class GameTypeComparator<Game::CargoType>;
template class GameTypeComparator<Game::CargoUnit>;

ConnectedVehicleComparator::ConnectedVehicleComparator(Ptr<Db::Dataset> data, Ptr<Db::DataComparator> comparator,
                                                       bool compareTrucks)
  : DataComparator(data), comparator(comparator), compareTrucks(compareTrucks)
{
  // Compare maps rows into the wrapped comparator's dataset, so both the comparator and its
  // dataset must exist.
  F_ASSERT(comparator.IsValid());
  F_ASSERT(comparator->GetData().IsValid());
}

int ConnectedVehicleComparator::TargetRow(int row) const
{
  Ptr<Db::Dataset> vehicles = this->data;
  const Game::Vehicle vehicle(vehicles, row);
  // A vehicle of the compared kind stands for itself. Any other vehicle stands for the one it is
  // coupled with, so a truck and its trailer map to the same target.
  const int target = vehicle.IsTruck() == this->compareTrucks ? vehicle.Id() : vehicle.ConnectionId();
  // A negative target id means the vehicle is uncoupled, so it maps to no row.
  if (target < 0)
    return -1;
  return DataUtil::FindRowIndexById(target, this->comparator->GetData()->Values());
}

int ConnectedVehicleComparator::Compare(int rowA, int rowB) const
{
  // Both rows are first translated into rows of the wrapped comparator's dataset. That comparator
  // then orders the vehicles they stand for, which keeps coupled pairs side by side.
  return Db::CompareMappedRows(*this->comparator, this->TargetRow(rowA), this->TargetRow(rowB));
}
} // namespace F
