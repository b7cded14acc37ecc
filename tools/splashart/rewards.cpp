/*
 * Draws one 400 x 300 picture for each reward id in the Rewards table of a SQLite database and
 * writes it twice: plain as <id>.jpg, then greyed with a padlock as locked/<id>.jpg. DrawRewards
 * reads the ids in ascending order and looks each one up in the id-to-function map Motifs. It
 * draws the motif on a fresh RGB surface and writes it, then lets Lock rewrite that same surface
 * before the second write. The motifs paint the whole surface through small helpers that set a
 * colour and fill or stroke the current path at once. An unreadable database, an id without a
 * motif or a failed write ends the run with false.
 */
#include "rewards.h"

#include "paint.h"
#include "roundedrect.h"

#include <sqlite3.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <initializer_list>
#include <iterator>
#include <map>
#include <vector>

namespace SplashArt
{
namespace
{
using MapBuild::AddRoundedRect;

// Size of every reward picture: motifs draw in these pixel coordinates, and Lock walks exactly
// this many rows and columns, so they must match the surface DrawRewards creates.
constexpr double W = 400;
constexpr double H = 300;
constexpr Colour Brown = {0.36, 0.24, 0.16};
constexpr Colour Grass = {0.16, 0.30, 0.22};
constexpr Colour Red = {0xB3 / 255.0, 0x26 / 255.0, 0x1E / 255.0};
constexpr Colour Sand = {0.80, 0.70, 0.50};
constexpr Colour Water = {0.10, 0.27, 0.45};

// Like Disc, Stroke and Polygon, this sets the colour and then consumes the current path; the
// colour stays set on cr afterwards.
void Rect(cairo_t* cr, Colour c, double x, double y, double w, double h, double alpha = 1.0)
{
  Set(cr, c, alpha);
  cairo_rectangle(cr, x, y, w, h);
  cairo_fill(cr);
}

void Disc(cairo_t* cr, Colour c, double x, double y, double r, double alpha = 1.0)
{
  Set(cr, c, alpha);
  cairo_arc(cr, x, y, r, 0, 2 * M_PI);
  cairo_fill(cr);
}

// Strokes whatever path has been built so far, so callers add several segments and stroke them in
// one call; the width and round caps stay set on cr.
void Stroke(cairo_t* cr, Colour c, double width, double alpha = 1.0)
{
  Set(cr, c, alpha);
  cairo_set_line_width(cr, width);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_stroke(cr);
}

// xy is a flat list x0, y0, x1, y1 and so on; it needs at least one pair, and the i + 1 test
// ignores a trailing odd value.
void Polygon(cairo_t* cr, Colour c, std::initializer_list<double> xy, double alpha = 1.0)
{
  const double* p = xy.begin();
  cairo_move_to(cr, p[0], p[1]);
  for (size_t i = 2; i + 1 < xy.size(); i += 2)
    cairo_line_to(cr, p[i], p[i + 1]);
  cairo_close_path(cr);
  Set(cr, c, alpha);
  cairo_fill(cr);
}

/// The setting sun's glow on the horizon.
void Glow(cairo_t* cr, double x, double y, double radius)
{
  cairo_pattern_t* glow = cairo_pattern_create_radial(x, y, 0, x, y, radius);
  cairo_pattern_add_color_stop_rgba(glow, 0, Amber.r, Amber.g, Amber.b, 0.85);
  cairo_pattern_add_color_stop_rgba(glow, 1, Dusk.r, Dusk.g, Dusk.b, 0);
  cairo_set_source(cr, glow);
  // Paints only the rectangle above y, so the glow never spreads over the land or water drawn
  // below it.
  cairo_rectangle(cr, 0, 0, W, y);
  cairo_fill(cr);
  cairo_pattern_destroy(glow);
}

/// Dusk sky with the sun's glow over dark land.
void Evening(cairo_t* cr, double horizon, double sunX = W * 0.7)
{
  Sky(cr, W, horizon);
  Glow(cr, sunX, horizon, 170);
  Land(cr, W, H, horizon);
}

/// A lit or dark window.
void Window(cairo_t* cr, double x, double y, double w, double h, bool lit)
{
  Rect(cr, lit ? Amber : Night, x, y, w, h, lit ? 0.9 : 0.8);
}

void Membership(cairo_t* cr)
{
  Evening(cr, 220);
  cairo_save(cr);
  // The card's coordinates are relative to its centre at (200, 155), tilted by -0.07 rad, about 4
  // degrees.
  cairo_translate(cr, W / 2, H / 2 + 5);
  cairo_rotate(cr, -0.07);
  AddRoundedRect(cr, -125, -78, 250, 156, 10);
  Set(cr, Cream);
  cairo_fill(cr);
  AddRoundedRect(cr, -125, -78, 250, 44, 10);
  Set(cr, Blue);
  cairo_fill(cr);
  // Squares off the rounded lower corners of the blue header, which ends at -34.
  Rect(cr, Blue, -125, -50, 250, 16);
  Rect(cr, Amber, -125, -34, 250, 4);
  Text(cr, "MITGLIED", 20, true, 0, -48, Cream);
  // Three grey text lines, 120, 90 and 60 wide.
  for (int i = 0; i < 3; ++i)
    Rect(cr, {0.70, 0.70, 0.72}, -105, -8 + i * 20, 120 - i * 30, 7);
  Disc(cr, Amber, 78, 38, 27);
  Disc(cr, Dusk, 78, 38, 19);
  Text(cr, "\u2605", 24, true, 78, 47, Cream);
  cairo_restore(cr);
}

void Contacts(cairo_t* cr)
{
  Sky(cr, W, H);
  const double nodes[][2] = {{200, 150}, {90, 80}, {310, 70}, {80, 220}, {330, 215}, {200, 40}, {210, 260}, {140, 150}, {270, 140}};
  const int links[][2] = {{0, 1}, {0, 2}, {0, 3}, {0, 4}, {0, 5}, {0, 6}, {1, 5}, {2, 5}, {3, 6}, {4, 6}, {1, 7}, {7, 3}, {2, 8}, {8, 4}, {7, 0}, {8, 0}};
  for (const auto& link : links)
  {
    cairo_move_to(cr, nodes[link[0]][0], nodes[link[0]][1]);
    cairo_line_to(cr, nodes[link[1]][0], nodes[link[1]][1]);
  }
  // One stroke for all links: a single translucent stroke is composited once, so crossing lines do
  // not darken.
  Stroke(cr, Cream, 2.5, 0.55);
  // Starts at 1 because node 0 is the hub, drawn larger below.
  for (size_t i = 1; i < std::size(nodes); ++i)
  {
    Disc(cr, Amber, nodes[i][0], nodes[i][1], 16, 0.18);
    Disc(cr, Amber, nodes[i][0], nodes[i][1], 8);
  }
  Disc(cr, Cream, 200, 150, 26);
  Disc(cr, Blue, 200, 150, 21);
  Disc(cr, Amber, 200, 150, 8);
}

void Horse(cairo_t* cr)
{
  Evening(cr, 190, W * 0.25);
  // The paddock's fence.
  for (double y : {205.0, 225.0})
  {
    cairo_move_to(cr, 0, y);
    cairo_line_to(cr, W, y - 25);
  }
  for (double x = 20; x < W; x += 70)
  {
    // Posts move up by x/16, matching the rails, which rise 25 px over the 400 px width.
    cairo_move_to(cr, x, 240 - x / 16);
    cairo_line_to(cr, x, 195 - x / 16);
  }
  Stroke(cr, Cream, 4, 0.7);
  // The horse, facing right.
  const Colour coat = Brown;
  // The circle is scaled inside save/restore, and the path keeps its shape after restore, so the
  // fill below fills an ellipse 144 wide and 72 high.
  cairo_save(cr);
  cairo_translate(cr, 200, 185);
  cairo_scale(cr, 1.0, 0.5);
  cairo_arc(cr, 0, 0, 72, 0, 2 * M_PI);
  cairo_restore(cr);
  Set(cr, coat);
  cairo_fill(cr);
  Polygon(cr, coat, {235, 165, 258, 105, 285, 98, 282, 130, 262, 185});
  Polygon(cr, coat, {262, 95, 285, 90, 322, 122, 316, 136, 296, 132, 276, 120});
  Polygon(cr, coat, {266, 98, 272, 80, 280, 96});
  Polygon(cr, Night, {250, 108, 262, 92, 272, 96, 240, 168, 232, 160}, 0.8);
  for (double x : {150.0, 168.0, 232.0, 250.0})
  {
    cairo_move_to(cr, x, 195);
    // Legs left of x = 200 slant back by 6 px, the others forward by 4.
    cairo_line_to(cr, x + (x < 200 ? -6 : 4), 262);
  }
  Stroke(cr, coat, 11);
  cairo_move_to(cr, 130, 175);
  cairo_curve_to(cr, 110, 180, 105, 215, 112, 240);
  Stroke(cr, Night, 9, 0.9);
  Disc(cr, Night, 298, 110, 3);
}

void Wheel(cairo_t* cr, double x, double y, double r)
{
  Disc(cr, Night, x, y, r);
  Disc(cr, {0.70, 0.72, 0.76}, x, y, r * 0.55);
  Disc(cr, Night, x, y, r * 0.2);
}

void SportsCar(cairo_t* cr)
{
  Evening(cr, 170);
  Rect(cr, {0.12, 0.13, 0.17}, 0, 232, W, 68);
  for (double x = 10; x < W; x += 80)
    Rect(cr, Amber, x, 270, 40, 5);
  // A low open two-seater, facing right.
  cairo_move_to(cr, 60, 232);
  cairo_line_to(cr, 58, 205);
  cairo_curve_to(cr, 70, 190, 120, 186, 170, 186);
  cairo_line_to(cr, 220, 186);
  cairo_curve_to(cr, 280, 184, 330, 192, 348, 205);
  cairo_line_to(cr, 352, 232);
  cairo_close_path(cr);
  Set(cr, Red);
  cairo_fill(cr);
  Polygon(cr, Night, {150, 188, 228, 188, 222, 198, 158, 198}, 0.9);
  cairo_move_to(cr, 232, 187);
  cairo_line_to(cr, 214, 160);
  Stroke(cr, {0.80, 0.85, 0.92}, 4, 0.9);
  AddRoundedRect(cr, 160, 166, 18, 24, 6);
  Set(cr, Night);
  cairo_fill(cr);
  cairo_move_to(cr, 66, 212);
  cairo_line_to(cr, 344, 212);
  Stroke(cr, Night, 1.5, 0.5);
  Wheel(cr, 115, 232, 25);
  Wheel(cr, 295, 232, 25);
  Disc(cr, Amber, 345, 208, 5);
  Disc(cr, Amber, 352, 210, 22, 0.2);
  Disc(cr, Dusk, 62, 208, 4);
}

void Waves(cairo_t* cr, double top, double bottom)
{
  // Rows lie 12 px apart from top + 8. Each row starts at fmod(y · 7, 60), so the rows stagger: y
  // = 158 starts at 26. The dashes are 22 px long every 60 px and are all stroked at once.
  for (double y = top + 8; y < bottom; y += 12)
    for (double x = std::fmod(y * 7, 60); x < W; x += 60)
    {
      cairo_move_to(cr, x, y);
      cairo_line_to(cr, x + 22, y);
    }
  Stroke(cr, Cream, 1.5, 0.35);
}

void HolidayFlat(cairo_t* cr)
{
  Sky(cr, W, 150);
  Glow(cr, W * 0.75, 150, 160);
  Rect(cr, Water, 0, 150, W, 60);
  Waves(cr, 150, 210);
  // The sand starts at 205, over the water's last 5 px and any wave dashes there.
  Rect(cr, Sand, 0, 205, W, 95);
  // The house by the dunes: three floors of flats with balconies.
  Polygon(cr, Brown, {30, 100, 110, 60, 190, 100});
  Rect(cr, Cream, 40, 100, 140, 150);
  for (int floor = 0; floor < 3; ++floor)
  {
    const double y = 110 + floor * 45;
    // Lit and dark windows alternate like a chessboard: a window is lit when floor + i is even.
    for (int i = 0; i < 3; ++i)
      Window(cr, 52 + i * 44, y, 28, 26, (floor + i) % 2 == 0);
    Rect(cr, Blue, 44, y + 30, 132, 5);
  }
  // A beach chair, blue and white.
  AddRoundedRect(cr, 270, 190, 70, 75, 16);
  Set(cr, Cream);
  cairo_fill(cr);
  for (int i = 0; i < 4; ++i)
    Rect(cr, Blue, 272 + i * 17, 192, 8, 71);
  AddRoundedRect(cr, 280, 205, 50, 40, 8);
  Set(cr, Night);
  cairo_fill(cr);
}

void ArtCollection(cairo_t* cr)
{
  Rect(cr, {0.84, 0.82, 0.78}, 0, 0, W, 240);
  Rect(cr, Brown, 0, 240, W, 60);
  for (double x : {70.0, 200.0, 330.0})
  {
    // Each spotlight gradient covers the whole wall and fades out at radius 190, so the wall is
    // brightest where the three overlap.
    cairo_pattern_t* light = cairo_pattern_create_radial(x, 0, 0, x, 0, 190);
    cairo_pattern_add_color_stop_rgba(light, 0, 1, 0.95, 0.8, 0.6);
    cairo_pattern_add_color_stop_rgba(light, 1, 1, 0.95, 0.8, 0);
    cairo_set_source(cr, light);
    cairo_rectangle(cr, 0, 0, W, 240);
    cairo_fill(cr);
    cairo_pattern_destroy(light);
  }
  // Each frame is a rectangle in this colour with its picture inset 8 px inside it.
  const Colour frame = {0.62, 0.47, 0.18};
  // Three paintings: a sun over the sea, a composition of squares, a mountain.
  Rect(cr, frame, 20, 60, 110, 140);
  Rect(cr, Night, 28, 68, 94, 124);
  Disc(cr, Amber, 75, 120, 22);
  Rect(cr, Blue, 28, 140, 94, 52);
  Rect(cr, frame, 150, 40, 100, 100);
  Rect(cr, Cream, 158, 48, 84, 84);
  Rect(cr, Red, 164, 54, 40, 40);
  Rect(cr, Blue, 206, 96, 30, 30);
  Rect(cr, Amber, 164, 100, 36, 26);
  Rect(cr, frame, 270, 70, 110, 90);
  Rect(cr, DarkBlue, 278, 78, 94, 74);
  Polygon(cr, Cream, {278, 152, 318, 96, 345, 130, 358, 114, 372, 152});
  Rect(cr, Night, 185, 190, 30, 50, 0.8);
  Rect(cr, Cream, 180, 185, 40, 8);
}

void Yacht(cairo_t* cr)
{
  Sky(cr, W, 200);
  Glow(cr, W * 0.3, 200, 180);
  Rect(cr, Water, 0, 200, W, 100);
  Waves(cr, 200, 300);
  Polygon(cr, Night, {110, 215, 300, 215, 280, 240, 135, 240});
  Rect(cr, Cream, 120, 214, 175, 4);
  cairo_move_to(cr, 200, 215);
  cairo_line_to(cr, 200, 40);
  Stroke(cr, Night, 4);
  Polygon(cr, Cream, {205, 45, 205, 208, 290, 208});
  Polygon(cr, Cream, {195, 55, 195, 208, 125, 208}, 0.85);
  Rect(cr, Blue, 205, 190, 78, 6);
  // The hull's faint reflection on the water.
  Polygon(cr, Night, {120, 248, 290, 248, 280, 262, 132, 262}, 0.35);
}

void Jersey(cairo_t* cr)
{
  Sky(cr, W, 220);
  Rect(cr, Grass, 0, 220, W, 80);
  for (double x : {40.0, 360.0})
  {
    cairo_move_to(cr, x, 220);
    cairo_line_to(cr, x, 50);
    Stroke(cr, {0.55, 0.55, 0.58}, 5);
    Rect(cr, Cream, x - 22, 34, 44, 20);
    // A faint halo of radius 60 around each floodlight.
    Disc(cr, Cream, x, 44, 60, 0.12);
  }
  // The shirt with the company's name on the chest.
  Polygon(cr, Blue, {140, 60, 175, 50, 225, 50, 260, 60, 310, 100, 285, 130, 262, 115, 262, 250, 138, 250, 138, 115,
                     115, 130, 90, 100});
  Polygon(cr, Cream, {175, 50, 200, 72, 225, 50, 215, 50, 200, 62, 185, 50});
  Rect(cr, Amber, 138, 140, 124, 34);
  Text(cr, "TRAMIX", 24, true, 200, 166, Night);
  Text(cr, "5", 40, true, 200, 230, Cream);
}

void Globe(cairo_t* cr)
{
  Sky(cr, W, H);
  Disc(cr, Blue, 200, 150, 112);
  // This colour and width serve the meridian ellipses and, through the stroke further down, the
  // parallels and the vertical meridian too.
  Set(cr, Cream, 0.35);
  cairo_set_line_width(cr, 1.5);
  for (double f : {0.35, 0.7})
  {
    cairo_save(cr);
    cairo_translate(cr, 200, 150);
    cairo_scale(cr, f, 1.0);
    cairo_arc(cr, 0, 0, 112, 0, 2 * M_PI);
    cairo_restore(cr);
    // Stroked after restore, so the 1.5 px line is not squeezed horizontally by the scale.
    cairo_stroke(cr);
  }
  for (double y : {-60.0, 0.0, 60.0})
  {
    // Half the chord of the circle at height y: at y = ±60 it is √(12544 - 3600) ≈ 94.6.
    const double half = std::sqrt(112.0 * 112.0 - y * y);
    cairo_move_to(cr, 200 - half, 150 + y);
    cairo_line_to(cr, 200 + half, 150 + y);
  }
  cairo_move_to(cr, 200, 38);
  cairo_line_to(cr, 200, 262);
  cairo_stroke(cr);
  Polygon(cr, Grass, {150, 70, 205, 60, 225, 95, 200, 120, 170, 112, 140, 95}, 0.9);
  Polygon(cr, Grass, {185, 135, 230, 130, 240, 190, 210, 235, 195, 180}, 0.9);
  Polygon(cr, Grass, {250, 80, 300, 90, 290, 130, 255, 120}, 0.9);
  // Routes out into the world.
  const double ends[][2] = {{30, 60}, {370, 70}, {40, 250}, {365, 240}};
  for (const auto& end : ends)
  {
    cairo_move_to(cr, 190, 90);
    // Each route rises from the pin at (190, 90) and curves down to its end point.
    cairo_curve_to(cr, 190, 20, end[0], end[1] - 60, end[0], end[1]);
    Stroke(cr, Amber, 3);
    Disc(cr, Amber, end[0], end[1], 7);
  }
  Disc(cr, Amber, 190, 90, 9);
  Disc(cr, Cream, 190, 90, 4);
}

void TownHouse(cairo_t* cr)
{
  Sky(cr, W, 260);
  Rect(cr, {0.12, 0.13, 0.17}, 0, 260, W, 40);
  const Colour facade = {0.84, 0.74, 0.58};
  Polygon(cr, Night, {70, 50, 330, 50, 315, 25, 85, 25});
  Rect(cr, facade, 70, 50, 260, 212);
  Rect(cr, Cream, 64, 48, 272, 7);
  for (int floor = 0; floor < 4; ++floor)
  {
    const double y = 68 + floor * 46;
    Rect(cr, {0.74, 0.64, 0.48}, 70, y + 38, 260, 3);
    for (int i = 0; i < 5; ++i)
    {
      const double x = 86 + i * 50;
      // Leaves out the bottom floor's middle window (x 186 to 210, y 206 to 238), whose place the
      // door takes.
      if (floor == 3 && i == 2)
        continue;
      cairo_move_to(cr, x, y + 32);
      cairo_line_to(cr, x, y + 8);
      // Going clockwise from π to 2π with y pointing down draws the upper half circle, giving the
      // window an arched top.
      cairo_arc(cr, x + 12, y + 8, 12, M_PI, 2 * M_PI);
      cairo_line_to(cr, x + 24, y + 32);
      cairo_close_path(cr);
      // A fixed pattern of dark windows: every third one, counted across the floors.
      Set(cr, (floor * 5 + i) % 3 == 0 ? Night : Amber, 0.9);
      cairo_fill(cr);
    }
  }
  cairo_move_to(cr, 186, 262);
  cairo_line_to(cr, 186, 220);
  cairo_arc(cr, 200, 220, 14, M_PI, 2 * M_PI);
  cairo_line_to(cr, 214, 262);
  cairo_close_path(cr);
  Set(cr, Brown);
  cairo_fill(cr);
  for (double x : {120.0, 260.0})
    Polygon(cr, Night, {x, 25, x + 20, 25, x + 20, 12, x, 12});
}

void Winery(cairo_t* cr)
{
  Sky(cr, W, 150);
  Glow(cr, W * 0.2, 150, 170);
  cairo_move_to(cr, 0, 150);
  cairo_curve_to(cr, 120, 110, 260, 120, W, 140);
  cairo_line_to(cr, W, H);
  cairo_line_to(cr, 0, H);
  cairo_close_path(cr);
  Set(cr, Grass);
  cairo_fill(cr);
  // Rows of vines running down the slope.
  for (int i = -6; i <= 12; ++i)
  {
    cairo_move_to(cr, 200 + i * 14, 140);
    // The rows fan out from 14 px apart on the hilltop at y 140 to 60 px apart at the bottom.
    cairo_line_to(cr, 200 + i * 60, H);
  }
  Stroke(cr, {0.30, 0.48, 0.24}, 5);
  // Grapes sit on the same lines: at fraction t, x = 200 + i · (14 + 46t) lies between the row's
  // two ends, so i = 2 and t = 0.5 give (274, 220). Their radius grows with t.
  for (int i = -6; i <= 12; ++i)
    for (double t = 0.2; t < 1.0; t += 0.2)
      Disc(cr, {0.42, 0.20, 0.42}, 200 + i * (14 + 46 * t), 140 + 160 * t, 2 + 4 * t);
  // The press house with its tower on the hill.
  Rect(cr, Cream, 240, 88, 90, 40);
  Polygon(cr, Red, {234, 90, 285, 62, 336, 90});
  Rect(cr, Cream, 300, 58, 26, 70);
  Polygon(cr, Red, {296, 60, 313, 36, 330, 60});
  Window(cr, 252, 100, 14, 14, true);
  Window(cr, 276, 100, 14, 14, true);
  Window(cr, 308, 72, 10, 14, true);
}

void Villa(cairo_t* cr)
{
  Evening(cr, 160, W * 0.25);
  Rect(cr, Water, 0, 200, W, 100);
  Waves(cr, 200, 300);
  for (double x : {30.0, 70.0, 350.0})
  {
    Disc(cr, Night, x, 140, 28);
    Disc(cr, Night, x + 10, 115, 22);
    Rect(cr, Night, x - 3, 140, 6, 60);
  }
  // Two white cubes with wide lit windows, a jetty and a boat.
  Rect(cr, Cream, 120, 110, 150, 90);
  Rect(cr, Cream, 200, 70, 110, 45);
  Rect(cr, Night, 116, 106, 158, 6);
  Rect(cr, Night, 196, 66, 118, 6);
  Window(cr, 132, 130, 60, 50, true);
  Window(cr, 205, 130, 50, 50, true);
  Window(cr, 212, 80, 80, 26, true);
  Rect(cr, Brown, 270, 195, 80, 8);
  for (double x : {280.0, 310.0, 340.0})
    Rect(cr, Brown, x, 195, 4, 22);
  Polygon(cr, Cream, {300, 222, 360, 222, 352, 234, 306, 234});
  Rect(cr, Blue, 304, 226, 50, 3);
}

void Plane(cairo_t* cr)
{
  Sky(cr, W, 230);
  Glow(cr, W * 0.5, 230, 200);
  Land(cr, W, H, 230);
  // The runway's lights in perspective.
  for (int i = 0; i < 6; ++i)
  {
    // The lights crowd towards the horizon because t = (i/6)^1.6; for i = 0 they sit at the
    // horizon, 10 px either side of the centre.
    const double t = std::pow(i / 6.0, 1.6);
    for (double side : {-1.0, 1.0})
      Disc(cr, Amber, 200 + side * (10 + 150 * t), 232 + 68 * t, 1.5 + 3 * t);
  }
  // A twin-engine aircraft climbing away, seen from above and behind.
  cairo_save(cr);
  cairo_translate(cr, 200, 120);
  cairo_rotate(cr, -0.12);
  Polygon(cr, Cream, {-150, 8, -20, -4, 20, -4, 150, 8, 150, 16, 20, 12, -20, 12, -150, 16});
  AddRoundedRect(cr, -14, -50, 28, 110, 14);
  Set(cr, Cream);
  cairo_fill(cr);
  Polygon(cr, Cream, {-50, 56, 50, 56, 46, 66, -46, 66});
  Polygon(cr, Blue, {-3, 30, 3, 30, 3, 64, -3, 64});
  for (double x : {-60.0, 60.0})
  {
    AddRoundedRect(cr, x - 9, -18, 18, 44, 8);
    Set(cr, DarkBlue);
    cairo_fill(cr);
    Rect(cr, Night, x - 16, -21, 32, 3, 0.6);
  }
  Rect(cr, Blue, -150, 10, 300, 3);
  Polygon(cr, Night, {-10, -40, 10, -40, 8, -26, -8, -26}, 0.8);
  // Red light on the left wingtip, green on the right.
  Disc(cr, Red, -150, 12, 3);
  Disc(cr, Grass, 150, 12, 3);
  cairo_restore(cr);
}

/// The locked picture: greyed and dimmed, a padlock on a dark disc in the middle.
void Lock(cairo_surface_t* surface)
{
  // Flushes pending drawing before the raw pixels are read; mark_dirty below then tells cairo that
  // the pixels changed before it draws on them again.
  cairo_surface_flush(surface);
  uint8_t* data = cairo_image_surface_get_data(surface);
  const int stride = cairo_image_surface_get_stride(surface);
  for (int y = 0; y < static_cast<int>(H); ++y)
  {
    auto* row = reinterpret_cast<uint32_t*>(data + static_cast<size_t>(y) * stride);
    for (int x = 0; x < static_cast<int>(W); ++x)
    {
      const uint32_t p = row[x];
      // Rec. 601 luma weights.
      const double luma = 0.299 * ((p >> 16) & 0xFF) + 0.587 * ((p >> 8) & 0xFF) + 0.114 * (p & 0xFF);
      // The grey is squeezed into the range 40 to about 155, which darkens and flattens the
      // picture. The tints then give it a cool cast, with blue reaching at most about 164.
      const double v = 40 + luma * 0.45;
      const auto channel = [v](double tint) { return static_cast<uint32_t>(std::min(255.0, v * tint)); };
      // Writes the pixel back as 0xFF, red, green and blue in bits 24, 16, 8 and 0.
      row[x] = 0xFF000000u | channel(0.95) << 16 | channel(0.98) << 8 | channel(1.06);
    }
  }
  cairo_surface_mark_dirty(surface);
  cairo_t* cr = cairo_create(surface);
  // The padlock: a dark disc, the shackle as a cream arc with two legs, then an amber body with a
  // keyhole.
  Disc(cr, Night, W / 2, H / 2, 62, 0.55);
  cairo_arc(cr, W / 2, H / 2 - 10, 22, M_PI, 2 * M_PI);
  cairo_line_to(cr, W / 2 + 22, H / 2 + 2);
  cairo_move_to(cr, W / 2 - 22, H / 2 + 2);
  cairo_line_to(cr, W / 2 - 22, H / 2 - 10);
  Stroke(cr, Cream, 9);
  AddRoundedRect(cr, W / 2 - 34, H / 2 - 2, 68, 50, 7);
  Set(cr, Amber);
  cairo_fill(cr);
  Disc(cr, Night, W / 2, H / 2 + 16, 7);
  Polygon(cr, Night, {W / 2 - 3, H / 2 + 18, W / 2 + 3, H / 2 + 18, W / 2 + 4, H / 2 + 36, W / 2 - 4, H / 2 + 36});
  cairo_destroy(cr);
}

using Motif = void (*)(cairo_t*);

/// The pictures by reward id (data/db/const/rewards.sql).
const std::map<int, Motif>& Motifs()
{
  // Built once, on the first call. Every id in the Rewards table needs an entry here, or
  // DrawRewards stops.
  static const std::map<int, Motif> motifs = {
    {1, Membership}, {2, Contacts},     {3, Horse},  {4, SportsCar}, {5, HolidayFlat}, {6, ArtCollection}, {7, Yacht},
    {8, Jersey},     {9, Globe},        {10, TownHouse}, {11, Winery}, {12, Villa},    {13, Plane},
  };
  return motifs;
}

bool ReadRewardIds(const std::string& database, std::vector<int>& ids)
{
  sqlite3* db = nullptr;
  sqlite3_stmt* statement = nullptr;
  // Opened read-only; && skips the prepare when opening fails.
  bool ok = sqlite3_open_v2(database.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK &&
            sqlite3_prepare_v2(db, "SELECT Id FROM Rewards ORDER BY Id", -1, &statement, nullptr) == SQLITE_OK;
  int step = SQLITE_DONE;
  while (ok && (step = sqlite3_step(statement)) == SQLITE_ROW)
    ids.push_back(sqlite3_column_int(statement, 0));
  // Any final step result other than SQLITE_DONE, such as an error, fails the read; ids then keeps
  // the rows read so far.
  ok = ok && step == SQLITE_DONE;
  // sqlite3_open_v2 usually returns a handle even when it fails, so its message is used whenever
  // there is a handle.
  if (!ok)
    std::fprintf(stderr, "splashart: %s: %s\n", database.c_str(), db != nullptr ? sqlite3_errmsg(db) : "cannot be opened");
  // sqlite3_finalize and sqlite3_close accept null and then do nothing, so this cleanup runs on
  // every path.
  sqlite3_finalize(statement);
  sqlite3_close(db);
  return ok;
}
} // namespace

bool DrawRewards(const std::string& database, const std::string& folder)
{
  std::vector<int> ids;
  if (!ReadRewardIds(database, ids))
    return false;
  for (int id : ids)
  {
    const auto motif = Motifs().find(id);
    if (motif == Motifs().end())
    {
      std::fprintf(stderr, "splashart: reward %d has no picture\n", id);
      return false;
    }
    char name[16];
    // At least two digits: id 7 gives 07.jpg, and 13 gives 13.jpg.
    std::snprintf(name, sizeof name, "%02d.jpg", id);
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, static_cast<int>(W), static_cast<int>(H));
    cairo_t* cr = cairo_create(surface);
    motif->second(cr);
    cairo_destroy(cr);
    // Quality 88, below WriteJpeg's default.
    bool ok = WriteJpeg(surface, folder + "/" + name, 88);
    // Lock overwrites the surface in place, so the plain picture must be written first. If that
    // first write fails, && skips the locked one.
    Lock(surface);
    ok = ok && WriteJpeg(surface, folder + "/locked/" + name, 88);
    cairo_surface_destroy(surface);
    // Stops at the first failure; pictures already written stay on disk.
    if (!ok)
      return false;
  }
  return true;
}
} // namespace SplashArt
