#pragma once
// Game::Staff: the handle of an employee, a row of "Staff_Hired": the row's accessors, salary,
// bonus and loyalty, hiring and removal, the occupancies that keep an employee from driving,
// the tours they drive, and the employee's calendar of vacations, sicknesses, trainings and
// notice (staffcalendar.cpp), which the game manager's calendar work drives day by day.
//
// Nothing is cached: every accessor reads the row through the handle, and the occupancies are
// derived from the row and the employee's tours each time they are asked for.
#include "framework/time/datetime.h"
#include "framework/time/datetimerange.h"
#include "framework/time/timespan.h"
#include "framework/util/array.h"
#include "framework/util/string.h"
#include "game/db/tablerow.h"
#include "game/db/timedidlist.h"
#include "game/gameplay/drivingtime.h"
#include "game/gameplay/object.h"
#include "game/gameplay/types.h"

namespace Game
{
/// The trainings an employee can hold, by their index in every training operation.
class TrainingType
{
public:
  enum Code
  {
    None = -1,
    Hazardous = 0,
    Safety,
    Efficient,
    DamagePrevention,
    CargoSafety,
    Count
  };
};

class Staff : public Object
{
public:
  /// Vacation slots per employee, index 0 and 1.
  static constexpr int MaxNumVacation = 2;
  static constexpr int VacationDays = 21;
  static constexpr int TrainingDays = 14;
  /// Charged when a training is completed.
  static constexpr int TrainingCost = 5000;
  static constexpr int MinLoyalty = -10;
  static constexpr int MaxLoyalty = 30;
  /// Loyalty lost by a moved vacation and by notice.
  static constexpr int MovedVacationLoyalty = -2;
  static constexpr int NoticeLoyalty = -5;
  /// Week offsets tried when a starting vacation collides with a tour.
  static constexpr int VacationMoveAttempts = 10;

  explicit Staff(int id);
  /// A handle on row rowIndex of a dataset of the table (the loops over all employees).
  Staff(F::Ptr<F::Db::Dataset>& dataset, int rowIndex);

  /// Removes the employee from every tour and binding and deletes the row; commits when asked
  /// and the transaction is the outermost one. An employee on a tour under way is kept (with a
  /// warning) until the tour has ended.
  void Delete(bool commit) override;

  /// Appends an employee copied from the "Staff_Offer" row at the salary (clamped to
  /// 500..3500), hired today until the 1st of the month of their 65th birthday; writes the
  /// dataset back, re-reads the table and returns the new row's handle.
  static Staff CreateFromApplicant(const TableRow& applicant, int salary);

  const F::String& FirstName() const;
  /// "Name, FirstName" when lastNameFirst, else "FirstName Name".
  F::String FullName(bool lastNameFirst) const;
  F::DateTime BirthDate() const;
  /// Whole years of age at the game's current time; asserts at least 18.
  int Age() const;
  /// Whole years of experience at the game's current time.
  int YearsOfExperience() const;
  int Loyalty() const;
  bool IsProfessional() const;
  /// Whether the training of the type (0..4) is held; another type is an error.
  bool HasTraining(int type) const;
  int ImageId() const;
  /// The stored salary rounded down to the 500 grid and clamped to 500..3500.
  int Salary() const;
  F::DateTime HiredSince() const;
  F::DateTime HiredUntil() const;
  /// The stored sickness, planned or running; empty when none.
  F::DateTimeRange SickRange() const;
  F::TimeSpan DrivingHoursDay() const;
  F::TimeSpan DrivingHoursWeek() const;
  F::DateTime DayStart() const;
  F::DateTime NotAvailableUntil() const;
  /// The type of the running training, -1 when none (or an unknown value).
  int TrainingType() const;
  /// The driving-time record kept in the row.
  static ::DrivingTime DrivingTime(const Staff& staff);

  /// What the employee asks as an applicant: 1500 (professional) or 1000, +100 per training,
  /// +100/200/300 from 4/10/20 years of experience.
  int RequestedSalary() const;
  /// Sets a salary on the 500 grid within 500..3500; loyalty moves by 5 per 500 of the change.
  void SetSalary(int salary);
  /// A bonus on the 500 grid: +1 loyalty per 500; with queueTransfer the bonus is paid now.
  void PayBonus(int bonus, bool queueTransfer);
  /// Loyalty changed by delta, kept within -10..30.
  void ChangeLoyalty(int delta);

  /// The employee's occupancies of the kinds flagged (1 << kind) that meet the range, sorted.
  OccupancyList QueryOccupancies(const F::DateTimeRange& range, int flags) const;
  /// Hired by the range's start and free of tours and every other occupancy over it.
  bool IsAvailable(const F::DateTimeRange& range) const;
  /// Hired by the date and free of vacation, sickness, training, the end of employment and any
  /// not-available limit at it; tours are not considered.
  bool IsAvailableAt(F::DateTime date) const;
  /// The vehicles the employee is bound to as a driver, the ended bindings dropped.
  TimedIdList<Id1> VehicleBindings() const;
  /// The planned and running tours the employee drives, vehicle by vehicle in binding order.
  F::Array<int> InstanceIdList() const;
  /// The tour whose days hold the date; -1 when none.
  int InstanceAt(F::DateTime date) const;
  /// The employee's tours whose schedule overlaps the range, sorted.
  F::Array<ScheduleEntry> InstancesInRange(const F::DateTimeRange& range) const;
  /// The tour the employee drives now; -1 when none.
  int CurrentInstanceId() const;
  /// Unbinds the employee from every vehicle, and so from every tour, over the part of the
  /// range that is not past. A tour already under way at now keeps its crew: without force that
  /// is an error, with force the removal passes over that tour (the running tour decides what a
  /// lost driver means for it). affected (may be null) receives the ids of the jobs that lost
  /// their tour and found none again.
  void RemoveFromTours(const F::DateTimeRange& range, bool force, F::Array<int>* affected = nullptr);

  /// Tests over the one or two staff ids of a driver pair.
  static bool AnyIsProfessional(const TimedIdList<Id2>::Binding& drivers);
  static bool AnyHasTraining(const TimedIdList<Id2>::Binding& drivers, int type);
  /// At least one driver, and every driver holds the Hazardous training.
  static bool AllHazardousTrained(const TimedIdList<Id2>::Binding& drivers);

  // The calendar (staffcalendar.cpp).

  /// [start, start + 21 days) of the slot (0 or 1); empty when unset.
  F::DateTimeRange VacationRange(int slot) const;
  /// The first slot whose range holds the date, -1 when none.
  int VacationSlotAt(F::DateTime date) const;
  /// Sets the slot's start (MinValue unsets it) and logs it.
  void SetVacationDate(int slot, F::DateTime date);
  /// The slot starts on the Monday of ISO week `week` of the current game year; below 1 unsets it.
  void SetVacationWeek(int week, int slot);
  /// Whether the slot's vacation may move by whole weeks: it has not begun before today, would
  /// start after now, and would meet no tour, other vacation, running sickness, training or limit.
  bool CanMoveVacation(int slot, int weeks) const;
  /// Moves the slot's vacation by whole weeks at a loyalty cost of 2; false when it cannot.
  bool MoveVacation(int weeks, int slot);
  /// Moves the slot's vacation off a tour that holds the employee: `weeks` later or by one of the
  /// nine offsets after that, else by any later week while it still starts by the year's last
  /// vacation Monday. A vacation that finds no free week is given up (the slot is cleared) and
  /// false is returned, so that it never stays on the tour.
  bool MoveVacationLater(int weeks, int slot);
  /// The daily check: a vacation that starts takes the employee off its tours, or is moved off
  /// the tour the employee is on. True when the employee is on vacation and free of tours.
  bool ApplyVacation();
  /// The last Monday on which a vacation of the year may start (three weeks before the year's
  /// last Monday), the same bound the yearly planning uses.
  static F::DateTime LastVacationStart(int year);

  /// The monthly sickness roll by loyalty; a sickness still pending or running is left alone.
  void RollSickness();
  /// The daily check: a sickness that has begun takes the employee off their tours (true), or
  /// is moved past a running tour, vacation or training (false). affected (may be null)
  /// receives the jobs that lost their tour.
  bool ApplySickness(F::Array<int>* affected, F::DateTime notBefore);

  /// [TrainingDate, +14 days) while it has not ended; empty when none or over.
  F::DateTimeRange TrainingRange() const;
  /// The daily check: a running training keeps the employee off tours (a tour already under way
  /// ends first); an ended one grants its training and charges 5000 (true). A training booked
  /// to begin later waits for its day.
  bool CompleteTraining();

  /// The employment ends within the next two months.
  bool IsLeaving() const;
  /// Leaving, or past the end of employment and only waiting to be removed.
  bool HasNotice() const;
  /// The employment ends on the 1st of the month after next; loyalty -5. Nothing when leaving.
  void GiveNotice();
  /// The monthly resignation roll by loyalty; true when the employee resigned.
  bool RollResignation();

private:
  /// The row's column of the training type; another type is an error.
  static F::Attr::AttrId TrainingColumn(int type);
  /// The employee's tour that has started (any state but inactive); -1 when none.
  int RunningInstanceId() const;
  /// The range with its start moved past the end of a tour under way.
  F::DateTimeRange RangeAfterRunningTour(const F::DateTimeRange& range) const;
};
} // namespace Game
