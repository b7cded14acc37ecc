#pragma once
// StaffQualificationComparator: orders staff rows by experience bracket (0, 4, 10 or 20 years),
// the order in which the staff grids show their qualification column.
#include "game/db/datacomparator.h"

namespace F
{
class StaffQualificationComparator : public Db::DataComparator
{
public:
  /// `data` holds the staff rows compared.
  explicit StaffQualificationComparator(Ptr<Db::Dataset> data);

  /// Staff in the same bracket compare equal.
  int Compare(int rowA, int rowB) const override;

private:
  int Bracket(int row) const;
};
} // namespace F
