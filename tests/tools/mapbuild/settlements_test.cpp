// Tests of the built-up areas and country roads drawn around the game's cities.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <string>

#include "geosource.h"
#include "settlements.h"

namespace {

// Every test source begins with this projection statement; the radius checks below rely on its
// scale=8.0, which the tests read as 8 pixels per kilometre.
const char* const Projection =
    "projection lat0=51.0 lon0=10.7 lat1=48.6667 lat2=53.6667 scale=8.0 x0=4513 y0=4395\n";

// Each test passes its own name, so the .geo files in the shared temporary folder do not overwrite
// each other. EXPECT_TRUE rather than ASSERT_TRUE is used because gtest's ASSERT macros only work
// in functions returning void. A failed load is reported, and the test goes on with whatever the
// source holds.
MapBuild::GeoSource Load(const std::string& name, const std::string& statements)
{
    MapBuild::GeoSource source;
    std::string path = ::testing::TempDir() + "settlements_" + name + ".geo";
    std::ofstream(path) << Projection << statements;
    EXPECT_TRUE(source.Load(path)) << source.Error();
    return source;
}

// Straight-line distance in map pixels between a city's position and a point, used both for
// outline radii and for matching link ends to cities.
double Reach(const MapBuild::Point& centre, const MapBuild::Point& p) { return std::hypot(p.x - centre.x, p.y - centre.y); }

TEST(Settlements, OutlineAreaFollowsThePopulation)
{
    MapBuild::GeoSource source = Load("Area",
                                      "city a \"A\" D 3 51.0,9.0 100\n"
                                      "city b \"B\" D 3 51.0,11.0 400\n"
                                      "city c \"C\" D 2 52.0,10.0\n"
                                      "road A7 a b\n");
    MapBuild::Settlements settlements(source);
    ASSERT_EQ(settlements.All().size(), 3u);
    const auto& towns = settlements.All();
    for (const MapBuild::Settlement& town : towns) {
        // The irregular outline must still enclose within 1% of the circle of the town's radius,
        // so the bumps and road arms do not change its size.
        EXPECT_NEAR(MapBuild::PolygonArea(town.outlines.front()), M_PI * town.radius * town.radius,
                    0.01 * M_PI * town.radius * town.radius);
    }
    // Four times the inhabitants, four times the area; 0.34 km per root of a thousand, 8 px/km.
    EXPECT_NEAR(MapBuild::PolygonArea(towns[1].outlines.front()) / MapBuild::PolygonArea(towns[0].outlines.front()), 4.0,
                0.05);
    // Population 100 stands for 100,000: the root of 100,000 / 1,000 is 10, so the radius is 0.34
    // × 10 × 8 = 27.2 px. B's 400 gives 20 × 0.34 × 8 = 54.4 px, and squaring the doubled radius
    // gives the area ratio of 4.
    EXPECT_NEAR(towns[0].radius, 0.34 * 10.0 * 8.0, 1e-9);
    // Without a population the display priority sizes the town (2: 400,000).
    EXPECT_NEAR(towns[2].radius, 0.34 * 20.0 * 8.0, 1e-9);
}

TEST(Settlements, OutlineIsIrregularAndReachesOutAlongItsRoads)
{
    // One road leaves to the east, none elsewhere.
    MapBuild::GeoSource source = Load("Shape",
                                      "city a \"A\" D 3 51.0,9.0 300\n"
                                      "city b \"B\" D 3 51.0,10.5 50\n"
                                      "road A44 a b\n");
    MapBuild::Settlements settlements(source);
    const MapBuild::Settlement& town = settlements.All().front();
    const MapBuild::Point& centre = source.cities.front().pos;
    double nearest = 1e300, farthest = 0.0, east = 0.0;
    for (const MapBuild::Point& p : town.outlines.front()) {
        double r = Reach(centre, p);
        nearest = std::min(nearest, r);
        farthest = std::max(farthest, r);
        // This keeps only points within about a tenth of a radian of the eastward ray, the
        // direction in which A44 leaves towards b at the same latitude.
        if (std::fabs(p.y - centre.y) < 0.1 * r && p.x > centre.x) {
            east = std::max(east, r);
        }
    }
    EXPECT_GT(farthest / nearest, 1.4) << "a circle is no town";
    EXPECT_GT(east, 1.2 * town.radius) << "the town grows along its road";
    EXPECT_GE(town.outlines.size(), 3u) << "a town of 300,000 has suburbs";
    EXPECT_FALSE(town.streets.empty());
}

TEST(Settlements, ShapesDependOnlyOnTheSource)
{
    // The same text is loaded from two different files, and every outline point is compared with
    // exact equality, not EXPECT_NEAR. The shapes may therefore draw on nothing but the source's
    // content, not on file names, time or addresses.
    const std::string text = "city a \"A\" D 3 51.0,9.0 300\ncity b \"B\" D 3 51.2,9.3 120\nroad A7 a b\n";
    MapBuild::GeoSource first = Load("Same1", text);
    MapBuild::GeoSource second = Load("Same2", text);
    MapBuild::Settlements one(first), two(second);
    ASSERT_EQ(one.All().size(), two.All().size());
    for (size_t i = 0; i < one.All().size(); ++i) {
        ASSERT_EQ(one.All()[i].outlines.size(), two.All()[i].outlines.size());
        for (size_t k = 0; k < one.All()[i].outlines.size(); ++k) {
            const auto& a = one.All()[i].outlines[k];
            const auto& b = two.All()[i].outlines[k];
            ASSERT_EQ(a.size(), b.size());
            for (size_t p = 0; p < a.size(); ++p) {
                EXPECT_EQ(a[p].x, b[p].x);
                EXPECT_EQ(a[p].y, b[p].y);
            }
        }
    }
}

TEST(Settlements, CountryRoadsLinkNeighboursThatNoRoadJoins)
{
    // a, b and c in a row 20 km apart; d is 60 km from c; e is joined to a by a motorway.
    MapBuild::GeoSource source = Load("Links",
                                      "city a \"A\" D 3 51.0,9.0 50\n"
                                      "city b \"B\" D 3 51.0,9.285 50\n"
                                      "city c \"C\" D 3 51.0,9.57 50\n"
                                      "city d \"D\" D 3 51.0,10.425 50\n"
                                      "city e \"E\" D 3 51.18,9.0 50\n"
                                      "road A7 a e\n");
    MapBuild::Settlements settlements(source);
    // A link counts in either direction, but only if its first and last points lie within 1e-6 px
    // of the two cities' positions. Links are therefore expected to end exactly on the city
    // centres.
    auto linked = [&](int from, int to) {
        for (const auto& link : settlements.Links()) {
            const MapBuild::Point& p = source.cities[from].pos;
            const MapBuild::Point& q = source.cities[to].pos;
            if ((Reach(link.front(), p) < 1e-6 && Reach(link.back(), q) < 1e-6) ||
                (Reach(link.front(), q) < 1e-6 && Reach(link.back(), p) < 1e-6)) {
                return true;
            }
        }
        return false;
    };
    EXPECT_TRUE(linked(0, 1));
    EXPECT_TRUE(linked(1, 2));
    EXPECT_FALSE(linked(0, 2)) << "b lies between a and c";
    EXPECT_FALSE(linked(2, 3)) << "60 km is beyond a country road";
    EXPECT_FALSE(linked(0, 4)) << "the motorway joins them already";
}

}  // namespace
