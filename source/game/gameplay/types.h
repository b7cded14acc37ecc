#pragma once
// The small value types that the simulation and the game database share: vehicle types, the
// limits of a tour, and the entries of the schedules of vehicles and staff.
#include "framework/core/debug.h"
#include "framework/time/datetimerange.h"
#include "framework/util/string.h"
#include "game/db/gamenames.h"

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
    F_ASSERT_MSG((type >= 0) && (type < Count), "(type >= 0) && (type < Count)");
    return Names::VehicleTypes[(type >= 0 && type < Count) ? type : 0];
  }
};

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
} // namespace Game
