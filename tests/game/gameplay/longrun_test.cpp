// Long headless games played by the headless player with the invariants and the savegames
// checked (every day the state a save writes, every week a save loaded back), and the checks
// themselves: each rule of the invariant check is broken once by hand and must be reported, and
// the game's fingerprint must tell each kind of change.
//
// The long runs play two game years, two months in a sanitizer build (about ten times slower),
// so that each test stays within the test time limit; TRAMIX_LONGRUN_DAYS sets another length.
#include "game/db/timedidlist.h"
#include "game/gameplay/headlesstest.h"
#include "game/gameplay/messagekind.h"
#include "game/gameplay/messagemanager.h"
#include "game/gameplay/statistic.h"
#include "game/gameplay/vehicle.h"
#include "game/localization/stringid.h"
#include "headless/gamefingerprint.h"
#include "headless/longrun.h"
#include "support/jobrow.h"
#include "support/tempfolder.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <iostream>
#include <ostream>
#include <string>

namespace
{
using Faults = Headless::InvariantCheck::Faults;
using TestSupport::HeadlessTest;

class Invariants : public HeadlessTest
{
protected:
  /// The first fleet row whose type answers the test.
  static int FleetVehicle(bool truck)
  {
    // Walks the fleet table in row order, builds a Game::Vehicle from each row's id and returns
    // the first whose truck flag equals the argument. It returns -1 when no row matches, and the
    // cases below pass that straight on to Row.
    const F::Ptr<F::Attr::AttributeTable> values = TramixDb::Instance()->Data(TableId::VehiclesFleet)->Values();
    for (int row = 0; row < values->NumRows(); ++row)
    {
      const Game::Vehicle vehicle(values->GetInt(Attr::Id, row));
      if (vehicle.IsTruck() == truck)
        return vehicle.Id();
    }
    return -1;
  }
  // Reads the id at row 0 of the hired staff table, so it assumes the new game has already hired
  // at least one person.
  static int FirstStaff() { return TramixDb::Instance()->Data(TableId::StaffHired)->Values()->GetInt(Attr::Id, 0); }
  static TableRow Row(TableId table, int id) { return TramixDb::Instance()->GetTableRow(table, id); }
  /// A minor accident of the vehicle TX-9 now, its repair booked and its refund due a week later.
  void MinorAccident(float repair, float refund)
  {
    // The message and both transfers carry the same registration param; that shared param is what
    // lets the check pair the accident with its money. The repair is booked now, as a negative
    // amount, only when it is positive, and the refund is booked seven days later. For example,
    // MinorAccident(100, 200) books -100 now and +200 in a week, so the refund exceeds the repair
    // by 100.
    DataUtil::Params vehicle;
    vehicle.Set("registration", "TX-9");
    Manager().GetMessageManager()->AddMessage(Game::MessageKind::AccidentMinor, vehicle, true, false, Manager().Now(),
                                              F::DateTime::MinValue);
    if (repair > 0.0f)
      Manager().QueueCashTransfer(-repair, AccService, vehicle, Manager().Now());
    Manager().QueueCashTransfer(refund, AccInsurancePayment, vehicle, Manager().Now() + F::TimeSpan(7, 0, 0, 0));
  }
  /// A major accident of the vehicle TX-9 the span ago, its refund due a week after it and the
  /// workshop's repair, unless 0, booked a day after it.
  void MajorAccident(F::TimeSpan ago, float repair, float refund)
  {
    DataUtil::Params vehicle;
    vehicle.Set("registration", "TX-9");
    // A zero span puts the accident at the present moment. For example, an 8-day span with no
    // repair dates the accident 2013-04-28 and books only the refund, one day before today.
    const F::DateTime when = Manager().Now() + (-ago);
    Manager().GetMessageManager()->AddMessage(Game::MessageKind::AccidentMajor, vehicle, true, false, when,
                                              F::DateTime::MinValue);
    Manager().QueueCashTransfer(refund, AccInsurancePayment, vehicle, when + F::TimeSpan(7, 0, 0, 0));
    if (repair > 0.0f)
      Manager().QueueCashTransfer(-repair, AccService, vehicle, when + F::TimeSpan(1, 0, 0, 0));
  }
  // Matches on a substring of each fault, so each case needs to give only a telling fragment of
  // the report rather than its whole text.
  static bool Mentions(const Faults& faults, const std::string& text)
  {
    for (const std::string& fault : faults)
    {
      if (fault.find(text) != std::string::npos)
        return true;
    }
    return false;
  }
};

TEST_F(Invariants, ANewGameHoldsEveryRuleFromTheStartAccount)
{
  Headless::InvariantCheck check(Manager());
  // A game that has just been started must pass every rule before anything is changed.
  EXPECT_EQ(check.Run(), Faults());
  EXPECT_DOUBLE_EQ(check.StartAccount(), 10000.0);
}

TEST_F(Invariants, TransfersBookedAtTheirDateAndPurgedStillBalanceTheLedger)
{
  Headless::InvariantCheck check(Manager());
  // Both transfers are dated in the future, so the check that follows must accept money that is
  // queued but not yet booked.
  Manager().QueueCashTransfer(1234.56f, AccJobPayment, {}, Manager().Now() + F::TimeSpan(3, 0, 0, 0));
  Manager().QueueCashTransfer(-99.99f, AccFuel, {}, Manager().Now() + F::TimeSpan(2, 0, 0, 0));
  EXPECT_EQ(check.Run(), Faults());
  // The game runs at its top speed factor before it is advanced day by day.
  game->RunAtFactor(Game::Manager::MaxSpeedFactor);
  // Past the purge of transfers older than 90 days.
  for (int day = 0; day < 100; ++day)
  {
    game->AdvanceDays(1);
    // ASSERT stops at the first failing day, and the message says which day that was.
    ASSERT_EQ(check.Run(), Faults()) << "day " << day;
  }
  // These expectations hold only if the check keeps its own totals after the purge has removed the
  // rows. The float literal is widened to double, so the sum is compared with the float's value
  // rather than with exactly 1234.56.
  EXPECT_DOUBLE_EQ(check.TransferSum("AccJobPayment"), 1234.56f);
  EXPECT_EQ(check.TransferCount("AccFuel"), 1);
}

TEST_F(Invariants, EachBrokenRuleIsReported)
{
  // Each case gives a description, an action that breaks one rule, and a fragment that the report
  // must contain.
  const struct
  {
    const char* what;
    std::function<void()> breakIt;
    const char* reported;
  } cases[] = {
    {"money booked without a transfer",
     [this] { Company().SetAccount(Company().Account() + 100.0f); }, "ledger: the account moved by 100.00"},
    {"open revenues without a waiting transfer", [this] { Company().AddOpenRevenues(50.0f); },
     "waiting positive transfers sum to"},
    {"a minor accident refunded without its repair booked", [this] { MinorAccident(0.0f, 200.0f); },
     "accidents: the minor accident of TX-9 (2013-05-06T08:00:00) has no repair"},
    {"a minor accident refunded beyond its repair", [this] { MinorAccident(100.0f, 200.0f); },
     "accidents: the minor accident of TX-9 (2013-05-06T08:00:00) earns 100.00"},
    {"a major accident refunded beyond the workshop's repair",
     [this] { MajorAccident(F::TimeSpan(), 23750.0f, 23800.0f); },
     "accidents: the major accident of TX-9 (2013-05-06T08:00:00) earns 50.00"},
    {"a major accident whose repair the workshop never books",
     [this] { MajorAccident(F::TimeSpan(8, 0, 0, 0), 0.0f, 23750.0f); },
     "accidents: the major accident of TX-9 (2013-04-28T08:00:00) has no repair"},
    {"a vehicle naming a driver who does not name it",
     [] {
       // The truck's driver binding names the first staff member from 2013-05-07 with no end and
       // -1 in its second field, while that person's own vehicle list is emptied. The vehicle
       // therefore names a driver who does not name it back.
       TimedIdList<Id2> list;
       list.AddBinding(
           TimedIdList<Id2>::Binding(FirstStaff(), -1, F::DateTime(2013, 5, 7, 8, 0, 0), F::DateTime::MaxValue), false);
       Row(TableId::VehiclesFleet, FleetVehicle(true)).SetString(Attr::DriverBindingList, list.Encode());
       Row(TableId::StaffHired, FirstStaff()).SetString(Attr::VehicleBindingList, F::String());
     },
     "whose binding names vehicle -1"},
    {"a driver whose own binding ends before the vehicle's",
     [] {
       // The driver list on the vehicle has no end, but the staff member's binding to the vehicle
       // ends at 2013-05-09 00:00. The report must quote that end date.
       const int vehicle = FleetVehicle(true);
       const int staff = FirstStaff();
       TimedIdList<Id2> drivers;
       drivers.AddBinding(
         TimedIdList<Id2>::Binding(staff, -1, F::DateTime(2013, 5, 7, 8, 0, 0), F::DateTime::MaxValue), false);
       TimedIdList<Id1> vehicles;
       vehicles.AddBinding(TimedIdList<Id1>::Binding(
         vehicle, F::DateTimeRange(F::DateTime(2013, 5, 7, 8, 0, 0), F::DateTime(2013, 5, 9, 0, 0, 0))));
       Row(TableId::VehiclesFleet, vehicle).SetString(Attr::DriverBindingList, drivers.Encode());
       Row(TableId::StaffHired, staff).SetString(Attr::VehicleBindingList, vehicles.Encode());
     },
     "whose binding names vehicle -1 (2013-05-09T00:00:00)"},
    {"a trailer with a tour",
     [] { Row(TableId::VehiclesFleet, FleetVehicle(false)).SetString(Attr::InstanceIdList, "1;"); },
     "slots: trailer"},
    {"a vehicle whose last tour is scheduled",
     [] {
       // ids.Back() needs the truck to have at least one tour. Giving that last tour a from and
       // until time is what makes it count as scheduled.
       const F::Array<int> ids =
         DataUtil::DecodeIdArray(Row(TableId::VehiclesFleet, FleetVehicle(true)).GetString(Attr::InstanceIdList));
       const TableRow tour = Row(TableId::Instance, ids.Back());
       tour.SetDateTime(Attr::DateFrom, F::DateTime(2013, 5, 7, 8, 0, 0));
       tour.SetDateTime(Attr::DateUntil, F::DateTime(2013, 5, 7, 12, 0, 0));
     },
     "is scheduled"},
    {"a job naming a tour that does not exist",
     [] {
       // No tour row has id 999, so the assigned job points at nothing.
       TestSupport::JobRow job;
       job.state = Game::JobState::Assigned;
       Row(TableId::JobsCurrent, job.Add()).SetInt(Attr::InstanceId, 999);
     },
     "names tour 999, which does not exist"},
    {"a scheduled job on a tour",
     [] {
       // Unlike the case above, the job's state is left as JobRow sets it, and the job is attached
       // to the truck's last tour.
       TestSupport::JobRow job;
       const F::Array<int> ids =
         DataUtil::DecodeIdArray(Row(TableId::VehiclesFleet, FleetVehicle(true)).GetString(Attr::InstanceIdList));
       Row(TableId::JobsCurrent, job.Add()).SetInt(Attr::InstanceId, ids.Back());
     },
     "is scheduled on tour"},
  };
  for (const auto& c : cases)
  {
    // Each case starts from a new game, so a rule broken in one case cannot leak into the next.
    // The old game is destroyed before the new one is built.
    SCOPED_TRACE(c.what);
    game.reset();
    game = std::make_unique<Headless::HeadlessGame>(options);
    ASSERT_TRUE(game->NewGame());
    Headless::InvariantCheck check(Manager());
    // The clean baseline makes sure that the fault found afterwards comes from the breaking action
    // alone.
    ASSERT_EQ(check.Run(), Faults());
    {
      // The change is made inside a transaction whose scope closes before the check runs again.
      TramixDb::Transaction transaction;
      c.breakIt();
    }
    const Faults faults = check.Run();
    // On failure, the full list of faults is printed next to the fragment that was looked for.
    EXPECT_TRUE(Mentions(faults, c.reported)) << ::testing::PrintToString(faults);
  }
}

TEST_F(Invariants, TheFingerprintTellsEachKindOfChangeFromTheGameAsItWas)
{
  // Adds a fresh JobRow and returns its row of the current jobs table.
  const auto job = [] { return Row(TableId::JobsCurrent, TestSupport::JobRow().Add()); };
  const struct
  {
    const char* what;
    std::function<void()> change;
    const char* differs;
  } cases[] = {
    {"nothing", [] {}, nullptr},
    {"a float by its last bit",
     [] {
       const TableRow vehicle = Row(TableId::VehiclesFleet, FleetVehicle(true));
       // std::nextafter toward 1e9f raises the mileage by exactly one representable step, so the
       // fingerprint has to compare floats bit for bit to notice it.
       vehicle.SetFloat(Attr::Mileage, std::nextafter(vehicle.GetFloat(Attr::Mileage), 1e9f));
     },
     "Vehicles_Fleet"},
    {"a date by a second",
     [] {
       const TableRow staff = Row(TableId::StaffHired, FirstStaff());
       staff.SetDateTime(Attr::HiredUntil, staff.GetDateTime(Attr::HiredUntil) + F::TimeSpan(0, 0, 0, 1));
     },
     "Staff_Hired"},
    {"a new row", [&job] { job(); }, "Jobs_Current"},
    {"a statistic the game keeps only in the database", [this] { Company().AddJob(Game::StatisticJob::Cargo); },
     "Statistic"},
    {"a transfer waiting in the queue",
     [this] { Manager().QueueCashTransfer(10.0f, AccJobPayment, {}, Manager().Now() + F::TimeSpan(2, 0, 0, 0)); },
     "the queue of waiting transfers"},
  };
  // No new game is built between cases; each case takes a fresh "before" fingerprint, so only its
  // own change should show.
  for (const auto& c : cases)
  {
    SCOPED_TRACE(c.what);
    const Headless::GameFingerprint before = Headless::GameFingerprint::Take(Manager());
    {
      TramixDb::Transaction transaction;
      c.change();
    }
    // Differences are names of parts of the game, matched exactly with std::find rather than by
    // substring as in Mentions.
    const std::vector<std::string> differences = before.Differences(Headless::GameFingerprint::Take(Manager()));
    if (c.differs == nullptr)
      EXPECT_TRUE(differences.empty()) << ::testing::PrintToString(differences);
    else
      EXPECT_NE(std::find(differences.begin(), differences.end(), c.differs), differences.end())
        << ::testing::PrintToString(differences);
  }
}

// The parameter of a long run: the fleet size the player aims for, the seed of the run, and the
// default number of days to play.
struct Fleet
{
  int vehicles;
  uint32_t seed;
  int days;
};

// Lets gtest print a Fleet readably in test names and failure messages.
void PrintTo(const Fleet& fleet, std::ostream* out)
{
  *out << fleet.vehicles << " vehicles, seed " << fleet.seed << ", " << fleet.days << " days";
}

class LongRuns : public ::testing::TestWithParam<Fleet>
{
};

TEST_P(LongRuns, PlayedSensiblyTheCompanyKeepsEveryRuleDayByDay)
{
  // The long runs need the built game data and are skipped without it.
  if (Headless::BuiltData().empty())
    GTEST_SKIP() << "the data build is switched off";
  Headless::HeadlessPlayer::Policy policy;
  policy.fleetTarget = GetParam().vehicles;
  // The whole length is played; the summary says what the owner had to put in for that.
  policy.keepAfloat = true;
  // The seed and the policy together fix the course of the run.
  Headless::LongRun run(GetParam().seed, policy);
  ASSERT_TRUE(run.Started());
  EXPECT_DOUBLE_EQ(run.Check().StartAccount(), 10000.0);
  TestSupport::TempFolder folder;
  run.CheckSavegames(folder.path, GetParam().seed);

  // Every count checked below uses this length, not GetParam().days.
  const int days = Headless::LongRun::DaysFromEnvironment(GetParam().days);
  EXPECT_EQ(run.PlayDays(days), Faults());
  std::cout << "[ saves    ] " << run.SavegameDaysChecked() << " days' states checked as savegames, "
            << run.SavegamesLoaded() << " savegames loaded back" << std::endl;
  RecordProperty("savegames", std::to_string(run.SavegameDaysChecked()) + " days checked, " +
                                std::to_string(run.SavegamesLoaded()) + " loaded");
  // Each day played is checked as a savegame exactly once.
  EXPECT_EQ(run.SavegameDaysChecked(), days);
  // One a week; the week in which the run ends may have had its moment.
  EXPECT_GE(run.SavegamesLoaded(), days / 7);
  EXPECT_LE(run.SavegamesLoaded(), days / 7 + 1);
  EXPECT_FALSE(run.Game().Manager().IsGameOver());
  const Headless::LongRun::Summary summary = run.Summarize();
  std::cout << "[ summary  ] " << GetParam().vehicles << " vehicles, seed " << GetParam().seed << ": "
            << summary.ToString() << std::endl;
  RecordProperty("summary", summary.ToString());
  std::cout << "[ ledger   ]";
  for (const auto& [kind, sum] : run.Check().SumsByKind())
    std::cout << " " << kind << " " << static_cast<int64_t>(sum);
  std::cout << std::endl;
  // The counters come from the player's record of what it has done during the run.
  EXPECT_EQ(run.Player().Done().assignFailures, 0) << "an offer that fitted its tour could not be assigned";
  // A total loss takes a vehicle off the fleet; the player buys what its target lacks.
  EXPECT_GE(run.Player().Done().vehiclesBought, GetParam().vehicles - 3) << "the player bought its fleet";
  EXPECT_GT(run.Player().Done().jobsAccepted, 0);
  // Deliveries are expected only when the run lasts at least a month.
  if (days >= 30)
  {
    EXPECT_GT(summary.jobsDelivered + summary.jobsLate, 0) << "accepted jobs are delivered";
  }
}

// Nine runs, each two game years long. The test name leaves out the days, since every instance
// uses 730.
INSTANTIATE_TEST_SUITE_P(Fleets, LongRuns,
                         ::testing::Values(Fleet{3, 1, 730}, Fleet{3, 2, 730}, Fleet{3, 3, 730}, Fleet{10, 1, 730},
                                           Fleet{10, 2, 730}, Fleet{10, 3, 730}, Fleet{30, 1, 730}, Fleet{30, 2, 730},
                                           Fleet{30, 3, 730}),
                         [](const ::testing::TestParamInfo<Fleet>& info) {
                           return "Vehicles" + std::to_string(info.param.vehicles) + "Seed" +
                                  std::to_string(info.param.seed);
                         });
} // namespace
