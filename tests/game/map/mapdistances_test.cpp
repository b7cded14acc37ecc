// Road distances and their caches, and the stop orders ranked by length, on a square of roads.
#include "game/map/mapdistances.h"

#include "game/map/route.h"
#include "maptestutil.h"
#include "support/fakeconsole.h"

#include <gtest/gtest.h>

namespace
{
// Berlin (1), Hamburg (2), Celle (3), Dessau (4) at the corners of a square of 1000-pixel
// (284 km) roads, and a road from Celle east to a junction that is no city.
const char* const SquareRoads =
  "<path id=\"A_1\" d=\"M1000,1000 L2000,1000\"/>\n"
  "<path id=\"A_2\" d=\"M2000,1000 L2000,2000\"/>\n"
  "<path id=\"A_3\" d=\"M2000,2000 L1000,2000\"/>\n"
  "<path id=\"A_4\" d=\"M1000,2000 L1000,1000\"/>\n"
  "<path id=\"A_5\" d=\"M2000,2000 L3000,2000\"/>\n";

// The other nodes are numbered after the largest bound city, so with cities 1 to 4 bound, the
// junction at 3000,2000 gets 5 with the non-city bit set.
constexpr int Junction = 5 | RouteMap::NonCityBit;

// Each test starts from the loaded square, with the distances object measuring on this fixture's
// map.
class MapDistancesTest : public ::testing::Test
{
protected:
  void SetUp() override
  {
    // An assertion failure inside SetUp ends the test before the body runs, so no test measures on
    // a half-loaded map.
    ASSERT_TRUE(MapTest::Load(this->map, MapTest::Svg(SquareRoads), this->cities));
    this->distances.SetRouteMap(&this->map);
  }

  // Adds the stops in the given order; the order in the initializer list is the order the tests
  // later see in the results.
  static StopList Stops(std::initializer_list<MapStop> stops)
  {
    StopList list;
    for (const MapStop& stop : stops)
      list.Add(stop.pos, stop.type, stop.id);
    return list;
  }

  // The directory order gives Berlin id 1, Hamburg 2, Celle 3 and Dessau 4, each placed on a
  // corner of the roads so that it binds to that node.
  MapTest::Cities cities{{"Berlin", 1000, 1000}, {"Hamburg", 2000, 1000}, {"Celle", 2000, 2000}, {"Dessau", 1000, 2000}};
  RouteMap map;
  MapDistances distances;
};

TEST_F(MapDistancesTest, CityDistancesShareOneCacheEntryEitherWay)
{
  // A node to itself takes no route.
  EXPECT_FLOAT_EQ(this->distances.Distance(2, 2), 0.0f);
  // Celle to Berlin runs over two 284 km sides: 2 × 284 = 568.
  EXPECT_FLOAT_EQ(this->distances.Distance(3, 1), 568.0f);
  EXPECT_FLOAT_EQ(this->distances.Distance(1, 3), 568.0f);
  // The reversed pair at the line above found the entry stored for Celle and Berlin, so two
  // lookups left one entry.
  EXPECT_EQ(this->distances.NumCached(), 1);
  // A node that is no city is measured anew every time.
  EXPECT_FLOAT_EQ(this->distances.Distance(Junction, 2), 568.0f);
  // Hamburg to Celle is 284 km and Celle to the junction another 284 km, 568 km in all.
  EXPECT_FLOAT_EQ(this->distances.Distance(2, Junction), 568.0f);
  // The junction pairs left nothing behind in either order, so the count is still the one city
  // pair.
  EXPECT_EQ(this->distances.NumCached(), 1);
}

TEST_F(MapDistancesTest, PositionDistancesReduceToNodesOrFollowTheRoute)
{
  // An invalid start measures as zero.
  EXPECT_FLOAT_EQ(this->distances.PositionDistance(MapPosition(), MapPosition(1)), 0.0f);
  // A fraction of 1 on the Berlin-Hamburg road is Hamburg itself, one side (284 km) from Celle.
  EXPECT_FLOAT_EQ(this->distances.PositionDistance(MapPosition(1, 2, 1.0f), MapPosition(3)), 284.0f);
  // Halfway along a 1000-pixel road is 500 pixels, 142 km, from either end.
  EXPECT_FLOAT_EQ(this->distances.PositionDistance(MapPosition(1, 2, 0.5f), MapPosition(2)), 142.0f);
  // 142 km to Hamburg, 284 km down to Celle, then 142 km along the Celle-Dessau road: 568 km.
  EXPECT_FLOAT_EQ(this->distances.PositionDistance(MapPosition(1, 2, 0.5f), MapPosition(3, 4, 0.5f)), 568.0f);
}

TEST_F(MapDistancesTest, NumStopOrdersCountsPickupsBeforeDeliveries)
{
  // Each case pairs a stop list with its number of orders in which every pickup comes before its
  // job's delivery. Two jobs: 4! / (2 × 2) = 6. One pickup-delivery pair plus a loose delivery: 3!
  // / 2 = 3. Two loose deliveries, already loaded: 2! = 2. A pickup whose job has no delivery
  // allows no order.
  const struct
  {
    const char* name;
    StopList stops;
    int orders;
  } cases[] = {
    {"nothing", StopList(), 0},
    {"one job", Stops({{MapPosition(2), StopType::Pickup, 1}, {MapPosition(3), StopType::Delivery, 1}}), 1},
    {"two jobs",
     Stops({{MapPosition(2), StopType::Pickup, 1}, {MapPosition(3), StopType::Delivery, 1},
            {MapPosition(4), StopType::Pickup, 2}, {MapPosition(1), StopType::Delivery, 2}}),
     6},
    {"one loaded",
     Stops({{MapPosition(2), StopType::Pickup, 1}, {MapPosition(3), StopType::Delivery, 1},
            {MapPosition(1), StopType::Delivery, 2}}),
     3},
    {"two loaded", Stops({{MapPosition(3), StopType::Delivery, 1}, {MapPosition(1), StopType::Delivery, 2}}), 2},
    {"pickup without delivery",
     Stops({{MapPosition(2), StopType::Pickup, 1}, {MapPosition(3), StopType::Delivery, 2}}), 0},
  };
  for (const auto& c : cases)
    EXPECT_EQ(MapDistances::NumStopOrders(c.stops), c.orders) << c.name;
}

// Writes each stop as type:id@node, with the type as its integer value and only the position's
// first node, so a position between nodes shows just its start.
std::string Describe(const StopList& stops)
{
  std::string text;
  for (const MapStop& s : stops)
    text += std::to_string(s.type) + ":" + std::to_string(s.id) + "@" + std::to_string(s.pos.node1) + " ";
  return text;
}

TEST_F(MapDistancesTest, OrderStopsRanksByLengthWithTiesInLexicographicOrder)
{
  // Starting at Berlin, job 1 then job 2 runs 1→2→3→4→1, and job 2 then job 1 runs 1→4→1→2→3, 4000
  // px each. An order such as 2,4,3,1 needs 1000 + 2000 + 1000 + 2000 = 6000 px. Ties follow the
  // stops' indices in this list, so indices 0,1,2,3 come before 2,3,0,1, and 0,2,1,3 before
  // 0,2,3,1.
  const StopList jobs = Stops({{MapPosition(2), StopType::Pickup, 1}, {MapPosition(3), StopType::Delivery, 1},
                               {MapPosition(4), StopType::Pickup, 2}, {MapPosition(1), StopType::Delivery, 2}});
  // Orders of 4000 px: job 1 then job 2, and job 2 then job 1; all others 6000 px.
  const char* const expected[] = {
    "3:-1@1 1:1@2 2:1@3 1:2@4 2:2@1 ", "3:-1@1 1:2@4 2:2@1 1:1@2 2:1@3 ", "3:-1@1 1:1@2 1:2@4 2:1@3 2:2@1 ",
    "3:-1@1 1:1@2 1:2@4 2:2@1 2:1@3 ", "3:-1@1 1:2@4 1:1@2 2:1@3 2:2@1 ", "3:-1@1 1:2@4 1:1@2 2:2@1 2:1@3 ",
  };
  // Every result begins with a start stop of id -1 at the given start. An invalid end adds no end
  // stop.
  for (int rank = 0; rank < 6; ++rank)
    EXPECT_EQ(Describe(this->distances.OrderStops(MapPosition(1), MapPosition(), jobs, rank)), expected[rank]) << rank;
  // Rank 6 is one past the six possible orders and yields an empty list.
  EXPECT_TRUE(this->distances.OrderStops(MapPosition(1), MapPosition(), jobs, 6).IsEmpty());
}

TEST_F(MapDistancesTest, OrderStopsEndsAtAValidEndOnly)
{
  const StopList job = Stops({{MapPosition(2), StopType::Pickup, 7}, {MapPosition(3), StopType::Delivery, 7}});
  // A valid end adds an end stop of id -1 after the last job stop.
  EXPECT_EQ(Describe(this->distances.OrderStops(MapPosition(1), MapPosition(4), job, 0)), "3:-1@1 1:7@2 2:7@3 4:-1@4 ");
  EXPECT_EQ(Describe(this->distances.OrderStops(MapPosition(1), MapPosition(), job, 0)), "3:-1@1 1:7@2 2:7@3 ");
  // With no jobs, only the start stop remains.
  EXPECT_EQ(Describe(this->distances.OrderStops(MapPosition(1), MapPosition(), StopList(), 0)), "3:-1@1 ");
  const StopList unpaired = Stops({{MapPosition(2), StopType::Pickup, 7}});
  // A pickup with no delivery has no valid order, so even a valid end yields nothing.
  EXPECT_TRUE(this->distances.OrderStops(MapPosition(1), MapPosition(4), unpaired, 0).IsEmpty());
}

TEST_F(MapDistancesTest, OrderStopsMeasuresPositionsBetweenNodes)
{
  // A quarter of the way from Berlin to Hamburg, delivering at Dessau first (back through
  // Berlin) is shorter than at Celle first.
  const StopList loaded = Stops({{MapPosition(3), StopType::Delivery, 1}, {MapPosition(4), StopType::Delivery, 2}});
  // Dessau first: back 250 px to Berlin, 1000 to Dessau and 1000 to Celle, 2250 px. Celle first:
  // 750 + 1000 + 1000 = 2750 px.
  const StopList order = this->distances.OrderStops(MapPosition(1, 2, 0.25f), MapPosition(), loaded, 0);
  // The start stop prints node 1 because Describe shows only the first node of the position
  // between Berlin and Hamburg.
  EXPECT_EQ(Describe(order), "3:-1@1 2:2@4 2:1@3 ");
}
} // namespace
