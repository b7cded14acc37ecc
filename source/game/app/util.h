#pragma once
// The texts and lists about the machine: product version, operating system, usable display
// modes and the renderer report, and the display-mode choice of the start-up.
#include "framework/util/array.h"
#include "framework/util/string.h"

namespace irr::video
{
class IVideoDriver;
}

struct DisplayMode
{
  int width = 0;
  int height = 0;
  bool operator==(const DisplayMode& other) const { return width == other.width && height == other.height; }
  bool operator!=(const DisplayMode& other) const { return !(*this == other); }
};

/// A mode as the display reports it, with its colour depth.
struct RawDisplayMode
{
  int width = 0;
  int height = 0;
  int depth = 0;
};

F::String GetProductVersion();
/// "major.minor" with two digits of minor ("5.0.0.1" gives "5.00"); empty for a text that does
/// not start with two numbers.
F::String ShortVersion(const F::String& version);
/// Empty when the system is not recognised.
F::String GetOsDescription();
/// The usable modes of the display, sorted by width, then height; empty when the display lists
/// none (a virtual X server has no mode list).
F::Array<DisplayMode> GetDisplayModes();
/// The usable modes of a raw list: true colour (X reports 24 bits where 32 are asked for), at
/// least 1024 x 640, an aspect ratio from 1.2 to 1.8277777, each size once, sorted.
F::Array<DisplayMode> FilterDisplayModes(const F::Array<RawDisplayMode>& modes);
/// The OpenGL driver's vendor, renderer, version and limits; empty without a driver.
F::String GetRendererReport(irr::video::IVideoDriver* driver);

/// The start-up's display-mode choice: the configured size when it is listed, or when it is set
/// and forced; otherwise the largest mode of the desktop's aspect class, or the largest mode.
/// `chosen` tells whether a mode was chosen (and must be written back to the settings).
DisplayMode ChooseDisplayMode(const F::Array<DisplayMode>& modes, DisplayMode configured, bool forceSize,
                              DisplayMode desktop, bool& chosen);
