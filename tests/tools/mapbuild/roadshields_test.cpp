// Tests of the road shields: sharp edges on whole pixels, a rim that parts them from their road,
// and numbers large and in full contrast.
#include <gtest/gtest.h>

#include <cairo.h>

#include <cstdint>
#include <cstdlib>
#include <string>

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
        shields.Draw(cr, 1.0, 0.0, 0.0, Size, Size);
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

}  // namespace
