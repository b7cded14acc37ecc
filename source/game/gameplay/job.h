#pragma once
// Game::Job: the handle of a row of "Jobs_Current", and the states of a job.
#include "framework/time/datetimerange.h"
#include "game/gameplay/object.h"
#include "game/map/maputil.h"

namespace Game
{
/// The state of a job, stored in its "JobState" column.
class JobState
{
public:
  enum Code
  {
    Open = 0,
    Scheduled,
    ScheduledTransfer,
    Assigned,
    AssignedTransfer,
    Loaded,
    LoadedTransfer,
    Delivered,
    DeliveredLate,
    DeliveredVeryLate,
    Canceled,
    CanceledExpired,
    CanceledLate,
    CanceledTakenOver,
    CargoDestroyed,
    Count
  };
};

class Job : public Object
{
public:
  explicit Job(int id);
  Job(F::Ptr<F::Db::Dataset>& dataset, int rowIndex);

  /// Asserts "state >= 0 && state < JobState::Count".
  JobState::Code State() const;
  /// The pickup window for Pickup, the delivery window for Delivery; empty for any other type.
  F::DateTimeRange StopRange(StopType::Code type) const;
};
} // namespace Game
