// Police checks and accidents on the road: their chances, and what each does to the tour, the
// vehicle, the cargo, the drivers and the money.
#include "game/gameplay/activeinstancetest.h"
#include "game/gameplay/message.h"
#include "game/gameplay/messagekind.h"
#include "game/gameplay/staff.h"
#include "game/localization/loca.h"
#include "support/fakeconsole.h"

#include <algorithm>
#include <cmath>

namespace
{
using TestSupport::RunningTourTest;
using RoadEvents = RunningTourTest;
using Game::TourState;

/// Gives the employee every training, the Professional flag and the years of driving.
void MakeExpert(int staffId, int years, F::DateTime now)
{
  // The transaction lives until the function returns, so all the writes to the row below fall
  // inside it.
  TramixDb::Transaction transaction;
  const TableRow row = TramixDb::Instance()->GetTableRow(TableId::StaffHired, staffId);
  row.SetBool(Attr::Professional, true);
  row.SetBool(Attr::TrainingHazardous, true);
  row.SetBool(Attr::TrainingSafety, true);
  row.SetBool(Attr::TrainingDamagePrevention, true);
  row.SetBool(Attr::TrainingCargoSafety, true);
  row.SetBool(Attr::TrainingEfficient, true);
  // The whole years are not stored as they are: Game::ExperienceYears turns them into the stored
  // value from the current time and the row's birth date.
  row.SetFloat(Attr::YearsOfExperience, Game::ExperienceYears(static_cast<float>(years), now,
                                                             row.GetDateTime(Attr::BirthDate)));
}

// Changes only the years of driving; the trainings and the Professional flag stay as the hired row
// already has them.
void SetDriverYears(int staffId, int years, F::DateTime now)
{
  TramixDb::Transaction transaction;
  const TableRow row = TramixDb::Instance()->GetTableRow(TableId::StaffHired, staffId);
  row.SetFloat(Attr::YearsOfExperience, Game::ExperienceYears(static_cast<float>(years), now,
                                                             row.GetDateTime(Attr::BirthDate)));
}

// Overwrites the kilometres and the event counter of a tour's instance row, so that the chance
// getters read exactly these figures.
void SetTourColumns(int id, float km, int policeChecks, int accidents)
{
  TramixDb::Transaction transaction;
  const TableRow row = TramixDb::Instance()->GetTableRow(TableId::Instance, id);
  row.SetFloat(Attr::KmDriven, km);
  // Police checks sit in the low eight bits and accidents from bit 8 upward, for example 1 check
  // and 1 accident give 1 | 256 = 257.
  row.SetInt(Attr::InterruptCount, policeChecks | (accidents << 8));
}

/// What the transfers of the kind that name the vehicle add up to, of those after the id.
float SumNaming(const Game::Vehicle& vehicle, const char* kind, int afterId)
{
  // Reads the transfer table directly, so it sees transfers that are already booked and not those
  // still queued.
  const F::Ptr<F::Attr::AttributeTable> values = TramixDb::Instance()->Data(TableId::CashTransfers)->Values();
  float sum = 0.0f;
  for (int row : DataUtil::LiveRows(values))
  {
    const DataUtil::Params params = DataUtil::DecodeParams(values->GetString(Attr::ValueList, row));
    // The vehicle is matched through the "registration" entry of the transfer's decoded value
    // list; with an afterId of -1 every live transfer of the kind counts, and with no match the
    // sum stays 0.
    if (values->GetInt(Attr::Id, row) > afterId && values->GetString(Attr::StringId, row) == kind &&
        params.ValueOrDefault("registration", F::String()) == vehicle.Registration())
      sum += values->GetFloat(Attr::Amount, row);
  }
  return sum;
}

// One row of the chance table: the tour's setup, the driver's training and years, the tour's
// figures so far, and the two chances the getters must return.
struct ChanceCase
{
  const char* name;
  // Passed on as the setup's condition; the worn cases use 3.
  int condition;
  // Passed on as the setup's driverAssignment; the speeding case uses 1.
  int orders;
  bool expert;
  int years;
  float km;
  int policeChecks;
  int accidents;
  double police;
  double accident;
};

// For example, the worn speeding beginner expects a police chance of 0.7 * 0.5 = 0.35 and an
// accident chance of 0.7 * 250 / 600 ≈ 0.2917 after 250 km.
TEST_F(RoadEvents, ChancesAreClampedThenScaledAndNeverBelowTheirFloor)
{
  // Without cargo on board: police p is clamped to [0.1, 0.9], accident p to [0.05, 0.7], then
  // both are scaled by the kilometres and the events so far, down to 0.02 and 0.01.
  const ChanceCase cases[] = {
    {"expert on a new truck", 0, 0, true, 21, 0.0f, 0, 0, 0.1 * 0.3, 0.05 * 0.2},
    {"expert after a police check", 0, 0, true, 21, 0.0f, 1, 0, 0.02, 0.01},
    {"worn speeding beginner", 3, 1, false, 0, 250.0f, 0, 0, 0.7 * 0.5, 0.7 * 250.0 / 600.0},
    {"worn beginner after an accident", 3, 0, false, 0, 450.0f, 0, 1, 0.5 * 0.9 * 0.8, 0.55 * 0.75 * 0.1 * 0.8},
    {"class-2 truck, ten years", 2, 0, false, 12, 1000.0f, 0, 0, 0.1 * 0.3, 0.1 * (400.0 / 600.0)},
  };
  for (const ChanceCase& c : cases)
  {
    SCOPED_TRACE(c.name);
    // Each case builds its own tour, so no case sees the drivers or the columns of the one before
    // it.
    TestSupport::RunningTourSetup setup;
    setup.condition = c.condition;
    setup.driverAssignment = c.orders;
    const MadeTour tour = MakeTour(setup);
    if (c.expert)
      MakeExpert(tour.drivers[0], c.years, Now());
    else
      SetDriverYears(tour.drivers[0], c.years, Now());
    // The columns are written only once the manager holds the tour's active data, and the
    // ActiveInstance is built after that write, so the getters read the case's figures.
    ASSERT_TRUE(RunUntil([&] { return Manager().GetActiveInstanceData(tour.id) != nullptr; }));
    SetTourColumns(tour.id, c.km, c.policeChecks, c.accidents);
    const Game::ActiveInstance running(tour.id, false);
    // The tolerance of 1e-6 lets only float rounding through, so each factor of the expected
    // product has to match.
    EXPECT_NEAR(running.PoliceCheckChance(), c.police, 1e-6);
    EXPECT_NEAR(running.AccidentChance(), c.accident, 1e-6);
  }
}

TEST_F(RoadEvents, RollsDrawTheirChancesAndSmallFleetsHaveOnlyMinorAccidents)
{
  TestSupport::RunningTourSetup setup;
  setup.condition = 3;
  setup.driverAssignment = 1;
  const MadeTour tour = MakeTour(setup);
  // Zero years and no trainings give the worn speeding beginner of the chance table: a police
  // chance of 0.35 and an accident chance of about 0.2917.
  SetDriverYears(tour.drivers[0], 0, Now());
  ASSERT_TRUE(RunUntil([&] { return Manager().GetActiveInstanceData(tour.id) != nullptr; }));
  SetTourColumns(tour.id, 250.0f, 0, 0);
  Game::ActiveInstance running(tour.id, false);
  // With 20000 draws the police share has a standard deviation of about sqrt(0.35 * 0.65 / 20000)
  // ≈ 0.0034, so the 0.015 tolerance is more than four deviations wide.
  const int draws = 20000;
  int police = 0;
  int kinds[4] = {};
  for (int i = 0; i < draws; ++i)
  {
    police += running.RollPoliceCheck() ? 1 : 0;
    // RollAccident returns an index into the four counters; 1 counts minor accidents, and 2 and 3
    // must stay empty for this small fleet.
    ++kinds[running.RollAccident()];
  }
  EXPECT_NEAR(police / static_cast<double>(draws), running.PoliceCheckChance(), 0.015);
  // With fewer than five motor vehicles 40 % of the accidents let through are minor, the rest
  // avoided.
  EXPECT_NEAR(kinds[1] / static_cast<double>(draws), running.AccidentChance() * 0.4, 0.015);
  EXPECT_EQ(kinds[2], 0);
  EXPECT_EQ(kinds[3], 0);
}

TEST_F(RoadEvents, APoliceCheckOfAWornSpeedingTruckBustsItAndSendsItToTheWorkshop)
{
  TestSupport::RunningTourSetup setup;
  setup.condition = 3;
  setup.driverAssignment = 1;
  // Condition 3 and driverAssignment 1 match the worn speeding case of the chance table.
  const MadeTour tour = MakeTour(setup);
  {
    // The driver secures the cargo, so that speeding is the only offence.
    TramixDb::Transaction transaction;
    // The training is set in its own transaction before the tour sets off, so the tour already
    // carries it on the open road.
    TramixDb::Instance()->GetTableRow(TableId::StaffHired, tour.drivers[0]).SetBool(Attr::TrainingCargoSafety, true);
  }
  ASSERT_TRUE(RunToOpenRoad(tour.id));
  ASSERT_EQ(Game::Job(tour.jobId).State(), Game::JobState::Loaded);
  // With Debug set to 4, the next frame produces a police check, and the check clears the value
  // again.
  SetDebug(tour.id, 4);
  game->Frame();

  const DataUtil::Params check = LastMessage(Game::MessageKind::PoliceCheck);
  ASSERT_FALSE(check.IsEmpty());
  EXPECT_EQ(Param(check, "busted"), "1");
  EXPECT_EQ(Param(check, "fine"), "250");
  EXPECT_EQ(Param(check, "speeding"), "1");
  const int hours = std::stoi(Param(check, "service_duration"));
  // The workshop stay is a whole number of days from two to four.
  EXPECT_TRUE(hours == 48 || hours == 72 || hours == 96) << hours;
  // While the truck stands, the job waits as LoadedTransfer; it returns to Loaded once the
  // workshop is done.
  EXPECT_EQ(Game::Job(tour.jobId).State(), Game::JobState::LoadedTransfer);
  EXPECT_EQ(TourState(tour.id), TourState::Police);
  EXPECT_EQ(TourRow(tour.id).GetInt(Attr::NextState), TourState::Servicing);
  EXPECT_NEAR(TourRow(tour.id).GetFloat(Attr::NextDuration), hours, 1e-3);
  EXPECT_EQ(TourRow(tour.id).GetInt(Attr::Debug), 0);
  // A single police check, with no accident, leaves the packed counter at 1.
  EXPECT_EQ(TourRow(tour.id).GetInt(Attr::InterruptCount), 1);

  // After the stop the tour goes into the workshop, and the cargo stays on the truck after it.
  ASSERT_TRUE(RunUntil([&] { return TourState(tour.id) == TourState::Servicing; }, F::TimeSpan(0, 12, 0, 0)));
  // The vehicle is booked into the workshop for more than a day ahead.
  EXPECT_GT(FleetRow(tour.vehicle).GetDateTime(Attr::ServiceUntil), Now() + F::TimeSpan(1, 0, 0, 0));
  ASSERT_TRUE(RunUntil([&] { return TourState(tour.id) != TourState::Servicing; }, F::TimeSpan(5, 0, 0, 0)));
  EXPECT_EQ(Game::Job(tour.jobId).State(), Game::JobState::Loaded);
}

TEST_F(RoadEvents, AMinorAccidentIsRefundedHalfUnderPartialInsurance)
{
  // Insurance 0 refunds the whole repair and 1 refunds half of it.
  for (int insurance : {0, 1})
  {
    SCOPED_TRACE(insurance);
    TestSupport::RunningTourSetup setup;
    setup.insurance = insurance;
    const MadeTour tour = MakeTour(setup);
    ASSERT_TRUE(RunToOpenRoad(tour.id));
    // Counting the refunds beforehand lets each pass check for exactly one new one, even after the
    // tours of the passes before.
    const size_t before = TransfersOf("AccInsurancePayment").size();
    // Debug 5 produces a minor accident in the next frame.
    SetDebug(tour.id, 5);
    const F::DateTime when = Now();
    game->Frame();

    const DataUtil::Params accident = LastMessage(Game::MessageKind::AccidentMinor);
    ASSERT_FALSE(accident.IsEmpty());
    const int hours = std::stoi(Param(accident, "service_duration"));
    EXPECT_GE(hours, 1);
    EXPECT_LE(hours, 4);
    const std::vector<Transfer> refunds = TransfersOf("AccInsurancePayment");
    ASSERT_EQ(refunds.size(), before + 1);
    const float cost = 100.0f * static_cast<float>(hours);
    // The cost is 100 per hour, rounded up to whole hundreds; for example 3 hours under partial
    // insurance give ceil(150 / 100) * 100 = 200, and under full insurance 300.
    EXPECT_FLOAT_EQ(refunds.back().amount, std::ceil((insurance != 0 ? cost * 0.5f : cost) / 100.0f) * 100.0f);
    // The refund is dated at least seven days after the accident.
    EXPECT_GE(refunds.back().date, when + F::TimeSpan(7, 0, 0, 0));
    EXPECT_EQ(TourState(tour.id), TourState::AccidentMinor);
    EXPECT_EQ(TourRow(tour.id).GetInt(Attr::NextState), TourState::Servicing);
    // One accident and no police check put 1 << 8 = 256 into the packed counter.
    EXPECT_EQ(TourRow(tour.id).GetInt(Attr::InterruptCount), 1 << 8);
    // A repair of hours orders no workshop.
    ASSERT_TRUE(RunUntil([&] { return TourState(tour.id) == TourState::Servicing; }, F::TimeSpan(0, 3, 0, 0)));
    // A ServiceUntil already in the past shows that no workshop stay was booked.
    EXPECT_LT(FleetRow(tour.vehicle).GetDateTime(Attr::ServiceUntil), Now());
  }
}

TEST_F(RoadEvents, AMinorAccidentCostsTheCompanyItsRepairLessTheRefund)
{
  // The repair is paid as servicing at the accident; the insurance gives back all of it, or
  // half of it rounded up to whole hundreds.
  const struct
  {
    const char* name;
    int insurance;
    float refundShare;
  } cases[] = {{"full insurance", 0, 1.0f}, {"partial insurance", 1, 0.5f}};
  for (const auto& c : cases)
  {
    SCOPED_TRACE(c.name);
    TestSupport::RunningTourSetup setup;
    setup.insurance = c.insurance;
    const MadeTour tour = MakeTour(setup);
    ASSERT_TRUE(RunToOpenRoad(tour.id));
    const size_t transfers = Transfers().size();
    // Account and statistics are read just before the accident, so each change below is the
    // accident's own.
    const float account = Company().Account();
    // The statement's "Wartung und Reparaturen" reads the month's row, the statistics' vehicle
    // costs the week's.
    const float monthServicing = Company().CurrentStatistic(Game::Statistic::Month).GetFloat(Attr::MaintenanceCosts);
    const float weekServicing = Company().CurrentStatistic(Game::Statistic::Week).GetFloat(Attr::MaintenanceCosts);
    SetDebug(tour.id, 5);
    game->Frame();

    const DataUtil::Params accident = LastMessage(Game::MessageKind::AccidentMinor);
    ASSERT_FALSE(accident.IsEmpty());
    const float repair = std::stof(Param(accident, "service_cost"));
    ASSERT_GT(repair, 0.0f);
    // Right after the frame the account has lost the whole repair, so the refund has not been
    // booked into it yet.
    EXPECT_FLOAT_EQ(Company().Account(), account - repair);
    EXPECT_FLOAT_EQ(Company().CurrentStatistic(Game::Statistic::Month).GetFloat(Attr::MaintenanceCosts),
                    monthServicing + repair);
    EXPECT_FLOAT_EQ(Company().CurrentStatistic(Game::Statistic::Week).GetFloat(Attr::MaintenanceCosts),
                    weekServicing + repair);

    float paid = 0.0f;
    float refunded = 0.0f;
    const std::vector<Transfer> after = Transfers();
    // Only the transfers added since the count before the accident are looked at.
    for (size_t i = transfers; i < after.size(); ++i)
    {
      const Transfer& t = after[i];
      if (t.kind == "AccService")
      {
        EXPECT_EQ(t.date.ToDefaultString().AsCharPtr(), Param(accident, "datetime")) << "at the accident";
        // AccService amounts are outgoing, so they are negated to compare them with the repair.
        paid -= t.amount;
      }
      else if (t.kind == "AccInsurancePayment")
      {
        refunded += t.amount;
      }
    }
    EXPECT_FLOAT_EQ(paid, repair);
    // For example, a repair of 300 gives a refund of 300 under full insurance and ceil(1.5) * 100
    // = 200 under partial insurance.
    EXPECT_FLOAT_EQ(refunded, std::ceil(c.refundShare * repair / 100.0f) * 100.0f);
    EXPECT_LE(refunded, paid) << "a minor accident never earns money";
  }
}

/// A major accident of a new vehicle of the type under the insurance kind: the repair back to
/// new that the workshop books and the insurance's refund of it.
struct MajorAccidentCase
{
  const char* name;
  int typeId;
  int insurance;
  float repair;
  float refund;

  // Copies only the vehicle type and the insurance; every other setting keeps its default.
  TestSupport::RunningTourSetup Setup() const
  {
    TestSupport::RunningTourSetup setup;
    setup.typeId = this->typeId;
    setup.insurance = this->insurance;
    return setup;
  }
};

TEST_F(RoadEvents, AMajorAccidentsRefundNeverExceedsTheRepairTheWorkshopBooks)
{
  // A new truck of 95,000 loses a condition class: its repair back to new costs a quarter of its
  // price, 23,750, which the workshop books when it finishes. The insurance gives back all of
  // it, or half of it rounded up to whole hundreds.
  const MajorAccidentCase cases[] = {{"full insurance", Truck, 0, 23750.0f, 23750.0f},
                                     {"partial insurance", Truck, 1, 23750.0f, 11900.0f}};
  for (const MajorAccidentCase& c : cases)
  {
    SCOPED_TRACE(c.name);
    const MadeTour tour = MakeTour(c.Setup());
    ASSERT_TRUE(RunToOpenRoad(tour.id));
    const std::vector<Transfer> before = Transfers();
    // The id of the last transfer so far, or -1 when there is none, so SumNaming counts only what
    // the accident and the workshop book.
    const int after = before.empty() ? -1 : before.back().id;
    // Debug 6 produces a major accident in the next frame.
    SetDebug(tour.id, 6);
    game->Frame();

    const DataUtil::Params accident = LastMessage(Game::MessageKind::AccidentMajor);
    ASSERT_FALSE(accident.IsEmpty());
    // A total loss would skip the workshop, and these cases check the workshop's booking.
    ASSERT_NE(Param(accident, "total_loss"), "1");
    EXPECT_FLOAT_EQ(std::stof(Param(accident, "service_cost")), c.repair);
    const auto sum = [&](const char* kind) { return SumNaming(tour.vehicle, kind, after); };
    EXPECT_FLOAT_EQ(sum("AccService"), 0.0f) << "the workshop books the repair when it finishes";
    // The game runs for up to three days until the workshop books the repair.
    ASSERT_TRUE(RunUntil([&] { return sum("AccService") != 0.0f; }, F::TimeSpan(3, 0, 0, 0)));
    EXPECT_FLOAT_EQ(-sum("AccService"), c.repair);
    EXPECT_FLOAT_EQ(sum("AccInsurancePayment"), c.refund);
    EXPECT_LE(sum("AccInsurancePayment"), -sum("AccService")) << "a major accident never earns money";
  }
}

TEST_F(RoadEvents, ATotalLossLetterNamesAndArrivesOnTheDayThePayoutIsBooked)
{
  // The payout is due one or two weeks after the accident, on the same weekday at the same
  // time, and then moved into working hours.
  const struct
  {
    const char* name;
    F::DateTime accident;
    int bookedWeekday;
    int bookedHour;
  } cases[] = {
    {"a Tuesday evening: the next morning", Day(8, 19, 30), 3, 8},
    {"a Saturday evening: past the Sunday to Monday morning", Day(12, 19, 30), 1, 8},
    {"a Sunday noon: Monday noon", Day(13, 12, 0), 1, 12},
  };
  // A single running instance serves all three cases; only the clock moves between them.
  const MadeTour tour = MakeTour();
  ASSERT_TRUE(RunUntil([&] { return Manager().GetActiveInstanceData(tour.id) != nullptr; }));
  Game::ActiveInstance running(tour.id, false);
  for (const auto& c : cases)
  {
    SCOPED_TRACE(c.name);
    // The clock is moved to the case's accident time before the booking, so the due date is worked
    // out from it.
    SetNow(c.accident);
    running.BookTotalLossInsurance(tour.vehicle.Id());
    const Transfer payout = TransfersOf("AccInsurancePayment").back();
    // The weekday is compared as DayOfWeek numbers it, with Monday as 1 in the cases above.
    EXPECT_EQ(payout.date.DayOfWeek(), c.bookedWeekday);
    EXPECT_EQ(payout.date.Hour(), c.bookedHour);

    const F::Ptr<F::Attr::AttributeTable> inbox = TramixDb::Instance()->Data(TableId::Messages)->Values();
    // The letter is read from the last row of the message table, the one the booking has just
    // added.
    const Game::Message letter(inbox->GetInt(Attr::Id, inbox->NumRows() - 1));
    EXPECT_EQ(letter.Kind(), Game::MessageKind::Localized);
    // The letter's "date" entry must be the payout date formatted by Loca::FormatDate with a first
    // argument of 0.
    EXPECT_STREQ(letter.Values().ValueOrDefault("date", "").AsCharPtr(), Loca::FormatDate(0, payout.date).AsCharPtr());
    EXPECT_EQ(letter.Date(), payout.date);
  }
}

TEST_F(RoadEvents, ADisastrousAccidentInASmallCompanyKillsNobodyAndEndsTheTour)
{
  TestSupport::RunningTourSetup setup;
  setup.numDrivers = 2;
  const MadeTour tour = MakeTour(setup);
  // The test needs at most ten employees, the small-company case.
  ASSERT_LE(Company().NumStaff(), 10);
  ASSERT_TRUE(RunToOpenRoad(tour.id));
  // Debug 7 produces a disastrous accident in the next frame.
  SetDebug(tour.id, 7);
  game->Frame();

  const DataUtil::Params accident = LastMessage(Game::MessageKind::AccidentDisastrous);
  ASSERT_FALSE(accident.IsEmpty());
  EXPECT_EQ(Param(accident, "total_loss"), "1");
  for (int n = 0; n < 2; ++n)
  {
    // Builds the keys "driver1_" and "driver2_" for the message's per-driver entries.
    const std::string key = "driver" + std::to_string(n + 1) + "_";
    EXPECT_EQ(Param(accident, (key + "injured").c_str()), "1");
    // An empty "dead" value means the driver was not killed.
    EXPECT_EQ(Param(accident, (key + "dead").c_str()), "");
    EXPECT_TRUE(TramixDb::Instance()->HasRow(TableId::StaffHired, tour.drivers[n]));
    // Both drivers are still employed but sick until some time after now.
    EXPECT_GT(TramixDb::Instance()->GetTableRow(TableId::StaffHired, tour.drivers[n]).GetDateTime(Attr::SickUntil),
              Now());
  }
  EXPECT_EQ(FleetRow(tour.vehicle).GetInt(Attr::Condition), Game::Condition::Irreparable);
  // The current job's row is removed at once, while the tour itself ends only later.
  EXPECT_FALSE(TramixDb::Instance()->HasRow(TableId::JobsCurrent, tour.jobId));
  EXPECT_FALSE(TransfersOf("AccInsurancePayment").empty());
  // The tour's row disappears within six game hours, and after it the vehicle's fleet row.
  ASSERT_TRUE(RunUntil([&] { return !TourExists(tour.id); }, F::TimeSpan(0, 6, 0, 0)));
  EXPECT_FALSE(TramixDb::Instance()->HasRow(TableId::VehiclesFleet, tour.vehicle.Id()));
}
TEST_F(RoadEvents, AnInjuredDriverLeavesTheRunningTourWithoutAnError)
{
  TestSupport::FakeConsole console;
  // Staff is hired until the company has four employees, so the injury chance matches a fixed
  // company size.
  while (Company().NumStaff() < 4)
    Hire();
  TestSupport::RunningTourSetup setup;
  setup.numDrivers = 2;
  int injured = -1;
  int tourId = -1;
  // Six employees injure each driver of a major accident with a chance of 1/4.
  for (int attempt = 0; attempt < 12 && injured == -1; ++attempt)
  {
    const MadeTour tour = MakeTour(setup);
    tourId = tour.id;
    ASSERT_TRUE(RunToOpenRoad(tour.id));
    SetDebug(tour.id, 6);
    game->Frame();
    const DataUtil::Params accident = LastMessage(Game::MessageKind::AccidentMajor);
    ASSERT_FALSE(accident.IsEmpty());
    for (int n = 0; n < 2; ++n)
    {
      if (Param(accident, ("driver" + std::to_string(n + 1) + "_injured").c_str()) == "1")
        injured = tour.drivers[n];
    }
  }
  ASSERT_NE(injured, -1);
  const auto errors = [&] {
    // A line counts as an error when it starts with "error:"; rfind from position 0 tests only
    // that prefix.
    return std::count_if(console.seen.begin(), console.seen.end(),
                         [](const std::string& line) { return line.rfind("error:", 0) == 0; });
  };
  // Errors logged by the accident itself are reported here, before the tour runs on.
  for (const std::string& line : console.seen)
    if (line.rfind("error:", 0) == 0)
      ADD_FAILURE() << line;
  // The injured driver is off the vehicle on both sides of the binding, and off the tour.
  const Game::Staff staff(injured);
  const TimedIdList<Id1> staffSide = staff.VehicleBindings();
  // An id of -1 at the present time means the staff side binds the driver to no vehicle.
  EXPECT_EQ(staffSide.At(Now()).Id(0), -1);
  // The tour may already have ended, and then there is no driver binding left to check.
  if (TourExists(tourId))
  {
    const TimedIdList<Id2>::Binding tourDrivers =
      TimedIdList<Id2>::Binding::Decode(TourRow(tourId).GetString(Attr::DriverBinding));
    EXPECT_NE(tourDrivers.Id(0), injured);
    EXPECT_NE(tourDrivers.Id(1), injured);
  }
  // The tour runs to its end without an error.
  ASSERT_TRUE(RunUntil([&] { return !TourExists(tourId); }, F::TimeSpan(6, 0, 0, 0)));
  // The count covers the whole console, so it is zero only if the accident and the rest of the
  // tour logged no error.
  EXPECT_EQ(errors(), 0);
}
TEST_F(RoadEvents, ADisastrousAccidentInABigCompanyMayKillOneDriverWithoutAnError)
{
  TestSupport::FakeConsole console;
  // With twenty employees the death chance of the comment below applies.
  while (Company().NumStaff() < 20)
    Hire();
  TestSupport::RunningTourSetup setup;
  setup.numDrivers = 2;
  int dead = -1;
  int survivor = -1;
  // With twenty employees each driver dies with a chance of 0.4 until one has died.
  for (int attempt = 0; attempt < 8 && dead == -1; ++attempt)
  {
    const MadeTour tour = MakeTour(setup);
    ASSERT_TRUE(RunToOpenRoad(tour.id));
    SetDebug(tour.id, 7);
    game->Frame();
    const DataUtil::Params accident = LastMessage(Game::MessageKind::AccidentDisastrous);
    ASSERT_FALSE(accident.IsEmpty());
    for (int n = 0; n < 2; ++n)
    {
      const std::string key = "driver" + std::to_string(n + 1) + "_";
      if (Param(accident, (key + "dead").c_str()) == "1")
      {
        dead = tour.drivers[n];
        // With two drivers the survivor's index is 1 - n.
        survivor = tour.drivers[1 - n];
        // 2 - n is the other driver's number counted from 1: n = 0 checks driver2 and n = 1 checks
        // driver1.
        EXPECT_EQ(Param(accident, ("driver" + std::to_string(2 - n) + "_injured").c_str()), "1");
      }
    }
  }
  ASSERT_NE(dead, -1);
  // The dead driver's hired row is removed, and the survivor's stays.
  EXPECT_FALSE(TramixDb::Instance()->HasRow(TableId::StaffHired, dead));
  EXPECT_TRUE(TramixDb::Instance()->HasRow(TableId::StaffHired, survivor));
  // Six game hours let the tour finish, so errors logged while it ends are caught too.
  game->Advance(F::TimeSpan(0, 6, 0, 0));
  for (const std::string& line : console.seen)
  {
    if (line.rfind("error:", 0) == 0)
      ADD_FAILURE() << line;
  }
}
TEST_F(RoadEvents, AMajorAccidentOfAWornCombinationIsATotalLoss)
{
  TestSupport::RunningTourSetup setup;
  // Condition 3 gives a worn vehicle, and a major accident turns it into a total loss.
  setup.condition = 3;
  const MadeTour tour = MakeTour(setup);
  ASSERT_TRUE(RunToOpenRoad(tour.id));
  const size_t refunds = TransfersOf("AccInsurancePayment").size();
  SetDebug(tour.id, 6);
  game->Frame();

  const DataUtil::Params accident = LastMessage(Game::MessageKind::AccidentMajor);
  ASSERT_FALSE(accident.IsEmpty());
  EXPECT_EQ(Param(accident, "total_loss"), "1");
  // The cargo_loss entry must read "2" for this total loss.
  EXPECT_EQ(Param(accident, "cargo_loss"), "2");
  // A total loss has no repair, so the workshop stay is zero.
  EXPECT_EQ(Param(accident, "service_duration"), "0");
  EXPECT_EQ(FleetRow(tour.vehicle).GetInt(Attr::Condition), Game::Condition::Irreparable);
  EXPECT_EQ(TransfersOf("AccInsurancePayment").size(), refunds + 1);
  EXPECT_FALSE(TramixDb::Instance()->HasRow(TableId::JobsCurrent, tour.jobId));
  EXPECT_EQ(TourRow(tour.id).GetString(Attr::JobIdList), F::String());
  // The tour's next state is Aborted; it does not go on to a workshop.
  EXPECT_EQ(TourRow(tour.id).GetInt(Attr::NextState), TourState::Aborted);
  ASSERT_TRUE(RunUntil([&] { return !TourExists(tour.id); }, F::TimeSpan(0, 6, 0, 0)));
  EXPECT_FALSE(TramixDb::Instance()->HasRow(TableId::VehiclesFleet, tour.vehicle.Id()));
}

TEST_F(RoadEvents, AnAccidentThatInjuresTheOnlyDriverEndsTheTourAndFreesTheVehicleTheDayAfterTheRepair)
{
  TestSupport::FakeConsole console;
  // Staff is hired until the company has eight employees, the size the injury chance below holds
  // for.
  while (Company().NumStaff() < 8)
    Hire();
  // Eight employees and more injure a driver of a major accident with a chance of 1/2.
  for (int attempt = 0; attempt < 10; ++attempt)
  {
    const MadeTour tour = MakeTour();
    ASSERT_TRUE(RunToOpenRoad(tour.id));
    SetDebug(tour.id, 6);
    const F::DateTime when = Now();
    game->Frame();
    const DataUtil::Params accident = LastMessage(Game::MessageKind::AccidentMajor);
    ASSERT_FALSE(accident.IsEmpty());
    // Only an injured driver 1 leads to the checks below; otherwise the loop tries a fresh tour.
    if (Param(accident, "driver1_injured") != "1")
      continue;
    // Stop 2 h and a repair of one day; free at 08:00 of the day after.
    const F::DateTime stopped = TourRow(tour.id).GetDateTime(Attr::WaitUntil);
    EXPECT_EQ(stopped - when, F::TimeSpan(0, 2, 0, 0));
    EXPECT_EQ(FleetRow(tour.vehicle).GetDateTime(Attr::NotAvailableUntil),
              (stopped + F::TimeSpan(2, 0, 0, 0)).TruncateToDay() + F::TimeSpan(0, 8, 0, 0));
    // The vehicle's condition is 1 once the repair is done.
    EXPECT_EQ(FleetRow(tour.vehicle).GetInt(Attr::Condition), 1);
    EXPECT_EQ(TourRow(tour.id).GetString(Attr::JobIdList), F::String());
    // Jobs and driver binding are cleared at once, so the tour carries neither cargo nor crew any
    // further.
    EXPECT_EQ(TourRow(tour.id).GetString(Attr::DriverBinding), F::String());
    ASSERT_TRUE(RunUntil([&] { return !TourExists(tour.id); }, F::TimeSpan(3, 0, 0, 0)));
    // Unlike a total loss, the vehicle stays in the fleet once the tour has ended.
    EXPECT_TRUE(TramixDb::Instance()->HasRow(TableId::VehiclesFleet, tour.vehicle.Id()));
    for (const std::string& line : console.seen)
    {
      if (line.rfind("error:", 0) == 0)
        ADD_FAILURE() << line;
    }
    // One attempt with an injury is enough; the FAIL below is reached only if none of the ten
    // brought one.
    return;
  }
  FAIL() << "no driver was injured";
}
} // namespace
