// The vehicle's condition and servicing: wear by mileage, the servicing slot, its cost, start and
// end. The game manager's daily servicing check starts and finishes servicings; running tours add
// mileage.
#include "game/gameplay/vehicle.h"

#include "framework/core/debug.h"
#include "game/db/gamecolumns.h"
#include "game/gameplay/company.h"
#include "game/gameplay/session.h"
#include "game/localization/stringid.h"

#include <algorithm>
#include <cmath>

namespace Game
{
namespace
{
// Returns the given hour, with zero minutes, on the day of the given date: 14:35 with hour 18
// gives 18:00 that day.
F::DateTime AtHour(F::DateTime date, int hour)
{
  return date.Date() + F::TimeSpan(0, hour, 0, 0);
}

// Returns midnight of the day that lies the given number of days after the date's own day.
F::DateTime NextDay(F::DateTime date, int days)
{
  return date.Date() + F::TimeSpan(days, 0, 0, 0);
}

bool SameDay(F::DateTime a, F::DateTime b)
{
  return a.Date() == b.Date();
}
} // namespace

// Rounds the amount to whole cents first and then up to the next multiple of step. For example,
// 1234.561 with step 10 gives 123456 cents, then ceil(123.456) = 124, then 1240. Rounding to cents
// first keeps a float error just above a multiple from adding a whole step: 1230.0001 gives 123000
// cents and stays 1230.
float Vehicle::RoundUpTo(float amount, float step)
{
  const double cents = std::round(static_cast<double>(amount) * 100.0);
  return static_cast<float>(std::ceil(cents / (static_cast<double>(step) * 100.0)) * step);
}

// Gives the kilometres per lost condition step, which shrink as the vehicle ages. Each bound is
// inclusive, so exactly 100000 km still gets 50000 km.
float Vehicle::DegradationInterval(float mileage)
{
  F_ASSERT_MSG(mileage >= 0.0f, "a mileage is not negative");
  if (mileage <= 100000.0f)
    return 50000.0f;
  if (mileage <= 200000.0f)
    return 40000.0f;
  if (mileage <= 300000.0f)
    return 30000.0f;
  if (mileage <= 400000.0f)
    return 20000.0f;
  return 10000.0f;
}

// Gives the kilometres left before the next lost condition step. The interval comes from the
// present mileage, less the distance driven since the MileageService mark. The min keeps a mark
// above the mileage from counting as negative distance. For example, mileage 120000 and mark 90000
// give 40000 − 30000 = 10000 km.
float Vehicle::KmUntilDegradation() const
{
  const float mileage = this->Mileage();
  return DegradationInterval(mileage) - (mileage - std::min(mileage, this->MileageService()));
}

int Vehicle::AddMileage(float km)
{
  F_ASSERT_MSG(km >= 0.0f, "the kilometres added are not negative");
  // Adding zero kilometres writes nothing. Negative input is also ignored once the assert is
  // compiled out.
  if (km <= 0.0f)
    return this->Condition();
  TramixDb::Transaction transaction;
  // Stores the new mileage rounded half up to hundredths of a kilometre.
  this->Row().SetFloat(Attr::Mileage, std::floor((this->Mileage() + km) * 100.0f + 0.5f) / 100.0f);
  // Each call lowers the condition by one class at most, even when km spans several intervals. The
  // class is capped at Irreparable, and the reset makes the next interval count from here. The log
  // shows 5 − condition out of 5.
  if (this->KmUntilDegradation() <= 0.0f)
  {
    const int condition = std::min(this->Condition() + 1, static_cast<int>(Game::Condition::Irreparable));
    this->Row().SetInt(Attr::Condition, condition);
    this->ResetMileageService();
    F::Printf("vehicle %d - condition degraded to %d/%d at %dkm\n", this->id, 5 - condition, 5,
              static_cast<int>(this->Mileage()));
  }
  return this->Condition();
}

void Vehicle::ResetMileageService()
{
  TramixDb::Transaction transaction;
  // The mark is floored to whole kilometres, so right after a reset the fraction already driven
  // counts towards the next interval.
  this->Row().SetFloat(Attr::MileageService, std::floor(this->Mileage()));
}

F::DateTimeRange Vehicle::NextServiceDate() const
{
  // The start is rounded up to the hour, and the period ends at 18:00 on the same day.
  const F::DateTime start = this->Row().GetDateTime(Attr::NextService).RoundUpToHour();
  // A vehicle without a plan (or one never to be serviced) has no period.
  if (start == F::DateTime::MinValue || start == F::DateTime::MaxValue)
    return F::DateTimeRange();
  return F::DateTimeRange(start, AtHour(start, 18));
}

bool Vehicle::IsBeingServiced() const
{
  // A servicing runs while its end time lies after the present time.
  return this->ServiceUntil() > Now();
}

// A wrecked vehicle never has a servicing. A vehicle still in servicing at the date has one.
// Otherwise the date counts when the first free slot searched from it falls on that same day.
bool Vehicle::HasServiceOn(F::DateTime date) const
{
  if (this->IsWrecked())
    return false;
  if (this->ServiceUntil() > date)
    return true;
  return SameDay(this->NextServiceSlot(date), date);
}

bool Vehicle::CanScheduleServiceOn(F::DateTime date) const
{
  if (Game::Condition::IsWrecked(this->CombinedCondition()))
    return false;
  // The date is free only when it falls in no occupancy of these three kinds.
  const int flags = (1 << Occupancy::Tour) | (1 << Occupancy::Servicing) | (1 << Occupancy::VehicleNotAvailable);
  return this->QueryOccupancies(F::DateTimeRange::All, flags, -1).FindAt(date).kind == Occupancy::None;
}

// A coupled trailer uses its leader's slot. Only trucks consult their scheduled tours. Other
// vehicles get the date moved off a Sunday and to no earlier than 8:00.
F::DateTime Vehicle::NextServiceSlot(F::DateTime date) const
{
  if (this->IsCoupledTrailer())
    return this->Leader().NextServiceSlot(date);
  const F::Array<ScheduleEntry> sched =
    this->IsTruck() ? this->InstancesInRange(F::DateTimeRange(date, F::DateTime::MaxValue), true)
                    : F::Array<ScheduleEntry>();
  F::DateTime t = date;
  for (;;)
  {
    // MinValue and MaxValue are returned unchanged. This also ends the search when a tour reaches
    // MaxValue.
    if (t == F::DateTime::MinValue || t == F::DateTime::MaxValue)
      return t;
    // A Sunday moves to midnight of Monday, and the next check then sets it to 8:00.
    if (IsSunday(t))
      t = NextDay(t, 1);
    if (t.Hour() < 8)
      t = AtHour(t, 8);
    if (sched.IsEmpty())
      return t;
    // A start on a Saturday after the 8 o'clock hour jumps to Monday midnight, and the next pass
    // sets it to 8:00.
    if (t.Hour() > 8 && IsSunday(NextDay(t, 1)))
    {
      t = NextDay(t, 2);
      continue;
    }
    // The candidate slot runs from the next full hour to 18:00, so 10:20 tests 11:00 to 18:00.
    const F::DateTimeRange slot(t.RoundUpToHour(), AtHour(t, 18));
    const int index = IndexOfOverlap(sched, slot);
    if (index < 0)
      return t;
    const F::DateTimeRange& scheduled = sched[index].range;
    F_ASSERT_MSG(!scheduled.IsEmpty(), "a servicing slot is searched beside a scheduled tour");
    // The search goes on from midnight after the overlapping tour ends. A tour ending Tuesday at
    // 14:00 gives Wednesday at 08:00 on the next pass.
    t = scheduled.until.RoundUpToDay();
  }
}

bool Vehicle::CanScheduleService(F::DateTime date) const { return SameDay(this->NextServiceSlot(date), date); }

// Returns false when the first free slot is not on the requested day. Otherwise it stores the slot
// and the wanted class. When the slot is today, a one-day servicing starts at once.
bool Vehicle::ScheduleService(int wantedCondition, F::DateTime date)
{
  F_ASSERT_MSG(Game::Condition::IsServiceClass(wantedCondition), "the wanted condition is one of the condition classes");
  const F::DateTime slot = this->NextServiceSlot(date);
  if (!SameDay(slot, date))
    return false;
  // This range is used only for the log line.
  const F::DateTimeRange day(date.RoundUpToHour(), AtHour(date, 18));
  F::Printf("vehicle id=%d : service %d/%d %s\n", this->id, 5 - wantedCondition, 5,
            day.ToString("%a,%d-%b[%H:%M]", "/").AsCharPtr());
  TramixDb::Transaction transaction;
  this->Row().SetDateTime(Attr::NextService, slot);
  this->Row().SetInt(Attr::ServiceCondition, wantedCondition);
  if (SameDay(slot, Now()))
    this->StartService(wantedCondition, 1);
  return true;
}

// The servicing starts at the next full hour and ends at 18:00 on its last day, which is
// 24·numDays − 6 hours after the start day's midnight. One day ends at 18:00 the same day, and two
// days end at 18:00 the next day.
F::DateTimeRange Vehicle::ServiceRange(F::DateTime start, int numDays)
{
  F_ASSERT_MSG(numDays > 0, "a servicing lasts at least a day");
  const F::DateTime from = start.RoundUpToHour();
  return F::DateTimeRange(from, from.Date() + F::TimeSpan(0, 24 * numDays - 6, 0, 0));
}

// A wrecked vehicle costs nothing. The table is read only when the wanted class is better (lower)
// than the present one, so its zero entries are never used. Any other wanted class costs 4% of the
// price. For example, present class 3, wanted class 1 and price 50000 give 0.5 × 50000 = 25000,
// which rounds up to a multiple of 10.
float Vehicle::ServiceCost(int wantedCondition) const
{
  const int condition = this->Condition();
  if (Game::Condition::IsWrecked(condition))
    return 0.0f;
  // Rows: the present class 1 to 3; columns: the wanted class 0 to 2.
  static const float Factors[3][3] = {{0.25f, 0.0f, 0.0f}, {0.5f, 0.25f, 0.0f}, {0.9f, 0.5f, 0.2f}};
  float factor = 0.04f;
  if (wantedCondition >= 0 && wantedCondition < condition)
  {
    factor = Factors[condition - 1][wantedCondition];
    F_ASSERT_MSG(factor > 0.0f, "serviceCostFactor > 0.0f");
  }
  return RoundUpTo(factor * this->Price(), 10.0f);
}

// The partner is charged for the same wanted class as this vehicle.
float Vehicle::ServiceCostCombined(int wantedCondition) const
{
  const Vehicle partner = this->Partner();
  return this->ServiceCost(wantedCondition) + (partner.IsValid() ? partner.ServiceCost(wantedCondition) : 0.0f);
}

// A coupled trailer starts nothing itself, because its leader's StartService also begins the
// partner. The transaction keeps both vehicles' writes together.
void Vehicle::StartService(int wantedCondition, int numDays)
{
  F_ASSERT_MSG(Game::Condition::IsServiceClass(wantedCondition) || (wantedCondition == Game::Condition::Invalid),
               "the wanted condition is a condition class or Invalid");
  F_ASSERT_MSG(numDays >= 1, "a servicing lasts at least a day");
  if (this->IsCoupledTrailer())
    return;
  TramixDb::Transaction transaction;
  this->BeginService(wantedCondition, numDays);
  Vehicle partner = this->Partner();
  if (partner.IsValid())
    partner.BeginService(wantedCondition, numDays);
}

// Invalid means one class better than the present one, but never below 0: present 3 becomes 2. It
// then plans the next servicing from the company's global servicing date and its class.
void Vehicle::BeginService(int wantedCondition, int numDays)
{
  if (wantedCondition == Game::Condition::Invalid)
    wantedCondition = std::max(this->Condition() - 1, 0);
  const Company& company = CurrentSession().GetCompany();
  TramixDb::Transaction transaction;
  this->Row().SetDateTime(Attr::ServiceUntil, ServiceRange(Now(), numDays).until);
  this->Row().SetInt(Attr::ConditionAfterService, wantedCondition);
  this->Row().SetDateTime(Attr::NextService, this->NextServiceSlot(company.GlobalServicingDate()));
  this->Row().SetInt(Attr::ServiceCondition, company.ServicingCondition());
}

// The servicing is settled only when an end time is set and has passed. The cost is computed
// before the condition changes. If it were computed after, target against target would fall back
// to the 4% fee.
void Vehicle::FinishService()
{
  const F::DateTime until = this->ServiceUntil();
  if (until != F::DateTime::MinValue && until <= Now())
  {
    TramixDb::Transaction transaction;
    const int target = this->ConditionAfterService();
    const float cost = this->ServiceCost(target);
    if (cost > 0.0f)
    {
      F::Dictionary<F::String, F::String> params;
      params["registration"] = this->Registration();
      CurrentSession().QueueCashTransfer(-cost, AccService, params, F::DateTime::MinValue);
    }
    // The condition only ever improves here, and is never made worse.
    if (target < this->Condition())
      this->Row().SetInt(Attr::Condition, target);
    this->ResetMileageService();
    this->Row().SetDateTime(Attr::ServiceUntil, F::DateTime::MinValue);
  }
  // A truck passes the call on to its partner whatever its own state, and the partner settles
  // itself by its own end time.
  if (this->IsTruck())
  {
    Vehicle partner = this->Partner();
    if (partner.IsValid())
      partner.FinishService();
  }
}

// A coupled trailer asks its leader. Otherwise a new target is allowed only during a servicing and
// only when it is better than the combined condition.
bool Vehicle::CanSetConditionAfterService(int wantedCondition) const
{
  if (this->IsCoupledTrailer())
    return this->Leader().CanSetConditionAfterService(wantedCondition);
  return this->IsBeingServiced() && wantedCondition < this->CombinedCondition();
}

// The partner gets the same target written directly, with no check of its own.
bool Vehicle::SetConditionAfterService(int wantedCondition)
{
  if (this->IsCoupledTrailer())
  {
    Vehicle leader = this->Leader();
    return leader.SetConditionAfterService(wantedCondition);
  }
  if (!this->CanSetConditionAfterService(wantedCondition))
    return false;
  TramixDb::Transaction transaction;
  this->Row().SetInt(Attr::ConditionAfterService, wantedCondition);
  const Vehicle partner = this->Partner();
  if (partner.IsValid())
    partner.Row().SetInt(Attr::ConditionAfterService, wantedCondition);
  return true;
}
} // namespace Game
