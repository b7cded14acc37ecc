// Shield placement: each long enough section offers its middle; motorways and long sections win,
// and shields keep clear of cities (whose labels the game draws) and of each other.
#include "roadshields.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>

#include "roundedrect.h"

namespace MapBuild {

namespace {

constexpr double Height = 15.0;         // image pixels
constexpr double FontSize = 10.5;       // image pixels
constexpr double MinSection = 150.0;    // shortest section with a shield, image pixels
constexpr double Clearance = 60.0;      // between any two shields
constexpr double SameRoad = 320.0;      // between shields of one road
constexpr double CityClearance = 48.0;  // from a city mark and its label
const char* const Font = "DejaVu Sans";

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
    for (int scale : {1, 2, 4}) {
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
            Shield{Middle(section.points, length), text, IsFederal(section.road), extents.x_advance + 8.0}, length});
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

void RoadShields::Draw(cairo_t* cr, double scale, double left, double top, double right, double bottom) const
{
    auto found = this->shields.find(static_cast<int>(scale));
    if (found == this->shields.end() || static_cast<double>(found->first) != scale) {
        return;
    }
    cairo_select_font_face(cr, Font, CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
    cairo_set_font_size(cr, FontSize * scale);
    for (const Shield& shield : found->second) {
        double w = shield.width * scale, h = Height * scale, r = 3.0 * scale;
        double x = shield.at.x - w / 2.0, y = shield.at.y - h / 2.0;
        if (x > right || x + w < left || y > bottom || y + h < top) {
            continue;
        }
        AddRoundedRect(cr, x, y, w, h, r);
        if (shield.federal) {
            cairo_set_source_rgb(cr, 0.98, 0.84, 0.24);
        } else {
            cairo_set_source_rgb(cr, 0.13, 0.33, 0.67);
        }
        cairo_fill_preserve(cr);
        cairo_set_line_width(cr, 1.2 * scale);
        if (shield.federal) {
            cairo_set_source_rgb(cr, 0.15, 0.15, 0.15);
        } else {
            cairo_set_source_rgb(cr, 1.0, 1.0, 1.0);
        }
        cairo_stroke(cr);
        cairo_text_extents_t extents;
        cairo_text_extents(cr, shield.text.c_str(), &extents);
        cairo_move_to(cr, shield.at.x - extents.x_advance / 2.0, shield.at.y + extents.height / 2.0);
        if (shield.federal) {
            cairo_set_source_rgb(cr, 0.0, 0.0, 0.0);
        } else {
            cairo_set_source_rgb(cr, 1.0, 1.0, 1.0);
        }
        cairo_show_text(cr, shield.text.c_str());
    }
}

}  // namespace MapBuild
