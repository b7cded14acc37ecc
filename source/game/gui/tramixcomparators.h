#pragma once
// The game's comparators for fleet grids: vehicles ordered by the truck or trailer they are
// coupled with, so that a combination stays together in a sorted column.
#include "game/db/datacomparator.h"

namespace F
{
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
