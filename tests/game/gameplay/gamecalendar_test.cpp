// Tests of the game manager's calendar work on a new headless game (Monday 2013-05-06 08:00):
// ended contracts, the staff days, new employees, servicing, the month's account check and
// messages, and the vacation planning.
#include "game/gameplay/company.h"
#include "game/gameplay/managertest.h"
#include "game/gameplay/messagekind.h"
#include "game/gameplay/statistic.h"
#include "game/gameplay/vehicle.h"
#include "game/localization/loca.h"

#include <cstdlib>

namespace
{
using Game::Staff;
using TestSupport::ManagerTest;

// Runs the clock at factor 30000 so that AdvanceTo crosses days in few frames.
class CalendarWork : public ManagerTest
{
public:
  void SetUp() override
  {
    ManagerTest::SetUp();
    if (!IsSkipped())
      game->RunAtFactor(30000);
  }

  /// A new employee who works from today on, with the loyalty.
  Staff Employ(int loyalty = 10)
  {
    // Hire fills in the applicant's other fields; only the loyalty is set here.
    TestSupport::Applicant applicant;
    applicant.loyalty = loyalty;
    return Hire(applicant);
  }
  // Period 0 and period 1 are the two statistic rows that each tally the staff days.
  int StaffDays(int period, int kind) { return Company().CurrentStatistic(period).StaffDays(kind); }
  /// The content ids of the messages added after the first `from` messages.
  static std::vector<std::string> ContentsFrom(size_t from)
  {
    // Messages() is copied once, and only the messages after the first from are read.
    std::vector<std::string> contents;
    const std::vector<Message> messages = Messages();
    for (size_t i = from; i < messages.size(); ++i)
      contents.push_back(messages[i].Param("content_id"));
    return contents;
  }
};

// A HiredUntil of 05-07 00:00 ends the contract at the midnight that starts 05-07. The employee is
// still there at 23:00 and gone by 00:30, while the one hired until 05-08 stays a day longer.
TEST_F(CalendarWork, AContractEndsAtMidnightOfItsLastDay)
{
  const Staff leaving = Employ();
  const Staff staying = Employ();
  Write(leaving, [](const TableRow& row) { row.SetDateTime(Attr::HiredUntil, F::DateTime(2013, 5, 7)); });
  Write(staying, [](const TableRow& row) { row.SetDateTime(Attr::HiredUntil, F::DateTime(2013, 5, 8)); });
  game->AdvanceTo(At(2013, 5, 6, 23));
  EXPECT_TRUE(TramixDb::Instance()->HasRow(TableId::StaffHired, leaving.Id()));
  game->AdvanceTo(At(2013, 5, 7, 0, 30));
  EXPECT_FALSE(TramixDb::Instance()->HasRow(TableId::StaffHired, leaving.Id()));
  EXPECT_TRUE(TramixDb::Instance()->HasRow(TableId::StaffHired, staying.Id()));
  game->AdvanceTo(At(2013, 5, 8, 0, 30));
  EXPECT_FALSE(TramixDb::Instance()->HasRow(TableId::StaffHired, staying.Id()));
}

TEST_F(CalendarWork, EachEmployedMemberCountsOneStaffDayInBothStatisticRows)
{
  // The two starting drivers: one falls sick today, one starts a vacation.
  const std::vector<int> drivers = LiveIds(TableId::StaffHired);
  ASSERT_EQ(drivers.size(), 2u);
  Write(Staff(drivers[0]), [](const TableRow& row) {
    row.SetDateTime(Attr::SickFrom, F::DateTime(2013, 5, 7));
    row.SetDateTime(Attr::SickUntil, F::DateTime(2013, 5, 9));
    row.SetBool(Attr::SicknessHandled, false);
  });
  Write(Staff(drivers[1]), [](const TableRow& row) {
    row.SetDateTime(Attr::VacationDate1, F::DateTime(2013, 5, 6));
    row.SetDateTime(Attr::VacationDate2, F::DateTime::MinValue);
  });
  const Staff training = Employ();
  Write(training, [](const TableRow& row) {
    row.SetDateTime(Attr::TrainingDate, F::DateTime(2013, 5, 6));
    row.SetInt(Attr::TrainingType, Game::TrainingType::Safety);
  });
  const Staff idle = Employ();
  Write(idle, [](const TableRow& row) {
    row.SetDateTime(Attr::VacationDate1, F::DateTime::MinValue);
    row.SetDateTime(Attr::VacationDate2, F::DateTime::MinValue);
  });
  // Hired for tomorrow 08:00: not counted tonight.
  ASSERT_GE(Manager().Operations().HireStaff(AddApplicant(), 3000).id, 0);

  // The sick, vacationing, training and idle members are set up so that each of these four kinds
  // rises by exactly one. The member hired for tomorrow adds nothing.
  const int kinds[] = {Game::StatisticStaffDay::Work, Game::StatisticStaffDay::Sick,
                       Game::StatisticStaffDay::Vacation, Game::StatisticStaffDay::Inoccupied};
  int before[2][4];
  for (int period = 0; period < 2; ++period)
    for (int k = 0; k < 4; ++k)
      before[period][k] = StaffDays(period, kinds[k]);
  const size_t messages = Messages().size();
  game->AdvanceTo(At(2013, 5, 7, 0, 30));
  for (int period = 0; period < 2; ++period)
    for (int k = 0; k < 4; ++k)
      EXPECT_EQ(StaffDays(period, kinds[k]) - before[period][k], 1) << "period " << period << " kind " << kinds[k];

  // Only the sickness messages added since the start are gathered. There must be one, dated 08:00
  // of the first sick day and not urgent.
  std::vector<Message> sick;
  for (size_t i = messages; i < Messages().size(); ++i)
  {
    if (Messages()[i].kind == Game::MessageKind::Sickness)
      sick.push_back(Messages()[i]);
  }
  ASSERT_EQ(sick.size(), 1u);
  EXPECT_EQ(sick[0].Param("staff_id"), std::to_string(drivers[0]));
  EXPECT_EQ(sick[0].Param("name"), Staff(drivers[0]).FullName(false).AsCharPtr());
  EXPECT_EQ(sick[0].Param("sick_from"), "2013-05-07T00:00:00");
  EXPECT_EQ(sick[0].Param("sick_until"), "2013-05-09T00:00:00");
  EXPECT_EQ(sick[0].date, At(2013, 5, 7, 8));
  EXPECT_FALSE(sick[0].urgent);
}

// Two hires on Monday 10:00 must reach the player as a single StaffList message by Thursday 09:00,
// and it must hold both ids.
TEST_F(CalendarWork, EmployeesHiredTogetherArriveInOneStaffListMessage)
{
  game->AdvanceTo(At(2013, 5, 6, 10));
  const int first = Manager().Operations().HireStaff(AddApplicant(), 3000).id;
  const int second = Manager().Operations().HireStaff(AddApplicant(), 3000).id;
  ASSERT_GE(first, 0);
  ASSERT_GE(second, 0);
  game->AdvanceTo(At(2013, 5, 9, 9));
  std::vector<Message> lists;
  for (const Message& m : Messages())
  {
    if (m.kind == Game::MessageKind::StaffList)
      lists.push_back(m);
  }
  ASSERT_EQ(lists.size(), 1u);
  EXPECT_EQ(DataUtil::GetIdArrayParam(lists[0].params, "staff_id_list", F::Array<int>()).Size(), 2);
  const F::Array<int> ids = DataUtil::GetIdArrayParam(lists[0].params, "staff_id_list", F::Array<int>());
  EXPECT_TRUE(ids.Contains(first) && ids.Contains(second));
}

// After a servicing the condition drops from 2 to 0 and one AccService row is booked. The
// servicing is expected to run only between about 08:00 and 18:00 of the service day.
TEST_F(CalendarWork, AServicingStartsAtEightAndEndsAtSixOfItsDay)
{
  const std::vector<int> fleet = LiveIds(TableId::VehiclesFleet);
  ASSERT_FALSE(fleet.empty());
  const Game::Vehicle vehicle(fleet.front());
  {
    TramixDb::Transaction transaction;
    vehicle.Row().SetInt(Attr::Condition, 2);
    vehicle.Row().SetInt(Attr::ServiceCondition, 0);
    vehicle.Row().SetDateTime(Attr::NextService, At(2013, 5, 7, 8));
    TramixDb::Instance()->Data(TableId::VehiclesFleet)->CommitChanges();
  }
  // A frame moves the game by up to 50 minutes: the targets leave room for that.
  game->AdvanceTo(At(2013, 5, 7, 7));
  EXPECT_FALSE(vehicle.IsBeingServiced());
  game->AdvanceTo(At(2013, 5, 7, 9));
  EXPECT_TRUE(vehicle.IsBeingServiced());
  game->AdvanceTo(At(2013, 5, 7, 18, 30));
  EXPECT_FALSE(vehicle.IsBeingServiced());
  EXPECT_EQ(vehicle.Condition(), 0);
  EXPECT_EQ(TransfersOf("AccService").size(), 1u);
}

class AccountCheck : public CalendarWork
{
public:
  /// The weekly rows before the current one, newest first: eight weeks back.
  void AddOlderWeeks()
  {
    TramixDb::Transaction transaction;
    for (int k = 1; k <= 8; ++k)
    {
      // Each older row is the Monday 7 × k days before 2013-05-06. The query must find exactly one
      // row for it.
      const F::DateTime date = F::DateTime(2013, 5, 6) + Days(-7 * k);
      Game::Statistic::Create(Game::Statistic::Week, date);
      F::Ptr<F::Db::Dataset> rows;
      TramixDb::Instance()->QueryStatistic(Game::Statistic::Week, date, Days(1), rows);
      ASSERT_EQ(rows->Values()->NumRows(), 1);
      older.emplace_back(rows, 0);
    }
  }
  // Week 0 writes the company's live account and credit line and commits them to the current
  // statistic. Older weeks write straight into their stored rows.
  void SetWeek(int weeksBack, float account, float creditLine)
  {
    TramixDb::Transaction transaction;
    if (weeksBack == 0)
    {
      Company().SetAccount(account);
      Company().SetCreditLine(creditLine);
      Company().CommitStatistics();
      return;
    }
    Game::Statistic& week = older[weeksBack - 1];
    week.SetFloat(Attr::Account, account);
    week.SetFloat(Attr::CreditLine, creditLine);
    week.Commit();
  }
  std::vector<Game::Statistic> older;
};

// An account of -100 within a credit line of 5,000 sends only the notice. An account of -6,000
// beyond it also sends the first warning and sets the credit line to 0. Each case writes the
// credit line back to 5,000 first.
TEST_F(AccountCheck, OneWeekOverdrawnSendsTheNoticeAndBeyondTheLimitTheFirstWarning)
{
  const struct
  {
    float account;
    std::vector<std::string> contents;
    float creditLine;
  } cases[] = {
    {-100.0f, {"MsgAccountNotification1"}, 5000.0f},
    {-6000.0f, {"MsgAccountNotification1", "MsgAccountWarning1"}, 0.0f},
    {100.0f, {}, 5000.0f},
  };
  for (const auto& c : cases)
  {
    SetWeek(0, c.account, 5000.0f);
    const size_t from = Messages().size();
    EXPECT_FALSE(Manager().CheckAccount());
    EXPECT_EQ(ContentsFrom(from), c.contents) << c.account;
    EXPECT_FLOAT_EQ(Company().CreditLine(), c.creditLine) << c.account;
  }
}

// Only weeks 0, 4 and 8 are read. All three beyond their credit lines end the game. Lesser mixes
// send a warning, the closing of the account, a notice or a balanced message.
TEST_F(AccountCheck, EveryFourthWeekIsASampleAndThreeOverTheLimitEndTheGame)
{
  AddOlderWeeks();
  const struct
  {
    float a0, c0, a1, c1, a2, c2;
    std::vector<std::string> contents;
    bool over;
  } cases[] = {
    {-100, 5000, -100, 5000, 0, 0, {}, false},
    {-5000, 1000, -7000, 5000, 0, 0, {"MsgAccountWarning2"}, false},
    {-8000, 1000, -7000, 5000, 0, 0, {"MsgAccountClosed"}, false},
    {-8000, 1000, -7000, 5000, 100, 0, {"MsgAccountClosed"}, false},
    {-7000, 5000, -6000, 5000, -6000, 5000, {}, true},
    {500, 5000, -7000, 5000, -100, 5000, {"MsgAccountNotification2", "MsgAccountBalanced"}, false},
    {500, 5000, -100, 5000, 0, 0, {"MsgAccountNotification2"}, false},
    {500, 5000, 100, 5000, -7000, 5000, {}, false},
  };
  for (const auto& c : cases)
  {
    SetWeek(0, c.a0, c.c0);
    SetWeek(4, c.a1, c.c1);
    SetWeek(8, c.a2, c.c2);
    // The weeks between the samples do not count.
    SetWeek(2, -50000, 0);
    const size_t from = Messages().size();
    EXPECT_EQ(Manager().CheckAccount(), c.over) << c.a0 << " " << c.a1 << " " << c.a2;
    EXPECT_EQ(ContentsFrom(from), c.contents) << c.a0 << " " << c.a1 << " " << c.a2;
  }
}

// With all three samples far beyond their credit lines, OnNewMonth ends the game. It then sends
// neither the credit line message nor any account message. A frame afterwards leaves the game
// paused with its clock unmoved.
TEST_F(AccountCheck, AGameLostAtTheMonthChangeGetsNoCreditLineMessage)
{
  AddOlderWeeks();
  SetWeek(4, -600000, 5000);
  SetWeek(8, -600000, 5000);
  SetWeek(0, -1000000, 5000);
  SetNow(At(2013, 6, 1, 8));
  const size_t from = Messages().size();
  Manager().OnNewMonth(At(2013, 6, 1, 8));
  EXPECT_TRUE(Manager().IsGameOver());
  EXPECT_TRUE(MessagesWithContent("MsgCreditLine").empty());
  for (const std::string& content : ContentsFrom(from))
    EXPECT_EQ(content.rfind("MsgAccount", 0), std::string::npos) << content;
  Manager().PopTime();
  pushed = false;
  const F::DateTime stopped = Manager().Now();
  game->Frame();
  EXPECT_EQ(Manager().GetSpeed(), Game::Manager::SpeedPaused);
  EXPECT_EQ(Manager().Now(), stopped);
}

// The first of June 08:00 sends one urgent credit line message, dated that day. It states the
// current credit line in local currency format.
TEST_F(CalendarWork, TheMonthChangeReportsTheCreditLineThatStands)
{
  game->AdvanceTo(At(2013, 6, 1, 8, 30));
  EXPECT_FALSE(Manager().IsGameOver());
  const std::vector<Message> credit = MessagesWithContent("MsgCreditLine");
  ASSERT_EQ(credit.size(), 1u);
  EXPECT_EQ(credit[0].Param("subject_id"), "MsgSubjCreditLine");
  EXPECT_EQ(credit[0].Param("credit_line"), Loca::Instance()->FormatCurrency(Company().CreditLine()).AsCharPtr());
  EXPECT_TRUE(credit[0].urgent);
  EXPECT_EQ(credit[0].date.Date(), F::DateTime(2013, 6, 1));
}

// Twenty members of loyalty 0 make at least one resignation at the month change. Each note names
// the member's HiredUntil date, is urgent, and is dated within the month after 06-01 08:00.
TEST_F(CalendarWork, AResignationArrivesOnALaterDayOfTheMonth)
{
  std::vector<int> staff;
  for (int i = 0; i < 20; ++i)
    staff.push_back(Employ(0).Id());
  SetNow(At(2013, 6, 1, 8));
  const size_t from = Messages().size();
  Manager().OnNewMonth(At(2013, 6, 1, 8));
  int resigned = 0;
  for (int id : staff)
    resigned += Staff(id).IsLeaving() ? 1 : 0;
  const std::vector<Message> notes = MessagesWithContent("MsgResignationMain");
  ASSERT_EQ(static_cast<int>(notes.size()), resigned);
  EXPECT_GT(resigned, 0) << "a quarter of 20 members of loyalty 0 resign in a month";
  for (const Message& m : notes)
  {
    const Staff member(std::atoi(m.Param("staff_id").c_str()));
    EXPECT_EQ(m.Param("date"), Loca::FormatDate(0, member.HiredUntil()).AsCharPtr());
    EXPECT_EQ(m.Param("subject_id"), "MsgResignationSubject");
    EXPECT_EQ(m.Param("greeting"), "0");
    EXPECT_GE(m.date, At(2013, 6, 1, 8));
    EXPECT_LT(m.date, At(2013, 6, 30, 8));
    EXPECT_TRUE(m.urgent);
  }
  EXPECT_GE(Messages().size(), from + notes.size());
}

// Every member gets two Monday-starting vacations more than 56 days apart. A new one starts on or
// after 2014-01-06 and no later than LastVacationStart.
TEST_F(CalendarWork, TheNewYearGivesEveryMemberTwoVacationsFarApart)
{
  SetNow(At(2014, 1, 1, 8));
  Manager().OnNewYear();
  for (int id : LiveIds(TableId::StaffHired))
  {
    const Staff member(id);
    const F::DateTimeRange first = member.VacationRange(0);
    const F::DateTimeRange second = member.VacationRange(1);
    ASSERT_FALSE(first.IsEmpty() || second.IsEmpty()) << id;
    for (const F::DateTimeRange& range : {first, second})
    {
      EXPECT_EQ(range.since.DayOfWeek(), 1);
      // A vacation begun last year that lasts into the new one is kept.
      if (range.since < Manager().Now())
      {
        EXPECT_GT(range.until, Manager().Now());
        continue;
      }
      EXPECT_GE(range.since, F::DateTime(2014, 1, 6)) << "after the week that holds now";
      EXPECT_LE(range.since, Staff::LastVacationStart(2014));
    }
    EXPECT_GT(std::abs((first.since - second.since).Days()), 56);
  }
}

// Planning in December with a 60-day horizon keeps the 12-16 vacation, which still lies ahead, and
// clears the past 06-03 one. Both of the second driver's slots end up empty.
TEST_F(CalendarWork, ADecemberPlanningKeepsVacationsAheadAndClearsTheRest)
{
  const std::vector<int> drivers = LiveIds(TableId::StaffHired);
  ASSERT_EQ(drivers.size(), 2u);
  Write(Staff(drivers[0]), [](const TableRow& row) {
    row.SetDateTime(Attr::VacationDate1, F::DateTime(2013, 12, 16));
    row.SetDateTime(Attr::VacationDate2, F::DateTime(2013, 6, 3));
  });
  SetNow(At(2013, 12, 2, 8));
  Manager().OnNewYear(Days(60));
  EXPECT_EQ(Staff(drivers[0]).VacationRange(0).since, F::DateTime(2013, 12, 16));
  EXPECT_TRUE(Staff(drivers[0]).VacationRange(1).IsEmpty());
  EXPECT_TRUE(Staff(drivers[1]).VacationRange(0).IsEmpty());
  EXPECT_TRUE(Staff(drivers[1]).VacationRange(1).IsEmpty());
}

class CalendarWithTours : public ManagerTest
{
public:
  /// Runs a calendar handler at the time, as the clock's pass would.
  void RunAt(F::DateTime now, const std::function<void(F::DateTime)>& work)
  {
    // Pushes the given time so that the handler sees it as now, and pops it after the handler
    // returns.
    Manager().PushTime(now);
    work(now);
    Manager().PopTime();
  }
  static void SetTourState(int tour, int state)
  {
    TramixDb::Transaction transaction;
    TramixDb::Instance()->GetTableRow(TableId::Instance, tour).SetInt(Attr::TourState, state);
  }
  static bool Employed(int id) { return TramixDb::Instance()->HasRow(TableId::StaffHired, id); }
};

// A contract that ends while its driver's tour is active survives both midnight and the 08:00 work
// start. Once the tour is inactive and has ended, the next midnight removes the driver.
TEST_F(CalendarWithTours, AnEndedContractWaitsForTheTourUnderWay)
{
  const int driver = Hire().Id();
  Game::Vehicle truck = Buy(Truck);
  ASSERT_TRUE(truck.BindDriverFrom(0, driver, Day(0, 8)));
  const int tour = PlanTour(truck, F::DateTimeRange(Day(1, 8), Day(2, 18)), driver);
  SetTourState(tour, Game::TourState::Active);
  // The contract ends while the tour is on the road, as a delay or an old savegame leaves it.
  Write(Staff(driver), [&](const TableRow& row) { row.SetDateTime(Attr::HiredUntil, Day(2, 0)); });

  Game::Manager& manager = Manager();
  RunAt(Day(2, 0, 1), [&](F::DateTime now) { manager.OnNewDay(now); });
  EXPECT_TRUE(Employed(driver)) << "midnight keeps a driver on the road";
  RunAt(Day(2, 8), [&](F::DateTime now) { manager.OnWorkdayStart(now); });
  EXPECT_TRUE(Employed(driver)) << "the tour still runs at 08:00";

  SetTourState(tour, Game::TourState::Inactive);
  {
    TramixDb::Transaction transaction;
    TramixDb::Instance()->GetTableRow(TableId::Instance, tour).SetDateTime(Attr::DateUntil, Day(2, 16));
  }
  RunAt(Day(3, 0, 1), [&](F::DateTime now) { manager.OnNewDay(now); });
  EXPECT_FALSE(Employed(driver)) << "the next midnight after the tour ends the contract";
}

// The count is the days from the date to 2014-01-01 divided by 150, at most two. 05-06 leaves 240
// days (1), 08-04 leaves 150 (1) and 08-05 leaves 149 (0). A date a year or more back gives 2.
TEST(VacationPlanning, OneVacationPerHundredFiftyDaysLeftAtMostTwo)
{
  const struct
  {
    F::DateTime from;
    int count;
  } cases[] = {
    {F::DateTime(2013, 1, 1), 2},  {F::DateTime(2012, 1, 1), 2}, {F::DateTime(2013, 5, 6), 1},
    {F::DateTime(2013, 8, 4), 1},  {F::DateTime(2013, 8, 5), 0}, {F::DateTime(2013, 12, 31), 0},
    {F::DateTime(2013, 6, 4), 1},
  };
  for (const auto& c : cases)
    EXPECT_EQ(Game::Manager::VacationCount(c.from), c.count) << c.from.ToDefaultString().AsCharPtr();
}

// In every case shown, the result is the index of the last candidate week more than eight weeks
// from each assigned week, or -1 when none is. With week 10 assigned, weeks 2 and 18 lie exactly
// eight weeks away and both fail.
TEST(VacationPlanning, APickedWeekLiesMoreThanEightWeeksFromTheAssignedOnes)
{
  auto list = [](std::initializer_list<int> weeks) {
    F::Array<int> a;
    for (int w : weeks)
      a.Append(w);
    return a;
  };
  auto assigned = [](std::initializer_list<int> weeks) {
    IdList<2> ids;
    ids.Assign(weeks.begin(), static_cast<int>(weeks.size()));
    return ids;
  };
  EXPECT_EQ(Game::Manager::PickVacationWeek(assigned({}), list({5, 10})), 1);
  EXPECT_EQ(Game::Manager::PickVacationWeek(assigned({10}), list({20, 18})), 0);
  EXPECT_EQ(Game::Manager::PickVacationWeek(assigned({10}), list({2, 18})), -1);
  EXPECT_EQ(Game::Manager::PickVacationWeek(assigned({10}), list({1, 19, 2})), 1);
  EXPECT_EQ(Game::Manager::PickVacationWeek(assigned({}), list({})), -1);
}
} // namespace
