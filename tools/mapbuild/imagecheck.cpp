// Decodes every map image the game loads and compares it with what the map view expects.
#include "imagecheck.h"

#include <cairo.h>

#include <cstdio>
#include <fstream>

#include "jpegfile.h"
#include "tilerenderer.h"

namespace MapBuild {

void ImageCheck::Jpeg(const std::string& path, int size)
{
    // Counts the image whether or not it passes. The file must decode to a square of `size` pixels
    // with three components, so a grey or CMYK JPEG fails as well.
    ++this->checked;
    int width = 0, height = 0, components = 0;
    std::string error;
    if (!JpegFile::Read(path, width, height, components, error)) {
        this->problems.push_back(error);
    } else if (width != size || height != size || components != 3) {
        char text[64];
        std::snprintf(text, sizeof text, ": %d x %d with %d components", width, height, components);
        this->problems.push_back(path + text);
    }
}

bool ImageCheck::Run(const std::string& folder)
{
    // Walks the full tiles x tiles grid of each level, naming files level-x-y. An absent file is
    // reported through the "missing" message of JpegFile::Read.
    for (int level = 0; level < TileRenderer::NumLevels; ++level) {
        int tiles = TileRenderer::TilesOnLevel(level);
        for (int y = 0; y < tiles; ++y) {
            for (int x = 0; x < tiles; ++x) {
                char name[64];
                std::snprintf(name, sizeof name, "/%d-%d-%d.jpg", level, x, y);
                this->Jpeg(folder + name, TileRenderer::TileSize);
            }
        }
    }
    this->Jpeg(folder + "/1024x1024.jpg", TileRenderer::OverviewSize);

    ++this->checked;
    std::string icon = folder + "/mapcaricon.png";
    // cairo returns an error surface instead of null on a failed load, so the status test covers a
    // missing or broken file, and the destroy below runs on every path.
    cairo_surface_t* surface = cairo_image_surface_create_from_png(icon.c_str());
    if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
        this->problems.push_back(icon + ": " + cairo_status_to_string(cairo_surface_status(surface)));
    } else if (cairo_image_surface_get_width(surface) != 128 || cairo_image_surface_get_height(surface) != 128 ||
               cairo_image_surface_get_format(surface) != CAIRO_FORMAT_ARGB32) {
        this->problems.push_back(icon + ": not a 128 x 128 image with alpha");
    }
    cairo_surface_destroy(surface);

    // The road shields: a picture with alpha and a place for each shield inside it.
    ++this->checked;
    const std::string shields = folder + "/roadshields.png";
    surface = cairo_image_surface_create_from_png(shields.c_str());
    // The picture's size bounds every shield rectangle read from roadshields.tsv below.
    const int width = cairo_image_surface_get_width(surface), height = cairo_image_surface_get_height(surface);
    if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
        this->problems.push_back(shields + ": " + cairo_status_to_string(cairo_surface_status(surface)));
    } else if (cairo_image_surface_get_format(surface) != CAIRO_FORMAT_ARGB32) {
        this->problems.push_back(shields + ": not an image with alpha");
    }
    cairo_surface_destroy(surface);
    ++this->checked;
    const std::string places = folder + "/roadshields.tsv";
    // An absent or unreadable file yields no lines, so it ends in the "no shields" problem.
    std::ifstream file(places);
    std::string line;
    int placed = 0;
    while (std::getline(file, line)) {
        if (line.empty() || line[0] == '#') {
            continue;
        }
        int scale = 0, left = -1, top = -1, w = 0, h = 0;
        char road[32], kind[16];
        double x = 0.0, y = 0.0;
        // Each line needs nine tab-separated fields, and its rectangle must lie wholly inside the
        // picture. Example: with a width of 200, left 190 and w 20 fail, because 210 > 200.
        if (std::sscanf(line.c_str(), "%d\t%lf\t%lf\t%31[^\t]\t%15[^\t]\t%d\t%d\t%d\t%d", &scale, &x, &y, road, kind,
                        &left, &top, &w, &h) != 9 ||
            left < 0 || top < 0 || w <= 0 || h <= 0 || left + w > width || top + h > height) {
            this->problems.push_back(places + ": a shield outside its picture: " + line);
        }
        ++placed;
    }
    if (placed == 0) {
        this->problems.push_back(places + ": no shields");
    }
    // The result depends only on whether any problem was recorded; every check above runs
    // regardless of earlier failures.
    return this->problems.empty();
}

}  // namespace MapBuild
