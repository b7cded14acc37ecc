// The employee's calendar: vacations, sickness, trainings, notice and resignation.
#include "game/gameplay/staff.h"

#include "game/gameplay/stafftest.h"
#include "support/fakeconsole.h"

#include <cstdlib>
#include <string>
#include <vector>

namespace
{
using Game::Staff;
using TestSupport::Applicant;
using TestSupport::StaffTest;
using StaffCalendar = StaffTest;

// Builds a whole-hour date with minutes and seconds at zero; the hour defaults to midnight.
F::DateTime Date(int year, int month, int day, int hour = 0)
{
  return F::DateTime(year, month, day, hour, 0, 0);
}

// SetVacationWeek(week, slot) starts slot 1 on that week's Monday for 21 days. Week 20 starts
// 2013-05-13, and week 1 begins on 2012-12-31, the Monday before the year. Week 0 or a negative
// week leaves the slot empty.
TEST_F(StaffCalendar, AVacationWeekStartsOnItsMondayAndLastsThreeWeeks)
{
  Staff staff = Hire();
  const struct
  {
    int week;
    F::DateTime start;
  } cases[] = {{20, Date(2013, 5, 13)}, {1, Date(2012, 12, 31)}, {40, Date(2013, 9, 30)}, {0, F::DateTime::MinValue},
               {-3, F::DateTime::MinValue}};
  for (const auto& c : cases)
  {
    {
      TramixDb::Transaction transaction;
      staff.SetVacationWeek(c.week, 1);
    }
    if (c.start == F::DateTime::MinValue)
    {
      EXPECT_TRUE(staff.VacationRange(1).IsEmpty()) << c.week;
      continue;
    }
    EXPECT_EQ(staff.VacationRange(1), F::DateTimeRange(c.start, c.start + Days(21))) << c.week;
    EXPECT_EQ(staff.VacationSlotAt(c.start + Days(20)), 1);
    // The end is exclusive: day 21 is outside the vacation and gives slot -1.
    EXPECT_EQ(staff.VacationSlotAt(c.start + Days(21)), -1);
    EXPECT_TRUE(Game::IsSunday(c.start + Days(-1)));
  }
}

// Each accepted move costs two loyalty points (10 to 8). Arguments are (slot, weeks) for
// CanMoveVacation but (weeks, slot) for MoveVacation.
TEST_F(StaffCalendar, MovingAVacationIsRefusedWhereItWouldMeetTheOtherOrThePast)
{
  // Now: Monday 2013-05-06 08:00. Slot 0 starts 2013-06-03, slot 1 2013-09-02.
  const struct
  {
    const char* what;
    F::DateTime start0;
    int weeks;
    bool moved;
    F::DateTime after;
  } cases[] = {
    {"later", Date(2013, 6, 3), 2, true, Date(2013, 6, 17)},
    {"earlier, still ahead", Date(2013, 6, 3), -3, true, Date(2013, 5, 13)},
    {"by no week", Date(2013, 6, 3), 0, false, Date(2013, 6, 3)},
    {"onto today", Date(2013, 5, 13), -1, false, Date(2013, 5, 13)},
    {"into the past", Date(2013, 5, 13), -2, false, Date(2013, 5, 13)},
    {"started yesterday", Date(2013, 5, 5), 1, false, Date(2013, 5, 5)},
    {"onto the other slot", Date(2013, 6, 3), 12, false, Date(2013, 6, 3)},
    {"just before the other slot", Date(2013, 6, 3), 10, true, Date(2013, 8, 12)},
  };
  for (const auto& c : cases)
  {
    Staff staff = Hire();
    Write(staff, [&](const TableRow& row) {
      row.SetDateTime(Attr::VacationDate1, c.start0);
      row.SetDateTime(Attr::VacationDate2, Date(2013, 9, 2));
    });
    // A zero move is only checked through MoveVacation; the CanMoveVacation check is skipped for
    // it.
    if (c.weeks != 0)
    {
      EXPECT_EQ(staff.CanMoveVacation(0, c.weeks), c.moved) << c.what;
    }
    EXPECT_EQ(staff.MoveVacation(c.weeks, 0), c.moved) << c.what;
    EXPECT_EQ(staff.VacationRange(0).since, c.after) << c.what;
    EXPECT_EQ(staff.Loyalty(), c.moved ? 8 : 10) << c.what;
  }
}

// The sickness runs until 5-21, so two weeks back (5-20) overlaps it while one week (5-27) is
// free. The training 7-8..7-22 blocks a start at 6-24 but not one at 7-22, because the end is
// exclusive.
TEST_F(StaffCalendar, AVacationCannotMoveOntoARunningSicknessOrATraining)
{
  Staff staff = Hire();
  Write(staff, [&](const TableRow& row) {
    row.SetDateTime(Attr::VacationDate1, Date(2013, 6, 3));
    row.SetDateTime(Attr::SickFrom, Date(2013, 5, 6));
    row.SetDateTime(Attr::SickUntil, Date(2013, 5, 21));
    row.SetBool(Attr::SicknessHandled, true);
    row.SetDateTime(Attr::TrainingDate, Date(2013, 7, 8));
    row.SetInt(Attr::TrainingType, Game::TrainingType::Safety);
  });
  EXPECT_FALSE(staff.CanMoveVacation(0, -2)) << "meets the running sickness";
  EXPECT_TRUE(staff.CanMoveVacation(0, -1));
  EXPECT_FALSE(staff.CanMoveVacation(0, 3)) << "meets the training";
  EXPECT_TRUE(staff.CanMoveVacation(0, 7));
}

// ApplyVacation reports true on every day from 6-3 to 6-23 and false before and after the 21 days.
// It leaves slot 1's start date in place.
TEST_F(StaffCalendar, AVacationDayWithoutToursIsApplied)
{
  Staff staff = Hire();
  Write(staff, [&](const TableRow& row) { row.SetDateTime(Attr::VacationDate2, Date(2013, 6, 3)); });
  const struct
  {
    F::DateTime now;
    bool onVacation;
  } cases[] = {{Date(2013, 6, 2), false}, {Date(2013, 6, 3), true}, {Date(2013, 6, 23), true}, {Date(2013, 6, 24), false}};
  for (const auto& c : cases)
  {
    SetNow(c.now);
    EXPECT_EQ(staff.ApplyVacation(), c.onVacation) << c.now.ToDefaultString().AsCharPtr();
  }
  EXPECT_EQ(staff.VacationRange(1).since, Date(2013, 6, 3));
}

// Starts from the last Monday of the year and goes back 21 days. For example, 2013-12-30 minus 21
// days is 12-9, and 2017-12-25 minus 21 days is 12-4.
TEST_F(StaffCalendar, TheLastVacationStartIsThreeWeeksBeforeTheYearsLastMonday)
{
  const struct
  {
    int year;
    F::DateTime last;
  } cases[] = {{2013, Date(2013, 12, 9)}, {2012, Date(2012, 12, 10)}, {2017, Date(2017, 12, 4)}};
  for (const auto& c : cases)
  {
    EXPECT_EQ(Staff::LastVacationStart(c.year), c.last) << c.year;
    EXPECT_TRUE(Game::IsSunday(c.last + Days(-1)));
  }
}

/// Rolls one employee's sickness many times at a month change with a fixed seed.
struct SicknessRolls
{
  int sick = 0;
  // Starts high so that the first sickness drawn sets the minimum.
  int minDays = 1000;
  int maxDays = 0;
  // Starts at the latest date so that the earliest start found replaces it.
  F::DateTime firstStart = F::DateTime::MaxValue;
};

// Loyalty classes give the chance and length range: above 15 is 5% with 1-7 days, 11-15 is 15%
// with 1-10, 6-10 is 30% with 3-10, and 5 or less is 60% with 5-16. The fixed seed per case makes
// the rates and extremes repeatable.
TEST_F(StaffCalendar, SicknessIsRolledByLoyaltyClass)
{
  const struct
  {
    int loyalty;
    double chance;
    int minDays;
    int maxDays;
  } cases[] = {{30, 0.05, 1, 7}, {16, 0.05, 1, 7}, {15, 0.15, 1, 10}, {11, 0.15, 1, 10},
               {10, 0.3, 3, 10}, {6, 0.3, 3, 10},  {5, 0.6, 5, 16},   {-10, 0.6, 5, 16}};
  const int trials = 1500;
  const F::DateTime now = Date(2013, 6, 1, 8);
  SetNow(now);
  for (const auto& c : cases)
  {
    Applicant applicant;
    applicant.loyalty = c.loyalty;
    Staff staff = Hire(applicant);
    // The same seed for every loyalty class, so that only the class changes the outcome.
    Random().SetSeed(4711);
    SicknessRolls rolls;
    // One transaction for all rolls: the rows are written back once.
    TramixDb::Transaction transaction;
    for (int i = 0; i < trials; ++i)
    {
      // Empties the sickness before each roll, so that a pending sickness does not block the next
      // roll.
      Write(staff, [](const TableRow& row) {
        row.SetDateTime(Attr::SickFrom, F::DateTime::MaxValue);
        row.SetDateTime(Attr::SickUntil, F::DateTime::MinValue);
      });
      staff.RollSickness();
      const F::DateTimeRange sick = staff.SickRange();
      // The handled flag is set exactly when no sickness was drawn.
      EXPECT_EQ(staff.Row().GetBool(Attr::SicknessHandled), sick.IsEmpty());
      if (sick.IsEmpty())
        continue;
      ++rolls.sick;
      const int days = static_cast<int>(sick.Duration().Days());
      rolls.minDays = std::min(rolls.minDays, days);
      rolls.maxDays = std::max(rolls.maxDays, days);
      rolls.firstStart = std::min(rolls.firstStart, sick.since);
      // It starts from the 2nd and ends by about the next month change.
      EXPECT_GE(sick.since, Date(2013, 6, 2));
      EXPECT_LE(sick.until, Date(2013, 7, 3));
      EXPECT_EQ(sick.since, sick.since.Date());
    }
    const double rate = static_cast<double>(rolls.sick) / trials;
    EXPECT_NEAR(rate, c.chance, 0.04) << "loyalty " << c.loyalty;
    EXPECT_EQ(rolls.minDays, c.minDays) << "loyalty " << c.loyalty;
    EXPECT_EQ(rolls.maxDays, c.maxDays) << "loyalty " << c.loyalty;
    EXPECT_EQ(rolls.firstStart, Date(2013, 6, 2)) << "loyalty " << c.loyalty;
  }
}

// With a pending, handled sickness, RollSickness keeps the range and draws nothing. A copy of the
// generator taken before the call must produce the same next step as the shared one.
TEST_F(StaffCalendar, APendingSicknessIsNotRolledAgain)
{
  Applicant applicant;
  applicant.loyalty = -10;
  Staff staff = Hire(applicant);
  SetNow(Date(2013, 7, 1, 8));
  const F::DateTimeRange pending(Date(2013, 6, 28), Date(2013, 7, 3));
  Write(staff, [&](const TableRow& row) {
    row.SetDateTime(Attr::SickFrom, pending.since);
    row.SetDateTime(Attr::SickUntil, pending.until);
    row.SetBool(Attr::SicknessHandled, true);
  });
  Random().SetSeed(99);
  F::Math::Random untouched = Random();
  staff.RollSickness();
  EXPECT_EQ(staff.SickRange(), pending);
  EXPECT_EQ(Random().Step(), untouched.Step()) << "no draw";
}

// ApplySickness succeeds only on the sickness's first day. It marks the sickness handled and cuts
// its end to HiredUntil, so 6-15 becomes 6-12 when employment ends 6-12.
TEST_F(StaffCalendar, ASicknessIsAppliedWhenItBeginsAndCutAtTheEndOfEmployment)
{
  const struct
  {
    const char* what;
    F::DateTime now;
    F::DateTime hiredUntil;
    bool applied;
    F::DateTime sickUntil;
  } cases[] = {
    {"not yet", Date(2013, 6, 9), Date(2045, 3, 1), false, Date(2013, 6, 15)},
    {"begins", Date(2013, 6, 10), Date(2045, 3, 1), true, Date(2013, 6, 15)},
    {"past the end", Date(2013, 6, 10), Date(2013, 6, 12), true, Date(2013, 6, 12)},
    {"over", Date(2013, 6, 15), Date(2045, 3, 1), false, Date(2013, 6, 15)},
  };
  for (const auto& c : cases)
  {
    Staff staff = Hire();
    Write(staff, [&](const TableRow& row) {
      row.SetDateTime(Attr::SickFrom, Date(2013, 6, 10));
      row.SetDateTime(Attr::SickUntil, Date(2013, 6, 15));
      row.SetBool(Attr::SicknessHandled, false);
      row.SetDateTime(Attr::HiredUntil, c.hiredUntil);
    });
    SetNow(c.now);
    F::Array<int> affected;
    EXPECT_EQ(staff.ApplySickness(&affected, F::DateTime::MinValue), c.applied) << c.what;
    EXPECT_EQ(staff.Row().GetBool(Attr::SicknessHandled), c.applied) << c.what;
    EXPECT_EQ(staff.SickRange().until, c.sickUntil) << c.what;
    EXPECT_TRUE(affected.IsEmpty());
    // Applied once: the next day's check leaves it alone.
    EXPECT_FALSE(staff.ApplySickness(nullptr, F::DateTime::MinValue));
  }
}

// A four-day sickness that falls into the vacation 6-3..6-24 moves to 6-24. One that falls into
// the training 6-5..6-19 moves to 6-19. In both cases it is not applied and stays unhandled.
TEST_F(StaffCalendar, ASicknessDuringAVacationOrTrainingMovesPastItWithItsLength)
{
  const struct
  {
    const char* what;
    F::DateTime vacation;
    F::DateTime training;
    F::DateTime movedTo;
  } cases[] = {
    {"vacation", Date(2013, 6, 3), F::DateTime::MinValue, Date(2013, 6, 24)},
    {"training", F::DateTime::MinValue, Date(2013, 6, 5), Date(2013, 6, 19)},
    // A training that follows the vacation is not in the sickness's way yet.
    {"both", Date(2013, 6, 3), Date(2013, 6, 24), Date(2013, 6, 24)},
  };
  for (const auto& c : cases)
  {
    Staff staff = Hire();
    Write(staff, [&](const TableRow& row) {
      row.SetDateTime(Attr::SickFrom, Date(2013, 6, 10));
      row.SetDateTime(Attr::SickUntil, Date(2013, 6, 14));
      row.SetBool(Attr::SicknessHandled, false);
      row.SetDateTime(Attr::VacationDate1, c.vacation);
      row.SetDateTime(Attr::TrainingDate, c.training);
      // Without a training date the type is -1, matching the state of a fresh hire.
      row.SetInt(Attr::TrainingType, c.training == F::DateTime::MinValue ? -1 : Game::TrainingType::Safety);
    });
    SetNow(Date(2013, 6, 10));
    EXPECT_FALSE(staff.ApplySickness(nullptr, F::DateTime::MinValue)) << c.what;
    EXPECT_EQ(staff.SickRange(), F::DateTimeRange(c.movedTo, c.movedTo + Days(4))) << c.what;
    EXPECT_FALSE(staff.Row().GetBool(Attr::SicknessHandled)) << c.what;
  }
}

// The training of 6-3 completes only on 6-17, fourteen days later. It adds the training bit,
// clears the type and range, and books one AccStaffTraining transfer of -5000. Completion is
// reported only on that day; the day after reports false.
TEST_F(StaffCalendar, ATrainingEndsAfterFourteenDaysWithItsTrainingAndItsCost)
{
  Staff staff = Hire();
  Write(staff, [&](const TableRow& row) {
    row.SetDateTime(Attr::TrainingDate, Date(2013, 6, 3));
    row.SetInt(Attr::TrainingType, Game::TrainingType::DamagePrevention);
  });
  const struct
  {
    F::DateTime now;
    bool completed;
  } days[] = {{Date(2013, 6, 1), false}, {Date(2013, 6, 3), false}, {Date(2013, 6, 16), false}, {Date(2013, 6, 17), true},
              {Date(2013, 6, 18), false}};
  for (const auto& d : days)
  {
    SetNow(d.now);
    EXPECT_EQ(staff.CompleteTraining(), d.completed) << d.now.ToDefaultString().AsCharPtr();
  }
  EXPECT_TRUE(staff.HasTraining(Game::TrainingType::DamagePrevention));
  EXPECT_EQ(staff.TrainingType(), -1);
  EXPECT_TRUE(staff.TrainingRange().IsEmpty());
  const auto charged = TransfersOf("AccStaffTraining");
  ASSERT_EQ(charged.size(), 1u);
  EXPECT_FLOAT_EQ(charged[0].amount, -5000.0f);
}

// Notice ends the employment on the first of the month after next and drops loyalty from 10 to 5.
// For example, 11-15 gives 1-1, and 12-31 at 23:00 gives 2-1.
TEST_F(StaffCalendar, NoticeEndsTheEmploymentOnTheFirstOfTheMonthAfterNext)
{
  const struct
  {
    F::DateTime now;
    F::DateTime end;
  } cases[] = {
    {Date(2013, 11, 15, 8), Date(2014, 1, 1)}, {Date(2013, 11, 1, 8), Date(2014, 1, 1)},
    {Date(2013, 12, 31, 23), Date(2014, 2, 1)}, {Date(2013, 5, 6, 8), Date(2013, 7, 1)},
  };
  for (const auto& c : cases)
  {
    SetNow(c.now);
    Staff staff = Hire();
    EXPECT_FALSE(staff.IsLeaving());
    staff.GiveNotice();
    EXPECT_EQ(staff.HiredUntil(), c.end) << c.now.ToDefaultString().AsCharPtr();
    EXPECT_EQ(staff.Loyalty(), 5);
    EXPECT_TRUE(staff.IsLeaving());
    // Notice to one who is already leaving changes nothing.
    staff.GiveNotice();
    EXPECT_EQ(staff.HiredUntil(), c.end);
    EXPECT_EQ(staff.Loyalty(), 5);
  }
}

// An end date already before now (5-1 against 5-6) is kept. Loyalty stays at 10, and no
// resignation can be rolled.
TEST_F(StaffCalendar, NoticeNeverExtendsAnEmploymentThatHasEnded)
{
  Staff staff = Hire();
  Write(staff, [](const TableRow& row) { row.SetDateTime(Attr::HiredUntil, Date(2013, 5, 1)); });
  staff.GiveNotice();
  EXPECT_EQ(staff.HiredUntil(), Date(2013, 5, 1));
  EXPECT_EQ(staff.Loyalty(), 10);
  EXPECT_FALSE(staff.RollResignation());
}

// Loyalty above 10 never resigns and draws no number, 6-10 resigns 5% of the time, and 5 or less
// resigns 25% of the time. A resignation sets HiredUntil to the first of the month after next, 8-1
// from 6-1.
TEST_F(StaffCalendar, ResignationIsRolledByLoyalty)
{
  const struct
  {
    int loyalty;
    double chance;
  } cases[] = {{30, 0.0}, {11, 0.0}, {10, 0.05}, {6, 0.05}, {5, 0.25}, {-10, 0.25}};
  const int trials = 1500;
  SetNow(Date(2013, 6, 1, 8));
  for (const auto& c : cases)
  {
    Applicant applicant;
    applicant.loyalty = c.loyalty;
    Staff staff = Hire(applicant);
    Random().SetSeed(815);
    F::Math::Random untouched = Random();
    int resigned = 0;
    TramixDb::Transaction transaction;
    for (int i = 0; i < trials; ++i)
    {
      // Restores the end date and loyalty before each roll, so that an earlier resignation does
      // not affect the next one.
      Write(staff, [&](const TableRow& row) {
        row.SetDateTime(Attr::HiredUntil, Date(2045, 3, 1));
        row.SetInt(Attr::Loyalty, c.loyalty);
      });
      if (!staff.RollResignation())
        continue;
      ++resigned;
      EXPECT_EQ(staff.HiredUntil(), Date(2013, 8, 1));
    }
    EXPECT_NEAR(static_cast<double>(resigned) / trials, c.chance, 0.03) << "loyalty " << c.loyalty;
    if (c.chance == 0.0)
    {
      EXPECT_EQ(Random().Step(), untouched.Step()) << "no draw above loyalty 10";
    }
  }
}

// On the new year, each of six hires gets both slots. Each slot lasts 21 days, starts on a Monday
// after the current week and no later than LastVacationStart, and the two starts are more than 56
// days apart.
TEST_F(StaffCalendar, TheYearsVacationsAreTwoMondaysMoreThanEightWeeksApart)
{
  std::vector<int> ids;
  for (int i = 0; i < 6; ++i)
    ids.push_back(Hire().Id());
  const F::DateTime now = Date(2014, 1, 1, 8);
  SetNow(now);
  Manager().OnNewYear();
  for (int id : ids)
  {
    const Staff staff(id);
    F::DateTime starts[Staff::MaxNumVacation];
    for (int slot = 0; slot < Staff::MaxNumVacation; ++slot)
    {
      const F::DateTimeRange range = staff.VacationRange(slot);
      ASSERT_FALSE(range.IsEmpty()) << id << " slot " << slot;
      EXPECT_EQ(range.Duration(), Days(21));
      EXPECT_TRUE(Game::IsSunday(range.since + Days(-1))) << "starts on a Monday";
      EXPECT_GT(range.since, Game::WeekStart(now) + Days(6)) << "after the week that holds now";
      EXPECT_LE(range.since, Staff::LastVacationStart(2014));
      starts[slot] = range.since;
    }
    // Uses the absolute value because the order of the two slots is not fixed.
    const int64_t apart = std::abs((starts[1] - starts[0]).Days());
    EXPECT_GT(apart, 8 * 7) << id;
  }
}
// The log numbers slots from one, so slot 1 prints as "vacation 2". Clearing slot 0 with week 0
// prints "none".
TEST_F(StaffCalendar, VacationsAndResignationsAreLogged)
{
  TestSupport::FakeConsole console;
  Applicant applicant;
  applicant.loyalty = -10;
  Staff staff = Hire(applicant);
  {
    TramixDb::Transaction transaction;
    staff.SetVacationWeek(20, 1);
    staff.SetVacationWeek(0, 0);
  }
  // A seed whose first draw lies below the chance of 0.25.
  int64_t seed = 1;
  // Probes seeds from 1 upward for one whose first draw is below 0.25, the resignation chance at
  // loyalty -10.
  for (F::Math::Random probe;; ++seed)
  {
    probe.SetSeed(seed);
    if (probe.NextDouble() < 0.25)
      break;
  }
  Random().SetSeed(seed);
  ASSERT_TRUE(staff.RollResignation());
  const std::string id = std::to_string(staff.Id());
  const std::vector<std::string> expected = {
    "print:staff id=" + id + " : vacation 2 Mon,13-May[00:00]/Mon,03-Jun[00:00]\n",
    "print:staff id=" + id + " : vacation 1 none\n",
    "print:staff id=" + id + " : resigns on Mon,01-Jul[00:00]\n",
  };
  std::vector<std::string> logged;
  // Keeps only the staff lines, ignoring any other console output.
  for (const std::string& line : console.seen)
  {
    if (line.find("staff id=") != std::string::npos)
      logged.push_back(line);
  }
  EXPECT_EQ(logged, expected);
}
} // namespace
