// Reading the road drawing: path data, point texts, line elements, groups and road names.
#include "game/map/roadsvg.h"

#include "framework/io/expat/xmlreader.h"
#include "maptestutil.h"
#include "support/fakeconsole.h"

#include <gtest/gtest.h>

namespace
{
using Points = std::vector<std::vector<std::pair<float, float>>>;

// Keeps only the coordinates of each list, dropping ids, so the cases can be compared with plain
// nested vectors.
Points PointsOf(const std::vector<RoadPointList>& lists)
{
  Points result;
  for (const RoadPointList& list : lists)
  {
    result.emplace_back();
    for (const RoutePoint& p : list.points)
      result.back().emplace_back(p.x, p.y);
  }
  return result;
}

struct PathCase
{
  const char* d;
  Points expected;
};

TEST(RoadSvg, PathDataGivesOneListPerSubpath)
{
  // Z repeats the first point. A path opening with a relative m gives nothing. Relative l, h, v
  // and c add to the current point, and curves keep only their end points. A pair split by a
  // blank, or a command without numbers, drops the whole path. An unknown command such as S keeps
  // the points read before it. A move that follows another move drops the lone first point.
  const PathCase cases[] = {
    {"M 10,10 L 20,10 M 30,30 L 40,40", {{{10, 10}, {20, 10}}, {{30, 30}, {40, 40}}}},
    {"M 10,10 Z", {{{10, 10}, {10, 10}}}},
    {"m 10,10 l 5,5", {}},
    {"M10,10l5,-5H40h2V7v-1", {{{10, 10}, {15, 5}, {40, 5}, {42, 5}, {42, 7}, {42, 6}}}},
    {"M10,10C1,2,3,4,50,60c1,1,1,1,5,5", {{{10, 10}, {50, 60}, {55, 65}}}},
    // Numbers part at a comma or at the minus of the next number, never at a blank.
    {"M10-10L20,10", {{{10, -10}, {20, 10}}}},
    {"M10,10 L10 20 L30,30", {}},
    {"M10,10 L20,20 S1,1 L30,30", {{{10, 10}, {20, 20}}}},
    {"M10,10 M20,20 L30,30", {{{20, 20}, {30, 30}}}},
    {"M10,10 L", {}},
    {"M1e1,2.5 L-0.5,3", {{{10, 2.5f}, {-0.5f, 3}}}},
    {"", {}},
  };
  for (const PathCase& c : cases)
  {
    std::vector<RoadPointList> lists;
    // The id is passed along with the data, and the same id serves every case.
    RoadSvg::ParsePathData("A_1", c.d, lists);
    EXPECT_EQ(PointsOf(lists), c.expected) << c.d;
  }
}

TEST(RoadSvg, PointsTextReadsPairsWithinTheText)
{
  const PathCase cases[] = {
    {"10,20 30,40", {{{10, 20}, {30, 40}}}},
    {"10,20", {{{10, 20}}}},
    {" 10,20 30,40 ", {{{10, 20}, {30, 40}}}},
    // A blank after a comma starts the next pair: the drawing must not have one.
    {"10, 20 30,40", {{{10, 20}, {20, 40}}}},
    {"10,20 30", {{{10, 20}}}},
    {"10,", {{{10, 0}}}},
    {"", {{}}},
  };
  for (const PathCase& c : cases)
    EXPECT_EQ(PointsOf({RoadSvg::ParsePoints("A_1", c.d)}), c.expected) << c.d;
}

TEST(RoadSvg, RoadNameCutsTrimsAndSpaces)
{
  // The text is cut at the first #, trimmed of blanks and tabs, and its underscores become spaces.
  // Nothing before the # gives an empty name.
  const std::pair<const char*, const char*> cases[] = {
    {"B_96#3", "B 96"}, {"A_7#12", "A 7"}, {"A 7", "A 7"}, {" \tA_1 #x", "A 1"}, {"  ", ""}, {"#2", ""},
  };
  for (const auto& c : cases)
    EXPECT_EQ(RoadSvg::RoadName(c.first), F::String(c.second)) << c.first;
}

TEST(RoadSvg, ReadsOnlyTheRoadsGroupPathsThenPolylinesThenLines)
{
  // The paths in the labels group and the line outside any group are not read. Inside the roads
  // group, the path after the nested inner group is not read either.
  const std::string svg =
    "<?xml version=\"1.0\"?><svg>"
    "<g id=\"LABELS\"><path id=\"x\" d=\"M1,1 L2,2\"/><g id=\"ROADS\"/></g>"
    "<line id=\"outside\" x1=\"0\" y1=\"0\" x2=\"5\" y2=\"5\"/>"
    "<g id=\"ROADS\"><line id=\"l\" x1=\"1\" y1=\"2\" x2=\"3\"/>"
    "<polyline id=\"p\" points=\"5,5 6,6\"/><path id=\"d\" d=\"M7,7 L8,8\"/>"
    "<g id=\"inner\"></g><path id=\"late\" d=\"M9,9 L10,10\"/></g></svg>";
  F::Ptr<F::Xml::XmlReader> reader(new F::Xml::XmlReader);
  reader->SetStream(MapTest::Stream(svg));
  ASSERT_TRUE(reader->Open());
  std::vector<RoadPointList> lists;
  RoadSvg::Read(*reader, lists);
  // The lists come as paths, then polylines, then lines, whatever their order in the drawing.
  ASSERT_EQ(lists.size(), 3u);
  EXPECT_EQ(lists[0].id, F::String("d"));
  EXPECT_EQ(lists[1].id, F::String("p"));
  EXPECT_EQ(lists[2].id, F::String("l"));
  // The line has no y2 attribute, so its second point takes y 0.
  EXPECT_EQ(PointsOf({lists[2]}), (Points{{{1, 2}, {3, 0}}}));
}

TEST(RoadSvg, ASecondRoadsGroupIsIgnoredWithAWarning)
{
  TestSupport::FakeConsole console;
  const std::string svg = "<svg><g id=\"ROADS\"><path id=\"a\" d=\"M1,1 L2,2\"/></g>"
                          "<g id=\"ROADS\"><path id=\"b\" d=\"M3,3 L4,4\"/></g></svg>";
  F::Ptr<F::Xml::XmlReader> reader(new F::Xml::XmlReader);
  reader->SetStream(MapTest::Stream(svg));
  ASSERT_TRUE(reader->Open());
  std::vector<RoadPointList> lists;
  RoadSvg::Read(*reader, lists);
  // Only the first roads group is read; the second adds no list.
  ASSERT_EQ(lists.size(), 1u);
  EXPECT_EQ(lists[0].id, F::String("a"));
  ASSERT_EQ(console.seen.size(), 1u);
  // The single report must begin with the warning prefix.
  EXPECT_EQ(console.seen[0].rfind("warning:", 0), 0u);
}
} // namespace
