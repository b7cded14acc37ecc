/*
 * Supplies the fill, disc, blink and sky helpers the scenes draw with, and the writer that turns a
 * Clip into a file. WriteClip reuses one RGB24 cairo surface for every frame of a clip and hands
 * each draw call the frame index and the phase frame / frames, which runs from 0 up to but never
 * reaching 1, so the last frame leads back into the first. Frames go to a TheoraEncoder whose
 * finished bytes are written in one piece; with a still frame, only that frame is drawn and saved
 * as a PNG instead.
 */
#include "scene.h"

#include "theoraencoder.h"

#include <cmath>
#include <cstdio>

namespace VideoClips
{
void Fill(cairo_t* cr, Colour c, double x, double y, double w, double h, double alpha)
{
  Set(cr, c, alpha);
  cairo_rectangle(cr, x, y, w, h);
  cairo_fill(cr);
}

void Disc(cairo_t* cr, Colour c, double x, double y, double r, double alpha)
{
  Set(cr, c, alpha);
  cairo_arc(cr, x, y, r, 0, 2 * M_PI);
  cairo_fill(cr);
}

bool Lit(double phase, int times, double duty) { return std::fmod(phase * times, 1.0) < duty; }

void Sky(cairo_t* cr, double horizon, Colour ground, double width, double height)
{
  PaintKit::Sky(cr, width, horizon);
  Fill(cr, ground, 0, horizon, width, height - horizon);
}

bool WriteClip(const std::string& folder, const Clip& clip, int still)
{
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, clip.width, clip.height);
  cairo_t* cr = cairo_create(surface);
  const std::string path = folder + "/" + clip.name + (still >= 0 ? ".png" : ".ogg");
  bool ok = true;
  if (still >= 0)
  {
    // The still frame wraps around the clip: still 60 on a 50-frame clip draws frame 10 at phase
    // 0.2.
    clip.draw(cr, surface, still % clip.frames, static_cast<double>(still % clip.frames) / clip.frames);
    cairo_surface_flush(surface);
    ok = cairo_surface_write_to_png(surface, path.c_str()) == CAIRO_STATUS_SUCCESS;
  }
  else
  {
    TheoraEncoder encoder(clip.width, clip.height, Fps, clip.quality);
    for (int frame = 0; frame < clip.frames; ++frame)
    {
      clip.draw(cr, surface, frame, static_cast<double>(frame) / clip.frames);
      // Flushing finishes cairo's drawing into the surface's memory before its bytes are read.
      cairo_surface_flush(surface);
      encoder.AddFrame(cairo_image_surface_get_data(surface), cairo_image_surface_get_stride(surface));
    }
    const std::string bytes = encoder.Finish();
    FILE* file = std::fopen(path.c_str(), "wb");
    ok = file != nullptr && std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    if (file != nullptr && std::fclose(file) != 0)
      ok = false;
  }
  cairo_destroy(cr);
  cairo_surface_destroy(surface);
  if (!ok)
    std::fprintf(stderr, "videoclips: cannot write %s\n", path.c_str());
  return ok;
}
} // namespace VideoClips
