#pragma once
// Small Theora clips made in memory for tests and benchmarks: frame k of a clip is filled with the
// k-th colour of a list, or with a pattern.
#include "framework/io/memorystream.h"
#include "theoraencoder.h"

#include <cstdint>
#include <string>
#include <vector>

namespace TestSupport
{
struct Rgb
{
  uint8_t r, g, b;
};

/// A clip of one flat colour per frame, at 25 frames per second.
inline std::string MakeColourClip(int width, int height, const std::vector<Rgb>& frames, int fps = 25)
{
  VideoClips::TheoraEncoder encoder(width, height, fps, 48);
  std::vector<uint8_t> pixels(static_cast<size_t>(width * height * 4));
  for (const Rgb& colour : frames)
  {
    for (size_t i = 0; i < pixels.size(); i += 4)
    {
      pixels[i] = colour.b;
      pixels[i + 1] = colour.g;
      pixels[i + 2] = colour.r;
      pixels[i + 3] = 255;
    }
    encoder.AddFrame(pixels.data(), width * 4);
  }
  return encoder.Finish();
}

inline F::Ptr<F::Io::Stream> MemoryFile(const std::string& bytes)
{
  F::Ptr<F::Io::Stream> stream(new F::Io::MemoryStream);
  stream->SetAccessMode(F::Io::Stream::ReadWriteAccess);
  stream->Open();
  if (!bytes.empty())
    stream->Write(bytes.data(), static_cast<int>(bytes.size()));
  stream->Seek(0, F::Io::Stream::Begin);
  return stream;
}
} // namespace TestSupport
