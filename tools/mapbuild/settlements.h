// The built-up areas around the game's cities, the town streets inside them and the country
// roads between neighbouring towns, drawn as a road atlas draws them: an irregular outline whose
// area follows the population and that reaches out along the roads leaving the town, with a few
// suburbs beyond its edge. Generated, not surveyed: no data package has them.
#pragma once

#include <vector>

#include "atlasdata.h"
#include "geosource.h"

namespace MapBuild {

/// One city's built-up area, in map pixels.
struct Settlement {
    /// The town's outline first, then its suburbs'; closed polygons.
    std::vector<std::vector<Point>> outlines;
    /// Streets from the centre out along the roads and between them, and rings around the centre.
    std::vector<std::vector<Point>> streets;
    /// The radius of a circle with the area of the town's outline.
    double radius = 0.0;
    PixelBox box;
};

class Settlements {
public:
    /// Shapes every city's area; the shapes depend only on the source, so every tile and
    /// every build draws the same towns.
    explicit Settlements(const GeoSource& source);

    /// The radius in map pixels of a town with the given inhabitants (thousands): the area grows
    /// with the population. A city without a population is sized by its display priority.
    static double Radius(double population, int priority);

    const std::vector<Settlement>& All() const { return this->settlements; }
    /// Country roads between neighbouring towns that the road network does not link directly:
    /// the lesser roads into the towns at the closest levels.
    const std::vector<std::vector<Point>>& Links() const { return this->links; }

private:
    void LinkNeighbours(const GeoSource& source);

    std::vector<Settlement> settlements;
    std::vector<std::vector<Point>> links;
};

/// The area of a closed polygon (shoelace formula), always positive.
double PolygonArea(const std::vector<Point>& polygon);

}  // namespace MapBuild
