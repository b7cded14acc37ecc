/*
 * Turns cairo image surfaces into packed RGB rows for MapBuild::JpegFile::Write and reports its
 * errors on stderr. It also draws the centred text and the gradient land that the splash and
 * reward pictures share. WriteJpeg takes width and height from the surface itself, converts the
 * pixels with Rgb and writes them at the given quality.
 */
#include "paint.h"

#include "jpegfile.h"

#include <cstdint>
#include <cstdio>
#include <vector>

namespace SplashArt
{
namespace
{
/// The surface's pixels as packed RGB rows.
std::vector<uint8_t> Rgb(cairo_surface_t* surface, int width, int height)
{
  // Flushes pending drawing so the raw pixel data read below is current.
  cairo_surface_flush(surface);
  const unsigned char* data = cairo_image_surface_get_data(surface);
  const int stride = cairo_image_surface_get_stride(surface);
  std::vector<uint8_t> rgb;
  rgb.reserve(static_cast<size_t>(width) * height * 3);
  for (int y = 0; y < height; ++y)
  {
    // Rows lie stride bytes apart, which may be more than width · 4. Each pixel is one 32-bit word
    // with red in bits 16-23, green in 8-15 and blue in 0-7.
    const auto* row = reinterpret_cast<const uint32_t*>(data + static_cast<size_t>(y) * stride);
    for (int x = 0; x < width; ++x)
      rgb.insert(rgb.end(), {static_cast<uint8_t>(row[x] >> 16), static_cast<uint8_t>(row[x] >> 8),
                             static_cast<uint8_t>(row[x])});
  }
  return rgb;
}
} // namespace

void Text(cairo_t* cr, const char* text, double size, bool bold, double centreX, double baseline, Colour c)
{
  cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL,
                         bold ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
  cairo_set_font_size(cr, size);
  cairo_text_extents_t extents;
  cairo_text_extents(cr, text, &extents);
  // Centres the ink rather than the advance, since x_bearing is the blank before the first glyph;
  // baseline is the y of the text's baseline.
  cairo_move_to(cr, centreX - extents.width / 2 - extents.x_bearing, baseline);
  Set(cr, c);
  cairo_show_text(cr, text);
}

void Land(cairo_t* cr, double width, double height, double horizon)
{
  cairo_pattern_t* land = cairo_pattern_create_linear(0, horizon, 0, height);
  cairo_pattern_add_color_stop_rgb(land, 0, 0.16, 0.20, 0.26);
  cairo_pattern_add_color_stop_rgb(land, 1, 0.06, 0.09, 0.14);
  cairo_rectangle(cr, 0, horizon, width, height - horizon);
  cairo_set_source(cr, land);
  cairo_fill(cr);
  cairo_pattern_destroy(land);
}

bool WriteJpeg(cairo_surface_t* surface, const std::string& path, int quality)
{
  const int width = cairo_image_surface_get_width(surface);
  const int height = cairo_image_surface_get_height(surface);
  std::string error;
  if (MapBuild::JpegFile::Write(path, Rgb(surface, width, height), width, height, quality, error))
    return true;
  std::fprintf(stderr, "splashart: %s\n", error.c_str());
  return false;
}
} // namespace SplashArt
