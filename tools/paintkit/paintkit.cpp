/*
 * Sets the cairo source from a palette colour and paints the dusk sky, a four-stop vertical
 * gradient filling the band from the top of the picture down to the horizon.
 */
#include "paintkit.h"

namespace PaintKit
{
void Set(cairo_t* cr, Colour c, double alpha) { cairo_set_source_rgba(cr, c.r, c.g, c.b, alpha); }

void Sky(cairo_t* cr, double width, double horizon)
{
  // The gradient runs along y from 0 to the horizon, so a stop at 0.55 lies 55% of the way down.
  cairo_pattern_t* sky = cairo_pattern_create_linear(0, 0, 0, horizon);
  cairo_pattern_add_color_stop_rgb(sky, 0.0, Night.r, Night.g, Night.b);
  cairo_pattern_add_color_stop_rgb(sky, 0.55, DarkBlue.r, DarkBlue.g, DarkBlue.b);
  cairo_pattern_add_color_stop_rgb(sky, 0.85, Blue.r, Blue.g, Blue.b);
  cairo_pattern_add_color_stop_rgb(sky, 1.0, Dusk.r, Dusk.g, Dusk.b);
  cairo_rectangle(cr, 0, 0, width, horizon);
  cairo_set_source(cr, sky);
  cairo_fill(cr);
  cairo_pattern_destroy(sky);
}
} // namespace PaintKit
