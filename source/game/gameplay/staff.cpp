// The employee row: accessors, salary and loyalty, hiring and removal, occupancies and tours.
#include "game/gameplay/staff.h"

#include "framework/core/debug.h"
#include "framework/util/dictionary.h"
#include "game/db/datautil.h"
#include "game/db/gamecolumns.h"
#include "game/gameplay/finances.h"
#include "game/gameplay/instancerow.h"
#include "game/gameplay/session.h"
#include "game/gameplay/vehicle.h"
#include "game/localization/stringid.h"

#include <algorithm>

namespace Game
{
// Maps a training type index to its row column. An out-of-range type reports an error and falls
// back to the first column, so a caller still reads or writes a real column.
F::Attr::AttrId Staff::TrainingColumn(int type)
{
  // The order must follow TrainingType: Hazardous = 0 through CargoSafety = 4, so each index lands
  // on its own column.
  static const F::Attr::AttrDefBase* const Columns[Game::TrainingType::Count] = {
    &Attr::TrainingHazardous, &Attr::TrainingSafety, &Attr::TrainingEfficient, &Attr::TrainingDamagePrevention,
    &Attr::TrainingCargoSafety};
  if (type < 0 || type >= Game::TrainingType::Count)
  {
    F::Error("Staff::HasTraining: Invalid Training Type.");
    return *Columns[0];
  }
  return *Columns[type];
}

namespace
{
/// The slot of the staff member in the driver pair, -1 when not in it.
int SlotOf(const TimedIdList<Id2>::Binding& pair, int staffId)
{
  // Slot 0 is tested first, so an id standing in both slots reports 0.
  if (pair.Id(0) == staffId)
    return 0;
  if (pair.Id(1) == staffId)
    return 1;
  return -1;
}

/// The midnight after the end of the vehicle's tour under way (a delay may carry it past its
/// planned end), MinValue when none runs.
F::DateTime DayAfterTourUnderWay(int vehicleId, F::DateTime now)
{
  // Only the first instance in the vehicle's list that is not inactive counts. Taking the max with
  // now lets a delayed tour push the result to the midnight after now rather than after its
  // planned end.
  const F::Array<int> instanceIds = Vehicle(vehicleId).InstanceIdList();
  for (int i = 0; i < instanceIds.Size(); ++i)
  {
    const InstanceRow instance(instanceIds[i]);
    if (instance.State() != TourState::Inactive)
      return std::max(instance.ScheduledTime().until, now).RoundUpToDay();
  }
  return F::DateTime::MinValue;
}
} // namespace

Staff::Staff(int id) : Object(id, TableId::StaffHired) {}

Staff::Staff(F::Ptr<F::Db::Dataset>& dataset, int rowIndex) : Object(dataset, rowIndex) {}

// Appends a row to the hired table, copies the applicant's values into it, then overwrites the
// columns that must start fresh for a new hire.
Staff Staff::CreateFromApplicant(const TableRow& applicant, int salary)
{
  TramixDb* db = TramixDb::Instance();
  const F::Ptr<F::Db::Dataset> data = db->Data(TableId::StaffHired);
  const F::Ptr<F::Attr::AttributeTable> values = data->Values();
  const int rowIndex = values->AddRow();
  DataUtil::CopyRow(applicant.Values(), applicant.RowIndex(), values, rowIndex,
                    DataUtil::MissingColumns(applicant.Values(), values));
  const TableRow row(values, rowIndex);
  const F::DateTime now = Now();
  row.SetDateTime(Attr::HiredSince, now.Date());
  // Employment ends on the 1st of the month in which the employee turns 65.
  row.SetDateTime(Attr::HiredUntil, MonthStart(row.GetDateTime(Attr::BirthDate).AddMonths(65 * 12)));
  // MinValue marks an unset vacation slot; VacationRange turns it into an empty range.
  row.SetDateTime(Attr::VacationDate1, F::DateTime::MinValue);
  row.SetDateTime(Attr::VacationDate2, F::DateTime::MinValue);
  // From MaxValue until MinValue gives SickRange an empty range. With SicknessHandled true,
  // ApplySickness has nothing pending.
  row.SetDateTime(Attr::SickFrom, F::DateTime::MaxValue);
  row.SetDateTime(Attr::SickUntil, F::DateTime::MinValue);
  row.SetBool(Attr::SicknessHandled, true);
  // The salary is only clamped here, not rounded to the grid. Salary() rounds it down when it is
  // read.
  row.SetInt(Attr::Salary, std::clamp(salary, Finances::MinSalary, Finances::MaxSalary));
  row.SetFloat(Attr::DrivingHoursWeek, 0.0f);
  row.SetFloat(Attr::DrivingHoursDay, 0.0f);
  row.SetDateTime(Attr::DayStart, now);
  row.SetDateTime(Attr::NotAvailableUntil, F::DateTime::MinValue);
  row.SetDateTime(Attr::TrainingDate, F::DateTime::MinValue);
  row.SetInt(Attr::TrainingType, TrainingType::None);
  row.SetString(Attr::VehicleBindingList, F::String());
  data->CommitChanges();
  // The id is read after CommitChanges, from the table's last row, so the appended row must still
  // be last at that point.
  const int id = values->GetInt(Attr::Id, values->NumRows() - 1);
  return Staff(id);
}

void Staff::Delete(bool commit)
{
  F_ASSERT_MSG(this->IsValid(), "only an existing employee is deleted");
  // The assert is followed by an early return, so an invalid handle is also skipped where asserts
  // are compiled out.
  if (!this->IsValid())
    return;
  // An employee on a tour under way stays until the tour has ended: the tour still needs the
  // row, and its follow-up or the 08:00 work deletes the employee afterwards.
  const int running = this->RunningInstanceId();
  // Returning before the transaction opens leaves the row and every binding untouched.
  if (running >= 0)
  {
    F::Warning("staff %d - on tour %d, not deleted yet\n", this->id, running);
    return;
  }
  // RemoveFromTours runs inside this transaction and before Object::Delete, because it reads the
  // row's vehicle bindings.
  TramixDb::Transaction transaction(commit);
  this->RemoveFromTours(F::DateTimeRange::All, false);
  F_ASSERT_MSG(this->InstanceIdList().IsEmpty(), "a deleted employee is on no tour any more");
  Object::Delete(commit);
}

const F::String& Staff::FirstName() const
{
  return this->Row().GetString(Attr::FirstName);
}

F::String Staff::FullName(bool lastNameFirst) const
{
  if (lastNameFirst)
    return this->Name() + ", " + this->FirstName();
  return this->FirstName() + " " + this->Name();
}

F::DateTime Staff::BirthDate() const
{
  return this->Row().GetDateTime(Attr::BirthDate);
}

int Staff::Age() const
{
  const int age = DataUtil::FullYearsBetween(this->BirthDate(), Now());
  // The age is not clamped; a younger birth date only trips the assert.
  F_ASSERT_MSG(age >= 18, "an employee is at least 18 years old");
  return age;
}

int Staff::YearsOfExperience() const
{
  return Game::YearsOfExperience(this->Row().GetFloat(Attr::YearsOfExperience), Now(), this->BirthDate());
}

int Staff::Loyalty() const
{
  return this->Row().GetInt(Attr::Loyalty);
}

bool Staff::IsProfessional() const
{
  return this->Row().GetBool(Attr::Professional);
}

bool Staff::HasTraining(int type) const
{
  return this->Row().GetBool(TrainingColumn(type));
}

int Staff::ImageId() const
{
  return this->Row().GetInt(Attr::ImageId);
}

int Staff::Salary() const
{
  // Integer division rounds down to whole steps. With a 500 margin and limits of 500..3500, a
  // stored 1730 gives 3 steps and so 1500. A stored 400 gives 0 steps and is raised to 500. A
  // stored 4000 gives 8 steps and is capped at 3500.
  const int steps = this->Row().GetInt(Attr::Salary) / Finances::SalaryMargin;
  if (steps <= Finances::MinSalary / Finances::SalaryMargin)
    return Finances::MinSalary;
  if (steps >= Finances::MaxSalary / Finances::SalaryMargin)
    return Finances::MaxSalary;
  return steps * Finances::SalaryMargin;
}

F::DateTime Staff::HiredSince() const
{
  return this->Row().GetDateTime(Attr::HiredSince);
}

F::DateTime Staff::HiredUntil() const
{
  return this->Row().GetDateTime(Attr::HiredUntil);
}

F::DateTimeRange Staff::SickRange() const
{
  return F::DateTimeRange(this->Row().GetDateTime(Attr::SickFrom), this->Row().GetDateTime(Attr::SickUntil));
}

F::TimeSpan Staff::DrivingHoursDay() const
{
  return DataUtil::HoursToTimeSpan(this->Row().GetFloat(Attr::DrivingHoursDay));
}

F::TimeSpan Staff::DrivingHoursWeek() const
{
  return DataUtil::HoursToTimeSpan(this->Row().GetFloat(Attr::DrivingHoursWeek));
}

F::DateTime Staff::DayStart() const
{
  return this->Row().GetDateTime(Attr::DayStart);
}

F::DateTime Staff::NotAvailableUntil() const
{
  return this->Row().GetDateTime(Attr::NotAvailableUntil);
}

int Staff::TrainingType() const
{
  const int type = this->Row().GetInt(Attr::TrainingType);
  // A stored value outside 0..Count-1 is read as None, so TrainingRange and CompleteTraining treat
  // it as no training.
  return (type >= 0 && type < Game::TrainingType::Count) ? type : Game::TrainingType::None;
}

::DrivingTime Staff::DrivingTime(const Staff& staff)
{
  ::DrivingTime record;
  record.Init(staff.DayStart(), staff.DrivingHoursDay(), staff.DrivingHoursWeek());
  return record;
}

int Staff::RequestedSalary() const
{
  // For example, a professional with two trainings in the 10-year bracket asks 1500 + 200 + 200 =
  // 1900. The result is not clamped to the salary limits.
  int salary = this->IsProfessional() ? 1500 : 1000;
  for (int type = 0; type < Game::TrainingType::Count; ++type)
  {
    if (this->HasTraining(type))
      salary += 100;
  }
  // Only the brackets 4, 10 and 20 add anything; any other bracket value keeps the base.
  switch (ExperienceBracketOfYears(this->YearsOfExperience()))
  {
  case 4:
    return salary + 100;
  case 10:
    return salary + 200;
  case 20:
    return salary + 300;
  default:
    return salary;
  }
}

void Staff::SetSalary(int salary)
{
  F_ASSERT_MSG((salary % Finances::SalaryMargin) == 0, "a salary is a whole number of salary steps");
  F_ASSERT_MSG((salary >= Finances::MinSalary) && (salary <= Finances::MaxSalary),
               "a salary lies between the lowest and the highest salary");
  // The change is measured against the grid-rounded Salary(), not the raw stored value.
  const int curSalary = this->Salary();
  F_ASSERT_MSG((curSalary % Finances::SalaryMargin) == 0, "the stored salary is a whole number of salary steps");
  // An unchanged salary returns before a transaction opens and leaves loyalty as it is.
  if (salary == curSalary)
    return;
  TramixDb::Transaction transaction;
  this->Row().SetInt(Attr::Salary, salary);
  // Five loyalty points per salary step: a raise from 1000 to 2000 with a 500 margin is +10, and a
  // cut of 500 is -5. ChangeLoyalty clamps the sum.
  this->ChangeLoyalty(5 * (salary - curSalary) / Finances::SalaryMargin);
}

void Staff::PayBonus(int bonus, bool queueTransfer)
{
  F_ASSERT_MSG((bonus % Finances::BonusMargin) == 0, "a bonus is a whole number of bonus steps");
  F_ASSERT_MSG(bonus > 0, "a bonus is positive");
  // A zero or negative bonus is ignored even where asserts are off.
  if (bonus <= 0)
    return;
  TramixDb::Transaction transaction;
  // One loyalty point per bonus step, for example 1500 with a 500 margin gives +3.
  this->ChangeLoyalty(bonus / Finances::BonusMargin);
  if (queueTransfer)
  {
    F::Dictionary<F::String, F::String> params;
    params.Set(F::String("staff_name"), this->FullName(false));
    // The amount is queued as a negative transfer, an expense, under the bonus account. Without
    // queueTransfer only loyalty changes.
    CurrentSession().QueueCashTransfer(-static_cast<float>(bonus), AccBonus, params);
  }
}

void Staff::ChangeLoyalty(int delta)
{
  const TableRow& row = this->Row();
  // The clamp keeps the stored loyalty within MinLoyalty..MaxLoyalty even after repeated raises or
  // bonuses.
  row.SetInt(Attr::Loyalty, std::clamp(row.GetInt(Attr::Loyalty) + delta, MinLoyalty, MaxLoyalty));
}

OccupancyList Staff::QueryOccupancies(const F::DateTimeRange& range, int flags) const
{
  F_ASSERT_MSG(!range.IsEmpty(), "occupancies are queried over a range");
  OccupancyList list;
  const F::DateTime now = Now();
  // Tour entries carry the instance id; every other kind carries the employee's own id.
  if ((flags & (1 << Occupancy::Tour)) != 0)
  {
    const F::Array<int> instanceIds = this->InstanceIdList();
    for (int i = 0; i < instanceIds.Size(); ++i)
    {
      const F::DateTimeRange scheduled = InstanceRow(instanceIds[i]).ScheduledTime();
      if (scheduled.Overlaps(range))
        list.InsertSorted(Occupancy{Occupancy::Tour, scheduled, instanceIds[i]});
    }
  }
  if ((flags & (1 << Occupancy::Sickness)) != 0)
  {
    const F::DateTimeRange sick = this->SickRange();
    // Only a sickness running at now is listed. A sickness planned for later is not an occupancy
    // until ApplySickness acts on it.
    if (sick.Includes(now) && sick.Overlaps(range))
      list.InsertSorted(Occupancy{Occupancy::Sickness, sick, this->id});
  }
  if ((flags & (1 << Occupancy::Vacation)) != 0)
  {
    for (int slot = 0; slot < MaxNumVacation; ++slot)
    {
      const F::DateTimeRange vacation = this->VacationRange(slot);
      if (vacation.Overlaps(range))
        list.InsertSorted(Occupancy{Occupancy::Vacation, vacation, this->id});
    }
  }
  if ((flags & (1 << Occupancy::Training)) != 0)
  {
    const F::DateTimeRange training = this->TrainingRange();
    if (training.Overlaps(range))
      list.InsertSorted(Occupancy{Occupancy::Training, training, this->id});
  }
  if ((flags & (1 << Occupancy::AfterEmployment)) != 0)
  {
    const F::DateTime until = this->HiredUntil();
    // The end of employment is reported only when the range contains HiredUntil, as an open range
    // from it to MaxValue.
    if (range.Includes(until))
      list.InsertSorted(Occupancy{Occupancy::AfterEmployment, F::DateTimeRange(until, F::DateTime::MaxValue), this->id});
  }
  if ((flags & (1 << Occupancy::StaffNotAvailable)) != 0)
  {
    const F::DateTime limit = this->NotAvailableUntil();
    // The not-available limit ignores the queried range. It only counts while it lies after now,
    // and covers everything from MinValue up to the limit.
    if (limit > now)
      list.InsertSorted(
        Occupancy{Occupancy::StaffNotAvailable, F::DateTimeRange(F::DateTime::MinValue, limit), this->id});
  }
  return list;
}

bool Staff::IsAvailable(const F::DateTimeRange& range) const
{
  // A range starting before the hire date is unavailable whatever the occupancies say.
  if (range.since < this->HiredSince())
    return false;
  const int flags = (1 << Occupancy::Tour) | (1 << Occupancy::Vacation) | (1 << Occupancy::Sickness) |
                    (1 << Occupancy::Training) | (1 << Occupancy::AfterEmployment) |
                    (1 << Occupancy::StaffNotAvailable);
  // Occupancies are collected over the whole timeline and then tested against the range, so kinds
  // that only appear when the query contains a point, such as HiredUntil, are still found.
  return this->QueryOccupancies(F::DateTimeRange::All, flags).FindOverlap(range).kind == Occupancy::None;
}

bool Staff::IsAvailableAt(F::DateTime date) const
{
  if (date < this->HiredSince())
    return false;
  // The Tour flag is left out, so a scheduled tour does not make the date unavailable.
  const int flags = (1 << Occupancy::Vacation) | (1 << Occupancy::Sickness) | (1 << Occupancy::Training) |
                    (1 << Occupancy::AfterEmployment) | (1 << Occupancy::StaffNotAvailable);
  return this->QueryOccupancies(F::DateTimeRange::All, flags).FindAt(date).kind == Occupancy::None;
}

TimedIdList<Id1> Staff::VehicleBindings() const
{
  TimedIdList<Id1> bindings = TimedIdList<Id1>::Decode(this->Row().GetString(Attr::VehicleBindingList));
  // Bindings that ended before now are dropped, so every caller sees only current and future ones.
  bindings.DropBefore(Now());
  return bindings;
}

F::Array<int> Staff::InstanceIdList() const
{
  const TimedIdList<Id1> bindings = this->VehicleBindings();
  F::Array<int> vehicleIds;
  for (int i = 0; i < bindings.Size(); ++i)
  {
    const int vehicleId = bindings[i].Id();
    // Negative ids are gaps, and duplicates are skipped so each vehicle is scanned once.
    if (vehicleId != -1 && !vehicleIds.Contains(vehicleId))
      vehicleIds.Append(vehicleId);
  }
  F::Array<int> instanceIds;
  for (int v = 0; v < vehicleIds.Size(); ++v)
  {
    const F::Array<int> ids = Vehicle(vehicleIds[v]).InstanceIdList();
    for (int i = 0; i < ids.Size(); ++i)
    {
      // A vehicle bound to the employee can carry tours driven by others, so only tours whose
      // stored drivers include this id are kept.
      if (InstanceRow(ids[i]).StoredDrivers().Contains(this->id))
        instanceIds.Append(ids[i]);
    }
  }
  return instanceIds;
}

int Staff::InstanceAt(F::DateTime date) const
{
  return Object::InstanceAt(this->InstanceIdList(), date);
}

F::Array<ScheduleEntry> Staff::InstancesInRange(const F::DateTimeRange& range) const
{
  return Object::InstancesInRange(this->InstanceIdList(), range, false);
}

int Staff::RunningInstanceId() const
{
  const F::Array<int> instanceIds = this->InstanceIdList();
  for (int i = 0; i < instanceIds.Size(); ++i)
  {
    // The first instance in list order that has left the inactive state wins.
    if (InstanceRow(instanceIds[i]).State() != TourState::Inactive)
      return instanceIds[i];
  }
  return -1;
}

int Staff::CurrentInstanceId() const
{
  // A tour under way is current even when a delay has carried it past its planned end.
  const int running = this->RunningInstanceId();
  // A running tour takes precedence over a tour whose schedule merely contains now.
  if (running >= 0)
    return running;
  const F::DateTime now = Now();
  const F::Array<int> instanceIds = this->InstanceIdList();
  for (int i = 0; i < instanceIds.Size(); ++i)
  {
    if (InstanceRow(instanceIds[i]).ScheduledTime().Includes(now))
      return instanceIds[i];
  }
  return -1;
}

F::DateTimeRange Staff::RangeAfterRunningTour(const F::DateTimeRange& range) const
{
  const int running = this->RunningInstanceId();
  if (running < 0)
    return range;
  // For example, with a range starting at Monday 00:00 and a running tour ending Tuesday 15:00,
  // the start becomes Wednesday 00:00. The result is empty when that passes the range's end, which
  // callers check.
  const F::DateTime end = std::max(InstanceRow(running).ScheduledTime().until, Now()).RoundUpToDay();
  return F::DateTimeRange(std::max(range.since, end), range.until);
}

void Staff::RemoveFromTours(const F::DateTimeRange& range, bool force, F::Array<int>* affected)
{
  F_ASSERT_MSG(!range.IsEmpty(), "an employee is removed from tours over a range");
  TramixDb::Transaction transaction;
  const F::DateTime now = Now();
  const TimedIdList<Id1> bindings = this->VehicleBindings();
  const int running = this->RunningInstanceId();
  // Without force this only reports an error; the removal still proceeds, and the running tour's
  // vehicle is kept through the day after the tour in both cases.
  if (range.Includes(now) && running >= 0 && !force)
    F::Error("trying to remove staff currently on tour");
  if (affected != nullptr)
    affected->Clear();
  // The vehicle of a tour under way keeps the employee until the day after the tour's end
  // (bindings change by whole days): its crew cannot change while it drives, and the running
  // tour settles a lost driver itself. That holds for a tour the employee does not drive too,
  // such as one that set out before he joined its vehicle.
  F::DateTime t = std::max(now, range.since);
  while (t < range.until && !bindings.IsEmpty())
  {
    // EntryOrGap yields either the binding holding t or the gap up to the next binding; a gap has
    // a negative id and is only stepped over.
    const TimedIdList<Id1>::Binding binding = bindings.EntryOrGap(bindings.FindIndex(t));
    const F::DateTime next = binding.Until();
    const int vehicleId = binding.Id();
    if (vehicleId >= 0)
    {
      // This start may fall past the stretch's end, in which case the inner loop does nothing for
      // this binding.
      F::DateTime since = std::max(t, DayAfterTourUnderWay(vehicleId, now));
      const F::DateTime until = std::min(next, range.until);
      Vehicle vehicle(vehicleId);
      // The vehicle's pair may change within the binding (a second driver moving up): each
      // stretch of one pair is unbound from the employee's slot in it.
      while (since < until)
      {
        const TimedIdList<Id2>::Binding pair = vehicle.DriverBindingAt(since);
        F::DateTime stretchEnd = until;
        // When no pair covers since, the stretch runs to the binding's end.
        if (pair.Range().Includes(since))
          stretchEnd = std::min(stretchEnd, pair.Until());
        const int ownIndex = SlotOf(pair, this->id);
        F_ASSERT_MSG(ownIndex != -1, "the employee drives in the pair bound at his own binding");
        if (ownIndex != -1)
        {
          // Emptying a slot always goes through (force): the tours it touches are planned again.
          F::Array<int> dropped;
          const bool driverRemoved = vehicle.BindDriver(ownIndex, -1, false, true, &dropped, since, stretchEnd);
          F_ASSERT_MSG(driverRemoved, "emptying the employee's driver slot goes through");
          // Jobs dropped in each stretch are appended, so affected collects them across every
          // vehicle and stretch.
          if (affected != nullptr)
          {
            for (int i = 0; i < dropped.Size(); ++i)
              affected->Append(dropped[i]);
          }
        }
        since = stretchEnd;
      }
    }
    // Stops the walk when a binding does not end after t, which would otherwise repeat the same
    // step forever.
    if (next <= t)
      break;
    t = next;
  }
}

bool Staff::AnyIsProfessional(const TimedIdList<Id2>::Binding& drivers)
{
  for (int i = 0; i < Const::MaxNumDrivers; ++i)
  {
    // A negative id is an empty slot and is skipped.
    if (drivers.Id(i) >= 0 && Staff(drivers.Id(i)).IsProfessional())
      return true;
  }
  return false;
}

bool Staff::AnyHasTraining(const TimedIdList<Id2>::Binding& drivers, int type)
{
  for (int i = 0; i < Const::MaxNumDrivers; ++i)
  {
    if (drivers.Id(i) >= 0 && Staff(drivers.Id(i)).HasTraining(type))
      return true;
  }
  return false;
}

bool Staff::AllHazardousTrained(const TimedIdList<Id2>::Binding& drivers)
{
  int count = 0;
  for (int i = 0; i < Const::MaxNumDrivers; ++i)
  {
    if (drivers.Id(i) < 0)
      continue;
    if (!Staff(drivers.Id(i)).HasTraining(Game::TrainingType::Hazardous))
      return false;
    ++count;
  }
  // A pair with no drivers at all yields false.
  return count > 0;
}
} // namespace Game
