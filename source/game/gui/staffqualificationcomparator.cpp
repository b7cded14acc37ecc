// Staff ordered by experience bracket.
#include "game/gui/staffqualificationcomparator.h"

#include "game/gameplay/staff.h"
#include "game/gameplay/types.h"

namespace F
{
StaffQualificationComparator::StaffQualificationComparator(Ptr<Db::Dataset> data) : DataComparator(data) {}

int StaffQualificationComparator::Bracket(int row) const
{
  Ptr<Db::Dataset> dataset = this->data;
  // Each comparison reads the staff member's years of experience from the dataset again and maps
  // them to a bracket.
  return Game::ExperienceBracketOfYears(Game::Staff(dataset, row).YearsOfExperience());
}

int StaffQualificationComparator::Compare(int rowA, int rowB) const
{
  const int a = this->Bracket(rowA);
  const int b = this->Bracket(rowB);
  // The result is -1, 0 or 1: brackets 4 and 10 give -1, so in ascending order row A comes first.
  return a < b ? -1 : a > b ? 1 : 0;
}
} // namespace F
