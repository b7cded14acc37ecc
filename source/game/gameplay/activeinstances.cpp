// The game manager's running tours: starting the tours whose departure has come, stepping them
// each game minute, ending the finished ones, and suspending and resuming them around pauses,
// saves and the end of the game.
#include "framework/core/debug.h"
#include "game/db/gamecolumns.h"
#include "game/db/liverows.h"
#include "game/db/tramixdb.h"
#include "game/gameplay/activeinstance.h"
#include "game/gameplay/gamemanager.h"

#include "game/gameplay/gamehost.h"
#include "game/gameplay/staff.h"
#include "game/gameplay/vehicle.h"

namespace Game
{
namespace
{
/// A tour may start this late before its start counts as forgotten.
constexpr double LateStartHours = 1.0;
} // namespace

ActiveInstanceData* Manager::GetActiveInstanceData(int id) const
{
  const auto found = this->activeInstances.find(id);
  return found != this->activeInstances.end() ? found->second : nullptr;
}

F::Array<int> Manager::ActiveInstanceIds() const
{
  F::Array<int> ids;
  for (const auto& entry : this->activeInstances)
    ids.Append(entry.first);
  return ids;
}

void Manager::StartScheduledInstances()
{
  const F::DateTime now = this->clock.now;
  const F::Ptr<F::Attr::AttributeTable> rows = this->db->Data(TableId::Instance)->Values();
  F::Array<int> due;
  F::Array<int> restored;
  int scheduled = 0;
  for (int row : DataUtil::LiveRows(rows))
  {
    const int id = rows->GetInt(Attr::Id, row);
    if (this->activeInstances.count(id) != 0)
      continue;
    const F::DateTime from = rows->GetDateTime(Attr::DateFrom, row);
    const F::DateTime until = rows->GetDateTime(Attr::DateUntil, row);
    if (now < from)
    {
      if (from < until)
        ++scheduled;
      continue;
    }
    F_ASSERT_MSG(from < until, "!scheduledTime.IsEmpty()");
    if (rows->GetInt(Attr::TourState, row) != TourState::Inactive)
    {
      restored.Append(id);
    }
    else
    {
      const F::TimeSpan diffStart = now - from;
      F_ASSERT_MSG(diffStart >= F::TimeSpan(), "diffStart >= 0");
      // A late start is reported but never stops the game: the tour starts anyway.
      if (diffStart.TotalHours() > LateStartHours)
        F::CheckFailedMsg("diffStart.TotalHours() <= LateStartHours", "forgotten instance", __FILE__, __LINE__);
    }
    due.Append(id);
  }
  // A tour restored from a savegame goes on from the moment its row was written, the game
  // time of the save, so that it drives the minutes since as it would have without the save.
  F::DateTime stored = this->GlobalsRow().GetDateTime(Attr::GameTime);
  if (stored > now || (now - stored).Minutes() >= 60)
    stored = now;
  for (int id : due)
  {
    ActiveInstanceData* data = ActiveInstance::Start(id);
    this->activeInstances[id] = data;
    ActiveInstance running(id, data);
    if (restored.Contains(id))
      running.RebuildTour(stored);
    if (this->speed != SpeedPaused)
      running.Resume();
  }
  Host::Instance()->SetDebugStat(ScheduledStat, scheduled);
  Host::Instance()->SetDebugStat(ActiveStat, static_cast<int>(this->activeInstances.size()));
}

void Manager::UpdateActiveInstances()
{
  const F::Array<int> ids = this->ActiveInstanceIds();
  for (int id : ids)
  {
    ActiveInstanceData* data = this->GetActiveInstanceData(id);
    ActiveInstance running(id, data);
    if (running.OnUpdate() <= TourState::AtStationLate)
      continue;

    F_ASSERT_MSG(!running.IsSuspended(), "!this->IsSuspended()");
    running.Store();
    data->suspended = true;
    Game::Instance instance(id);
    const int vehicleId = instance.VehicleId();
    const TimedIdList<Id2>::Binding drivers = instance.Drivers(false);
    ActiveInstance::Finish(data, true);
    this->activeInstances.erase(id);
    instance.Delete(false);

    if (vehicleId != -1)
    {
      Vehicle vehicle(vehicleId);
      if (vehicle.IsValid())
      {
        if (vehicle.Condition() == Condition::Irreparable)
          vehicle.Delete(false);
        else if (vehicle.State() == Vehicle::StateSold)
          vehicle.Sell();
      }
    }
    for (int index = 0; index < Const::MaxNumDrivers; ++index)
    {
      Staff staff(drivers.Id(index));
      if (staff.IsValid() && staff.HiredUntil() < this->clock.now)
        staff.Delete(false);
    }
  }
}

void Manager::SuspendActiveInstances()
{
  this->FlushMinuteTick();
  this->clock.step = F::TimeSpan();
  {
    TramixDb::Transaction transaction;
    for (const auto& entry : this->activeInstances)
    {
      ActiveInstance running(entry.first, entry.second);
      F_ASSERT_MSG(!running.IsSuspended(), "!this->IsSuspended()");
      running.Store();
      entry.second->suspended = true;
    }
    this->db->CommitChanges();
  }
  TramixDb::Transaction transaction;
  this->GlobalsRow().SetDateTime(Attr::GameTime, this->clock.now);
}

void Manager::ResumeActiveInstances()
{
  this->clock.step = F::TimeSpan();
  TramixDb::Transaction transaction(false);
  for (const auto& entry : this->activeInstances)
    ActiveInstance(entry.first, entry.second).Resume();
}

void Manager::FinishActiveInstances()
{
  for (const auto& entry : this->activeInstances)
  {
    entry.second->suspended = true;
    ActiveInstance::Finish(entry.second, false);
  }
  this->activeInstances.clear();
}
} // namespace Game
