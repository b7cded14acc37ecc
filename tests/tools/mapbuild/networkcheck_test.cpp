// Tests of the road-network validator: it must report exactly what would break the game's loader.
#include <gtest/gtest.h>

#include <fstream>
#include <ostream>
#include <string>

#include "networkcheck.h"

namespace {

// Road A_24 runs from Berlin (100,100) through an inner point at 350,100 to Hamburg (600,100).
const char* const BaseRoads = "<path id=\"A_24#1\" d=\"M100,100L350,100L600,100\"/>\n";
// City rows give the name, country code, x, y and display priority; NetworkFiles adds the ids.
const char* const BaseCities = "Berlin\tD\t100\t100\t1\nHamburg\tD\t600\t100\t1\n";

// Writes a drawing with the given ROADS content and a city table (rows without ids).
struct NetworkFiles {
    std::string svg;
    std::string cities;

    // Writes the SVG with an ART group and one ROADS group holding the given roads, and the city
    // table with its header; each line of the rows gets the next id, starting at 1.
    NetworkFiles(const std::string& name, const std::string& roads, const std::string& rows)
    {
        std::string base = ::testing::TempDir() + "networkcheck_" + name;
        this->svg = base + ".svg";
        this->cities = base + ".tsv";
        std::ofstream(this->svg) << "<?xml version=\"1.0\"?>\n<svg xmlns=\"http://www.w3.org/2000/svg\">\n"
                                 << "<g id=\"ART\"><path id=\"coast\" d=\"M0,0L5,5\"/></g>\n"
                                 << "<g id=\"ROADS\">\n" << roads << "</g>\n</svg>\n";
        std::ofstream table(this->cities);
        table << "Id\tName\tCountryCode\tPosX\tPosY\tDisplayPriority\n";
        int id = 0;
        size_t start = 0;
        while (start < rows.size()) {
            size_t end = rows.find('\n', start);
            table << ++id << '\t' << rows.substr(start, end - start) << '\n';
            start = end + 1;
        }
    }
};

// True if any problem contains the text anywhere within it.
bool HasProblem(const MapBuild::NetworkCheck& check, const std::string& text)
{
    for (const std::string& problem : check.Problems()) {
        if (problem.find(text) != std::string::npos) {
            return true;
        }
    }
    return false;
}

struct NetworkCase {
    const char* name;
    std::string roads;
    std::string cities;
    const char* problem;  // a part of the expected problem; empty when the network is sound
};

// Makes gtest print a case by its name.
void PrintTo(const NetworkCase& c, std::ostream* out) { *out << c.name; }

class NetworkCheckCases : public ::testing::TestWithParam<NetworkCase> {};

TEST_P(NetworkCheckCases, ReportsWhatBreaksTheLoader)
{
    const NetworkCase& c = GetParam();
    NetworkFiles files(c.name, c.roads, c.cities);
    MapBuild::NetworkCheck check;
    // No real road distances are given, so in these cases no pairs are compared.
    check.SetRoadDistances({});
    bool passed = check.Run(files.svg, files.cities);
    // An empty expected problem means the network must pass with no problems at all.
    if (*c.problem == '\0') {
        EXPECT_TRUE(passed);
        EXPECT_TRUE(check.Problems().empty()) << check.Problems().front();
    } else {
        EXPECT_FALSE(passed);
        EXPECT_TRUE(HasProblem(check, c.problem)) << "expected a problem with: " << c.problem;
    }
}

const std::string Base = BaseRoads;
const std::string Cities = BaseCities;

// The cases pin the thresholds: inner points 7.9 px apart would merge, 8 px apart stay separate,
// and points at x 511 and 513 stay separate although only 2 px apart. A city on A_24's inner point
// at 350,100 fails, unless a later road ends there and makes it a node. Spandau 3 px from Berlin
// shares Berlin's node, while Potsdam 10 px off the road has none. The test names come from the
// case names.
INSTANTIATE_TEST_SUITE_P(
    MapData, NetworkCheckCases,
    ::testing::Values(
        NetworkCase{"Sound", Base, Cities, ""},
        NetworkCase{"InnerPointsUnder8PxMerge",
                    Base + "<path id=\"B_1\" d=\"M100,100L400,300L600,100\"/>\n"
                           "<path id=\"B_2\" d=\"M100,100L407.9,300L600,100\"/>\n",
                    Cities, "would merge"},
        NetworkCase{"InnerPoints8PxApartStayApart",
                    Base + "<path id=\"B_1\" d=\"M100,100L400,300L600,100\"/>\n"
                           "<path id=\"B_2\" d=\"M100,100L408,300L600,100\"/>\n",
                    Cities, ""},
        NetworkCase{"NeighbourCellsNeverMerge",
                    Base + "<path id=\"B_1\" d=\"M100,100L511,300L600,100\"/>\n"
                           "<path id=\"B_2\" d=\"M100,100L513,300L600,100\"/>\n",
                    Cities, ""},
        NetworkCase{"RoadThroughAnotherRoadsBendPoint",
                    Base + "<path id=\"B_1\" d=\"M100,100L400,300L600,100\"/>\n"
                           "<path id=\"B_2\" d=\"M100,600L400,300L600,600\"/>\n",
                    Cities, "share the bend point"},
        NetworkCase{"CityOnAnInnerPoint", Base, Cities + "Potsdam\tD\t350\t100\t2\n", "inner point"},
        NetworkCase{"LaterRoadEndSplitsEarlierRoad", Base + "<path id=\"B_2\" d=\"M350,100L350,400\"/>\n",
                    Cities + "Potsdam\tD\t350\t100\t2\nCottbus\tD\t350\t400\t3\n", ""},
        NetworkCase{"CityBesideTheRoad", Base, Cities + "Potsdam\tD\t100\t110\t2\n", "no road node"},
        NetworkCase{"TwoCitiesOnOneNode", Base, Cities + "Spandau\tD\t103\t100\t3\n", "shares its node"},
        NetworkCase{"CityOffTheNetwork", Base + "<path id=\"A_7\" d=\"M2000,2000L2300,2000\"/>\n",
                    Cities + "Kiel\tD\t2000\t2000\t2\nFlensburg\tD\t2300\t2000\t3\n", "cannot be reached"},
        NetworkCase{"PointOutsideTheMap", Base + "<path id=\"A_1\" d=\"M600,100L9100,100\"/>\n", Cities,
                    "outside the map"},
        NetworkCase{"SecondRoadsGroup", Base + "</g><g id=\"ROADS\"><path id=\"x\" d=\"M1,1L2,2\"/>\n", Cities,
                    "second ROADS group"},
        NetworkCase{"NestedGroup", Base + "<g id=\"inner\"></g>\n", Cities, "nested"},
        NetworkCase{"ImplicitRepeatInPathData", Base + "<path id=\"A_2\" d=\"M100,100L200,100 300,100\"/>\n", Cities,
                    "path data outside"},
        NetworkCase{"PolylineInsteadOfPath", Base + "<polyline id=\"A_3\" points=\"100,100 600,100\"/>\n", Cities,
                    "paths only"},
        NetworkCase{"HamburgMissing", Base, "Berlin\tD\t100\t100\t1\n", "Berlin and Hamburg"},
        NetworkCase{"UnknownCountryCode", Base, Cities + "Oslo\tN\t600\t100\t1\n", "unknown country code"},
        NetworkCase{"CountryWithOneCity", Base + "<path id=\"A_9\" d=\"M600,100L900,100\"/>\n",
                    Cities + "Prag\tCZ\t900\t100\t1\n", "single city"},
        NetworkCase{"PriorityOutOfRange", Base + "<path id=\"A_9\" d=\"M600,100L900,100\"/>\n",
                    Cities + "Celle\tD\t900\t100\t7\n", "display priority"}),
    [](const ::testing::TestParamInfo<NetworkCase>& info) { return std::string(info.param.name); });

// The ids go 1 and then 3; the table is rewritten after NetworkFiles has numbered it 1 and 2.
TEST(NetworkCheck, BrokenIdSequenceIsReported)
{
    NetworkFiles files("Ids", BaseRoads, BaseCities);
    std::ofstream(files.cities) << "Id\tName\tCountryCode\tPosX\tPosY\tDisplayPriority\n"
                                << "1\tBerlin\tD\t100\t100\t1\n3\tHamburg\tD\t600\t100\t1\n";
    MapBuild::NetworkCheck check;
    check.SetRoadDistances({});
    EXPECT_FALSE(check.Run(files.svg, files.cities));
    EXPECT_TRUE(HasProblem(check, "breaks the sequence"));
}

TEST(NetworkCheck, RoadDistancesAreScaledByBerlinHamburgWithin5PercentOnMedianAnd10AtMost)
{
    // Berlin-Hamburg and Berlin-Köln are both 500 px, so Berlin-Köln measures 284 km.
    NetworkFiles files("Distances", std::string(BaseRoads) + "<path id=\"A_2\" d=\"M100,100L100,600\"/>\n",
                       std::string(BaseCities) + "Köln\tD\t100\t600\t1\n");
    // The error is taken relative to the real distance: 284 against 271 is 4.8 % and 298 is 4.7 %,
    // both passing; 268 is 6.0 % and 300 is 5.3 %, both failing. With two exact pairs the median
    // error stays 0.
    struct {
        std::vector<double> realKm;
        bool passes;
    } const cases[] = {
        {{284.0}, true},
        {{271.0}, true},
        {{268.0}, false},
        {{298.0}, true},
        {{300.0}, false},
        // One pair 8.8 % off among exact ones passes; 11.4 % off fails however good the rest.
        {{284.0, 284.0, 261.0}, true},
        {{284.0, 284.0, 255.0}, false},
    };
    for (const auto& c : cases) {
        MapBuild::NetworkCheck check;
        std::vector<MapBuild::RoadDistance> pairs;
        for (double km : c.realKm) {
            // Every pair is Berlin-Köln; only the real distance differs.
            pairs.push_back({"Berlin", "Köln", km});
        }
        check.SetRoadDistances(pairs);
        EXPECT_EQ(check.Run(files.svg, files.cities), c.passes) << "real distance " << c.realKm.back();
    }
}

TEST(NetworkCheck, RoadDistanceSummaryCountsThePairsShortAndLongOnTheMap)
{
    // Berlin-Köln measures 284 km on the map: short against 290 and 300, long against 280, exact
    // against 284.
    NetworkFiles files("Summary", std::string(BaseRoads) + "<path id=\"A_2\" d=\"M100,100L100,600\"/>\n",
                       std::string(BaseCities) + "Köln\tD\t100\t600\t1\n");
    MapBuild::NetworkCheck check;
    // The reversed Köln-Berlin pair is still matched and counted as shorter, so the order of the
    // names in a pair does not matter.
    check.SetRoadDistances({{"Berlin", "Köln", 290.0}, {"Berlin", "Köln", 280.0}, {"Köln", "Berlin", 300.0},
                            {"Berlin", "Köln", 284.0}});
    check.Run(files.svg, files.cities);
    std::string summary;
    for (const std::string& line : check.Report()) {
        // rfind at position 0 tests for the prefix; if several lines match, the last one is kept.
        if (line.rfind("road distances:", 0) == 0) {
            summary = line;
        }
    }
    EXPECT_NE(summary.find("4 pairs"), std::string::npos) << summary;
    EXPECT_NE(summary.find("2 shorter on the map, 1 longer"), std::string::npos) << summary;
}

TEST(NetworkCheck, RoadDistanceTablesAreReadOrRefusedWithTheLine)
{
    struct Case {
        const char* text;
        size_t pairs;
        const char* error;
    };
    // The good table shows that comments, blank lines and trailing notes after # are skipped and
    // that names may hold spaces and brackets; fields must be separated by tabs. A negative, empty
    // or non-numeric distance is refused, and the error names its line.
    const Case cases[] = {
        {"# comment\nKöln\tBonn\t28\n\nHalle (Saale)\tLeipzig\t40.5 # note\n", 2, nullptr},
        {"Köln\tBonn\t28\nKöln Bonn 28\n", 0, ":2: expected"},
        {"Köln\tBonn\t-3\n", 0, ":1: expected"},
        {"Köln\t\t28\n", 0, ":1: expected"},
        {"Köln\tBonn\tweit\n", 0, ":1: expected"},
    };
    int index = 0;
    for (const Case& c : cases) {
        // A separate file per case, numbered by index.
        std::string path = ::testing::TempDir() + "networkcheck_distances" + std::to_string(index++) + ".tsv";
        std::ofstream(path) << c.text;
        std::vector<MapBuild::RoadDistance> pairs;
        std::string error;
        bool read = MapBuild::NetworkCheck::ReadRoadDistances(path, pairs, error);
        EXPECT_EQ(read, c.error == nullptr) << c.text;
        if (c.error == nullptr) {
            ASSERT_EQ(pairs.size(), c.pairs) << c.text;
            // Only the good table gets here, and its two pairs are checked by the ASSERT above;
            // index 1 is the Halle line.
            EXPECT_EQ(pairs[1].from, "Halle (Saale)");
            EXPECT_DOUBLE_EQ(pairs[1].km, 40.5);
        } else {
            EXPECT_NE(error.find(c.error), std::string::npos) << error;
        }
    }
}

}  // namespace
