#pragma once
// DamageRegion: the parts of the window, in whole pixels, that must be drawn again because
// something in them changed since the frame before. The renderer adds the areas of what changed;
// the application draws the frame only inside the region's rectangles and keeps the rest of the
// frame before (DamageRenderer), and so does the map in its target (MapDamage).
#include <cstddef>
#include <vector>

/// A rectangle of whole pixels, right and bottom excluded, top-down as the GUI counts.
struct PixelRect
{
  int left = 0;
  int top = 0;
  int right = 0;
  int bottom = 0;

  bool IsEmpty() const { return this->right <= this->left || this->bottom <= this->top; }
  long long Area() const { return this->IsEmpty() ? 0 : 1LL * (this->right - this->left) * (this->bottom - this->top); }
  /// True when the two share a pixel or touch along an edge.
  bool Meets(const PixelRect& other) const
  {
    return this->left <= other.right && other.left <= this->right && this->top <= other.bottom &&
           other.top <= this->bottom;
  }
  /// True when the two share a pixel.
  bool Overlaps(const PixelRect& other) const
  {
    return this->left < other.right && other.left < this->right && this->top < other.bottom &&
           other.top < this->bottom && !this->IsEmpty() && !other.IsEmpty();
  }
  /// The pixels that drawing an area given in fractional pixels may colour: rounded outwards
  /// and one pixel wider, for the rasteriser's rounding. Empty for an empty area (or NaN);
  /// beyond the range of whole pixels it reaches that far. What a frame damages and what a
  /// damaged rectangle draws again both go by it.
  static PixelRect Reach(float left, float top, float right, float bottom);
  bool operator==(const PixelRect& other) const
  {
    return this->left == other.left && this->top == other.top && this->right == other.right &&
           this->bottom == other.bottom;
  }
};

class DamageRegion
{
public:
  /// More rectangles than this are drawn as their bounding box: each costs a pass over the GUI.
  /// The map's thirty and more vehicles moving apart need one each.
  static constexpr std::size_t MaxRects = 48;

  /// Starts an empty region on a window of the given size.
  void Reset(int width, int height);
  /// Adds an area given in the GUI's fractional pixels: its PixelRect::Reach clipped to the
  /// window; an empty area adds nothing, one beyond the range of whole pixels the whole window.
  /// Rectangles that meet are merged.
  void Add(float left, float top, float right, float bottom);
  /// The whole window must be drawn.
  void AddWhole();

  bool IsEmpty() const { return this->rects.empty(); }
  bool IsWhole() const { return this->whole; }
  /// The share of the window's pixels inside the region, 0 to 1.
  double Coverage() const;
  const std::vector<PixelRect>& Rects() const { return this->rects; }

private:
  void Insert(PixelRect rect);

  int width = 0;
  int height = 0;
  bool whole = false;
  std::vector<PixelRect> rects;
};
