#pragma once
// Game::Staff: the handle of an employee, a row of "Staff_Hired".
#include "framework/time/datetimerange.h"
#include "framework/util/array.h"
#include "game/gameplay/object.h"
#include "game/gameplay/types.h"

namespace Game
{
class Staff : public Object
{
public:
  explicit Staff(int id);
  Staff(F::Ptr<F::Db::Dataset>& dataset, int rowIndex);

  void Delete(bool commit) override;

  /// Hired at the range's start and free of every occupancy over it.
  bool IsAvailable(const F::DateTimeRange& range) const;
  /// The employee's planned tours whose schedule overlaps the range, sorted.
  F::Array<ScheduleEntry> InstancesInRange(const F::DateTimeRange& range) const;
};
} // namespace Game
