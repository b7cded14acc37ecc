// Draws the map with cairo: land, seas, islands and lakes, borders, rivers, roads by class and
// city marks; no names, because the game draws its own city labels over the tiles.
#include "tilerenderer.h"

#include <cairo.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdio>
#include <mutex>
#include <thread>

#include "jpegfile.h"
#include "roundedrect.h"

namespace MapBuild {

namespace {

enum Kind { Motorway, Federal };

struct Colour {
    double r, g, b;
};

constexpr Colour ForeignLand{0.898, 0.882, 0.839};
constexpr Colour HomeLand{0.969, 0.953, 0.882};
constexpr Colour Water{168 / 255.0, 205 / 255.0, 234 / 255.0};
// The water colour as cairo stores it in an RGB24 image; the terrain leaves these pixels alone.
constexpr uint32_t WaterPixel = 0xff000000u | 168u << 16 | 205u << 8 | 234u;
constexpr Colour Coast{0.478, 0.663, 0.831};
constexpr Colour RiverBlue{0.525, 0.714, 0.878};
constexpr Colour NationalBorder{0.604, 0.435, 0.659};
constexpr Colour NationalHalo{0.878, 0.808, 0.894};
constexpr Colour Urban{0.925, 0.835, 0.800};
constexpr Colour UrbanEdge{0.800, 0.650, 0.600};
constexpr Colour Street{1.0, 1.0, 1.0};
constexpr Colour StreetCasing{0.560, 0.500, 0.480};
// Motorways in the blue of the motorway signs (#1D5FA7), federal roads in amber.
constexpr Colour MotorwayFill{0x1d / 255.0, 0x5f / 255.0, 0xa7 / 255.0};
constexpr Colour MotorwayCasing{0x0e / 255.0, 0x30 / 255.0, 0x5a / 255.0};
constexpr Colour FederalFill{0.976, 0.792, 0.314};
constexpr Colour FederalCasing{0.694, 0.502, 0.137};
constexpr Colour CityRing{0.200, 0.200, 0.200};
constexpr Colour CityFill{1.0, 1.0, 1.0};
constexpr Colour CityCentre{0.706, 0.118, 0.118};

// Road numbers and the relief's soft slopes keep their edges and show no blocks at this
// quality with the colour at full resolution.
constexpr int JpegQuality = 92;

void SetColour(cairo_t* cr, const Colour& c) { cairo_set_source_rgb(cr, c.r, c.g, c.b); }

void AddPolyline(cairo_t* cr, const std::vector<Point>& points, bool closed)
{
    cairo_new_path(cr);
    for (size_t i = 0; i < points.size(); ++i) {
        (i == 0 ? cairo_move_to : cairo_line_to)(cr, points[i].x, points[i].y);
    }
    if (closed) {
        cairo_close_path(cr);
    }
}

// Adds the points to the path, leaving out those within `detail` map pixels of the last one
// drawn: the shoreline data has far more points than a coarse level can show.
void AddThinned(cairo_t* cr, const std::vector<Point>& points, double detail, bool start)
{
    const Point* last = nullptr;
    for (size_t i = 0; i < points.size(); ++i) {
        const Point& p = points[i];
        if (last != nullptr && i + 1 < points.size() && std::abs(p.x - last->x) < detail &&
            std::abs(p.y - last->y) < detail) {
            continue;
        }
        (last == nullptr && start ? cairo_move_to : cairo_line_to)(cr, p.x, p.y);
        last = &p;
    }
}

// Line widths in image pixels shrink slower than the map, so that roads stay readable when
// zoomed out; `scale` is map pixels per image pixel.
double Width(double base, double scale, double exponent, double minimum)
{
    return std::max(minimum, base * std::pow(scale, -exponent));
}

// The least important city priority that still gets a mark at a scale; it follows the game's
// label thresholds (all cities at 1:1, only priority 1 at 1:16).
int MarkedPriority(double scale)
{
    if (scale <= 2.0) {
        return 5;
    }
    if (scale <= 4.0) {
        return 4;
    }
    if (scale <= 8.0) {
        return 3;
    }
    return scale <= 16.0 ? 2 : 1;
}

}  // namespace

int TileRenderer::TilesOnLevel(int level)
{
    int tiles = GridPixels / TileSize;
    for (int l = NumLevels - 1; l > level; --l) {
        tiles = (tiles + 1) / 2;
    }
    return tiles;
}

TileRenderer::TileRenderer(const GeoSource& source, const AtlasData& atlas)
    : source(source), atlas(atlas), terrain(source), shields(source), settlements(source)
{
    for (const Section& section : source.sections) {
        PixelBox box;
        for (const Point& p : section.points) {
            box.Add(p);
        }
        this->features.push_back(
            Feature{&section.points, box, section.road.compare(0, 2, "B ") == 0 ? Federal : Motorway, section.road});
    }
}

void TileRenderer::AddShoreLevel(cairo_t* cr, int level, const PixelBox& view, double detail) const
{
    // Each piece of shore that crosses a bin is closed along the bin's edge, always turning
    // anticlockwise; the pieces then cut the bin into regions whose level changes by one at
    // every piece, so an even-odd fill gives the level's area once the count is set right at
    // one corner (by adding the whole bin once more where it is wrong there).
    constexpr double EdgeStep = 1.0 / 8.0;
    for (const ShoreBin& bin : this->atlas.bins) {
        if (!bin.box.Overlaps(view)) {
            continue;
        }
        bool inside = false;
        for (const ShoreSegment& segment : bin.segments) {
            if (segment.level != level) {
                continue;
            }
            cairo_new_sub_path(cr);
            AddThinned(cr, segment.points, detail, true);
            if (segment.entry >= 0.0) {
                double end = segment.entry <= segment.exit ? segment.entry + 4.0 : segment.entry;
                for (double t = (std::floor(segment.exit / EdgeStep) + 1.0) * EdgeStep; t < end; t += EdgeStep) {
                    Point p = this->atlas.EdgePoint(bin, std::fmod(t, 4.0));
                    cairo_line_to(cr, p.x, p.y);
                }
                // The closed region holds the south-west corner when its edge path passes it.
                inside ^= segment.entry <= segment.exit;
            }
            cairo_close_path(cr);
        }
        if (inside != (bin.cornerLevel[0] >= level)) {
            cairo_new_sub_path(cr);
            for (int k = 0; k < static_cast<int>(4.0 / EdgeStep); ++k) {
                Point p = this->atlas.EdgePoint(bin, k * EdgeStep);
                (k == 0 ? cairo_move_to : cairo_line_to)(cr, p.x, p.y);
            }
            cairo_close_path(cr);
        }
    }
}

void TileRenderer::DrawSettlements(cairo_t* cr, double scale, const PixelBox& view) const
{
    // A town smaller than a few image pixels is left to its city mark.
    constexpr double SmallestRadius = 1.5;
    // Streets only where a town is some kilometres across on the screen.
    constexpr double StreetScale = 2.0;
    // Country roads between the towns from the level where a tile is some 64 km across.
    constexpr double LinkScale = 2.0;
    double detail = 0.6 * scale;
    if (scale <= LinkScale) {
        for (int pass = 0; pass < 2; ++pass) {
            for (const std::vector<Point>& link : this->settlements.Links()) {
                AddPolyline(cr, link, false);
                SetColour(cr, pass == 0 ? StreetCasing : Street);
                cairo_set_line_width(cr, (pass == 0 ? 3.8 : 2.4) * std::sqrt(scale));
                cairo_stroke(cr);
            }
        }
    }
    for (const Settlement& town : this->settlements.All()) {
        if (town.radius / scale < SmallestRadius || !town.box.Overlaps(view)) {
            continue;
        }
        cairo_new_path(cr);
        for (const std::vector<Point>& outline : town.outlines) {
            cairo_new_sub_path(cr);
            AddThinned(cr, outline, detail, true);
            cairo_close_path(cr);
        }
        SetColour(cr, Urban);
        if (scale > 4.0) {
            cairo_fill(cr);
            continue;
        }
        cairo_fill_preserve(cr);
        SetColour(cr, UrbanEdge);
        cairo_set_line_width(cr, 0.8 * scale);
        cairo_stroke(cr);
        if (scale > StreetScale) {
            continue;
        }
        for (int pass = 0; pass < 2; ++pass) {
            for (const std::vector<Point>& street : town.streets) {
                AddPolyline(cr, street, false);
                SetColour(cr, pass == 0 ? StreetCasing : Street);
                cairo_set_line_width(cr, (pass == 0 ? 3.0 : 2.0) * std::sqrt(scale));
                cairo_stroke(cr);
            }
        }
    }
}

void TileRenderer::Draw(cairo_t* cr, double scale, double left, double top, int width, int height) const
{
    SetColour(cr, Water);
    cairo_paint(cr);
    cairo_scale(cr, 1.0 / scale, 1.0 / scale);
    cairo_translate(cr, -left, -top);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);

    double margin = 40.0 * scale;
    PixelBox view{left - margin, top - margin, left + width * scale + margin, top + height * scale + margin};
    auto visible = [&view](const PixelBox& b) { return b.Overlaps(view); };
    // Strokes take widths in image pixels.
    auto stroke = [cr, scale](const Colour& colour, double width) {
        SetColour(cr, colour);
        cairo_set_line_width(cr, width * scale);
        cairo_stroke(cr);
    };
    auto dashed = [cr, scale](bool on, double dash, double gap) {
        if (!on) {
            cairo_set_dash(cr, nullptr, 0, 0.0);
            return;
        }
        double pattern[2] = {dash * scale, gap * scale};
        cairo_set_dash(cr, pattern, 2, 0.0);
    };
    auto each = [this, &visible](int kind, auto&& draw) {
        for (const Feature& f : this->features) {
            if (f.kind == kind && visible(f.box)) {
                draw(f);
            }
        }
    };

    // Sea, land, lakes, islands in lakes and ponds on those, each level over the one before;
    // Germany in its own colour.
    double detail = 0.6 * scale;
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    for (int level = 1; level <= 4; ++level) {
        cairo_new_path(cr);
        this->AddShoreLevel(cr, level, view, detail);
        if (level % 2 == 0) {
            SetColour(cr, Water);
            cairo_fill(cr);
            continue;
        }
        SetColour(cr, ForeignLand);
        cairo_save(cr);
        cairo_fill_preserve(cr);
        cairo_clip(cr);
        cairo_new_path(cr);
        for (const std::vector<Point>& ring : this->atlas.germany) {
            cairo_new_sub_path(cr);
            AddThinned(cr, ring, detail, true);
            cairo_close_path(cr);
        }
        SetColour(cr, HomeLand);
        cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
        cairo_fill(cr);
        if (level == 1) {
            // Towns lie on the land of the sea's shore and under the lakes drawn next.
            this->DrawSettlements(cr, scale, view);
        }
        cairo_restore(cr);
    }
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    this->terrain.Shade(cairo_get_target(cr), scale, left, top, WaterPixel);

    double coast = Width(1.3, scale, 0.3, 0.5);
    for (const ShoreBin& bin : this->atlas.bins) {
        if (!bin.box.Overlaps(view)) {
            continue;
        }
        for (const ShoreSegment& segment : bin.segments) {
            cairo_new_path(cr);
            AddThinned(cr, segment.points, detail, true);
            stroke(Coast, coast);
        }
    }
    // Rivers by class: the big ones everywhere, the lesser ones as the map comes closer.
    // Class 0 outlines the rivers wide enough to have two banks; 8 and 9 are canals.
    int riverClasses = scale >= 32.0 ? 1 : scale >= 8.0 ? 2 : scale >= 2.0 ? 3 : 4;
    for (const AtlasLine& river : this->atlas.rivers) {
        bool canal = river.level == 8 || river.level == 9;
        bool shown = river.level <= riverClasses || (canal && scale <= 4.0);
        if (!shown || river.level > 9 || (river.level > 4 && !canal) || !river.box.Overlaps(view)) {
            continue;
        }
        cairo_new_path(cr);
        AddThinned(cr, river.points, detail, true);
        double width = river.level <= 1 ? Width(3.0, scale, 0.45, 0.8) : Width(2.0, scale, 0.45, 0.6);
        stroke(RiverBlue, width);
    }
    bool fineBorders = scale <= 8.0;
    for (const AtlasLine& border : this->atlas.borders) {
        if (border.level != 1 || !border.box.Overlaps(view)) {
            continue;
        }
        if (scale <= 16.0) {
            cairo_new_path(cr);
            AddThinned(cr, border.points, detail, true);
            stroke(NationalHalo, Width(7.0, scale, 0.4, 2.5));
        }
        cairo_new_path(cr);
        AddThinned(cr, border.points, detail, true);
        dashed(fineBorders, 9.0, 4.0);
        stroke(NationalBorder, Width(3.0, scale, 0.3, 1.0));
        dashed(false, 0, 0);
    }

    // Roads: casings first, then fills, so that junctions join cleanly; motorways on top. One
    // style at every level: the widths and the casing shrink smoothly with the scale.
    bool federal = scale <= 16.0;
    double federalWidth = Width(3.6, scale, 0.5, 0.8);
    double motorwayWidth = Width(5.0, scale, 0.5, 1.0);
    auto casing = [](double width) { return std::clamp(0.6 * (width - 1.0), 0.0, 2.0); };
    if (federal) {
        each(Federal, [&](const Feature& f) {
            AddPolyline(cr, *f.points, false);
            stroke(FederalCasing, federalWidth + casing(federalWidth));
        });
    }
    each(Motorway, [&](const Feature& f) {
        AddPolyline(cr, *f.points, false);
        stroke(MotorwayCasing, motorwayWidth + casing(motorwayWidth));
    });
    if (federal) {
        each(Federal, [&](const Feature& f) {
            AddPolyline(cr, *f.points, false);
            stroke(FederalFill, federalWidth);
        });
    }
    each(Motorway, [&](const Feature& f) {
        AddPolyline(cr, *f.points, false);
        stroke(MotorwayFill, motorwayWidth);
    });

    // City marks: a white disc with a dark ring, a red centre for the important ones.
    static const double markRadius[6] = {0.0, 8.0, 7.0, 6.0, 5.0, 4.5};
    int marked = MarkedPriority(scale);
    for (const City& city : this->source.cities) {
        if (city.priority > marked) {
            continue;
        }
        double radius = Width(markRadius[std::clamp(city.priority, 1, 5)], scale, 0.3, 1.8) * scale;
        cairo_new_path(cr);
        cairo_arc(cr, city.pos.x, city.pos.y, radius, 0.0, 2.0 * M_PI);
        SetColour(cr, CityFill);
        cairo_fill_preserve(cr);
        stroke(CityRing, Width(1.8, scale, 0.3, 0.6));
        if (city.priority <= 2) {
            cairo_new_path(cr);
            cairo_arc(cr, city.pos.x, city.pos.y, radius * 0.45, 0.0, 2.0 * M_PI);
            SetColour(cr, CityCentre);
            cairo_fill(cr);
        }
    }
}

namespace {

// Renders into a cairo image and hands the pixels out as packed RGB rows.
template <typename DrawFunction>
std::vector<uint8_t> RenderRgb(int width, int height, DrawFunction draw)
{
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height);
    cairo_t* cr = cairo_create(surface);
    draw(cr);
    cairo_destroy(cr);
    cairo_surface_flush(surface);
    const unsigned char* data = cairo_image_surface_get_data(surface);
    int stride = cairo_image_surface_get_stride(surface);
    std::vector<uint8_t> rgb(static_cast<size_t>(width) * height * 3);
    for (int y = 0; y < height; ++y) {
        const uint32_t* row = reinterpret_cast<const uint32_t*>(data + static_cast<size_t>(y) * stride);
        for (int x = 0; x < width; ++x) {
            uint8_t* out = &rgb[(static_cast<size_t>(y) * width + x) * 3];
            out[0] = static_cast<uint8_t>(row[x] >> 16);
            out[1] = static_cast<uint8_t>(row[x] >> 8);
            out[2] = static_cast<uint8_t>(row[x]);
        }
    }
    cairo_surface_destroy(surface);
    return rgb;
}

}  // namespace

std::vector<uint8_t> TileRenderer::Render(double scale, double left, double top, int width, int height) const
{
    return RenderRgb(width, height, [&](cairo_t* cr) { this->Draw(cr, scale, left, top, width, height); });
}

bool TileRenderer::RenderTile(const std::string& folder, int level, int x, int y, std::string& error) const
{
    double scale = std::ldexp(1.0, NumLevels - 1 - level);
    double span = TileSize * scale;
    std::vector<uint8_t> rgb = this->Render(scale, x * span, y * span, TileSize, TileSize);
    char name[64];
    std::snprintf(name, sizeof name, "/%d-%d-%d.jpg", level, x, y);
    return JpegFile::Write(folder + name, rgb, TileSize, TileSize, JpegQuality, error, true);
}

bool TileRenderer::RenderOverview(const std::string& folder, std::string& error) const
{
    double scale = static_cast<double>(GridPixels) / OverviewSize;
    std::vector<uint8_t> rgb = this->Render(scale, 0.0, 0.0, OverviewSize, OverviewSize);
    return JpegFile::Write(folder + "/1024x1024.jpg", rgb, OverviewSize, OverviewSize, JpegQuality, error, true);
}

bool TileRenderer::RenderCarIcon(const std::string& folder, std::string& error) const
{
    // The map draws the upper half (128 x 64) as the backdrop of a vehicle's registration,
    // which it writes centred in black: a number plate with the blue country strip.
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 128, 128);
    cairo_t* cr = cairo_create(surface);
    auto plate = [cr](double x, double y, double w, double h, double r) { AddRoundedRect(cr, x, y, w, h, r); };
    plate(4, 14, 120, 36, 6);
    cairo_set_source_rgba(cr, 0, 0, 0, 0.35);
    cairo_fill(cr);
    plate(2, 12, 120, 36, 6);
    cairo_set_source_rgb(cr, 0.97, 0.97, 0.95);
    cairo_fill_preserve(cr);
    cairo_set_source_rgb(cr, 0.1, 0.1, 0.1);
    cairo_set_line_width(cr, 2.5);
    cairo_stroke(cr);
    cairo_save(cr);
    plate(2, 12, 120, 36, 6);
    cairo_clip(cr);
    cairo_rectangle(cr, 2, 12, 13, 36);
    cairo_set_source_rgb(cr, 0.0, 0.2, 0.6);
    cairo_fill(cr);
    cairo_restore(cr);
    for (int i = 0; i < 12; ++i) {
        double angle = i * M_PI / 6.0;
        cairo_new_path(cr);
        cairo_arc(cr, 8.5 + 4.0 * std::cos(angle), 24.0 + 4.0 * std::sin(angle), 0.8, 0, 2 * M_PI);
        cairo_set_source_rgb(cr, 1.0, 0.85, 0.0);
        cairo_fill(cr);
    }
    cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
    cairo_set_font_size(cr, 10.0);
    cairo_set_source_rgb(cr, 1.0, 1.0, 1.0);
    cairo_move_to(cr, 4.5, 43.0);
    cairo_show_text(cr, "D");
    cairo_destroy(cr);
    std::string path = folder + "/mapcaricon.png";
    cairo_status_t status = cairo_surface_write_to_png(surface, path.c_str());
    cairo_surface_destroy(surface);
    if (status != CAIRO_STATUS_SUCCESS) {
        error = path + ": " + cairo_status_to_string(status);
        return false;
    }
    return true;
}

bool TileRenderer::RenderAll(const std::string& folder, int threads, std::string& error) const
{
    struct Job {
        int level, x, y;
    };
    std::vector<Job> jobs;
    jobs.push_back(Job{-1, 0, 0});
    for (int level = 0; level < NumLevels; ++level) {
        int tiles = TilesOnLevel(level);
        for (int y = 0; y < tiles; ++y) {
            for (int x = 0; x < tiles; ++x) {
                jobs.push_back(Job{level, x, y});
            }
        }
    }
    if (!this->RenderCarIcon(folder, error) || !this->shields.Write(folder, error)) {
        return false;
    }
    std::atomic<size_t> next{0};
    std::atomic<bool> failed{false};
    std::mutex errorLock;
    auto work = [&]() {
        std::string message;
        for (size_t i = next++; i < jobs.size() && !failed; i = next++) {
            const Job& job = jobs[i];
            bool ok = job.level < 0 ? this->RenderOverview(folder, message)
                                    : this->RenderTile(folder, job.level, job.x, job.y, message);
            if (!ok) {
                std::lock_guard<std::mutex> lock(errorLock);
                failed = true;
                error = message;
            }
        }
    };
    std::vector<std::thread> workers;
    for (int t = 1; t < std::max(1, threads); ++t) {
        workers.emplace_back(work);
    }
    work();
    for (std::thread& worker : workers) {
        worker.join();
    }
    return !failed;
}

}  // namespace MapBuild
