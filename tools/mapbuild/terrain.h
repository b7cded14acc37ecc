// The land's texture on the map images: relief shading from smooth noise, stronger in the
// mountain areas of the geometry source ("area hills"), which are also tinted. No forests:
// no data package on the build machine has land cover to draw them from.
#pragma once

#include <cstdint>
#include <vector>

#include "geosource.h"

typedef struct _cairo_surface cairo_surface_t;

namespace MapBuild {

class Terrain {
public:
    explicit Terrain(const GeoSource& source);

    /// Shades an RGB24 image that shows the map at `scale` map pixels per image pixel with its
    /// top-left corner at map pixel (left, top). The result depends only on map position, so
    /// neighbouring tiles and the levels of the pyramid match.
    /// Pixels of the colour `water` (0xffRRGGBB) are left as they are.
    void Shade(cairo_surface_t* image, double scale, double left, double top, uint32_t water) const;

private:
    std::vector<const std::vector<Point>*> hills;
};

}  // namespace MapBuild
