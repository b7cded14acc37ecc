// Tests of TramixDb's queries and the selection helpers on a small game of a few rows per table.
#include "game/db/dataselection.h"
#include "game/db/datautil.h"
#include "game/db/gamecolumns.h"
#include "game/db/gamedbtest.h"
#include "support/fakeconsole.h"

#include <string>
#include <vector>

namespace
{
// Fixture rows copied into the test database, traced by the expectations below. Fleet rows 1 and 3
// are the only ones with a ConnectionId other than -1. Jobs 2 and 5 share the delivery date
// 2010-01-08 and differ in pickup city (4 and 1). Statistic rows 1, 2, 4 and 5 have TypeId 1,
// dated January 3, 1, 2 and 5.
const char* const Rows =
  "INSERT INTO Vehicles_Offer (Id, VehicleType, TypeId, Mileage, Condition) VALUES"
  " (1, 'Heavy', 3, 500, 50), (2, 'Light', 1, 100, 90), (3, 'Trailer', 7, 100, 40), (4, 'Medium', 2, 100, 40);"
  "INSERT INTO Vehicles_Fleet (Id, VehicleType, TypeId, Registration, ConnectionId) VALUES"
  " (1, 'Heavy', 3, 'B-A 2', 3), (2, 'Light', 1, 'B-A 1', -1), (3, 'Trailer', 7, 'B-T 1', 1),"
  " (4, 'Semi', 8, 'B-S 1', -1), (5, 'Heavy', 3, 'B-A 1', -1);"
  "INSERT INTO Jobs_Current (Id, JobState, CargoType, PickupCityId, PickupCountry, DeliveryCountry,"
  " DeliveryDateUntil) VALUES"
  " (1, 0, 'General', 5, 'D', 'F', '2010-01-09T00:00:00'), (2, 0, 'Liquids', 4, 'D', 'D', '2010-01-08T00:00:00'),"
  " (3, 1, 'General', 3, 'F', 'D', '2010-01-07T00:00:00'), (4, 2, 'General', 2, 'PL', 'D', '2010-01-07T00:00:00'),"
  " (5, 0, 'General', 1, 'NL', 'D', '2010-01-08T00:00:00'), (6, 3, 'Heavy', 6, 'D', 'PL', '2010-01-05T00:00:00');"
  "INSERT INTO Installments (Id, StartDate) VALUES (1, '2010-03-01T00:00:00'), (2, '2010-01-01T00:00:00');"
  "INSERT INTO Statistic (Id, TypeId, Date) VALUES (1, 1, '2010-01-03T00:00:00'), (2, 1, '2010-01-01T00:00:00'),"
  " (3, 2, '2010-01-02T00:00:00'), (4, 1, '2010-01-02T00:00:00'), (5, 1, '2010-01-05T00:00:00');";

// Regions of the fixture: "West" holds Germany and France, "East" Poland.
F::Array<F::String> Countries(const F::String& region)
{
  // A region outside the two known names, an empty one included, yields an empty list.
  F::Array<F::String> codes;
  if (region == "West")
  {
    codes.Append(F::String("D"));
    codes.Append(F::String("F"));
  }
  else if (region == "East")
  {
    codes.Append(F::String("PL"));
  }
  return codes;
}

class GameQueries : public TestSupport::GameDbTest
{
protected:
  void SetUp() override
  {
    TestSupport::GameDbTest::SetUp();
    // A skipped fixture has no database to open, so the copy and the lookup are left out.
    if (IsSkipped())
      return;
    ASSERT_TRUE(db->Open(TemplateCopy("game.db", Rows)));
    // Queries that take a region name resolve it through this lookup into country codes, such as
    // "West" into D and F.
    TramixDb::SetRegionLookup(&Countries);
  }
  // The lookup is process-wide, so it is reset here and later tests do not resolve regions through
  // this file's function.
  void TearDown() override { TramixDb::SetRegionLookup(nullptr); }
};

using IdList = std::vector<int>;

TEST_F(GameQueries, VehicleOffersByTypeCode)
{
  const struct
  {
    int code;
    IdList ids;
  } cases[] = {{-1, {4, 3, 2, 1}}, {2, {1}}, {6, {4, 2}}, {7, {4, 2, 1}}, {8, {3}}};
  F::Ptr<F::Db::Dataset> out;
  for (const auto& c : cases)
    EXPECT_EQ(RowIds(db->QueryVehiclesOffer(c.code, out)), c.ids) << "code " << c.code;

  // The fake console collects console output from its construction on, so only the error of the
  // invalid code 5 below is in it.
  TestSupport::FakeConsole console;
  db->QueryVehiclesOffer(5, out);
  EXPECT_EQ(console.seen.front(), "error:TramixDb::PrepareVehicleFilter: Invalid type!");
}

TEST_F(GameQueries, FleetByTypeCodeAndCoupling)
{
  const struct
  {
    int code;
    int coupling;
    IdList ids;
  } cases[] = {{-1, 0, {2, 5, 1, 3, 4}}, {-1, 1, {1, 3}}, {-1, 2, {2, 5, 4}}, {8, 3, {4}}, {-1, 3, {2, 5, 1, 4}},
               {2, 1, {1}}};
  F::Ptr<F::Db::Dataset> out;
  for (const auto& c : cases)
    EXPECT_EQ(RowIds(db->QueryVehiclesFleet(c.code, c.coupling, out)), c.ids) << c.code << "/" << c.coupling;
}

TEST_F(GameQueries, JobsByStateCargoAndRegions)
{
  F::Ptr<F::Db::Dataset> out;
  // Job 5 comes before job 2 because both are due on January 8 and job 5 has the lower pickup
  // city, 1 against 4.
  EXPECT_EQ(RowIds(db->QueryJobsByState(-1, F::String(), F::String(), out)), (IdList{5, 2, 1})) << "equal dates by pickup city";
  EXPECT_EQ(RowIds(db->QueryJobsByState(0, F::String(), F::String(), out)), (IdList{5, 1}));
  EXPECT_EQ(RowIds(db->QueryJobsByState(-1, F::String("West"), F::String("West"), out)), (IdList{2, 1}));
  EXPECT_EQ(RowIds(db->QueryJobsFromState(F::String(), F::String(), out)), (IdList{6, 4, 3}));
  EXPECT_EQ(RowIds(db->QueryJobsFromState(F::String("East"), F::String(), out)), (IdList{4}));
  EXPECT_EQ(RowIds(db->QueryJob(3, out)), (IdList{3}));
}

TEST_F(GameQueries, InstallmentsAndStatisticWindows)
{
  F::Ptr<F::Db::Dataset> out;
  // Ordered by start date: row 2 starts in January and row 1 in March.
  EXPECT_EQ(RowIds(db->QueryInstallments(out)), (IdList{2, 1}));
  F::Ptr<F::Db::Dataset> stats;
  const F::DateTime jan2(2010, 1, 2);
  // With MinValue as the start, every TypeId 1 row comes back in date order: Jan 1 (2), Jan 2 (4),
  // Jan 3 (1), Jan 5 (5).
  EXPECT_EQ(RowIds(db->QueryStatistic(1, F::DateTime::MinValue, F::TimeSpan(1, 0, 0, 0), stats)), (IdList{2, 4, 1, 5}));
  // From January 2 for two days returns rows 4 and 1, dated Jan 2 and Jan 3. Row 5, dated Jan 5,
  // lies outside that span.
  EXPECT_EQ(RowIds(db->QueryStatistic(1, jan2, F::TimeSpan(2, 0, 0, 0), stats)), (IdList{4, 1}));
  // A zero span leaves the window open at its end, so every row from January 2 on comes back.
  EXPECT_EQ(RowIds(db->QueryStatistic(1, jan2, F::TimeSpan(), stats)), (IdList{4, 1, 5}));
}

TEST_F(GameQueries, SelectionHelpersGiveNoRowsOrTheListOrder)
{
  F::Ptr<F::Db::Dataset> out;
  db->QueryVehiclesOffer(-1, out);
  DataUtil::SelectNone(out);
  EXPECT_TRUE(RowIds(out).empty());
  // A null dataset is accepted as well; this call only has to return without failing.
  DataUtil::SelectNone(F::Ptr<F::Db::Dataset>());

  // Clearing the filter left by SelectNone and the query's own sort leaves the id order as the
  // only ordering.
  out->Filter()->Clear();
  out->Sort()->Clear();
  F::Array<int> order;
  for (int id : {3, 1, 4, 2})
    order.Append(id);
  DataUtil::SortByIds(order, out);
  // The new order takes effect only when the query is run again.
  out->PerformQuery();
  EXPECT_EQ(RowIds(out), (IdList{3, 1, 4, 2}));
}
} // namespace

TEST_F(GameQueries, MaxColumnValueReadsIntColumnsOnly)
{
  // Six jobs give a highest Id of 6, and job 6 has the highest JobState, 3.
  EXPECT_EQ(DataUtil::MaxColumnValue(TableId::JobsCurrent, Attr::Id).GetInt(), 6);
  EXPECT_EQ(DataUtil::MaxColumnValue(TableId::JobsCurrent, Attr::JobState).GetInt(), 3);
  EXPECT_EQ(DataUtil::MaxColumnValue(TableId::VehiclesFleet, Attr::ConnectionId).GetInt(), 3);
  // A table of the attached constant database.
  EXPECT_EQ(DataUtil::MaxColumnValue(TableId::Regions, Attr::Id).GetType(), F::Variant::IntT);

  // Non-integer columns, unknown columns and unknown tables all give a void variant, not zero.
  EXPECT_TRUE(DataUtil::MaxColumnValue(TableId::JobsCurrent, Attr::Payment).IsVoid()) << "a float column";
  EXPECT_TRUE(DataUtil::MaxColumnValue(TableId::JobsCurrent, Attr::Registration).IsVoid()) << "a text column";
  EXPECT_TRUE(DataUtil::MaxColumnValue(TableId::Installments, Attr::JobState).IsVoid()) << "no such column";
  EXPECT_TRUE(DataUtil::MaxColumnValue(TableId::None, Attr::Id).IsVoid()) << "no such table";
  // SQL's NULL for an empty table leaves the result row with the column's default.
  EXPECT_EQ(DataUtil::MaxColumnValue(TableId::Messages, Attr::Id).GetInt(), 0);
}
