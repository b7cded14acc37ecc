// The map window's view model: clamping, drag, glide, zoom steps and view arithmetic.
#include "game/gui/mapwindow/mapnavigation.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <utility>

// The scale is map pixels per window pixel and doubles with each zoom level: z = 1 gives 1, z = 3
// gives 4, z = 5 gives 16.
float MapNavigation::Scale(float z) { return std::exp2(z - 1.0f); }

void MapNavigation::Initialise(float w, float h, bool wholeMaxZoom)
{
  this->halfWidth = w / 2.0f;
  this->halfHeight = h / 2.0f;
  // The smaller of the two axis zooms is taken so that the map still covers the window on both
  // axes. For a 1125 x 900 window, log2(8) + 1 = 4 and log2(10) + 1 ≈ 4.32, so the maximum is 4.
  this->maxZoom = std::min(std::log2(MapSize / w) + 1.0f, std::log2(MapSize / h) + 1.0f);
  if (wholeMaxZoom)
    this->maxZoom = std::floor(this->maxZoom);
  // The maximum zoom lets the map cover the window; a route may need the map's longer extent
  // across the window's shorter side.
  this->wholeMapZoom =
    std::min(std::max(std::log2(MapSize / w) + 1.0f, std::log2(MapSize / h) + 1.0f), CoarsestZoom);
}

void MapNavigation::ClampView(float& z, float& y, float& x) const
{
  // ZoomOut limits the zoom to maxZoom separately. Here the upper bound is 5, raised to
  // wholeMapZoom only where that lies beyond 5.
  z = std::clamp(z, MinZoom, std::max(MaxZoomLimit, this->wholeMapZoom));
  const float s = Scale(z);
  // The low edge is tested first, so a view wider than the map is pinned to the left edge. With
  // halfWidth 500 and s = 16, x becomes 8000 and the right side runs past the map.
  if (x - this->halfWidth * s < 0.0f)
    x = this->halfWidth * s;
  else if (x + this->halfWidth * s > MapSize)
    x = MapSize - this->halfWidth * s;
  if (y - this->halfHeight * s < 0.0f)
    y = this->halfHeight * s;
  else if (y + this->halfHeight * s > MapSize)
    y = MapSize - this->halfHeight * s;
}

bool MapNavigation::ZoomIn()
{
  // A glide may be cut short by a zoom step. Its velocity stays stored, but no branch of Advance
  // uses it while zooming.
  if ((this->state != ViewIdle && this->state != ViewGliding) || this->zoom <= MinZoom)
    return false;
  const float whole = std::floor(this->zoom);
  // Zooming in snaps to a whole level: from 2.4 the target is 2, and from 3 it is 2.
  this->zoomTarget = whole == this->zoom ? this->zoom - 1.0f : whole;
  this->state = ViewZooming;
  this->zoomFrames = 0;
  this->zoomDelta = this->zoomTarget - this->zoom;
  // zoomDelta is negative here, so the sign is flipped to give a positive duration. Going from 2.4
  // to 2 gives a delta of -0.4 and a duration of 200 ms.
  this->zoomDuration = -ZoomMilliseconds * this->zoomDelta;
  return true;
}

bool MapNavigation::ZoomOut()
{
  if ((this->state != ViewIdle && this->state != ViewGliding) || this->maxZoom <= this->zoom)
    return false;
  // Zooming out keeps the fraction and stops at maxZoom. From 2.4 the target is 3.4; from 3.5 with
  // maxZoom 4 the target is 4, taking 250 ms.
  this->zoomTarget = std::min(this->zoom + 1.0f, this->maxZoom);
  this->state = ViewZooming;
  this->zoomFrames = 0;
  this->zoomDelta = this->zoomTarget - this->zoom;
  this->zoomDuration = ZoomMilliseconds * this->zoomDelta;
  return true;
}

bool MapNavigation::ButtonDown(float mx, float my)
{
  if (this->state != ViewIdle && this->state != ViewGliding)
    return false;
  this->state = ViewDragging;
  // The start, current and previous positions all begin equal, so the first Advance of the drag
  // yields zero offset and zero velocity.
  this->dragStartX = this->mouseX = this->prevMouseX = mx;
  this->dragStartY = this->mouseY = this->prevMouseY = my;
  this->dragOffsetX = this->dragOffsetY = 0.0f;
  this->velocityX = this->velocityY = 0.0f;
  return true;
}

void MapNavigation::MouseMove(float mx, float my)
{
  if (this->state != ViewDragging)
    return;
  this->mouseX = mx;
  this->mouseY = my;
}

// Releasing the button lets the view glide on, while a pointer leaving the window ends the drag
// without a glide.
void MapNavigation::ButtonUp() { this->EndDrag(true); }

void MapNavigation::MouseLeaves() { this->EndDrag(false); }

void MapNavigation::ResetPointer()
{
  this->EndDrag(false);
  // EndDrag only ends drags, so a glide that was already running is stopped here.
  if (this->state == ViewGliding)
    this->state = ViewIdle;
  this->velocityX = this->velocityY = 0.0f;
}

void MapNavigation::EndDrag(bool glide)
{
  if (this->state != ViewDragging)
    return;
  this->state = ViewIdle;
  // The offset is folded into the centre so that the next drag or glide starts from the place that
  // was shown.
  this->centreX += this->dragOffsetX;
  this->centreY += this->dragOffsetY;
  this->dragOffsetX = this->dragOffsetY = 0.0f;
  if (glide && (this->velocityX != 0.0f || this->velocityY != 0.0f))
    this->state = ViewGliding;
}

void MapNavigation::Wheel(float change)
{
  if (this->state != ViewIdle && this->state != ViewGliding)
    return;
  if (change > 0.0f)
    this->ZoomIn();
  else if (change < 0.0f)
    this->ZoomOut();
}

void MapNavigation::ClampDragAxis(float& centre, float& offset, float& dragStart, float mouse, float half) const
{
  // Resetting dragStart to the current mouse position restarts the drag at the edge. Moving back
  // then moves the view at once, instead of first undoing the overshoot past the edge.
  if (centre + offset - half < 0.0f)
  {
    centre = half;
    offset = 0.0f;
    dragStart = mouse;
  }
  else if (centre + offset + half > MapSize)
  {
    centre = MapSize - half;
    offset = 0.0f;
    dragStart = mouse;
  }
}

bool MapNavigation::Advance(float now, float dt)
{
  const float s = Scale(this->zoom);
  const float hx = this->halfWidth * s;
  const float hy = this->halfHeight * s;
  switch (this->state)
  {
  case ViewDragging:
  {
    if (dt > 0.0f)
    {
      // The velocity is exponentially smoothed with a 62.5 ms time constant; at dt = 16, k =
      // 0.256. It is measured as prev minus current, in window pixels per millisecond, so it has
      // the same sign as the offset below.
      const float k = std::min(dt / 62.5f, 1.0f);
      this->velocityX = k * (this->prevMouseX - this->mouseX) / dt + (1.0f - k) * this->velocityX;
      this->velocityY = k * (this->prevMouseY - this->mouseY) / dt + (1.0f - k) * this->velocityY;
    }
    // The offset is in map pixels and runs against the mouse, so the map follows the pointer. A
    // 100 px move to the right at s = 2 gives an offset of -200.
    this->dragOffsetX = -(this->mouseX - this->dragStartX) * this->panX * s;
    this->dragOffsetY = -(this->mouseY - this->dragStartY) * this->panY * s;
    this->ClampDragAxis(this->centreX, this->dragOffsetX, this->dragStartX, this->mouseX, hx);
    this->ClampDragAxis(this->centreY, this->dragOffsetY, this->dragStartY, this->mouseY, hy);
    // Only the applied view carries the offset; centreX and centreY stay put until EndDrag.
    this->Apply(this->centreX + this->dragOffsetX, this->centreY + this->dragOffsetY, this->zoom);
    this->prevMouseX = this->mouseX;
    this->prevMouseY = this->mouseY;
    return true;
  }
  case ViewGliding:
  {
    if (dt > 0.0f)
    {
      // Each frame keeps 1 - dt/500 of the velocity; at dt = 16 that is 0.968.
      const float k = std::min(dt / 500.0f, 1.0f);
      this->velocityX *= 1.0f - k;
      this->velocityY *= 1.0f - k;
      this->centreX += s * dt * this->velocityX * this->panX;
      this->centreY += s * dt * this->velocityY * this->panY;
      // Hitting a map edge stops the glide on that axis only; the other axis may glide on.
      if (this->centreX - hx < 0.0f || this->centreX + hx > MapSize)
      {
        this->centreX = this->centreX - hx < 0.0f ? hx : MapSize - hx;
        this->velocityX = 0.0f;
      }
      if (this->centreY - hy < 0.0f || this->centreY + hy > MapSize)
      {
        this->centreY = this->centreY - hy < 0.0f ? hy : MapSize - hy;
        this->velocityY = 0.0f;
      }
    }
    this->Apply(this->centreX, this->centreY, this->zoom);
    return true;
  }
  case ViewZooming:
  {
    // The step's clock starts at its first frame, not at the call to ZoomIn or ZoomOut.
    if (this->zoomFrames == 0)
      this->zoomStart = now;
    ++this->zoomFrames;
    // A duration that is not positive finishes the step in a single frame.
    const float t = this->zoomDuration > 0.0f ? (now - this->zoomStart) / this->zoomDuration : 1.0f;
    // On the first frame now equals zoomStart, so nothing is applied and false is returned.
    if (t == 0.0f)
      return false;
    if (t >= 1.0f)
    {
      this->state = ViewIdle;
      this->zoom = this->zoomTarget;
      this->ClampView(this->zoom, this->centreY, this->centreX);
      this->Apply(this->centreX, this->centreY, this->zoom);
      return true;
    }
    // zoom keeps its start value until the step ends, so z interpolates from it. Going from 2.4 to
    // 2 at t = 0.5 gives z = 2.2. ClampView may shift the centre while the view zooms out against
    // an edge.
    float z = this->zoom + t * this->zoomDelta;
    this->ClampView(z, this->centreY, this->centreX);
    this->Apply(this->centreX, this->centreY, z);
    return true;
  }
  default:
    return false;
  }
}

bool MapNavigation::Moves() const
{
  // Outside a glide, the view moves exactly when it is dragging or zooming.
  if (this->state != ViewGliding)
    return this->state != ViewIdle;
  // Each frame keeps (1 - dt / 500) of the velocity, so the glide has about 500 ms of it still
  // to go, in window pixels; below a 256th of a pixel, finer than rasterisers place vertices,
  // the picture has come to rest.
  const float toGo = 500.0f * std::max(std::fabs(this->velocityX * this->panX), std::fabs(this->velocityY * this->panY));
  return toGo >= 1.0f / 256.0f;
}

void MapNavigation::Apply(float x, float y, float z)
{
  this->applied = View{x, y, z};
  const float s = Scale(z);
  // For example, x = 4500, halfWidth 500 and s = 2 give an origin of (4500 - 1000) / 2 = 1750.
  this->originX = (x - this->halfWidth * s) / s;
  this->originY = (y - this->halfHeight * s) / s;
}

void MapNavigation::MoveTo(float x, float y, float z)
{
  // The drag offset is left untouched, so a running drag carries on from the new centre.
  if (this->state == ViewGliding || this->state == ViewZooming)
    this->state = ViewIdle;
  this->centreX = x;
  this->centreY = y;
  this->zoom = z;
  this->zoomTarget = z;
  this->Apply(x, y, z);
}

MapNavigation::View MapNavigation::FitView(float minX, float minY, float maxX, float maxY) const
{
  // The box is fitted to 1.5 half-widths, three quarters of the window, and the zoom is never
  // below 1. A 3000-pixel-wide box with halfWidth 500 gives log2(4) + 1 = 3.
  const float zx = std::max(std::log2(std::fabs(maxX - minX) / (1.5f * this->halfWidth)) + 1.0f, 1.0f);
  const float zy = std::max(std::log2(std::fabs(maxY - minY) / (1.5f * this->halfHeight) + 1.0f) + 1.0f, 1.0f);
  // The view takes the larger of the two axis zooms. ClampView then caps the zoom and keeps the
  // midpoint on the map.
  View view{minX + (maxX - minX) / 2.0f, minY + (maxY - minY) / 2.0f, std::max(zx, zy)};
  this->ClampView(view.z, view.y, view.x);
  return view;
}

void MapNavigation::WindowToMap(float px, float py, float& mx, float& my) const
{
  // This uses the applied view rather than the centre, so during a drag or zoom it matches the
  // picture that is drawn. The window centre maps to (applied.x, applied.y).
  const float s = Scale(this->applied.z);
  mx = this->applied.x + (px - this->halfWidth) * s;
  my = this->applied.y + (py - this->halfHeight) * s;
}

void MapNavigation::MapToWindow(float mx, float my, float& px, float& py) const
{
  const float s = Scale(this->applied.z);
  px = (mx - this->applied.x) / s + this->halfWidth;
  py = (my - this->applied.y) / s + this->halfHeight;
}

MapNavigation::TileLayout MapNavigation::Tiles(int numLevels) const
{
  TileLayout layout;
  const float z = this->applied.z;
  // The coarsest level stands alone at its own size, with no coarser one to blend from.
  const float f = std::min(std::floor(z), static_cast<float>(numLevels - 1));
  const float frac = z - f;
  // The blend is 2^(1 - frac) - 1: frac 0.5 gives about 0.414, and it approaches 0 as frac nears
  // 1. The quad size is then 256 × (1 + blend), which is 512 at a whole zoom.
  layout.blend = frac == 0.0f ? 1.0f : std::exp2(1.0f - frac) - 1.0f;
  layout.size = TileSize * layout.blend + TileSize;
  // Levels are counted from the other end: with 5 levels and f = 2, the level is 2; with f = 0, it
  // is 4.
  layout.level = numLevels - static_cast<int>(f) - 1;
  const float p = std::exp2(f);
  // This is the view's top-left corner at scale 2^f, in tiles. Its integer part is the first tile,
  // and its remainder in tile pixels is e or d.
  const float tx = (this->applied.x - this->halfWidth * p) / p / TileSize;
  const float ty = (this->applied.y - this->halfHeight * p) / p / TileSize;
  layout.u = static_cast<int>(tx);
  layout.w = static_cast<int>(ty);
  const float e = (tx - static_cast<float>(layout.u)) * TileSize;
  const float d = (ty - static_cast<float>(layout.w)) * TileSize;
  // The remainder is stretched by the quad's scale factor, 1 + blend, so slot (0, 0) starts that
  // far left of the window edge.
  layout.offsetX = -(1.0f + layout.blend) * e - layout.blend * this->halfWidth;
  layout.offsetY = -(1.0f + layout.blend) * d - layout.blend * this->halfHeight;
  return layout;
}

MapNavigation::CellRange MapNavigation::LabelCells() const
{
  const float s = Scale(this->applied.z);
  const float x = this->applied.x, y = this->applied.y;
  const float cell = static_cast<float>(TileSize);
  CellRange range;
  // The margins are window pixels scaled into map pixels. Truncation and the max keep the first
  // column at 0 or above.
  range.x0 = std::max(0, static_cast<int>((x - s * (this->halfWidth + 256.0f)) / cell));
  range.y0 = std::max(0, static_cast<int>((y - s * (this->halfHeight + 16.0f)) / cell));
  // The bounds are exclusive: the last column and row (35) must be reachable.
  range.x1 = std::min(CityGridCells, 1 + static_cast<int>((x + s * (this->halfWidth + 256.0f)) / cell));
  range.y1 = std::min(CityGridCells, 1 + static_cast<int>((y + s * (this->halfHeight + 16.0f)) / cell));
  return range;
}

int MapNavigation::LabelThreshold() const
{
  // The rounded zoom target maps to a threshold: 1 → 5, 2 → 4, 3 → 3, 4 → 2, and 5 or beyond → 1.
  // Using the target lets labels change as soon as a step starts.
  return std::clamp(6 - static_cast<int>(std::floor(this->zoomTarget + 0.5f)), 1, 5);
}

namespace
{
/// Whether two rectangles come closer than the labels' spacing.
bool TooClose(const MapNavigation::LabelBox& a, const MapNavigation::LabelBox& b)
{
  const float gap = MapNavigation::LabelSpacing;
  // The comparisons are strict, so boxes exactly the gap apart pass: a.x1 = 100 with b.x0 = 106 is
  // not too close.
  return a.x0 < b.x1 + gap && b.x0 < a.x1 + gap && a.y0 < b.y1 + gap && b.y0 < a.y1 + gap;
}

/// Places labels of `sides` rectangles each (see PlaceLabels).
std::vector<int> PlaceOnSides(const std::vector<MapNavigation::LabelBox>& places, size_t sides,
                              const std::vector<MapNavigation::LabelBox>& obstacles)
{
  // Integer division drops any trailing places that do not make up a whole label.
  const size_t count = places.size() / sides;
  std::vector<size_t> ranked(count);
  for (size_t i = 0; i < count; ++i)
    ranked[i] = i;
  // Labels are ranked by the priority and order of their first side. Since order is part of the
  // key, the unstable sort still gives a fixed result for distinct orders.
  std::sort(ranked.begin(), ranked.end(), [&places, sides](size_t a, size_t b) {
    const MapNavigation::LabelBox &first = places[a * sides], &second = places[b * sides];
    return std::make_pair(first.priority, first.order) < std::make_pair(second.priority, second.order);
  });
  std::vector<int> chosen(count, -1);
  // The obstacles are copied in, and each box that is placed is appended, so later labels avoid
  // both.
  std::vector<MapNavigation::LabelBox> taken(obstacles);
  taken.reserve(obstacles.size() + count);
  for (const size_t i : ranked)
    for (size_t side = 0; side < sides; ++side)
    {
      const MapNavigation::LabelBox& box = places[i * sides + side];
      // The first side that lies inside and is clear wins. A label with no such side keeps -1.
      if (!box.inside || std::any_of(taken.begin(), taken.end(), [&box](const MapNavigation::LabelBox& other) {
            return TooClose(box, other);
          }))
        continue;
      chosen[i] = static_cast<int>(side);
      taken.push_back(box);
      break;
    }
  return chosen;
}
} // namespace

std::vector<bool> MapNavigation::PlaceLabels(const std::vector<LabelBox>& boxes)
{
  // Each label has a single place and there are no obstacles, so a label is kept exactly when that
  // place was chosen.
  const std::vector<int> chosen = PlaceOnSides(boxes, 1, {});
  std::vector<bool> kept(chosen.size());
  for (size_t i = 0; i < chosen.size(); ++i)
    kept[i] = chosen[i] == 0;
  return kept;
}

void MapNavigation::LabelCentre(LabelSide side, float width, float below, float& x, float& y)
{
  const float halfHeight = LabelHeight / 2.0f;
  // The city lies `below` pixels above the usual centre.
  const float cityY = y - below;
  switch (side)
  {
  case LabelBelow:
    return;
  case LabelRight:
    // A 40-pixel-wide label moves 25 pixels right and sits level with the city.
    x += LabelGap + width / 2.0f;
    y = cityY;
    return;
  case LabelLeft:
    x -= LabelGap + width / 2.0f;
    y = cityY;
    return;
  case LabelAbove:
  case LabelSides:
    // The label's centre ends up 5 + 9 = 14 pixels above the city.
    y = cityY - LabelGap - halfHeight;
    return;
  }
}

bool MapNavigation::KeepLabelInside(LabelSide side, float width, float cityX, float cityY, float& x, float& y) const
{
  const float windowWidth = 2.0f * this->halfWidth, windowHeight = 2.0f * this->halfHeight;
  // A city outside the window returns false and leaves x and y unchanged.
  if (cityX < 0.0f || cityX > windowWidth || cityY < 0.0f || cityY > windowHeight)
    return false;
  // Moves a centre along one axis into the window, at most `reach` from the city's coordinate.
  const auto slide = [](float& centre, float half, float size, float city, float reach) {
    // The centre must keep half the label inside the window while staying within reach of the
    // city. With a width of 60, a window width of 800 and a city at x = 10, the range is [30, 40],
    // and x is clamped into it.
    const float low = std::max(half, city - reach), high = std::min(size - half, city + reach);
    if (low > high)
      return false;
    centre = std::clamp(centre, low, high);
    return true;
  };
  const float halfLabelWidth = width / 2.0f, halfLabelHeight = LabelHeight / 2.0f;
  if (side == LabelBelow || side == LabelAbove)
    return slide(x, halfLabelWidth, windowWidth, cityX, halfLabelWidth) && y >= halfLabelHeight &&
           y <= windowHeight - halfLabelHeight;
  return slide(y, halfLabelHeight, windowHeight, cityY, halfLabelHeight) && x >= halfLabelWidth &&
         x <= windowWidth - halfLabelWidth;
}

std::vector<int> MapNavigation::PlaceLabels(const std::vector<LabelBox>& places, const std::vector<LabelBox>& obstacles)
{
  return PlaceOnSides(places, LabelSides, obstacles);
}

int MapNavigation::ShieldScale(float z)
{
  // Zoom z draws its finest tiles at 2^(floor(z) - 1) map pixels per texel.
  const int level = static_cast<int>(std::floor(z));
  // z in [1, 2) gives 1, [2, 3) gives 2, [3, 4) gives 4; any other zoom gives 0.
  return level >= 1 && level <= 3 ? 1 << (level - 1) : 0;
}

std::vector<bool> MapNavigation::PlaceShields(std::vector<LabelBox> shields, const std::vector<LabelBox>& names) const
{
  const float windowWidth = 2.0f * this->halfWidth, windowHeight = 2.0f * this->halfHeight;
  // The caller's inside flags are replaced by this window test; the shields arrive as a copy.
  for (LabelBox& box : shields)
    box.inside = box.x0 >= 0.0f && box.y0 >= 0.0f && box.x1 <= windowWidth && box.y1 <= windowHeight;
  // Names act as obstacles, so shields give way to names and never the reverse.
  const std::vector<int> chosen = PlaceOnSides(shields, 1, names);
  std::vector<bool> kept(chosen.size());
  for (size_t i = 0; i < chosen.size(); ++i)
    kept[i] = chosen[i] == 0;
  return kept;
}

// The width grows with the square root of the scale: z = 1 gives 0.5, z = 3 gives 1, and z = 5
// gives 2.
float MapNavigation::RouteWidth(float z) { return 0.5f * std::exp2((z - 1.0f) / 2.0f); }

std::array<float, 16> MapNavigation::Projection(float a, float bx, float by, float targetW, float targetH)
{
  std::array<float, 16> m{};
  // The x and y scales map a × target pixels onto the clip span of 2, with y negated because
  // window y runs down. With bx = by = 0, the point (0, 0) lands at (-1, 1).
  m[0] = 2.0f / (a * targetW);
  m[5] = -2.0f / (a * targetH);
  m[10] = 0.5f;
  m[12] = bx - 1.0f;
  m[13] = by + 1.0f;
  m[15] = 1.0f;
  return m;
}
