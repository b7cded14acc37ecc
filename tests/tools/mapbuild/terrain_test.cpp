// Tests of the relief shading: gentle slopes, with no blotch standing out of the land around it.
#include <gtest/gtest.h>

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>

#include "terrain.h"

namespace {

TEST(Terrain, HillShadingChangesGentlyFromPixelToPixelAtEveryScale)
{
    // Plain land with a mountain area over its left half.
    MapBuild::GeoSource source;
    MapBuild::Shape hills;
    hills.kind = "hills";
    hills.points = {{-100000, -100000}, {0, -100000}, {0, 100000}, {-100000, 100000}};
    source.areas.push_back(hills);
    MapBuild::Terrain terrain(source);
    const int size = 256;
    for (double scale : {1.0, 4.0, 16.0}) {
        SCOPED_TRACE(scale);
        cairo_surface_t* image = cairo_image_surface_create(CAIRO_FORMAT_RGB24, size, size);
        cairo_t* cr = cairo_create(image);
        cairo_set_source_rgb(cr, 0.969, 0.953, 0.882);
        cairo_paint(cr);
        cairo_destroy(cr);
        terrain.Shade(image, scale, -size * scale / 2.0, 0.0, 0xff0000ffu);
        const unsigned char* data = cairo_image_surface_get_data(image);
        const int stride = cairo_image_surface_get_stride(image);
        auto green = [&](int x, int y) {
            return static_cast<int>(reinterpret_cast<const uint32_t*>(data + y * stride)[x] >> 8 & 0xff);
        };
        // The steepest step between neighbours, and the darkest and brightest pixel.
        int step = 0, darkest = 255, brightest = 0;
        for (int y = 0; y + 1 < size; ++y) {
            for (int x = 0; x + 1 < size; ++x) {
                step = std::max({step, std::abs(green(x + 1, y) - green(x, y)), std::abs(green(x, y + 1) - green(x, y))});
                darkest = std::min(darkest, green(x, y));
                brightest = std::max(brightest, green(x, y));
            }
        }
        EXPECT_LE(step, 3);
        EXPECT_LE(brightest - darkest, 80);
        cairo_surface_destroy(image);
    }
}

}  // namespace
