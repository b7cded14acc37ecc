// The string-id registry: every declared name once, sorted byte-wise, found by its exact name.
#include "game/localization/stringid.h"
#include "support/fakeconsole.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace
{
// Copies the names in index order, so the tests can compare them as plain strings.
std::vector<std::string> IndexNames()
{
  std::vector<std::string> names;
  for (const StringId* s : StringId::NameIndex)
    names.push_back(s->name);
  return names;
}

/// Swaps in an empty name index for the test and puts the game's back afterwards.
class ScratchIndex
{
public:
  // The game's index is saved and then cleared; the destructor assigns it back. Registrations made
  // in a test therefore never stay in the game's index.
  ScratchIndex() : saved(StringId::NameIndex) { StringId::NameIndex.Clear(); }
  ~ScratchIndex() { StringId::NameIndex = saved; }

private:
  F::Array<StringId*> saved;
};

void Name(StringId& s, const char* name)
{
  // Copies at most MaxNameLength bytes of the name.
  std::strncpy(s.name, name, StringId::MaxNameLength);
}
} // namespace

TEST(StringIdRegistry, HoldsEveryDeclaredNameOnceInByteOrder)
{
  const std::vector<std::string> names = IndexNames();
  ASSERT_EQ(names.size(), 637u);
  // strcmp compares bytes, so upper case sorts before lower case. A strictly increasing order also
  // rules out duplicates.
  for (size_t i = 1; i < names.size(); ++i)
    EXPECT_LT(std::strcmp(names[i - 1].c_str(), names[i].c_str()), 0) << names[i - 1] << " / " << names[i];
  EXPECT_EQ(StringId::Prefix, "ID$");
  EXPECT_STREQ(ButtonSellVehicleCombination.name, "ButtonSellVehicleCombination");
  EXPECT_STREQ(MonthFebruaray.name, "MonthFebruaray");
}

TEST(StringIdRegistry, RegisteringKeepsTheIndexSorted)
{
  ScratchIndex scratch;
  StringId empty, sunday, monday, first, again;
  Name(empty, "Empty");
  Name(sunday, "DaySunday");
  Name(monday, "DayMonday");
  StringId::Register(&empty);
  StringId::Register(&sunday);
  StringId::Register(&monday);
  // Registered in any order, the index comes out sorted.
  EXPECT_EQ(IndexNames(), (std::vector<std::string>{"DayMonday", "DaySunday", "Empty"}));

  Name(first, "Apple");
  StringId::Register(&first);
  Name(again, "Empty");
  StringId::Register(&again);
  ASSERT_EQ(StringId::NameIndex.Size(), 5);
  EXPECT_EQ(StringId::NameIndex[0], &first);
  // An equal name goes before the one already present.
  EXPECT_EQ(StringId::NameIndex[3], &again);
  EXPECT_EQ(StringId::NameIndex[4], &empty);
}

TEST(StringIdRegistry, FromNameFindsExactNamesAndWarnsOfInvalidOnes)
{
  struct Case
  {
    const char* name;
    const StringId* expected;
    bool warns;
  };
  const Case cases[] = {
    {"MonthJanuary", &MonthJanuary, false},
    {"Empty", &Empty, false},
    {"AccStaffTraining", &AccStaffTraining, false},
    {"ButtonSellVehicleCombination", &ButtonSellVehicleCombination, false},
    {"daysunday", nullptr, false},
    {"DaySundayX", nullptr, false},
    {"Bogus", nullptr, false},
    {"", nullptr, true},
    // Longer than 28 characters: looked up by the first 28.
    {"ButtonSellVehicleCombinationX", &ButtonSellVehicleCombination, true},
    {"ButtonSellVehicleCombinatioXY", nullptr, true},
  };
  // A fresh console per case, so each case's warnings are checked alone.
  for (const Case& c : cases)
  {
    TestSupport::FakeConsole console;
    EXPECT_EQ(StringId::FromName(c.name), c.expected) << c.name;
    // This warning ends in a newline.
    const std::vector<std::string> warning{std::string("warning:Invalid string id: '") + c.name + "'\n"};
    EXPECT_EQ(console.seen, c.warns ? warning : std::vector<std::string>{}) << c.name;
  }
}

TEST(StringIdRegistry, OffsetAndDifferenceNeedResolvedNumbers)
{
  // A null id gives null, and so does -1, the number an unresolved id keeps.
  EXPECT_EQ(StringId::Offset(0, nullptr), nullptr);
  EXPECT_EQ(StringId::Difference(nullptr, &MonthJanuary), nullptr);
  EXPECT_EQ(StringId::Difference(&MonthJanuary, nullptr), nullptr);
  EXPECT_EQ(StringId::FromId(-1), nullptr);
}
