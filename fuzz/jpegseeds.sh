#!/usr/bin/env bash
# Makes the seed corpus of fuzz_jpeg in fuzz/corpus/jpeg with libjpeg: a 16 x 16 colour picture
# and a greyscale one (which the decoder refuses).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
out=$root/fuzz/corpus/jpeg
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$out"
cat > "$work/seeds.cpp" <<'CPP'
#include <cstdio>
#include <jpeglib.h>
#include <vector>
int main(int, char** argv)
{
  for (int grey = 0; grey < 2; ++grey)
  {
    FILE* file = std::fopen(argv[1 + grey], "wb");
    jpeg_compress_struct info = {};
    jpeg_error_mgr errors = {};
    info.err = jpeg_std_error(&errors);
    jpeg_create_compress(&info);
    jpeg_stdio_dest(&info, file);
    info.image_width = 16;
    info.image_height = 16;
    info.input_components = grey ? 1 : 3;
    info.in_color_space = grey ? JCS_GRAYSCALE : JCS_RGB;
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, 50, TRUE);
    jpeg_start_compress(&info, TRUE);
    std::vector<JSAMPLE> row(16 * 3);
    while (info.next_scanline < 16)
    {
      for (size_t i = 0; i < row.size(); ++i)
        row[i] = static_cast<JSAMPLE>(i * 5 + info.next_scanline * 9);
      JSAMPROW rows[] = {row.data()};
      jpeg_write_scanlines(&info, rows, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    std::fclose(file);
  }
}
CPP
c++ -o "$work/seeds" "$work/seeds.cpp" -ljpeg
"$work/seeds" "$out/colour.jpg" "$out/grey.jpg"
