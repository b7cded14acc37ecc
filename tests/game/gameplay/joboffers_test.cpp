// Job offers: the amounts, working-hour windows and payments of a job, and the evening refresh
// of the offers with its counts, lifetimes and bounds.
#include "game/gameplay/generator.h"

#include "game/db/datautil.h"
#include "game/db/gamecolumns.h"
#include "game/gameplay/headlesstest.h"
#include "game/gameplay/job.h"
#include "game/gameplay/map.h"
#include "game/gameplay/tourstepper.h"
#include "support/jobrow.h"

#include <map>
#include <set>
#include <string>

namespace
{
using Game::Cargo;
using Game::CargoType;
using Game::CargoUnit;
using Game::Generator;
using Game::JobState;
using TestSupport::HeadlessTest;

// Each test date is in 2013 with the seconds at zero. Counting from Monday 6 May, day 10 is
// Friday, 11 Saturday, 12 Sunday and 13 Monday, and the Sunday cases below depend on this.
F::DateTime On(int month, int day, int hour, int minute = 0)
{
  // 2013-05-06 is a Monday.
  return F::DateTime(2013, month, day, hour, minute, 0);
}

// Fixture for the tests that need a running headless game. Gen and Category reach the manager's
// generator and its current client category, and AddJob writes bare job rows for the expiry tests.
class JobOffers : public HeadlessTest
{
protected:
  /// The refreshes are measured from an empty list, not from the new game's first offers.
  void SetUp() override
  {
    HeadlessTest::SetUp();
    // The jobs table is only cleared when the base setup has not marked the test as skipped.
    if (!IsSkipped())
      DeleteAllRows(TableId::JobsCurrent);
  }
  // Dereferences the manager's generator without a check, so it is only usable after
  // HeadlessTest::SetUp has run.
  Generator& Gen() { return *Manager().GetGenerator(); }
  /// The current client category's row, for the test to set its bounds.
  TableRow Category() { return Gen().CurrentClientCategory(); }
  // Looks the city up by its UTF-8 name, which lets names such as "München" be written directly in
  // the source.
  static int City(const char* name) { return Game::Map::Instance()->CityByName(F::String::FromUtf8(name)); }
  // Counts through DataUtil::CountLiveRows rather than NumRows, so every count in these tests is
  // of live rows only.
  static int CountRows(TableId table)
  {
    const F::Ptr<F::Attr::AttributeTable> values = TramixDb::Instance()->Data(table)->Values();
    return DataUtil::CountLiveRows(values);
  }
  // Sets only the state, the end of the delivery window and the expiry on a JobRow, then adds it.
  // The returned id is what the expiry test later passes to FindTableRow.
  static int AddJob(JobState::Code state, F::DateTime deliveryUntil, F::DateTime expiry)
  {
    TestSupport::JobRow job;
    job.state = state;
    job.delivery.until = deliveryUntil;
    job.expiry = expiry;
    return job.Add();
  }
};

// All expected payments are multiples of ten. The short trip is checked against Payment at 50 km
// rather than a fixed figure. Doubling the rate gives 1470, not twice 740, so the result is not
// proportional to the rate.
TEST(JobPayment, FollowsDistanceAndWeightRoundedUpToTens)
{
  struct Case
  {
    const char* what;
    float km;
    float tonnes;
    float rate;
    float yieldPercent;
    float payment;
  } cases[] = {
    {"Berlin-Hamburg, 10 t", 284.0f, 10.0f, 1.0f, 0.0f, 740.0f},
    {"Berlin-Hamburg, two 20' containers", 284.0f, CargoUnit::ToTonnes(CargoUnit::Container20, 2.0f), 1.0f, 0.0f,
     1170.0f},
    {"600 km with 24 t", 600.0f, 24.0f, 1.0f, 0.0f, 2190.0f},
    {"a short trip is paid as 50 km", 20.0f, 10.0f, 1.0f, 0.0f, Generator::Payment(50.0f, 10.0f, 1.0f, 0.0f)},
    {"50 km", 50.0f, 1.0f, 1.0f, 0.0f, 60.0f},
    {"a Yield of 10 % adds a tenth before rounding", 284.0f, 10.0f, 1.0f, 10.0f, 810.0f},
    {"the rate scales", 284.0f, 10.0f, 2.0f, 0.0f, 1470.0f},
  };
  // On a failure the case's description is printed with it.
  for (const Case& c : cases)
    EXPECT_FLOAT_EQ(Generator::Payment(c.km, c.tonnes, c.rate, c.yieldPercent), c.payment) << c.what;
}

// RandomPayment is compared with the exact figures of the Payment table: 740, 1170 and 1470. For
// container cargo an amount of 2 gives the two-20' figure, so the amount there counts containers,
// not tonnes.
TEST_F(JobOffers, BerlinHamburgWithTenTonnesAtRateAndValueOneGivesSevenHundredForty)
{
  const TableRow category = Category();
  // Both payment bounds are pinned to 1 so the drawn payment can be compared with exact figures.
  category.SetFloat(Attr::MinPayment, 1.0f);
  category.SetFloat(Attr::MaxPayment, 1.0f);
  const Cargo general(CargoType::General, CargoUnit::Default, false, false);
  EXPECT_FLOAT_EQ(Gen().RandomPayment(category, general, 10.0f, 1.0f, City("Berlin"), City("Hamburg")), 740.0f);
  const Cargo containers(CargoType::Container, CargoUnit::Default, false, false);
  EXPECT_FLOAT_EQ(Gen().RandomPayment(category, containers, 2.0f, 1.0f, City("Berlin"), City("Hamburg")), 1170.0f);
  EXPECT_FLOAT_EQ(Gen().RandomPayment(category, general, 10.0f, 2.0f, City("Berlin"), City("Hamburg")), 1470.0f);
}

// The result is the first instant at or after the date that falls exactly on the given hour and is
// not a Sunday. For example, hour 0 from Saturday 00:01 skips Sunday 00:00 and lands on Monday
// 00:00.
TEST(JobWindows, NextWorkdayHourSkipsPastHoursAndSundays)
{
  struct Case
  {
    int hour;
    F::DateTime date;
    F::DateTime expected;
  } cases[] = {
    {8, On(5, 11, 19), On(5, 13, 8)},         // Saturday 19:00 -> Monday 08:00
    {8, On(5, 7, 7, 30), On(5, 7, 8)},        // 07:30 -> 08:00 the same day
    {8, On(5, 7, 8), On(5, 7, 8)},            // 08:00 stays
    {8, On(5, 7, 8, 1), On(5, 8, 8)},         // a minute past rounds up to 09:00: the next day
    {18, On(5, 7, 18, 30), On(5, 8, 18)},     // 18:30 -> 18:00 the next day
    {18, On(5, 10, 18), On(5, 10, 18)},       // Friday 18:00 stays
    {8, On(5, 12, 3), On(5, 13, 8)},          // Sunday night -> Monday 08:00
    {0, On(5, 11, 0, 1), On(5, 13, 0)},       // Saturday 00:01 -> Monday 00:00
  };
  for (const Case& c : cases)
    EXPECT_EQ(Generator::NextWorkdayHour(c.hour, c.date), c.expected) << c.date.Ticks();
}

// Start and end both move to working hours. In the Friday 10:00 case the start moves to Saturday
// 08:00, and the end falls on Wednesday 18:00, a day later than the Tuesday 18:00 of the Friday
// 07:00 case. A MinValue or MaxValue end passes through unchanged while the other end is still
// aligned.
TEST(JobWindows, AlignedWindowsRunFromEightToSixAndGainADayPerSunday)
{
  const F::DateTime min = F::DateTime::MinValue;
  const F::DateTime max = F::DateTime::MaxValue;
  struct Case
  {
    const char* what;
    F::DateTimeRange range;
    F::DateTimeRange expected;
  } cases[] = {
    {"Friday 07:00 for three days", {On(5, 10, 7), On(5, 13, 7)}, {On(5, 10, 8), On(5, 14, 18)}},
    {"Friday 10:00 starts Saturday 08:00", {On(5, 10, 10), On(5, 13, 10)}, {On(5, 11, 8), On(5, 15, 18)}},
    {"Monday to Wednesday, no Sunday", {On(5, 6, 8), On(5, 8, 8)}, {On(5, 6, 8), On(5, 8, 18)}},
    {"nine days hold two Sundays", {On(5, 10, 8), On(5, 19, 8)}, {On(5, 10, 8), On(5, 22, 18)}},
    {"only a start", {On(5, 11, 19), max}, {On(5, 13, 8), max}},
    {"only an end", {min, On(5, 11, 19)}, {min, On(5, 13, 18)}},
    {"open at both ends", {min, max}, {min, max}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(Generator::AlignToWorkingHours(c.range), c.expected) << c.what;
}

// Draws 4000 amounts of each kind. General cargo with bounds 1 and 2 may only give 1, 1.5 or 2:
// about half the draws give 1.5 and about a quarter give each bound. Liquids must reach both
// bounds in whole thousands of litres.
TEST_F(JobOffers, AmountsAreDrawnWithinTheCategoryBounds)
{
  const TableRow category = Category();
  category.SetFloat(Attr::MinGeneral, 1.0f);
  category.SetFloat(Attr::MaxGeneral, 2.0f);
  category.SetFloat(Attr::MinContainer, 1.0f);
  category.SetFloat(Attr::MaxContainer, 2.0f);
  category.SetFloat(Attr::MinLiquids, 5000.0f);
  category.SetFloat(Attr::MaxLiquids, 30000.0f);
  std::map<float, int> general;
  std::map<std::string, int> containers;
  std::set<float> liquids;
  for (int i = 0; i < 4000; ++i)
  {
    Cargo cargo(CargoType::General, CargoUnit::Default, false, false);
    ++general[Gen().RandomAmount(category, cargo)];
    Cargo box(CargoType::Container, CargoUnit::Default, false, false);
    const float amount = Gen().RandomAmount(category, box);
    // The cargo is created with the Default unit, and the key reads the unit RandomAmount leaves
    // on it. For example, one 40' container is counted as "1x40".
    ++containers[std::to_string(static_cast<int>(amount)) + (box.unit == CargoUnit::Container40 ? "x40" : "x20")];
    Cargo liquid(CargoType::Liquids, CargoUnit::Default, false, false);
    liquids.insert(Gen().RandomAmount(category, liquid));
  }
  ASSERT_EQ(general.size(), 3u);
  EXPECT_NEAR(general[1.5f], 2000, 200);
  EXPECT_NEAR(general[1.0f], 1000, 150);
  EXPECT_NEAR(general[2.0f], 1000, 150);
  // Two 20' containers become one 40' container in half of the cases.
  ASSERT_EQ(containers.size(), 3u);
  EXPECT_NEAR(containers["1x20"], 2000, 200);
  EXPECT_NEAR(containers["1x40"], 1000, 150);
  EXPECT_NEAR(containers["2x20"], 1000, 150);
  // The std::set is sorted, so begin and rbegin are the smallest and largest litres drawn.
  EXPECT_EQ(*liquids.begin(), 5000.0f);
  EXPECT_EQ(*liquids.rbegin(), 30000.0f);
  for (float litres : liquids)
    EXPECT_EQ(static_cast<int>(litres) % 1000, 0) << litres;

  // One container only: no draw for the 40' choice.
  category.SetFloat(Attr::MaxContainer, 1.0f);
  Generator& generator = Gen();
  const F::Math::Random before = generator.random;
  Cargo box(CargoType::Container, CargoUnit::Default, false, false);
  EXPECT_FLOAT_EQ(generator.RandomAmount(category, box), 1.0f);
  // A copy of the earlier state, advanced by a single Next(1, 2), must reach the same Step as the
  // generator. This shows the one-container draw used exactly that one call.
  F::Math::Random once = before;
  once.Next(1, 2);
  EXPECT_EQ(generator.random.Step(), once.Step());
  // No Heavy bounds are set in this test, and an amount of 1 is expected for heavy cargo.
  Cargo heavy(CargoType::Heavy, CargoUnit::Default, false, false);
  EXPECT_FLOAT_EQ(generator.RandomAmount(category, heavy), 1.0f);
}

// Starting from the headquarters city, each of 50 draws must succeed. Each must return two
// different cities with a positive distance between them.
TEST_F(JobOffers, RandomCityPairsAreJoinedByRoadAndDistinct)
{
  Game::Map* map = Game::Map::Instance();
  const int origin = Manager().HeadquarterCityId();
  for (int i = 0; i < 50; ++i)
  {
    int pickup = -1;
    int delivery = -1;
    ASSERT_TRUE(Gen().RandomCityPair(origin, pickup, delivery));
    EXPECT_NE(pickup, delivery);
    EXPECT_GT(map->Distance(pickup, delivery), 0.0f);
  }
}

// MinJobs and MaxJobs are both 10, which fixes the target count. The first refresh from an empty
// table must add exactly ten rows and return them as a dataset.
TEST_F(JobOffers, TheRefreshTopsUpToTheCategoryCountAndKeepsTwelveRowsOfTen)
{
  const TableRow category = Category();
  category.SetInt(Attr::MinJobs, 10);
  category.SetInt(Attr::MaxJobs, 10);
  const F::DateTime now = On(5, 6, 19);
  ASSERT_EQ(CountRows(TableId::JobsCurrent), 0);

  F::Ptr<F::Db::Dataset> added = Gen().UpdateJobOffers(now);
  ASSERT_TRUE(added.IsValid());
  EXPECT_EQ(added->Values()->NumRows(), 10);
  EXPECT_EQ(CountRows(TableId::JobsCurrent), 10);

  for (int i = 0; i < 12; ++i)
    AddJob(JobState::Scheduled, On(6, 1, 18), On(6, 1, 18));
  // 22 rows: none expires tonight except the offers the 10 % draw withdraws.
  const int before = CountRows(TableId::JobsCurrent);
  // Counted before any further refresh, so no offer has been withdrawn yet and the difference from
  // 22 must be zero.
  const int removedOffers = 22 - before;
  EXPECT_EQ(removedOffers, 0);
  {
    // Only the twelve accepted jobs stay in the table: the offers expire.
    TramixDb::Transaction transaction;
    // The Transaction object lives only inside these braces, so it ends before the refresh below
    // reads the table.
    const F::Ptr<F::Attr::AttributeTable> values = TramixDb::Instance()->Data(TableId::JobsCurrent)->Values();
    for (int row = 0; row < values->NumRows(); ++row)
      if (values->GetInt(Attr::JobState, row) == JobState::Open)
        values->SetDateTime(Attr::ExpiryDate, row, now);
  }
  // Once the ten offers have expired, the twelve accepted jobs alone exceed the count of ten. The
  // refresh is then expected to add nothing, which it signals with an invalid dataset, and to
  // leave exactly those twelve rows.
  EXPECT_FALSE(Gen().UpdateJobOffers(now).IsValid());
  EXPECT_EQ(CountRows(TableId::JobsCurrent), 12);
}

TEST_F(JobOffers, OffersCarryTheirCitiesWindowsAndExpiry)
{
  Game::Map* map = Game::Map::Instance();
  const F::DateTime now = On(5, 6, 19);
  // Calls AddJobOffers directly with a count of 40, bypassing the category's bounds.
  const F::Ptr<F::Db::Dataset> added = Gen().AddJobOffers(40, now);
  const F::Ptr<F::Attr::AttributeTable> rows = added->Values();
  ASSERT_EQ(rows->NumRows(), 40);
  for (int row = 0; row < rows->NumRows(); ++row)
  {
    // Each row is checked through a Game::Job built from the row's id.
    const Game::Job job(rows->GetInt(Attr::Id, row));
    SCOPED_TRACE(row);
    EXPECT_EQ(job.State(), JobState::Open);
    // An offer nobody has taken yet carries the instance id -1.
    EXPECT_EQ(job.InstanceId(), -1);
    EXPECT_NE(job.PickupCityId(), job.DeliveryCityId());
    EXPECT_EQ(job.Row().GetString(Attr::PickupCountry), map->CityCountryCode(job.PickupCityId()));
    EXPECT_EQ(job.Row().GetString(Attr::DeliveryCountry), map->CityCountryCode(job.DeliveryCityId()));
    EXPECT_EQ(job.PickupRange(), F::DateTimeRange::All);
    const F::DateTimeRange delivery = job.DeliveryRange();
    EXPECT_GT(delivery.until, now);
    EXPECT_EQ(delivery.until.TimeOfDay(), F::TimeSpan(0, 18, 0, 0));
    EXPECT_FALSE(Game::IsSunday(delivery.until));
    // The delivery window may be open at its start; only a set start must fall at 08:00.
    if (delivery.since != F::DateTime::MinValue)
    {
      EXPECT_EQ(delivery.since.Hour(), 8);
    }
    EXPECT_EQ(job.ExpiryDate().TimeOfDay(), F::TimeSpan(0, 18, 0, 0));
    EXPECT_FALSE(Game::IsSunday(job.ExpiryDate()));
    // At the earliest a day before the goods would arrive: 18:00 of the offer's own day.
    EXPECT_GE(job.ExpiryDate(), On(5, 6, 18));
    EXPECT_GT(job.Payment(), 0.0f);
    // Cast to int, the payment must be a multiple of ten, matching the rounding Payment uses.
    EXPECT_EQ(static_cast<int>(job.Payment()) % 10, 0);
    EXPECT_NE(job.CargoType(), -1);
    EXPECT_NE(job.Unit(), -1);
    EXPECT_GT(job.Amount(false), 0.0f);
  }
}

// An Open row ends at its expiry, and an accepted or transfer job ends once its delivery window
// has passed. Assigned and Loaded jobs stay even when both dates are past. The only Open row here
// already expires, so the random withdrawal of offers cannot change the expected count of 3.
TEST_F(JobOffers, ExpiredOffersAndJobsNobodyTookAreEnded)
{
  const F::DateTime now = On(5, 6, 19);
  const F::DateTime later = On(5, 20, 18);
  struct Case
  {
    const char* what;
    JobState::Code state;
    F::DateTime until;
    F::DateTime expiry;
    bool ended;
  } cases[] = {
    {"an offer at its expiry", JobState::Open, later, now, true},
    {"an accepted job past its window", JobState::Scheduled, now, later, true},
    {"a transfer job past its window", JobState::ScheduledTransfer, now, later, true},
    {"an accepted job in its window", JobState::Scheduled, later, later, false},
    {"a job on a tour", JobState::Assigned, now, now, false},
    {"a loaded job", JobState::Loaded, now, now, false},
  };
  std::vector<int> ids;
  for (const Case& c : cases)
    ids.push_back(AddJob(c.state, c.until, c.expiry));
  // The done table's count is taken first, because only moved jobs add rows there.
  const int done = CountRows(TableId::JobsDone);
  // The removal runs inside an explicit transaction that is begun, committed and ended around the
  // call.
  TramixDb::Instance()->BeginTransaction();
  const int removed = Gen().RemoveExpiredJobOffers(now);
  TramixDb::Instance()->CommitChanges();
  TramixDb::Instance()->EndTransaction();
  EXPECT_EQ(removed, 3);
  for (size_t i = 0; i < ids.size(); ++i)
    EXPECT_EQ(TramixDb::Instance()->FindTableRow(TableId::JobsCurrent, ids[i]).RowIndex() < 0, cases[i].ended)
      << cases[i].what;
  // The offer disappears; the two accepted jobs are moved to the done table.
  EXPECT_EQ(CountRows(TableId::JobsDone), done + 2);
}

// 400 Open offers whose expiry is weeks away can only be removed by the evening's random
// withdrawal. Between 21 and 59 removals are accepted around the expected 40.
TEST_F(JobOffers, EachEveningAboutATenthOfTheOffersIsWithdrawn)
{
  const F::DateTime now = On(5, 6, 19);
  for (int i = 0; i < 400; ++i)
    AddJob(JobState::Open, On(6, 1, 18), On(6, 1, 18));
  const int removed = Gen().RemoveExpiredJobOffers(now);
  EXPECT_GT(removed, 20);
  EXPECT_LT(removed, 60);
  // The table shrinks by exactly the returned number, so every withdrawn offer is counted in the
  // return value.
  EXPECT_EQ(CountRows(TableId::JobsCurrent), 400 - removed);
}

TEST_F(JobOffers, AClientWhoseCountriesHoldOneCityStillGetsTwoCities)
{
  // Luxemburg keeps one city; the others move to Germany, and every client picks up and
  // delivers in Luxemburg only.
  const F::Ptr<F::Attr::AttributeTable> cities = TramixDb::Instance()->Data(TableId::Cities)->Values();
  // The first city found with country code "L" keeps it, and every later one is given "D".
  int kept = -1;
  for (int row = 0; row < cities->NumRows(); ++row)
  {
    if (cities->GetString(Attr::CountryCode, row) != F::String("L"))
      continue;
    if (kept < 0)
      kept = cities->GetInt(Attr::Id, row);
    else
      cities->SetString(Attr::CountryCode, row, "D");
  }
  ASSERT_GT(kept, 0);
  Game::Map* map = Game::Map::Instance();
  // The map is closed and opened again before the check, and the check then expects exactly one
  // city in that country.
  map->Close();
  ASSERT_TRUE(map->Open(F::String::FromUtf8(Headless::BuiltData().c_str())));
  const int luxemburg = 4;
  ASSERT_EQ(map->CityIdsOfCountry(luxemburg).Size(), 1);
  const F::Ptr<F::Attr::AttributeTable> clients = TramixDb::Instance()->Data(TableId::Clients)->Values();
  // Every client gets the same single-entry pickup and delivery list. Even so, each of the five
  // offers must name two different cities joined by a positive distance.
  for (int row = 0; row < clients->NumRows(); ++row)
  {
    clients->SetString(Attr::PickupCityIdList, row, "4;");
    clients->SetString(Attr::DeliveryCityIdList, row, "4;");
  }
  const F::Ptr<F::Db::Dataset> added = Gen().AddJobOffers(5, On(5, 6, 19));
  ASSERT_EQ(added->Values()->NumRows(), 5);
  for (int row = 0; row < 5; ++row)
  {
    const int pickup = added->Values()->GetInt(Attr::PickupCityId, row);
    const int delivery = added->Values()->GetInt(Attr::DeliveryCityId, row);
    EXPECT_NE(pickup, delivery);
    EXPECT_GT(map->Distance(pickup, delivery), 0.0f);
  }
}

// Runs the game clock. At 18:59 on Monday no offers exist yet, and by 19:01 the first refresh has
// filled the table within the category's bounds.
TEST_F(JobOffers, TheOffersAreRefreshedAtSevenInTheEvening)
{
  const TableRow category = Category();
  const int minJobs = category.GetInt(Attr::MinJobs);
  const int maxJobs = category.GetInt(Attr::MaxJobs);
  game->RunAtFactor(35999);
  game->AdvanceTo(On(5, 6, 18, 59));
  EXPECT_EQ(CountRows(TableId::JobsCurrent), 0);
  game->AdvanceTo(On(5, 6, 19, 1));
  const int first = CountRows(TableId::JobsCurrent);
  EXPECT_GE(first, minJobs);
  EXPECT_LE(first, maxJobs);
  // A week of evenings keeps the count within the bounds, and every offer made before an
  // evening's refresh whose expiry has come is gone after it.
  for (int day = 7; day <= 13; ++day)
  {
    // Each step covers one evening from Tuesday 7 to Monday 13, including Sunday 12. Any row still
    // present must expire after the previous evening's 19:00.
    game->AdvanceTo(On(5, day, 19, 1));
    const int count = CountRows(TableId::JobsCurrent);
    EXPECT_GE(count, minJobs) << day;
    EXPECT_LE(count, maxJobs) << day;
    const F::Ptr<F::Attr::AttributeTable> values = TramixDb::Instance()->Data(TableId::JobsCurrent)->Values();
    for (int row = 0; row < values->NumRows(); ++row)
      EXPECT_GT(values->GetDateTime(Attr::ExpiryDate, row), On(5, day - 1, 19)) << day;
  }
}
TEST_F(JobOffers, CreateJobDrawsWhatItIsNotGiven)
{
  Game::Map* map = Game::Map::Instance();
  const F::DateTime now = On(5, 8, 10);  // Wednesday
  const F::DateTimeRange open(F::DateTime::MinValue, F::DateTime::MaxValue);
  // A client of 0, an empty description, an amount and payment of 0, cities of -1 and a default
  // Cargo all count as not given. They are therefore drawn.
  const TableRow drawn = Gen().CreateJob(0, "", 0.0f, -1, -1, 0.0f, now, Cargo(), open, open);
  const Game::Job job(drawn.GetInt(Attr::Id));
  EXPECT_EQ(job.State(), JobState::Open);
  EXPECT_GE(job.ClientId(), 1);
  EXPECT_GE(job.TypeId(), 1);
  EXPECT_FALSE(job.CargoDesc().IsEmpty());
  EXPECT_GT(job.Amount(false), 0.0f);
  EXPECT_NE(job.PickupCityId(), job.DeliveryCityId());
  EXPECT_GT(map->Distance(job.PickupCityId(), job.DeliveryCityId()), 0.0f);
  EXPECT_GT(job.Payment(), 0.0f);
  // The pickup window stays open; the delivery window and the expiry end at 18:00 of the
  // first day other than Sunday at or after a month from now: Saturday 8 June.
  EXPECT_EQ(job.PickupRange(), open);
  // Only the end of the delivery window is set; its start stays MinValue.
  EXPECT_EQ(job.DeliveryRange(), F::DateTimeRange(F::DateTime::MinValue, On(6, 8, 18)));
  EXPECT_EQ(job.ExpiryDate(), On(6, 8, 18));
}

TEST_F(JobOffers, CreateJobKeepsWhatItIsGivenAlignedToWorkingHours)
{
  // The headquarters are in Berlin: a pickup there is refused as no trip, as a random pair is.
  const int hamburg = City("Hamburg");
  const int munich = City("München");
  // The windows Monday 07:00 to Tuesday 07:00 and Friday 07:00 to Monday 07:00 become Monday 08:00
  // to Tuesday 18:00 and Friday 08:00 to Tuesday 18:00. The expiry then equals the delivery end.
  const TableRow given = Gen().CreateJob(1, "Klaviere", 3.0f, hamburg, munich, 500.0f, On(5, 6, 10),
                                         Cargo(CargoType::General, CargoUnit::Tonnes, false, true),
                                         {On(5, 6, 7), On(5, 7, 7)}, {On(5, 10, 7), On(5, 13, 7)});
  const Game::Job job(given.GetInt(Attr::Id));
  EXPECT_EQ(job.ClientId(), 1);
  // With a client and a description given, no job type is set and the id stays -1.
  EXPECT_EQ(job.TypeId(), -1);
  EXPECT_EQ(job.CargoDesc(), F::String("Klaviere"));
  EXPECT_FLOAT_EQ(job.Amount(false), 3.0f);
  // The perishable flag comes from the last argument of the given Cargo.
  EXPECT_TRUE(job.IsPerishable());
  EXPECT_EQ(job.PickupCityId(), hamburg);
  EXPECT_EQ(job.DeliveryCityId(), munich);
  EXPECT_FLOAT_EQ(job.Payment(), 500.0f);
  EXPECT_EQ(job.PickupRange(), F::DateTimeRange(On(5, 6, 8), On(5, 7, 18)));
  EXPECT_EQ(job.DeliveryRange(), F::DateTimeRange(On(5, 10, 8), On(5, 14, 18)));
  EXPECT_EQ(job.ExpiryDate(), On(5, 14, 18));

  // A cargo whose unit does not fit its type is drawn; so are the windows when one is empty.
  const TableRow drawn = Gen().CreateJob(1, "Klaviere", 3.0f, City("Berlin"), hamburg, 500.0f, On(5, 6, 10),
                                         Cargo(CargoType::General, CargoUnit::Litres, false, false),
                                         F::DateTimeRange::Empty, {On(5, 10, 7), On(5, 13, 7)});
  // The Litres unit does not fit general cargo, so a job type is drawn, and the refused Berlin
  // pickup is replaced. The empty pickup window becomes fully open.
  const Game::Job other(drawn.GetInt(Attr::Id));
  EXPECT_GE(other.TypeId(), 1);
  EXPECT_NE(other.PickupCityId(), City("Berlin"));
  EXPECT_NE(other.PickupCityId(), other.DeliveryCityId());
  EXPECT_EQ(other.PickupRange(), F::DateTimeRange::All);
  EXPECT_EQ(other.ExpiryDate().TimeOfDay(), F::TimeSpan(0, 18, 0, 0));
}
// The starts include a Saturday evening, a Sunday night and a Thursday before dawn.
TEST_F(JobOffers, ATripStartedWeeksLaterTakesAsLongAndItsKeptEstimateIsTheDrivenOne)
{
  // The offers keep one estimate per trip and start within the week; long trips cross the
  // daily and weekly rests and the Sunday without driving.
  const int hamburg = City("Hamburg");
  const int munich = City("München");
  const int berlin = City("Berlin");
  const struct
  {
    int from;
    int to;
    float speed;
    F::DateTime start;
  } trips[] = {
    {hamburg, munich, 72.0f, On(5, 6, 8)},   {munich, hamburg, 45.0f, On(5, 10, 8)},
    {berlin, munich, 72.0f, On(5, 11, 17, 30)}, {hamburg, berlin, 45.0f, On(5, 12, 21, 15)},
    {munich, berlin, 72.0f, On(5, 9, 3, 40)},
  };
  for (const auto& trip : trips)
  {
    SCOPED_TRACE(trip.start.Ticks());
    const F::DateTime first = Gen().EstimateArrival(trip.from, trip.to, trip.speed, trip.start);
    // The generator's estimate at the trip's own start must equal the tour stepper's estimate,
    // given zero for its fifth argument.
    EXPECT_EQ(first, TourStepper::EstimateArrival(MapPosition(trip.from), MapPosition(trip.to), trip.speed, 0.0f,
                                                  trip.start));
    for (int weeks : {1, 5, 30})
    {
      // Whole weeks keep the weekday and the time of day, so the rests and the Sunday fall at the
      // same points of the trip.
      const F::DateTime later = trip.start + F::TimeSpan(7 * weeks, 0, 0, 0);
      const F::DateTime driven =
        TourStepper::EstimateArrival(MapPosition(trip.from), MapPosition(trip.to), trip.speed, 0.0f, later);
      // The driven duration must not change after 1, 5 or 30 weeks. The generator's estimate at
      // the later start must equal the driven arrival.
      EXPECT_EQ(driven - later, first - trip.start);
      EXPECT_EQ(Gen().EstimateArrival(trip.from, trip.to, trip.speed, later), driven);
    }
  }
}
} // namespace
