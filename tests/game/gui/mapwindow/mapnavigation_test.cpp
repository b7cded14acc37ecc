/*
 * Checks MapNavigation, the map window's view: a centre and zoom on a 9000 x 9000 map-pixel map,
 * kept on the map for the window's size and moved by drags, glides, wheel zoom steps and direct
 * moves. Advance drives the animated states with the time now and the frame's length in
 * milliseconds, and the state moves between idle, dragging, gliding and zooming. It also covers
 * what drawing takes from the view: tile level, size and blend, label cells and thresholds, route
 * widths, the projection, and where labels and road shields may stand beside cities, vehicles and
 * one another. At zoom z a window pixel shows 2^(z - 1) map pixels; most cases use a 1000 x 700
 * window.
 */
#include "game/gui/mapwindow/mapnavigation.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace
{
MapNavigation Window(float w = 1000.0f, float h = 700.0f, bool first = false)
{
  MapNavigation nav;
  // The third argument changes the maximum zoom, as the next case shows.
  nav.Initialise(w, h, first);
  return nav;
}
} // namespace

TEST(MapNavigation, MaximumZoomFollowsTheWindowSize)
{
  // log2(9000 / 1000) + 1 = 4.1699 for a window 1000 pixels wide; with the third argument true the
  // maximum is exactly 4.
  EXPECT_NEAR(Window(1000, 700).maxZoom, 4.1699f, 1e-3f);
  EXPECT_EQ(Window(1000, 700, true).maxZoom, 4.0f);
  EXPECT_NEAR(Window(1024, 768).maxZoom, std::log2(9000.0f / 1024.0f) + 1.0f, 1e-4f);
}

TEST(MapNavigation, ZoomStepsSnapInwardsAndKeepTheFractionOutwards)
{
  struct Case
  {
    bool in;
    float from, maxZoom;
    bool starts;
    float target, duration;
  };
  // Steps in snap to the whole zoom below and steps out add one up to maxZoom, at 500 ms per whole
  // level: in from 2.3 reaches 2 in 0.3 x 500 = 150 ms, out from 2.3 under a maximum of 3 takes
  // 0.7 x 500 = 350 ms; at 1 going in or at the maximum going out nothing starts.
  const Case cases[] = {
    {true, 2.3f, 5.0f, true, 2.0f, 150.0f}, {true, 2.0f, 5.0f, true, 1.0f, 500.0f},
    {true, 3.0f, 5.0f, true, 2.0f, 500.0f}, {true, 1.0f, 5.0f, false, 0.0f, 0.0f},
    {false, 2.3f, 5.0f, true, 3.3f, 500.0f}, {false, 2.3f, 3.0f, true, 3.0f, 350.0f},
    {false, 4.0f, 4.0f, false, 0.0f, 0.0f},
  };
  for (const Case& c : cases)
  {
    MapNavigation nav = Window();
    nav.zoom = c.from;
    nav.maxZoom = c.maxZoom;
    EXPECT_EQ(c.in ? nav.ZoomIn() : nav.ZoomOut(), c.starts) << (c.in ? "in from " : "out from ") << c.from;
    if (!c.starts)
    {
      EXPECT_EQ(nav.state, MapNavigation::ViewIdle);
      continue;
    }
    EXPECT_EQ(nav.state, MapNavigation::ViewZooming);
    EXPECT_NEAR(nav.zoomTarget, c.target, 1e-5f) << c.from;
    EXPECT_NEAR(nav.zoomDuration, c.duration, 1e-3f) << c.from;
  }
}

TEST(MapNavigation, ZoomAnimationRunsFromItsFirstFrameForItsDuration)
{
  MapNavigation nav = Window();
  nav.MoveTo(4500, 4500, 3);
  ASSERT_TRUE(nav.ZoomIn());
  // The first frame of a zoom only records its start time, so a step is timed from its first drawn
  // frame.
  EXPECT_FALSE(nav.Advance(1000.0f, 0.0f)) << "the first frame only notes the start";
  EXPECT_TRUE(nav.Advance(1250.0f, 250.0f));
  // 250 of 500 ms have gone: halfway from 3 to 2.
  EXPECT_NEAR(nav.Applied().z, 2.5f, 1e-5f);
  EXPECT_EQ(nav.zoom, 3.0f) << "the navigation zoom changes at the end";
  nav.Advance(1500.0f, 250.0f);
  EXPECT_EQ(nav.state, MapNavigation::ViewIdle);
  EXPECT_EQ(nav.zoom, 2.0f);
  EXPECT_EQ(nav.Applied().z, 2.0f);
}

TEST(MapNavigation, ClampKeepsTheViewOnTheMap)
{
  struct Case
  {
    float z, x, y;
    float wantZ, wantX, wantY;
  };
  // Window 1000 x 700: at zoom 1 the half extents are 500 and 350 map pixels, at zoom 2 1000 and 700.
  const Case cases[] = {
    {1, 4500, 4500, 1, 4500, 4500}, {1, 100, 100, 1, 500, 350},  {1, 8900, 8900, 1, 8500, 8650},
    {2, 0, 9000, 2, 1000, 8300},    {0.2f, 0, 0, 1, 500, 350},   {7, 4500, 4500, 5, 8000, 5600},
  };
  // At zoom 1 a centre of 100, 100 stops at 500, 350 with the view's corner on the map's, and 8900
  // at 9000 - 500 and 9000 - 350; zoom 0.2 rises to 1 and 7 falls to 5, whose 16000 x 11200 view
  // is larger than the map, so its left and top edges stay at 0.
  const MapNavigation nav = Window();
  for (const Case& c : cases)
  {
    float z = c.z, x = c.x, y = c.y;
    nav.ClampView(z, y, x);
    EXPECT_EQ(z, c.wantZ);
    EXPECT_FLOAT_EQ(x, c.wantX) << c.z << " " << c.x;
    EXPECT_FLOAT_EQ(y, c.wantY) << c.z << " " << c.y;
  }
  // Wider than the map at that zoom: the left edge wins.
  MapNavigation wide = Window(2000, 2000);
  float z = 5, x = 4500, y = 4500;
  wide.ClampView(z, y, x);
  // A 2000-pixel window at zoom 5 has a half extent of 1000 x 16 = 16000.
  EXPECT_FLOAT_EQ(x, 16000.0f);
}

// A window too small to show the whole map at zoom 5 may zoom out until the map fits, its longer
// extent across the window's shorter side; larger windows keep 5, and no view zooms out beyond the
// coarsest tiles.
TEST(MapNavigation, ASmallWindowZoomsOutUntilTheWholeMapFits)
{
  struct Case
  {
    float w, h, limit;
  };
  // Past 5 the limit is log2(9000 / shorter side) + 1: 672 x 476 gives log2(18.9) + 1, about 5.24;
  // 60 x 60 would need about 8.2 and stops at 7.
  const Case cases[] = {
    {1000, 700, 5.0f}, {672, 476, std::log2(9000.0f / 476.0f) + 1.0f}, {508, 272, std::log2(9000.0f / 272.0f) + 1.0f},
    {272, 508, std::log2(9000.0f / 272.0f) + 1.0f}, {60, 60, 7.0f}};
  for (const Case& c : cases)
  {
    const MapNavigation nav = Window(c.w, c.h);
    float z = 9, x = 4500, y = 4500;
    nav.ClampView(z, y, x);
    EXPECT_NEAR(z, c.limit, 1e-4f) << c.w << " x " << c.h;
    // Fitted to the map's corners, the window shows them.
    const MapNavigation::View fit = nav.FitView(0, 0, 9000, 9000);
    MapNavigation fitted = Window(c.w, c.h);
    fitted.MoveTo(fit.x, fit.y, fit.z);
    float left = 0, top = 0, right = 0, bottom = 0;
    fitted.MapToWindow(0, 0, left, top);
    fitted.MapToWindow(9000, 9000, right, bottom);
    // A 60 x 60 window at its limit of 7 still cannot show the whole map, so its corners are not
    // checked.
    if (c.limit > 5.0f && c.limit < 7.0f)
    {
      EXPECT_GE(std::min(left, top), -1e-2f) << c.w << " x " << c.h;
      EXPECT_LE(right, c.w + 1e-2f) << c.w << " x " << c.h;
      EXPECT_LE(bottom, c.h + 1e-2f) << c.w << " x " << c.h;
    }
  }
}

TEST(MapNavigation, TheCoarsestTilesShowAtTheirOwnSizeAtTheWidestZoom)
{
  MapNavigation nav = Window(60, 60);
  // Zoom 7 reaches level 0, the coarsest, at one texel to the pixel.
  nav.Apply(4500, 4500, 7);
  const MapNavigation::TileLayout tiles = nav.Tiles(7);
  EXPECT_EQ(tiles.level, 0);
  EXPECT_FLOAT_EQ(tiles.size, 256.0f) << "one texel to the pixel";
  EXPECT_FLOAT_EQ(tiles.blend, 0.0f) << "no finer level blended in";
}

TEST(MapNavigation, DragAgainstTheLeftEdgeRestartsFromTheMouse)
{
  MapNavigation nav = Window();
  nav.MoveTo(600, 4500, 1);
  // Centre 600 at zoom 1 leaves 100 map pixels before the left edge clamps it at 500.
  ASSERT_TRUE(nav.ButtonDown(500, 300));
  // Dragging 300 pixels right would move the centre to 300; it stops at 500 and the drag's start
  // moves to the mouse, so the blocked movement is dropped.
  nav.MouseMove(800, 300);
  nav.Advance(16, 16);
  EXPECT_FLOAT_EQ(nav.Applied().x, 500.0f) << "stopped at the edge";
  EXPECT_FLOAT_EQ(nav.dragStartX, 800.0f);
  nav.MouseMove(780, 300);
  nav.Advance(32, 16);
  // Twenty pixels back to the left move the centre 20 map pixels right at once.
  EXPECT_FLOAT_EQ(nav.Applied().x, 520.0f) << "moving back moves the map at once";
}

TEST(MapNavigation, GlideDecaysPerFrameAndStopsAtTheEdge)
{
  MapNavigation nav = Window();
  nav.MoveTo(4500, 4500, 1);
  nav.ButtonDown(500, 300);
  nav.MouseMove(400, 300);
  nav.Advance(100, 100);
  EXPECT_NEAR(nav.velocityX, 1.0f, 1e-6f) << "100 pixels in 100 ms with full weight";
  nav.ButtonUp();
  ASSERT_EQ(nav.state, MapNavigation::ViewGliding);
  // The drag of 100 pixels left moved the centre 100 map pixels right.
  EXPECT_FLOAT_EQ(nav.centreX, 4600.0f);
  struct Step
  {
    float dt, velocity;
  };
  float v = 1.0f, centre = 4600.0f;
  for (const Step& step : {Step{50, 0.9f}, Step{100, 0.72f}, Step{600, 0.0f}})
  {
    // Each frame keeps 1 - dt / 500 of the velocity and none at 500 ms or more: 0.9 after 50 ms,
    // 0.72 after 100 more, 0 after 600; the centre moves by the decayed velocity times dt.
    v *= 1.0f - std::fmin(step.dt / 500.0f, 1.0f);
    centre += step.dt * v;
    nav.Advance(0, step.dt);
    EXPECT_NEAR(nav.velocityX, step.velocity, 1e-5f);
    EXPECT_NEAR(nav.centreX, centre, 1e-2f);
  }
  EXPECT_EQ(nav.state, MapNavigation::ViewGliding) << "the glide only decays";
  // 50 pixels per ms for 100 ms would overshoot; the centre stops at 9000 - 500 and the velocity
  // is zeroed.
  nav.velocityX = 50.0f;
  nav.Advance(0, 100);
  EXPECT_FLOAT_EQ(nav.centreX, 8500.0f);
  EXPECT_EQ(nav.velocityX, 0.0f);
}

TEST(MapNavigation, AGlideStopsMovingLongBeforeItsStateEnds)
{
  // A drag of 40 pixels every 50 ms, then held still for `rest` ms before the release, at 16 ms
  // frames: how long the glide moves the view visibly, while its state stays a glide.
  struct Case
  {
    float rest;
    bool glides;
    float movesAtMost;
  };
  // Without rest the glide moves visibly for at most 7 s, after 600 ms of rest for at most 1 s.
  for (const Case& c : {Case{0, true, 7000}, Case{600, true, 1000}})
  {
    MapNavigation nav = Window();
    nav.MoveTo(4500, 4500, 1);
    ASSERT_TRUE(nav.ButtonDown(500, 300));
    EXPECT_TRUE(nav.Moves()) << "a drag moves the view";
    float now = 0;
    // The mouse moves on frames at multiples of 48 ms before 400 ms, 0 to 384, nine moves of 40
    // pixels up.
    for (float y = 300; now < 400 + c.rest; now += 16)
    {
      if (now < 400 && std::fmod(now, 48) == 0)
        nav.MouseMove(500, y -= 40);
      nav.Advance(now, 16);
    }
    nav.ButtonUp();
    ASSERT_EQ(nav.state == MapNavigation::ViewGliding, c.glides) << "rest " << c.rest;
    float moved = 0;
    // Counts the milliseconds while Moves reports visible motion, capped at a minute; once it
    // stops, the velocity is still not zero yet the view holds within 1/256 pixel.
    for (; nav.Moves() && moved < 60000; moved += 16)
      nav.Advance(now + moved, 16);
    EXPECT_LE(moved, c.movesAtMost) << "rest " << c.rest;
    EXPECT_EQ(nav.state, MapNavigation::ViewGliding) << "the glide only decays";
    EXPECT_NE(nav.velocityY, 0.0f) << "rest " << c.rest << ": the velocity has not died away";
    const float y = nav.Applied().y;
    for (int frame = 0; frame < 100; ++frame)
      nav.Advance(now + moved + 16.0f * static_cast<float>(frame), 16);
    EXPECT_NEAR(nav.Applied().y, y, 1.0f / 256.0f) << "rest " << c.rest << ": the view keeps still";
  }
  MapNavigation nav = Window();
  // A wheel step from idle starts a zoom, which Moves reports too.
  nav.Wheel(-1);
  EXPECT_TRUE(nav.Moves()) << "a zoom step moves the view";
}

TEST(MapNavigation, NoZoomWhileDraggingAndNoDragWhileZooming)
{
  MapNavigation nav = Window();
  nav.MoveTo(4500, 4500, 3);
  nav.ButtonDown(10, 10);
  // A wheel step during a drag is ignored.
  nav.Wheel(1);
  EXPECT_EQ(nav.state, MapNavigation::ViewDragging);
  nav.MouseLeaves();
  EXPECT_EQ(nav.state, MapNavigation::ViewIdle) << "leaving ends the drag without a glide";
  nav.Wheel(-1);
  EXPECT_EQ(nav.state, MapNavigation::ViewZooming);
  // During a zoom step ButtonDown starts no drag and returns false.
  EXPECT_FALSE(nav.ButtonDown(10, 10));
}

TEST(MapNavigation, AMoveEndsAGlideOrAZoomAndAPointerResetEndsADragWhereItStands)
{
  struct Case
  {
    const char* name;
    /// Brings the view into the state under test from (4500, 4500) at zoom 1.
    void (*start)(MapNavigation& nav);
    /// true: MoveTo(2000, 3000, 2); false: ResetPointer.
    bool move;
    MapNavigation::ViewState state;
    float x;
  };
  // Moves the centre 100 map pixels right, to 4600, in 100 ms.
  const auto drag = [](MapNavigation& nav) {
    nav.ButtonDown(500, 300);
    nav.MouseMove(400, 300);
    nav.Advance(100, 100);
  };
  const auto glide = [](MapNavigation& nav) {
    nav.ButtonDown(500, 300);
    nav.MouseMove(400, 300);
    nav.Advance(100, 100);
    nav.ButtonUp();
  };
  const auto zoom = [](MapNavigation& nav) { nav.ZoomOut(); };
  // A move ends a glide or zoom step but keeps a drag going; ResetPointer ends a drag or glide at
  // 4600 where it stands, keeping zoom 1.
  const Case cases[] = {
    {"a glide, then a move", glide, true, MapNavigation::ViewIdle, 2000.0f},
    {"a zoom step, then a move", zoom, true, MapNavigation::ViewIdle, 2000.0f},
    {"a drag, then a move", drag, true, MapNavigation::ViewDragging, 2000.0f},
    {"a drag, then a reset", drag, false, MapNavigation::ViewIdle, 4600.0f},
    {"a glide, then a reset", glide, false, MapNavigation::ViewIdle, 4600.0f},
  };
  for (const Case& c : cases)
  {
    MapNavigation nav = Window();
    nav.MoveTo(4500, 4500, 1);
    c.start(nav);
    if (c.move)
      nav.MoveTo(2000, 3000, 2);
    else
      nav.ResetPointer();
    EXPECT_EQ(c.state, nav.state) << c.name;
    if (c.state == MapNavigation::ViewIdle)
    {
      // Later frames and mouse moves leave the view where it was put.
      nav.MouseMove(0, 0);
      nav.Advance(1000, 200);
      nav.Advance(1200, 200);
      EXPECT_FLOAT_EQ(c.x, nav.Applied().x) << c.name;
      EXPECT_FLOAT_EQ(c.x, nav.centreX) << c.name;
      EXPECT_FLOAT_EQ(c.move ? 2.0f : 1.0f, nav.Applied().z) << c.name;
    }
  }
}

TEST(MapNavigation, FitViewZoomsToTheBoxWithTheVerticalTermInsideTheLogarithm)
{
  struct Case
  {
    float minX, minY, maxX, maxY;
    float zoom, x, y;
  };
  const Case cases[] = {
    // One point: both zooms fall back to 1.
    {4000, 4000, 4000, 4000, 1.0f, 4000, 4000},
    // 3000 wide: log2(3000 / 750) + 1 = 3; 0 high: log2(1) + 1 = 1.
    {3000, 4000, 6000, 4000, 3.0f, 4500, 4000},
    // 1575 high: log2(1575 / 525 + 1) + 1 = 3.
    {4000, 3000, 4000, 4575, 3.0f, 4000, 3787.5f},
    // Near the corner: the centre is clamped for the zoom.
    {0, 0, 750, 0, 1.0f, 500, 350},
  };
  const MapNavigation nav = Window();
  for (const Case& c : cases)
  {
    // The larger of the two zooms wins: 3000 wide gives 3 over the 1 of zero height; the centre is
    // the box's middle, (3000 + 4575) / 2 = 3787.5, clamped for that zoom.
    const MapNavigation::View view = nav.FitView(c.minX, c.minY, c.maxX, c.maxY);
    EXPECT_NEAR(view.z, c.zoom, 1e-4f) << c.minX << ", " << c.minY;
    EXPECT_FLOAT_EQ(view.x, c.x);
    EXPECT_FLOAT_EQ(view.y, c.y);
  }
}

TEST(MapNavigation, TilesBlendTwoLevelsAndMatchTheViewTransform)
{
  struct Case
  {
    float z;
    int level;
    float blend, size;
  };
  // At whole zooms tiles are 512 pixels with full blend; at 1.5 the size is 512 / sqrt 2, about
  // 362.04, and the blend sqrt 2 - 1, about 0.41421; the levels here are 6 - floor(z): 5, 2, 1.
  const Case cases[] = {{1.0f, 5, 1.0f, 512.0f}, {1.5f, 5, 0.41421f, 362.04f}, {4.0f, 2, 1.0f, 512.0f},
                        {5.0f, 1, 1.0f, 512.0f}};
  MapNavigation nav = Window(1000, 700);
  for (const Case& c : cases)
  {
    nav.Apply(4321, 3777, c.z);
    const MapNavigation::TileLayout tiles = nav.Tiles(7);
    EXPECT_EQ(tiles.level, c.level) << c.z;
    EXPECT_NEAR(tiles.blend, c.blend, 1e-4f) << c.z;
    EXPECT_NEAR(tiles.size, c.size, 0.01f) << c.z;
    // The left edge of coarse tile u + 1 lies where the view transform puts its map pixel.
    const float tileMapPixels = 256.0f * std::exp2(std::floor(c.z));
    float px = 0, py = 0;
    nav.MapToWindow((tiles.u + 1) * tileMapPixels, (tiles.w + 1) * tileMapPixels, px, py);
    // offsetX and offsetY are tile u's and w's top-left edge, so one size further is tile u + 1, w
    // + 1.
    EXPECT_NEAR(tiles.offsetX + tiles.size, px, 0.05f) << c.z;
    EXPECT_NEAR(tiles.offsetY + tiles.size, py, 0.05f) << c.z;
  }
  // The widest view's corner left of the map by less than a tile: column 0.
  nav.Apply(700, 4500, 1);
  EXPECT_EQ(nav.Tiles(7).u, 0);
}

TEST(MapNavigation, LabelCellsCoverTheViewWithMarginsUpToTheLastCell)
{
  struct Case
  {
    float x, y, z;
    MapNavigation::CellRange cells;
  };
  // Window 1000 x 700 at zoom 1: 756 map pixels to each side, 366 above and below.
  const Case cases[] = {
    {4500, 4500, 1, {14, 21, 16, 20}},
    {500, 350, 1, {0, 5, 0, 3}},
    // The last column and row (35) are visited: the exclusive bounds reach 36.
    {8800, 8900, 1, {31, 36, 33, 36}},
    {4500, 4500, 5, {0, 36, 0, 36}},
  };
  // At zoom 1, 4500 - 756 = 3744 and 4500 + 756 = 5256 divided by 256 floor to 14 and 20, bound
  // 21; the rows from 4134 and 4866 give 16 and 19, bound 20; at zoom 5 all 36 cells show.
  MapNavigation nav = Window();
  for (const Case& c : cases)
  {
    nav.Apply(c.x, c.y, c.z);
    EXPECT_TRUE(nav.LabelCells() == c.cells) << c.x << ", " << c.y << " z " << c.z << ": " << nav.LabelCells().x0
                                             << " " << nav.LabelCells().x1 << " " << nav.LabelCells().y0 << " "
                                             << nav.LabelCells().y1;
  }
}

TEST(MapNavigation, LabelThresholdFollowsTheRoundedZoomTarget)
{
  // The threshold is 6 minus the zoom target rounded: 1.49 rounds to 1 and gives 5, 1.5 to 2 and
  // gives 4, 4.6 to 5 and gives 1.
  const std::pair<float, int> cases[] = {{1.0f, 5}, {1.49f, 5}, {1.5f, 4}, {3.0f, 3}, {4.6f, 1}, {5.0f, 1}};
  MapNavigation nav = Window();
  for (const auto& [target, threshold] : cases)
  {
    nav.zoomTarget = target;
    EXPECT_EQ(nav.LabelThreshold(), threshold) << target;
  }
}

TEST(MapNavigation, LabelsKeepTheirSpacingAndGiveWayToHigherPriorities)
{
  using Box = MapNavigation::LabelBox;
  // Boxes are left, top, right, bottom, priority and order; a lower priority number is more
  // important, and between equals the lower order wins.
  struct Case
  {
    const char* what;
    std::vector<Box> boxes;
    std::vector<bool> kept;
  };
  // Kept labels need 6 pixels of clearance along either axis: a left edge at 105 against a right
  // edge of 100 is too close, 106 is enough, and tops at 23 and 24 below a bottom of 18 likewise.
  const Case cases[] = {
    {"the more important label wins wherever it stands in the list",
     {{0, 0, 100, 18, 2, 0}, {50, 9, 150, 27, 1, 1}},
     {false, true}},
    {"between equal priorities the earlier label wins",
     {{0, 0, 100, 18, 1, 4}, {90, 0, 190, 18, 1, 3}},
     {false, true}},
    {"touching corners are too close", {{0, 0, 100, 18, 1, 0}, {100, 18, 200, 36, 1, 1}}, {true, false}},
    {"side by side a pixel short of the spacing", {{0, 0, 100, 18, 1, 0}, {105, 0, 200, 18, 1, 1}}, {true, false}},
    {"side by side at the spacing", {{0, 0, 100, 18, 1, 0}, {106, 0, 200, 18, 1, 1}}, {true, true}},
    {"one above the other a pixel short of the spacing", {{0, 0, 100, 18, 1, 0}, {0, 23, 100, 41, 1, 1}}, {true, false}},
    {"one above the other at the spacing", {{0, 0, 100, 18, 1, 0}, {0, 24, 100, 42, 1, 1}}, {true, true}},
    {"a label inside another", {{0, 0, 200, 18, 1, 0}, {50, 4, 60, 14, 2, 1}}, {true, false}},
    {"a label left out blocks nothing",
     {{0, 0, 100, 18, 1, 0}, {80, 10, 180, 28, 2, 1}, {160, 20, 260, 38, 3, 2}},
     {true, false, true}},
    {"three in a heap keep the most important",
     {{0, 0, 100, 18, 3, 0}, {10, 2, 110, 20, 2, 1}, {20, 4, 120, 22, 1, 2}},
     {false, false, true}},
    {"no labels", {}, {}},
  };
  // One flag per box, in input order.
  for (const Case& c : cases)
    EXPECT_EQ(MapNavigation::PlaceLabels(c.boxes), c.kept) << c.what;
}

TEST(MapNavigation, ALabelWithoutRoomBelowItsCityStandsBesideItBeforeItIsHidden)
{
  using Box = MapNavigation::LabelBox;
  // Labels 100 x 18 whose cities stand at (cx, cy), their usual centre 10 pixels lower.
  const auto places = [](float cx, float cy, int priority, int order) {
    std::vector<Box> boxes;
    // One candidate box per side in LabelSide order, so index LabelBelow holds the box below.
    for (int side = 0; side < MapNavigation::LabelSides; ++side)
    {
      float x = cx, y = cy + 10.0f;
      MapNavigation::LabelCentre(static_cast<MapNavigation::LabelSide>(side), 100.0f, 10.0f, x, y);
      boxes.push_back({x - 50.0f, y - 9.0f, x + 50.0f, y + 9.0f, priority, order});
    }
    return boxes;
  };
  const auto join = [](std::vector<std::vector<Box>> parts) {
    std::vector<Box> all;
    for (const std::vector<Box>& part : parts)
      all.insert(all.end(), part.begin(), part.end());
    return all;
  };
  // Overlaps the usual place below the city at 200, 200, which spans 150..250 by 201..219.
  const Box vehicleBelow{150, 216, 250, 236, 0, 0};
  std::vector<Box> belowOutside = places(200, 200, 1, 0);
  // The place below counts as outside the window, which rules it out as an obstacle would.
  belowOutside[MapNavigation::LabelBelow].inside = false;
  struct Case
  {
    const char* what;
    std::vector<Box> places;
    std::vector<Box> obstacles;
    std::vector<int> sides;
  };
  // With a gap of 5 the right place spans 205..305 and the left 95..195 by 191..209, so the boxes
  // at 256..300 and 100..144 block them.
  const Case cases[] = {
    {"alone, a label stands below its city", places(200, 200, 1, 0), {}, {MapNavigation::LabelBelow}},
    {"a vehicle below the city sends the label to its right", places(200, 200, 1, 0), {vehicleBelow},
     {MapNavigation::LabelRight}},
    {"a more important label below and a vehicle right: the label goes left",
     join({places(200, 200, 2, 0), places(200, 214, 1, 1)}), {{256, 190, 300, 210, 0, 0}},
     {MapNavigation::LabelLeft, MapNavigation::LabelBelow}},
    {"walled in below, right and left: above",
     join({places(200, 200, 2, 0)}), {vehicleBelow, {256, 190, 300, 210, 0, 0}, {100, 190, 144, 210, 0, 0}},
     {MapNavigation::LabelAbove}},
    {"no room on any side: hidden", places(200, 200, 1, 0), {{0, 0, 400, 400, 0, 0}}, {-1}},
    {"below the city it would leave the window: right of it", belowOutside, {}, {MapNavigation::LabelRight}},
    {"the earlier of equal labels keeps its usual place", join({places(290, 205, 1, 1), places(200, 200, 1, 0)}),
     {}, {MapNavigation::LabelRight, MapNavigation::LabelBelow}},
    {"no labels", {}, {vehicleBelow}, {}},
  };
  // One side per label, in the labels' input order, or -1 when every side is taken; the more
  // important label chooses first.
  for (const Case& c : cases)
    EXPECT_EQ(MapNavigation::PlaceLabels(c.places, c.obstacles), c.sides) << c.what;
}

TEST(MapNavigation, ALabelBesideItsCityLeavesTheGapOnTheCitysSide)
{
  struct Case
  {
    MapNavigation::LabelSide side;
    float x, y;
  } cases[] = {{MapNavigation::LabelBelow, 300, 212},
               {MapNavigation::LabelRight, 300 + MapNavigation::LabelGap + 40, 200},
               {MapNavigation::LabelLeft, 300 - MapNavigation::LabelGap - 40, 200},
               {MapNavigation::LabelAbove, 300, 200 - MapNavigation::LabelGap - 9}};
  for (const Case& c : cases)
  {
    float x = 300, y = 212;
    // Below leaves the centre as given; right and left put it at the city's height, half the width
    // plus LabelGap to the side; above puts it LabelGap plus 9, half a label's 18-pixel height,
    // above the city.
    MapNavigation::LabelCentre(c.side, 80.0f, 12.0f, x, y);
    EXPECT_FLOAT_EQ(x, c.x) << c.side;
    EXPECT_FLOAT_EQ(y, c.y) << c.side;
  }
}

TEST(MapNavigation, ALabelThatWouldLeaveTheWindowSlidesInwardAlongItsCityOrGivesUpThatSide)
{
  // A window of 400 x 300 pixels; labels 100 x 18, their usual centre 12 pixels below the city.
  MapNavigation nav;
  nav.Initialise(400.0f, 300.0f, true);
  struct Case
  {
    const char* what;
    MapNavigation::LabelSide side;
    float cityX, cityY;
    bool inside;
    float x, y;
  };
  const Case cases[] = {
    {"inside, a label stays where it is", MapNavigation::LabelBelow, 200, 150, true, 200, 162},
    {"near the left edge it slides right", MapNavigation::LabelBelow, 10, 150, true, 50, 162},
    {"a city on the left edge keeps the label's corner over it", MapNavigation::LabelBelow, 0, 150, true, 50, 162},
    {"a city outside the window has no label", MapNavigation::LabelBelow, -1, 150, false, 0, 0},
    {"near the right edge it slides left", MapNavigation::LabelBelow, 395, 150, true, 350, 162},
    {"below a city at the bottom edge there is no room", MapNavigation::LabelBelow, 200, 295, false, 0, 0},
    {"above that city there is", MapNavigation::LabelAbove, 200, 295, true, 200, 281},
    {"right of a city at the right edge there is no room", MapNavigation::LabelRight, 390, 150, false, 0, 0},
    {"beside a city at the top edge it moves down", MapNavigation::LabelLeft, 200, 3, true, 145, 9},
  };
  for (const Case& c : cases)
  {
    float x = c.cityX, y = c.cityY + 12.0f;
    MapNavigation::LabelCentre(c.side, 100.0f, 12.0f, x, y);
    // A label slides only along its city's side: below or above it shifts sideways to keep its
    // 100-pixel width in 0..400, beside it shifts down or up by up to half its height, and
    // crossing the far edge it gives up; city 10 gives centre 50, left edge at 0, and above 295
    // gives 295 - 5 - 9 = 281.
    ASSERT_EQ(nav.KeepLabelInside(c.side, 100.0f, c.cityX, c.cityY, x, y), c.inside) << c.what;
    if (!c.inside)
      continue;
    EXPECT_FLOAT_EQ(x, c.x) << c.what;
    EXPECT_FLOAT_EQ(y, c.y) << c.what;
  }
}

TEST(MapNavigation, RouteWidthsPerZoom)
{
  const struct
  {
    float z, width;
  } cases[] = {{1, 0.5f}, {3, 1.0f}, {5, 2.0f}};
  for (const auto& c : cases)
  {
    // The width is 0.5 x 2^((z - 1) / 2), doubling every two zoom levels.
    EXPECT_NEAR(MapNavigation::RouteWidth(c.z), c.width, 1e-6f);
    // On screen: width / 16 map pixels at 2^(z - 1) per window pixel, times 16 mesh units.
    EXPECT_NEAR(MapNavigation::RouteWidth(c.z) * 16.0f / MapNavigation::Scale(c.z), 8.0f / std::exp2((c.z - 1) / 2),
                1e-4f);
  }
}

TEST(MapNavigation, ProjectionPutsMeshUnitsOnWindowPixels)
{
  MapNavigation nav = Window(1024, 1024);
  nav.Apply(3000, 2000, 2.0f);
  const float s = MapNavigation::Scale(2.0f);
  // The scale divided by 16 is mesh units per window pixel, and the origin is divided by half the
  // window's 1024 pixels.
  const auto m = MapNavigation::Projection(s / 16.0f, -nav.OriginX() / 512.0f, nav.OriginY() / 512.0f, 1024, 1024);
  // x uses m[0] and m[12] and y m[5] and m[13], a column-major layout; depth is halved and w stays
  // 1.
  EXPECT_FLOAT_EQ(m[10], 0.5f);
  EXPECT_FLOAT_EQ(m[15], 1.0f);
  // Mesh units are 16 map pixels: mesh point X, shifted by the view's half pixel, lands at
  // window pixel 16 (X - 0.5) / s - origin, where the view transform puts map pixel 16 X - 8.
  const float meshX = 3100.0f / 16.0f + 0.5f, meshY = 2100.0f / 16.0f + 0.5f;
  const float clipX = (meshX - 0.5f) * m[0] + m[12];
  const float clipY = (meshY - 0.5f) * m[5] + m[13];
  float px = 0, py = 0;
  nav.MapToWindow(3100.0f, 2100.0f, px, py);
  // Clip space -1..1 spans the 1024 window pixels, with y flipped.
  EXPECT_NEAR((clipX + 1.0f) * 512.0f, px, 0.05f);
  EXPECT_NEAR((1.0f - clipY) * 512.0f, py, 0.05f);
}

TEST(MapNavigation, ARoadShieldShowsOnlyWholeInsideTheWindowAndClearOfEveryName)
{
  // A window of 400 x 300 pixels; shields 30 x 17, names 80 x 18.
  const MapNavigation nav = Window(400.0f, 300.0f);
  using Box = MapNavigation::LabelBox;
  // Every shield has priority 1, so only order tells two apart.
  const auto shield = [](float x0, float y0, int order = 0) { return Box{x0, y0, x0 + 30, y0 + 17, 1, order}; };
  const Box name{100, 100, 180, 118, 0, 0};
  struct Case
  {
    const char* what;
    std::vector<Box> shields;
    std::vector<bool> kept;
  } cases[] = {
    {"inside, clear of the name", {shield(200, 200)}, {true}},
    {"on the window's edges, still whole", {shield(0, 0), shield(370, 283, 1)}, {true, true}},
    {"cut by the left edge", {shield(-1, 200)}, {false}},
    {"cut by the right edge", {shield(371, 200)}, {false}},
    {"cut by the top edge", {shield(200, -1)}, {false}},
    {"cut by the bottom edge", {shield(200, 284)}, {false}},
    {"wholly outside", {shield(500, 200)}, {false}},
    {"over the name", {shield(120, 105)}, {false}},
    {"touching the name's side", {shield(180, 100)}, {false}},
    {"closer to the name than the spacing", {shield(100, 118 + MapNavigation::LabelSpacing - 1)}, {false}},
    {"the spacing away from the name", {shield(100, 118 + MapNavigation::LabelSpacing)}, {true}},
    {"two overlapping: the first in order stays", {shield(250, 50, 1), shield(260, 55, 0)}, {false, true}},
    {"no shields", {}, {}},
  };
  // A 30 x 17 shield at 370, 283 ends exactly on 400 and 300, while one pixel further is cut;
  // shields also keep LabelSpacing from every name, and between shields the lower order wins.
  for (const Case& c : cases)
    EXPECT_EQ(nav.PlaceShields(c.shields, {name}), c.kept) << c.what;
}

TEST(MapNavigation, AViewShowsTheRoadShieldsOfItsFinestTiles)
{
  const struct
  {
    float z;
    int scale;
  } cases[] = {{1.0f, 1}, {1.9f, 1}, {2.0f, 2}, {2.5f, 2}, {3.0f, 4}, {3.99f, 4}, {4.0f, 0}, {5.0f, 0}, {6.5f, 0}};
  // Below zoom 2 shields of scale 1 show, below 3 of scale 2, below 4 of scale 4, and from 4 on
  // none.
  for (const auto& c : cases)
    EXPECT_EQ(MapNavigation::ShieldScale(c.z), c.scale) << c.z;
}
