#pragma once
// TheoraEncoder: encodes pictures into an Ogg Theora file in memory (4:2:0, BT.601), on
// libtheora's encoder. The clip tool, the player's tests and its benchmark make their clips here.
#include <cstdint>
#include <string>

typedef struct th_enc_ctx th_enc_ctx;

namespace VideoClips
{
class TheoraEncoder
{
public:
  /// Width and height are multiples of 16; quality 0..63.
  TheoraEncoder(int width, int height, int fps, int quality);
  ~TheoraEncoder();
  TheoraEncoder(const TheoraEncoder&) = delete;
  TheoraEncoder& operator=(const TheoraEncoder&) = delete;

  /// One frame from rows of pixels in cairo's ARGB32 byte order on little-endian machines:
  /// blue, green, red, unused.
  void AddFrame(const uint8_t* bgrx, int stride);
  /// Ends the stream; the bytes of the whole file. Without frames the file holds headers only.
  std::string Finish();

private:
  void Flush(bool all);
  void Emit(bool last);

  int width, height;
  th_enc_ctx* encoder = nullptr;
  struct Ogg;
  Ogg* ogg;
  std::string bytes;
  std::string pendingY, pendingCb, pendingCr;
  bool hasPending = false;
};
} // namespace VideoClips
