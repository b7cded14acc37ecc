// Tests of the real geography under the map: shore levels filled from the binned shoreline data
// (sea, land, lakes, islands in the sea and in lakes) and the refusal of missing data.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "atlasdata.h"
#include "geosource.h"
#include "tilerenderer.h"

namespace {

// The map's projection and a road far off every place the tests look at.
const char* const SourceText =
    "projection lat0=51.0 lon0=10.7 lat1=48.6667 lat2=53.6667 scale=8.0 x0=4513 y0=4395\n"
    "city west \"West\" F 5 45.50,3.00\n"
    "city east \"East\" F 5 45.50,3.20\n"
    "road A1 west east\n";

// The geography is loaded once for the whole suite into static members that every test shares, so
// no test may change them.
class AtlasDataTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        std::string path = ::testing::TempDir() + "atlasdata_projection.geo";
        // SourceText is written to the temp folder, because GeoSource loads from a path.
        std::ofstream(path) << SourceText;
        source = new MapBuild::GeoSource();
        ASSERT_TRUE(source->Load(path)) << source->Error();
        atlas = new MapBuild::AtlasData();
        std::string error;
        // The pixel box runs from -500 to 9700 on both axes, and the shoreline data is read from
        // the default locations.
        ASSERT_TRUE(atlas->Load(*source, MapBuild::PixelBox{-500.0, -500.0, 9700.0, 9700.0},
                                MapBuild::AtlasData::DefaultGshhgFolder, MapBuild::AtlasData::DefaultDcwFile, error))
            << error;
    }

    static void TearDownTestSuite()
    {
        // The objects are deleted in the reverse order of their creation.
        delete atlas;
        delete source;
    }

    static MapBuild::GeoSource* source;
    static MapBuild::AtlasData* atlas;
};

MapBuild::GeoSource* AtlasDataTest::source = nullptr;
MapBuild::AtlasData* AtlasDataTest::atlas = nullptr;

// A coordinate and whether the map must show water there.
struct Place {
    const char* name;
    double lat, lon;
    bool water;
};

TEST_F(AtlasDataTest, WaterAndLandLieWhereTheyAre)
{
    const Place places[] = {
        {"North Sea off the Frisian islands", 54.50, 7.00, true},
        {"Baltic Sea north of Fehmarn", 54.65, 11.60, true},
        {"Ijsselmeer", 52.80, 5.30, true},
        {"Müritz (a lake)", 53.43, 12.70, true},
        {"Chiemsee (a lake)", 47.885, 12.47, true},
        {"Herreninsel (an island in the Chiemsee)", 47.862, 12.398, false},
        {"Heligoland (an island in the sea)", 54.183, 7.885, false},
        {"Hesse, countryside", 51.10, 9.05, false},
        {"Ardennes in Belgium", 50.05, 5.05, false},
        {"Pomerania in Poland", 53.90, 16.50, false},
    };
    MapBuild::TileRenderer renderer(*source, *atlas);
    for (const Place& place : places) {
        // Projects the degrees to map pixels, the same coordinates that the renderer takes.
        MapBuild::Point p = source->ProjectDegrees(place.lat, place.lon);
        // At the finest scale, for the pixel at the place; water is drawn in one exact colour.
        std::vector<uint8_t> rgb = renderer.Render(1.0, p.x - 1.5, p.y - 1.5, 3, 3);
        // The middle pixel is row 1, column 1, at byte (1 * 3 + 1) * 3 = 12 of the RGB buffer.
        const uint8_t* centre = &rgb[(1 * 3 + 1) * 3];
        // Only exactly 168,205,234 counts as water; every other colour counts as land.
        bool water = centre[0] == 168 && centre[1] == 205 && centre[2] == 234;
        EXPECT_EQ(water, place.water) << place.name << ": " << int(centre[0]) << "," << int(centre[1]) << ","
                                      << int(centre[2]);
    }
}

TEST_F(AtlasDataTest, GermanyIsOneMainlandWithItsIslands)
{
    size_t largest = 0;
    // Finds the ring with the most points.
    for (const auto& ring : atlas->germany) {
        largest = std::max(largest, ring.size());
    }
    // More than 10 rings, the largest with over 2000 points: one large mainland ring and many
    // smaller island rings.
    EXPECT_GT(atlas->germany.size(), 10u);
    EXPECT_GT(largest, 2000u);
    EXPECT_FALSE(atlas->rivers.empty());
    EXPECT_FALSE(atlas->borders.empty());
}

// In each case exactly one of the two data paths is missing; the error must name that path (both
// missing names contain "no_") and mention setup-debian.sh.
TEST(AtlasData, MissingDataFailsWithTheFileAndThePackages)
{
    std::string path = ::testing::TempDir() + "atlasdata_missing.geo";
    std::ofstream(path) << SourceText;
    MapBuild::GeoSource source;
    ASSERT_TRUE(source.Load(path));
    const std::pair<std::string, std::string> cases[] = {
        {::testing::TempDir() + "no_gshhg", MapBuild::AtlasData::DefaultDcwFile},
        {MapBuild::AtlasData::DefaultGshhgFolder, ::testing::TempDir() + "no_dcw.nc"},
    };
    for (const auto& [gshhg, dcw] : cases) {
        MapBuild::AtlasData atlas;
        std::string error;
        EXPECT_FALSE(atlas.Load(source, MapBuild::PixelBox{0.0, 0.0, 100.0, 100.0}, gshhg, dcw, error));
        EXPECT_NE(error.find("no_"), std::string::npos) << error;
        EXPECT_NE(error.find("setup-debian.sh"), std::string::npos) << error;
    }
}

}  // namespace
