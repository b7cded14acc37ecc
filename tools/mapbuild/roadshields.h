// Road-number shields of the map ("A7" white on blue, "B96" black on yellow), placed once per
// scale that shows them. The game draws them over the tiles as it draws the city names, so that
// it can leave out a shield that the window's edge would cut or that would touch a name: the map
// folder gets their pictures ("roadshields.png", one cell per road number) and their places
// ("roadshields.tsv").
#pragma once

#include <map>
#include <string>
#include <vector>

#include "geosource.h"

typedef struct _cairo cairo_t;

namespace MapBuild {

class RoadShields {
public:
    struct Shield {
        Point at;  // map pixels
        std::string text;
        bool federal;
        double width;  // image pixels
    };
    static constexpr int Height = 17;  // image pixels, a whole number like every shield edge
    /// The scales (map pixels per image pixel) that show shields.
    static constexpr int Scales[] = {1, 2, 4};

    /// Places the shields for every scale that shows them.
    explicit RoadShields(const GeoSource& source);

    /// The shields of a scale, motorways first, each before those it pushed aside.
    const std::vector<Shield>& Placed(int scale) const;

    /// Draws a shield at 1:1 with its top-left corner at (x, y), both whole pixels.
    static void DrawShield(cairo_t* cr, const Shield& shield, double x, double y);

    /// Writes the pictures and the places into the map folder.
    bool Write(const std::string& folder, std::string& error) const;

private:
    std::vector<Shield> Place(double scale) const;

    const GeoSource& source;
    std::map<int, std::vector<Shield>> shields;
};

}  // namespace MapBuild
