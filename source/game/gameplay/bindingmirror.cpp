/*
 * Checks that vehicle and driver bindings agree from both sides, now and at every later change.
 * Each live fleet row's driver binding list and each live hired staff row's vehicle binding list
 * are decoded into maps keyed by row id. Every future start or end of a binding is collected as a
 * check date. At each date, in order, every driver a vehicle names must name that vehicle back,
 * and every vehicle a staff member names must list that member. Each disagreeing pair is reported
 * once, at its earliest date.
 */
#include "game/gameplay/bindingmirror.h"

#include "game/db/gamecolumns.h"
#include "game/db/idlist.h"
#include "game/db/liverows.h"
#include "game/db/timedidlist.h"
#include "game/db/tramixdb.h"

#include <map>
#include <set>
#include <utility>

namespace Game
{
namespace
{
/// Adds every date after `now` at which one of the bindings starts or ends.
template<class Bindings>
void CollectChanges(std::set<F::DateTime>& dates, const Bindings& bindings, F::DateTime now)
{
  for (const auto& binding : bindings)
  {
    // MaxValue marks an open end, so it adds no date.
    for (F::DateTime date : {binding.Since(), binding.Until()})
      if (date > now && date != F::DateTime::MaxValue)
        dates.insert(date);
  }
}
} // namespace

std::vector<BindingMismatch> FindBindingMismatches(F::DateTime now)
{
  const auto fleet = TramixDb::Instance()->Data(TableId::VehiclesFleet)->Values();
  const auto staff = TramixDb::Instance()->Data(TableId::StaffHired)->Values();
  std::map<int, TimedIdList<Id2>> vehicles;
  std::map<int, TimedIdList<Id1>> members;
  // The present is checked even when no binding changes later.
  std::set<F::DateTime> dates = {now};
  for (int row : DataUtil::LiveRows(fleet))
  {
    TimedIdList<Id2>& list = vehicles[fleet->GetInt(Attr::Id, row)];
    list = TimedIdList<Id2>::Decode(fleet->GetString(Attr::DriverBindingList, row));
    CollectChanges(dates, list.Bindings(), now);
  }
  for (int row : DataUtil::LiveRows(staff))
  {
    TimedIdList<Id1>& list = members[staff->GetInt(Attr::Id, row)];
    list = TimedIdList<Id1>::Decode(staff->GetString(Attr::VehicleBindingList, row));
    CollectChanges(dates, list.Bindings(), now);
  }
  // Both lists are constant between the dates collected; one mismatch per pair is enough.
  std::vector<BindingMismatch> found;
  std::set<std::pair<int, int>> reported;
  for (F::DateTime date : dates)
  {
    for (const auto& [vehicleId, list] : vehicles)
    {
      const TimedIdList<Id2>::Binding binding = list.At(date);
      for (int slot = 0; slot < Id2::NumIds; ++slot)
      {
        const int staffId = binding.Id(slot);
        // A negative id is an empty slot. A pair already reported at an earlier date is skipped.
        if (staffId < 0 || reported.count({vehicleId, staffId}) > 0)
          continue;
        const auto member = members.find(staffId);
        // A driver without a live staff row counts as naming no vehicle (-1).
        const int named = member == members.end() ? -1 : member->second.At(date).Id();
        if (named == vehicleId)
          continue;
        reported.insert({vehicleId, staffId});
        found.push_back({vehicleId, staffId, date, true, member != members.end(), named});
      }
    }
    for (const auto& [staffId, list] : members)
    {
      const int vehicleId = list.At(date).Id();
      if (vehicleId < 0 || reported.count({vehicleId, staffId}) > 0)
        continue;
      const auto vehicle = vehicles.find(vehicleId);
      if (vehicle != vehicles.end() && vehicle->second.At(date).Contains(staffId))
        continue;
      reported.insert({vehicleId, staffId});
      // Here the flag is false, marking a mismatch found from the staff side.
      found.push_back({vehicleId, staffId, date, false, vehicle != vehicles.end(), vehicleId});
    }
  }
  return found;
}
} // namespace Game
