/*
 * Checks that MapRoadShields::Parse reads tab-separated lines of scale, map position, road, kind
 * and a sprite rectangle into shields, keeping only the lines that read in full.
 */
#include "game/gui/mapwindow/maproadshields.h"

#include <gtest/gtest.h>

TEST(MapRoadShields, ThePlacesReadLineByLineAndALineThatDoesNotReadIsLeftOut)
{
  // Of these lines the test expects two shields: the '#' header, the 'country' line, the line
  // without width and height, the line of scale 0 and the blank line are all left out.
  const std::string text = "# scale\tx\ty\troad\tkind\tleft\ttop\twidth\theight\n"
                           "1\t4512.5\t3300.0\tA7\tmotorway\t0\t0\t31\t17\n"
                           "4\t100.0\t200.0\tB27\tfederal\t32\t18\t38\t17\n"
                           "2\t100.0\t200.0\tB27\tcountry\t32\t18\t38\t17\n"
                           "2\t100.0\t200.0\tA1\tmotorway\t0\t0\n"
                           "0\t100.0\t200.0\tA1\tmotorway\t0\t0\t31\t17\n"
                           "\n";
  const std::vector<MapRoadShields::Shield> shields = MapRoadShields::Parse(text);
  ASSERT_EQ(shields.size(), 2u);
  EXPECT_EQ(shields[0].scale, 1);
  EXPECT_FLOAT_EQ(shields[0].x, 4512.5f);
  EXPECT_FLOAT_EQ(shields[0].y, 3300.0f);
  EXPECT_EQ(shields[0].road, "A7");
  // 'motorway' gives a shield that is not federal, while 'federal' gives one that is.
  EXPECT_FALSE(shields[0].federal);
  EXPECT_EQ(shields[0].width, 31);
  EXPECT_EQ(shields[1].road, "B27");
  EXPECT_TRUE(shields[1].federal);
  EXPECT_EQ(shields[1].left, 32);
  EXPECT_EQ(shields[1].top, 18);
  EXPECT_EQ(shields[1].height, 17);
}
