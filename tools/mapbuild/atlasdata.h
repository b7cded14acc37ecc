// The real geography under the map: coastlines, lakes, rivers and national borders from the
// GSHHG data set and Germany's outline from the DCW data set (both packaged by Debian, read
// through netCDF), cut to the map's window and projected onto its pixels.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "geosource.h"

namespace MapBuild {

/// A rectangle in map pixels.
struct PixelBox {
    double left = 1e300, top = 1e300, right = -1e300, bottom = -1e300;

    void Add(const Point& p);
    bool Overlaps(const PixelBox& other) const;
};

/// One piece of a shoreline inside a one-degree bin of the GSHHG data.
struct ShoreSegment {
    /// The shore's level: the side inside the polygon is of this level, the outside one less
    /// (1 land against sea, 2 lake in land, 3 island in a lake, 4 pond on such an island).
    int level = 0;
    /// Where the piece leaves and enters the bin, as positions on the bin's edge counted
    /// anticlockwise from the south-west corner (0..4, one per side); both -1 for a closed ring.
    double entry = -1.0, exit = -1.0;
    std::vector<Point> points;
};

/// A one-degree bin of shoreline data, with the levels at its corners.
struct ShoreBin {
    double west = 0.0, south = 0.0;
    /// Levels at the south-west, south-east, north-east and north-west corners.
    std::array<int, 4> cornerLevel{};
    std::vector<ShoreSegment> segments;
    PixelBox box;
};

/// A polyline of the river or border data; `level` is the data set's class of the line.
struct AtlasLine {
    int level = 0;
    std::vector<Point> points;
    PixelBox box;
};

class AtlasData {
public:
    /// The files of Debian's packages gmt-gshhg-full and gmt-dcw.
    static const char* const DefaultGshhgFolder;
    static const char* const DefaultDcwFile;

    /// Reads the shorelines, rivers and borders within `window` (map pixels) from the GSHHG
    /// folder and Germany's outline from the DCW file; false with a message on a missing or
    /// damaged file.
    bool Load(const GeoSource& source, const PixelBox& window, const std::string& gshhgFolder,
              const std::string& dcwFile, std::string& error);

    /// A point on the edge of a bin at the anticlockwise position `t` (0..4) from its
    /// south-west corner, in map pixels.
    Point EdgePoint(const ShoreBin& bin, double t) const;

    std::vector<ShoreBin> bins;
    std::vector<AtlasLine> rivers;
    std::vector<AtlasLine> borders;
    /// Germany's mainland and islands.
    std::vector<std::vector<Point>> germany;

private:
    const GeoSource* source = nullptr;
};

}  // namespace MapBuild
