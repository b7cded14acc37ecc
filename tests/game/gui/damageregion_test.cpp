#include "game/gui/damageregion.h"

#include "support/pixelrect.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace
{
struct Area
{
  float left, top, right, bottom;
};

std::vector<PixelRect> RectsOf(const std::vector<Area>& areas, int width = 100, int height = 80)
{
  DamageRegion region;
  region.Reset(width, height);
  for (const Area& a : areas)
    region.Add(a.left, a.top, a.right, a.bottom);
  return region.Rects();
}

TEST(DamageRegion, AreasAreRoundedOutwardsWidenedByAPixelAndClippedToTheWindow)
{
  struct Case
  {
    Area area;
    std::vector<PixelRect> rects;
  };
  const Case cases[] = {
    {{10.5f, 20.2f, 30.7f, 40.0f}, {{9, 19, 32, 41}}},
    {{10.0f, 20.0f, 11.0f, 21.0f}, {{9, 19, 12, 22}}},
    {{-5.0f, -5.0f, 5.0f, 5.0f}, {{0, 0, 6, 6}}},
    {{90.0f, 70.0f, 500.0f, 500.0f}, {{89, 69, 100, 80}}},
    {{200.0f, 10.0f, 300.0f, 20.0f}, {}},             // outside the window
    {{10.0f, 10.0f, 10.0f, 20.0f}, {}},               // no width
    {{30.0f, 10.0f, 20.0f, 20.0f}, {}},               // turned round
    {{NAN, 10.0f, 20.0f, 20.0f}, {}},                 // no area at all
  };
  for (const Case& c : cases)
    EXPECT_EQ(c.rects, RectsOf({c.area})) << c.area.left << "," << c.area.top << "," << c.area.right << ","
                                          << c.area.bottom;
}

TEST(DamageRegion, AreasThatMeetAreMergedOthersStayApart)
{
  // Apart: two passes over small rectangles cost less than one over their box.
  EXPECT_EQ((std::vector<PixelRect>{{9, 9, 21, 21}, {59, 49, 71, 61}}),
            RectsOf({{10, 10, 20, 20}, {60, 50, 70, 60}}));
  // Overlapping after the widening.
  EXPECT_EQ((std::vector<PixelRect>{{9, 9, 41, 21}}), RectsOf({{10, 10, 20, 20}, {22, 10, 40, 20}}));
  // A third area that bridges two merges all three, in either order.
  const std::vector<PixelRect> bridged{{9, 9, 71, 21}};
  EXPECT_EQ(bridged, RectsOf({{10, 10, 20, 20}, {60, 10, 70, 20}, {18, 12, 62, 14}}));
  EXPECT_EQ(bridged, RectsOf({{18, 12, 62, 14}, {10, 10, 20, 20}, {60, 10, 70, 20}}));
}

TEST(DamageRegion, ManyRectanglesBecomeTheirBoundingBox)
{
  std::vector<Area> areas;
  for (size_t i = 0; i <= DamageRegion::MaxRects; ++i)
    areas.push_back({static_cast<float>(i * 10 + 2), 5, static_cast<float>(i * 10 + 4), 8});
  const std::vector<PixelRect> rects = RectsOf(areas, static_cast<int>(DamageRegion::MaxRects) * 10 + 20, 80);
  ASSERT_EQ(1u, rects.size());
  EXPECT_EQ((PixelRect{1, 4, static_cast<int>(DamageRegion::MaxRects) * 10 + 5, 9}), rects.front());
}

TEST(DamageRegion, TheWholeWindowAndItsCoverage)
{
  DamageRegion region;
  region.Reset(100, 80);
  EXPECT_TRUE(region.IsEmpty());
  EXPECT_DOUBLE_EQ(0.0, region.Coverage());
  region.Add(9, 9, 29, 19); // 22 x 12 after widening
  EXPECT_DOUBLE_EQ(22.0 * 12.0 / 8000.0, region.Coverage());
  EXPECT_FALSE(region.IsWhole());
  region.AddWhole();
  EXPECT_TRUE(region.IsWhole());
  EXPECT_EQ((std::vector<PixelRect>{{0, 0, 100, 80}}), region.Rects());
  EXPECT_DOUBLE_EQ(1.0, region.Coverage());
  region.Add(1, 1, 2, 2);
  EXPECT_EQ(1u, region.Rects().size());
  // An area too far out to count in pixels is taken as the whole window.
  region.Reset(100, 80);
  region.Add(-1.0e9f, 0, 1.0e9f, 10);
  EXPECT_TRUE(region.IsWhole());
}

TEST(PixelRect, AnAreaReachesThePixelsItCoversAndOneAroundThem)
{
  const struct
  {
    Area area;
    PixelRect reach;
  } cases[] = {
    {{10.5f, 20.2f, 30.7f, 40.0f}, {9, 19, 32, 41}},
    {{10.0f, 20.0f, 11.0f, 21.0f}, {9, 19, 12, 22}},
    {{-5.5f, -5.0f, 5.0f, 5.0f}, {-7, -6, 6, 6}}, // not clipped: that is the region's
    {{10.0f, 10.0f, 10.0f, 20.0f}, {}},           // no width
    {{30.0f, 10.0f, 20.0f, 20.0f}, {}},           // turned round
    {{NAN, 10.0f, 20.0f, 20.0f}, {}},             // no area at all
  };
  for (const auto& c : cases)
    EXPECT_EQ(c.reach, PixelRect::Reach(c.area.left, c.area.top, c.area.right, c.area.bottom))
      << c.area.left << "," << c.area.top << "," << c.area.right << "," << c.area.bottom;
  // Beyond the pixels that can be counted: every pixel a window may have.
  const PixelRect far = PixelRect::Reach(-1.0e9f, 0.0f, 1.0e9f, 10.0f);
  EXPECT_TRUE(far.left <= -100000000 && far.right >= 100000000) << far;
}

TEST(PixelRect, ADamagedRectangleDrawsAgainWhatReachesIntoIt)
{
  // Drawn again inside the damaged rectangle from 20 to 30 (both ways): whatever may colour one
  // of its pixels, for otherwise its part there stays cleared.
  const PixelRect damaged{20, 20, 30, 30};
  const struct
  {
    const char* what;
    Area area;
    bool drawn;
  } cases[] = {
    {"inside", {22, 22, 25, 25}, true},
    {"around it", {0, 0, 100, 100}, true},
    {"half a pixel left of it", {10, 22, 19.5f, 25}, true},
    {"a pixel left of it", {10, 22, 19, 25}, false},
    {"half a pixel below it", {22, 30.5f, 25, 40}, true},
    {"a pixel below it", {22, 31, 25, 40}, false},
    {"beside it, above", {31, 10, 40, 19}, false},
    {"empty, inside", {25, 25, 25, 25}, false},
  };
  for (const auto& c : cases)
  {
    const PixelRect reach = PixelRect::Reach(c.area.left, c.area.top, c.area.right, c.area.bottom);
    EXPECT_EQ(c.drawn, reach.Overlaps(damaged)) << c.what;
    EXPECT_EQ(c.drawn, damaged.Overlaps(reach)) << c.what << ", the other way round";
    // The same area as damage reaches the same pixels.
    EXPECT_EQ(c.drawn, !RectsOf({c.area}).empty() && RectsOf({c.area}).front().Overlaps(damaged)) << c.what;
  }
}
} // namespace
