// Checks the built road network the way the game's loader will read it: the drawing is parsed
// with the loader's rules, its node merging is replayed, and the cities are bound to nodes.
#pragma once

#include <string>
#include <vector>

namespace MapBuild {

/// A real road distance that the map's distances are compared with.
struct RoadDistance {
    std::string from;
    std::string to;
    double km;
};

class NetworkCheck {
public:
    /// Checks against some thirty city pairs across the country unless other pairs are set.
    NetworkCheck();
    void SetRoadDistances(const std::vector<RoadDistance>& pairs) { this->roadDistances = pairs; }
    /// Reads pairs from a table of lines "FROM<tab>TO<tab>KM" ('#' starts a comment); false
    /// with a message naming the line on bad input.
    static bool ReadRoadDistances(const std::string& path, std::vector<RoadDistance>& pairs, std::string& error);

    /// Runs every check on "map/map.svg" and the city table; false when any failed.
    /// Problems go to Problems(), the measured figures to Report().
    bool Run(const std::string& svgPath, const std::string& citiesPath);

    const std::vector<std::string>& Problems() const { return this->problems; }
    const std::vector<std::string>& Report() const { return this->report; }

private:
    struct PointList {
        std::string name;
        std::vector<std::pair<double, double>> points;
    };
    struct CityRow {
        int id = 0;
        std::string name;
        std::string country;
        double x = 0.0;
        double y = 0.0;
        int priority = 0;
        int node = -1;
    };
    struct Node {
        double x = 0.0;
        double y = 0.0;
        bool interior = false;
        std::vector<int> paths;
    };
    struct Path {
        std::string name;
        std::vector<int> nodes;
        double length = 0.0;
    };

    bool ReadSvg(const std::string& path);
    bool ReadCities(const std::string& path);
    void CheckPoints();
    void BuildGraph();
    void BindCities();
    void CheckConnections();
    std::vector<double> Distances(int fromNode) const;
    int CityNode(const std::string& name) const;
    void Problem(const std::string& text);

    std::vector<RoadDistance> roadDistances;
    std::vector<PointList> lists;
    std::vector<CityRow> cities;
    std::vector<Node> nodes;
    std::vector<Path> paths;
    std::vector<std::vector<int>> grid;
    std::vector<std::string> problems;
    std::vector<std::string> report;
};

}  // namespace MapBuild
