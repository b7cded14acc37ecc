// mapbuild: builds the game's map from the geometry source (road network, city table, images)
// and checks the results; run by the data build and the tests.
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include <cstdlib>
#include <thread>

#include "atlasdata.h"
#include "geosource.h"
#include "imagecheck.h"
#include "networkcheck.h"
#include "networkwriter.h"
#include "tilerenderer.h"

namespace {

int Usage()
{
    // Exit code 2 marks wrong arguments, distinct from 1 for a failed build or check.
    std::fprintf(stderr,
                 "usage: mapbuild network SOURCE MAP_SVG CITIES_TSV\n"
                 "       mapbuild check MAP_SVG CITIES_TSV [ROAD_DISTANCES_TSV]\n"
                 "       mapbuild images SOURCE GSHHG_FOLDER DCW_FILE MAP_FOLDER [THREADS]\n"
                 "       mapbuild checkimages MAP_FOLDER\n");
    return 2;
}

// Loads the geometry source and runs one build step on it; the exit code of the tool.
template <typename Step>
int Build(const char* sourcePath, Step step)
{
    MapBuild::GeoSource source;
    std::string error;
    // The step runs only on a loaded source; load errors and step errors end in the same one-line
    // message.
    if (!source.Load(sourcePath)) {
        error = source.Error();
    } else if (step(source, error)) {
        return 0;
    }
    std::fprintf(stderr, "mapbuild: %s\n", error.c_str());
    return 1;
}

int Network(const char* sourcePath, const char* svgPath, const char* citiesPath)
{
    return Build(sourcePath, [&](const MapBuild::GeoSource& source, std::string& error) {
        MapBuild::NetworkWriter writer(source);
        // The SVG is written first; && stops at the first failure, so after a failed SVG the city
        // table is not written.
        return writer.WriteSvg(svgPath, error) && writer.WriteCities(citiesPath, error);
    });
}

int Check(const char* svgPath, const char* citiesPath, const char* distancesPath)
{
    MapBuild::NetworkCheck check;
    // Without a distances file, the check keeps the built-in pairs set by NetworkCheck's
    // constructor.
    if (distancesPath != nullptr) {
        std::vector<MapBuild::RoadDistance> pairs;
        std::string error;
        if (!MapBuild::NetworkCheck::ReadRoadDistances(distancesPath, pairs, error)) {
            std::fprintf(stderr, "mapbuild: %s\n", error.c_str());
            return 1;
        }
        check.SetRoadDistances(pairs);
    }
    bool passed = check.Run(svgPath, citiesPath);
    // Report lines go to stdout and problems to stderr; the verdict line comes last.
    for (const std::string& line : check.Report()) {
        std::printf("%s\n", line.c_str());
    }
    for (const std::string& problem : check.Problems()) {
        std::fprintf(stderr, "problem: %s\n", problem.c_str());
    }
    std::printf("%s\n", passed ? "road network: all checks passed" : "road network: checks FAILED");
    return passed ? 0 : 1;
}

int Images(const char* sourcePath, const char* gshhgFolder, const char* dcwFile, const char* folder, int threads)
{
    return Build(sourcePath, [&](const MapBuild::GeoSource& source, std::string& error) {
        // The geography reaches past the map's edge by what the coarsest tile draws beyond it.
        constexpr double Margin = 4096.0;
        constexpr double Far = MapBuild::TileRenderer::GridPixels + Margin;
        MapBuild::AtlasData atlas;
        // Tiles are rendered only once the atlas has loaded.
        return atlas.Load(source, MapBuild::PixelBox{-Margin, -Margin, Far, Far}, gshhgFolder, dcwFile, error) &&
               MapBuild::TileRenderer(source, atlas).RenderAll(folder, threads, error);
    });
}

int CheckImages(const char* folder)
{
    MapBuild::ImageCheck check;
    bool passed = check.Run(folder);
    for (const std::string& problem : check.Problems()) {
        std::fprintf(stderr, "problem: %s\n", problem.c_str());
    }
    std::printf("map images: %d checked, %s\n", check.Checked(), passed ? "all complete" : "FAILED");
    return passed ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv)
{
    // Each command demands an exact argument count; any other call prints the usage.
    if (argc == 5 && std::strcmp(argv[1], "network") == 0) {
        return Network(argv[2], argv[3], argv[4]);
    }
    if ((argc == 4 || argc == 5) && std::strcmp(argv[1], "check") == 0) {
        return Check(argv[2], argv[3], argc == 5 ? argv[4] : nullptr);
    }
    if ((argc == 6 || argc == 7) && std::strcmp(argv[1], "images") == 0) {
        // The build machine is shared: by default use half of its cores.
        int threads = argc == 7 ? std::atoi(argv[6]) : static_cast<int>(std::thread::hardware_concurrency() / 2);
        return Images(argv[2], argv[3], argv[4], argv[5], threads);
    }
    if (argc == 3 && std::strcmp(argv[1], "checkimages") == 0) {
        return CheckImages(argv[2]);
    }
    return Usage();
}
