#pragma once
// FrameCheck: the window test's check of the window's partial drawing (DamageRenderer). With
// [game] framecheck on, every frame the application draws only where it changed is then drawn
// again whole, and the two pictures must be the same: a damaged area left out, or a buffer not
// drawn again in a damaged rectangle it reaches into, leaves pixels of an older frame. The log
// names each frame that differs, and at the end how many frames were drawn in parts at each
// window size and whether all were the same as drawn whole; the window test reads those lines.
#include "game/gui/damageregion.h"

#include <map>
#include <string>
#include <utility>
#include <vector>

class FrameCheck
{
public:
  /// The frames that differ are noted in the log up to this many; later ones are only counted.
  static constexpr int MostNotes = 10;

  /// The picture of a frame drawn in parts, and the same frame drawn whole: pixels of four bytes
  /// (blue, green, red, alpha), rows bottom-up as OpenGL reads them.
  std::vector<unsigned char>& Parts() { return this->parts; }
  std::vector<unsigned char>& Whole() { return this->whole; }

  /// Compares the two pictures of a frame of width x height drawn in parts inside the damage.
  /// Only what the window shows counts (the alpha does not). False when they differ, with a line
  /// for the log in `note` (empty beyond MostNotes).
  bool Compare(int width, int height, const DamageRegion& damage, std::string& note);
  /// The log's last lines: for each window size the frames drawn in parts and how many of them
  /// differed from the frame drawn whole.
  std::vector<std::string> Report() const;

  /// Reads the OpenGL back buffer of a window of width x height into the pixels.
  static void ReadWindow(int width, int height, std::vector<unsigned char>& pixels);

private:
  struct Count
  {
    long long parts = 0;
    long long differ = 0;
  };

  std::vector<unsigned char> parts;
  std::vector<unsigned char> whole;
  std::map<std::pair<int, int>, Count> counts;
  long long differ = 0;
};
