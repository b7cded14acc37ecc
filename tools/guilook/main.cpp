// guilook <skin.png> <icon.png> [<buttons.png>]: draws the imageset picture of the game's GUI
// skin, 128 x 128 pixels, the window's icon, 48 x 48: a motorway sign with its road running
// into the distance, and the picture of the "buttons" imageset: the icons of grids and the
// calendar and the image buttons, 256 x 256.
//
// Everything of the skin that takes a colour is drawn in white and tinted by the looks, so one
// set of shapes serves every colour of the palette. The icons and image buttons carry their own
// colours. The places below match TramixLook.imageset and buttons.imageset.
#include "roundedrect.h"

#include <cairo.h>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>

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

struct Rgb
{
  double r, g, b;
};
const Rgb Blue{0x1D / 255.0, 0x5F / 255.0, 0xA7 / 255.0};
const Rgb DarkBlue{0x15 / 255.0, 0x4A / 255.0, 0x84 / 255.0};
const Rgb Amber{0xF2 / 255.0, 0xA9 / 255.0, 0};
const Rgb Orange{0xE8 / 255.0, 0x6A / 255.0, 0x10 / 255.0};
const Rgb Green{0x1E / 255.0, 0x7B / 255.0, 0x46 / 255.0};
const Rgb Red{0xB3 / 255.0, 0x26 / 255.0, 0x1E / 255.0};
const Rgb Grey{0x4E / 255.0, 0x4E / 255.0, 0x4E / 255.0};
const Rgb White{1, 1, 1};

void Colour(cairo_t* cr, const Rgb& c, double alpha = 1.0) { cairo_set_source_rgba(cr, c.r, c.g, c.b, alpha); }

/// A filled disk of the icon cell (24 x 24 at the origin), the ground of most icons.
void Disk(cairo_t* cr, const Rgb& c)
{
  cairo_arc(cr, 12, 12, 11, 0, 2 * M_PI);
  Colour(cr, c);
  cairo_fill(cr);
}

/// A truck seen from the side, 16 x 10 with its wheels, left edge at x, bottom of wheels at y.
void Truck(cairo_t* cr, double x, double y, const Rgb& c)
{
  Colour(cr, c);
  cairo_rectangle(cr, x, y - 10, 10, 7);
  cairo_fill(cr);
  cairo_move_to(cr, x + 11, y - 3);
  cairo_line_to(cr, x + 11, y - 8);
  cairo_line_to(cr, x + 14, y - 8);
  cairo_line_to(cr, x + 16, y - 5.5);
  cairo_line_to(cr, x + 16, y - 3);
  cairo_close_path(cr);
  cairo_fill(cr);
  cairo_arc(cr, x + 3.5, y - 2, 2, 0, 2 * M_PI);
  cairo_fill(cr);
  cairo_arc(cr, x + 12.5, y - 2, 2, 0, 2 * M_PI);
  cairo_fill(cr);
}

/// A clock face: ring and hands at ten past the hour, centred in the cell.
void Clock(cairo_t* cr, const Rgb& c, double radius)
{
  Colour(cr, c);
  cairo_set_line_width(cr, 2);
  cairo_arc(cr, 12, 12, radius, 0, 2 * M_PI);
  cairo_stroke(cr);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_move_to(cr, 12, 12);
  cairo_line_to(cr, 12, 12 - radius + 2.5);
  cairo_move_to(cr, 12, 12);
  cairo_line_to(cr, 12 + radius - 3, 12 + 1);
  cairo_stroke(cr);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
}

void Exclamation(cairo_t* cr, const Rgb& c, double top, double bottom)
{
  Colour(cr, c);
  cairo_move_to(cr, 10.6, top);
  cairo_line_to(cr, 13.4, top);
  cairo_line_to(cr, 12.8, bottom - 4.5);
  cairo_line_to(cr, 11.2, bottom - 4.5);
  cairo_close_path(cr);
  cairo_fill(cr);
  cairo_arc(cr, 12, bottom - 1.5, 1.6, 0, 2 * M_PI);
  cairo_fill(cr);
}

void Wrench(cairo_t* cr, const Rgb& c)
{
  Colour(cr, c);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_set_line_width(cr, 3.2);
  cairo_move_to(cr, 7.5, 16.5);
  cairo_line_to(cr, 13.5, 10.5);
  cairo_stroke(cr);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
  // The open jaw: a ring with a notch cut towards the upper right.
  cairo_set_line_width(cr, 3);
  cairo_arc(cr, 15, 9, 3.6, M_PI * 0.05, M_PI * 1.45);
  cairo_stroke(cr);
}

void Snowflake(cairo_t* cr, const Rgb& c)
{
  Colour(cr, c);
  cairo_set_line_width(cr, 1.8);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  for (int i = 0; i < 3; ++i)
  {
    const double a = i * M_PI / 3 + M_PI / 2;
    cairo_move_to(cr, 12 + 9 * std::cos(a), 12 + 9 * std::sin(a));
    cairo_line_to(cr, 12 - 9 * std::cos(a), 12 - 9 * std::sin(a));
  }
  for (int i = 0; i < 6; ++i)
  {
    const double a = i * M_PI / 3 + M_PI / 2;
    const double bx = 12 + 5.5 * std::cos(a);
    const double by = 12 + 5.5 * std::sin(a);
    for (double side : {-1.0, 1.0})
    {
      const double b = a + side * M_PI / 4;
      cairo_move_to(cr, bx, by);
      cairo_line_to(cr, bx + 3.2 * std::cos(b), by + 3.2 * std::sin(b));
    }
  }
  cairo_stroke(cr);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
}

void Sun(cairo_t* cr)
{
  Colour(cr, Amber);
  cairo_arc(cr, 12, 12, 5, 0, 2 * M_PI);
  cairo_fill(cr);
  cairo_set_line_width(cr, 2);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  for (int i = 0; i < 8; ++i)
  {
    const double a = i * M_PI / 4;
    cairo_move_to(cr, 12 + 7.5 * std::cos(a), 12 + 7.5 * std::sin(a));
    cairo_line_to(cr, 12 + 10.5 * std::cos(a), 12 + 10.5 * std::sin(a));
  }
  cairo_stroke(cr);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
  // A dark rim keeps the sun readable on the light calendar cells.
  cairo_set_line_width(cr, 1);
  Colour(cr, Orange);
  cairo_arc(cr, 12, 12, 5, 0, 2 * M_PI);
  cairo_stroke(cr);
}

/// The icons, 24 x 24 each, in cells of 32 pixels, eight to a row from the top left.
const struct
{
  const char* name;
  std::function<void(cairo_t*)> draw;
} Icons[] = {
  {"icon_tour", [](cairo_t* cr) { Disk(cr, Blue); Truck(cr, 4, 17, White); }},
  {"icon_scheduled", [](cairo_t* cr) { Disk(cr, Blue); Clock(cr, White, 7); }},
  {"icon_service", [](cairo_t* cr) { Disk(cr, DarkBlue); Wrench(cr, Amber); }},
  {"icon_vacation", [](cairo_t* cr) { Sun(cr); }},
  {"icon_sick",
   [](cairo_t* cr)
   {
     Disk(cr, Green);
     Colour(cr, White);
     cairo_rectangle(cr, 10, 5.5, 4, 13);
     cairo_rectangle(cr, 5.5, 10, 13, 4);
     cairo_fill(cr);
   }},
  {"icon_notavail",
   [](cairo_t* cr)
   {
     Colour(cr, Grey);
     cairo_set_line_width(cr, 2.6);
     cairo_arc(cr, 12, 12, 8.5, 0, 2 * M_PI);
     cairo_move_to(cr, 6, 18);
     cairo_line_to(cr, 18, 6);
     cairo_stroke(cr);
   }},
  {"icon_tour2", [](cairo_t* cr) { Truck(cr, 4, 18, Blue); }},
  {"icon_scheduled2", [](cairo_t* cr) { Clock(cr, Blue, 8.5); }},
  {"icon_hazardous",
   [](cairo_t* cr)
   {
     cairo_move_to(cr, 12, 1);
     cairo_line_to(cr, 23, 12);
     cairo_line_to(cr, 12, 23);
     cairo_line_to(cr, 1, 12);
     cairo_close_path(cr);
     Colour(cr, Orange);
     cairo_fill(cr);
     Exclamation(cr, White, 6, 18.5);
   }},
  {"icon_perishable", [](cairo_t* cr) { Snowflake(cr, Blue); }},
  {"icon_urgent",
   [](cairo_t* cr)
   {
     Disk(cr, Amber);
     Exclamation(cr, White, 4.5, 20);
   }},
};

/// An image button, 48 x 48 in its cell: a rounded blue block with a white glyph, drawn per
/// state as the skin's push buttons are.
enum class ButtonState
{
  Normal,
  Over,
  Click,
  Disabled
};

void ImageButton(cairo_t* cr, const std::function<void(cairo_t*)>& glyph, ButtonState state)
{
  const double shift = state == ButtonState::Click ? 1 : 0;
  const double alpha = state == ButtonState::Disabled ? 0.4 : 1.0;
  const double light = state == ButtonState::Over ? 1.08 : state == ButtonState::Click ? 0.92 : 1.0;
  cairo_save(cr);
  cairo_translate(cr, 0, shift);
  cairo_pattern_t* fall = cairo_pattern_create_linear(0, 2, 0, 46);
  cairo_pattern_add_color_stop_rgba(fall, 0, std::min(1.0, Blue.r * light * 1.25), std::min(1.0, Blue.g * light * 1.2),
                                    std::min(1.0, Blue.b * light * 1.1), alpha);
  cairo_pattern_add_color_stop_rgba(fall, 1, DarkBlue.r * light, DarkBlue.g * light, DarkBlue.b * light, alpha);
  AddRoundedRect(cr, 2, 2, 44, 44, 6);
  cairo_set_source(cr, fall);
  cairo_fill_preserve(cr);
  cairo_pattern_destroy(fall);
  cairo_set_line_width(cr, state == ButtonState::Over ? 2 : 1);
  if (state == ButtonState::Over)
    Colour(cr, Amber);
  else
    Colour(cr, DarkBlue, alpha);
  cairo_stroke(cr);
  cairo_push_group(cr);
  glyph(cr);
  cairo_pop_group_to_source(cr);
  cairo_paint_with_alpha(cr, alpha);
  cairo_restore(cr);
}

/// A white stroke through three points with round ends and joins: the tick and the chevron.
void WhiteStroke(cairo_t* cr, double width, double x0, double y0, double x1, double y1, double x2, double y2)
{
  Colour(cr, White);
  cairo_set_line_width(cr, width);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_move_to(cr, x0, y0);
  cairo_line_to(cr, x1, y1);
  cairo_line_to(cr, x2, y2);
  cairo_stroke(cr);
}

void Tick(cairo_t* cr) { WhiteStroke(cr, 5, 14, 25, 21, 32, 34, 16); }

void Cross(cairo_t* cr)
{
  Colour(cr, White);
  cairo_set_line_width(cr, 5);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_move_to(cr, 16, 16);
  cairo_line_to(cr, 32, 32);
  cairo_move_to(cr, 32, 16);
  cairo_line_to(cr, 16, 32);
  cairo_stroke(cr);
}

/// The image buttons, rows of 48 x 48 images in cells of 56 from y = 64, one row per button
/// and one column per state (normal, over, click, disabled).
const struct
{
  const char* name;
  void (*glyph)(cairo_t*);
} Buttons[] = {{"ok", Tick}, {"accept", Tick}, {"cancel", Cross}};

cairo_surface_t* DrawButtons()
{
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 256, 256);
  cairo_t* cr = cairo_create(surface);
  int index = 0;
  for (const auto& icon : Icons)
  {
    cairo_save(cr);
    cairo_translate(cr, (index % 8) * 32, (index / 8) * 32);
    icon.draw(cr);
    cairo_restore(cr);
    ++index;
  }
  // gray_30: a 30 % grey block, 8 x 8 at (224, 32), that dims the days outside the month.
  cairo_set_source_rgba(cr, 0.5, 0.5, 0.5, 0.3);
  cairo_rectangle(cr, 224, 32, 8, 8);
  cairo_fill(cr);
  int row = 0;
  for (const auto& button : Buttons)
  {
    const ButtonState states[] = {ButtonState::Normal, ButtonState::Over, ButtonState::Click, ButtonState::Disabled};
    for (int column = 0; column < 4; ++column)
    {
      cairo_save(cr);
      cairo_translate(cr, column * 56, 64 + row * 56);
      ImageButton(cr, button.glyph, states[column]);
      cairo_restore(cr);
    }
    ++row;
  }
  cairo_destroy(cr);
  return surface;
}
} // namespace

int main(int argc, char** argv)
{
  if (argc != 3 && argc != 4)
  {
    std::fprintf(stderr, "usage: guilook <skin.png> <icon.png> [<buttons.png>]\n");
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

  // The arrow on the tab of the strip that the side panel hides behind: a chevron pointing
  // right, 6 x 10 at (72, 40), the size it is drawn in on the 10 pixels of the strip at
  // 1024 x 768, so that it shows there texel for pixel.
  WhiteStroke(cr, 2, 73.5, 41.5, 76.5, 45, 73.5, 48.5);

  cairo_destroy(cr);
  cairo_surface_t* icon = DrawIcon();
  bool written = cairo_surface_write_to_png(surface, argv[1]) == CAIRO_STATUS_SUCCESS &&
                 cairo_surface_write_to_png(icon, argv[2]) == CAIRO_STATUS_SUCCESS;
  cairo_surface_destroy(surface);
  cairo_surface_destroy(icon);
  if (argc == 4)
  {
    cairo_surface_t* buttons = DrawButtons();
    written = written && cairo_surface_write_to_png(buttons, argv[3]) == CAIRO_STATUS_SUCCESS;
    cairo_surface_destroy(buttons);
  }
  if (!written)
  {
    std::fprintf(stderr, "guilook: cannot write one of the pictures\n");
    return 1;
  }
  return 0;
}
