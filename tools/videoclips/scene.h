#pragma once
// What every clip of the tool shares: the camera clips' frame size, the frame rate, the game's
// palette (the drawn images' own and the colours of roads at dusk), small drawing helpers and the
// writing of a clip (or of one of its frames as a picture to look at).
#include "paintkit.h"

#include <cairo.h>

#include <functional>
#include <string>

namespace VideoClips
{
constexpr int Width = 320;
constexpr int Height = 240;
constexpr int Fps = 25;
constexpr int Quality = 30;

// The palette, Set and the dusk sky are the tools' shared ones.
using namespace PaintKit;
constexpr Colour Asphalt = {0.17, 0.18, 0.23};
constexpr Colour Concrete = {0.55, 0.55, 0.58};
constexpr Colour Signal = {0.20, 0.45, 1.00};
constexpr Colour Warning = {0.85, 0.15, 0.12};
constexpr Colour Verge = {0.10, 0.16, 0.14};

void Fill(cairo_t* cr, Colour c, double x, double y, double w, double h, double alpha = 1.0);
void Disc(cairo_t* cr, Colour c, double x, double y, double r, double alpha = 1.0);
/// A light that blinks `times` per loop, lit in the first part of each period.
bool Lit(double phase, int times, double duty = 0.5);
/// Dusk above the horizon, the ground's colour below, across a picture of that width and height.
void Sky(cairo_t* cr, double horizon, Colour ground, double width = Width, double height = Height);

struct Clip
{
  std::string name;
  int frames;
  std::function<void(cairo_t*, cairo_surface_t*, int frame, double phase)> draw;
  int quality = Quality;
  int width = Width;
  int height = Height;
};

/// Writes "<folder>/<name>.ogg"; with a still frame of 0 or more, only that frame as
/// "<folder>/<name>.png". False, with a message, when the file cannot be written.
bool WriteClip(const std::string& folder, const Clip& clip, int still);
} // namespace VideoClips
