// Tests of TimedIdList: text round trips, lookups, non-overlapping entry, dropping, and the
// handling of malformed texts from savegames.
#include "game/db/timedidlist.h"

#include "support/fakeconsole.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
using List1 = TimedIdList<Id1>;
using List2 = TimedIdList<Id2>;
using B1 = List1::Binding;
using B2 = List2::Binding;

/// The date of an hour code.
F::DateTime H(int code) { return DataUtil::HoursToDateTime(code); }
// The tests use hour code 999999 as an open end: a range ending there is written without a closing
// group, as the first round-trip case shows.
F::DateTimeRange R(int from, int to) { return F::DateTimeRange(H(from), H(to)); }

// Bindings are added in the given order. Passing true to the two-id list, and calling the one-id
// list with one argument, keeps touching bindings with the same ids apart, as
// AddBindingKeepsListFreeOfOverlaps checks. Of therefore builds exactly the listed bindings.
template<class List>
List Of(std::initializer_list<typename List::Binding> bindings)
{
  List list;
  for (const auto& b : bindings)
  {
    if constexpr (List::NumIds == 1)
      list.AddBinding(b);
    else
      list.AddBinding(b, true);
  }
  return list;
}

// Copying the bindings into a vector lets whole lists be compared by EXPECT_EQ and printed on
// failure.
template<class List>
std::vector<typename List::Binding> All(const List& list)
{
  return std::vector<typename List::Binding>(list.Bindings().begin(), list.Bindings().end());
}
} // namespace

TEST(TimedIdList, TextRoundTrips)
{
  struct Case
  {
    List1 list;
    const char* text;
  };
  // Each group is a start hour followed by an id. A group with id 0 closes the previous binding
  // unless the next one starts there. For example, 7 over 100-150 and 9 over 200-open give
  // "100;7;150;0;200;9;".
  const Case cases[] = {
    {Of<List1>({B1(7, R(100, 999999))}), "100;7;"},
    {Of<List1>({B1(7, R(100, 150))}), "100;7;150;0;"},
    {Of<List1>({B1(7, R(100, 150)), B1(9, R(150, 200))}), "100;7;150;9;200;0;"},
    {Of<List1>({B1(7, R(100, 150)), B1(9, R(200, 999999))}), "100;7;150;0;200;9;"},
    {Of<List1>({B1(7, R(0, 150))}), "0;7;150;0;"},
    {List1(), ""},
  };
  for (const Case& c : cases)
  {
    EXPECT_EQ(c.list.Encode(), c.text);
    EXPECT_EQ(All(List1::Decode(c.text)), All(c.list)) << c.text;
  }

  // Each group of the two-id text holds a start and both ids, and an absent second id is written
  // as 0. So "100;3;0;" decodes to ids 3 and -1, and the next start, 150, ends that binding.
  const List2 pairs = List2::Decode("100;3;0;150;3;4;");
  EXPECT_EQ(All(pairs), (std::vector<B2>{B2(3, -1, R(100, 150)), B2(3, 4, R(150, 999999))}));
  EXPECT_EQ(pairs.Encode(), "100;3;0;150;3;4;");
}

TEST(TimedIdList, MalformedTextsWarnAndDropBadBindings)
{
  struct Case
  {
    const char* text;
    std::vector<B1> kept;
    const char* warning;
  };
  // The bindings before the bad group are kept. "100;7;150;" keeps 7 open to 999999. An empty span
  // 100-100 drops 7 but keeps 9. The start 150 that goes back behind 200 drops everything after 7.
  // An out-of-range hour or a non-number keeps nothing.
  const Case cases[] = {
    {"100;7;150;", {B1(7, R(100, 999999))}, "incomplete group"},
    {"100;7;100;9;200;0;", {B1(9, R(100, 200))}, "binding without a time span"},
    {"100;7;200;8;150;9;", {B1(7, R(100, 200))}, "overlapping binding"},
    {"100;7;900000;0;", {}, "hour code out of range"},
    {"100;7;x;", {}, "DecodeIds: Invalid codepoint"},
    {"999999;7;", {}, "binding without a time span"},
  };
  for (const Case& c : cases)
  {
    // A fresh console per case limits the checked reports to this decode.
    TestSupport::FakeConsole console;
    EXPECT_EQ(All(List1::Decode(c.text)), c.kept) << c.text;
    bool warned = false;
    for (const std::string& report : console.seen)
    {
      // rfind at position 0 tests for a prefix: each report must be a warning, and at least one
      // must hold the case's text.
      EXPECT_EQ(report.rfind("warning:", 0), 0u) << report;
      warned = warned || report.find(c.warning) != std::string::npos;
    }
    EXPECT_TRUE(warned) << c.text;
  }
}

TEST(TimedIdList, AtAndNextFindBindingsAndGaps)
{
  const List1 empty;
  // An empty list answers At with a gap (id -1) over the whole range, and Next with a default
  // binding.
  EXPECT_EQ(empty.At(H(5)), B1(-1, F::DateTimeRange::All));
  EXPECT_EQ(empty.Next(H(5)), B1());

  const List1 list = Of<List1>({B1(7, R(100, 150)), B1(9, R(150, 200)), B1(4, R(300, 400))});
  // A time before the first binding gets a gap from MinValue up to that binding's start, 100.
  EXPECT_EQ(list.At(H(50)), B1(-1, F::DateTimeRange(F::DateTime::MinValue, H(100))));
  EXPECT_EQ(list.At(H(120)), B1(7, R(100, 150)));
  // At the boundary 150 the binding starting there wins, so a range holds its start but not its
  // end.
  EXPECT_EQ(list.At(H(150)), B1(9, R(150, 200)));
  EXPECT_EQ(list.At(H(200)), B1(-1, R(200, 300)));
  // After the last binding the gap reaches to 999999.
  EXPECT_EQ(list.At(H(400)), B1(-1, R(400, 999999)));

  EXPECT_EQ(list.Next(H(120)), B1(9, R(150, 200)));
  // Next returns the piece after the one holding the time, with gaps counted as pieces. From 160,
  // inside 9's 150-200, the next piece is the gap 200-300.
  EXPECT_EQ(list.Next(H(160)), B1(-1, R(200, 300)));
  EXPECT_EQ(list.Next(H(250)), B1(4, R(300, 400)));
  EXPECT_EQ(list.Next(H(350)), B1(-1, R(400, 999999)));
  // After the last open gap there is nothing next, so a default binding comes back.
  EXPECT_EQ(list.Next(H(450)), B1());
  EXPECT_EQ(Of<List1>({B1(7, R(100, 999999))}).Next(H(120)), B1());
}

TEST(TimedIdList, AddBindingKeepsListFreeOfOverlaps)
{
  struct Case
  {
    std::vector<B2> before;
    B2 added;
    bool redundant;
    std::vector<B2> after;
  };
  // Touching bindings with the same ids merge unless redundant is true. An id placed inside a
  // binding splits it into three pieces, and -1 cuts a hole. A wider binding replaces the one it
  // covers, and an overlap trims its neighbours. Ids 7,4 and 4,7 count as the same and merge, with
  // the added order kept. Id -1 over the full range empties the list.
  const Case cases[] = {
    {{B2(7, R(50, 100))}, B2(7, R(100, 200)), false, {B2(7, R(50, 200))}},
    {{B2(7, R(50, 100))}, B2(7, R(100, 200)), true, {B2(7, R(50, 100)), B2(7, R(100, 200))}},
    {{B2(7, R(50, 100))}, B2(9, R(100, 200)), false, {B2(7, R(50, 100)), B2(9, R(100, 200))}},
    {{B2(7, R(100, 200))}, B2(9, R(120, 140)), false, {B2(7, R(100, 120)), B2(9, R(120, 140)), B2(7, R(140, 200))}},
    {{B2(7, R(100, 200))}, B2(-1, R(120, 140)), false, {B2(7, R(100, 120)), B2(7, R(140, 200))}},
    {{B2(7, R(100, 200))}, B2(9, R(50, 250)), false, {B2(9, R(50, 250))}},
    {{B2(7, R(100, 200)), B2(9, R(200, 300))}, B2(7, R(150, 250)), false, {B2(7, R(100, 250)), B2(9, R(250, 300))}},
    {{B2(7, R(100, 200)), B2(9, R(200, 300))}, B2(5, R(150, 250)), false, {B2(7, R(100, 150)), B2(5, R(150, 250)), B2(9, R(250, 300))}},
    {{B2(7, R(100, 200))}, B2(4, 7, R(200, 300)), false, {B2(7, R(100, 200)), B2(4, 7, R(200, 300))}},
    {{B2(7, 4, R(100, 200))}, B2(4, 7, R(150, 300)), false, {B2(4, 7, R(100, 300))}},
    {{B2(7, R(100, 200)), B2(8, R(300, 400))}, B2(-1, R(0, 999999)), false, {}},
    {{B2(7, R(300, 400))}, B2(6, R(100, 200)), false, {B2(6, R(100, 200)), B2(7, R(300, 400))}},
    {{B2(7, R(300, 400))}, B2(6, R(100, 300)), false, {B2(6, R(100, 300)), B2(7, R(300, 400))}},
    {{B2(7, R(100, 200)), B2(8, R(300, 400))}, B2(7, R(200, 300)), false, {B2(7, R(100, 300)), B2(8, R(300, 400))}},
  };
  for (const Case& c : cases)
  {
    List2 list;
    for (const B2& b : c.before)
      list.AddBinding(b, true);
    list.AddBinding(c.added, c.redundant);
    // The added binding's text names the failing case.
    EXPECT_EQ(All(list), c.after) << c.added.ToString().AsCharPtr();
  }

  // The one-argument AddBinding of a one-id list leaves same-id touching bindings apart, like
  // redundant true above.
  List1 single = Of<List1>({B1(7, R(50, 100))});
  single.AddBinding(B1(7, R(100, 200)));
  EXPECT_EQ(All(single), (std::vector<B1>{B1(7, R(50, 100)), B1(7, R(100, 200))}));
}

TEST(TimedIdList, DropBeforeForgetsEndedBindings)
{
  const F::DateTime noon = F::DateTime(2010, 3, 5, 12, 0, 0);
  List1 list = Of<List1>({B1(7, F::DateTimeRange(F::DateTime(2010, 3, 1), F::DateTime(2010, 3, 4))),
                          B1(9, F::DateTimeRange(F::DateTime(2010, 3, 5, 6, 0, 0), F::DateTime(2010, 3, 9)))});
  // The binding that ended on 4 March is dropped. The one that started at 06:00 on 5 March is
  // kept, with its start moved to midnight of 5 March rather than to noon.
  list.DropBefore(noon);
  EXPECT_EQ(All(list), (std::vector<B1>{B1(9, F::DateTimeRange(F::DateTime(2010, 3, 5), F::DateTime(2010, 3, 9)))}));
  list.DropBefore(F::DateTime(2010, 4, 1));
  // The second binding ended on 9 March, before 1 April, so nothing is left.
  EXPECT_TRUE(list.IsEmpty());
}

TEST(TimedIdList, StandaloneBindingText)
{
  // A lone binding is written as its two ids, then its start and end, with -1 written as 0; a
  // default binding writes nothing.
  EXPECT_EQ(B2(3, -1, R(100, 180)).Encode(), "3;0;100;180;");
  EXPECT_EQ(B2().Encode(), "");
  EXPECT_EQ(B2::Decode("3;0;100;180;"), B2(3, -1, R(100, 180)));
  EXPECT_EQ(B2::Decode("3;4;100;999999;"), B2(3, 4, R(100, 999999)));
  EXPECT_EQ(B2::Decode(""), B2());

  // Each text lacks an end, has its end before its start, uses id 0 before a real id, has an hour
  // out of range, or holds a non-number. Each must decode to a default binding with exactly one
  // warning.
  for (const char* bad : {"3;0;100;", "3;0;180;100;", "0;5;100;180;", "3;0;100;950000;", "3;a;",
                          "0;0;999999;2000000;"})
  {
    TestSupport::FakeConsole console;
    EXPECT_EQ(B2::Decode(bad), B2()) << bad;
    ASSERT_EQ(console.seen.size(), 1u) << bad;
    EXPECT_EQ(console.seen[0].rfind("warning:", 0), 0u) << console.seen[0];
  }
}

TEST(TimedIdList, BindingQueriesAndDebugText)
{
  const B2 pair(3, 4, R(100, 180));
  EXPECT_EQ(pair.Count(), 2);
  EXPECT_EQ(pair.Id(1), 4);
  EXPECT_TRUE(pair.Contains(4));
  // SameIds ignores the order of the ids and the range.
  EXPECT_TRUE(pair.SameIds(B2(4, 3, R(0, 5))));
  EXPECT_FALSE(pair.SameIds(B2(3, -1, R(0, 5))));
  // Count counts only the ids that are not -1.
  EXPECT_EQ(B2(3, -1, R(0, 5)).Count(), 1);

  const F::DateTimeRange march(F::DateTime(2005, 3, 5), F::DateTime(2005, 3, 7));
  EXPECT_EQ(B1(7, march).ToString(), "7 Mar05-07");
  // ToString prints an absent second id as x.
  EXPECT_EQ(B2(3, -1, march).ToString(), "3;x Mar05-07");
}

TEST(TimedIdList, InvalidBindingAsserts)
{
  TestSupport::FakeConsole console;
  // With the fake console in place, each failed constructor assertion becomes one console line
  // holding the condition text, and the test goes on.
  B2(-1, 4, R(100, 180));
  B1(7, R(100, 100));
  ASSERT_EQ(console.seen.size(), 2u);
  EXPECT_NE(console.seen[0].find("((id1 > -1) || (id2 == -1)) && ((id1 == -1) || !range.IsEmpty())"), std::string::npos);
  EXPECT_NE(console.seen[1].find("(id == -1) || !range.IsEmpty()"), std::string::npos);
}
