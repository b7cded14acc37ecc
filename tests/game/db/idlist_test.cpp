// Tests of IdList: assignment, comparison, texts and decoding into the fixed capacity.
#include "game/db/idlist.h"

#include "support/fakeconsole.h"

#include <gtest/gtest.h>

TEST(IdList, AssignKeepsAtMostCapacity)
{
  const int ids[] = {3, 8, 12};
  IdList<2> list;
  // Three ids into capacity 2: only the first two, 3 and 8, are kept.
  list.Assign(ids, 3);
  EXPECT_EQ(list.Size(), 2);
  EXPECT_EQ(list[1], 8);
  // ToIdString writes each id followed by ';'; ToDebugString uses brackets and commas, and "[]"
  // when empty.
  EXPECT_EQ(list.ToIdString(), "3;8;");
  EXPECT_EQ(list.ToDebugString(), "[3,8]");
  EXPECT_EQ(IdList<3>().ToDebugString(), "[]");
}

TEST(IdList, SameIdsIgnoresOrderButNotSize)
{
  const int a[] = {3, 8};
  const int b[] = {8, 3};
  IdList<3> x, y, z;
  x.Assign(a, 2);
  y.Assign(b, 2);
  z.Assign(a, 1);
  EXPECT_TRUE(x.SameIds(y));
  // z holds only 3, so the lists differ in size.
  EXPECT_FALSE(x.SameIds(z));
}

TEST(IdList, NegativeIdGivesEmptyText)
{
  TestSupport::FakeConsole console;
  const int ids[] = {3, -1};
  IdList<2> list;
  list.Assign(ids, 2);
  // One negative id empties the whole text.
  EXPECT_TRUE(list.ToIdString().IsEmpty());
}

TEST(IdList, DecodeReadsAtMostCapacity)
{
  IdList<4> list;
  // Decode returns how many ids it kept: four of the five, so 999 is dropped.
  EXPECT_EQ(list.Decode("3;0;100;180;999;"), 4);
  EXPECT_EQ(list.Size(), 4);
  EXPECT_EQ(list[3], 180);
}

TEST(IdList, BadIndexAsserts)
{
  TestSupport::FakeConsole console;
  IdList<2> list;
  // An index on an empty list returns -1 and reports one failed assertion through the console.
  EXPECT_EQ(list[0], -1);
  ASSERT_EQ(console.seen.size(), 1u);
  EXPECT_NE(console.seen[0].find("(index >= 0) && (index < this->size)"), std::string::npos);
}
