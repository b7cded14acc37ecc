// The map's geometry source: cities, junctions, road sections and artwork, read from the
// readable text file under data/map/ and projected onto the map's pixel space.
#pragma once

#include <string>
#include <utility>
#include <vector>

namespace MapBuild {

/// A point in map pixels (x to the right, y downwards).
struct Point {
    double x = 0.0;
    double y = 0.0;
};

/// A city of the game: its row in the Cities table and its road node.
struct City {
    std::string key;
    std::string name;
    std::string country;
    int priority = 0;
    Point pos;
    /// Inhabitants in thousands; 0 when the source gives none.
    double population = 0.0;
};

/// One road section between two nodes (cities or junctions), with its bend points.
struct Section {
    std::string road;
    std::string fromKey;
    std::string toKey;
    std::vector<Point> points;
};

/// A polygon (sea, lake, land) or polyline (border, river) of the map's artwork.
struct Shape {
    std::string kind;
    std::string tag;
    std::vector<Point> points;
};

class GeoSource {
public:
    /// Reads and projects the geometry file; false with a message in Error() on bad input.
    bool Load(const std::string& path);
    const std::string& Error() const { return this->error; }
    /// A WGS84 position in map pixels; valid once the projection line has been read.
    Point ProjectDegrees(double lat, double lon) const { return this->Project(LatLon{lat, lon}); }

    std::vector<City> cities;
    std::vector<Section> sections;
    std::vector<Shape> areas;
    std::vector<Shape> lines;

private:
    struct LatLon {
        double lat = 0.0;
        double lon = 0.0;
    };

    bool Statement(const std::vector<std::string>& tokens, int line);
    bool Projection(const std::vector<std::string>& tokens, int line);
    bool Coordinate(const std::string& token, Point& out, int line);
    bool Fail(int line, const std::string& message);
    Point Project(const LatLon& p) const;
    const Point* NodeAt(const std::string& key) const;

    std::string file;
    std::string error;
    bool projected = false;
    // Lambert conformal conic on a sphere; the constants follow from the "projection" line.
    double n = 0.0, f = 0.0, rho0 = 0.0, lon0 = 0.0, scale = 0.0, x0 = 0.0, y0 = 0.0;
    std::vector<std::pair<std::string, Point>> nodes;
};

/// "A7" -> "A 7": the road's display name from its short form in the source.
std::string RoadName(const std::string& shortName);

}  // namespace MapBuild
