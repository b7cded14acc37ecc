#pragma once
// What the splash pictures and the reward pictures share: the palette, text, the dusk sky and
// land, and the writing of a cairo surface as a JPEG file.
#include <cairo.h>

#include <string>

namespace SplashArt
{
struct Colour
{
  double r, g, b;
};
constexpr Colour Blue = {0x1D / 255.0, 0x5F / 255.0, 0xA7 / 255.0};
constexpr Colour DarkBlue = {0x15 / 255.0, 0x4A / 255.0, 0x84 / 255.0};
constexpr Colour Night = {0x0B / 255.0, 0x1E / 255.0, 0x3C / 255.0};
constexpr Colour Amber = {0xF2 / 255.0, 0xA9 / 255.0, 0x00 / 255.0};
constexpr Colour Cream = {0xF6 / 255.0, 0xF4 / 255.0, 0xEF / 255.0};
constexpr Colour Dusk = {0xE8 / 255.0, 0x8A / 255.0, 0x3C / 255.0};
constexpr int JpegQuality = 92;

void Set(cairo_t* cr, Colour c, double alpha = 1.0);
void Text(cairo_t* cr, const char* text, double size, bool bold, double centreX, double baseline, Colour c);
void Sky(cairo_t* cr, double width, double horizon);
void Land(cairo_t* cr, double width, double height, double horizon);
/// Writes the surface as "<path>"; false, with a message on stderr, when it cannot.
bool WriteJpeg(cairo_surface_t* surface, const std::string& path, int quality = JpegQuality);
} // namespace SplashArt
