#pragma once
// JPEG pictures for the decoder's and the map tiles' tests, made by libjpeg in memory.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>
// libjpeg's header needs size_t and FILE declared first.
#include <jpeglib.h>

namespace TestSupport
{
/// A JPEG made by libjpeg: a colour gradient, or grey, or CMYK, optionally with an APP segment.
inline std::string MakeJpeg(int width, int height, J_COLOR_SPACE space, size_t appSegment = 0, bool progressive = false)
{
  jpeg_compress_struct info = {};
  jpeg_error_mgr errors = {};
  info.err = jpeg_std_error(&errors);
  jpeg_create_compress(&info);
  unsigned char* memory = nullptr;
  unsigned long size = 0;
  jpeg_mem_dest(&info, &memory, &size);
  info.image_width = static_cast<JDIMENSION>(width);
  info.image_height = static_cast<JDIMENSION>(height);
  info.input_components = space == JCS_GRAYSCALE ? 1 : space == JCS_CMYK ? 4 : 3;
  info.in_color_space = space;
  jpeg_set_defaults(&info);
  jpeg_set_quality(&info, 95, TRUE);
  if (progressive)
    jpeg_simple_progression(&info);
  jpeg_start_compress(&info, TRUE);
  if (appSegment > 0)
  {
    const std::vector<JOCTET> payload(appSegment, 0x5A);
    jpeg_write_marker(&info, JPEG_APP0 + 1, payload.data(), static_cast<unsigned>(payload.size()));
  }
  std::vector<JSAMPLE> row(static_cast<size_t>(width * info.input_components));
  while (info.next_scanline < info.image_height)
  {
    for (int x = 0; x < width; ++x)
      for (int c = 0; c < info.input_components; ++c)
        row[static_cast<size_t>(x * info.input_components + c)] =
          static_cast<JSAMPLE>(c == 0 ? x : c == 1 ? static_cast<int>(info.next_scanline) : 128);
    JSAMPROW rows[] = {row.data()};
    jpeg_write_scanlines(&info, rows, 1);
  }
  jpeg_finish_compress(&info);
  jpeg_destroy_compress(&info);
  std::string bytes(reinterpret_cast<const char*>(memory), size);
  std::free(memory);
  return bytes;
}
} // namespace TestSupport
