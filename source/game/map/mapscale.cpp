// MapScale: the scale of the last road network loaded.
#include "game/map/mapscale.h"

#include "framework/core/debug.h"

namespace
{
// Both ratios stay 0 until Calibrate runs; the assertions in the accessors test for that.
float geoOverPixel = 0.0f;
float pixelOverGeo = 0.0f;
} // namespace

float MapScale::GeoOverPixel()
{
  F_ASSERT_MSG(geoOverPixel > 0.0f, "the map's scale is known once the road network is loaded");
  return geoOverPixel;
}

float MapScale::PixelOverGeo()
{
  F_ASSERT_MSG(pixelOverGeo > 0.0f, "the map's scale is known once the road network is loaded");
  return pixelOverGeo;
}

void MapScale::Calibrate(float kilometres, float pixels)
{
  // Both ratios are stored so neither accessor divides: 10 km over 200 pixels give 0.05 and 20.
  geoOverPixel = kilometres / pixels;
  pixelOverGeo = pixels / kilometres;
}
