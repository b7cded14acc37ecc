// Map positions and stop lists: their id texts, texts, queries and refusals.
#include "game/map/maputil.h"

#include "maptestutil.h"
#include "support/fakeconsole.h"

#include <gtest/gtest.h>

namespace
{
// Turns the framework string into a std::string so that comparisons against literals show readable
// text on failure.
std::string Text(const F::String& text)
{
  return text.AsCharPtr();
}

struct EncodeCase
{
  MapPosition pos;
  const char* text;
};

TEST(MapPosition, EncodesNodesEndsAndFractions)
{
  // A fraction of 0 writes only the first node and a fraction of 1 only the second. Any other
  // fraction writes both nodes and the fraction times 1000000, cut down to a whole number:
  // 0.1234567 becomes 123456, not 123457. An invalid position writes nothing.
  const EncodeCase cases[] = {
    {MapPosition(12, 40, 0.0f), "12;"},
    {MapPosition(12, 40, 1.0f), "40;"},
    {MapPosition(12, 40, 0.25f), "12;40;250000;"},
    {MapPosition(12, 40, 0.1234567f), "12;40;123456;"},
    {MapPosition(7), "7;"},
    {MapPosition(), ""},
  };
  for (const EncodeCase& c : cases)
    EXPECT_EQ(Text(c.pos.Encode()), c.text) << c.text;
}

TEST(MapPosition, DecodesOneOrThreeNumbersOnly)
{
  // One number is a node, and three are two nodes and a fraction in millionths, so 250000 reads
  // back as 0.25.
  EXPECT_EQ(MapPosition::Decode("12;"), MapPosition(12));
  EXPECT_EQ(MapPosition::Decode("12;40;250000;"), MapPosition(12, 40, 0.25f));
  EXPECT_FLOAT_EQ(MapPosition::Decode("12;40;123456;").t, 0.123456f);
  // Two numbers, empty text and node 0 all decode as invalid positions.
  EXPECT_FALSE(MapPosition::Decode("12;40;").IsValid());
  EXPECT_FALSE(MapPosition::Decode("").IsValid());
  EXPECT_FALSE(MapPosition::Decode("0;").IsValid());
}

TEST(MapPosition, TextNamesCitiesAndOtherNodes)
{
  MapTest::Cities cities{{"Berlin", 0, 0}, {"Hamburg", 0, 0}, {"Köln", 0, 0}};
  // ToString looks city names up in the current directory. It is cleared again at the end because
  // the local table dies with the test.
  CityDirectory::SetCurrent(&cities);
  EXPECT_EQ(MapPosition().ToString(), F::String("invalid"));
  // A node id with no city name in the table prints as node(n).
  EXPECT_EQ(MapPosition(65540).ToString(), F::String("node(65540)"));
  // A position between nodes prints both ends and the fraction with two decimals, separated by
  // bars.
  EXPECT_EQ(MapPosition(3, 2, 0.5f).ToString(), F::String::FromUtf8("Köln|Hamburg|0.50"));
  EXPECT_EQ(MapPosition(1, 65541, 0.25f).ToString(), F::String("Berlin|node(65541)|0.25"));
  CityDirectory::SetCurrent(nullptr);
}

TEST(StopList, EncodesFiveNumbersAStop)
{
  StopList stops;
  stops.Add(MapPosition(5), StopType::Start, -1);
  stops.Add(MapPosition(7), StopType::Delivery, 9);
  // A stop always writes three position numbers, zeros standing in for the missing second node and
  // fraction, then its type and id. The start's id -1 is written as 0.
  EXPECT_EQ(Text(stops.Encode()), "5;0;0;3;0;7;0;0;2;9;");
  stops.Add(MapPosition(7, 8, 0.5f), StopType::Unknown, -1);
  // Decoding the encoded list must give back the positions, types and ids, and the same hash.
  const StopList read = StopList::Decode(stops.Encode());
  ASSERT_EQ(read.Size(), 3);
  EXPECT_EQ(read[1].pos, MapPosition(7));
  EXPECT_EQ(read[1].type, StopType::Delivery);
  EXPECT_EQ(read[1].id, 9);
  EXPECT_EQ(read[2].pos, MapPosition(7, 8, 0.5f));
  EXPECT_EQ(read[2].type, StopType::Unknown);
  EXPECT_EQ(read.Hash(), stops.Hash());
}

TEST(StopList, DecodeRefusesBrokenGroupsAndRepeatedStops)
{
  TestSupport::FakeConsole console;
  // Four numbers do not form a five-number stop, so the whole text is refused with a console
  // report.
  EXPECT_TRUE(StopList::Decode("5;0;0;3;").IsEmpty());
  ASSERT_FALSE(console.seen.empty());
  console.seen.clear();
  // The second start stop is dropped and the first kept, with exactly one report naming the failed
  // check.
  const StopList twoStarts = StopList::Decode("5;0;0;3;0;6;0;0;3;0;");
  ASSERT_EQ(twoStarts.Size(), 1);
  EXPECT_EQ(twoStarts[0].pos, MapPosition(5));
  ASSERT_EQ(console.seen.size(), 1u);
  EXPECT_NE(console.seen[0].find("isValid"), std::string::npos);
}

TEST(StopList, QueriesFollowTheStops)
{
  StopList stops;
  stops.Add(MapPosition(1), StopType::Start, -1);
  stops.Add(MapPosition(1), StopType::Pickup, 1);
  stops.Add(MapPosition(2), StopType::Delivery, 1);
  stops.Add(MapPosition(3), StopType::Delivery, 4);
  stops.Add(MapPosition(3), StopType::End, -1);
  // The stops sit at nodes 1, 1, 2, 3, 3 and yield three positions, so stops at the same node
  // appear once.
  const F::Array<MapPosition> positions = stops.Positions();
  ASSERT_EQ(positions.Size(), 3);
  EXPECT_EQ(positions[0], MapPosition(1));
  EXPECT_EQ(positions[1], MapPosition(2));
  EXPECT_EQ(positions[2], MapPosition(3));
  EXPECT_EQ(stops.PickupPosition(1), MapPosition(1));
  EXPECT_EQ(stops.DeliveryPosition(4), MapPosition(3));
  // Job id -1 finds the first delivery, the one at node 2.
  EXPECT_EQ(stops.DeliveryPosition(-1), MapPosition(2));
  EXPECT_FALSE(stops.PositionOf(StopType::Unknown, -1).IsValid());
  EXPECT_EQ(stops.Count(StopType::Delivery), 2);
  // Delivery 4 has no pickup and still counts as paired; only the pickup with no delivery below
  // makes the check fail.
  EXPECT_TRUE(stops.DeliveriesPaired());
  const F::Array<int> jobs = stops.DeliveryJobIds();
  ASSERT_EQ(jobs.Size(), 2);
  EXPECT_EQ(jobs[0], 1);
  EXPECT_EQ(jobs[1], 4);

  StopList unpaired;
  unpaired.Add(MapPosition(1), StopType::Pickup, 4);
  EXPECT_FALSE(unpaired.DeliveriesPaired());
}

TEST(StopList, HashFollowsEveryChange)
{
  StopList a;
  a.Add(MapPosition(1), StopType::Start, -1);
  a.Add(MapPosition(2, 3, 0.5f), StopType::Pickup, 7);
  // The copy is changed below without touching a, so the hashes must part only through those
  // changes.
  StopList b = a;
  EXPECT_EQ(a.Hash(), b.Hash());
  b[1].pos.t = 0.25f;
  EXPECT_NE(a.Hash(), b.Hash());
  StopList c = a;
  c[1].id = 8;
  EXPECT_NE(a.Hash(), c.Hash());
  // The empty list hashes to 0.
  EXPECT_EQ(StopList().Hash(), 0u);
}
} // namespace
