// The road network built from small drawings: merging, splitting, city binding, ids, refusals
// of bad input, the scale, and the city at a pixel.
#include "game/map/routemap.h"

#include "game/map/mapscale.h"
#include "game/map/route.h"
#include "maptestutil.h"
#include "support/fakeconsole.h"

#include <gtest/gtest.h>

namespace
{
// Berlin and Hamburg 1000 pixels apart on a road of their own, for the scale.
const char* const BaseRoad = "<path id=\"A_24#1\" d=\"M4000,4000 L5000,4000\"/>\n";

// Both cities sit on BaseRoad's ends, so every map in these tests has the calibration route and
// nodes 1 and 2.
MapTest::Cities BaseCities()
{
  return MapTest::Cities{{"Berlin", 4000, 4000}, {"Hamburg", 5000, 4000}};
}

struct MergeCase
{
  const char* name;
  const char* roads;
  int nodes;
  int paths;
};

TEST(RouteMap, MergesPointsWithinOneCellAndSplitsAtJunctions)
{
  const MergeCase cases[] = {
    {"7.9 px apart merge", "<path id=\"a\" d=\"M10,10 L100,10\"/><path id=\"b\" d=\"M107.9,10 L200,10\"/>", 3, 2},
    {"8 px apart do not", "<path id=\"a\" d=\"M10,10 L100,10\"/><path id=\"b\" d=\"M108,10 L200,10\"/>", 4, 2},
    {"2 px across a cell border do not",
     "<path id=\"a\" d=\"M10,10 L255,10\"/><path id=\"b\" d=\"M257,10 L400,10\"/>", 4, 2},
    {"inner point on an end splits the new path",
     "<path id=\"a\" d=\"M10,10 L100,10\"/><path id=\"b\" d=\"M100,100 L100,10 L200,10\"/>", 4, 3},
    {"end on an inner point splits the earlier path",
     "<path id=\"a\" d=\"M10,10 L100,10 L200,10\"/><path id=\"b\" d=\"M100,100 L100,10\"/>", 4, 3},
    {"return to a point of the same path makes a new node", "<path id=\"a\" d=\"M10,10 L100,10 L10,10\"/>", 3, 1},
    {"polyline and line join a path", "<path id=\"a\" d=\"M10,10 L100,10\"/><polyline id=\"b\" points=\"100,10 100,100\"/>"
                                      "<line id=\"c\" x1=\"100\" y1=\"100\" x2=\"10\" y2=\"100\"/>", 4, 3},
  };
  for (const MergeCase& c : cases)
  {
    RouteMap map;
    ASSERT_TRUE(MapTest::Load(map, MapTest::Svg(std::string(BaseRoad) + c.roads), BaseCities())) << c.name;
    // BaseRoad's two nodes and its one path are taken off the counts.
    EXPECT_EQ(map.NumNodes() - 2, c.nodes) << c.name;
    EXPECT_EQ(static_cast<int>(map.Paths().size()) - 1, c.paths) << c.name;
  }
}

TEST(RouteMap, SplitPathsKeepTheirNameAndTheJunctionIsNoLongerInterior)
{
  RouteMap map;
  MapTest::Cities cities = BaseCities();
  cities.cities.push_back({"Mitte", 100, 10});
  ASSERT_TRUE(MapTest::Load(map,
                            MapTest::Svg(std::string(BaseRoad) + "<path id=\"B_96#1\" d=\"M10,10 L100,10 L200,10\"/>"
                                                                 "<path id=\"B_5\" d=\"M100,100 L100,10\"/>"),
                            cities));
  // Mitte is the third city and binds to the junction at 100,10, so the junction has id 3.
  const RouteNode* junction = map.Node(3);
  ASSERT_NE(junction, nullptr);
  EXPECT_EQ(junction->interior, 0);
  ASSERT_EQ(junction->paths.size(), 3u);
  EXPECT_EQ(junction->paths[0]->name, F::String("B 96"));
  EXPECT_EQ(junction->paths[1]->name, F::String("B 96"));
  EXPECT_EQ(junction->paths[2]->name, F::String("B 5"));
  // Both halves of the split road end at the junction and are measured in full.
  EXPECT_EQ(junction->paths[0]->Last(), junction);
  EXPECT_EQ(junction->paths[1]->Last(), junction);
  // The halves run 90 px from 10 to 100 and 100 px from 200 to 100, 190 px in all.
  EXPECT_FLOAT_EQ(junction->paths[0]->length + junction->paths[1]->length, 190.0f);
}

TEST(RouteMap, BindsCitiesAndNumbersTheOtherNodesAfterThem)
{
  TestSupport::FakeConsole console;
  RouteMap map;
  MapTest::Cities cities = BaseCities();
  cities.cities.push_back({"Nah", 103, 14});
  cities.cities.push_back({"Fern", 300, 300});
  ASSERT_TRUE(MapTest::Load(map, MapTest::Svg(std::string(BaseRoad) + "<path id=\"a\" d=\"M100,10 L200,10\"/>"),
                            cities));
  ASSERT_NE(map.Node(3), nullptr);
  // Nah, 5 px from the node at 100,10, binds to it as city 3.
  EXPECT_FLOAT_EQ(map.Node(3)->x, 100.0f);
  // The city without a node has none, although its slot holds the first node of no city.
  EXPECT_EQ(map.Node(4), nullptr);
  const RouteNode* other = map.Node(4 | RouteMap::NonCityBit);
  ASSERT_NE(other, nullptr);
  EXPECT_EQ(other->id, 4 | RouteMap::NonCityBit);
  EXPECT_FLOAT_EQ(other->x, 200.0f);
  ASSERT_EQ(console.seen.size(), 1u);
  // Fern lies far from every node and gets the single report.
  EXPECT_EQ(console.seen[0], "wide");
}

TEST(RouteMap, NodesOfNoCityAreNumberedAfterTheLargestBoundCity)
{
  // The first city has no node; the others' ids leave its slot empty, and the nodes of no city
  // still find slots of their own.
  TestSupport::FakeConsole console;
  RouteMap map;
  MapTest::Cities cities{{"Ohne", 100, 100}, {"Berlin", 4000, 4000}, {"Hamburg", 5000, 4000}};
  ASSERT_TRUE(MapTest::Load(map, MapTest::Svg(std::string(BaseRoad) + "<path id=\"a\" d=\"M10,10 L20,10\"/>"),
                            cities));
  // Berlin and Hamburg take ids 2 and 3, and the two nodes of no city take 4 and 5. The count is
  // the highest id, 5, with the empty slot 1 included.
  EXPECT_EQ(map.NumNodes(), 5);
  EXPECT_EQ(map.Node(1), nullptr);
  ASSERT_NE(map.Node(4 | RouteMap::NonCityBit), nullptr);
  ASSERT_NE(map.Node(5 | RouteMap::NonCityBit), nullptr);
  // The nodes of no city follow the drawing's order, so the second point, at x 20, gets 5.
  EXPECT_FLOAT_EQ(map.Node(5 | RouteMap::NonCityBit)->x, 20.0f);
}

TEST(RouteMap, WarnsWhenTwoCitiesShareOneNode)
{
  TestSupport::FakeConsole console;
  RouteMap map;
  MapTest::Cities cities = BaseCities();
  cities.cities.push_back({"Erste", 100, 10});
  cities.cities.push_back({"Zweite", 102, 10});
  ASSERT_TRUE(MapTest::Load(map, MapTest::Svg(std::string(BaseRoad) + "<path id=\"a\" d=\"M100,10 L200,10\"/>"),
                            cities));
  // The node at 100,10 goes to Zweite, the later city, and Erste is left without one.
  EXPECT_EQ(map.Node(4)->x, 100.0f);
  EXPECT_EQ(map.Node(3), nullptr);
  // The shared node gives exactly one report.
  EXPECT_EQ(console.seen.size(), 1u);
}

TEST(RouteMap, LeavesOutPointsOutsideTheMap)
{
  TestSupport::FakeConsole console;
  RouteMap map;
  ASSERT_TRUE(MapTest::Load(
    map, MapTest::Svg(std::string(BaseRoad) + "<path id=\"a\" d=\"M-5,10 L100,10 L9216,10 L200,10 L200,9300 L5e11,10\"/>"),
    BaseCities()));
  // The out-of-range points -5, 9216, 9300 and 5e11 are dropped with one report each. The road
  // then joins 100,10 straight to 200,10: two new nodes and one path of 100 px.
  EXPECT_EQ(map.NumNodes(), 4);
  ASSERT_EQ(map.Paths().size(), 2u);
  EXPECT_FLOAT_EQ(map.Paths()[1]->length, 100.0f);
  EXPECT_EQ(console.seen.size(), 4u);
}

TEST(RouteMap, RefusesMoreNodesThanIdsAllow)
{
  TestSupport::FakeConsole console;
  std::string points;
  for (int i = 0; i < RouteMap::MaxNodes; ++i)
    points += std::to_string(5 + (i % 1000) * 9) + "," + std::to_string(5 + (i / 1000) * 9) + " ";
  points.pop_back();
  RouteMap map;
  EXPECT_FALSE(MapTest::Load(map, MapTest::Svg(std::string(BaseRoad) + "<polyline id=\"a\" points=\"" + points + "\"/>"),
                             BaseCities()));
  ASSERT_FALSE(console.seen.empty());
  // The refusal is the last report, and it mentions node ids.
  EXPECT_NE(console.seen.back().find("node ids"), std::string::npos);
}

TEST(RouteMap, CalibratesBerlinHamburgTo284Km)
{
  RouteMap map;
  ASSERT_TRUE(MapTest::Load(map, MapTest::Svg(BaseRoad), BaseCities()));
  // The scale is read through static calls after the load: 284 km over 1000 px is 0.284 km per
  // pixel.
  EXPECT_FLOAT_EQ(MapScale::GeoOverPixel(), 0.284f);
  EXPECT_FLOAT_EQ(MapScale::PixelOverGeo(), 1000.0f / 284.0f);
  EXPECT_FLOAT_EQ(map.FindNodeRoute(1, 2)->LengthKm(), 284.0f);
}

TEST(RouteMap, LoadFailsWithoutACalibrationRoute)
{
  TestSupport::FakeConsole console;
  RouteMap map;
  MapTest::Cities cities{{"Berlin", 4000, 4000}, {"Hamburg", 6000, 4000}};
  // Hamburg at 6000,4000 lies off BaseRoad's end and binds to no node, so no Berlin-Hamburg route
  // exists and the load fails.
  EXPECT_FALSE(MapTest::Load(map, MapTest::Svg(BaseRoad), cities));
  // A drawing without roads binds no city: a warning each, no assertion.
  RouteMap empty;
  EXPECT_FALSE(MapTest::Load(empty, "", BaseCities()));
  // No report may come from a failed assertion.
  for (const std::string& report : console.seen)
    EXPECT_EQ(report.find("Assertion"), std::string::npos) << report;
}

TEST(RouteMap, CityAtPixelTakesTheLowestIdWithinTheRadius)
{
  RouteMap map;
  MapTest::Cities cities = BaseCities();
  cities.cities.push_back({"Weiter", 100, 10});
  cities.cities.push_back({"Naeher", 120, 10});
  ASSERT_TRUE(MapTest::Load(map, MapTest::Svg(std::string(BaseRoad) + "<path id=\"a\" d=\"M100,10 L120,10\"/>"),
                            cities));
  // At 118, both Weiter (18 px away) and Naeher (2 px away) are within 20 px, and the lower id,
  // Weiter's 3, wins though Naeher is nearer.
  EXPECT_EQ(map.CityAtPixel(118.0f, 10.0f, 20.0f), 3);
  // Naeher lies exactly 10 px away, so a distance equal to the radius counts.
  EXPECT_EQ(map.CityAtPixel(130.0f, 10.0f, 10.0f), 4);
  // 20 px from the nearest city is beyond the radius, giving -1.
  EXPECT_EQ(map.CityAtPixel(140.0f, 10.0f, 10.0f), -1);
}
} // namespace
