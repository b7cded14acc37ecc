// Tests of the geometry source reader: statements, road sections and the map projection.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <string>

#include "geosource.h"

namespace {

// Prefixed to every test text; its scale=8.0 is the 8 px per km used in the distance test.
const char* const Projection =
    "projection lat0=51.0 lon0=10.7 lat1=48.6667 lat2=53.6667 scale=8.0 x0=4513 y0=4395\n";

// Each test text goes to its own temp file named after the test, and the result is Load's; the
// reason for a failure is then read from source.Error().
bool LoadText(MapBuild::GeoSource& source, const std::string& name, const std::string& text)
{
    std::string path = ::testing::TempDir() + "geosource_" + name + ".geo";
    std::ofstream(path) << text;
    return source.Load(path);
}

// Haversine distance on a sphere of radius 6371 km; for example, one degree of longitude on the
// equator gives about 111.2 km.
double GreatCircleKm(double lat1, double lon1, double lat2, double lon2)
{
    const double rad = M_PI / 180.0;
    double a = std::pow(std::sin((lat2 - lat1) * rad / 2), 2) +
               std::cos(lat1 * rad) * std::cos(lat2 * rad) * std::pow(std::sin((lon2 - lon1) * rad / 2), 2);
    return 2.0 * 6371.0 * std::asin(std::sqrt(a));
}

// A letter prefix followed by digits is separated by a space, as in A7 to A 7; names without that
// pattern, such as Ring or 7, stay as they are.
TEST(GeoSource, RoadNamesGetTheBlankOfTheSignposts)
{
    const struct {
        const char* source;
        const char* name;
    } cases[] = {{"A7", "A 7"}, {"B96", "B 96"}, {"A111", "A 111"}, {"E45", "E 45"}, {"Ring", "Ring"}, {"7", "7"}};
    for (const auto& c : cases) {
        EXPECT_EQ(MapBuild::RoadName(c.source), c.name);
    }
}

TEST(GeoSource, ProjectionKeepsDistancesTrueToScale)
{
    // Map distances over the scale must match great-circle distances within half a percent.
    MapBuild::GeoSource source;
    ASSERT_TRUE(LoadText(source, "Projection",
                         std::string(Projection) +
                             "city berlin \"Berlin\" D 1 52.5200,13.4050\n"
                             "city hamburg \"Hamburg\" D 1 53.5511,9.9937\n"
                             "city muenchen \"München\" D 1 48.1372,11.5755\n"
                             "city aachen \"Aachen\" D 3 50.7753,6.0839\n"
                             "road A24 berlin hamburg\n"))
        << source.Error();
    // Listed in the order of the city lines, which is also the order of source.cities.
    const double coordinates[4][2] = {{52.52, 13.405}, {53.5511, 9.9937}, {48.1372, 11.5755}, {50.7753, 6.0839}};
    for (int i = 0; i < 4; ++i) {
        for (int j = i + 1; j < 4; ++j) {
            const MapBuild::Point& a = source.cities[i].pos;
            const MapBuild::Point& b = source.cities[j].pos;
            // The pixel distance divided by the 8 px per km of the projection line.
            double mapKm = std::hypot(a.x - b.x, a.y - b.y) / 8.0;
            double realKm = GreatCircleKm(coordinates[i][0], coordinates[i][1], coordinates[j][0], coordinates[j][1]);
            // Within half a percent: a real distance of 255 km must measure between about 253.7
            // and 256.3 km on the map.
            EXPECT_NEAR(mapKm / realKm, 1.0, 0.005) << source.cities[i].name << "-" << source.cities[j].name;
        }
    }
    // Map y grows southward, so Berlin's y is smaller than München's, and map x grows eastward, so
    // Aachen's x is smaller than Berlin's.
    EXPECT_LT(source.cities[0].pos.y, source.cities[2].pos.y) << "north is up";
    EXPECT_LT(source.cities[3].pos.x, source.cities[0].pos.x) << "west is left";
}

TEST(GeoSource, RoadsSplitIntoSectionsAtEveryNode)
{
    MapBuild::GeoSource source;
    // The indented line continues the road statement. Node j ends the first section (a, 52.1,10.5,
    // j: 3 points) and starts the second (j, two points, b: 4 points).
    ASSERT_TRUE(LoadText(source, "Sections",
                         std::string(Projection) +
                             "city a \"A\" D 1 52.0,10.0\n"
                             "node j 52.0,11.0\n"
                             "city b \"B\" D 1 52.0,12.0\n"
                             "road A2 a 52.1,10.5 j\n"
                             "    52.1,11.3 52.1,11.6 b\n"))
        << source.Error();
    ASSERT_EQ(source.sections.size(), 2u);
    EXPECT_EQ(source.sections[0].road, "A 2");
    EXPECT_EQ(source.sections[0].points.size(), 3u);
    EXPECT_EQ(source.sections[1].points.size(), 4u);
    EXPECT_EQ(source.sections[0].toKey, "j");
    EXPECT_EQ(source.sections[1].fromKey, "j");
    // Both sections meet at the same point, node j.
    EXPECT_DOUBLE_EQ(source.sections[0].points.back().x, source.sections[1].points.front().x);
    // Node j is not counted as a city.
    EXPECT_EQ(source.cities.size(), 2u);
}

TEST(GeoSource, BadStatementsAreReportedWithTheirLine)
{
    const struct {
        const char* name;
        const char* text;
        const char* error;
    } cases[] = {
        {"UnknownNode", "road A1 x y\n", ":3: unknown node"},
        {"RoadEndsInTheField", "road A1 a 52.0,10.5\n", ":3: a road must end at a node"},
        {"BadCoordinate", "node j 52.0;10.0\n", ":3: bad coordinate"},
        {"NodeTwice", "node a 52.0,10.0\n", ":3: node \"a\" defined twice"},
        {"UnknownStatement", "river Rhein\n", ":3: unknown statement"},
    };
    for (const auto& c : cases) {
        MapBuild::GeoSource source;
        std::string text = std::string(Projection) + "city a \"A\" D 1 52.0,10.0\n" + c.text;
        EXPECT_FALSE(LoadText(source, c.name, text)) << c.name;
        EXPECT_NE(source.Error().find(c.error), std::string::npos) << c.name << ": " << source.Error();
    }
}

}  // namespace
