#pragma once
// Game::GameCalendar: the calendar work that the clock's passes call: the day's staff events and
// staff days at midnight, new employees and servicing at 08:00 and 18:00, the month's finances
// with resignations, sickness and the account check, and the yearly vacation planning. It keeps
// no state of its own; it works on the running game of the manager that owns it.
#include "framework/time/datetime.h"
#include "framework/time/timespan.h"
#include "framework/util/array.h"
#include "game/db/idlist.h"
#include "game/db/paramtext.h"

class StringId;

namespace Game
{
class Manager;
class Staff;

class GameCalendar
{
public:
  /// The days after the start of employment before which no vacation is planned.
  static constexpr int VacationHorizonDays = 60;

  /// The calendar of the manager's running game.
  explicit GameCalendar(Manager& manager) : manager(manager) {}
  GameCalendar(const GameCalendar&) = delete;
  GameCalendar& operator=(const GameCalendar&) = delete;

  /// After midnight: contracts that end, sickness, vacation and training, the staff days.
  void OnNewDay(F::DateTime now);
  /// At 08:00: the list of new employees, employees whose contract has ended, servicing starts
  /// and the in-box purge.
  void OnWorkdayStart(F::DateTime now);
  /// Starts (at 08:00) or finishes (at 18:00) the servicings of the day.
  void CheckServicing(bool start);
  /// At 08:00 of the 1st: finances, reward income, resignations and sickness, the account check;
  /// true when the game is over.
  bool OnNewMonth(F::DateTime now);
  /// The vacation planning of the year, from the horizon after now on.
  void OnNewYear(F::TimeSpan horizon);
  /// The account check of the month; true when the game is over.
  bool CheckAccount();
  /// The vacation weeks (ISO week numbers) still open in the current year after the horizon,
  /// every third week, shuffled; with keepTaken the weeks already taken are offered again.
  F::Array<int> VacationWeekCandidates(bool keepTaken, F::TimeSpan horizon);
  /// The vacations a member still gets this year: one per 150 days left, at most 2.
  static int VacationCount(F::DateTime from);
  /// From the end of the candidates, the first index whose week lies more than eight weeks from
  /// every assigned week; -1 when none.
  static int PickVacationWeek(const IdList<2>& assigned, const F::Array<int>& candidates);
  /// Gives the employee's free or ended vacation slots (up to count) a week from the candidates,
  /// refilling the list when it runs dry.
  void AssignVacationWeeks(F::Array<int>& candidates, Staff* staff, int count, F::TimeSpan horizon);

private:
  void EndEmployments(F::DateTime now);
  /// Whether a tour under way names the employee in its crew, also past his bindings' end.
  bool DrivesRunningTour(int staffId) const;
  void DailyStaffEvents(F::DateTime now);
  void CountStaffDays(F::DateTime now);
  /// Adds a message of kind Localized with the subject and content ids and further parameters.
  void AddLocalizedMessage(const StringId& subject, const StringId& content, DataUtil::Params params, bool urgent,
                           F::DateTime date);

  Manager& manager;
};
} // namespace Game
