// The console commands for tours and rewards: "instance" lists the tour instances or prints
// them with drivers, jobs and the estimated stations; "instance.debug" shows or sets the debug
// mode through which the running tours force events; "reward" locks or unlocks a reward.
#include "game/db/gamecolumns.h"
#include "game/debug/commands.h"
#include "game/debug/debugshell.h"
#include "game/gameplay/gamemanager.h"
#include "game/gameplay/instance.h"
#include "game/gameplay/job.h"
#include "game/gameplay/reward.h"
#include "game/gameplay/staff.h"
#include "game/gameplay/tourstepper.h"
#include "game/gameplay/vehicle.h"

namespace TramixCommands
{
namespace
{
// Weekday, month, day and hour:minute; used for scheduled ranges and station arrivals.
const char* const TimeFormat = "%a,%m-%d[%H:%M]";
// Highest mode InstanceDebugCommand accepts, matching the last entry, 7, of its help text.
constexpr int MaxDebugMode = 7;

// Prints one tour instance; an unscheduled one stops after state, truck and trailer.
void PrintInstance(DebugShell& shell, int id)
{
  TramixDb* db = TramixDb::Instance();
  const Game::Instance instance(id);
  shell.PrintfWide(u"  state: %s", F::String(Game::TourState::ToString(instance.State())).AsWideCharPtr());
  const int vehicleId = instance.VehicleId();
  // The registration is added only for a vehicle in the fleet; any other id is printed bare.
  if (Game::Vehicle::IsInFleet(vehicleId))
    shell.PrintfWide(u"  truck: %d (%s)", vehicleId, Game::Vehicle(vehicleId).Registration().AsWideCharPtr());
  else
    shell.PrintfWide(u"  truck: %d", vehicleId);
  shell.PrintfWide(u"  trailer: %d", instance.ConnectionId());
  const F::DateTimeRange scheduled = instance.ScheduledTime();
  if (scheduled.IsEmpty())
    return;
  const TimedIdList<Id2>::Binding drivers = instance.Drivers(false);
  // Two driver slots are printed; an id below zero or not among hired staff prints without a name.
  for (int k = 0; k < 2; ++k)
  {
    const int staffId = drivers.Id(k);
    if (staffId >= 0 && db->HasRow(TableId::StaffHired, staffId))
      shell.PrintfWide(u"  driver%d: %d (%s)", k + 1, staffId, Game::Staff(staffId).FullName(false).AsWideCharPtr());
    else
      shell.PrintfWide(u"  driver%d: %d", k + 1, staffId);
  }
  const int assignment = instance.DriverAssignment();
  const char16_t* words = u"none";
  // Bit 1 means ignore speed limit and bit 2 ignore driving time: assignment 3 prints both, 2
  // prints only the driving-time one.
  if ((assignment & 3) == 3)
    words = u"ignore speed limit, ignore driving time";
  else if ((assignment & 1) != 0)
    words = u"ignore speed limit";
  else if ((assignment & 2) != 0)
    words = u"ignore driving time";
  shell.PrintfWide(u"  assignments: %s", words);
  shell.PrintfWide(u"  jobs: %s", instance.JobIds().ToDebugString().AsWideCharPtr());
  shell.PrintfWide(u"  scheduled time: %s (%s)", scheduled.ToString(TimeFormat, "/").AsWideCharPtr(),
               scheduled.Duration().ToString().AsWideCharPtr());
  StopList route = instance.Route();
  // The estimate reads every job of the route; a stop of a job that has left the current jobs
  // (delivered on a tour under way) is listed without dates rather than stopping the game.
  bool estimable = true;
  // Stops with a negative id belong to no job and never block the estimate; a single missing job
  // leaves arrivals empty, so every stop prints "?".
  for (const MapStop& stop : route)
    estimable = estimable && (stop.id < 0 || db->HasRow(TableId::JobsCurrent, stop.id));
  F::Array<F::DateTime> arrivals;
  if (estimable)
    arrivals = instance.EstimateStationDates(&route);
  for (int i = 0; i < route.Size(); ++i)
  {
    F::String line;
    // Stops beyond the arrivals returned also fall back to the "?" line.
    if (i < arrivals.Size())
    {
      // Days since the previous arrival, zero for the first stop: arrivals Mon 08:00 then Tue
      // 20:00 give 1.5 days.
      const double days = i == 0 ? 0.0
                                 : static_cast<double>((arrivals[i] - arrivals[i - 1]).Ticks()) /
                                     static_cast<double>(F::TimeSpan::TicksPerDay);
      line = F::String::FromFormatWide(u"  -> %s - %s (%.1f days)", arrivals[i].ToString(TimeFormat).AsWideCharPtr(),
                                       route[i].pos.ToString().AsWideCharPtr(), days);
    }
    else
      line = F::String::FromFormatWide(u"  -> ? - %s", route[i].pos.ToString().AsWideCharPtr());
    const int jobId = route[i].id;
    // Only stops with a job id get the job part; a job no longer among the current jobs gets an
    // empty cargo text.
    if (jobId >= 0)
    {
      const F::String desc = db->HasRow(TableId::JobsCurrent, jobId) ? Game::Job(jobId).CargoDesc() : F::String();
      // Any stop type other than Pickup is labelled delivery.
      line += F::String::FromFormatWide(u" [%s job(%d): %s]", route[i].type == StopType::Pickup ? u"pickup" : u"delivery",
                                    jobId, desc.AsWideCharPtr());
    }
    shell.AddLine(line);
  }
}
} // namespace

bool InstanceCommand::Execute(DebugShell& shell, const F::Array<F::String>& args)
{
  if (!RequireGame(shell))
    return true;
  // With no ids every instance row is listed with its from/until range read straight from the
  // table.
  if (args.Size() == 1)
  {
    const F::Ptr<F::Attr::AttributeTable> rows = TramixDb::Instance()->Data(TableId::Instance)->Values();
    F::Array<Game::ScheduleEntry> entries;
    for (int row = 0; row < rows->NumRows(); ++row)
    {
      // A deleted row is still listed: the listing shows the table as it stands.
      Game::ScheduleEntry entry;
      entry.range = F::DateTimeRange(rows->GetDateTime(Attr::DateFrom, row), rows->GetDateTime(Attr::DateUntil, row));
      entry.instanceId = rows->GetInt(Attr::Id, row);
      entries.Append(entry);
    }
    shell.PrintfWide(u"ids: [%s]", InstanceRangesText(entries).AsWideCharPtr());
    return true;
  }
  // With ids, ListRows does the lookup with PrintInstance as the printer.
  return ListRows(shell, args, TableId::Instance, u"no instance with id %d", PrintInstance);
}

bool InstanceDebugCommand::Execute(DebugShell& shell, const F::Array<F::String>& args)
{
  if (!RequireGame(shell))
    return true;
  if (args.Size() < 2)
    return false;
  const int id = args[1].AsInt();
  // The row is checked before a Game::Instance is built on the id.
  if (!TramixDb::Instance()->HasRow(TableId::Instance, id))
  {
    shell.PrintfWide(u"no instance with id %d", id);
    return true;
  }
  Game::Instance instance(id);
  // Unscheduled instances are refused before the mode is read or set.
  if (!instance.IsScheduled())
  {
    shell.PrintfWide(u"instance not scheduled");
    return true;
  }
  // Two arguments read the current mode; a third sets it.
  if (args.Size() == 2)
  {
    shell.PrintfWide(u"mode: %d", instance.DebugMode());
    return true;
  }
  const int mode = args[2].AsInt();
  // A mode outside 0 to MaxDebugMode is reported and the instance keeps its mode.
  if (mode < 0 || mode > MaxDebugMode)
    shell.PrintfWide(u"invalid debug mode: %d", mode);
  else
    instance.SetDebugMode(mode);
  return true;
}

F::String InstanceDebugCommand::GetHelp(const F::String& name)
{
  return name + " <instance_id> <debug_mode_id> [params]\n"
                "  0 : clear debug mode\n"
                "  1 : reset driving time\n"
                "  2 : fill driving time\n"
                "  3 : no interruptions\n"
                "  4 : force police check\n"
                "  5 : force minor accident\n"
                "  6 : force major accident\n"
                "  7 : force disastrous accident";
}

bool RewardCommand::Execute(DebugShell& shell, const F::Array<F::String>& args)
{
  if (!RequireGame(shell))
    return true;
  if (args.Size() != 3)
    return false;
  // The action has to be exactly "lock" or "unlock"; anything else returns false.
  if (args[2] != "lock" && args[2] != "unlock")
    return false;
  const bool lock = args[2] == "lock";
  Game::RewardManager* rewards = Game::Manager::Instance()->GetRewardManager();
  const int id = args[1].AsInt();
  // An id without reward data is reported and never reaches LockReward or UnlockReward.
  if (!Game::Reward(*rewards, id).HasData())
  {
    shell.PrintfWide(u"invalid reward id");
    return true;
  }
  if (lock)
    rewards->LockReward(id);
  else
    rewards->UnlockReward(id);
  return true;
}

F::String RewardCommand::GetHelp(const F::String& name) { return name + " <id> lock|unlock"; }
} // namespace TramixCommands
