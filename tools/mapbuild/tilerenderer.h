// Renders the map images from the geometry source: the tile pyramid "map/L-X-Y.jpg" of all
// levels, the overview "map/1024x1024.jpg", the vehicle icon "map/mapcaricon.png" and the road
// shields that the game draws over the tiles (RoadShields).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "atlasdata.h"
#include "geosource.h"
#include "roadshields.h"
#include "settlements.h"
#include "terrain.h"

typedef struct _cairo cairo_t;

namespace MapBuild {

class TileRenderer {
public:
    static constexpr int NumLevels = 7;
    static constexpr int TileSize = 256;
    static constexpr int OverviewSize = 1024;
    /// Map pixels covered by the finest tile grid (36 tiles of 256 pixels).
    static constexpr int GridPixels = 9216;

    /// Tiles per side on a level: 36 on the finest (6), halved and rounded up per coarser level.
    static int TilesOnLevel(int level);

    TileRenderer(const GeoSource& source, const AtlasData& atlas);

    /// The map with `scale` map pixels per image pixel, its top-left corner at map pixel
    /// (left, top), as packed RGB rows.
    std::vector<uint8_t> Render(double scale, double left, double top, int width, int height) const;

    /// Writes every image into the folder, rendering on the given number of threads.
    bool RenderAll(const std::string& folder, int threads, std::string& error) const;

private:
    struct Feature {
        const std::vector<Point>* points;
        PixelBox box;
        int kind;
        std::string tag;
    };

    bool RenderTile(const std::string& folder, int level, int x, int y, std::string& error) const;
    bool RenderOverview(const std::string& folder, std::string& error) const;
    bool RenderCarIcon(const std::string& folder, std::string& error) const;
    /// Draws the map with `scale` map pixels per image pixel, the image's top-left corner at
    /// map pixel (left, top).
    void Draw(cairo_t* cr, double scale, double left, double top, int width, int height) const;
    /// Adds the area of one shore level (land, lake, ...) in the view to the path, for an
    /// even-odd fill; points closer than `detail` map pixels are merged.
    void AddShoreLevel(cairo_t* cr, int level, const PixelBox& view, double detail) const;
    /// The built-up areas in the view and, at the closest levels, their streets.
    void DrawSettlements(cairo_t* cr, double scale, const PixelBox& view) const;

    const GeoSource& source;
    const AtlasData& atlas;
    Terrain terrain;
    RoadShields shields;
    Settlements settlements;
    std::vector<Feature> features;
};

}  // namespace MapBuild
