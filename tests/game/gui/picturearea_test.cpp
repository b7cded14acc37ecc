// Where a picture of one shape lands in an area of another: fitted inside, or covering it.
#include "game/gui/picturearea.h"

#include <gtest/gtest.h>

namespace
{
TEST(PictureArea, APictureKeepsItsProportionsInsideOrOverItsArea)
{
  const struct
  {
    CEGUI::Sizef picture;
    CEGUI::Rectf area;
    bool cover;
    CEGUI::Rectf drawn;
  } cases[] = {
    // A staff photo in its window at 1280 x 800, and stretched 13 % wider at 1920 x 1080.
    {{256, 320}, {0, 0, 200, 250}, false, {0, 0, 200, 250}},
    {{256, 320}, {0, 0, 227, 250}, false, {14, 0, 214, 250}},
    // A 4:3 clip in a 16:9 video window, in a tall area away from the origin.
    {{320, 240}, {0, 0, 508, 286}, false, {63, 0, 445, 286}},
    {{320, 240}, {10, 20, 110, 420}, false, {10, 183, 110, 258}},
    // The menus' 16:10 picture over windows of every shape, cut where it overhangs.
    {{1920, 1200}, {0, 0, 1280, 800}, true, {0, 0, 1280, 800}},
    {{1920, 1200}, {0, 0, 1024, 768}, true, {-102, 0, 1126, 768}},
    {{1920, 1200}, {0, 0, 1920, 1080}, true, {0, -60, 1920, 1140}},
    {{1920, 1200}, {0, 0, 1280, 1024}, true, {-179, 0, 1459, 1024}},
    {{1048, 786}, {0, 0, 1280, 800}, true, {0, -80, 1280, 880}},
    // Without a size the area is filled.
    {{0, 0}, {5, 5, 105, 55}, false, {5, 5, 105, 55}},
    {{1920, 1200}, {0, 0, 0, 0}, true, {0, 0, 0, 0}},
  };
  for (const auto& c : cases)
    EXPECT_EQ(c.drawn, PictureArea(c.picture, c.area, c.cover))
      << c.picture << " in " << c.area << (c.cover ? " covered" : " fitted");
}
} // namespace
