// guilook <skin.png> <icon.png>: draws the imageset picture of the game's GUI skin, 128 x 128
// pixels, and the window's icon, 48 x 48: a motorway sign with its road running into the
// distance.
//
// Everything that takes a colour is drawn in white and tinted by the looks, so one set of
// shapes serves every colour of the palette. The places below match TramixLook.imageset.
#include "roundedrect.h"

#include <cairo.h>
#include <cmath>
#include <cstdio>

namespace
{
using MapBuild::AddRoundedRect;

/// A soft shadow: a rounded block whose alpha falls off over `blur` pixels, drawn as rings.
void Shadow(cairo_t* cr, double x, double y, double size, double blur)
{
  const int steps = static_cast<int>(blur);
  for (int i = 0; i < steps; ++i)
  {
    const double inset = i;
    const double alpha = 0.25 * (i + 1) / steps / 2.2;
    cairo_set_source_rgba(cr, 0, 0, 0, alpha);
    AddRoundedRect(cr, x + inset, y + inset, size - 2 * inset, size - 2 * inset, blur - inset + 2);
    cairo_fill(cr);
  }
}
cairo_surface_t* DrawIcon()
{
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 48, 48);
  cairo_t* cr = cairo_create(surface);
  AddRoundedRect(cr, 2, 2, 44, 44, 7);
  cairo_set_source_rgb(cr, 0x1D / 255.0, 0x5F / 255.0, 0xA7 / 255.0);
  cairo_fill_preserve(cr);
  cairo_set_source_rgb(cr, 1, 1, 1);
  cairo_set_line_width(cr, 2);
  cairo_stroke(cr);
  // The road: a white band narrowing towards the horizon, the amber centre line on it.
  cairo_move_to(cr, 10, 42);
  cairo_line_to(cr, 22, 12);
  cairo_line_to(cr, 26, 12);
  cairo_line_to(cr, 38, 42);
  cairo_close_path(cr);
  cairo_set_source_rgb(cr, 1, 1, 1);
  cairo_fill(cr);
  cairo_set_source_rgb(cr, 0xF2 / 255.0, 0xA9 / 255.0, 0);
  for (int i = 0; i < 3; ++i)
  {
    const double top = 15 + i * 9.5;
    const double half = 0.6 + i * 0.45;
    cairo_rectangle(cr, 24 - half, top, 2 * half, 5 + i);
  }
  cairo_fill(cr);
  cairo_destroy(cr);
  return surface;
}
} // namespace

int main(int argc, char** argv)
{
  if (argc != 3)
  {
    std::fprintf(stderr, "usage: guilook <skin.png> <icon.png>\n");
    return 2;
  }
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 128, 128);
  cairo_t* cr = cairo_create(surface);
  cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
  cairo_set_source_rgba(cr, 0, 0, 0, 0);
  cairo_paint(cr);
  cairo_set_operator(cr, CAIRO_OPERATOR_OVER);

  // Solid: an 8 x 8 white block (images use its inner texels).
  cairo_set_source_rgb(cr, 1, 1, 1);
  cairo_rectangle(cr, 0, 0, 8, 8);
  cairo_fill(cr);

  // Rounded: a 24 x 24 white block with 4 px corners at (8, 0), cut into nine pieces.
  AddRoundedRect(cr, 8, 0, 24, 24, 4);
  cairo_fill(cr);

  // Shade: a top-to-bottom gradient, white to 78 % grey, 8 x 32 at (40, 0); tinted blue it
  // gives the buttons their slight fall of light.
  cairo_pattern_t* shade = cairo_pattern_create_linear(0, 0, 0, 32);
  cairo_pattern_add_color_stop_rgb(shade, 0, 1, 1, 1);
  cairo_pattern_add_color_stop_rgb(shade, 1, 0.78, 0.78, 0.78);
  cairo_set_source(cr, shade);
  cairo_rectangle(cr, 40, 0, 8, 32);
  cairo_fill(cr);
  cairo_pattern_destroy(shade);

  // Outline: a 1 px rounded outline, 24 x 24 at (56, 0).
  cairo_set_source_rgb(cr, 1, 1, 1);
  cairo_set_line_width(cr, 1.0);
  AddRoundedRect(cr, 56.5, 0.5, 23, 23, 4);
  cairo_stroke(cr);

  // The mouse arrow at (88, 0), 20 x 28: white with a dark edge, not tinted.
  cairo_move_to(cr, 89.5, 1.5);
  cairo_line_to(cr, 89.5, 21.5);
  cairo_line_to(cr, 94.5, 17);
  cairo_line_to(cr, 98, 25);
  cairo_line_to(cr, 101.5, 23.5);
  cairo_line_to(cr, 98, 15.5);
  cairo_line_to(cr, 104.5, 15.5);
  cairo_close_path(cr);
  cairo_set_source_rgb(cr, 1, 1, 1);
  cairo_fill_preserve(cr);
  cairo_set_source_rgb(cr, 0.08, 0.16, 0.28);
  cairo_set_line_width(cr, 1.2);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_stroke(cr);

  // Shadow: 32 x 32 at (0, 32), corners of 10 px, under floating dialogs.
  Shadow(cr, 0, 32, 32, 10);

  // Thumb: a slim rounded bar for scroll bars, 10 x 24 at (40, 40).
  cairo_set_source_rgb(cr, 1, 1, 1);
  AddRoundedRect(cr, 40, 40, 10, 24, 5);
  cairo_fill(cr);

  // Sort arrows of grid captions: white triangles, 10 x 6, pointing up at (56, 40) and down at
  // (56, 48).
  cairo_set_source_rgb(cr, 1, 1, 1);
  cairo_move_to(cr, 56, 46);
  cairo_line_to(cr, 66, 46);
  cairo_line_to(cr, 61, 40);
  cairo_close_path(cr);
  cairo_fill(cr);
  cairo_move_to(cr, 56, 48);
  cairo_line_to(cr, 66, 48);
  cairo_line_to(cr, 61, 54);
  cairo_close_path(cr);
  cairo_fill(cr);

  cairo_destroy(cr);
  cairo_surface_t* icon = DrawIcon();
  const bool written = cairo_surface_write_to_png(surface, argv[1]) == CAIRO_STATUS_SUCCESS &&
                       cairo_surface_write_to_png(icon, argv[2]) == CAIRO_STATUS_SUCCESS;
  cairo_surface_destroy(surface);
  cairo_surface_destroy(icon);
  if (!written)
  {
    std::fprintf(stderr, "guilook: cannot write %s or %s\n", argv[1], argv[2]);
    return 1;
  }
  return 0;
}
