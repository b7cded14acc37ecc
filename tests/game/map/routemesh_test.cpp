// The outline of a route: its polyline in map-view units and the triangle strip drawn from it.
#include "game/map/route.h"

#include "maptestutil.h"
#include "support/fakeconsole.h"

#include <gtest/gtest.h>

namespace
{
// A straight road with a collinear shape point, a road with two bends, and Berlin-Hamburg.
const char* const Roads =
  "<path id=\"A_1\" d=\"M9,25 L509,25 L1009,25\"/>\n"
  "<path id=\"A_2\" d=\"M1009,25 L1009,525 L1509,525 L1509,1025\"/>\n"
  "<path id=\"A_24\" d=\"M4000,4000 L5000,4000\"/>\n";

// Records only the most recent strip it is given and counts the calls. It also checks that the
// index list is the plain sequence 0, 1, 2 and so on up to the vertex count, so the vertices are
// drawn in the order they are stored.
struct CountingSink : RouteMeshSink
{
  void DrawTriangleStrip(const RouteVertex* v, int vertexCount, const uint16_t* indices, int triangles) override
  {
    ++this->draws;
    this->vertices = vertexCount;
    this->triangles = triangles;
    // Kept so the tests can check the colour and the side offset of the strip's first vertex after
    // each draw.
    this->first = v[0];
    for (int i = 0; i < vertexCount; ++i)
      EXPECT_EQ(indices[i], i);
  }
  int draws = 0;
  int vertices = 0;
  int triangles = 0;
  RouteVertex first;
};

class RouteMeshTest : public ::testing::Test
{
protected:
  void SetUp() override { ASSERT_TRUE(MapTest::Load(this->map, MapTest::Svg(Roads), this->cities)); }

  // Ids follow this order from 1, so Anfang is 3, Knick 4 and Ende 5, the cities the tests route
  // between.
  MapTest::Cities cities{{"Berlin", 4000, 4000}, {"Hamburg", 5000, 4000}, {"Anfang", 9, 25},
                         {"Knick", 1009, 25}, {"Ende", 1509, 1025}};
  RouteMap map;
};

TEST_F(RouteMeshTest, PolylineDropsStraightPointsAndUsesViewUnits)
{
  // Map pixels become view units as (p + 7) * 0.0625. Anfang (9, 25) gives (1, 2) and Knick (1009,
  // 25) gives (63.5, 2), and the collinear point at x = 509 leaves no vertex of its own.
  const F::Array<RoutePoint> line = this->map.FindNodeRoute(3, 4)->Polyline(0.0f, 1.0f);
  ASSERT_EQ(line.Size(), 2);
  EXPECT_FLOAT_EQ(line[0].x, 1.0f);
  EXPECT_FLOAT_EQ(line[0].y, 2.0f);
  EXPECT_FLOAT_EQ(line[1].x, 63.5f);
  EXPECT_FLOAT_EQ(line[1].y, 2.0f);
}

TEST_F(RouteMeshTest, PolylineCutsThePartBetweenTwoFractions)
{
  // Three kinks over 2500 pixels: the part from 0.3 to 0.7 runs from (759, 25) round two bends.
  const F::Ptr<Route> route = this->map.FindNodeRoute(3, 5);
  // The route is 1000 + 500 + 500 + 500 = 2500 pixels long. 0.3 lands 750 pixels in, at (759, 25),
  // and 0.7 lands 1750 pixels in, at (1259, 525), with the corners (1009, 25) and (1009, 525)
  // between them.
  const F::Array<RoutePoint> part = route->Polyline(0.3f, 0.7f);
  ASSERT_EQ(part.Size(), 4);
  EXPECT_NEAR(part[0].x, (759.0f + 7.0f) * 0.0625f, 1e-3f);
  EXPECT_NEAR(part[1].x, (1009.0f + 7.0f) * 0.0625f, 1e-3f);
  EXPECT_NEAR(part[2].y, (525.0f + 7.0f) * 0.0625f, 1e-3f);
  EXPECT_NEAR(part[3].x, (1259.0f + 7.0f) * 0.0625f, 1e-3f);
  EXPECT_NEAR(part[3].y, (525.0f + 7.0f) * 0.0625f, 1e-3f);
}

TEST_F(RouteMeshTest, StripHasFourVerticesForALineAndThreeOrFourPerBend)
{
  const struct
  {
    int from;
    int to;
    int points;
    int minVertices;
  } cases[] = {{3, 4, 2, 4}, {3, 5, 5, 4 + 3 * 3}};
  for (const auto& c : cases)
  {
    F::Ptr<Route> route = this->map.FindNodeRoute(c.from, c.to);
    CountingSink sink;
    route->Draw(sink, 0.0f);
    // For n polyline points the strip may have at most 4n - 3 vertices. The 3-to-5 route keeps
    // five points once the straight point is dropped, so its three bends need at least 4 + 3 * 3 =
    // 13 vertices and at most 17.
    const int bound = 4 * c.points - 3;
    EXPECT_GE(sink.vertices, c.minVertices) << c.to;
    EXPECT_LE(sink.vertices, bound) << c.to;
    // A strip of v vertices forms v - 2 triangles.
    EXPECT_EQ(sink.triangles, sink.vertices - 2);
  }
}

TEST_F(RouteMeshTest, ColourChangesWithoutARebuildAndProgressRebuilds)
{
  F::Ptr<Route> route = this->map.FindNodeRoute(3, 4);
  CountingSink sink;
  route->Draw(sink, 0.0f);
  // The default width is 0.25, so the first vertex sits half of it, 0.125, beside the line at y =
  // 2.
  EXPECT_EQ(sink.first.colour, 0xFFFF0000u);
  EXPECT_FLOAT_EQ(sink.first.y, 2.0f + 0.125f);
  route->SetColour(0xFF00FF00u);
  route->Draw(sink, 0.0f);
  EXPECT_EQ(sink.first.colour, 0xFF00FF00u);
  // Progress 0.5 starts the drawn part halfway along the 1000-pixel road, at x = 509, which is
  // 32.25 in view units.
  route->Draw(sink, 0.5f);
  EXPECT_FLOAT_EQ(sink.first.x, (509.0f + 7.0f) * 0.0625f);
  // A width of 1.0 moves the first vertex 0.5 away from the line.
  route->SetWidth(1.0f);
  route->Draw(sink, 0.5f);
  EXPECT_FLOAT_EQ(sink.first.y, 2.0f + 0.5f);
  EXPECT_EQ(sink.draws, 4);
}

TEST_F(RouteMeshTest, EmptyRouteDrawsNothingAndWidthMustBePositive)
{
  TestSupport::FakeConsole console;
  CountingSink sink;
  F::Ptr<Route> empty = Route::Create();
  // A route made by Create has no points, and drawing it must not reach the sink at all.
  empty->Draw(sink, 0.0f);
  EXPECT_EQ(sink.draws, 0);
  // A width that is not above zero is refused: the default 0.25 stays and the console gets exactly
  // one message quoting the failed condition.
  empty->SetWidth(0.0f);
  EXPECT_FLOAT_EQ(empty->Width(), 0.25f);
  ASSERT_EQ(console.seen.size(), 1u);
  EXPECT_NE(console.seen[0].find("n > 0.0f"), std::string::npos);
}
} // namespace
