// Tests of the map image pieces: the tile pyramid's shape, JPEG files and the completeness check.
#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

#include "imagecheck.h"
#include "jpegfile.h"
#include "tilerenderer.h"

namespace {

// Starting from 36 tiles per side, each level halves the count rounding up (9 gives 5); the
// squares add up to 1 + 4 + 9 + 25 + 81 + 324 + 1296 = 1740 tiles.
TEST(TileRenderer, LevelsHalveTheGridRoundingUp)
{
    const int tiles[MapBuild::TileRenderer::NumLevels] = {1, 2, 3, 5, 9, 18, 36};
    int total = 0;
    for (int level = 0; level < MapBuild::TileRenderer::NumLevels; ++level) {
        EXPECT_EQ(MapBuild::TileRenderer::TilesOnLevel(level), tiles[level]) << "level " << level;
        total += tiles[level] * tiles[level];
    }
    EXPECT_EQ(total, 1740);
}

TEST(JpegFile, WrittenTilesDecodeAsBaselineRgb)
{
    std::vector<uint8_t> rgb(256 * 256 * 3);
    for (size_t i = 0; i < rgb.size(); ++i) {
        // Byte values i * 7, which wrap around modulo 256.
        rgb[i] = static_cast<uint8_t>(i * 7);
    }
    std::string path = ::testing::TempDir() + "jpegfile_tile.jpg";
    std::string error;
    // Written at quality 88; Read then gives back the size and the number of colour components.
    ASSERT_TRUE(MapBuild::JpegFile::Write(path, rgb, 256, 256, 88, error)) << error;
    int width = 0, height = 0, components = 0;
    ASSERT_TRUE(MapBuild::JpegFile::Read(path, width, height, components, error)) << error;
    EXPECT_EQ(width, 256);
    EXPECT_EQ(height, 256);
    EXPECT_EQ(components, 3);
}

// A corrupt file must give false and a non-empty error without ending the process, and a missing
// file must give false as well.
TEST(JpegFile, MissingAndCorruptFilesFailWithoutEndingTheProgram)
{
    std::string corrupt = ::testing::TempDir() + "jpegfile_corrupt.jpg";
    std::ofstream(corrupt) << "\xff\xd8\xff\xe0 not a jpeg";
    int width = 0, height = 0, components = 0;
    std::string error;
    EXPECT_FALSE(MapBuild::JpegFile::Read(corrupt, width, height, components, error));
    EXPECT_FALSE(error.empty());
    EXPECT_FALSE(MapBuild::JpegFile::Read(::testing::TempDir() + "jpegfile_none.jpg", width, height, components, error));
}

TEST(ImageCheck, ReportsEveryMissingImage)
{
    MapBuild::ImageCheck check;
    // In a folder that does not exist, every expected image is missing, so each image checked is
    // reported as one problem.
    EXPECT_FALSE(check.Run(::testing::TempDir() + "no_such_map_folder"));
    // The tiles, the overview, the vehicle icon, and the road shields' picture and places.
    EXPECT_EQ(check.Checked(), 1740 + 4);
    EXPECT_EQ(check.Problems().size(), 1740u + 4u);
}

}  // namespace
