#pragma once
// What the drawing tools share so that the splash pictures, the reward pictures and the video
// clips look like one game: the look's palette and the dusk sky over the horizon.
#include <cairo.h>

namespace PaintKit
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

void Set(cairo_t* cr, Colour c, double alpha = 1.0);
/// The sky from the top of the picture down to the horizon: night, motorway blue, the dusk's
/// orange glow at the horizon.
void Sky(cairo_t* cr, double width, double horizon);
} // namespace PaintKit
