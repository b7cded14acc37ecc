// The game's small value types: tour state names, filters, cargo texts and amounts, working time and experience.
#include "game/gameplay/types.h"

#include "game/db/datautil.h"
#include "game/localization/loca.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

namespace Game
{
namespace
{
/// Tonnes per unit, by CargoUnit.
const float UnitFactors[CargoUnit::Count] = {1.0f, 0.001f, 16.0f, 32.0f, 32.0f};
/// The own unit of each cargo type.
const int8_t DefaultUnits[CargoType::Count] = {CargoUnit::Tonnes, CargoUnit::Container20, CargoUnit::Litres,
                                               CargoUnit::Bulk};
/// The names of the tour states, by TourState.
const char* const TourStateNames[TourState::Count] = {
  "inactive", "active", "paused", "waiting", "servicing", "load", "unload", "police",
  "accident_minor", "accident_major", "accident_disastrous", "at_station", "at_station_late", "at_final_station",
  "aborted"};
} // namespace

// Indexes the name table; any code outside it reads "invalid".
const char* TourState::ToString(int state)
{
  return (state >= 0 && state < Count) ? TourStateNames[state] : "invalid";
}

bool TourState::WaitsToDepart(int state)
{
  switch (state)
  {
  case Inactive:
  case Waiting:
  case Load:
  case Unload:
  case AtStation:
  case AtStationLate:
    return true;
  default:
    return false;
  }
}

// A single type code gives itself, -1 gives every type, the listed group codes give their fixed
// groups, and any other filter an empty list.
F::Array<int> VehicleType::FromFilter(int filter)
{
  F::Array<int> types;
  if (filter >= Light && filter < Count)
    types.Append(filter);
  else if (filter == 6 || filter == 7)
  {
    types.Append(Light);
    types.Append(Medium);
    if (filter == 7)
      types.Append(Heavy);
  }
  else if (filter == 8)
  {
    types.Append(Trailer);
    types.Append(Semi);
  }
  else if (filter == -1)
  {
    for (int type = Light; type < Count; ++type)
      types.Append(type);
  }
  return types;
}

F::String CargoType::DisplayName(int type)
{
  F_ASSERT_MSG((type >= 0) && (type < Count), "the cargo type is one of the CargoType codes");
  if (type < 0 || type >= Count)
    return F::String();
  // The type's string is taken at its offset from the general cargo string, so the type codes and
  // the strings keep one order.
  return Loca::Instance()->GetString(StringId::Offset(type, &CargoGeneral));
}

float CargoUnit::ToTonnes(int unit, float amount)
{
  F_ASSERT_MSG((unit >= 0) && (unit < Count), "the unit is one of the CargoUnit codes");
  if (unit < 0 || unit >= Count)
    return 0.0f;
  // An invalid unit converts to 0 tonnes.
  return amount * UnitFactors[unit];
}

Cargo::Cargo(int type, int unit, bool hazardous, bool perishable) :
  type(static_cast<int8_t>(type)), unit(static_cast<int8_t>(unit)), perishable(perishable), hazardous(hazardous)
{
  // Default takes the type's own unit; an unknown type gets Invalid, which IsValid rejects.
  if (unit == CargoUnit::Default)
    this->unit = (type >= 0 && type < CargoType::Count) ? DefaultUnits[type] : static_cast<int8_t>(CargoUnit::Invalid);
}

bool Cargo::IsValid() const
{
  switch (this->type)
  {
  case CargoType::General:
    return this->unit == CargoUnit::Tonnes;
  case CargoType::Container:
    return this->unit == CargoUnit::Container20 || this->unit == CargoUnit::Container40;
  case CargoType::Liquids:
    return this->unit == CargoUnit::Litres;
  case CargoType::Heavy:
    return this->unit == CargoUnit::Bulk;
  default:
    return false;
  }
}

// Heavy cargo has no amount text; whole amounts show no decimals and others one: 12.0 shows as 12,
// 12.5 with one decimal. Containers get a multiplication sign and a "-Cont." suffix around the
// unit.
F::String Cargo::ToString(float amount) const
{
  if (this->type == CargoType::Heavy)
    return F::String();
  float whole = 0.0f;
  const float fraction = DataUtil::SplitFloat(amount, whole);
  const int decimals = std::fabs(fraction) >= FLT_EPSILON ? 1 : 0;
  const bool container = this->type == CargoType::Container;
  F::String text = F::String::FormatNumber(amount, decimals, u',', u'.', u'\0');
  // Non-breaking spaces keep the number with its unit at a line end.
  text += container ? F::String(u"×\u00A0") : F::String(u"\u00A0");
  F_ASSERT_MSG((this->unit >= 0) && (this->unit < CargoUnit::Count), "the unit is one of the CargoUnit codes");
  if (this->unit >= 0 && this->unit < CargoUnit::Count)
    text += Names::CargoUnits[this->unit];
  if (container)
    text += "-Cont.";
  return text;
}

F::String Cargo::FormatAmount(float amount) const
{
  if (this->type == CargoType::Heavy)
    return Loca::Instance()->GetString(&CargoHeavy);
  return this->ToString(amount);
}

CargoAmount::CargoAmount(float amount, bool perishable)
{
  F_ASSERT_MSG(amount >= 0.0f, "a cargo amount is not negative");
  // Kept in thousandths, rounded: 1.2345 becomes 1235; perishable is either the whole amount or
  // nothing.
  this->total = amount > 0.0f ? static_cast<uint32_t>(std::floor(amount * 1000.0f + 0.5f)) : 0u;
  this->perishable = perishable ? this->total : 0u;
}

void CargoAmount::Scale(float factor)
{
  // The factor is rounded to thousandths and the product truncated: total 2000 with factor 0.5
  // gives 1000.
  const auto thousandths = static_cast<uint32_t>(std::floor(factor * 1000.0f + 0.5f));
  this->total = static_cast<uint32_t>(this->total * 0.001 * thousandths);
  this->perishable = static_cast<uint32_t>(this->perishable * 0.001 * thousandths);
}

bool IsSunday(F::DateTime date)
{
  return date.DayOfWeek() == 0;
}

// With 0 as Sunday, day 1 is Monday.
F::DateTime WeekStart(F::DateTime date)
{
  return date.PreviousDayOfWeek(1);
}

F::DateTime MonthStart(F::DateTime date)
{
  return F::DateTime(date.GetDatePart(F::DateTime::YearPart), date.GetDatePart(F::DateTime::MonthPart), 1);
}

// Widens the range to the midnights around it.
F::DateTimeRange WholeDays(const F::DateTimeRange& range)
{
  return F::DateTimeRange(range.since.Date(), range.until.RoundUpToDay());
}

// Monday to Saturday, 07:59 up to but not including 18:01: a minute beyond 08:00 to 18:00 on each
// side.
bool IsWorkingTime(F::DateTime date)
{
  if (IsSunday(date))
    return false;
  const F::TimeSpan time = date.TimeOfDay();
  return time >= F::TimeSpan(0, 7, 59, 0) && time < F::TimeSpan(0, 18, 1, 0);
}

// Example: Saturday 19:00 moves to Sunday 08:00 and then to Monday 08:00; a time from 08:00 to
// 17:59 on a weekday other than Sunday is kept.
F::DateTime NextWorkingTime(F::DateTime date)
{
  const int hour = date.Hour();
  if (hour < 8)
    date = date.Date() + F::TimeSpan(0, 8, 0, 0);
  else if (hour >= 18)
    date = date.Date() + F::TimeSpan(1, 8, 0, 0);
  if (IsSunday(date))
    date = date.Date() + F::TimeSpan(1, 8, 0, 0);
  return date;
}

float ExperienceYears(float years, F::DateTime date, F::DateTime birthDate)
{
  // Whole years go back by calendar years, the rest by 365-day years: counted in 365-day years
  // alone, the leap days would put the start after the anniversary, and five drawn years would
  // read back as four.
  const int whole = static_cast<int>(years);
  const F::DateTime began = date.AddMonths(-12 * whole) +
                            F::TimeSpan::FromMilliseconds(-static_cast<double>(years - static_cast<float>(whole)) * 365.0 * 86400000.0);
  // Stored as hundreds of days from birth to the start, floored to one decimal: a start 12345 days
  // after birth gives 123.4.
  const double days = static_cast<double>((began - birthDate).Days());
  return static_cast<float>(std::floor(days / 100.0 * 10.0) / 10.0);
}

int YearsOfExperience(float stored, F::DateTime now, F::DateTime birthDate)
{
  // Reverses ExperienceYears: the start lies stored × 100 days after birth.
  const F::DateTime began = birthDate + F::TimeSpan::FromMilliseconds(static_cast<double>(stored) * 100.0 * 86400000.0);
  const int years = DataUtil::FullYearsBetween(began, now);
  F_ASSERT_MSG(years >= 0, "the years of experience are not negative");
  return years;
}

// Rounds down to the nearest of the brackets 0, 4, 10 and 20 years.
int ExperienceBracketOfYears(int years)
{
  if (years >= 20)
    return 20;
  if (years >= 10)
    return 10;
  if (years >= 4)
    return 4;
  return 0;
}

// First entry overlapping the range, or -1 when none does.
int IndexOfOverlap(const F::Array<ScheduleEntry>& entries, const F::DateTimeRange& range)
{
  for (int i = 0; i < entries.Size(); ++i)
  {
    if (entries[i].range.Overlaps(range))
      return i;
  }
  return -1;
}

void InsertSorted(F::Array<ScheduleEntry>& entries, const ScheduleEntry& entry)
{
  // Needs entries already sorted by ScheduleEntry's operator<; an equal entry goes before the ones
  // already there.
  const ScheduleEntry* at = std::lower_bound(entries.begin(), entries.end(), entry);
  entries.Insert(at, entry);
}

void OccupancyList::InsertSorted(const Occupancy& occupancy)
{
  // Sorted by start, then end; an equal occupancy goes after the ones already there.
  const Occupancy* at = std::upper_bound(this->begin(), this->end(), occupancy, [](const Occupancy& a, const Occupancy& b) {
    return a.range.since != b.range.since ? a.range.since < b.range.since : a.range.until < b.range.until;
  });
  this->Insert(at, occupancy);
}

Occupancy OccupancyList::FindAt(F::DateTime date) const
{
  for (const Occupancy& occupancy : *this)
  {
    // Compares with midnight of the start, so an occupancy covers its whole first day; no match
    // gives a default Occupancy.
    if (occupancy.range.since.Date() <= date && date < occupancy.range.until)
      return occupancy;
  }
  return Occupancy();
}

Occupancy OccupancyList::FindOverlap(const F::DateTimeRange& range) const
{
  for (const Occupancy& occupancy : *this)
  {
    if (occupancy.range.Overlaps(range))
      return occupancy;
  }
  return Occupancy();
}

// Cuts each binding that has an id and meets the range around the whole days of the occupancies,
// keeping the pieces between. Example: a Monday to Friday binding with a holiday from Wednesday
// 10:00 to Thursday 12:00 keeps Monday to Wednesday 00:00 and Friday 00:00 to its end.
TimedIdList<Id2> OccupancyList::ClipBindings(const F::DateTimeRange& range, const TimedIdList<Id2>& bindings,
                                             bool clip) const
{
  TimedIdList<Id2> result;
  const F::DateTime now = Now();
  for (int b = 0; b < bindings.Size(); ++b)
  {
    const TimedIdList<Id2>::Binding& binding = bindings[b];
    if ((binding.Id(0) < 0 && binding.Id(1) < 0) || !binding.Range().Overlaps(range))
      continue;
    const auto addPiece = [&](F::DateTimeRange piece) {
      if (clip)
        piece = piece.Intersect(range);
      // Pieces outside the range, or empty after clipping, are dropped.
      if (piece.Overlaps(range))
        result.AddBinding(binding.WithRange(piece), false);
    };
    F::DateTime cursor = binding.Since();
    for (const Occupancy& occupancy : *this)
    {
      const F::DateTimeRange widened = WholeDays(occupancy.range);
      if (widened.until <= binding.Since())
        continue;
      // Relies on the list being sorted by start: no later occupancy can reach the binding.
      if (widened.since >= binding.Until())
        break;
      // A sickness cuts bindings only while it covers the current date.
      if (occupancy.kind == Occupancy::Sickness && !widened.Includes(now))
        continue;
      addPiece(F::DateTimeRange(cursor, widened.since));
      // Max keeps the cursor from moving back when occupancies overlap.
      cursor = F::DateTime::Max(cursor, widened.until);
    }
    addPiece(F::DateTimeRange(cursor, binding.Until()));
  }
  return result;
}
} // namespace Game
