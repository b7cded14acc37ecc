// Tests of the road shields: sharp edges on whole pixels, a rim that parts them from their road,
// and numbers large and in full contrast.
#include <gtest/gtest.h>

#include <cairo.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <sys/stat.h>

#include "roadshields.h"

namespace {

struct Rgb {
    int r, g, b;
};

bool Near(const Rgb& a, const Rgb& b) { return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b) <= 12; }

// One long straight road with its shield in the middle, drawn at 1:1 over the road's colour.
class ShieldPicture {
public:
    ShieldPicture(const std::string& road, const Rgb& roadColour)
    {
        MapBuild::Section section;
        section.road = road;
        section.points = {MapBuild::Point{13.3, 100.0}, MapBuild::Point{613.3, 100.0}};
        this->source.sections.push_back(section);
        MapBuild::RoadShields shields(this->source);
        this->surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, Size, Size);
        cairo_t* cr = cairo_create(this->surface);
        cairo_set_source_rgb(cr, roadColour.r / 255.0, roadColour.g / 255.0, roadColour.b / 255.0);
        cairo_paint(cr);
        // Where the game draws them: centred on their place, on whole pixels.
        for (const MapBuild::RoadShields::Shield& shield : shields.Placed(1)) {
            MapBuild::RoadShields::DrawShield(cr, shield, std::round(shield.at.x - shield.width / 2.0),
                                              std::round(shield.at.y - MapBuild::RoadShields::Height / 2.0));
        }
        cairo_destroy(cr);
        cairo_surface_flush(this->surface);
    }
    ~ShieldPicture() { cairo_surface_destroy(this->surface); }

    Rgb At(int x, int y) const
    {
        const unsigned char* data = cairo_image_surface_get_data(this->surface);
        uint32_t p = reinterpret_cast<const uint32_t*>(data + y * cairo_image_surface_get_stride(this->surface))[x];
        return Rgb{static_cast<int>(p >> 16 & 0xff), static_cast<int>(p >> 8 & 0xff), static_cast<int>(p & 0xff)};
    }

    static constexpr int Size = 640;

private:
    MapBuild::GeoSource source;
    cairo_surface_t* surface = nullptr;
};

TEST(RoadShields, ShieldsHaveSharpRimsAndLargeNumbersInFullContrast)
{
    const struct {
        const char* road;
        Rgb roadColour, rim, border, fill, letters;
    } cases[] = {
        {"A 7", {0x1d, 0x5f, 0xa7}, {0x0a, 0x1e, 0x3c}, {255, 255, 255}, {0x1d, 0x5f, 0xa7}, {255, 255, 255}},
        {"B 96", {249, 202, 80}, {0, 0, 0}, {255, 209, 0}, {255, 209, 0}, {0, 0, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.road);
        ShieldPicture picture(c.road, c.roadColour);
        // The shield's left edge on the row through its middle: rim, border and fill each a
        // whole pixel of its own colour, not a blend with the road.
        const int y = 100;
        int x = 0;
        while (x < 320 && Near(picture.At(x, y), c.roadColour)) {
            ++x;
        }
        ASSERT_LT(x, 320) << "no shield on the road";
        EXPECT_TRUE(Near(picture.At(x, y), c.rim)) << "rim at x " << x;
        EXPECT_TRUE(Near(picture.At(x + 1, y), c.border)) << "border at x " << x + 1;
        EXPECT_TRUE(Near(picture.At(x + 2, y), c.fill)) << "fill at x " << x + 2;
        // The shield's box, found from the picture's far sides: its fill may be the road's colour.
        int right = ShieldPicture::Size - 1;
        while (right > x && Near(picture.At(right, y), c.roadColour)) {
            --right;
        }
        int top = 0, bottom = ShieldPicture::Size - 1;
        while (top < y && Near(picture.At(x + 1, top), c.roadColour)) {
            ++top;
        }
        while (bottom > y && Near(picture.At(x + 1, bottom), c.roadColour)) {
            --bottom;
        }
        EXPECT_GE(bottom - top + 1, 17) << "height of the shield";
        // The number, inside the border: rows that hold pixels fully in the letters' colour.
        int rows = 0;
        for (int row = top + 3; row <= bottom - 3; ++row) {
            bool lettered = false;
            for (int column = x + 3; column <= right - 3; ++column) {
                lettered = lettered || Near(picture.At(column, row), c.letters);
            }
            rows += lettered ? 1 : 0;
        }
        EXPECT_GE(rows, 9) << "height of the number";
    }
}

TEST(RoadShields, TheMapFolderGetsEveryShieldsPlaceAndItsPictureInACell)
{
    MapBuild::GeoSource source;
    for (const auto& road : {std::make_pair("A 7", 100.0), std::make_pair("B 96", 900.0)}) {
        MapBuild::Section section;
        section.road = road.first;
        section.points = {MapBuild::Point{0.0, road.second}, MapBuild::Point{2400.0, road.second}};
        source.sections.push_back(section);
    }
    MapBuild::RoadShields shields(source);
    const std::string folder = ::testing::TempDir() + "roadshields_folder";
    mkdir(folder.c_str(), 0755);
    std::string error;
    ASSERT_TRUE(shields.Write(folder, error)) << error;

    cairo_surface_t* picture = cairo_image_surface_create_from_png((folder + "/roadshields.png").c_str());
    ASSERT_EQ(cairo_surface_status(picture), CAIRO_STATUS_SUCCESS);
    const int width = cairo_image_surface_get_width(picture), height = cairo_image_surface_get_height(picture);
    const unsigned char* data = cairo_image_surface_get_data(picture);
    const int stride = cairo_image_surface_get_stride(picture);
    auto alpha = [&](int x, int y) { return reinterpret_cast<const uint32_t*>(data + y * stride)[x] >> 24; };

    std::ifstream places(folder + "/roadshields.tsv");
    std::string line;
    size_t lines = 0;
    while (std::getline(places, line)) {
        if (line.empty() || line[0] == '#') {
            continue;
        }
        SCOPED_TRACE(line);
        int scale = 0, left = 0, top = 0, w = 0, h = 0;
        double x = 0.0, y = 0.0;
        char road[32], kind[16];
        ASSERT_EQ(std::sscanf(line.c_str(), "%d\t%lf\t%lf\t%31[^\t]\t%15[^\t]\t%d\t%d\t%d\t%d", &scale, &x, &y, road,
                              kind, &left, &top, &w, &h),
                  9);
        EXPECT_EQ(std::string(kind), road[0] == 'A' ? "motorway" : "federal");
        EXPECT_EQ(h, MapBuild::RoadShields::Height);
        ASSERT_TRUE(left >= 0 && top >= 0 && left + w <= width && top + h <= height);
        // The cell holds the shield whole: opaque across its middle, transparent beside it.
        EXPECT_EQ(alpha(left, top + h / 2), 255u);
        EXPECT_EQ(alpha(left + w - 1, top + h / 2), 255u);
        if (left + w < width) {
            EXPECT_EQ(alpha(left + w, top + h / 2), 0u);
        }
        ++lines;
    }
    cairo_surface_destroy(picture);
    size_t placed = 0;
    for (int scale : MapBuild::RoadShields::Scales) {
        placed += shields.Placed(scale).size();
    }
    EXPECT_GE(placed, 2u);
    EXPECT_EQ(lines, placed);
}

}  // namespace
