// Reads the geometry source: a line-based text format (see data/map/germany.geo) whose
// statements continue on lines that start with a blank.
#include "geosource.h"

#include <cctype>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>

namespace MapBuild {

namespace {

// Pi serves both the degree conversion and the tan(π/4 + φ/2) term of the conic; the Earth radius
// puts the cone's radii in kilometres, which the projection's scale then turns into pixels.
constexpr double Pi = 3.14159265358979323846;
constexpr double EarthRadiusKm = 6371.0;

double Radians(double degrees) { return degrees * Pi / 180.0; }

// Pixel coordinates are kept to a tenth of a pixel, the precision written to every output, so
// that the road ends, the city rows and the images use the very same numbers.
double Tenth(double v) { return std::round(v * 10.0) / 10.0; }

// Accepts only text that strtod consumes completely and that is finite: "12.5" passes, while
// "12.5x", "", "inf" and "nan" fail. On failure `out` may already have been overwritten.
bool ParseDouble(const std::string& text, double& out)
{
    if (text.empty()) {
        return false;
    }
    char* end = nullptr;
    out = std::strtod(text.c_str(), &end);
    return end == text.c_str() + text.size() && std::isfinite(out);
}

// Splits a statement into tokens at blanks; "double quotes" keep blanks inside a token.
bool Tokenise(const std::string& text, std::vector<std::string>& tokens)
{
    // One pass over the statement. A quote starts a token that runs to the next quote, with no
    // escapes, so `""` gives an empty token. A quote in the middle of an unquoted token stays part
    // of it. Example: `city BT "Bad Tölz" D` gives four tokens.
    size_t i = 0;
    while (i < text.size()) {
        if (std::isspace(static_cast<unsigned char>(text[i]))) {
            ++i;
        } else if (text[i] == '"') {
            size_t end = text.find('"', i + 1);
            if (end == std::string::npos) {
                // An unclosed quote fails the whole statement; tokens pushed so far stay in the
                // vector, but Load stops at this failure.
                return false;
            }
            tokens.push_back(text.substr(i + 1, end - i - 1));
            i = end + 1;
        } else {
            size_t end = i;
            while (end < text.size() && !std::isspace(static_cast<unsigned char>(text[end]))) {
                ++end;
            }
            tokens.push_back(text.substr(i, end - i));
            i = end;
        }
    }
    return true;
}

}  // namespace

std::string RoadName(const std::string& shortName)
{
    // Counts the leading letters. "A7" has one letter, so it becomes "A 7", and "B96a" becomes "B
    // 96a". A name with no leading letter ("7") or with letters only ("Ring") comes back
    // unchanged.
    size_t letters = 0;
    while (letters < shortName.size() && std::isalpha(static_cast<unsigned char>(shortName[letters]))) {
        ++letters;
    }
    if (letters == 0 || letters == shortName.size()) {
        return shortName;
    }
    return shortName.substr(0, letters) + " " + shortName.substr(letters);
}

bool GeoSource::Load(const std::string& path)
{
    // Stored before anything can fail, so that every message from Fail starts with the path.
    this->file = path;
    std::ifstream in(path);
    if (!in) {
        this->error = path + ": cannot open";
        return false;
    }
    std::string line;
    std::string statement;
    int number = 0;
    int statementLine = 0;
    // Turns one gathered statement into tokens and hands it to Statement. A statement of blanks
    // only yields no tokens and is accepted, which is how empty and comment-only lines pass.
    auto flush = [&]() {
        if (statement.empty()) {
            return true;
        }
        std::vector<std::string> tokens;
        if (!Tokenise(statement, tokens)) {
            return this->Fail(statementLine, "unterminated quote");
        }
        statement.clear();
        return tokens.empty() || this->Statement(tokens, statementLine);
    };
    while (std::getline(in, line)) {
        ++number;
        // Everything from the first '#' on is dropped, even inside quotes, so names cannot contain
        // '#'.
        size_t hash = line.find('#');
        if (hash != std::string::npos) {
            line.erase(hash);
        }
        // A line starting with a blank or tab continues the statement. Any other line, an empty
        // one included, first closes the statement gathered so far.
        bool continues = !line.empty() && (line[0] == ' ' || line[0] == '\t');
        if (!continues) {
            if (!flush()) {
                return false;
            }
            // Errors are reported at the line where the statement began, even when the bad token
            // sits on a continuation line.
            statementLine = number;
        }
        // The blank keeps the last token of one line from running into the first token of the
        // next.
        statement += ' ';
        statement += line;
    }
    // The last statement has no following line to close it, so it is flushed here.
    if (!flush()) {
        return false;
    }
    // Checked only after the whole file, so cities and roads may appear in any order relative to
    // the end of the file.
    if (this->cities.empty() || this->sections.empty()) {
        this->error = path + ": no cities or no roads";
        return false;
    }
    return true;
}

bool GeoSource::Fail(int line, const std::string& message)
{
    this->error = this->file + ":" + std::to_string(line) + ": " + message;
    return false;
}

bool GeoSource::Coordinate(const std::string& token, Point& out, int line)
{
    size_t comma = token.find(',');
    LatLon p;
    // Splits the token at its first comma into latitude and longitude. Latitude stays within 89
    // degrees so that tan(π/4 + φ/2) in Project never reaches zero or infinity at a pole.
    if (comma == std::string::npos || !ParseDouble(token.substr(0, comma), p.lat) ||
        !ParseDouble(token.substr(comma + 1), p.lon) || std::fabs(p.lat) > 89.0 || std::fabs(p.lon) > 180.0) {
        return this->Fail(line, "bad coordinate \"" + token + "\" (expected lat,lon)");
    }
    // The range test comes first, so a malformed coordinate is reported as malformed even when it
    // appears before the projection line.
    if (!this->projected) {
        return this->Fail(line, "coordinate before the projection line");
    }
    out = this->Project(p);
    return true;
}

bool GeoSource::Projection(const std::vector<std::string>& tokens, int line)
{
    // A repeated key keeps its last value; keys other than the seven below are accepted and
    // ignored.
    std::map<std::string, double> values;
    for (size_t i = 1; i < tokens.size(); ++i) {
        size_t eq = tokens[i].find('=');
        double v = 0.0;
        if (eq == std::string::npos || !ParseDouble(tokens[i].substr(eq + 1), v)) {
            return this->Fail(line, "bad projection parameter \"" + tokens[i] + "\"");
        }
        values[tokens[i].substr(0, eq)] = v;
    }
    // There are no defaults: all seven parameters must be given.
    for (const char* key : {"lat0", "lon0", "lat1", "lat2", "scale", "x0", "y0"}) {
        if (!values.count(key)) {
            return this->Fail(line, std::string("projection needs ") + key);
        }
    }
    double phi1 = Radians(values["lat1"]);
    double phi2 = Radians(values["lat2"]);
    // Equal parallels make both logarithms below zero, so n would be 0/0. A zero scale would
    // collapse the map, and a negative one would mirror it.
    if (values["lat1"] == values["lat2"] || values["scale"] <= 0.0) {
        return this->Fail(line, "projection needs two different standard parallels and a positive scale");
    }
    auto t = [](double phi) { return std::tan(Pi / 4.0 + phi / 2.0); };
    // The cone constant. For parallels 48 and 54 degrees: ln(0.6691 / 0.5878) = 0.1296 and
    // ln(3.0777 / 2.6051) = 0.1667, so n is about 0.78.
    this->n = std::log(std::cos(phi1) / std::cos(phi2)) / std::log(t(phi2) / t(phi1));
    // f sizes the cone so that scale is true along both standard parallels.
    this->f = std::cos(phi1) * std::pow(t(phi1), this->n) / this->n;
    // rho0 is the cone radius at the origin latitude lat0. Project subtracts each point's offset
    // from it, so the point at lat0, lon0 lands exactly on x0, y0.
    this->rho0 = EarthRadiusKm * this->f / std::pow(t(Radians(values["lat0"])), this->n);
    this->lon0 = values["lon0"];
    this->scale = values["scale"];
    this->x0 = values["x0"];
    this->y0 = values["y0"];
    // Set only after every constant is valid; until then Coordinate refuses all points.
    this->projected = true;
    return true;
}

Point GeoSource::Project(const LatLon& p) const
{
    // rho shrinks towards the north for a positive n. theta turns each longitude about the cone's
    // apex by n times its distance from lon0.
    double rho = EarthRadiusKm * this->f / std::pow(std::tan(Pi / 4.0 + Radians(p.lat) / 2.0), this->n);
    double theta = this->n * Radians(p.lon - this->lon0);
    double x = rho * std::sin(theta);
    // This y grows northwards, so the pixel y below takes y0 minus it, because map pixels grow
    // downwards.
    double y = this->rho0 - rho * std::cos(theta);
    // Both values are rounded to a tenth, so two statements that give the same lat,lon produce
    // identical points.
    return Point{Tenth(this->x0 + this->scale * x), Tenth(this->y0 - this->scale * y)};
}

// A linear search; since Statement refuses duplicate keys, the first match is the only one.
const Point* GeoSource::NodeAt(const std::string& key) const
{
    for (const auto& node : this->nodes) {
        if (node.first == key) {
            return &node.second;
        }
    }
    return nullptr;
}

bool GeoSource::Statement(const std::vector<std::string>& tokens, int line)
{
    // The verb chooses the handler; Load only calls this with at least one token.
    const std::string& verb = tokens[0];
    if (verb == "projection") {
        return this->Projection(tokens, line);
    }
    if (verb == "city") {
        // city KEY "Name" COUNTRY PRIORITY LAT,LON [POPULATION]
        City city;
        double priority = 0.0;
        // The priority is parsed as a double and truncated below, so "2.7" becomes 2. An optional
        // seventh token must be a positive population.
        if ((tokens.size() != 6 && tokens.size() != 7) || !ParseDouble(tokens[4], priority) ||
            (tokens.size() == 7 && (!ParseDouble(tokens[6], city.population) || city.population <= 0.0))) {
            return this->Fail(line, "expected: city KEY \"Name\" COUNTRY PRIORITY LAT,LON [POPULATION]");
        }
        city.key = tokens[1];
        city.name = tokens[2];
        city.country = tokens[3];
        city.priority = static_cast<int>(priority);
        // Cities and plain nodes share one key space, so a city key may not reuse a node key, and
        // a node key may not reuse a city key.
        if (this->NodeAt(city.key)) {
            return this->Fail(line, "node \"" + city.key + "\" defined twice");
        }
        if (!this->Coordinate(tokens[5], city.pos, line)) {
            return false;
        }
        // The city's position also becomes a node, so roads can name the city's key as an end.
        this->nodes.emplace_back(city.key, city.pos);
        this->cities.push_back(city);
        return true;
    }
    if (verb == "node") {
        // node KEY LAT,LON: a junction that is no city
        Point p;
        if (tokens.size() != 3) {
            return this->Fail(line, "expected: node KEY LAT,LON");
        }
        if (this->NodeAt(tokens[1])) {
            return this->Fail(line, "node \"" + tokens[1] + "\" defined twice");
        }
        if (!this->Coordinate(tokens[2], p, line)) {
            return false;
        }
        this->nodes.emplace_back(tokens[1], p);
        return true;
    }
    if (verb == "road") {
        // road NAME KEY [LAT,LON ...] KEY ...: one section between each two consecutive keys
        if (tokens.size() < 4) {
            // Four tokens is the minimum: the verb, a name and two node keys.
            return this->Fail(line, "a road needs a name and at least two nodes");
        }
        Section section;
        section.road = RoadName(tokens[1]);
        // A token with a comma is a bend point of the open section. Any other token is a node key
        // that closes the open section and opens the next one. Example: `road A7 HH 53.4,10.0 HAN
        // KS` gives HH→HAN with one bend, then HAN→KS.
        for (size_t i = 2; i < tokens.size(); ++i) {
            const std::string& token = tokens[i];
            if (token.find(',') != std::string::npos) {
                Point p;
                // A bend point before the first node would have no section to belong to.
                if (section.points.empty()) {
                    return this->Fail(line, "a road must start at a node");
                }
                if (!this->Coordinate(token, p, line)) {
                    return false;
                }
                section.points.push_back(p);
                continue;
            }
            const Point* node = this->NodeAt(token);
            if (!node) {
                return this->Fail(line, "unknown node \"" + token + "\"");
            }
            section.points.push_back(*node);
            // The first node only opens a section; there is nothing to store yet.
            if (section.points.size() == 1) {
                section.fromKey = token;
                continue;
            }
            section.toKey = token;
            // The finished section is copied out. The working section restarts at the same node,
            // so consecutive sections share their end point exactly.
            this->sections.push_back(section);
            section.points.assign(1, *node);
            section.fromKey = token;
        }
        // After a final node exactly one point remains; a trailing bend point leaves two or more,
        // as in `road A7 HH 53.4,10.0`.
        if (section.points.size() != 1) {
            return this->Fail(line, "a road must end at a node");
        }
        return true;
    }
    if (verb == "area" || verb == "line") {
        // area KIND TAG LAT,LON ... (closed polygon); line KIND TAG LAT,LON ... (polyline)
        Shape shape;
        // Needs at least two points. Points are stored as given: area and line differ only in the
        // list they join.
        if (tokens.size() < 5) {
            return this->Fail(line, "expected: " + verb + " KIND TAG LAT,LON LAT,LON ...");
        }
        shape.kind = tokens[1];
        shape.tag = tokens[2];
        for (size_t i = 3; i < tokens.size(); ++i) {
            Point p;
            if (!this->Coordinate(tokens[i], p, line)) {
                return false;
            }
            shape.points.push_back(p);
        }
        (verb == "area" ? this->areas : this->lines).push_back(shape);
        return true;
    }
    // An unknown verb fails the load rather than being skipped.
    return this->Fail(line, "unknown statement \"" + verb + "\"");
}

}  // namespace MapBuild
