#pragma once
// What the splash pictures and the reward pictures share: the palette and the dusk sky of all
// drawn images, text, land, and the writing of a cairo surface as a JPEG file.
#include "paintkit.h"

#include <cairo.h>

#include <string>

namespace SplashArt
{
// The palette, Set and the dusk sky are the tools' shared ones.
using namespace PaintKit;
constexpr int JpegQuality = 92;

void Text(cairo_t* cr, const char* text, double size, bool bold, double centreX, double baseline, Colour c);
void Land(cairo_t* cr, double width, double height, double horizon);
/// Writes the surface as "<path>"; false, with a message on stderr, when it cannot.
bool WriteJpeg(cairo_surface_t* surface, const std::string& path, int quality = JpegQuality);
} // namespace SplashArt
