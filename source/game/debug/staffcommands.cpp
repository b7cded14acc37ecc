// The console commands "staff" and "vehicle": the hired staff and the fleet, listed by id or
// printed field by field; they only read. "vehicle.bind" binds drivers to trucks.
#include "game/db/datautil.h"
#include "game/db/gamecolumns.h"
#include "game/debug/commands.h"
#include "game/debug/debugshell.h"
#include "game/gameplay/drivingtime.h"
#include "game/gameplay/gamemanager.h"
#include "game/gameplay/instance.h"
#include "game/gameplay/staff.h"
#include "game/gameplay/vehicle.h"
#include "game/localization/loca.h"
#include "game/localization/stringid.h"

#include <algorithm>

namespace TramixCommands
{
namespace
{
// Short weekday, two-digit year, month and day; every date and range this file prints uses it.
const char* const DateFormat = "%a,%y-%m-%d";
// Indexed by training type, so the order has to follow Game::TrainingType; PrintStaff prints the
// names of the types a member holds.
const char* const TrainingNames[Game::TrainingType::Count] = {"hazardous", "safety", "efficient", "damage_prevention",
                                                              "cargo_safety"};

F::String DateText(F::DateTime date) { return date.ToString(DateFormat); }
F::String RangeText(const F::DateTimeRange& range) { return range.ToString(DateFormat, "/"); }

// Ticks divided by ticks per hour, as a float: a span of 90 minutes gives 1.5.
float Hours(F::TimeSpan span) { return static_cast<float>(span.Ticks()) / static_cast<float>(F::TimeSpan::TicksPerHour); }

// Only the exact brackets 4, 10 and 20 have their own text; any other value, such as 0 or 7, falls
// back to ExperienceNoob.
const StringId* ExperienceText(int bracket)
{
  switch (bracket)
  {
  case 4:
    return &ExperienceAdept;
  case 10:
    return &ExperienceVeteran;
  case 20:
    return &ExperienceOldHand;
  default:
    return &ExperienceNoob;
  }
}

// Higher loyalty gives a smaller class: 16 and up gives 0, 11 to 15 gives 1, 6 to 10 gives 2, and
// anything lower, negatives included, gives 3.
int LoyaltyClass(int loyalty)
{
  if (loyalty > 15)
    return 0;
  if (loyalty > 10)
    return 1;
  if (loyalty > 5)
    return 2;
  return 3;
}

// Prints one hired staff member field by field, reading each value through a Game::Staff handle on
// that id.
void PrintStaff(DebugShell& shell, int id)
{
  const Game::Staff staff(id);
  const F::DateTime now = Game::Manager::Instance()->Now();
  shell.PrintfWide(u"  name: %s", staff.FullName(true).AsWideCharPtr());
  // Counted here rather than through the handle's age, which insists on an adult: a birth date
  // typed into the table must not stop the game.
  shell.PrintfWide(u"  birthdate: %s (%d years old)", staff.BirthDate().ToString("%b, %d %Y").AsWideCharPtr(),
               DataUtil::FullYearsBetween(staff.BirthDate(), now));
  // The same year count is printed raw and turned into a bracket for the text, so the two lines
  // always agree.
  const int years = staff.YearsOfExperience();
  shell.PrintfWide(u"  years of experience: %d", years);
  shell.PrintfWide(u"  experience: %s", StringId::Text(ExperienceText(Game::ExperienceBracketOfYears(years))).AsWideCharPtr());
  shell.PrintfWide(u"  professional: %s", staff.IsProfessional() ? u"true" : u"false");
  // Each held training adds a leading space plus its name, such as " safety cargo_safety", which
  // is why the format has no space after the colon and "none" brings its own.
  F::String training;
  for (int type = 0; type < Game::TrainingType::Count; ++type)
  {
    if (staff.HasTraining(type))
      training += F::String(" ") + F::String(TrainingNames[type]);
  }
  shell.PrintfWide(u"  training:%s", training.IsEmpty() ? u" none" : training.AsWideCharPtr());
  shell.PrintfWide(u"  salary: %s", Loca::Instance()->FormatCurrency(static_cast<float>(staff.Salary())).AsWideCharPtr());
  // The class picks a string by its offset from StaffVeryGood; loyalty 12, for instance, gives
  // class 1 and so the string right after it.
  shell.PrintfWide(u"  loyalty: %d (%s)", staff.Loyalty(),
               StringId::Text(StringId::Offset(LoyaltyClass(staff.Loyalty()), &StaffVeryGood)).AsWideCharPtr());
  shell.PrintfWide(u"  hired from: %s", DateText(staff.HiredSince()).AsWideCharPtr());
  shell.PrintfWide(u"  hired until: %s", DateText(staff.HiredUntil()).AsWideCharPtr());
  const F::DateTimeRange sick = staff.SickRange();
  // A sickness is shown when it ends now or later, future ones included; one that ended before now
  // prints as none.
  if (!(sick.until < now))
    shell.PrintfWide(u"  sick: %s (handled=%s)", RangeText(sick).AsWideCharPtr(),
                 staff.Row().GetBool(Attr::SicknessHandled) ? u"true" : u"false");
  else
    shell.PrintfWide(u"  sick: none");
  shell.PrintfWide(u"  driving time:");
  // A local record is filled from the member's stored day start and hours and is only read here.
  DrivingTime record;
  record.Init(staff.DayStart(), staff.DrivingHoursDay(), staff.DrivingHoursWeek());
  const float day = Hours(record.DayTime());
  const float week = Hours(record.WeekTime());
  // Hours left are the limits minus hours used: 6.5h driven today leaves 2.5h, 40h this week
  // leaves 5h; past a limit the values go negative.
  const float dayLeft = 9.0f - day;
  const float weekLeft = 45.0f - week;
  // The date shown is 24 hours before NextDay, the start of the current driving day; with the next
  // day starting Tue 06:00 it prints Monday.
  shell.PrintfWide(u"    day:  %.1fh (left: %.1fh, from: %s)", static_cast<double>(day), static_cast<double>(dayLeft),
               DateText(record.NextDay() + F::TimeSpan(-24 * F::TimeSpan::TicksPerHour)).AsWideCharPtr());
  shell.PrintfWide(u"    week: %.1fh (left: %.1fh)", static_cast<double>(week), static_cast<double>(weekLeft));
  // The smaller of the two is what can still be driven: 2.5h left today but 1.0h left this week
  // gives 1.0h.
  shell.PrintfWide(u"    total left: %.1fh", static_cast<double>(dayLeft < weekLeft ? dayLeft : weekLeft));
  F::String vacation;
  // Slots that end before now are skipped; the others are joined with single spaces, each printed
  // as a range with "/" between its ends.
  for (int slot = 0; slot < Game::Staff::MaxNumVacation; ++slot)
  {
    const F::DateTimeRange range = staff.VacationRange(slot);
    if (range.until < now)
      continue;
    if (!vacation.IsEmpty())
      vacation += " ";
    vacation += RangeText(range);
  }
  shell.PrintfWide(u"  vacation: %s", vacation.IsEmpty() ? u"none" : vacation.AsWideCharPtr());
  shell.PrintfWide(u"  vehicles:");
  // Each binding prints through its own ToString; an empty list prints "none".
  const TimedIdList<Id1> bindings = staff.VehicleBindings();
  for (int i = 0; i < bindings.Size(); ++i)
    shell.PrintfWide(u"    %s", bindings[i].ToString().AsWideCharPtr());
  if (bindings.IsEmpty())
    shell.PrintfWide(u"    none");
  // Instances over all time get a line only when there are any, whereas the vehicle printout
  // always prints its list.
  const F::String instances = InstanceRangesText(staff.InstancesInRange(F::DateTimeRange::All));
  if (!instances.IsEmpty())
    shell.PrintfWide(u"  instances: [%s]", instances.AsWideCharPtr());
}

// Prints one fleet vehicle field by field; only trucks also list their drivers.
void PrintVehicle(DebugShell& shell, int id)
{
  const Game::Vehicle vehicle(id);
  const F::DateTime now = Game::Manager::Instance()->Now();
  const Game::VehicleType::Code type = vehicle.Type();
  shell.PrintfWide(u"  registration: %s", vehicle.Registration().AsWideCharPtr());
  // An invalid type code is printed as "invalid" instead of being passed to ToString.
  shell.PrintfWide(u"  type: %s", type != Game::VehicleType::Invalid ? Game::VehicleType::ToString(type).AsWideCharPtr() : u"invalid");
  shell.PrintfWide(u"  desc: %s", vehicle.TypeName().AsWideCharPtr());
  shell.PrintfWide(u"  connection: %d", vehicle.ConnectionId());
  // The stored condition is shown counting down from 5, so a stored 1 prints as 4/5 and 0 as 5/5.
  shell.PrintfWide(u"  condition: %d/%d", 5 - vehicle.Condition(), 5);
  shell.PrintfWide(u"  mileage: %.1f km", static_cast<double>(vehicle.Mileage()));
  shell.PrintfWide(u"  degrade dist: %.1f km", static_cast<double>(vehicle.KmUntilDegradation()));
  // Service condition is inverted the same way and printed after the next service date range.
  shell.PrintfWide(u"  service: %s %d/%d", RangeText(vehicle.NextServiceDate()).AsWideCharPtr(), 5 - vehicle.ServiceCondition(), 5);
  // Shown only while the service end lies after now, together with the condition the vehicle will
  // have after the service.
  if (vehicle.ServiceUntil() > now)
    shell.PrintfWide(u"  serviced until: %s %d/%d", DateText(vehicle.ServiceUntil()).AsWideCharPtr(),
                 5 - vehicle.ConditionAfterService(), 5);
  if (vehicle.IsTruck())
  {
    shell.PrintfWide(u"  drivers:");
    // Drivers are read over all time, so past and future bindings appear alongside current ones.
    const TimedIdList<Id2> drivers = vehicle.DriverBindings(F::DateTimeRange::All);
    for (int i = 0; i < drivers.Size(); ++i)
      shell.PrintfWide(u"    %s", drivers[i].ToString().AsWideCharPtr());
    if (drivers.IsEmpty())
      shell.PrintfWide(u"    none");
  }
  F::Array<Game::ScheduleEntry> entries = vehicle.InstancesInRange(F::DateTimeRange::All, false);
  // The tour being planned has no range yet, so it is never starred. A trailer plans none.
  const F::Array<int> tours = vehicle.InstanceIdList();
  // Only the last id of the instance list is checked; when it is not scheduled it is appended as
  // the tour in planning.
  if (!tours.IsEmpty() && !Game::Instance(tours.Back()).IsScheduled())
  {
    // Only the id is set; the range stays as a default-built entry leaves it.
    Game::ScheduleEntry planning;
    planning.instanceId = tours.Back();
    entries.Append(planning);
  }
  shell.PrintfWide(u"  instances: [%s]", InstanceRangesText(entries).AsWideCharPtr());
}
} // namespace

bool StaffCommand::Execute(DebugShell& shell, const F::Array<F::String>& args)
{
  // ListRows gets the hired staff table, the text for an unknown id and PrintStaff as the printer.
  return ListRows(shell, args, TableId::StaffHired, u"no staff with id %d", PrintStaff);
}

bool VehicleCommand::Execute(DebugShell& shell, const F::Array<F::String>& args)
{
  return ListRows(shell, args, TableId::VehiclesFleet, u"no vehicle with id %d", PrintVehicle);
}
bool VehicleBindCommand::Execute(DebugShell& shell, const F::Array<F::String>& args)
{
  // When RequireGame fails the command still ends with true, so only malformed arguments return
  // false.
  if (!RequireGame(shell))
    return true;
  // Accepted forms are the bare command, which pairs free staff with free trucks, or the command
  // with a vehicle id and a staff id, both integers; "vehicle.bind 3" or a non-numeric id returns
  // false.
  if ((args.Size() != 1 && args.Size() != 3) || (args.Size() == 3 && (!args[1].IsValidInt() || !args[2].IsValidInt())))
    return false;
  TramixDb* db = TramixDb::Instance();
  Game::Manager* manager = Game::Manager::Instance();
  // Binds the staff member to the vehicle from their earliest possible driving time; a refusal is
  // printed with its reason instead of failing the command.
  const auto bind = [&](int vehicleId, int staffId) {
    const Game::Refusal refusal =
      manager->Operations().BindDriver(vehicleId, 0, staffId, manager->Operations().EarliestDriving(staffId));
    if (refusal == Game::Refusal::None)
      shell.PrintfWide(u"staff %d drives vehicle %d", staffId, vehicleId);
    else
      shell.PrintfWide(u"staff %d cannot drive vehicle %d: %s", staffId, vehicleId,
                       ReasonText(refusal).AsWideCharPtr());
  };
  if (args.Size() == 3)
  {
    const int vehicleId = static_cast<int>(args[1].AsInt());
    const int staffId = static_cast<int>(args[2].AsInt());
    // The fleet check comes first, so a Game::Vehicle is built only for an id in the fleet; a
    // fleet vehicle that is not a truck is also reported as "no truck".
    if (!Game::Vehicle::IsInFleet(vehicleId) || !Game::Vehicle(vehicleId).IsTruck())
      shell.PrintfWide(u"no truck with id %d", vehicleId);
    else if (!db->HasRow(TableId::StaffHired, staffId))
      shell.PrintfWide(u"no staff with id %d", staffId);
    else
      bind(vehicleId, staffId);
    return true;
  }
  // Without ids, a member counts as free when their row is not deleted, they are not leaving and
  // they have no vehicle binding at all.
  F::Array<int> free;
  const F::Ptr<F::Attr::AttributeTable> staff = db->Data(TableId::StaffHired)->Values();
  for (int row = 0; row < staff->NumRows(); ++row)
  {
    const Game::Staff member(staff->GetInt(Attr::Id, row));
    if (!staff->IsRowDeleted(row) && !member.IsLeaving() && member.VehicleBindings().IsEmpty())
      free.Append(member.Id());
  }
  const F::Ptr<F::Attr::AttributeTable> fleet = db->Data(TableId::VehiclesFleet)->Values();
  // Free staff and unbound trucks are paired in table order until either runs out: three free
  // staff and two unbound trucks give two binds and leave the third member. next advances even
  // when a bind is refused, so that member is not tried on a later truck.
  for (int row = 0, next = 0; row < fleet->NumRows() && next < free.Size(); ++row)
  {
    const Game::Vehicle vehicle(fleet->GetInt(Attr::Id, row));
    if (!fleet->IsRowDeleted(row) && vehicle.IsTruck() && vehicle.DriverBindings().IsEmpty())
      bind(vehicle.Id(), free[next++]);
  }
  return true;
}

F::String VehicleBindCommand::GetHelp(const F::String& name) { return name + " [vehicle id staff id]"; }
} // namespace TramixCommands
