// Writes a cairo image surface as a baseline JPEG file.
#pragma once

#include <cairo.h>

#include <string>

namespace StaffPortraits {

/// Writes the RGB of an ARGB32 or RGB24 surface (alpha is dropped) to path.
/// quality is libjpeg's 1..100. Returns false, with the reason in error, when the file cannot
/// be written.
bool WriteJpeg(cairo_surface_t* surface, const std::string& path, int quality, std::string& error);

}  // namespace StaffPortraits
