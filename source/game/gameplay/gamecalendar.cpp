// The calendar work of the running game: staff days and events, servicing, the month's finances
// and account check, the vacation planning.
#include "game/gameplay/gamecalendar.h"

#include "framework/core/debug.h"
#include "game/db/datautil.h"
#include "game/db/gamecolumns.h"
#include "game/db/liverows.h"
#include "game/db/tramixdb.h"
#include "game/gameplay/gamemanager.h"
#include "game/gameplay/generator.h"
#include "game/gameplay/instance.h"
#include "game/gameplay/messagekind.h"
#include "game/gameplay/messagemanager.h"
#include "game/gameplay/reward.h"
#include "game/gameplay/staff.h"
#include "game/gameplay/statistic.h"
#include "game/gameplay/vehicle.h"
#include "game/localization/loca.h"
#include "game/localization/stringid.h"

#include <cstdlib>

namespace Game
{
namespace
{
const F::TimeSpan OneDay(1, 0, 0, 0);
/// The account check looks at every fourth weekly row, three samples.
const int AccountSamples = 3;
// With three samples four rows apart, the check looks back eight weeks from the newest row.
const int WeeksBetweenSamples = 4;

/// The ids of the rows of a game table that are not deleted. Handlers that delete or commit
/// while they walk the rows go by id: a commit re-reads tables that lost rows.
F::Array<int> LiveIds(TableId table)
{
  const F::Ptr<F::Attr::AttributeTable> values = TramixDb::Instance()->Data(table)->Values();
  F::Array<int> ids;
  for (int row : DataUtil::LiveRows(values))
    ids.Append(values->GetInt(Attr::Id, row));
  return ids;
}

/// The ISO week number of a Monday, counted from week 1 of the Monday's own year.
int WeekNumber(F::DateTime monday)
{
  // Takes the Monday of week 1 of that year and counts whole weeks from it. A Monday 14 days later
  // is week 3.
  const F::DateTime first = F::DateTime::FromWeek(monday.GetDatePart(F::DateTime::YearPart), 1);
  return static_cast<int>((monday - first).Days()) / 7 + 1;
}

} // namespace

// params is taken by value, so the two ids are added to this call's copy only.
void GameCalendar::AddLocalizedMessage(const StringId& subject, const StringId& content, DataUtil::Params params,
                                  bool urgent, F::DateTime date)
{
  params.Set("subject_id", F::String(subject.name));
  params.Set("content_id", F::String(content.name));
  this->manager.GetMessageManager()->AddMessage(
    MessageKind::Localized, params, urgent, false, date, F::DateTime::MinValue);
}

void GameCalendar::OnNewDay(F::DateTime now)
{
  TramixDb::Transaction transaction;
  // Ended contracts are removed first, so the sickness, vacation and staff-day steps do not reach
  // those members. All three steps share one transaction, which is committed at the end.
  this->EndEmployments(now);
  this->DailyStaffEvents(now);
  this->CountStaffDays(now);
  TramixDb::Instance()->CommitChanges();
}

bool GameCalendar::DrivesRunningTour(int staffId) const
{
  // A tour delayed past the end of the employee's bindings still carries him in its crew.
  for (const int id : this->manager.ActiveInstanceIds())
  {
    if (Game::Instance(id).Drivers(false).Contains(staffId))
      return true;
  }
  return false;
}

void GameCalendar::EndEmployments(F::DateTime now)
{
  for (int id : LiveIds(TableId::StaffHired))
  {
    Staff member(id);
    // A member still driving a tour under way is left to the tour's end or to the 08:00 work:
    // deleting the row would pull the driver out of the running tour.
    if (member.HiredUntil() <= now && member.CurrentInstanceId() < 0 && !this->DrivesRunningTour(id))
      member.Delete(false);
  }
  // Commits the deletions on the staff table before the later steps walk it again by id.
  TramixDb::Instance()->Data(TableId::StaffHired)->CommitChanges();
}

void GameCalendar::DailyStaffEvents(F::DateTime now)
{
  // A sickness message is dated 08:00 of the current day, not the midnight at which it is found.
  const F::DateTime today8 = now.Date() + F::TimeSpan(0, 8, 0, 0);
  for (int id : LiveIds(TableId::StaffHired))
  {
    Staff member(id);
    F::Array<int> jobs;
    // The message is only sent when ApplySickness returns true. It carries the sick range and the
    // ids of the jobs the call collected.
    if (member.ApplySickness(&jobs, F::DateTime::MinValue))
    {
      const F::DateTimeRange sick = member.SickRange();
      DataUtil::Params params;
      params.Set("name", member.FullName(false));
      DataUtil::SetIntParam(params, "staff_id", id);
      params.Set("sick_from", sick.since.ToDefaultString());
      params.Set("sick_until", sick.until.ToDefaultString());
      DataUtil::SetIdArrayParam(params, "job_id_list", jobs);
      this->manager.GetMessageManager()->AddMessage(
        MessageKind::Sickness, params, false, false, today8, F::DateTime::MinValue);
    }
    member.ApplyVacation();
    member.CompleteTraining();
  }
}

void GameCalendar::CountStaffDays(F::DateTime now)
{
  // The window runs from midnight to midnight and contains now, so FindAt(now) picks the occupancy
  // at the moment of the count.
  const F::DateTimeRange day(now.Date(), now.Date() + OneDay);
  for (int id : LiveIds(TableId::StaffHired))
  {
    const Staff member(id);
    // Members hired after now, or whose contract has ended by now, get no staff day.
    if (member.HiredSince() > now || now >= member.HiredUntil())
      continue;
    // Each remaining member adds exactly one day. Tour and training count as work, and any other
    // kind counts as unoccupied.
    switch (member.QueryOccupancies(day, Occupancy::AllKinds).FindAt(now).kind)
    {
    case Occupancy::Tour:
    case Occupancy::Training:
      this->manager.GetCompany().AddStaffDay(StatisticStaffDay::Work);
      break;
    case Occupancy::Vacation:
      this->manager.GetCompany().AddStaffDay(StatisticStaffDay::Vacation);
      break;
    case Occupancy::Sickness:
      this->manager.GetCompany().AddStaffDay(StatisticStaffDay::Sick);
      break;
    default:
      this->manager.GetCompany().AddStaffDay(StatisticStaffDay::Inoccupied);
      break;
    }
  }
}

void GameCalendar::OnWorkdayStart(F::DateTime now)
{
  TramixDb::Transaction transaction;
  const F::DateTime yesterday = now + (-OneDay);
  F::Array<int> newStaff;
  for (int id : LiveIds(TableId::StaffHired))
  {
    Staff member(id);
    const F::DateTime since = member.HiredSince();
    // Collects members hired in the 24 hours before now. For now at Tue 08:00, that is from Mon
    // 08:00 up to but not including Tue 08:00, so each hire is listed once, in a single message.
    if (yesterday <= since && since < now)
      newStaff.Append(id);
    else if (member.HiredUntil() <= now && member.CurrentInstanceId() < 0 && !this->DrivesRunningTour(id))
      member.Delete(false);
  }
  if (!newStaff.IsEmpty())
  {
    DataUtil::Params params;
    DataUtil::SetIdArrayParam(params, "staff_id_list", newStaff);
    this->manager.GetMessageManager()->AddMessage(
      MessageKind::StaffList, params, false, false, now, F::DateTime::MinValue);
  }
  // Servicing starts and the purge of expired messages run inside the same transaction as the
  // staff changes.
  this->CheckServicing(true);
  this->manager.GetMessageManager()->RemoveExpired();
  TramixDb::Instance()->CommitChanges();
}

void GameCalendar::CheckServicing(bool start)
{
  const F::DateTime today = this->manager.Now().Date();
  for (int id : LiveIds(TableId::VehiclesFleet))
  {
    Vehicle vehicle(id);
    const VehicleType::Code type = vehicle.Type();
    // Only these three types count as motor vehicles.
    const bool motor = type == VehicleType::Light || type == VehicleType::Medium || type == VehicleType::Heavy;
    // A coupled trailer is serviced with its motor vehicle.
    if (!motor && vehicle.ConnectionId() != -1)
      continue;
    if (start)
    {
      // A servicing starts when the day of the next service date is today; the 18:00 call finishes
      // those whose end falls on today.
      if (vehicle.NextServiceDate().since.Date() == today)
      {
        F_ASSERT_MSG(!vehicle.IsBeingServiced(), "a servicing starts only on a vehicle that is not being serviced");
        vehicle.StartService(vehicle.ServiceCondition(), 1);
      }
    }
    else if (vehicle.ServiceUntil().Date() == today)
    {
      vehicle.FinishService();
    }
  }
}

bool GameCalendar::OnNewMonth(F::DateTime now)
{
  this->manager.GetCompany().MonthlyUpdate(now);
  this->manager.GetRewardManager()->BookMonthlyIncome();
  for (int id : LiveIds(TableId::StaffHired))
  {
    Staff member(id);
    if (member.HiredUntil() <= now)
      continue;
    if (member.RollResignation())
    {
      const int year = now.GetDatePart(F::DateTime::YearPart);
      const int month = now.GetDatePart(F::DateTime::MonthPart);
      // The days left after today in the month. For the 1st of a 30-day month this is 29, and the
      // resignation message is dated r days ahead.
      const int daysLeft = F::DateTime::DaysInMonth(year, month) - now.GetDatePart(F::DateTime::DayPart);
      const int r = this->manager.GetGenerator()->random.Next(0, daysLeft);
      DataUtil::Params params;
      params.Set("greeting", "0");
      DataUtil::SetIntParam(params, "staff_id", id);
      params.Set("name", member.FullName(false));
      params.Set("date", Loca::FormatDate(0, member.HiredUntil()));
      this->AddLocalizedMessage(MsgResignationSubject, MsgResignationMain, params, true,
                                now + F::TimeSpan(r, 0, 0, 0));
    }
    // Sickness is rolled for every member whose contract has not ended, whether or not they
    // resigned.
    member.RollSickness();
  }
  // The credit-line message is sent only when the game goes on; the commit follows either way.
  const bool gameOver = this->CheckAccount();
  if (!gameOver)
  {
    DataUtil::Params params;
    params.Set("credit_line", Loca::Instance()->FormatCurrency(this->manager.GetCompany().CreditLine()));
    this->AddLocalizedMessage(MsgSubjCreditLine, MsgCreditLine, params, true, now);
  }
  TramixDb::Instance()->CommitChanges();
  return gameOver;
}

bool GameCalendar::CheckAccount()
{
  const F::DateTime now = this->manager.Now();
  // Weekly rows are queried from the start of the month three months back, and the last row is the
  // newest week.
  const F::DateTime from = MonthStart(now.Date().AddMonths(-3));
  // The query reads the table: the month's bookings must be in it.
  TramixDb::Instance()->CommitChanges();
  F::Ptr<F::Db::Dataset> rows;
  TramixDb::Instance()->QueryStatistic(Statistic::Week, from, F::TimeSpan(), rows);
  const F::Ptr<F::Attr::AttributeTable> values = rows->Values();
  const int last = values->NumRows() - 1;
  if (last < 0)
    return false;
  struct Sample
  {
    float account;
    float creditLine;
    bool Negative() const { return this->account < 0.0f; }
    bool OverLimit() const { return this->account + this->creditLine < 0.0f; }
  };
  Sample samples[AccountSamples];
  int count = 0;
  // Samples are taken from rows last, last-4 and last-8, as far as they exist. With 10 rows these
  // are 9, 5 and 1; with 6 rows only 5 and 1, so count is 2.
  for (int i = 0; i < AccountSamples && last - i * WeeksBetweenSamples >= 0; ++i, ++count)
  {
    const int row = last - i * WeeksBetweenSamples;
    samples[i] = {values->GetFloat(Attr::Account, row), values->GetFloat(Attr::CreditLine, row)};
  }
  int negPrev = 0;
  int overPrev = 0;
  // negPrev counts the unbroken run of negative earlier samples, starting four weeks back, and
  // stops at the first non-negative one. overPrev counts how many of that run were also over the
  // credit line.
  for (int i = 1; i < count && samples[i].Negative(); ++i)
  {
    ++negPrev;
    if (samples[i].OverLimit())
      ++overPrev;
  }
  const Sample& current = samples[0];
  DataUtil::Params params;
  params.Set("credit_line", Loca::Instance()->FormatCurrency(current.creditLine));
  bool over = false;
  // Example: current -5000, four weeks back -3000, eight weeks back +1000, all with a 2000 credit
  // line. This gives negPrev 1 and overPrev 1, and because -3000 is not <= -5000, the
  // account-closed message is sent.
  if (current.Negative())
  {
    if (negPrev == 0)
      this->AddLocalizedMessage(MsgSubjAccountNotification, MsgAccountNotification1, params, true, now);
    if (current.OverLimit())
    {
      // The first sample over the limit gets a warning. A second one gets a further warning if the
      // balance has not worsened, or the closing message if it has. A third one ends the game with
      // no message.
      if (overPrev == 0)
        this->AddLocalizedMessage(MsgSubjAccountWarning, MsgAccountWarning1, params, true, now);
      else if (overPrev == 1 && samples[1].account <= current.account)
        this->AddLocalizedMessage(MsgSubjAccountWarning, MsgAccountWarning2, params, true, now);
      else if (overPrev == 1)
        this->AddLocalizedMessage(MsgSubjAccountClosed, MsgAccountClosed, params, true, now);
      else
        over = true;
      // Every sample over the limit withdraws the credit line, whichever message was sent.
      this->manager.GetCompany().SetCreditLine(0.0f);
    }
  }
  else
  {
    // Recovering from a negative balance and recovering from one over the limit are reported
    // separately, and both can be sent.
    if (negPrev > 0)
      this->AddLocalizedMessage(MsgSubjAccountNotification, MsgAccountNotification2, params, true, now);
    if (overPrev > 0)
      this->AddLocalizedMessage(MsgSubjAccountBalanced, MsgAccountBalanced, params, true, now);
  }
  return over;
}

void GameCalendar::OnNewYear(F::TimeSpan horizon)
{
  const F::DateTime now = this->manager.Now();
  int count = 0;
  // When now + horizon lies in the next year, count stays 0, and every member's free or ended
  // slots are set to no week.
  if (now.GetDatePart(F::DateTime::YearPart) == (now + horizon).GetDatePart(F::DateTime::YearPart))
    count = VacationCount(now);
  // One candidate list is shared by all members, and each week given out is taken off it, so
  // members are spread over different weeks until the list has to be refilled.
  F::Array<int> candidates = this->VacationWeekCandidates(false, horizon);
  for (int id : LiveIds(TableId::StaffHired))
  {
    Staff member(id);
    this->AssignVacationWeeks(candidates, &member, count, horizon);
  }
}

int GameCalendar::VacationCount(F::DateTime from)
{
  const F::DateTime newYear(from.GetDatePart(F::DateTime::YearPart) + 1, 1, 1);
  // Days until the next 1 January, at 150 per vacation: from 1 January of a 365-day year that
  // gives 2, and from 1 September (122 days) it gives 0, before the cap.
  const int days = static_cast<int>((newYear - from).Days());
  const int count = days / 150;
  return count > Staff::MaxNumVacation ? Staff::MaxNumVacation : count;
}

F::Array<int> GameCalendar::VacationWeekCandidates(bool keepTaken, F::TimeSpan horizon)
{
  const F::DateTime now = this->manager.Now();
  F::Array<int> taken;
  if (!keepTaken)
  {
    // Weeks of vacations still running or ahead, of any member, are kept out of the list.
    for (int id : LiveIds(TableId::StaffHired))
    {
      const Staff member(id);
      for (int slot = 0; slot < Staff::MaxNumVacation; ++slot)
      {
        const F::DateTimeRange range = member.VacationRange(slot);
        if (!range.IsEmpty() && range.until > now)
          taken.Append(WeekNumber(range.since));
      }
    }
  }
  const F::DateTime bound = Staff::LastVacationStart(now.GetDatePart(F::DateTime::YearPart));
  // Starts at the week after the one that holds now + horizon, then steps three weeks at a time up
  // to the last allowed start. If week 10 holds now + horizon, the list is 11, 14, 17 and so on,
  // with week numbers counted up alongside d.
  F::DateTime d = WeekStart(now + horizon) + F::TimeSpan(7, 0, 0, 0);
  int week = WeekNumber(d);
  F::Array<int> candidates;
  for (; d <= bound; d = d + F::TimeSpan(21, 0, 0, 0), week += 3)
  {
    if (!taken.Contains(week))
      candidates.Append(week);
  }
  if (candidates.Size() > 1)
    this->manager.GetGenerator()->random.Shuffle<int>(&candidates[0], candidates.Size());
  return candidates;
}

int GameCalendar::PickVacationWeek(const IdList<2>& assigned, const F::Array<int>& candidates)
{
  // Walks from the end, so the last shuffled candidates are used first. A week within eight of an
  // assigned one is refused: with 20 assigned, 28 is refused and 29 is accepted.
  for (int i = candidates.Size() - 1; i >= 0; --i)
  {
    bool apart = true;
    for (int a = 0; a < assigned.Size(); ++a)
    {
      if (std::abs(candidates[i] - assigned[a]) <= 8)
        apart = false;
    }
    if (apart)
      return i;
  }
  return -1;
}

void GameCalendar::AssignVacationWeeks(F::Array<int>& candidates, Staff* staff, int count, F::TimeSpan horizon)
{
  F_ASSERT_MSG(staff != nullptr, "vacation weeks are assigned to an employee");
  const F::DateTime now = this->manager.Now();
  IdList<2> assigned;
  int weeks[Staff::MaxNumVacation] = {};
  int numAssigned = 0;
  for (int slot = 0; slot < Staff::MaxNumVacation; ++slot)
  {
    const F::DateTimeRange range = staff->VacationRange(slot);
    // A slot with a vacation still running or ahead is kept as it is. It still uses up its slot
    // index against count.
    if (!range.IsEmpty() && range.until > now)
      continue;
    int week = -1;
    if (slot < count)
    {
      // An empty list is refilled with keepTaken, so weeks other members already hold are offered
      // again.
      if (candidates.IsEmpty())
        candidates = this->VacationWeekCandidates(true, horizon);
      int i = PickVacationWeek(assigned, candidates);
      if (i == -1)
      {
        // If no remaining candidate is far enough from this member's weeks, the list is rebuilt
        // once. If that also fails, the slot gets -1.
        candidates = this->VacationWeekCandidates(true, horizon);
        i = PickVacationWeek(assigned, candidates);
      }
      if (i != -1)
      {
        week = candidates[i];
        candidates.EraseIndex(i);
        weeks[numAssigned++] = week;
        // assigned is rebuilt from the weeks given out so far, so the next slot keeps its distance
        // from all of them.
        assigned.Assign(weeks, numAssigned);
      }
    }
    // Every free or ended slot is written, and -1 means no week for slots beyond count or those
    // left unfilled.
    staff->SetVacationWeek(week, slot);
  }
}
} // namespace Game
