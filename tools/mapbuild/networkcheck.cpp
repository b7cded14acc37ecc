// Replays the road-network loader on the built files and checks the rules the game relies on:
// cities on road ends or junctions, no accidental merges, ids, reachability, the pixel range, the
// node limit and road distances against real ones.
#include "networkcheck.h"

#include <expat.h>

#include <algorithm>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
#include <iterator>
#include <limits>
#include <map>
#include <queue>
#include <set>
#include <sstream>

namespace MapBuild {

namespace {

// A 36 x 36 grid of 256-pixel cells spans 9216 pixels, which covers the 9000-pixel map.
constexpr int GridCells = 36;
constexpr int CellSize = 256;
// The square of 8: points nearer than 8 pixels count as one node.
constexpr double MergeDistanceSq = 64.0;
constexpr double MapExtent = 9000.0;
// The road distance in km between Berlin and Hamburg, used to turn pixels into kilometres.
constexpr double CalibrationKm = 284.0;
// How far road distances on the map may differ from the real ones: on median over all pairs,
// and for any one pair.
constexpr double MedianTolerance = 0.05;
constexpr double DistanceTolerance = 0.10;

// Real road distances in km between cities across the country (city centre to city centre on
// the usual fastest roads).
const RoadDistance RealDistances[] = {
    {"Berlin", "München", 585.0},
    {"Hamburg", "München", 776.0},
    {"Köln", "Frankfurt am Main", 190.0},
    {"Frankfurt am Main", "München", 392.0},
    {"Hamburg", "Köln", 425.0},
    {"Berlin", "Köln", 575.0},
    {"Stuttgart", "München", 232.0},
    {"Berlin", "Leipzig", 191.0},
    {"Berlin", "Dresden", 193.0},
    {"Hamburg", "Hannover", 151.0},
    {"Berlin", "Hannover", 286.0},
    {"Frankfurt am Main", "Stuttgart", 205.0},
    {"Köln", "Düsseldorf", 41.0},
    {"Dortmund", "Köln", 95.0},
    {"Hamburg", "Bremen", 122.0},
    {"Hannover", "Braunschweig", 65.0},
    {"Hannover", "Kassel", 165.0},
    {"Kassel", "Frankfurt am Main", 192.0},
    {"Nürnberg", "München", 170.0},
    {"Frankfurt am Main", "Nürnberg", 225.0},
    {"Leipzig", "Dresden", 115.0},
    {"Leipzig", "Nürnberg", 280.0},
    {"Berlin", "Rostock", 230.0},
    {"Hamburg", "Kiel", 96.0},
    {"Hamburg", "Lübeck", 67.0},
    {"Stuttgart", "Karlsruhe", 80.0},
    {"Mannheim", "Frankfurt am Main", 85.0},
    {"Stuttgart", "Ulm", 93.0},
    {"Würzburg", "Nürnberg", 110.0},
    {"Erfurt", "Dresden", 215.0},
    {"Köln", "Aachen", 70.0},
    {"Hannover", "Dortmund", 210.0},
    {"Magdeburg", "Berlin", 153.0},
    {"München", "Salzburg", 145.0},
    {"Freiburg im Breisgau", "Karlsruhe", 135.0},
    {"Bremen", "Osnabrück", 122.0},
};

const char* const CountryCodes[] = {"D", "NL", "B", "L", "F", "DK", "PL", "CZ", "A", "CH", "I"};

// Row-major cell index. Example: 600,300 gives 600/256 + (300/256) * 36 = 2 + 36 = 38. The map's
// far corner, 9000,9000, gives 35 + 35 * 36, still inside the grid.
int CellOf(double x, double y)
{
    return static_cast<int>(x) / CellSize + static_cast<int>(y) / CellSize * GridCells;
}

// The bounds are inclusive: 0 and 9000 both count as inside.
bool InsideMap(double x, double y) { return x >= 0.0 && y >= 0.0 && x <= MapExtent && y <= MapExtent; }

std::string Format(const char* format, ...) __attribute__((format(printf, 1, 2)));
std::string Format(const char* format, ...)
{
    // Longer output is cut to 511 characters.
    char text[512];
    va_list args;
    va_start(args, format);
    std::vsnprintf(text, sizeof text, format, args);
    va_end(args);
    return text;
}

// The road name as the loader makes it from an id: cut at '#', trimmed, '_' as blank.
std::string NameOfId(std::string id)
{
    // Example: "  A_7#2 " becomes "A 7". An id such as "#3", or one of blanks only, gives an empty
    // name.
    size_t hash = id.find('#');
    if (hash != std::string::npos) {
        id.erase(hash);
    }
    const char* blanks = " \t\n\r\f\v";
    size_t first = id.find_first_not_of(blanks);
    if (first == std::string::npos) {
        return std::string();
    }
    id = id.substr(first, id.find_last_not_of(blanks) - first + 1);
    for (char& c : id) {
        if (c == '_') {
            c = ' ';
        }
    }
    return id;
}

// Reads path data with the loader's rules; anything the loader would read differently from a
// plain SVG reader (implicit repeats, blanks as separators, unsupported commands) is refused.
bool ParsePathData(const std::string& d, std::vector<std::vector<std::pair<double, double>>>& out)
{
    // Only absolute M, L, C, H and V, relative l, c, h and v, and Z/z are accepted; relative m is
    // among the refused commands.
    static const std::string commands = "MLClcHhVvZz";
    std::vector<std::pair<double, double>> current;
    double x = 0.0, y = 0.0, startX = 0.0, startY = 0.0;
    size_t i = 0;
    bool first = true;
    auto finish = [&]() {
        if (current.size() >= 2) {
            out.push_back(current);
        }
        current.clear();
    };
    while (i < d.size()) {
        char command = d[i++];
        // The path must open with M. Any other character, a blank between commands included,
        // refuses the path.
        if (commands.find(command) == std::string::npos || (first && command != 'M')) {
            return false;
        }
        int count = 0;
        switch (command) {
        // Counts of numbers per command; a curve reads six, but only its end point is used.
        case 'M': case 'L': case 'l': count = 2; break;
        case 'H': case 'h': case 'V': case 'v': count = 1; break;
        case 'C': case 'c': count = 6; break;
        default: count = 0;
        }
        double numbers[6] = {};
        // After the first number, only a comma or a minus sign starting the next number may
        // separate numbers. "M10,20L30-40" passes; "M10,20 L30,40" is refused.
        for (int k = 0; k < count; ++k) {
            if (k > 0) {
                if (d[i] == ',') {
                    ++i;
                } else if (d[i] != '-') {
                    return false;
                }
            }
            const char* begin = d.c_str() + i;
            char* end = nullptr;
            numbers[k] = std::strtod(begin, &end);
            if (end == begin) {
                return false;
            }
            i += end - begin;
        }
        switch (command) {
        case 'M':
            // A later M closes the current subpath, and finish drops a subpath with fewer than two
            // points.
            if (!first) {
                finish();
            }
            x = startX = numbers[0];
            y = startY = numbers[1];
            break;
        case 'L': x = numbers[0]; y = numbers[1]; break;
        case 'l': x += numbers[0]; y += numbers[1]; break;
        case 'H': x = numbers[0]; break;
        case 'h': x += numbers[0]; break;
        case 'V': y = numbers[0]; break;
        case 'v': y += numbers[0]; break;
        // Control points are ignored; only the curve's end point becomes a vertex.
        case 'C': x = numbers[4]; y = numbers[5]; break;
        case 'c': x += numbers[4]; y += numbers[5]; break;
        // Z and z return to the subpath's start and add it as a point, which closes a ring.
        default: x = startX; y = startY;
        }
        // Each command adds exactly one point, repeats included.
        current.emplace_back(x, y);
        first = false;
    }
    finish();
    return true;
}

// Receives expat's element callbacks. skipDepth counts how deep the reader is inside groups other
// than ROADS; inRoads marks the ROADS group itself.
struct SvgReader {
    NetworkCheck* check = nullptr;
    std::vector<std::string> errors;
    int skipDepth = 0;
    bool inRoads = false;
    bool seenRoads = false;
    std::vector<std::pair<std::string, std::vector<std::pair<double, double>>>> pathLists, polyLists, lineLists;

    static const char* Attribute(const XML_Char** attributes, const char* name)
    {
        // Expat passes attributes as a null-terminated list of name-value pairs, hence the step of
        // 2.
        for (int i = 0; attributes[i]; i += 2) {
            if (std::strcmp(attributes[i], name) == 0) {
                return attributes[i + 1];
            }
        }
        return nullptr;
    }

    void Start(const char* element, const XML_Char** attributes)
    {
        const char* idText = Attribute(attributes, "id");
        std::string id = idText ? idText : "";
        if (std::strcmp(element, "g") == 0) {
            // Any group inside ROADS is recorded as an error.
            if (this->inRoads) {
                this->errors.push_back("a group nested inside ROADS ends the loader's reading early");
            } else if (this->skipDepth > 0) {
                ++this->skipDepth;
            } else if (id == "ROADS") {
                if (this->seenRoads) {
                    this->errors.push_back("a second ROADS group (the loader asserts)");
                }
                this->inRoads = true;
            } else {
                // Any other top-level group starts skipping, so everything in it is ignored.
                this->skipDepth = 1;
            }
            return;
        }
        // Elements outside ROADS, such as the root svg element, are ignored.
        if (!this->inRoads) {
            return;
        }
        if (std::strcmp(element, "path") == 0) {
            const char* d = Attribute(attributes, "d");
            std::vector<std::vector<std::pair<double, double>>> subpaths;
            // A path whose data is refused is recorded as an error, yet the subpaths parsed before
            // the refusal are still kept.
            if (!d || !ParsePathData(d, subpaths)) {
                this->errors.push_back("path \"" + id + "\": path data outside what the loader reads");
            }
            for (auto& points : subpaths) {
                this->pathLists.emplace_back(id, points);
            }
        } else if (std::strcmp(element, "polyline") == 0 || std::strcmp(element, "line") == 0) {
            this->errors.push_back("element \"" + std::string(element) + "\" (" + id +
                                   "): the build writes paths only");
        }
    }

    void End(const char* element)
    {
        if (std::strcmp(element, "g") != 0) {
            return;
        }
        // Closing ROADS marks it seen, so a later ROADS group triggers the "second ROADS group"
        // error.
        if (this->inRoads) {
            this->inRoads = false;
            this->seenRoads = true;
        } else if (this->skipDepth > 0) {
            --this->skipDepth;
        }
    }
};

}  // namespace

NetworkCheck::NetworkCheck() : roadDistances(std::begin(RealDistances), std::end(RealDistances)) {}

bool NetworkCheck::ReadRoadDistances(const std::string& path, std::vector<RoadDistance>& pairs, std::string& error)
{
    std::ifstream in(path);
    if (!in) {
        error = path + ": cannot be read";
        return false;
    }
    std::string line;
    for (int number = 1; std::getline(in, line); ++number) {
        // Cuts a comment; with no '#', min gives line.size(), and nothing is erased.
        line.erase(std::min(line.size(), line.find('#')));
        if (line.find_first_not_of(" \t\r") == std::string::npos) {
            continue;
        }
        RoadDistance pair;
        size_t tab1 = line.find('\t');
        size_t tab2 = tab1 == std::string::npos ? tab1 : line.find('\t', tab1 + 1);
        char* end = nullptr;
        if (tab2 != std::string::npos) {
            pair.from = line.substr(0, tab1);
            pair.to = line.substr(tab1 + 1, tab2 - tab1 - 1);
            pair.km = std::strtod(line.c_str() + tab2 + 1, &end);
        }
        // Needs two tabs, two non-empty names and a positive number; !(km > 0) also refuses NaN.
        // Text after the number is not checked, so "575 km" passes.
        if (tab2 == std::string::npos || pair.from.empty() || pair.to.empty() || end == line.c_str() + tab2 + 1 ||
            !(pair.km > 0.0)) {
            error = path + ":" + std::to_string(number) + ": expected FROM<tab>TO<tab>KM";
            return false;
        }
        pairs.push_back(pair);
    }
    return true;
}

void NetworkCheck::Problem(const std::string& text) { this->problems.push_back(text); }

bool NetworkCheck::ReadSvg(const std::string& path)
{
    // The whole file is read into memory and parsed in a single XML_Parse call marked final.
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        this->Problem(path + ": cannot open");
        return false;
    }
    std::stringstream text;
    text << in.rdbuf();
    std::string content = text.str();

    SvgReader reader;
    XML_Parser parser = XML_ParserCreate(nullptr);
    XML_SetUserData(parser, &reader);
    // Captureless lambdas convert to expat's function pointers; the user data leads them back to
    // this reader.
    XML_SetElementHandler(
        parser,
        [](void* data, const XML_Char* name, const XML_Char** attributes) {
            static_cast<SvgReader*>(data)->Start(name, attributes);
        },
        [](void* data, const XML_Char* name) { static_cast<SvgReader*>(data)->End(name); });
    bool parsed = XML_Parse(parser, content.data(), static_cast<int>(content.size()), 1) == XML_STATUS_OK;
    if (!parsed) {
        this->Problem(Format("%s:%lu: %s", path.c_str(), static_cast<unsigned long>(XML_GetCurrentLineNumber(parser)),
                             XML_ErrorString(XML_GetErrorCode(parser))));
    }
    XML_ParserFree(parser);
    // The reader's errors are reported even when the XML parse failed partway.
    for (const std::string& error : reader.errors) {
        this->Problem(path + ": " + error);
    }
    if (!reader.seenRoads) {
        this->Problem(path + ": no ROADS group");
    }
    // Each subpath becomes its own list, named as the loader names it; several lists may share a
    // name.
    for (auto& list : reader.pathLists) {
        this->lists.push_back(PointList{NameOfId(list.first), list.second});
    }
    return parsed && reader.errors.empty() && reader.seenRoads;
}

bool NetworkCheck::ReadCities(const std::string& path)
{
    std::ifstream in(path);
    if (!in) {
        this->Problem(path + ": cannot open");
        return false;
    }
    std::string line;
    std::getline(in, line);
    // The header must match exactly, including the tabs and the order of the columns.
    if (line != "Id\tName\tCountryCode\tPosX\tPosY\tDisplayPriority") {
        this->Problem(path + ": unexpected header \"" + line + "\"");
        return false;
    }
    int number = 1;
    while (std::getline(in, line)) {
        ++number;
        std::vector<std::string> fields;
        std::stringstream row(line);
        std::string field;
        while (std::getline(row, field, '\t')) {
            fields.push_back(field);
        }
        CityRow city;
        char* end[4] = {};
        if (fields.size() == 6) {
            city.id = static_cast<int>(std::strtol(fields[0].c_str(), &end[0], 10));
            city.x = std::strtod(fields[3].c_str(), &end[1]);
            city.y = std::strtod(fields[4].c_str(), &end[2]);
            city.priority = static_cast<int>(std::strtol(fields[5].c_str(), &end[3], 10));
        }
        // Each end pointer must land on the string's terminating zero, so trailing text such as
        // "12a" makes the row malformed and stops reading.
        if (fields.size() != 6 || *end[0] || *end[1] || *end[2] || *end[3] || fields[1].empty()) {
            this->Problem(Format("%s:%d: malformed row", path.c_str(), number));
            return false;
        }
        city.name = fields[1];
        city.country = fields[2];
        // Ids must run 1, 2, 3 in file order. A break is reported, but the row is still kept.
        if (city.id != static_cast<int>(this->cities.size()) + 1) {
            this->Problem(Format("%s:%d: city id %d breaks the sequence 1..N", path.c_str(), number, city.id));
        }
        bool knownCountry = false;
        for (const char* code : CountryCodes) {
            knownCountry = knownCountry || city.country == code;
        }
        if (!knownCountry) {
            this->Problem(city.name + ": unknown country code \"" + city.country + "\"");
        }
        if (city.priority < 1 || city.priority > 5) {
            this->Problem(city.name + Format(": display priority %d outside 1..5", city.priority));
        }
        this->cities.push_back(city);
    }
    // None, or more than 512 cities, stops here; the checks below run only for counts from 1 to
    // 512.
    if (this->cities.empty() || this->cities.size() > 512) {
        this->Problem(Format("%s: %zu cities; the map view takes 1..512", path.c_str(), this->cities.size()));
        return false;
    }
    std::set<std::string> names;
    for (const CityRow& city : this->cities) {
        if (!names.insert(city.name).second) {
            this->Problem(city.name + ": two cities with this name");
        }
    }
    // A listed country with exactly one city is reported; no cities, or two or more, pass.
    for (const char* code : CountryCodes) {
        int count = 0;
        for (const CityRow& city : this->cities) {
            count += city.country == code;
        }
        if (count == 1) {
            this->Problem(std::string("country ") + code + " has a single city");
        }
    }
    return true;
}

void NetworkCheck::CheckPoints()
{
    // Distinct positions per grid cell, each with the road that put it there.
    std::vector<std::vector<std::pair<std::pair<double, double>, std::string>>> cells(GridCells * GridCells);
    // A point is compared only with the stored points of its own 256-pixel cell, the same cells
    // BuildGraph merges in.
    for (const PointList& list : this->lists) {
        for (const auto& p : list.points) {
            if (!InsideMap(p.first, p.second)) {
                this->Problem(Format("%s: point %.1f,%.1f outside the map (0..9000)", list.name.c_str(), p.first,
                                     p.second));
                continue;
            }
            auto& cell = cells[CellOf(p.first, p.second)];
            bool known = false;
            for (const auto& other : cell) {
                double dx = other.first.first - p.first, dy = other.first.second - p.second;
                double dSq = dx * dx + dy * dy;
                // Exact repeats, such as two sections ending on the same node, are expected and
                // stored once. Near misses are problems. Example: 100.0,100.0 and 105.0,104.0 are
                // √41 ≈ 6.4 px apart, so they would merge.
                if (dSq == 0.0) {
                    known = true;
                } else if (dSq < MergeDistanceSq) {
                    this->Problem(Format("%s at %.1f,%.1f and %s at %.1f,%.1f are %.1f px apart and would merge",
                                         list.name.c_str(), p.first, p.second, other.second.c_str(),
                                         other.first.first, other.first.second, std::sqrt(dSq)));
                }
            }
            if (!known) {
                cell.emplace_back(p, list.name);
            }
        }
    }
    for (const CityRow& city : this->cities) {
        if (!InsideMap(city.x, city.y)) {
            this->Problem(Format("%s: position %.1f,%.1f outside the map", city.name.c_str(), city.x, city.y));
        }
    }
    // Roads cross without meeting unless the drawing puts a node there: a bend point that two
    // roads pass through would become a junction nobody meant.
    std::map<std::pair<double, double>, std::vector<const PointList*>> bends;
    // Only inner points of each list are collected; a list's two ends may be shared freely. Keys
    // are exact coordinates.
    for (const PointList& list : this->lists) {
        for (size_t i = 1; i + 1 < list.points.size(); ++i) {
            bends[list.points[i]].push_back(&list);
        }
    }
    for (const auto& bend : bends) {
        if (bend.second.size() > 1) {
            // Only the first two lists at a shared bend are named.
            this->Problem(Format("%s and %s share the bend point %.1f,%.1f, which would become a junction",
                                 bend.second[0]->name.c_str(), bend.second[1]->name.c_str(), bend.first.first,
                                 bend.first.second));
        }
    }
}

void NetworkCheck::BuildGraph()
{
    // Each point list becomes a path of nodes. A point within 8 px of a node in its cell joins
    // that node, unless the node is already on the current path; otherwise it starts a new node.
    this->grid.assign(GridCells * GridCells, {});
    auto newPath = [this](const std::string& name) {
        this->paths.push_back(Path{name, {}, 0.0});
        return static_cast<int>(this->paths.size()) - 1;
    };
    auto has = [](const std::vector<int>& v, int value) {
        for (int x : v) {
            if (x == value) {
                return true;
            }
        }
        return false;
    };
    for (const PointList& list : this->lists) {
        int current = newPath(list.name);
        int count = static_cast<int>(list.points.size());
        for (int j = 0; j < count; ++j) {
            double x = list.points[j].first, y = list.points[j].second;
            if (!InsideMap(x, y)) {
                continue;
            }
            std::vector<int>& cell = this->grid[CellOf(x, y)];
            int found = -1;
            for (int candidate : cell) {
                const Node& node = this->nodes[candidate];
                double dx = node.x - x, dy = node.y - y;
                // The `has` test keeps a path from merging with its own earlier nodes. A loop that
                // comes back near its start therefore creates a second node.
                if (dx * dx + dy * dy < MergeDistanceSq && !has(node.paths, current)) {
                    found = candidate;
                    break;
                }
            }
            // A node remembers whether it began as an inner point. An inner node is not yet a
            // junction.
            bool inner = j > 0 && j < count - 1;
            if (found < 0) {
                this->nodes.push_back(Node{x, y, inner, {current}});
                int index = static_cast<int>(this->nodes.size()) - 1;
                cell.push_back(index);
                this->paths[current].nodes.push_back(index);
                continue;
            }
            // An inner node reached by another road becomes a junction, and the road through it is
            // cut there. Example: path [a, b, c, d] cut at b keeps [a, b], and the tail path gets
            // [d, c, b], in reverse order. Length and Distances use only the sum and the ends, so
            // the order does not matter.
            if (this->nodes[found].interior) {
                // Split the road that runs through this point; the tail goes to a new path.
                int split = this->nodes[found].paths[0];
                int tail = newPath(this->paths[split].name);
                while (this->paths[split].nodes.back() != found) {
                    int moved = this->paths[split].nodes.back();
                    this->paths[split].nodes.pop_back();
                    this->paths[tail].nodes.push_back(moved);
                    std::vector<int>& movedPaths = this->nodes[moved].paths;
                    for (size_t k = 0; k < movedPaths.size(); ++k) {
                        if (movedPaths[k] == split) {
                            movedPaths.erase(movedPaths.begin() + k);
                            break;
                        }
                    }
                    movedPaths.push_back(tail);
                }
                this->paths[tail].nodes.push_back(found);
                this->nodes[found].interior = false;
                this->nodes[found].paths.push_back(tail);
            }
            // Whatever `found` was, the current path now runs through it.
            this->nodes[found].paths.push_back(current);
            this->paths[current].nodes.push_back(found);
            // At an inner point of the current list, the current path ends here and a new one
            // starts. Example: list p0 p1 p2 with p1 merged into a node gives the paths [p0, p1]
            // and [p1, p2], so every path ends at a junction or at a list end.
            if (inner) {
                current = newPath(list.name);
                this->nodes[found].paths.push_back(current);
                this->paths[current].nodes.push_back(found);
            }
        }
    }
    // Each path's length is the sum of its straight pieces in pixels; Distances uses it as the
    // weight between the path's two ends.
    for (Path& path : this->paths) {
        for (size_t k = 1; k < path.nodes.size(); ++k) {
            const Node& a = this->nodes[path.nodes[k - 1]];
            const Node& b = this->nodes[path.nodes[k]];
            path.length += std::hypot(b.x - a.x, b.y - a.y);
        }
    }
    // Node ids must fit in 16 bits, so 65536 or more nodes is a problem.
    if (this->nodes.size() >= 65536) {
        this->Problem(Format("%zu nodes; node ids hold at most 65535", this->nodes.size()));
    }
}

void NetworkCheck::BindCities()
{
    std::vector<int> owner(this->nodes.size(), -1);
    for (CityRow& city : this->cities) {
        if (!InsideMap(city.x, city.y)) {
            continue;
        }
        // best starts at 64, so only nodes nearer than 8 px in the city's own cell qualify, and
        // the nearest one wins.
        double best = MergeDistanceSq;
        for (int candidate : this->grid[CellOf(city.x, city.y)]) {
            double dx = this->nodes[candidate].x - city.x, dy = this->nodes[candidate].y - city.y;
            if (dx * dx + dy * dy < best) {
                best = dx * dx + dy * dy;
                city.node = candidate;
            }
        }
        if (city.node < 0) {
            this->Problem(city.name + ": no road node within 8 px in its grid cell");
            continue;
        }
        const Node& node = this->nodes[city.node];
        // 0.0025 is 0.05 squared: the node must lie within 0.05 px of the city, which allows for
        // tenth-of-a-pixel rounding and little more.
        if (best > 0.0025) {
            this->Problem(Format("%s: bound to the node at %.1f,%.1f, not exactly on its position",
                                 city.name.c_str(), node.x, node.y));
        }
        if (node.interior) {
            this->Problem(city.name + ": lies on an inner point of a road; routes cannot start or end there");
        }
        if (owner[city.node] >= 0) {
            this->Problem(city.name + ": shares its node with " + this->cities[owner[city.node]].name);
        }
        owner[city.node] = city.id - 1;
    }
}

std::vector<double> NetworkCheck::Distances(int fromNode) const
{
    // Dijkstra over road ends and junctions; equals the game's A* with its straight-line estimate.
    std::vector<double> distance(this->nodes.size(), std::numeric_limits<double>::infinity());
    using Item = std::pair<double, int>;
    // A min-queue of (distance, node) pairs, so the nearest open node comes out first.
    std::priority_queue<Item, std::vector<Item>, std::greater<Item>> open;
    distance[fromNode] = 0.0;
    open.emplace(0.0, fromNode);
    while (!open.empty()) {
        Item item = open.top();
        open.pop();
        // A node may be queued several times; entries older than its best distance are skipped.
        if (item.first > distance[item.second]) {
            continue;
        }
        for (int p : this->nodes[item.second].paths) {
            const Path& path = this->paths[p];
            // Each path links its first and last node. A path that starts and ends at the same
            // node yields no improvement.
            int other = path.nodes.front() == item.second ? path.nodes.back() : path.nodes.front();
            double d = item.first + path.length;
            if (d < distance[other]) {
                distance[other] = d;
                open.emplace(d, other);
            }
        }
    }
    return distance;
}

int NetworkCheck::CityNode(const std::string& name) const
{
    // The first city with this name; -1 when it is missing or was not bound to a node.
    for (const CityRow& city : this->cities) {
        if (city.name == name) {
            return city.node;
        }
    }
    return -1;
}

void NetworkCheck::CheckConnections()
{
    // Berlin anchors both the reachability test and the scale.
    int berlin = this->CityNode("Berlin");
    int hamburg = this->CityNode("Hamburg");
    if (berlin < 0 || hamburg < 0) {
        this->Problem("Berlin and Hamburg must both exist and lie on the road network");
        return;
    }
    std::vector<double> fromBerlin = this->Distances(berlin);
    for (const CityRow& city : this->cities) {
        // Cities without a node were already reported by BindCities and are skipped here.
        if (city.node >= 0 && std::isinf(fromBerlin[city.node])) {
            this->Problem(city.name + ": cannot be reached from Berlin");
        }
    }
    double calibration = fromBerlin[hamburg];
    if (std::isinf(calibration) || calibration <= 0.0) {
        return;
    }
    // Example: if Berlin to Hamburg takes 1000 px, each pixel is 0.284 km, and a 2000 px route
    // reads as 568 km.
    double kmPerPixel = CalibrationKm / calibration;
    this->report.push_back(Format("scale: Berlin-Hamburg %.1f px = 284 km, %.4f km per pixel", calibration,
                                  kmPerPixel));
    std::vector<double> deviations;
    // A network drawn straighter than the roads run shows as most pairs coming out short.
    int shorter = 0, longer = 0;
    // The deviations are relative to the real distance. Example: 620 km on the map against 585 km
    // real is +6 %, which passes on its own but still counts towards the median.
    for (const RoadDistance& pair : this->roadDistances) {
        const char* from = pair.from.c_str();
        const char* to = pair.to.c_str();
        int fromNode = this->CityNode(pair.from);
        int toNode = this->CityNode(pair.to);
        if (fromNode < 0 || toNode < 0) {
            this->Problem(Format("%s-%s: a city of this pair is missing", from, to));
            continue;
        }
        // One Dijkstra run per pair; only the distance to the pair's other city is used.
        double km = this->Distances(fromNode)[toNode] * kmPerPixel;
        double deviation = (km - pair.km) / pair.km;
        this->report.push_back(
            Format("%s-%s: %.0f km on the map, %.0f km real (%+.1f %%)", from, to, km, pair.km, deviation * 100.0));
        deviations.push_back(std::fabs(deviation));
        shorter += deviation < 0.0 ? 1 : 0;
        longer += deviation > 0.0 ? 1 : 0;
        if (std::fabs(deviation) > DistanceTolerance) {
            this->Problem(Format("%s-%s: %.0f km on the map is more than %.1f %% off the real %.0f km", from, to, km,
                                 DistanceTolerance * 100.0, pair.km));
        }
    }
    if (deviations.empty()) {
        return;
    }
    std::sort(deviations.begin(), deviations.end());
    const size_t middle = deviations.size() / 2;
    // The median of the absolute deviations; with an even count, the two middle values are
    // averaged. Example: 0.01, 0.02, 0.04 and 0.09 give 0.03.
    double median = deviations.size() % 2 == 1 ? deviations[middle] : (deviations[middle - 1] + deviations[middle]) / 2.0;
    double mean = 0.0;
    for (double d : deviations) {
        mean += d;
    }
    mean /= static_cast<double>(deviations.size());
    this->report.push_back(Format("road distances: %zu pairs, deviation median %.1f %%, mean %.1f %%, max %.1f %%; "
                                  "%d shorter on the map, %d longer",
                                  deviations.size(), median * 100.0, mean * 100.0, deviations.back() * 100.0, shorter,
                                  longer));
    if (median > MedianTolerance) {
        this->Problem(Format("road distances: the median deviation %.1f %% is more than %.1f %%", median * 100.0,
                             MedianTolerance * 100.0));
    }
}

bool NetworkCheck::Run(const std::string& svgPath, const std::string& citiesPath)
{
    // Both files are read even when the first fails, so problems in both get reported.
    bool svgRead = this->ReadSvg(svgPath);
    bool citiesRead = this->ReadCities(citiesPath);
    if (!svgRead || !citiesRead) {
        return false;
    }
    // The order matters: BuildGraph fills the grid and nodes that BindCities searches, and
    // BindCities sets the city nodes that CheckConnections starts from.
    this->CheckPoints();
    this->BuildGraph();
    this->BindCities();
    this->CheckConnections();
    this->report.push_back(Format("%zu cities, %zu road point lists, %zu nodes, %zu paths after splitting",
                                  this->cities.size(), this->lists.size(), this->nodes.size(), this->paths.size()));
    // Passing needs no problem at all, including those ReadSvg and ReadCities recorded without
    // stopping.
    return this->problems.empty();
}

}  // namespace MapBuild
