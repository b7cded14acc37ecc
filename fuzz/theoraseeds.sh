#!/usr/bin/env bash
# Makes the seed corpus of fuzz_theora in fuzz/corpus/theora with the clip tool's encoder: a
# 16 x 16 clip of three frames, and one of a single frame at 32 x 16.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
out=$root/fuzz/corpus/theora
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$out"
cat > "$work/seeds.cpp" <<'CPP'
#include "theoraencoder.h"
#include <fstream>
#include <vector>
int main(int, char** argv)
{
  const int sizes[2][3] = {{16, 16, 3}, {32, 16, 1}};
  for (int s = 0; s < 2; ++s)
  {
    VideoClips::TheoraEncoder encoder(sizes[s][0], sizes[s][1], 25, 10);
    std::vector<unsigned char> pixels(static_cast<size_t>(sizes[s][0] * sizes[s][1] * 4));
    for (int f = 0; f < sizes[s][2]; ++f)
    {
      for (size_t i = 0; i < pixels.size(); ++i)
        pixels[i] = static_cast<unsigned char>(i * 7 + f * 50);
      encoder.AddFrame(pixels.data(), sizes[s][0] * 4);
    }
    std::ofstream(argv[1 + s], std::ios::binary) << encoder.Finish();
  }
}
CPP
g++ -std=c++17 -I "$root/tools/videoclips" "$work/seeds.cpp" "$root/tools/videoclips/theoraencoder.cpp" \
  -o "$work/seeds" $(pkg-config --cflags --libs theoraenc theoradec ogg)
"$work/seeds" "$out/three-frames.ogg" "$out/one-frame.ogg"
