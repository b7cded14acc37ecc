// FrameCheck: comparing a frame drawn in parts with the same frame drawn whole.
#include "game/app/framecheck.h"

#include <GL/gl.h>

#include <algorithm>
#include <cstring>

namespace
{
// Adds an s unless the count is exactly 1: Counted(0, "pixel") gives "0 pixels" and Counted(1,
// "frame") gives "1 frame".
std::string Counted(long long n, const char* what)
{
  return std::to_string(n) + " " + what + (n == 1 ? "" : "s");
}

std::string Size(int width, int height) { return std::to_string(width) + "x" + std::to_string(height); }

std::string Rect(const PixelRect& r)
{
  return "{" + std::to_string(r.left) + "," + std::to_string(r.top) + "," + std::to_string(r.right) + "," +
         std::to_string(r.bottom) + "}";
}
} // namespace

bool FrameCheck::Compare(int width, int height, const DamageRegion& damage, std::string& note)
{
  note.clear();
  // Counts are kept for each window size, so a resize opens a new entry; operator[] creates it at
  // zero on first use.
  Count& count = this->counts[{width, height}];
  ++count.parts;
  // Negative sizes count as zero, so an empty window compares equal at once. For 800x600 this is
  // 800*600*4 = 1,920,000 bytes.
  const size_t bytes = static_cast<size_t>(std::max(width, 0)) * static_cast<size_t>(std::max(height, 0)) * 4;
  // When either picture holds fewer bytes than the frame needs, neither comparison reads them, and
  // every pixel counts as different.
  const bool complete = this->parts.size() >= bytes && this->whole.size() >= bytes;
  if (complete && std::memcmp(this->parts.data(), this->whole.data(), bytes) == 0)
    return true;
  long long pixels = 0;
  // The box starts inverted (left = width, right = 0, and so on), so the first differing pixel
  // sets it and min/max only grow it.
  PixelRect box{width, height, 0, 0};
  for (int row = 0; row < height; ++row)
    for (int column = 0; column < width; ++column)
    {
      const size_t at = (static_cast<size_t>(row) * static_cast<size_t>(width) + static_cast<size_t>(column)) * 4;
      // Only blue, green and red are compared, so pictures that differ only in alpha fail the
      // memcmp above yet end with pixels at zero.
      if (complete && std::equal(&this->parts[at], &this->parts[at] + 3, &this->whole[at]))
        continue;
      ++pixels;
      // OpenGL's rows run bottom-up; the log counts them from the top, as the GUI does.
      const int y = height - 1 - row;
      box = {std::min(box.left, column), std::min(box.top, y), std::max(box.right, column + 1),
             std::max(box.bottom, y + 1)};
    }
  if (pixels == 0)
    return true;
  ++count.differ;
  // With MostNotes at 10, the tenth differing frame's note says that later ones are only counted,
  // and the eleventh returns false with the note left empty, as cleared above.
  if (++this->differ > MostNotes)
    return false;
  note = "Frame check: a frame drawn in parts at " + Size(width, height) + " differs from it drawn whole in " +
         Counted(pixels, "pixel") + " within " + Rect(box) + "; damaged:";
  for (const PixelRect& r : damage.Rects())
    note += " " + Rect(r);
  if (this->differ == MostNotes)
    note += "; further frames that differ are only counted";
  return false;
}

std::vector<std::string> FrameCheck::Report() const
{
  if (this->counts.empty())
    return {"Frame check: no frame was drawn in parts."};
  std::vector<std::string> lines;
  for (const auto& [size, count] : this->counts)
    lines.push_back("Frame check at " + Size(size.first, size.second) + ": " + Counted(count.parts, "frame") +
                    " drawn in parts, " +
                    (count.differ == 0 ? std::string("each the same as drawn whole.")
                                       : std::to_string(count.differ) + " of them not the same as drawn whole."));
  return lines;
}

void FrameCheck::ReadWindow(int width, int height, std::vector<unsigned char>& pixels)
{
  pixels.resize(static_cast<size_t>(std::max(width, 0)) * static_cast<size_t>(std::max(height, 0)) * 4);
  if (pixels.empty())
    return;
  glReadBuffer(GL_BACK);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, width, height, GL_BGRA, GL_UNSIGNED_BYTE, pixels.data());
}
