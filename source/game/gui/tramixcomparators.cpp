// The fleet grids' comparator that keeps a truck and its trailer together.
#include "game/gui/tramixcomparators.h"

#include "framework/core/debug.h"
#include "game/db/datautil.h"
#include "game/gameplay/vehicle.h"

namespace F
{
ConnectedVehicleComparator::ConnectedVehicleComparator(Ptr<Db::Dataset> data, Ptr<Db::DataComparator> comparator,
                                                       bool compareTrucks)
  : DataComparator(data), comparator(comparator), compareTrucks(compareTrucks)
{
  F_ASSERT(comparator.IsValid());
  F_ASSERT(comparator->GetData().IsValid());
}

int ConnectedVehicleComparator::TargetRow(int row) const
{
  Ptr<Db::Dataset> vehicles = this->data;
  const Game::Vehicle vehicle(vehicles, row);
  const int target = vehicle.IsTruck() == this->compareTrucks ? vehicle.Id() : vehicle.ConnectionId();
  if (target < 0)
    return -1;
  return DataUtil::FindRowIndexById(target, this->comparator->GetData()->Values());
}

int ConnectedVehicleComparator::Compare(int rowA, int rowB) const
{
  return Db::CompareMappedRows(*this->comparator, this->TargetRow(rowA), this->TargetRow(rowB));
}
} // namespace F
