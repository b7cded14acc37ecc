#pragma once
// The small value types that the simulation and the game database share: vehicle and cargo
// types, cargo descriptors and amounts, the tour states, the working-time calendar, staff experience, and the
// entries of the schedules of vehicles and staff.
#include "framework/core/debug.h"
#include "framework/time/datetimerange.h"
#include "framework/util/array.h"
#include "framework/util/string.h"
#include "game/db/gamenames.h"
#include "game/db/timedidlist.h"

#include <cstdint>

namespace Game
{
namespace Const
{
/// Jobs on one tour.
constexpr int MaxNumJobs = 2;
/// Driver slots of one vehicle.
constexpr int MaxNumDrivers = 2;
} // namespace Const

/// The kind of a vehicle; Light, Medium and Heavy are motor vehicles, Trailer and Semi towed.
class VehicleType
{
public:
  enum Code
  {
    Invalid = -1,
    Light = 0,
    Medium,
    Heavy,
    Trailer,
    Semi,
    Count
  };

  /// The text stored in the "VehicleType" columns.
  static const F::String& ToString(Code type)
  {
    F_ASSERT_MSG((type >= 0) && (type < Count), "the code lies within its enumeration");
    return Names::VehicleTypes[(type >= 0 && type < Count) ? type : 0];
  }

  /// The types of a fleet filter: 0-4 one type, 6 Light and Medium, 7 the motor vehicles,
  /// 8 the towed ones, -1 all five; any other code none.
  static F::Array<int> FromFilter(int filter);
};

/// The condition class of a vehicle, 0 the best; an Irreparable vehicle can only be sold.
class Condition
{
public:
  enum Code
  {
    Invalid = -1,
    Irreparable = 4,
    Count = 5
  };

  /// Beyond repair: the one test of a vehicle that can only be sold; a stored class above the
  /// last one counts as wrecked too.
  static constexpr bool IsWrecked(int condition) { return condition >= Irreparable; }
  /// One of the classes, 0 to Irreparable: those a vehicle is in and servicing can be asked for.
  static constexpr bool IsServiceClass(int condition) { return condition >= 0 && condition < Count; }
};

/// The kind of goods a job carries or a vehicle takes.
class CargoType
{
public:
  enum Code
  {
    Invalid = -1,
    General = 0,
    Container,
    Liquids,
    Heavy,
    Count
  };

  /// The value whose stored text is exactly the text, else -1.
  static int FromString(const F::String& text) { return Names::IndexOf(Names::CargoTypes, text); }
  /// The localised name: the text of the string id that follows CargoGeneral by the type.
  static F::String DisplayName(int type);
};

/// The unit in which an amount of cargo is counted.
class CargoUnit
{
public:
  enum Code
  {
    Invalid = -1,
    Tonnes = 0,
    Litres,
    Container20,
    Container40,
    Bulk,
    Count,
    /// Asks the cargo descriptor for its type's own unit.
    Default = -10
  };

  static int FromString(const F::String& text) { return Names::IndexOf(Names::CargoUnits, text); }
  /// The amount converted into tonnes, the measure in which capacities are compared.
  static float ToTonnes(int unit, float amount);
};

/// The cargo of a job or a vehicle: its type, its unit and whether it is perishable or
/// hazardous (a vehicle is always marked hazardous: it may carry such goods).
struct Cargo
{
  Cargo() = default;
  /// The unit CargoUnit::Default gives the type's own unit (-1 for an unknown type).
  Cargo(int type, int unit, bool hazardous, bool perishable);

  /// A type with one of its units: General in t, Container in 20' or 40', Liquids in l, Heavy
  /// in bulk.
  bool IsValid() const;
  /// "2,5 t", "16 t", "2× 20'-Cont."; empty for heavy cargo.
  F::String ToString(float amount) const;
  /// ToString, but the localised name of heavy cargo, which is counted in pieces.
  F::String FormatAmount(float amount) const;

  int8_t type = CargoType::Invalid;
  int8_t unit = CargoUnit::Invalid;
  bool perishable = false;
  bool hazardous = false;
};

/// An amount of cargo in thousandths, with the part of it that is perishable.
struct CargoAmount
{
  CargoAmount() = default;
  CargoAmount(float amount, bool perishable);

  /// Both parts times the factor, the factor first rounded to thousandths.
  void Scale(float factor);

  CargoAmount& operator+=(const CargoAmount& other)
  {
    this->total += other.total;
    this->perishable += other.perishable;
    return *this;
  }
  bool operator==(const CargoAmount& other) const
  {
    return this->total == other.total && this->perishable == other.perishable;
  }

  uint32_t total = 0;
  uint32_t perishable = 0;
};

/// A tour's state, stored in the "TourState" column; 0 means planned but not started.
class TourState
{
public:
  enum Code
  {
    Inactive = 0,
    Active,
    Paused,
    Waiting,
    Servicing,
    Load,
    Unload,
    Police,
    AccidentMinor,
    AccidentMajor,
    AccidentDisastrous,
    AtStation,
    AtStationLate,
    AtFinalStation,
    Aborted,
    Count
  };

  /// "inactive", "active", ... "aborted"; "invalid" for any other value.
  static const char* ToString(int state);
  /// The states that last until a set time: paused to the accidents.
  static bool NeedsDuration(int state) { return state >= Paused && state <= AccidentDisastrous; }
  /// The states in which the vehicle stands at a stop until it departs from it.
  static bool WaitsToDepart(int state);
  /// Whether a vehicle standing at a stop departs from it when its state turns from before to
  /// after: it becomes active from a state that waits to depart. The departure settles the
  /// stop's job, so a delivery is judged when its unloading ends, not when the vehicle arrives.
  static bool IsDeparture(int before, int after) { return after == Active && WaitsToDepart(before); }
  /// Whether a vehicle that stands at a stop in this state has left it already (its crew rests,
  /// or it is held, before moving off): it neither waits to depart nor has ended its tour there.
  static bool HasLeftStop(int state) { return !WaitsToDepart(state) && state != AtFinalStation; }
};

/// The game's current time (the push date while a tour is rescheduled): the one way the
/// simulation reads the clock. The manager, which owns the running game's clock, answers it.
F::DateTime Now();
/// Whether the day of the date is a Sunday (day 0 of the calendar is a Monday).
bool IsSunday(F::DateTime date);
/// Midnight of the Monday of the date's week (weeks begin on Monday).
F::DateTime WeekStart(F::DateTime date);
/// Midnight of the 1st of the date's month.
F::DateTime MonthStart(F::DateTime date);
/// The range from the midnight of its first day to the midnight after its end; MinValue and
/// MaxValue stay as they are.
F::DateTimeRange WholeDays(const F::DateTimeRange& range);
/// Whether cargo can be loaded or unloaded at the date: not on Sundays, else within
/// [07:59, 18:01), the hours 8 to 18 widened by the time tolerance of one game minute.
bool IsWorkingTime(F::DateTime date);
/// The date itself during the hours 8 to 17, else 08:00 of that day (before 8) or of the next
/// day (from 18); a Sunday moves on to Monday 08:00.
F::DateTime NextWorkingTime(F::DateTime date);

/// The stored experience of a driver with `years` of driving at the date: the age, in units of
/// 100 days rounded down to a tenth, at which the driving began.
float ExperienceYears(float years, F::DateTime date, F::DateTime birthDate);
/// The whole years of driving from the stored experience; asserts that they are not negative.
int YearsOfExperience(float stored, F::DateTime now, F::DateTime birthDate);
/// The bracket by which grids show and sort drivers: 0, 4, 10 or 20 years.
int ExperienceBracketOfYears(int years);

/// One planned tour in a schedule: its date range and its instance.
struct ScheduleEntry
{
  F::DateTimeRange range;
  int instanceId = -1;

  bool operator<(const ScheduleEntry& other) const
  {
    if (this->range.since != other.range.since)
      return this->range.since < other.range.since;
    if (this->range.until != other.range.until)
      return this->range.until < other.range.until;
    return this->instanceId < other.instanceId;
  }
  bool operator==(const ScheduleEntry& other) const
  {
    return this->range == other.range && this->instanceId == other.instanceId;
  }
};

/// The index of the first entry whose range overlaps the range; -1 when none.
int IndexOfOverlap(const F::Array<ScheduleEntry>& entries, const F::DateTimeRange& range);
/// Inserts the entry before the first one that is not below it.
void InsertSorted(F::Array<ScheduleEntry>& entries, const ScheduleEntry& entry);

/// What keeps a vehicle or an employee busy over a time.
struct Occupancy
{
  enum Kind
  {
    None = 0,
    Tour = 1,
    Servicing,
    VehicleNotAvailable,
    Vacation,
    Sickness,
    Training,
    AfterEmployment,
    StaffNotAvailable
  };
  /// The QueryOccupancies mask of every kind, Tour to StaffNotAvailable (bit n for kind n).
  static constexpr int AllKinds = 0x1FE;

  int kind = None;
  F::DateTimeRange range;
  /// The instance, vehicle or staff id; -1 for none.
  int id = -1;
};

/// The occupancies of a vehicle or an employee, sorted by range start, then end.
class OccupancyList : public F::Array<Occupancy>
{
public:
  virtual ~OccupancyList() = default;

  /// Inserts the occupancy at its sorted place.
  void InsertSorted(const Occupancy& occupancy);
  /// The first entry whose days, from the midnight of its start, hold the date; none when none.
  Occupancy FindAt(F::DateTime date) const;
  /// The first entry overlapping the range.
  Occupancy FindOverlap(const F::DateTimeRange& range) const;
  /// The parts of the driver bindings that no occupancy (widened to whole days) blocks;
  /// a sickness blocks only while it lasts at the game's current time. With clip, the parts
  /// are cut to the range.
  TimedIdList<Id2> ClipBindings(const F::DateTimeRange& range, const TimedIdList<Id2>& bindings, bool clip) const;
};
} // namespace Game
