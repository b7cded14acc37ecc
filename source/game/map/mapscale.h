#pragma once
// MapScale: kilometres per map pixel, calibrated by the road network when it loads; routes turn
// their pixel lengths into kilometres with it.
class MapScale
{
public:
  /// Kilometres per pixel and pixels per kilometre of the last load (assert that one was set).
  static float GeoOverPixel();
  static float PixelOverGeo();
  /// A road of the pixel length is the kilometres long.
  static void Calibrate(float kilometres, float pixels);
};
