// Game::Tour on a small drawing scaled 0.1 km to the pixel: metres of routes, the place by
// kilometres or by route and fraction, the queries on the place, and drawing the way ahead.
#include "game/gameplay/tour.h"

#include "game/map/maptestutil.h"
#include "support/fakeconsole.h"

#include <gtest/gtest.h>

namespace
{
// Berlin-Hamburg is 2840 px for 284 km. C-D is 10 km, D-E 5 km, and F-G runs over two shape
// points that are no cities.
const char* const Roads =
  "<path id=\"A_24\" d=\"M1000,1000 L3840,1000\"/>\n"
  "<path id=\"C_1\" d=\"M100,100 L200,100\"/>\n"
  "<path id=\"C_2\" d=\"M200,100 L250,100\"/>\n"
  "<path id=\"B_9\" d=\"M100,300 L150,320 L200,300 L250,320\"/>\n";

// Each test loads the drawing and the cities, makes them the current city directory and creates a
// tour on the map. TearDown clears the directory, so that no later test sees this fixture's
// cities.
class TourTest : public ::testing::Test
{
protected:
  void SetUp() override
  {
    ASSERT_TRUE(MapTest::Load(this->map, MapTest::Svg(Roads), this->cities));
    CityDirectory::SetCurrent(&this->cities);
    this->tour = Game::Tour::Create(&this->map);
  }
  // Without this, the directory would keep pointing at a fixture that is gone.
  void TearDown() override { CityDirectory::SetCurrent(nullptr); }

  /// Routes of 10000 and 5000 metres.
  void AddTwoRoutes()
  {
    // Map nodes are numbered from 1 in the order of the cities list: 3 is Celle, 4 Dessau, 5
    // Erfurt, 6 Fulda and 7 Gotha.
    this->tour->AddRoute(this->map.FindNodeRoute(3, 4));
    this->tour->AddRoute(this->map.FindNodeRoute(4, 5));
  }

  MapTest::Cities cities{{"Berlin", 1000, 1000}, {"Hamburg", 3840, 1000}, {"Celle", 100, 100}, {"Dessau", 200, 100},
                         {"Erfurt", 250, 100},   {"Fulda", 100, 300},     {"Gotha", 250, 320}};
  RouteMap map;
  F::Ptr<Game::Tour> tour;
};

TEST_F(TourTest, RoutesCountWholeMetresAndAnEmptyRouteFiveKilometres)
{
  this->AddTwoRoutes();
  // A route from a node to itself has no path. It is still counted as 5000 metres, so the total is
  // 10000 + 5000 + 5000 = 20000.
  this->tour->AddRoute(this->map.FindNodeRoute(5, 5));
  EXPECT_EQ(this->tour->RouteMetres(0), 10000);
  EXPECT_EQ(this->tour->RouteMetres(1), 5000);
  EXPECT_EQ(this->tour->RouteMetres(2), 5000);
  EXPECT_EQ(this->tour->TotalMetres(), 20000);
  // Only the two routes with a path add segments to the outline.
  EXPECT_EQ(this->tour->Outline()->Segments().Size(), 2);
}

TEST_F(TourTest, PlaceByKilometresAndByRouteAndFraction)
{
  this->AddTwoRoutes();
  const struct
  {
    const char* name;
    float km;
    int index;
    float t;
    int metres;
  } cases[] = {
    {"on the second route", 12.5f, 1, 0.5f, 12500},
    {"at the second route's start", 10.0f, 1, 0.0f, 10000},
    {"within half a metre of the start", 0.0004f, 0, 0.0f, 0},
    {"past the end", 20.0f, 2, 0.0f, 15000},
    {"on the first route", 2.5f, 0, 0.25f, 2500},
  };
  for (const auto& c : cases)
  {
    // The place is reset before each case, so the result does not depend on the case before.
    this->tour->SetPosition(0, 0.6f);
    // 12.5 km lies 2.5 km into the 5 km second route, which gives index 1 and t 0.5. 0.0004 km is
    // 0.4 m and rounds to 0. 20 km is past the end, so the index goes one past the last route and
    // the metres stop at the total 15000.
    this->tour->SetKm(c.km);
    EXPECT_EQ(this->tour->RouteIndex(), c.index) << c.name;
    EXPECT_FLOAT_EQ(this->tour->T(), c.t) << c.name;
    EXPECT_EQ(this->tour->Metres(), c.metres) << c.name;
  }
  this->tour->SetPosition(1, 0.5f);
  // Place by route and fraction: 10000 + 0.5 × 5000 = 12500.
  EXPECT_EQ(this->tour->Metres(), 12500);
  this->tour->SetPosition(1, 1.0f);
  // A fraction of 1 moves on to the start of the next index.
  EXPECT_EQ(this->tour->RouteIndex(), 2);
  EXPECT_EQ(this->tour->Metres(), 15000);
}

TEST_F(TourTest, AtTheEndTheTourStandsAtTheEndOfItsLastRouteWithSegments)
{
  this->AddTwoRoutes();
  this->tour->AddRoute(this->map.FindNodeRoute(5, 5));
  // 100 km is far past the end, so the tour stands at the end of its last route. The added empty
  // route at node 5 is that end, and Erfurt lies at x 250.
  this->tour->SetKm(100.0f);
  EXPECT_EQ(this->tour->CurrentPosition(), MapPosition(5));
  const RoutePoint pixel = this->tour->CurrentPixel();
  EXPECT_FLOAT_EQ(pixel.x, 250.0f);
}

TEST_F(TourTest, QueriesAreCachedUntilThePlaceChanges)
{
  this->AddTwoRoutes();
  this->tour->SetKm(12.5f);
  // The two queries fill the position and road name caches.
  EXPECT_EQ(this->tour->CurrentPosition(), MapPosition(4, 5, 0.5f));
  EXPECT_EQ(this->tour->RoadName(), F::String("C 2"));
  EXPECT_EQ(this->tour->CacheFlags(), Game::Tour::CachedPosition | Game::Tour::CachedRoadName);
  // Setting the same kilometres again keeps both caches. Any other place clears them, and the next
  // query recomputes.
  this->tour->SetKm(12.5f);
  EXPECT_EQ(this->tour->CacheFlags(), Game::Tour::CachedPosition | Game::Tour::CachedRoadName);
  this->tour->SetKm(2.5f);
  EXPECT_EQ(this->tour->CacheFlags(), 0);
  EXPECT_EQ(this->tour->RoadName(), F::String("C 1"));
}

TEST_F(TourTest, NextCityPassesNodesThatAreNoCities)
{
  // The route from Fulda to Gotha runs over B_9, whose shape points at x 150 and 200 are no
  // cities.
  this->tour->AddRoute(this->map.FindNodeRoute(6, 7));
  const struct
  {
    float t;
    const char* city;
  } cases[] = {{0.0f, "Fulda"}, {0.1f, "Fulda"}, {0.5f, "Gotha"}, {1.0f, "Gotha"}};
  for (const auto& c : cases)
  {
    // From t 0.1 up to 0.5 the tour passes the shape points, and the next city stays the one a
    // node with a city gives.
    this->tour->SetPosition(0, c.t);
    EXPECT_EQ(this->tour->NextCityName(), F::String(c.city)) << c.t;
  }
}

TEST_F(TourTest, TourWithoutRoutesStandsWhereItWasPut)
{
  // A tour without routes and not yet put anywhere has no valid position.
  EXPECT_FALSE(this->tour->CurrentPosition().IsValid());
  this->tour->StandAt(MapPosition(3));
  // Standing on a node gives that node's city as the road name and its pixel, x 100.
  EXPECT_EQ(this->tour->RoadName(), F::String("Celle"));
  EXPECT_FLOAT_EQ(this->tour->CurrentPixel().x, 100.0f);
  // Reset clears the place before the tour is put somewhere else.
  this->tour->Reset();
  // Halfway along Celle-Dessau, the road name is that of C_1 and the pixel is x 150.
  this->tour->StandAt(MapPosition(3, 4, 0.5f));
  EXPECT_EQ(this->tour->RoadName(), F::String("C 1"));
  EXPECT_FLOAT_EQ(this->tour->CurrentPixel().x, 150.0f);
}

struct FirstVertexSink : RouteMeshSink
{
  // Records the x of the first vertex of each strip drawn, one strip per route drawn.
  void DrawTriangleStrip(const RouteVertex* v, int, const uint16_t*, int) override { this->firstX.push_back(v[0].x); }
  std::vector<float> firstX;
};

TEST_F(TourTest, DrawShowsOnlyTheWayAhead)
{
  this->AddTwoRoutes();
  this->tour->AddRoute(this->map.FindNodeRoute(4, 3));
  this->tour->SetPosition(1, 0.3f);
  FirstVertexSink sink;
  this->tour->Draw(sink);
  // The first route lies behind; the second is drawn from 30 %, the third in full.
  ASSERT_EQ(sink.firstX.size(), 2u);
  // Route 1 runs from x 200 to 250, so 30 % along it is x 215. The reversed third route starts at
  // Dessau, x 200. Both are given in the units of the drawn vertices.
  EXPECT_FLOAT_EQ(sink.firstX[0], (215.0f + 7.0f) * 0.0625f);
  EXPECT_FLOAT_EQ(sink.firstX[1], (200.0f + 7.0f) * 0.0625f);
}
} // namespace
