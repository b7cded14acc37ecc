// splashart <folder>: draws the pictures of the start of the game into the folder:
// "quill.jpg" (the studio's mark, 640 x 400, shown centred on white), "title.jpg" (a truck on
// a motorway at dusk under the game's title, 1280 x 800) and "loading.jpg" (the motorway sign
// emblem of the loading screen, 480 x 240), and beside the folder "static/gameover.jpg" (the
// picture of the game-over dialog, 640 x 400) and "static/background.jpg" (the menus' background,
// 1920 x 1200). Pure vector shapes in the game's palette, so the output is the same on every run.
// splashart --rewards <const.db> <folder>: the reward pictures (rewards.h).
#include "paint.h"
#include "rewards.h"
#include "roundedrect.h"

#include <cairo.h>
#include <cmath>
#include <cstdio>
#include <string>

namespace
{
using MapBuild::AddRoundedRect;
using namespace SplashArt;

/// The road running into the distance: a dark band narrowing to the horizon with amber dashes.
void Road(cairo_t* cr, double width, double height, double horizon)
{
  const double centre = width / 2;
  cairo_move_to(cr, centre - width * 0.45, height);
  cairo_line_to(cr, centre - width * 0.02, horizon);
  cairo_line_to(cr, centre + width * 0.02, horizon);
  cairo_line_to(cr, centre + width * 0.45, height);
  cairo_close_path(cr);
  cairo_pattern_t* asphalt = cairo_pattern_create_linear(0, horizon, 0, height);
  cairo_pattern_add_color_stop_rgb(asphalt, 0, 0.20, 0.22, 0.28);
  cairo_pattern_add_color_stop_rgb(asphalt, 1, 0.10, 0.11, 0.15);
  cairo_set_source(cr, asphalt);
  cairo_fill(cr);
  cairo_pattern_destroy(asphalt);
  // Dashes that grow towards the viewer, in perspective.
  Set(cr, Amber);
  for (int i = 0; i < 7; ++i)
  {
    const double t0 = std::pow(i / 7.0, 1.8);
    const double t1 = std::pow((i + 0.55) / 7.0, 1.8);
    const double y0 = horizon + (height - horizon) * t0;
    const double y1 = horizon + (height - horizon) * t1;
    const double h0 = 1 + width * 0.006 * t0;
    const double h1 = 1 + width * 0.006 * t1;
    cairo_move_to(cr, centre - h0, y0);
    cairo_line_to(cr, centre + h0, y0);
    cairo_line_to(cr, centre + h1, y1);
    cairo_line_to(cr, centre - h1, y1);
    cairo_close_path(cr);
  }
  cairo_fill(cr);
}

/// The setting sun's glow behind the horizon, centred at `x`, over the sky only.
void Sunset(cairo_t* cr, double width, double horizon, double x, double radius, double alpha)
{
  cairo_pattern_t* glow = cairo_pattern_create_radial(x, horizon, 0, x, horizon, radius);
  cairo_pattern_add_color_stop_rgba(glow, 0, Amber.r, Amber.g, Amber.b, alpha);
  cairo_pattern_add_color_stop_rgba(glow, 1, Dusk.r, Dusk.g, Dusk.b, 0);
  cairo_set_source(cr, glow);
  cairo_rectangle(cr, 0, 0, width, horizon);
  cairo_fill(cr);
  cairo_pattern_destroy(glow);
}

/// A truck seen from the side, as a dark silhouette with amber lights, `length` pixels long,
/// its wheels standing on `ground`.
void Truck(cairo_t* cr, double left, double ground, double length)
{
  const double u = length / 100.0;
  Set(cr, Night);
  // Trailer, then the cab with its rounded nose.
  AddRoundedRect(cr, left, ground - 36 * u, 70 * u, 28 * u, 1.5 * u);
  cairo_fill(cr);
  cairo_move_to(cr, left + 72 * u, ground - 8 * u);
  cairo_line_to(cr, left + 72 * u, ground - 34 * u);
  cairo_line_to(cr, left + 90 * u, ground - 34 * u);
  cairo_curve_to(cr, left + 97 * u, ground - 34 * u, left + 99 * u, ground - 24 * u, left + 99 * u, ground - 18 * u);
  cairo_line_to(cr, left + 99 * u, ground - 8 * u);
  cairo_close_path(cr);
  cairo_fill(cr);
  cairo_rectangle(cr, left + 66 * u, ground - 10 * u, 10 * u, 3 * u);
  cairo_fill(cr);
  // The trailer's blue stripe and the window.
  Set(cr, Blue);
  cairo_rectangle(cr, left + 3 * u, ground - 20 * u, 64 * u, 3 * u);
  cairo_fill(cr);
  Set(cr, Dusk, 0.7);
  cairo_move_to(cr, left + 86 * u, ground - 31 * u);
  cairo_line_to(cr, left + 91 * u, ground - 31 * u);
  cairo_curve_to(cr, left + 94 * u, ground - 31 * u, left + 96 * u, ground - 26 * u, left + 96 * u, ground - 23 * u);
  cairo_line_to(cr, left + 86 * u, ground - 23 * u);
  cairo_close_path(cr);
  cairo_fill(cr);
  // Wheels.
  for (double x : {12.0, 22.0, 58.0, 78.0, 92.0})
  {
    Set(cr, Night);
    cairo_arc(cr, left + x * u, ground - 4.5 * u, 4.5 * u, 0, 2 * M_PI);
    cairo_fill(cr);
    Set(cr, {0.45, 0.47, 0.52});
    cairo_arc(cr, left + x * u, ground - 4.5 * u, 1.8 * u, 0, 2 * M_PI);
    cairo_fill(cr);
  }
  // Head and marker lights.
  Set(cr, Amber);
  cairo_arc(cr, left + 98 * u, ground - 12 * u, 1.4 * u, 0, 2 * M_PI);
  cairo_fill(cr);
  for (int i = 0; i < 6; ++i)
  {
    cairo_arc(cr, left + (6 + i * 12) * u, ground - 9.5 * u, 0.7 * u, 0, 2 * M_PI);
    cairo_fill(cr);
  }
}

cairo_surface_t* DrawTitle()
{
  const double width = 1280, height = 800, horizon = 520;
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height);
  cairo_t* cr = cairo_create(surface);
  Sky(cr, width, horizon);
  Sunset(cr, width, horizon, width * 0.72, 260, 0.9);
  Land(cr, width, height, horizon);
  Road(cr, width, height, horizon);
  Truck(cr, 150, 700, 560);
  // The motorway sign with the title.
  AddRoundedRect(cr, 290, 90, 700, 230, 18);
  Set(cr, Blue);
  cairo_fill_preserve(cr);
  Set(cr, Cream);
  cairo_set_line_width(cr, 8);
  cairo_stroke(cr);
  cairo_rectangle(cr, 340, 214, 600, 6);
  Set(cr, Amber);
  cairo_fill(cr);
  Text(cr, "Der Tramix 5", 80, true, width / 2, 190, Cream);
  Text(cr, "Die Spedition", 40, false, width / 2, 282, Cream);
  cairo_destroy(cr);
  return surface;
}

cairo_surface_t* DrawQuill()
{
  const double width = 640, height = 400;
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height);
  cairo_t* cr = cairo_create(surface);
  Set(cr, {1, 1, 1});
  cairo_paint(cr);
  // A blue roundel with an amber quill across it.
  Set(cr, Blue);
  cairo_arc(cr, width / 2, 160, 110, 0, 2 * M_PI);
  cairo_fill(cr);
  Set(cr, Cream);
  cairo_set_line_width(cr, 6);
  cairo_arc(cr, width / 2, 160, 96, 0, 2 * M_PI);
  cairo_stroke(cr);
  cairo_save(cr);
  cairo_translate(cr, width / 2, 160);
  cairo_rotate(cr, -M_PI / 4);
  cairo_move_to(cr, 0, -92);
  cairo_curve_to(cr, 34, -50, 30, 30, 4, 70);
  cairo_line_to(cr, -4, 70);
  cairo_curve_to(cr, -30, 30, -34, -50, 0, -92);
  Set(cr, Amber);
  cairo_fill(cr);
  cairo_move_to(cr, 0, -80);
  cairo_line_to(cr, 0, 88);
  Set(cr, Night);
  cairo_set_line_width(cr, 3);
  cairo_stroke(cr);
  cairo_restore(cr);
  Text(cr, "Tramix Studio", 40, true, width / 2, 340, DarkBlue);
  cairo_destroy(cr);
  return surface;
}

cairo_surface_t* DrawLoading()
{
  const double width = 480, height = 240, horizon = 150;
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height);
  cairo_t* cr = cairo_create(surface);
  Set(cr, {0, 0, 0});
  cairo_paint(cr);
  AddRoundedRect(cr, 4, 4, width - 8, height - 8, 14);
  cairo_clip(cr);
  Sky(cr, width, horizon);
  Land(cr, width, height, horizon);
  Road(cr, width, height, horizon);
  Truck(cr, 110, 200, 260);
  cairo_reset_clip(cr);
  AddRoundedRect(cr, 4, 4, width - 8, height - 8, 14);
  Set(cr, Cream);
  cairo_set_line_width(cr, 5);
  cairo_stroke(cr);
  Text(cr, "Der Tramix 5", 44, true, width / 2, 70, Cream);
  cairo_destroy(cr);
  return surface;
}
// The game over: the truck parked for good at nightfall, its hazard lights on, a barrier across
// the road ahead.
cairo_surface_t* DrawGameOver()
{
  const double width = 640, height = 400, horizon = 250;
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height);
  cairo_t* cr = cairo_create(surface);
  Sky(cr, width, horizon);
  Land(cr, width, height, horizon);
  Road(cr, width, height, horizon);
  Truck(cr, 70, 350, 300);
  // Night falls over everything.
  cairo_set_source_rgba(cr, Night.r, Night.g, Night.b, 0.55);
  cairo_paint(cr);
  // The hazard lights.
  for (double x : {76.0, 362.0})
  {
    cairo_pattern_t* glow = cairo_pattern_create_radial(x, 338, 0, x, 338, 26);
    cairo_pattern_add_color_stop_rgba(glow, 0, Amber.r, Amber.g, Amber.b, 0.95);
    cairo_pattern_add_color_stop_rgba(glow, 1, Amber.r, Amber.g, Amber.b, 0);
    cairo_set_source(cr, glow);
    cairo_arc(cr, x, 338, 26, 0, 2 * M_PI);
    cairo_fill(cr);
    cairo_pattern_destroy(glow);
  }
  // The barrier: red and white bars on two posts.
  Set(cr, {0.85, 0.85, 0.85});
  cairo_rectangle(cr, 452, 300, 6, 60);
  cairo_rectangle(cr, 602, 300, 6, 60);
  cairo_fill(cr);
  for (int i = 0; i < 6; ++i)
  {
    if (i % 2 == 0)
      Set(cr, {0x70 / 255.0, 0x1A / 255.0, 0x16 / 255.0});
    else
      Set(cr, {0.8, 0.8, 0.8});
    cairo_rectangle(cr, 440 + i * 30, 296, 30, 14);
    cairo_fill(cr);
  }
  cairo_destroy(cr);
  return surface;
}
// The menus' background: the motorway at dusk again, without the title, the truck to the left
// and the sun to the right of where the menu's panel stands. Drawn at the layouts' aspect, large
// enough to stay sharp on a full-HD screen; the menus scale it to cover the window and cut what
// overhangs, so truck and sun keep inside the middle that a 5 : 4 screen still shows.
cairo_surface_t* DrawMenuBackground()
{
  const double width = 1920, height = 1200, horizon = 760;
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height);
  cairo_t* cr = cairo_create(surface);
  Sky(cr, width, horizon);
  Sunset(cr, width, horizon, width * 0.78, 360, 0.85);
  Land(cr, width, height, horizon);
  Road(cr, width, height, horizon);
  Truck(cr, width * 0.13, height * 0.9, width * 0.2);
  cairo_destroy(cr);
  return surface;
}
} // namespace

int main(int argc, char** argv)
{
  if (argc == 4 && std::string(argv[1]) == "--rewards")
    return SplashArt::DrawRewards(argv[2], argv[3]) ? 0 : 1;
  if (argc != 2)
  {
    std::fprintf(stderr, "usage: splashart <folder> | splashart --rewards <const.db> <folder>\n");
    return 2;
  }
  const std::string folder = argv[1];
  struct Picture
  {
    const char* file;
    cairo_surface_t* (*draw)();
  };
  for (const Picture& picture : {Picture{"quill.jpg", DrawQuill}, Picture{"title.jpg", DrawTitle},
                                 Picture{"loading.jpg", DrawLoading}, Picture{"../static/gameover.jpg", DrawGameOver},
                                 Picture{"../static/background.jpg", DrawMenuBackground}})
  {
    cairo_surface_t* surface = picture.draw();
    const bool written = WriteJpeg(surface, folder + "/" + picture.file);
    cairo_surface_destroy(surface);
    if (!written)
      return 1;
  }
  return 0;
}
