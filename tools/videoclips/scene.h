#pragma once
// What every clip of the tool shares: the frame size and rate, the game's palette at dusk, small
// drawing helpers and the writing of a clip (or of one of its frames as a picture to look at).
#include <cairo.h>

#include <functional>
#include <string>

namespace VideoClips
{
constexpr int Width = 320;
constexpr int Height = 240;
constexpr int Fps = 25;
constexpr int Quality = 30;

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
constexpr Colour Asphalt = {0.17, 0.18, 0.23};
constexpr Colour Concrete = {0.55, 0.55, 0.58};
constexpr Colour Signal = {0.20, 0.45, 1.00};
constexpr Colour Warning = {0.85, 0.15, 0.12};
constexpr Colour Verge = {0.10, 0.16, 0.14};

void Set(cairo_t* cr, Colour c, double alpha = 1.0);
void Fill(cairo_t* cr, Colour c, double x, double y, double w, double h, double alpha = 1.0);
void Disc(cairo_t* cr, Colour c, double x, double y, double r, double alpha = 1.0);
/// A light that blinks `times` per loop, lit in the first part of each period.
bool Lit(double phase, int times, double duty = 0.5);
/// Dusk above the horizon, the ground's colour below.
void Sky(cairo_t* cr, double horizon, Colour ground);

struct Clip
{
  std::string name;
  int frames;
  std::function<void(cairo_t*, cairo_surface_t*, int frame, double phase)> draw;
  int quality = Quality;
};

/// Writes "<folder>/<name>.ogg"; with a still frame of 0 or more, only that frame as
/// "<folder>/<name>.png". False, with a message, when the file cannot be written.
bool WriteClip(const std::string& folder, const Clip& clip, int still);
} // namespace VideoClips
