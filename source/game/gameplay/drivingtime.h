#pragma once
// DrivingTime: one driver's driving time against the limits of 9 hours a driving day and
// 45 hours a week. A driving day lasts 24 hours from the moment it began, not from midnight;
// the week ends on Sunday at 22:00. The tour stepper keeps one record per driver and adds every
// stretch of driving to the driver at the wheel.
#include "framework/time/datetime.h"
#include "framework/time/timespan.h"

class DrivingTime
{
public:
  static const F::TimeSpan DayLimit;
  static const F::TimeSpan WeekLimit;
  /// No record starts earlier: 2000-01-01 00:00.
  static const F::DateTime ReferenceDate;

  /// A rested driver whose driving day began at the reference date.
  DrivingTime();

  /// A driver whose driving day began at dayStart (no earlier than the reference date) and who
  /// has driven the given times in it and in its week; negative times count as 0.
  void Init(F::DateTime dayStart, F::TimeSpan dayTime, F::TimeSpan weekTime);
  /// The first Sunday 22:00 strictly after the date.
  static F::DateTime NextWeekEnd(F::DateTime date);
  /// Brings the record forward to the date: a passed day or week starts again from 0. The date
  /// must not lie more than a day before the end of the current driving day.
  void Advance(F::DateTime date);
  /// Counts a stretch of driving of length t that ends at the date; the part of a stretch
  /// before a day or week boundary it crosses does not count in the new day or week.
  void Add(F::DateTime date, F::TimeSpan t);

  F::TimeSpan RemainingToday() const { return DayLimit + (-this->dayTime); }
  F::TimeSpan RemainingThisWeek() const { return WeekLimit + (-this->weekTime); }
  F::DateTime DayStart() const;

  F::TimeSpan DayTime() const { return this->dayTime; }
  F::TimeSpan WeekTime() const { return this->weekTime; }
  F::DateTime NextDay() const { return this->nextDay; }
  F::DateTime NextWeek() const { return this->nextWeek; }

private:
  F::TimeSpan dayTime;
  F::TimeSpan weekTime;
  F::DateTime nextDay;
  F::DateTime nextWeek;
};
