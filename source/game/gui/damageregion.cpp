// DamageRegion: rounding, clipping and merging the changed areas of a frame.
#include "game/gui/damageregion.h"

#include <algorithm>
#include <cmath>

namespace
{
/// Out of int's range (or NaN) means no sensible area.
constexpr float Limit = 1.0e8f;
// Reach's answer for a coordinate beyond Limit: far outside any window, yet small enough that the
// callers' std::min and std::max against the window size still give sensible values.
constexpr int Far = 100000000;

bool InRange(float v) { return std::fabs(v) < Limit; }
// Rounds one pixel beyond the floor, and Up one beyond the ceiling: 2.3 gives 1 and 5.0 gives 6.
int Down(float v) { return InRange(v) ? static_cast<int>(std::floor(v)) - 1 : (v > 0.0f ? Far : -Far); }
int Up(float v) { return InRange(v) ? static_cast<int>(std::ceil(v)) + 1 : (v < 0.0f ? -Far : Far); }
} // namespace

PixelRect PixelRect::Reach(float left, float top, float right, float bottom)
{
  // The negated comparisons are also true when any value is NaN, so NaN yields the empty
  // rectangle.
  if (!(right > left) || !(bottom > top))
    return {};
  return {Down(left), Down(top), Up(right), Up(bottom)};
}

void DamageRegion::Reset(int width, int height)
{
  this->width = std::max(width, 0);
  this->height = std::max(height, 0);
  this->whole = false;
  this->rects.clear();
}

void DamageRegion::Add(float left, float top, float right, float bottom)
{
  // Once the region is whole, further areas change nothing.
  if (this->whole || !(right > left) || !(bottom > top))
    return;
  // No sensible area: the whole window is drawn instead.
  if (!(InRange(left) && InRange(top) && InRange(right) && InRange(bottom)))
  {
    this->AddWhole();
    return;
  }
  PixelRect rect = PixelRect::Reach(left, top, right, bottom);
  // Clips to the window: on an 800 by 600 window, (-3.5, 0.2, 10, 4) reaches (-5, -1, 11, 5) and
  // is clipped to (0, 0, 11, 5).
  rect = {std::max(rect.left, 0), std::max(rect.top, 0), std::min(rect.right, this->width),
          std::min(rect.bottom, this->height)};
  if (!rect.IsEmpty())
    this->Insert(rect);
}

void DamageRegion::AddWhole()
{
  this->whole = true;
  // On a window of zero size, whole stays true while the list ends up empty.
  this->rects.assign(1, PixelRect{0, 0, this->width, this->height});
  if (this->rects.front().IsEmpty())
    this->rects.clear();
}

void DamageRegion::Insert(PixelRect rect)
{
  // A merged rectangle may now meet others: keep merging until none meets it.
  for (bool merged = true; merged;)
  {
    merged = false;
    for (auto it = this->rects.begin(); it != this->rects.end(); ++it)
      if (it->Meets(rect))
      {
        // Erasing invalidates the iterator, so the scan restarts with the grown rectangle until
        // nothing meets it.
        rect = {std::min(rect.left, it->left), std::min(rect.top, it->top), std::max(rect.right, it->right),
                std::max(rect.bottom, it->bottom)};
        this->rects.erase(it);
        merged = true;
        break;
      }
  }
  this->rects.push_back(rect);
  // Past the cap, every rectangle collapses into one bounding box.
  if (this->rects.size() > MaxRects)
  {
    PixelRect box = this->rects.front();
    for (const PixelRect& r : this->rects)
      box = {std::min(box.left, r.left), std::min(box.top, r.top), std::max(box.right, r.right),
             std::max(box.bottom, r.bottom)};
    this->rects.assign(1, box);
  }
}

double DamageRegion::Coverage() const
{
  // 1LL keeps the product from overflowing int.
  const long long all = 1LL * this->width * this->height;
  if (all == 0)
    return 0.0;
  long long covered = 0;
  for (const PixelRect& r : this->rects)
    covered += r.Area();
  return static_cast<double>(covered) / static_cast<double>(all);
}
