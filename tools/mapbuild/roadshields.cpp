// Shield placement: each long enough section offers its middle; motorways and long sections win,
// and shields keep clear of cities (whose labels the game draws) and of each other. The game
// leaves out what the window's edge or a city name would cover.
#include "roadshields.h"

#include <cairo.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "roundedrect.h"

namespace MapBuild {

namespace {

constexpr int AtlasWidth = 512;         // image pixels
constexpr double FontSize = 12.0;       // image pixels
constexpr double Padding = 10.0;        // image pixels beside the number, both sides together
constexpr double MinSection = 150.0;    // shortest section with a shield, image pixels
constexpr double Clearance = 60.0;      // between any two shields
constexpr double SameRoad = 320.0;      // between shields of one road
constexpr double CityClearance = 48.0;  // from a city mark and its label
const char* const Font = "DejaVu Sans";

struct Colour {
    double r, g, b;
};
// The blue of the motorway signs (#1D5FA7), as the motorways themselves are drawn.
constexpr Colour MotorwaySign{0x1d / 255.0, 0x5f / 255.0, 0xa7 / 255.0};
constexpr Colour MotorwayRim{0x0a / 255.0, 0x1e / 255.0, 0x3c / 255.0};
constexpr Colour FederalSign{1.0, 0.82, 0.0};
constexpr Colour FederalRim{0.0, 0.0, 0.0};
constexpr Colour Letters{1.0, 1.0, 1.0};

bool IsFederal(const std::string& road) { return road.compare(0, 2, "B ") == 0; }

// The point halfway along a polyline.
Point Middle(const std::vector<Point>& points, double length)
{
    double remaining = length / 2.0;
    for (size_t i = 1; i < points.size(); ++i) {
        double d = std::hypot(points[i].x - points[i - 1].x, points[i].y - points[i - 1].y);
        if (d >= remaining && d > 0.0) {
            double t = remaining / d;
            return Point{points[i - 1].x + (points[i].x - points[i - 1].x) * t,
                         points[i - 1].y + (points[i].y - points[i - 1].y) * t};
        }
        remaining -= d;
    }
    return points.back();
}

}  // namespace

RoadShields::RoadShields(const GeoSource& source) : source(source)
{
    for (int scale : Scales) {
        this->shields[scale] = this->Place(scale);
    }
}

std::vector<RoadShields::Shield> RoadShields::Place(double scale) const
{
    struct Candidate {
        Shield shield;
        double length;
    };
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_A8, 8, 8);
    cairo_t* cr = cairo_create(surface);
    cairo_select_font_face(cr, Font, CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
    cairo_set_font_size(cr, FontSize);
    std::vector<Candidate> candidates;
    for (const Section& section : this->source.sections) {
        double length = 0.0;
        for (size_t i = 1; i < section.points.size(); ++i) {
            length += std::hypot(section.points[i].x - section.points[i - 1].x,
                                 section.points[i].y - section.points[i - 1].y);
        }
        if (length / scale < MinSection) {
            continue;
        }
        std::string text;
        for (char c : section.road) {
            if (c != ' ') {
                text += c;
            }
        }
        cairo_text_extents_t extents;
        cairo_text_extents(cr, text.c_str(), &extents);
        candidates.push_back(Candidate{
            Shield{Middle(section.points, length), text, IsFederal(section.road), std::ceil(extents.x_advance) + Padding},
            length});
    }
    cairo_destroy(cr);
    cairo_surface_destroy(surface);

    std::stable_sort(candidates.begin(), candidates.end(), [](const Candidate& a, const Candidate& b) {
        if (a.shield.federal != b.shield.federal) {
            return !a.shield.federal;
        }
        return a.length > b.length;
    });
    std::vector<Shield> placed;
    for (const Candidate& candidate : candidates) {
        const Shield& s = candidate.shield;
        auto apart = [&s, scale](const Point& p, double minimum) {
            return std::hypot(p.x - s.at.x, p.y - s.at.y) / scale >= minimum;
        };
        bool free = std::all_of(placed.begin(), placed.end(), [&](const Shield& other) {
            return apart(other.at, other.text == s.text ? SameRoad : Clearance);
        });
        free = free && std::all_of(this->source.cities.begin(), this->source.cities.end(),
                                   [&](const City& city) { return apart(city.pos, CityClearance); });
        if (free) {
            placed.push_back(s);
        }
    }
    return placed;
}

const std::vector<RoadShields::Shield>& RoadShields::Placed(int scale) const
{
    static const std::vector<Shield> none;
    auto found = this->shields.find(scale);
    return found != this->shields.end() ? found->second : none;
}

void RoadShields::DrawShield(cairo_t* cr, const Shield& shield, double x, double y)
{
    cairo_select_font_face(cr, Font, CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
    cairo_set_font_size(cr, FontSize);
    // Numbers hinted to the pixel grid: solid strokes rather than a blur of half-covered pixels.
    cairo_font_options_t* options = cairo_font_options_create();
    cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
    cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_FULL);
    cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_ON);
    cairo_set_font_options(cr, options);
    cairo_font_options_destroy(options);
    const double w = shield.width, h = Height;
    // As on the signs: a motorway's number white on blue inside a white border, a federal
    // road's black on yellow inside a black rim. A dark rim parts the shield from its road,
    // which is drawn in the shield's blue.
    const Colour& rim = shield.federal ? FederalRim : MotorwayRim;
    const Colour& border = shield.federal ? FederalSign : Letters;
    const Colour& fill = shield.federal ? FederalSign : MotorwaySign;
    double inset = 0.0;
    for (const Colour* ring : {&rim, &border, &fill}) {
        AddRoundedRect(cr, x + inset, y + inset, w - 2.0 * inset, h - 2.0 * inset, 3.5 - inset);
        cairo_set_source_rgb(cr, ring->r, ring->g, ring->b);
        cairo_fill(cr);
        inset += 1.0;
    }
    cairo_text_extents_t extents;
    cairo_text_extents(cr, shield.text.c_str(), &extents);
    cairo_move_to(cr, std::round(x + (w - extents.x_advance) / 2.0), std::round(y + (h + extents.height) / 2.0));
    const Colour& text = shield.federal ? FederalRim : Letters;
    cairo_set_source_rgb(cr, text.r, text.g, text.b);
    cairo_show_text(cr, shield.text.c_str());
}

bool RoadShields::Write(const std::string& folder, std::string& error) const
{
    // One cell per road number, in rows across the picture, a transparent pixel between cells.
    struct Cell {
        int left, top;
    };
    std::map<std::pair<std::string, bool>, Cell> cells;
    std::vector<const Shield*> drawn;
    int left = 0, top = 0;
    for (int scale : Scales) {
        for (const Shield& shield : this->Placed(scale)) {
            const auto key = std::make_pair(shield.text, shield.federal);
            if (cells.count(key) != 0) {
                continue;
            }
            const int width = static_cast<int>(shield.width);
            if (left + width > AtlasWidth) {
                left = 0;
                top += Height + 1;
            }
            cells[key] = Cell{left, top};
            drawn.push_back(&shield);
            left += width + 1;
        }
    }
    // A power of two on both sides, as every texture of the game.
    int height = 32;
    while (height < top + Height) {
        height *= 2;
    }
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, AtlasWidth, height);
    cairo_t* cr = cairo_create(surface);
    for (const Shield* shield : drawn) {
        const Cell& cell = cells[std::make_pair(shield->text, shield->federal)];
        DrawShield(cr, *shield, cell.left, cell.top);
    }
    cairo_destroy(cr);
    const std::string picture = folder + "/roadshields.png";
    cairo_status_t status = cairo_surface_write_to_png(surface, picture.c_str());
    cairo_surface_destroy(surface);
    if (status != CAIRO_STATUS_SUCCESS) {
        error = picture + ": " + cairo_status_to_string(status);
        return false;
    }

    const std::string places = folder + "/roadshields.tsv";
    std::FILE* file = std::fopen(places.c_str(), "w");
    if (file == nullptr) {
        error = places + ": " + std::strerror(errno);
        return false;
    }
    std::fprintf(file, "# scale\tx\ty\troad\tkind\tleft\ttop\twidth\theight (map pixels, then the cell in %s)\n",
                 "roadshields.png");
    for (int scale : Scales) {
        for (const Shield& shield : this->Placed(scale)) {
            const Cell& cell = cells[std::make_pair(shield.text, shield.federal)];
            std::fprintf(file, "%d\t%.1f\t%.1f\t%s\t%s\t%d\t%d\t%d\t%d\n", scale, shield.at.x, shield.at.y,
                         shield.text.c_str(), shield.federal ? "federal" : "motorway", cell.left, cell.top,
                         static_cast<int>(shield.width), Height);
        }
    }
    const bool written = std::fclose(file) == 0;
    if (!written) {
        error = places + ": " + std::strerror(errno);
    }
    return written;
}

}  // namespace MapBuild
