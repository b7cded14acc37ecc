// videoclips <folder>: draws the camera clips of the tour screen into the folder as Ogg Theora
// files ("cam_freeway.ogg" ... "cam_static.ogg", and "static.ogg" for clips that are missing):
// flat vector scenes in the game's palette at dusk, 25 frames per second, each a seamless loop
// (every motion runs a whole number of periods per clip). The output is the same on every run.
// videoclips --vehicles <const.db> <folder>: the vehicle clips of the models and combinations in
// the database (vehicles.h). With --still <frame> first, each clip's frame is written as a PNG
// picture instead, to look at.
#include "roundedrect.h"
#include "scene.h"
#include "vehicles.h"

#include <algorithm>
#include <atomic>
#include <cairo.h>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstdio>
#include <string>
#include <thread>
#include <vector>

namespace
{
using MapBuild::AddRoundedRect;
using namespace VideoClips;

/// The road into the distance, its dashes moving towards the camera one dash per loop.
void Road(cairo_t* cr, double horizon, double phase)
{
  Set(cr, Asphalt);
  cairo_move_to(cr, Width * 0.02, Height);
  cairo_line_to(cr, Width * 0.47, horizon);
  cairo_line_to(cr, Width * 0.53, horizon);
  cairo_line_to(cr, Width * 0.98, Height);
  cairo_close_path(cr);
  cairo_fill(cr);
  Set(cr, Cream, 0.8);
  for (int i = 0; i < 8; ++i)
  {
    const double a = std::pow((i + phase) / 8.0, 2.0), b = std::pow((i + phase + 0.45) / 8.0, 2.0);
    const double y0 = horizon + (Height - horizon) * a, y1 = horizon + (Height - horizon) * b;
    const double w0 = 0.5 + 4 * a, w1 = 0.5 + 4 * b;
    cairo_move_to(cr, Width / 2.0 - w0, y0);
    cairo_line_to(cr, Width / 2.0 + w0, y0);
    cairo_line_to(cr, Width / 2.0 + w1, std::min<double>(y1, Height));
    cairo_line_to(cr, Width / 2.0 - w1, std::min<double>(y1, Height));
    cairo_close_path(cr);
  }
  cairo_fill(cr);
}

/// A truck seen from behind: the trailer's doors, the blue stripe, amber tail lights.
void TruckFromBehind(cairo_t* cr, double cx, double ground, double width, bool brake)
{
  const double h = width * 1.05;
  AddRoundedRect(cr, cx - width / 2, ground - h, width, h * 0.9, width * 0.04);
  Set(cr, Cream);
  cairo_fill(cr);
  Fill(cr, Concrete, cx - 0.5, ground - h + 3, 1, h * 0.9 - 6);
  Fill(cr, Blue, cx - width / 2, ground - h * 0.55, width, h * 0.08);
  Fill(cr, Night, cx - width * 0.45, ground - h * 0.1, width * 0.9, h * 0.1);
  for (double side : {-1.0, 1.0})
  {
    Fill(cr, brake ? Warning : Amber, cx + side * width * 0.38 - width * 0.06, ground - h * 0.2, width * 0.12,
         h * 0.06);
    Fill(cr, Night, cx + side * width * 0.32 - width * 0.1, ground - h * 0.04, width * 0.2, h * 0.06);
  }
}

/// A truck from the side, facing right, `length` pixels long.
void TruckSide(cairo_t* cr, double left, double ground, double length, Colour body = Cream)
{
  const double u = length / 100.0;
  AddRoundedRect(cr, left, ground - 38 * u, 72 * u, 30 * u, 1.5 * u);
  Set(cr, body);
  cairo_fill(cr);
  Fill(cr, Blue, left, ground - 22 * u, 72 * u, 3 * u);
  AddRoundedRect(cr, left + 74 * u, ground - 34 * u, 24 * u, 26 * u, 3 * u);
  Set(cr, Blue);
  cairo_fill(cr);
  Fill(cr, Dusk, left + 86 * u, ground - 31 * u, 9 * u, 8 * u, 0.8);
  for (double x : {12.0, 24.0, 60.0, 86.0})
  {
    Disc(cr, Night, left + x * u, ground - 5 * u, 5 * u);
    Disc(cr, Concrete, left + x * u, ground - 5 * u, 2 * u);
  }
  Disc(cr, Amber, left + 98 * u, ground - 13 * u, 1.5 * u);
}

void Beacon(cairo_t* cr, Colour c, double x, double y, bool lit)
{
  if (lit)
    Disc(cr, c, x, y, 12, 0.25);
  Disc(cr, lit ? c : Night, x, y, 3.5);
}

// The scenes: each draws the frame at phase 0..1 of its loop.
void Freeway(cairo_t* cr, double phase)
{
  const double horizon = Height * 0.42;
  Sky(cr, horizon, Verge);
  Road(cr, horizon, phase);
  // Oncoming lights on the far carriageway.
  for (int i = 0; i < 3; ++i)
  {
    const double a = std::fmod(phase + i / 3.0, 1.0);
    Disc(cr, Cream, Width * (0.44 - 0.4 * a * a), horizon + (Height - horizon) * a * a, 1 + 3 * a * a, 0.9);
  }
  const double bounce = std::sin(phase * 4 * 2 * M_PI) * 0.8;
  TruckFromBehind(cr, Width * 0.5, Height * 0.86 + bounce, Width * 0.3, false);
}

void Parking(cairo_t* cr, double phase)
{
  const double horizon = Height * 0.38;
  Sky(cr, horizon, Asphalt);
  Set(cr, Cream, 0.6);
  for (int i = 0; i < 7; ++i)
  {
    cairo_move_to(cr, Width * (0.1 + 0.13 * i), horizon + 20);
    cairo_line_to(cr, Width * (-0.2 + 0.23 * i), Height);
  }
  cairo_set_line_width(cr, 2);
  cairo_stroke(cr);
  TruckSide(cr, Width * 0.05, horizon + 40, 120);
  TruckSide(cr, Width * 0.48, horizon + 46, 130, {0.80, 0.82, 0.86});
  // The lamp post's light and a slowly blinking amber marker.
  Fill(cr, Concrete, Width * 0.9, horizon - 60, 3, 120);
  Disc(cr, Amber, Width * 0.9 + 1.5, horizon - 60, 20, 0.15);
  Disc(cr, Amber, Width * 0.9 + 1.5, horizon - 60, 4);
  Beacon(cr, Amber, Width * 0.22, horizon + 70, Lit(phase, 2));
}

void Waiting(cairo_t* cr, double phase)
{
  const double horizon = Height * 0.45;
  Sky(cr, horizon, Asphalt);
  // The gate: a guard house and its barrier, a queue of trucks before it.
  Fill(cr, Concrete, Width * 0.78, horizon - 40, 50, 60);
  Fill(cr, Dusk, Width * 0.80, horizon - 30, 20, 14, 0.8);
  Set(cr, Warning);
  cairo_set_line_width(cr, 4);
  cairo_move_to(cr, Width * 0.76, horizon + 10);
  cairo_line_to(cr, Width * 0.45, horizon + 10);
  cairo_stroke(cr);
  Set(cr, Cream);
  for (int i = 0; i < 5; ++i)
    cairo_rectangle(cr, Width * 0.47 + i * 18, horizon + 8, 8, 4);
  cairo_fill(cr);
  for (int i = 0; i < 3; ++i)
    TruckSide(cr, Width * (0.02 + 0.22 * i) - 60 * (2 - i) * 0.1, horizon + 60 + i * 4, 95);
  Beacon(cr, Amber, Width * 0.76, horizon - 48, Lit(phase, 4));
}

void Service(cairo_t* cr, double phase)
{
  // A workshop: tiled wall, a truck over the pit, a mechanic's lamp swinging, a rotating light.
  Fill(cr, {0.78, 0.78, 0.74}, 0, 0, Width, Height * 0.62);
  Set(cr, {0.70, 0.70, 0.66});
  for (int i = 0; i < 12; ++i)
    cairo_rectangle(cr, i * 28, 0, 1, Height * 0.62);
  cairo_fill(cr);
  Fill(cr, Blue, 0, Height * 0.50, Width, 6);
  Fill(cr, Concrete, 0, Height * 0.62, Width, Height * 0.38);
  Fill(cr, Night, Width * 0.2, Height * 0.80, Width * 0.6, 10);
  TruckSide(cr, Width * 0.12, Height * 0.80, Width * 0.75);
  const double swing = std::sin(phase * 2 * M_PI) * 30;
  Disc(cr, Amber, Width * 0.5 + swing, Height * 0.88, 18, 0.3);
  Disc(cr, Cream, Width * 0.5 + swing, Height * 0.88, 4);
  Beacon(cr, Amber, Width * 0.92, Height * 0.1, Lit(phase, 3));
}

void Ramp(cairo_t* cr, double phase, bool load)
{
  // The loading dock: open gates, a truck backed up, pallets moving in or out on a fork lift.
  Fill(cr, {0.62, 0.63, 0.66}, 0, 0, Width, Height * 0.55);
  for (int i = 0; i < 3; ++i)
  {
    Fill(cr, Night, 20 + i * 105, Height * 0.18, 80, Height * 0.37);
    Fill(cr, Amber, 20 + i * 105, Height * 0.14, 80, 5);
  }
  Fill(cr, Concrete, 0, Height * 0.55, Width, Height * 0.45);
  Fill(cr, Amber, 0, Height * 0.55, Width, 3);
  TruckFromBehind(cr, 60, Height * 0.98, 110, false);
  // The pallet goes from the gate to the trailer (loading) or back (unloading), one trip per loop.
  const double trip = load ? phase : 1.0 - phase;
  const double x = 270 - 150 * trip, y = Height * 0.62 + 30 * trip;
  Fill(cr, {0.55, 0.38, 0.20}, x - 18, y - 22, 36, 20);
  Fill(cr, Amber, x - 20, y, 40, 14);
  Fill(cr, Night, x - 22, y - 30, 4, 44);
  Disc(cr, Night, x - 12, y + 16, 5);
  Disc(cr, Night, x + 12, y + 16, 5);
}

void Police(cairo_t* cr, double phase)
{
  const double horizon = Height * 0.42;
  Sky(cr, horizon, Verge);
  Road(cr, horizon, 0.0);
  TruckSide(cr, Width * 0.05, Height * 0.78, 170);
  // The patrol car behind it, its blue lights alternating.
  AddRoundedRect(cr, Width * 0.62, Height * 0.70, 90, 30, 6);
  Set(cr, Cream);
  cairo_fill(cr);
  Fill(cr, {0.10, 0.45, 0.30}, Width * 0.62, Height * 0.70 + 14, 90, 6);
  Fill(cr, Night, Width * 0.62 + 20, Height * 0.70 - 14, 50, 16);
  const bool left = Lit(phase, 5);
  Beacon(cr, Signal, Width * 0.62 + 30, Height * 0.70 - 18, left);
  Beacon(cr, Signal, Width * 0.62 + 60, Height * 0.70 - 18, !left);
  // The officer with a signal disc.
  Fill(cr, Night, Width * 0.55, Height * 0.62, 8, 30);
  Disc(cr, Night, Width * 0.55 + 4, Height * 0.60, 5);
  Disc(cr, Warning, Width * 0.55 - 6, Height * 0.63, 5);
}

void Triangle(cairo_t* cr, double x, double ground, double size)
{
  Set(cr, Warning);
  cairo_set_line_width(cr, size * 0.18);
  cairo_move_to(cr, x, ground - size);
  cairo_line_to(cr, x + size * 0.58, ground);
  cairo_line_to(cr, x - size * 0.58, ground);
  cairo_close_path(cr);
  cairo_stroke(cr);
}

void Smoke(cairo_t* cr, double x, double y, double phase)
{
  for (int i = 0; i < 5; ++i)
  {
    const double a = std::fmod(phase + i / 5.0, 1.0);
    Disc(cr, {0.45, 0.45, 0.48}, x + 14 * a, y - 70 * a, 8 + 18 * a, 0.5 * (1 - a));
  }
}

void Accident(cairo_t* cr, double phase, int grade)
{
  const double horizon = Height * 0.42;
  Sky(cr, horizon, Verge);
  Road(cr, horizon, 0.0);
  if (grade == 0)
  {
    // A scrape: the truck on the hard shoulder, hazard lights and a warning triangle.
    TruckSide(cr, Width * 0.25, Height * 0.80, 180);
    Beacon(cr, Amber, Width * 0.25 + 176, Height * 0.80 - 24, Lit(phase, 4));
    Triangle(cr, Width * 0.12, Height * 0.95, 18);
    return;
  }
  // The trailer jackknifed across the lanes (and, at the worst, on its side with smoke).
  cairo_save(cr);
  cairo_translate(cr, Width * 0.5, Height * 0.80);
  cairo_rotate(cr, grade == 1 ? -0.35 : -1.45);
  TruckSide(cr, -90, 0, 180);
  cairo_restore(cr);
  if (grade == 2)
    Smoke(cr, Width * 0.45, Height * 0.55, phase);
  Triangle(cr, Width * 0.12, Height * 0.95, 18);
  const bool alternate = Lit(phase, 5);
  Beacon(cr, Amber, Width * 0.85, Height * 0.72, alternate);
  if (grade == 2)
  {
    Fill(cr, Cream, Width * 0.78, Height * 0.64, 56, 24);
    Fill(cr, Warning, Width * 0.78, Height * 0.64 + 10, 56, 5);
    Beacon(cr, Signal, Width * 0.78 + 14, Height * 0.62, alternate);
    Beacon(cr, Signal, Width * 0.78 + 42, Height * 0.62, !alternate);
  }
}

/// Picture noise of a camera without signal: a fixed sequence of pseudo-random frames.
void Noise(cairo_surface_t* surface, int frame)
{
  uint32_t state = 0x9E3779B9u * static_cast<uint32_t>(frame + 1);
  uint8_t* data = cairo_image_surface_get_data(surface);
  const int stride = cairo_image_surface_get_stride(surface);
  for (int y = 0; y < Height; y += 4)
    for (int x = 0; x < Width; x += 4)
    {
      state = state * 1664525u + 1013904223u;
      const uint8_t v = static_cast<uint8_t>(40 + (state >> 24) % 180);
      for (int dy = 0; dy < 4; ++dy)
        for (int dx = 0; dx < 4; ++dx)
        {
          uint8_t* p = data + (y + dy) * stride + (x + dx) * 4;
          p[0] = p[1] = p[2] = v;
          p[3] = 255;
        }
    }
  cairo_surface_mark_dirty(surface);
}

template <typename Scene>
Clip Looping(const char* name, Scene scene)
{
  return {name, 2 * Fps, [scene](cairo_t* cr, cairo_surface_t*, int, double phase) { scene(cr, phase); }};
}
} // namespace

int main(int argc, char** argv)
{
  std::vector<std::string> args(argv + 1, argv + argc);
  int still = -1;
  if (args.size() >= 2 && args[0] == "--still")
  {
    still = std::atoi(args[1].c_str());
    args.erase(args.begin(), args.begin() + 2);
  }
  std::vector<Clip> clips;
  if (args.size() == 3 && args[0] == "--vehicles")
  {
    std::vector<VehicleModel> models;
    std::string error;
    if (!ReadVehicleModels(args[1], models, error))
    {
      std::fprintf(stderr, "videoclips: %s\n", error.c_str());
      return 1;
    }
    for (const VehicleModel& model : models)
      clips.push_back(VehicleClip(model, nullptr));
    for (const auto& pair : Combinations(models))
      clips.push_back(VehicleClip(*pair.first, pair.second));
  }
  else if (args.size() == 1)
  {
    const auto noise = [](cairo_t*, cairo_surface_t* surface, int frame, double) { Noise(surface, frame % 6); };
    clips = {
      Looping("cam_freeway", Freeway),
      Looping("cam_parking", Parking),
      Looping("cam_waiting", Waiting),
      Looping("cam_service", Service),
      Looping("cam_load", [](cairo_t* cr, double phase) { Ramp(cr, phase, true); }),
      Looping("cam_unload", [](cairo_t* cr, double phase) { Ramp(cr, phase, false); }),
      Looping("cam_police", Police),
      Looping("cam_accident_minor", [](cairo_t* cr, double phase) { Accident(cr, phase, 0); }),
      Looping("cam_accident_major", [](cairo_t* cr, double phase) { Accident(cr, phase, 1); }),
      Looping("cam_accident_disastrous", [](cairo_t* cr, double phase) { Accident(cr, phase, 2); }),
      {"cam_static", Fps / 2, noise, 8},
      {"static", Fps / 2, noise, 8},
    };
  }
  else
  {
    std::fprintf(stderr, "usage: videoclips [--still <frame>] [--vehicles <const.db>] <folder>\n");
    return 2;
  }
  // The clips are independent: a few threads share them, so the data build waits less.
  std::atomic<size_t> next{0};
  std::atomic<bool> failed{false};
  const auto work = [&] {
    for (size_t i = next++; i < clips.size() && !failed; i = next++)
      if (!WriteClip(args.back(), clips[i], still))
        failed = true;
  };
  std::vector<std::thread> workers;
  for (unsigned t = 1; t < std::min(4u, std::max(1u, std::thread::hardware_concurrency())); ++t)
    workers.emplace_back(work);
  work();
  for (std::thread& worker : workers)
    worker.join();
  return failed ? 1 : 0;
}
