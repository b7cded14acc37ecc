// The running tours: starting the tours whose departure has come, stepping them each game
// minute, ending the finished ones, and suspending and resuming them around pauses, saves and
// the end of the game.
#include "game/gameplay/runningtours.h"

#include "framework/core/debug.h"
#include "game/db/gamecolumns.h"
#include "game/db/liverows.h"
#include "game/db/tramixdb.h"
#include "game/gameplay/staff.h"
#include "game/gameplay/vehicle.h"

namespace Game
{
namespace
{
/// A tour may start this late before its start counts as forgotten.
constexpr double LateStartHours = 1.0;

/// After a finished tour: a wrecked vehicle leaves the fleet, one sold on the tour is handed
/// over, and a driver whose contract ended meanwhile leaves the company.
void ReleaseAfterTour(int vehicleId, const TimedIdList<Id2>::Binding& drivers, F::DateTime now)
{
  if (vehicleId != -1)
  {
    Vehicle vehicle(vehicleId);
    if (vehicle.IsValid())
    {
      if (vehicle.IsWrecked())
        vehicle.Delete(false);
      else if (vehicle.State() == Vehicle::StateSold)
        vehicle.Sell();
    }
  }
  for (int index = 0; index < Const::MaxNumDrivers; ++index)
  {
    Staff staff(drivers.Id(index));
    if (staff.IsValid() && staff.HiredUntil() < now)
      staff.Delete(false);
  }
}
} // namespace

ActiveInstanceData* RunningTours::Find(int id) const
{
  const auto found = this->tours.find(id);
  return found != this->tours.end() ? found->second.get() : nullptr;
}

F::Array<int> RunningTours::Ids() const
{
  F::Array<int> ids;
  for (const auto& entry : this->tours)
    ids.Append(entry.first);
  return ids;
}

int RunningTours::StartDue(F::DateTime now, F::DateTime stored, bool paused)
{
  const F::Ptr<F::Attr::AttributeTable> rows = TramixDb::Instance()->Data(TableId::Instance)->Values();
  F::Array<int> due;
  F::Array<int> restored;
  int scheduled = 0;
  for (int row : DataUtil::LiveRows(rows))
  {
    const int id = rows->GetInt(Attr::Id, row);
    if (this->tours.count(id) != 0)
      continue;
    const F::DateTime from = rows->GetDateTime(Attr::DateFrom, row);
    const F::DateTime until = rows->GetDateTime(Attr::DateUntil, row);
    if (now < from)
    {
      if (from < until)
        ++scheduled;
      continue;
    }
    F_ASSERT_MSG(from < until, "a due tour has a scheduled time");
    if (rows->GetInt(Attr::TourState, row) != TourState::Inactive)
    {
      restored.Append(id);
    }
    else
    {
      const F::TimeSpan diffStart = now - from;
      // A late start is reported but never stops the game: the tour starts anyway.
      if (diffStart.TotalHours() > LateStartHours)
        F::CheckFailedMsg("diffStart.TotalHours() <= LateStartHours", "forgotten instance", __FILE__, __LINE__);
    }
    due.Append(id);
  }
  // A tour restored from a savegame goes on from the moment its row was written, the game
  // time of the save, so that it drives the time since as it would have without the save.
  if (stored > now)
    stored = now;
  for (int id : due)
  {
    std::unique_ptr<ActiveInstanceData>& data = this->tours[id];
    data = ActiveInstance::Start(id);
    ActiveInstance running(id, data.get());
    if (restored.Contains(id))
      running.RebuildTour(stored);
    if (!paused)
      running.Resume();
  }
  return scheduled;
}

void RunningTours::Update(F::DateTime now)
{
  for (int id : this->Ids())
  {
    const auto entry = this->tours.find(id);
    if (entry == this->tours.end())
      continue;
    ActiveInstance running(id, entry->second.get());
    if (running.OnUpdate() <= TourState::AtStationLate)
      continue;

    running.Store();
    entry->second->suspended = true;
    Instance instance(id);
    const int vehicleId = instance.VehicleId();
    const TimedIdList<Id2>::Binding drivers = instance.Drivers(false);
    ActiveInstance::Finish(std::move(entry->second), true);
    this->tours.erase(entry);
    instance.Delete(false);
    ReleaseAfterTour(vehicleId, drivers, now);
  }
}

void RunningTours::Suspend()
{
  for (const auto& entry : this->tours)
  {
    ActiveInstance running(entry.first, entry.second.get());
    F_ASSERT_MSG(!running.IsSuspended(), "the running tours are suspended only while they run");
    running.Store();
    entry.second->suspended = true;
  }
}

void RunningTours::Resume()
{
  for (const auto& entry : this->tours)
    ActiveInstance(entry.first, entry.second.get()).Resume();
}

void RunningTours::FinishAll()
{
  for (auto& entry : this->tours)
  {
    entry.second->suspended = true;
    ActiveInstance::Finish(std::move(entry.second), false);
  }
  this->tours.clear();
}
} // namespace Game
