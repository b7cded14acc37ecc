// GSHHG keeps its data in one-degree bins: each bin lists the pieces of shoreline (or river, or
// border) inside it, with points as 16-bit offsets from the bin's south-west corner. DCW keeps
// each country as rings of 16-bit values scaled into the country's extent, a fill value
// between two rings.
#include "atlasdata.h"

#include <netcdf.h>

#include <algorithm>
#include <cstdint>

namespace MapBuild {

const char* const AtlasData::DefaultGshhgFolder = "/usr/share/gmt-gshhg";
const char* const AtlasData::DefaultDcwFile = "/usr/share/gmt-dcw/dcw-gmt.nc";

// Grows the box so that it holds p. Each edge only moves outward, so the order in which points are
// added does not change the result.
void PixelBox::Add(const Point& p)
{
    this->left = std::min(this->left, p.x);
    this->top = std::min(this->top, p.y);
    this->right = std::max(this->right, p.x);
    this->bottom = std::max(this->bottom, p.y);
}

// Edges are closed: boxes that only touch still overlap, e.g. right = 10 against other.left = 10.
// Since Add keeps the smallest y in top, top <= bottom for any box that holds a point.
bool PixelBox::Overlaps(const PixelBox& other) const
{
    return this->right >= other.left && this->left <= other.right && this->bottom >= other.top &&
           this->top <= other.bottom;
}

namespace {

// Owns one netCDF file opened read-only. Its id is closed when the object goes out of scope.
class NetCdf {
public:
    ~NetCdf()
    {
        if (this->id >= 0) {
            nc_close(this->id);
        }
    }

    // The path is stored before the open is tried, so later Read and Attribute errors can name the
    // file. On failure the id is reset to -1, so the destructor closes nothing.
    bool Open(const std::string& path, std::string& error)
    {
        this->path = path;
        int status = nc_open(path.c_str(), NC_NOWRITE, &this->id);
        if (status != NC_NOERR) {
            this->id = -1;
            error = path + ": " + nc_strerror(status) + " (install the map's data packages: scripts/setup-debian.sh)";
            return false;
        }
        return true;
    }

    // Reads a whole one-dimensional variable of any integer type.
    bool Read(const char* name, std::vector<int>& out, std::string& error) const
    {
        int var = 0;
        int dims = 0;
        int dim = 0;
        size_t length = 0;
        // Each query runs only if every earlier one succeeded, so the first failing status is the
        // one reported. A variable with more than one dimension is turned into NC_EVARSIZE.
        int status = nc_inq_varid(this->id, name, &var);
        if (status == NC_NOERR) {
            status = nc_inq_varndims(this->id, var, &dims);
        }
        if (status == NC_NOERR && dims != 1) {
            status = NC_EVARSIZE;
        }
        if (status == NC_NOERR) {
            status = nc_inq_vardimid(this->id, var, &dim);
        }
        if (status == NC_NOERR) {
            status = nc_inq_dimlen(this->id, dim, &length);
        }
        if (status == NC_NOERR) {
            out.resize(length);
            // nc_get_var_int converts any integer type to int. An empty variable skips the call
            // and leaves out empty.
            status = length == 0 ? NC_NOERR : nc_get_var_int(this->id, var, out.data());
        }
        if (status != NC_NOERR) {
            error = this->path + ": variable " + name + ": " + nc_strerror(status);
            return false;
        }
        return true;
    }

    // Reads a numeric attribute of a named variable as a double, e.g. the min and scale of the DCW
    // coordinates.
    bool Attribute(const char* variable, const char* name, double& out, std::string& error) const
    {
        int var = 0;
        int status = nc_inq_varid(this->id, variable, &var);
        if (status == NC_NOERR) {
            status = nc_get_att_double(this->id, var, name, &out);
        }
        if (status != NC_NOERR) {
            error = this->path + ": " + variable + ":" + name + ": " + nc_strerror(status);
            return false;
        }
        return true;
    }

private:
    std::string path;
    // -1 means no file is open.
    int id = -1;
};

// The arrays every binned GSHHG file shares.
struct BinnedFile {
    NetCdf file;
    int binsPerRow = 0;
    double binDegrees = 0.0;
    // firstSegment and segments are indexed by bin, firstPoint by segment, and dx and dy by point.
    std::vector<int> firstSegment, segments, firstPoint, dx, dy;

    bool Load(const std::string& path, std::string& error)
    {
        std::vector<int> scalar;
        // The bin size is a one-element variable in minutes: 60 gives binDegrees 1.0. scalar is
        // reused below for the number of bins per row.
        if (!this->file.Open(path, error) || !this->file.Read("Bin_size_in_minutes", scalar, error) ||
            scalar.empty()) {
            return false;
        }
        this->binDegrees = scalar[0] / 60.0;
        if (!this->file.Read("N_bins_in_360_longitude_range", scalar, error) || scalar.empty() ||
            !this->file.Read("Id_of_first_segment_in_a_bin", this->firstSegment, error) ||
            !this->file.Read("N_segments_in_a_bin", this->segments, error) ||
            !this->file.Read("Id_of_first_point_in_a_segment", this->firstPoint, error) ||
            !this->file.Read("Relative_longitude_from_SW_corner_of_bin", this->dx, error) ||
            !this->file.Read("Relative_latitude_from_SW_corner_of_bin", this->dy, error)) {
            return false;
        }
        this->binsPerRow = scalar[0];
        // Only the arrays that must pair up are compared here. Segment and point indices are
        // checked where they are used.
        if (this->binDegrees <= 0.0 || this->binsPerRow <= 0 || this->firstSegment.size() != this->segments.size() ||
            this->dx.size() != this->dy.size()) {
            error = path + ": inconsistent bin arrays";
            return false;
        }
        return true;
    }

    // Bin b's south-west corner; bins run west to east from 0 degrees, rows from the north.
    void Corner(size_t b, double& west, double& south) const
    {
        // With 360 bins per row and 1-degree bins, b = 365 gives column 5 and row 1, so west 5 and
        // south 90 - 2 = 88. b = 200 gives west 200, folded to -160, and south 89.
        west = static_cast<double>(b % static_cast<size_t>(this->binsPerRow)) * this->binDegrees;
        if (west >= 180.0) {
            west -= 360.0;
        }
        south = 90.0 - static_cast<double>(b / static_cast<size_t>(this->binsPerRow) + 1) * this->binDegrees;
    }

    // Offsets are unsigned 16-bit fractions of the bin's width.
    double Fraction(int value) const { return (static_cast<uint16_t>(value) / 65535.0); }
};

// Position on the bin's edge, anticlockwise from the south-west corner: side 0 is the south
// edge, 1 the east, 2 the north, 3 the west.
double EdgePosition(int side, double u, double v)
{
    // Maps a point on a given side to a perimeter position from 0 to 4. For example, side 2 with u
    // = 0.25 gives 2.75, and side 3 with v = 0.5 gives 3.5.
    switch (side) {
    case 0:
        return u;
    case 1:
        return 1.0 + v;
    case 2:
        return 3.0 - u;
    default:
        return 4.0 - v;
    }
}

}  // namespace

// Reverses EdgePosition: t = 2.5 gives u = 0.5 and v = 1, which is projected at (bin.south + 1,
// bin.west + 0.5) degrees. It needs Load to have set source.
Point AtlasData::EdgePoint(const ShoreBin& bin, double t) const
{
    double u = 0.0, v = 0.0;
    if (t < 1.0) {
        u = t;
    } else if (t < 2.0) {
        u = 1.0;
        v = t - 1.0;
    } else if (t < 3.0) {
        u = 3.0 - t;
        v = 1.0;
    } else {
        v = 4.0 - t;
    }
    return this->source->ProjectDegrees(bin.south + v, bin.west + u);
}

bool AtlasData::Load(const GeoSource& source, const PixelBox& window, const std::string& gshhgFolder,
                     const std::string& dcwFile, std::string& error)
{
    // Only a pointer to source is kept, and EdgePoint uses it later, so source must outlive this
    // object.
    this->source = &source;
    // Projects a 5 x 5 grid of points across the bin and keeps their bounding box, so edges that
    // bend under the projection are still covered at those samples.
    auto binBox = [&source](double west, double south, double degrees) {
        PixelBox box;
        for (int i = 0; i <= 4; ++i) {
            for (int j = 0; j <= 4; ++j) {
                box.Add(source.ProjectDegrees(south + degrees * i / 4.0, west + degrees * j / 4.0));
            }
        }
        return box;
    };

    BinnedFile shore;
    std::vector<int> corners, segmentInfo;
    if (!shore.Load(gshhgFolder + "/binned_GSHHS_f.nc", error) ||
        !shore.file.Read("Embedded_node_levels_in_a_bin", corners, error) ||
        !shore.file.Read("Embedded_npts_levels_exit_entry_for_a_segment", segmentInfo, error)) {
        return false;
    }
    for (size_t b = 0; b < shore.firstSegment.size(); ++b) {
        ShoreBin bin;
        shore.Corner(b, bin.west, bin.south);
        bin.box = binBox(bin.west, bin.south, shore.binDegrees);
        // Bins whose projected box misses the window are dropped before any of their points are
        // read.
        if (!bin.box.Overlaps(window)) {
            continue;
        }
        for (int c = 0; c < 4; ++c) {
            // Four 3-bit corner levels, corner 0 in bits 9 to 11 and corner 3 in bits 0 to 2. For
            // example, 668 = 1<<9 | 2<<6 | 3<<3 | 4 gives the levels 1, 2, 3, 4.
            bin.cornerLevel[static_cast<size_t>(c)] = (corners[b] >> (9 - 3 * c)) & 7;
        }
        for (int s = shore.firstSegment[b]; s < shore.firstSegment[b] + shore.segments[b]; ++s) {
            if (s < 0 || static_cast<size_t>(s) >= segmentInfo.size()) {
                error = "binned_GSHHS_f.nc: segment index out of range";
                return false;
            }
            int info = segmentInfo[static_cast<size_t>(s)];
            ShoreSegment segment;
            // Bits 0 to 2 hold the exit side, 3 to 5 the entry side, 6 to 8 the level, and the
            // rest the point count. For example, 2699 gives count 5, level 2, entry 1 and exit 3.
            // The unsigned shift keeps the count from being sign-extended.
            segment.level = (info >> 6) & 7;
            int count = static_cast<int>(static_cast<unsigned>(info) >> 9);
            int entry = (info >> 3) & 7, exit = info & 7;
            size_t first = static_cast<size_t>(shore.firstPoint[static_cast<size_t>(s)]);
            // A segment needs at least two points. Its whole run of points must lie inside dx, and
            // therefore inside dy as well.
            if (first + static_cast<size_t>(count) > shore.dx.size() || count < 2) {
                error = "binned_GSHHS_f.nc: point index out of range";
                return false;
            }
            for (size_t p = first; p < first + static_cast<size_t>(count); ++p) {
                segment.points.push_back(source.ProjectDegrees(bin.south + shore.Fraction(shore.dy[p]) * shore.binDegrees,
                                                               bin.west + shore.Fraction(shore.dx[p]) * shore.binDegrees));
            }
            // Only sides 0 to 3 are bin edges. Other values leave entry and exit as ShoreSegment
            // starts them.
            if (entry < 4 && exit < 4) {
                segment.entry = EdgePosition(entry, shore.Fraction(shore.dx[first]), shore.Fraction(shore.dy[first]));
                size_t last = first + static_cast<size_t>(count) - 1;
                segment.exit = EdgePosition(exit, shore.Fraction(shore.dx[last]), shore.Fraction(shore.dy[last]));
            }
            bin.segments.push_back(std::move(segment));
        }
        this->bins.push_back(std::move(bin));
    }

    // Rivers and borders share the binned layout. Each file name is paired with the list its lines
    // go to.
    for (auto [name, lines] : {std::pair{"/binned_river_f.nc", &this->rivers}, std::pair{"/binned_border_f.nc", &this->borders}}) {
        BinnedFile file;
        std::vector<int> points, levels;
        if (!file.Load(gshhgFolder + name, error) || !file.file.Read("N_points_for_a_segment", points, error) ||
            !file.file.Read("Hierarchial_level_of_a_segment", levels, error)) {
            return false;
        }
        for (size_t b = 0; b < file.firstSegment.size(); ++b) {
            double west = 0.0, south = 0.0;
            file.Corner(b, west, south);
            // Empty bins are skipped before their box is projected.
            if (file.segments[b] == 0 || !binBox(west, south, file.binDegrees).Overlaps(window)) {
                continue;
            }
            for (int s = file.firstSegment[b]; s < file.firstSegment[b] + file.segments[b]; ++s) {
                // at() throws std::out_of_range on a bad segment index, instead of returning an
                // error.
                size_t first = static_cast<size_t>(file.firstPoint.at(static_cast<size_t>(s)));
                size_t count = static_cast<size_t>(points.at(static_cast<size_t>(s)));
                if (first + count > file.dx.size()) {
                    // name + 1 drops the leading slash from the file name.
                    error = std::string(name + 1) + ": point index out of range";
                    return false;
                }
                AtlasLine line;
                line.level = levels.at(static_cast<size_t>(s));
                for (size_t p = first; p < first + count; ++p) {
                    line.points.push_back(source.ProjectDegrees(south + file.Fraction(file.dy[p]) * file.binDegrees,
                                                                west + file.Fraction(file.dx[p]) * file.binDegrees));
                    // Each line keeps its own bounding box.
                    line.box.Add(line.points.back());
                }
                lines->push_back(std::move(line));
            }
        }
    }

    NetCdf dcw;
    std::vector<int> lon, lat;
    double lonMin = 0.0, lonScale = 0.0, latMin = 0.0, latScale = 0.0;
    // Only the DE_lon and DE_lat variables are read, so just that one outline is loaded.
    if (!dcw.Open(dcwFile, error) || !dcw.Read("DE_lon", lon, error) || !dcw.Read("DE_lat", lat, error) ||
        !dcw.Attribute("DE_lon", "min", lonMin, error) || !dcw.Attribute("DE_lon", "scale", lonScale, error) ||
        !dcw.Attribute("DE_lat", "min", latMin, error) || !dcw.Attribute("DE_lat", "scale", latScale, error)) {
        return false;
    }
    // The scales are divisors: a raw value of 5000 with scale 1000 lies 5 degrees past min.
    if (lon.size() != lat.size() || lonScale <= 0.0 || latScale <= 0.0) {
        error = dcwFile + ": inconsistent outline of Germany";
        return false;
    }
    for (size_t i = 0; i < lon.size(); ++i) {
        // A raw longitude of 65535 ends a ring and opens a new one. Two markers in a row leave an
        // empty ring.
        if (static_cast<uint16_t>(lon[i]) == 65535u) {
            this->germany.emplace_back();
            continue;
        }
        // Points that come before any marker start the first ring.
        if (this->germany.empty()) {
            this->germany.emplace_back();
        }
        this->germany.back().push_back(source.ProjectDegrees(latMin + static_cast<uint16_t>(lat[i]) / latScale,
                                                             lonMin + static_cast<uint16_t>(lon[i]) / lonScale));
    }
    return true;
}

}  // namespace MapBuild
