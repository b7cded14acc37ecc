// The employee's calendar: vacations, sicknesses, trainings, notice and resignation, with the
// daily and monthly operations that the game manager's calendar work calls. An absence that
// begins takes the employee off their tours; one that meets a tour already under way is moved.
#include "game/gameplay/staff.h"

#include "framework/core/debug.h"
#include "framework/math/random.h"
#include "framework/util/dictionary.h"
#include "game/db/gamecolumns.h"
#include "game/db/paramtext.h"
#include "game/gameplay/instance.h"
#include "game/gameplay/session.h"
#include "game/localization/stringid.h"

#include <algorithm>

namespace Game
{
namespace
{
const F::String LogDateFormat("%a,%d-%b[%H:%M]");

F::Math::Random& Random()
{
  return CurrentSession().Chance();
}

F::Attr::AttrId VacationColumn(int slot)
{
  if (slot == 0)
    return Attr::VacationDate1;
  return Attr::VacationDate2;
}

F::TimeSpan Days(int days)
{
  return F::TimeSpan(days, 0, 0, 0);
}

/// Chance per month and length range in days of a sickness, by loyalty.
struct SicknessClass
{
  double chance;
  int minDays;
  int maxDays;
};

SicknessClass SicknessClassOf(int loyalty)
{
  if (loyalty > 15)
    return {0.05, 1, 7};
  if (loyalty > 10)
    return {0.15, 1, 10};
  if (loyalty > 5)
    return {0.3, 3, 10};
  return {0.6, 5, 16};
}

/// The monthly chance to resign: none above 10.
double ResignationChanceOf(int loyalty)
{
  if (loyalty > 10)
    return 0.0;
  return loyalty > 5 ? 0.05 : 0.25;
}
} // namespace

F::DateTimeRange Staff::VacationRange(int slot) const
{
  F_ASSERT_MSG((slot >= 0) && (slot < MaxNumVacation), "a vacation slot is 0 or 1");
  if (slot < 0 || slot >= MaxNumVacation)
    return F::DateTimeRange();
  const F::DateTime start = this->Row().GetDateTime(VacationColumn(slot));
  if (start == F::DateTime::MinValue || start == F::DateTime::MaxValue)
    return F::DateTimeRange();
  return F::DateTimeRange(start, start + Days(VacationDays));
}

int Staff::VacationSlotAt(F::DateTime date) const
{
  for (int slot = 0; slot < MaxNumVacation; ++slot)
  {
    if (this->VacationRange(slot).Includes(date))
      return slot;
  }
  return -1;
}

void Staff::SetVacationDate(int slot, F::DateTime date)
{
  F_ASSERT_MSG((slot >= 0) && (slot < MaxNumVacation), "a vacation slot is 0 or 1");
  if (slot < 0 || slot >= MaxNumVacation)
    return;
  this->Row().SetDateTime(VacationColumn(slot), date);
  const F::DateTimeRange range = this->VacationRange(slot);
  const F::String text = range.IsEmpty() ? F::String("none") : range.ToString(LogDateFormat, "/");
  F::Printf("staff id=%d : vacation %d %s\n", this->id, slot + 1, text.AsCharPtr());
}

void Staff::SetVacationWeek(int week, int slot)
{
  if (week < 1)
    this->SetVacationDate(slot, F::DateTime::MinValue);
  else
    this->SetVacationDate(slot, F::DateTime::FromWeek(Now().GetDatePart(F::DateTime::YearPart), week));
}

bool Staff::CanMoveVacation(int slot, int weeks) const
{
  const F::DateTime now = Now();
  const F::DateTimeRange current = this->VacationRange(slot);
  // A vacation that began on an earlier day is under way and stays; one that begins today can
  // still be moved off a tour by the daily check.
  if (current.IsEmpty() || current.until <= now || current.since < now.Date())
    return false;
  const F::DateTimeRange moved(current.since + Days(7 * weeks), current.until + Days(7 * weeks));
  if (moved.since <= now)
    return false;
  const int flags = (1 << Occupancy::Tour) | (1 << Occupancy::Vacation) | (1 << Occupancy::Sickness) |
                    (1 << Occupancy::Training) | (1 << Occupancy::StaffNotAvailable);
  const OccupancyList occupancies =
    this->QueryOccupancies(F::DateTimeRange(now, F::DateTime::MaxValue), flags);
  for (int i = 0; i < occupancies.Size(); ++i)
  {
    const Occupancy& occupancy = occupancies[i];
    if (occupancy.kind == Occupancy::Vacation && occupancy.range == current)
      continue;
    if (occupancy.range.Overlaps(moved))
      return false;
  }
  return true;
}

bool Staff::MoveVacation(int weeks, int slot)
{
  if (weeks == 0 || !this->CanMoveVacation(slot, weeks))
    return false;
  const F::DateTimeRange current = this->VacationRange(slot);
  if (current.IsEmpty())
    return false;
  TramixDb::Transaction transaction;
  this->SetVacationDate(slot, current.since + Days(7 * weeks));
  this->ChangeLoyalty(MovedVacationLoyalty);
  return true;
}

F::DateTime Staff::LastVacationStart(int year)
{
  // The year's last Monday is the Monday of the week that holds 1 January of the next year,
  // or the one before when that Monday is 1 January itself.
  const F::DateTime newYear(year + 1, 1, 1);
  F::DateTime lastMonday = WeekStart(newYear);
  if (lastMonday == newYear)
    lastMonday = lastMonday + Days(-7);
  return lastMonday + Days(-21);
}

bool Staff::ApplyVacation()
{
  const F::DateTime now = Now();
  const int slot = this->VacationSlotAt(now);
  if (slot < 0)
    return false;
  const int current = this->CurrentInstanceId();
  const F::DateTimeRange vacation = this->VacationRange(slot);
  if (current < 0)
  {
    this->RemoveFromTours(vacation, false);
    return true;
  }
  F::Warning("staff %d - vacation tour collision\n", this->id);
  const F::DateTime end = Instance(current).ScheduledTime().until.RoundUpToDay();
  const int days = static_cast<int>((end - vacation.since).Days());
  this->MoveVacationLater((days + 6) / 7, slot);
  return false;
}

bool Staff::MoveVacationLater(int weeks, int slot)
{
  for (int i = 0; i < VacationMoveAttempts; ++i)
  {
    if (this->MoveVacation(weeks + i, slot))
      return true;
  }
  const F::DateTimeRange vacation = this->VacationRange(slot);
  if (vacation.IsEmpty())
    return false;
  // Ten offsets met other absences or tours: later weeks of the year are tried as long as the
  // vacation could still start by the year's last vacation Monday; failing that the slot is
  // given up, so that no vacation is left overlapping a tour it can never move off.
  const F::DateTime lastStart = LastVacationStart(vacation.since.GetDatePart(F::DateTime::YearPart));
  for (int w = weeks + VacationMoveAttempts; vacation.since + Days(7 * w) <= lastStart; ++w)
  {
    if (this->MoveVacation(w, slot))
      return true;
  }
  F::Warning("staff %d - vacation %d dropped, no free week left\n", this->id, slot + 1);
  this->SetVacationDate(slot, F::DateTime::MinValue);
  return false;
}

void Staff::RollSickness()
{
  const F::DateTime now = Now();
  const F::DateTimeRange stored = this->SickRange();
  if (!stored.IsEmpty() && now < stored.until)
    return;
  TramixDb::Transaction transaction;
  const SicknessClass sickness = SicknessClassOf(this->Loyalty());
  F::DateTimeRange rolled;
  F::Math::Random& random = Random();
  if (random.NextDouble() < sickness.chance)
  {
    const int days = random.Next(sickness.minDays, sickness.maxDays + 1);
    // The sickness starts on a day that lets it end by about the next month change.
    const F::DateTime latest = now.AddMonths(1) + Days(-days);
    const int offset = random.Next(latest.GetDatePart(F::DateTime::DayPart) + 1);
    const F::DateTime since = now.RoundUpToDay() + Days(offset);
    rolled = F::DateTimeRange(since, since + Days(days));
  }
  const TableRow& row = this->Row();
  row.SetDateTime(Attr::SickFrom, rolled.since);
  row.SetDateTime(Attr::SickUntil, rolled.until);
  row.SetBool(Attr::SicknessHandled, rolled.IsEmpty());
}

bool Staff::ApplySickness(F::Array<int>* affected, F::DateTime notBefore)
{
  const F::DateTime now = Now();
  const F::DateTimeRange sick = this->SickRange();
  if (this->Row().GetBool(Attr::SicknessHandled) || sick.IsEmpty() || !sick.Includes(now))
    return false;
  F::DateTime moveTo = notBefore;
  // A tour under way, or one that leaves today before the workday starts, keeps its driver.
  int current = this->RunningInstanceId();
  if (current < 0)
  {
    const int today = this->InstanceAt(now);
    if (today >= 0)
    {
      const F::DateTimeRange scheduled = Instance(today).ScheduledTime();
      if (scheduled.since < now.Date() + F::TimeSpan(0, 8, 0, 0))
        current = today;
    }
  }
  if (current >= 0)
    moveTo = std::max(moveTo, Instance(current).ScheduledTime().until);
  const int slot = this->VacationSlotAt(now);
  if (slot >= 0)
    moveTo = std::max(moveTo, this->VacationRange(slot).until);
  const F::DateTimeRange training = this->TrainingRange();
  if (training.Overlaps(sick))
    moveTo = std::max(moveTo, training.until);

  TramixDb::Transaction transaction;
  const TableRow& row = this->Row();
  if (moveTo == F::DateTime::MinValue)
  {
    F::Printf("staff %d - apply sickness %s\n", this->id, sick.ToString(LogDateFormat, "/").AsCharPtr());
    this->RemoveFromTours(sick, false, affected);
    if (this->HiredUntil() < sick.until)
      row.SetDateTime(Attr::SickUntil, this->HiredUntil());
    row.SetBool(Attr::SicknessHandled, true);
    return true;
  }
  F::Printf("staff %d - move sickness %s\n", this->id, sick.ToString(LogDateFormat, "/").AsCharPtr());
  const F::DateTime since = moveTo.RoundUpToDay();
  row.SetDateTime(Attr::SickFrom, since);
  row.SetDateTime(Attr::SickUntil, since + sick.Duration());
  return false;
}

F::DateTimeRange Staff::TrainingRange() const
{
  if (this->TrainingType() == Game::TrainingType::None)
    return F::DateTimeRange();
  const F::DateTime start = this->Row().GetDateTime(Attr::TrainingDate);
  if (start == F::DateTime::MinValue || start == F::DateTime::MaxValue)
    return F::DateTimeRange();
  const F::DateTimeRange range(start, start + Days(TrainingDays));
  return Now() < range.until ? range : F::DateTimeRange();
}

bool Staff::CompleteTraining()
{
  const int type = this->TrainingType();
  if (type == Game::TrainingType::None)
    return false;
  const F::DateTime start = this->Row().GetDateTime(Attr::TrainingDate);
  if (start == F::DateTime::MinValue || start == F::DateTime::MaxValue)
    return false;
  const F::DateTime now = Now();
  const F::DateTimeRange range(start, start + Days(TrainingDays));
  // A training booked to begin later simply waits for its day.
  if (now < range.since)
    return false;
  if (now < range.until)
  {
    // A tour under way when the training begins still ends with its driver.
    const F::DateTimeRange free = this->RangeAfterRunningTour(range);
    if (!free.IsEmpty())
      this->RemoveFromTours(free, false);
    return false;
  }
  TramixDb::Transaction transaction;
  const TableRow& row = this->Row();
  row.SetBool(TrainingColumn(type), true);
  row.SetDateTime(Attr::TrainingDate, F::DateTime::MinValue);
  row.SetInt(Attr::TrainingType, Game::TrainingType::None);
  F::Dictionary<F::String, F::String> params;
  params.Set(F::String("staff_name"), this->FullName(false));
  DataUtil::SetIntParam(params, "staff_training", type);
  CurrentSession().QueueCashTransfer(-static_cast<float>(TrainingCost), AccStaffTraining, params);
  return true;
}

bool Staff::IsLeaving() const
{
  const F::DateTime now = Now();
  const F::DateTime until = this->HiredUntil();
  return now <= until && until < now.AddMonths(2);
}

bool Staff::HasNotice() const
{
  return this->HiredUntil() < Now().AddMonths(2);
}

void Staff::GiveNotice()
{
  if (this->HasNotice())
    return;
  TramixDb::Transaction transaction;
  const F::DateTime end = MonthStart(Now()).AddMonths(2);
  this->RemoveFromTours(F::DateTimeRange(end, F::DateTime::MaxValue), false);
  this->Row().SetDateTime(Attr::HiredUntil, end);
  this->ChangeLoyalty(NoticeLoyalty);
}

bool Staff::RollResignation()
{
  if (this->HasNotice())
    return false;
  const double chance = ResignationChanceOf(this->Loyalty());
  if (chance <= 0.0)
    return false;
  if (Random().NextDouble() >= chance)
    return false;
  this->GiveNotice();
  F::Printf("staff id=%d : resigns on %s\n", this->id, this->HiredUntil().ToString(LogDateFormat).AsCharPtr());
  return true;
}
} // namespace Game
