#pragma once
// MapNavigation: the map window's view model without the engine or the GUI: the applied view
// (centre and zoom), navigation by drag with glide and by timed zoom steps, the clamping to the
// map, and the arithmetic that places tiles, labels, routes and icons for a view. The map window
// feeds it mouse events and frame times and applies the views it returns.
//
// Map coordinates are map pixels (0 .. 9000 on both axes, y down); the zoom z lies in [1, 5] and
// shows 2^(z - 1) map pixels per window pixel. A small window may zoom out further, until the whole
// map fits into it, so that it can show a route from one end of the country to the other. A view
// (x, y, z) puts map point (x, y) at the window's centre.
#include <array>
#include <vector>

class MapNavigation
{
public:
  static constexpr float MapSize = 9000.0f;
  static constexpr float MinZoom = 1.0f;
  static constexpr float MaxZoomLimit = 5.0f;
  /// The zoom at which the coarsest tiles (64 map pixels to a texel) show at their own size; no
  /// view zooms out beyond it.
  static constexpr float CoarsestZoom = 7.0f;
  static constexpr int TileSize = 256;
  /// Milliseconds of a zoom by one level.
  static constexpr float ZoomMilliseconds = 500.0f;
  /// Cells of the city grid per side, each 256 x 256 map pixels.
  static constexpr int CityGridCells = 36;

  enum ViewState
  {
    ViewIdle = 1,
    ViewDragging = 2,
    ViewGliding = 3,
    ViewZooming = 4
  };

  struct View
  {
    float x = 4500.0f;
    float y = 4500.0f;
    float z = 1.0f;
  };

  /// Where one pyramid slot's tiles go for a view (window pixels).
  struct TileLayout
  {
    int level = 0;     // the coarse level L; the fine level is L + 1
    int u = 0, w = 0;  // top-left coarse tile
    float blend = 1;   // A: 1 at a whole zoom, falling to 0 towards the next
    float size = 512;  // coarse quad size B
    float offsetX = 0; // X0 of slot (0, 0)
    float offsetY = 0;
  };

  /// The visited cells of the city grid: columns x0 <= c < x1, rows y0 <= r < y1.
  struct CellRange
  {
    int x0 = -1, x1 = -1, y0 = -1, y1 = -1;
    bool operator==(const CellRange& o) const { return x0 == o.x0 && x1 == o.x1 && y0 == o.y0 && y1 == o.y1; }
    bool operator!=(const CellRange& o) const { return !(*this == o); }
  };

  /// Sizes the model for a window of w x h pixels; `wholeMaxZoom` cuts the maximum zoom to its
  /// integer part (the first map window).
  void Initialise(float w, float h, bool wholeMaxZoom);

  static float Scale(float z);
  /// Limits z to [1, 5], or to [1, WholeMapZoom()] where the whole map fits only beyond 5, and
  /// the centre so that the view stays on the map (the left and top edges win when the window is
  /// larger than the map at that zoom).
  void ClampView(float& z, float& y, float& x) const;

  /// Starts a zoom step; false when none may start (not idle or gliding, at the limit).
  bool ZoomIn();
  bool ZoomOut();

  /// Mouse input at screen positions; ButtonDown returns false while a drag may not start.
  bool ButtonDown(float mx, float my);
  void MouseMove(float mx, float my);
  void ButtonUp();
  void MouseLeaves();
  /// Forgets the pointer of an earlier visit: a drag ends where it stands (no glide) and a glide
  /// stops.
  void ResetPointer();
  /// The wheel: > 0 zooms in, < 0 out; nothing while dragging or zooming.
  void Wheel(float change);

  /// Advances drag, glide or zoom to `now` (milliseconds) after `dt` milliseconds; true when a
  /// view was applied (Applied()).
  bool Advance(float now, float dt);
  /// Whether the view still moves: a drag, a zoom step, or a glide with a visible way to go. A
  /// glide stays a glide once its velocity has all but died away, as long as the view is left
  /// alone, so its state alone cannot say this.
  bool Moves() const;
  /// Applies a view as is (no clamping).
  void Apply(float x, float y, float z);
  /// Sets the navigation centre and zoom and applies them; a glide or a zoom step in progress
  /// ends, so that the view stays where it was put. A drag goes on from there.
  void MoveTo(float x, float y, float z);

  /// The zoom that fits a bounding box of map pixels, and the box's clamped centre.
  View FitView(float minX, float minY, float maxX, float maxY) const;

  /// The map point that window point (px, py) shows in the applied view.
  void WindowToMap(float px, float py, float& mx, float& my) const;
  /// The window point where map point (mx, my) lies in the applied view.
  void MapToWindow(float mx, float my, float& px, float& py) const;

  /// Tiles of the applied view for a pyramid of `numLevels` levels.
  TileLayout Tiles(int numLevels) const;
  /// The city cells around the applied view, with a margin of 256 window pixels horizontally and
  /// 16 vertically.
  CellRange LabelCells() const;
  /// The highest label priority shown at the zoom target.
  int LabelThreshold() const;

  /// A label's rectangle in window pixels, its priority (lower numbers are more important) and
  /// its place in the label list, which decides between equal priorities.
  struct LabelBox
  {
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    int priority = 1;
    int order = 0;
    /// False for a place where the label would not lie whole inside the window.
    bool inside = true;
  };
  /// Window pixels that a label keeps from every other label and from a vehicle: more than a
  /// space, so that two names never run together into one.
  static constexpr float LabelSpacing = 6.0f;
  /// Which labels may be drawn so that none comes closer to another than LabelSpacing: by
  /// priority, then order, a label is kept when its rectangle keeps that spacing from every one
  /// kept before it.
  static std::vector<bool> PlaceLabels(const std::vector<LabelBox>& boxes);
  /// Where a label may stand beside its city, in the order an atlas tries them: below the city
  /// (its usual place), right of it, left of it, above it.
  enum LabelSide
  {
    LabelBelow = 0,
    LabelRight = 1,
    LabelLeft = 2,
    LabelAbove = 3,
    LabelSides = 4
  };
  /// Window pixels between a city and a label beside or above it.
  static constexpr float LabelGap = 5.0f;
  /// The rows of a label's lettering.
  static constexpr float LabelHeight = 18.0f;
  /// The centre of a label `width` pixels wide on a side, given its usual centre below the city,
  /// `below` pixels under the city.
  static void LabelCentre(LabelSide side, float width, float below, float& x, float& y);
  /// Keeps a label `width` pixels wide, centred at (x, y) on a side of its city at window point
  /// (cityX, cityY), whole inside the window: a label above or below its city slides sideways,
  /// one beside it up or down, as far as it still reaches over or beside the city. False where
  /// the city lies outside the window or the label cannot lie whole inside it on that side.
  bool KeepLabelInside(LabelSide side, float width, float cityX, float cityY, float& x, float& y) const;
  /// Places labels that may stand on any side of their cities: `places` holds LabelSides
  /// rectangles per label, in side order, each with the label's priority and order. By priority,
  /// then order, a label takes its first side inside the window that keeps LabelSpacing from
  /// every label placed before it and from every obstacle (the vehicles on the map); a label with
  /// no room gets -1.
  static std::vector<int> PlaceLabels(const std::vector<LabelBox>& places, const std::vector<LabelBox>& obstacles);
  /// The scale (map pixels per picture pixel) of the road shields that a view at zoom z shows:
  /// that of its finest tiles, where they have shields (1, 2 and 4); 0 where none are shown.
  static int ShieldScale(float z);
  /// Which road shields (window pixels, by priority, then order) the applied view shows: those
  /// that lie whole inside the window and keep LabelSpacing from every name and from every
  /// shield kept before them.
  std::vector<bool> PlaceShields(std::vector<LabelBox> shields, const std::vector<LabelBox>& names) const;
  /// Route line width in units of 1/16 map pixel at a zoom.
  static float RouteWidth(float z);
  /// The row-major projection for route meshes on a target of W x H pixels.
  static std::array<float, 16> Projection(float a, float bx, float by, float targetW, float targetH);

  /// The zoom at which the whole map fits into the window, at most CoarsestZoom.
  float WholeMapZoom() const { return this->wholeMapZoom; }
  const View& Applied() const { return this->applied; }
  /// The applied view's top-left corner in map pixels divided by the scale, for the exact zoom.
  float OriginX() const { return this->originX; }
  float OriginY() const { return this->originY; }

  ViewState state = ViewIdle;
  float centreX = 4500.0f;
  float centreY = 4500.0f;
  float zoom = 1.0f;
  float zoomTarget = 1.0f;
  float zoomDelta = 0.0f;
  float zoomDuration = ZoomMilliseconds;
  float zoomStart = 0.0f;
  int zoomFrames = 0;
  float maxZoom = 1.0f;
  float halfWidth = 0.0f;
  float halfHeight = 0.0f;
  float panX = 1.0f, panY = 1.0f;
  float dragStartX = 0, dragStartY = 0;
  float mouseX = 0, mouseY = 0;
  float prevMouseX = 0, prevMouseY = 0;
  float dragOffsetX = 0, dragOffsetY = 0;
  float velocityX = 0, velocityY = 0;

private:
  /// Ends a drag: the view keeps the offset, and with `glide` moves on at the drag's velocity.
  void EndDrag(bool glide);
  /// Clamps one axis of the navigation centre (with an offset) against the map and resets the
  /// drag on that axis when it hits an edge.
  void ClampDragAxis(float& centre, float& offset, float& dragStart, float mouse, float half) const;

  View applied;
  float wholeMapZoom = MaxZoomLimit;
  float originX = 0.0f;
  float originY = 0.0f;
};
