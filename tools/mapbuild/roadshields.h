// Road-number shields on the map images ("A7" white on blue, "B96" black on yellow), placed once
// per tile level so that shields that cross a tile edge are drawn alike in both tiles.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "geosource.h"

typedef struct _cairo cairo_t;

namespace MapBuild {

class RoadShields {
public:
    /// Places the shields for every scale (map pixels per image pixel) that shows them.
    explicit RoadShields(const GeoSource& source);

    /// Draws the shields of a scale that touch the map rectangle; `cr` draws in map pixels.
    void Draw(cairo_t* cr, double scale, double left, double top, double right, double bottom) const;

private:
    struct Shield {
        Point at;
        std::string text;
        bool federal;
        double width;  // image pixels
    };

    std::vector<Shield> Place(double scale) const;

    const GeoSource& source;
    std::map<int, std::vector<Shield>> shields;
};

}  // namespace MapBuild
