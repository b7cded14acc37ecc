// Route finding on a small square of roads, and the routes' lengths, fractions, points and
// positions.
#include "game/map/route.h"

#include "game/map/mapscale.h"
#include "maptestutil.h"
#include "support/fakeconsole.h"

#include <gtest/gtest.h>

#include <tuple>

namespace
{
// Berlin (1), Hamburg (2), Celle (3) and Dessau (4) at the corners of a square of 1000-pixel
// roads; Mitte (5) lies on the inner shape point of the Berlin-Hamburg road.
const char* const SquareRoads =
  "<path id=\"A_1#1\" d=\"M1000,1000 L1500,1000 L2000,1000\"/>\n"
  "<path id=\"A_2\" d=\"M2000,1000 L2000,2000\"/>\n"
  "<path id=\"A_3\" d=\"M2000,2000 L1000,2000\"/>\n"
  "<path id=\"A_4\" d=\"M1000,2000 L1000,1000\"/>\n";

class RouteTest : public ::testing::Test
{
protected:
  void SetUp() override
  {
    ASSERT_TRUE(MapTest::Load(this->map, MapTest::Svg(SquareRoads), this->cities));
  }

  // Joins the segments' road names with commas and marks a segment travelled against its path's
  // direction with <.
  static std::string Roads(const F::Ptr<Route>& route)
  {
    std::string text;
    for (const F::Ptr<RouteSegment>& s : route->Segments())
      text += std::string(text.empty() ? "" : ",") + s->RoadName().AsCharPtr() + (s->forward ? "" : "<");
    return text;
  }

  // Mitte takes id 5 and binds to the inner shape point at 1500,1000, which makes it a node inside
  // the A 1 road.
  MapTest::Cities cities{{"Berlin", 1000, 1000}, {"Hamburg", 2000, 1000}, {"Celle", 2000, 2000},
                         {"Dessau", 1000, 2000}, {"Mitte", 1500, 1000}};
  RouteMap map;
};

struct NodeRouteCase
{
  int from;
  int to;
  const char* roads;
  float pixels;
};

TEST_F(RouteTest, NodeRoutesRunFromStartToGoalWithTiesToTheFirstFound)
{
  const NodeRouteCase cases[] = {
    {1, 2, "A 1", 1000.0f},
    {2, 1, "A 1<", 1000.0f},
    // Two ways of 2000 pixels: the one whose first node entered the open list first wins.
    {1, 3, "A 1,A 2", 2000.0f},
    {3, 1, "A 2<,A 1<", 2000.0f},
    {2, 4, "A 2,A 3", 2000.0f},
    {1, 4, "A 4<", 1000.0f},
  };
  for (const NodeRouteCase& c : cases)
  {
    // The search runs from the first id to the second, and the route must begin and end at those
    // nodes.
    const F::Ptr<Route> route = this->map.FindNodeRoute(c.from, c.to);
    ASSERT_TRUE(route.IsValid()) << c.from << "-" << c.to;
    EXPECT_EQ(Roads(route), c.roads) << c.from << "-" << c.to;
    EXPECT_FLOAT_EQ(route->Length(false), c.pixels);
    EXPECT_EQ(route->StartNode()->id, c.from);
    EXPECT_EQ(route->EndNode()->id, c.to);
  }
}

TEST(RouteSearch, APathOfOnePointOnARouteNodeDoesNotDisturbTheSearch)
{
  // A polyline of one point becomes a path from Hamburg's node back to itself.
  RouteMap map;
  MapTest::Cities cities{{"Berlin", 1000, 1000}, {"Hamburg", 2000, 1000}, {"Celle", 2000, 2000}};
  ASSERT_TRUE(MapTest::Load(map,
                            MapTest::Svg("<path id=\"A_1\" d=\"M1000,1000 L2000,1000\"/>"
                                         "<path id=\"A_2\" d=\"M2000,1000 L2000,2000\"/>"
                                         "<polyline id=\"P\" points=\"2000,1000\"/>"),
                            cities));
  // The one-point path loops at Hamburg and must not change the two-road, 2000-pixel route to
  // Celle.
  const F::Ptr<Route> route = map.FindNodeRoute(1, 3);
  ASSERT_TRUE(route.IsValid());
  ASSERT_EQ(route->Segments().Size(), 2);
  EXPECT_FLOAT_EQ(route->Length(false), 2000.0f);
}

TEST_F(RouteTest, NodeRouteToItselfIsEmptyAndInteriorNodesHaveNone)
{
  // Asking for a node's route to itself yields a valid route with no segments.
  const F::Ptr<Route> same = this->map.FindNodeRoute(2, 2);
  ASSERT_TRUE(same.IsValid());
  EXPECT_TRUE(same->IsEmpty());
  // Mitte is interior to A 1, so no route starts or ends there.
  EXPECT_FALSE(this->map.FindNodeRoute(5, 2).IsValid());
  EXPECT_FALSE(this->map.FindNodeRoute(2, 5).IsValid());
}

struct PositionRouteCase
{
  const char* name;
  MapPosition from;
  MapPosition to;
  const char* roads;
  float pixels;
};

TEST_F(RouteTest, PositionRoutesCutTheirEndPieces)
{
  const PositionRouteCase cases[] = {
    {"both reduce to nodes", MapPosition(1, 2, 0.0f), MapPosition(3, 4, 1.0f), "A 4<", 1000.0f},
    {"behind on the same road", MapPosition(1, 2, 0.75f), MapPosition(1, 2, 0.25f), "A 1<", 500.0f},
    {"ahead on the same road", MapPosition(1, 2, 0.25f), MapPosition(2, 1, 0.25f), "A 1", 500.0f},
    {"just after a city back to it", MapPosition(1, 2, 0.1f), MapPosition(1), "A 1<", 100.0f},
    {"from a city onto a road", MapPosition(2), MapPosition(3, 4, 0.5f), "A 2,A 3", 1500.0f},
    {"between two roads", MapPosition(1, 2, 0.5f), MapPosition(3, 4, 0.5f), "A 1,A 2,A 3", 2000.0f},
    {"on the first road of the route", MapPosition(2, 3, 0.5f), MapPosition(4), "A 2,A 3", 1500.0f},
    {"off the first road of the route", MapPosition(1, 2, 0.5f), MapPosition(4), "A 1<,A 4<", 1500.0f},
    // A way to a position between nodes runs through the node at the position's own start.
    {"onto a road through its first node", MapPosition(4), MapPosition(2, 3, 0.25f), "A 4,A 1,A 2", 2250.0f},
    {"onto the last road of the route", MapPosition(1), MapPosition(3, 2, 0.75f), "A 1,A 2", 1250.0f},
  };
  for (const PositionRouteCase& c : cases)
  {
    const F::Ptr<Route> route = this->map.FindRoute(c.from, c.to);
    ASSERT_TRUE(route.IsValid()) << c.name;
    EXPECT_EQ(Roads(route), c.roads) << c.name;
    EXPECT_NEAR(route->Length(false), c.pixels, 0.01f) << c.name;
    // Each pixel counts as 0.284 km here because Berlin and Hamburg lie 1000 px apart, which sets
    // the scale at load.
    EXPECT_NEAR(route->LengthKm(), c.pixels * 0.284f, 0.01f) << c.name;
  }
  // Two equal positions give a route with no segments.
  EXPECT_TRUE(this->map.FindRoute(MapPosition(1, 2, 0.5f), MapPosition(1, 2, 0.5f))->IsEmpty());
}

TEST_F(RouteTest, LengthLeavesOutTheUntravelledEnds)
{
  // The first segment starts at 0.25 of a 1000-pixel road, the last ends at 0.5 of one.
  F::Ptr<Route> route = this->map.FindNodeRoute(4, 2);
  route->Segments()[0]->SetStart(0.25f);
  route->Segments()[1]->SetEnd(0.5f);
  // Length(true) ignores the cut ends and counts the full 2000 px.
  EXPECT_FLOAT_EQ(route->Length(true), 2000.0f);
  // 750 px of the first road after 0.25, plus 500 px of the second up to 0.5, gives 1250 px.
  EXPECT_FLOAT_EQ(route->Length(false), 1250.0f);
}

TEST_F(RouteTest, SegmentAtCountsAnEndWithinOneMetreAsReached)
{
  const F::Ptr<Route> route = this->map.FindNodeRoute(1, 3);
  // Pixels per kilometre times 0.001 gives pixels per metre, about 0.0035 px at this scale.
  const float metre = MapScale::PixelOverGeo() * 0.001f;
  float local = -1.0f;
  // Half a metre before the end of the first 1000-pixel segment is counted as its end, so the
  // local fraction is exactly 1.
  F::Ptr<RouteSegment> segment = route->SegmentAt((1000.0f - 0.5f * metre) / 2000.0f, &local);
  EXPECT_EQ(segment, route->Segments()[0]);
  EXPECT_EQ(local, 1.0f);
  // Forty metres before the end is not, and the fraction stays below 1.
  segment = route->SegmentAt((1000.0f - 40.0f * metre) / 2000.0f, &local);
  EXPECT_EQ(segment, route->Segments()[0]);
  EXPECT_LT(local, 1.0f);
  // 0.75 of 2000 px is 1500 px, 500 px into the second 1000-pixel segment, so the local fraction
  // is 0.5.
  segment = route->SegmentAt(0.75f, &local);
  EXPECT_EQ(segment, route->Segments()[1]);
  EXPECT_FLOAT_EQ(local, 0.5f);
  // An empty route has no segment at any fraction.
  EXPECT_FALSE(Route::Create()->SegmentAt(0.5f).IsValid());
}

TEST_F(RouteTest, PointsAndPositionsAlongARoute)
{
  const F::Ptr<Route> route = this->map.FindNodeRoute(1, 3);
  const struct
  {
    float t;
    RoutePoint point;
    MapPosition position;
  } cases[] = {
    {0.0f, {1000, 1000}, MapPosition(1)},
    {0.125f, {1250, 1000}, MapPosition(1, 2, 0.25f)},
    {0.5f, {2000, 1000}, MapPosition(2)},
    {0.75f, {2000, 1500}, MapPosition(2, 3, 0.5f)},
    {1.0f, {2000, 2000}, MapPosition(3)},
  };
  for (const auto& c : cases)
  {
    const RoutePoint p = route->PointAt(c.t);
    EXPECT_FLOAT_EQ(p.x, c.point.x) << c.t;
    EXPECT_FLOAT_EQ(p.y, c.point.y) << c.t;
    EXPECT_EQ(route->PositionAt(c.t), c.position) << c.t;
  }
  const RoutePoint pixel = this->map.PositionToPixel(MapPosition(1, 2, 0.25f));
  EXPECT_FLOAT_EQ(pixel.x, 1250.0f);
  EXPECT_FLOAT_EQ(pixel.y, 1000.0f);
  // A fraction of 1 between Celle and Dessau is Dessau's pixel.
  const RoutePoint atNode = this->map.PositionToPixel(MapPosition(3, 4, 1.0f));
  EXPECT_FLOAT_EQ(atNode.x, 1000.0f);
  EXPECT_FLOAT_EQ(atNode.y, 2000.0f);
}

TEST_F(RouteTest, NodeIteratorVisitsEveryEntryInTravelOrder)
{
  const F::Ptr<Route> route = this->map.FindNodeRoute(1, 3);
  std::vector<std::tuple<float, float, float>> visited;
  for (Route::NodeIterator it(*route); it.IsValid(); it.Next())
    visited.emplace_back(it.Node()->x, it.Node()->y, it.DistPrev());
  const std::vector<std::tuple<float, float, float>> expected = {
    {1000, 1000, 0}, {1500, 1000, 500}, {2000, 1000, 500}, {2000, 1000, 0}, {2000, 2000, 1000}};
  EXPECT_EQ(visited, expected);
  // Placed at a distance: on the last entry at or before it, from the end when negative.
  const struct
  {
    float dist;
    float x;
    float y;
  } cases[] = {{0, 1000, 1000}, {600, 1500, 1000}, {1000, 2000, 1000}, {2000, 2000, 2000},
               {-400, 2000, 2000}, {-1200, 2000, 1000}};
  for (const auto& c : cases)
  {
    const Route::NodeIterator it(*route, c.dist);
    EXPECT_EQ(it.Node()->x, c.x) << c.dist;
    EXPECT_EQ(it.Node()->y, c.y) << c.dist;
  }
}

TEST_F(RouteTest, SegmentEndsRefuseToCross)
{
  TestSupport::FakeConsole console;
  RouteSegment segment;
  segment.SetStart(0.5f);
  // An end below the start of 0.5 leaves t2 at 1.
  segment.SetEnd(0.25f);
  EXPECT_EQ(segment.t2, 1.0f);
  segment.SetEnd(2.0f);
  EXPECT_EQ(segment.t2, 1.0f);
  segment.SetStart(-1.0f);
  EXPECT_EQ(segment.t, 0.0f);
  // Across the three out-of-range calls, only one report reaches the console.
  EXPECT_EQ(console.seen.size(), 1u);
}
} // namespace
