// Town shapes from a few random harmonics of the angle (so the outline closes smoothly), lobes
// along the roads, and suburbs; every random choice comes from a hash of the city's key.
#include "settlements.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace MapBuild {

namespace {

constexpr double Pi = 3.14159265358979323846;
// Built-up radius in km per square root of thousands of inhabitants: Berlin some 20 km, a
// town of 50,000 some 2.4 km, suburbs included; the map has 8 pixels per km.
constexpr double KmPerRootThousand = 0.34;
constexpr double PixelsPerKm = 8.0;
constexpr int OutlinePoints = 96;
constexpr int SuburbPoints = 32;
constexpr int StreetPoints = 12;
constexpr int LinkPoints = 16;
// Neighbouring towns closer than this (map pixels, 40 km) get a country road between them.
constexpr double LinkReach = 320.0;
constexpr int MostLinks = 4;

// A small deterministic generator seeded from the city's key.
class Random {
public:
    explicit Random(const std::string& key)
    {
        for (char c : key) {
            this->state = (this->state ^ static_cast<unsigned char>(c)) * 1099511628211ull;
        }
    }
    /// Uniform in 0..1.
    double Next()
    {
        this->state = this->state * 6364136223846793005ull + 1442695040888963407ull;
        return static_cast<double>(this->state >> 11) / 9007199254740992.0;
    }
    double Between(double low, double high) { return low + (high - low) * this->Next(); }

private:
    uint64_t state = 14695981039346656037ull;
};

// A radius factor around 1 that wobbles with the angle: harmonics 2..7 with random phases.
struct Wobble {
    double amplitude[8] = {};
    double phase[8] = {};

    Wobble(Random& random, double strength)
    {
        for (int k = 2; k < 8; ++k) {
            this->amplitude[k] = strength * random.Between(0.4, 1.0) / std::pow(k, 0.8);
            this->phase[k] = random.Between(0.0, 2.0 * Pi);
        }
    }
    double At(double angle) const
    {
        double f = 1.0;
        for (int k = 2; k < 8; ++k) {
            f += this->amplitude[k] * std::cos(k * angle + this->phase[k]);
        }
        return f;
    }
};

double AngleBetween(double a, double b)
{
    double d = std::fmod(std::fabs(a - b), 2.0 * Pi);
    return d > Pi ? 2.0 * Pi - d : d;
}

// The directions in which the roads leave the city, seen from `reach` pixels out.
std::vector<double> RoadDirections(const GeoSource& source, const City& city, double reach)
{
    std::vector<double> directions;
    for (const Section& section : source.sections) {
        bool fromCity = section.fromKey == city.key;
        if (!fromCity && section.toKey != city.key) {
            continue;
        }
        const Point* far = nullptr;
        for (size_t i = 0; i < section.points.size(); ++i) {
            const Point& p = section.points[fromCity ? i : section.points.size() - 1 - i];
            far = &p;
            if (std::hypot(p.x - city.pos.x, p.y - city.pos.y) >= reach) {
                break;
            }
        }
        directions.push_back(std::atan2(far->y - city.pos.y, far->x - city.pos.x));
    }
    return directions;
}

// Outline radii around the centre: the wobble plus a lobe along every road.
std::vector<double> OutlineRadii(const Wobble& wobble, const std::vector<double>& roads, int count)
{
    std::vector<double> radii(count);
    for (int i = 0; i < count; ++i) {
        double angle = 2.0 * Pi * i / count;
        double r = wobble.At(angle);
        for (double road : roads) {
            double d = AngleBetween(angle, road) / 0.22;
            r += 0.55 * std::exp(-d * d);
        }
        radii[i] = std::max(0.3, r);
    }
    return radii;
}

std::vector<Point> Polar(const Point& centre, const std::vector<double>& radii, double scale)
{
    std::vector<Point> polygon(radii.size());
    for (size_t i = 0; i < radii.size(); ++i) {
        double angle = 2.0 * Pi * i / radii.size();
        polygon[i] = Point{centre.x + scale * radii[i] * std::cos(angle), centre.y + scale * radii[i] * std::sin(angle)};
    }
    return polygon;
}

// The outline's radius factor at an angle, interpolated between its samples.
double RadiusAt(const std::vector<double>& radii, double angle)
{
    double t = std::fmod(angle / (2.0 * Pi) + 1.0, 1.0) * radii.size();
    size_t i = static_cast<size_t>(t) % radii.size();
    double u = t - std::floor(t);
    return radii[i] + (radii[(i + 1) % radii.size()] - radii[i]) * u;
}

}  // namespace

double PolygonArea(const std::vector<Point>& polygon)
{
    double twice = 0.0;
    for (size_t i = 0; i < polygon.size(); ++i) {
        const Point& a = polygon[i];
        const Point& b = polygon[(i + 1) % polygon.size()];
        twice += a.x * b.y - b.x * a.y;
    }
    return std::fabs(twice) / 2.0;
}

double Settlements::Radius(double population, int priority)
{
    static const double byPriority[6] = {0.0, 1000.0, 400.0, 150.0, 80.0, 40.0};
    double inhabitants = population > 0.0 ? population : byPriority[std::clamp(priority, 1, 5)];
    return KmPerRootThousand * std::sqrt(inhabitants) * PixelsPerKm;
}

Settlements::Settlements(const GeoSource& source)
{
    for (const City& city : source.cities) {
        Random random(city.key);
        Settlement town;
        town.radius = Radius(city.population, city.priority);
        std::vector<double> roads = RoadDirections(source, city, 1.2 * town.radius);
        Wobble wobble(random, 0.32);
        std::vector<double> radii = OutlineRadii(wobble, roads, OutlinePoints);
        // Scaled so that the outline's area is that of the circle the population asks for.
        std::vector<Point> unit = Polar(Point{}, radii, 1.0);
        double scale = town.radius * std::sqrt(Pi / PolygonArea(unit));
        town.outlines.push_back(Polar(city.pos, radii, scale));

        // Suburbs: villages grown together with the town, most of them along its roads.
        int suburbs = town.radius < 12.0 ? 0 : 2 + static_cast<int>(random.Next() * 3.0);
        for (int s = 0; s < suburbs; ++s) {
            double angle = !roads.empty() && s % 2 == 0 ? roads[(s / 2) % roads.size()] + random.Between(-0.3, 0.3)
                                                         : random.Between(0.0, 2.0 * Pi);
            double distance = scale * RadiusAt(radii, angle) * random.Between(1.05, 1.35);
            Point centre{city.pos.x + distance * std::cos(angle), city.pos.y + distance * std::sin(angle)};
            Wobble shape(random, 0.25);
            std::vector<double> suburbRadii(SuburbPoints);
            for (int i = 0; i < SuburbPoints; ++i) {
                suburbRadii[i] = shape.At(2.0 * Pi * i / SuburbPoints);
            }
            town.outlines.push_back(Polar(centre, suburbRadii, town.radius * random.Between(0.12, 0.24)));
        }

        // Streets: one out along every road, more between them, and rings round the centre.
        std::vector<double> directions = roads;
        int wanted = std::clamp(static_cast<int>(std::lround(2.0 + std::sqrt(std::max(city.population, 10.0)) / 4.0)), 3, 8);
        while (static_cast<int>(directions.size()) < wanted) {
            directions.push_back(random.Between(0.0, 2.0 * Pi));
        }
        for (double direction : directions) {
            double bend = random.Between(-0.15, 0.15);
            double phase = random.Between(0.0, 2.0 * Pi);
            std::vector<Point> street;
            for (int i = 0; i <= StreetPoints; ++i) {
                double t = 0.05 + 0.95 * i / StreetPoints;
                double angle = direction + bend * std::sin(2.5 * Pi * t + phase);
                double r = t * scale * RadiusAt(radii, angle) * 0.98;
                street.push_back(Point{city.pos.x + r * std::cos(angle), city.pos.y + r * std::sin(angle)});
            }
            town.streets.push_back(street);
        }
        for (double ring : town.radius > 40.0 ? std::vector<double>{0.55} : std::vector<double>{}) {
            std::vector<double> ringRadii(radii);
            for (double& r : ringRadii) {
                r *= ring;
            }
            std::vector<Point> street = Polar(city.pos, ringRadii, scale);
            street.push_back(street.front());
            town.streets.push_back(street);
        }

        for (const std::vector<Point>& outline : town.outlines) {
            for (const Point& p : outline) {
                town.box.Add(p);
            }
        }
        this->settlements.push_back(town);
    }
    this->LinkNeighbours(source);
}

void Settlements::LinkNeighbours(const GeoSource& source)
{
    const std::vector<City>& cities = source.cities;
    auto distance = [&cities](size_t a, size_t b) {
        return std::hypot(cities[a].pos.x - cities[b].pos.x, cities[a].pos.y - cities[b].pos.y);
    };
    auto joined = [&source, &cities](size_t a, size_t b) {
        for (const Section& section : source.sections) {
            if ((section.fromKey == cities[a].key && section.toKey == cities[b].key) ||
                (section.fromKey == cities[b].key && section.toKey == cities[a].key)) {
                return true;
            }
        }
        return false;
    };
    std::vector<int> count(cities.size(), 0);
    for (size_t a = 0; a < cities.size(); ++a) {
        for (size_t b = a + 1; b < cities.size(); ++b) {
            double d = distance(a, b);
            if (d > LinkReach || count[a] >= MostLinks || count[b] >= MostLinks || joined(a, b)) {
                continue;
            }
            // A town on the way is reached by its own roads: link only relative neighbours.
            bool between = false;
            for (size_t c = 0; c < cities.size() && !between; ++c) {
                between = c != a && c != b && distance(a, c) < d && distance(b, c) < d;
            }
            if (between) {
                continue;
            }
            Random random(cities[a].key + "-" + cities[b].key);
            double sway = d * random.Between(-0.08, 0.08);
            double wobble = d * 0.015;
            double phase = random.Between(0.0, 2.0 * Pi);
            const Point& from = cities[a].pos;
            const Point& to = cities[b].pos;
            double nx = -(to.y - from.y) / d, ny = (to.x - from.x) / d;
            std::vector<Point> link;
            for (int i = 0; i <= LinkPoints; ++i) {
                double t = static_cast<double>(i) / LinkPoints;
                double side = sway * std::sin(Pi * t) + wobble * std::sin(3.0 * Pi * t + phase) * std::sin(Pi * t);
                link.push_back(Point{from.x + (to.x - from.x) * t + nx * side, from.y + (to.y - from.y) * t + ny * side});
            }
            this->links.push_back(link);
            ++count[a];
            ++count[b];
        }
    }
}

}  // namespace MapBuild
