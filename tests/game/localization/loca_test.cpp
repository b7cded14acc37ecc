// The localisation: every declared id against the shipped strings database, and the faults of a
// strings database (missing and repeated rows, escapes, aliases, a damaged file) as warnings
// with visible texts.
#include "game/localization/locatest.h"
#include "support/fakeconsole.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>

using TestSupport::DeclaredIds;
using TestSupport::FakeConsole;
using TestSupport::LocaTest;

namespace
{
// Index of s in declaration order; when s is not declared, std::find returns end and the result
// equals ids.size().
int DeclaredAt(const StringId* s)
{
  const auto& ids = DeclaredIds();
  return static_cast<int>(std::find(ids.begin(), ids.end(), s) - ids.begin());
}
} // namespace

TEST_F(LocaTest, EveryDeclaredIdResolvesAgainstTheShippedStrings)
{
  FakeConsole console;
  // LoadShipped gives false when no sealed data folder is configured. The test is then skipped,
  // not failed.
  if (!LoadShipped())
    GTEST_SKIP() << "the data build is switched off";
  // An empty console means the shipped database resolved every declared id without a warning.
  EXPECT_EQ(console.seen, std::vector<std::string>{});
  ASSERT_EQ(DeclaredIds().size(), 637u);
  for (StringId* s : DeclaredIds())
  {
    EXPECT_GE(s->id, 0) << s->name;
    // FromId must map each number back to the same object, so no two ids share a number.
    EXPECT_EQ(StringId::FromId(s->id), s) << s->name;
    EXPECT_FALSE(StringId::Text(s).IsEmpty()) << s->name;
    // A text still starting with the prefix would be an alias left unresolved.
    EXPECT_NE(StringId::Text(s).SubstringFrom(0).Substring(0, 3), StringId::Prefix) << s->name;
  }
  EXPECT_EQ(Text(EuroText), Text(EuroSymbol));
  EXPECT_EQ(Text(EuroSymbol), "€");
  EXPECT_EQ(Text(MonthMarch), "März");
}

TEST_F(LocaTest, FamiliesReachedByOffsetAreInOrder)
{
  if (!LoadShipped())
    GTEST_SKIP() << "the data build is switched off";
  const struct
  {
    StringId* first;
    int count;
  } families[] = {
    {&DayAbbrSunday, 7},  {&MonthJanuary, 12},      {&MonthAbbrJanuary, 12}, {&StaffVeryGood, 4},
    {&ConditionExcellent, 5}, {&CargoGeneral, 6},   {&NoDriver, 2},          {&TrainingHazardous, 5},
    {&FinanceRevenues, 6}, {&TutorialFirst, 14},    {&TutorialScreen00, 13}, {&TutorialSubjectFirst, 14},
    {&TutorialSubjectScreen00, 13},
  };
  for (const auto& family : families)
  {
    // Offset(n, first) must give the id declared n places after first. Each family therefore has
    // to be declared consecutively and in this order.
    const int first = DeclaredAt(family.first);
    for (int n = 0; n < family.count; ++n)
      EXPECT_EQ(StringId::Offset(n, family.first), DeclaredIds()[first + n]) << family.first->name << " + " << n;
  }
  // Stepping back from MonthMarch by the number of the id numbered 1 must reach the month before
  // it, named as declared.
  EXPECT_EQ(StringId::Difference(&MonthMarch, StringId::FromId(1)), &MonthFebruaray);
  EXPECT_EQ(Loca::DayAbbrName(0), "So");
  EXPECT_EQ(Loca::DayAbbrName(6), "Sa");
  // An index outside 0..6 gives an empty text.
  EXPECT_EQ(Loca::DayAbbrName(-1), "");
  EXPECT_EQ(Loca::MonthName(1), "Januar");
  EXPECT_EQ(Loca::MonthName(12), "Dezember");
  EXPECT_EQ(Loca::MonthAbbrName(12), "Dez.");
}

TEST_F(LocaTest, NumbersAreRowPositionsAndTheFirstOfRepeatedRowsWins)
{
  Rows rows = AllRows();
  // A row that names no string id still counts; a repeated name is ignored after its first row.
  rows.insert(rows.begin() + 10, {"Bogus", "Unsinn"});
  // A second "Yes" row at the end, whose text must be ignored.
  rows.push_back({"Yes", "Jawohl"});
  MakeStrings(rows);
  FakeConsole console;
  LoadMade();
  EXPECT_EQ(console.seen, std::vector<std::string>{});
  EXPECT_EQ(Empty.id, 0);
  EXPECT_EQ(MonthJanuary.id, DeclaredAt(&MonthJanuary) + 1);
  // DaySunday's row lies before the inserted one, so its number stays 1.
  EXPECT_EQ(DaySunday.id, 1);
  EXPECT_EQ(Text(Yes), "Yes-Text");
  EXPECT_EQ(loca->GetString(static_cast<const StringId*>(nullptr)), "");
  // Row 10 is the inserted Bogus row that no id names. Like -1 and a null id, it must give an
  // empty text.
  EXPECT_EQ(loca->GetString(10), "");
  EXPECT_EQ(loca->GetString(-1), "");
}

TEST_F(LocaTest, AMissingRowIsReportedAndShowsTheIdsName)
{
  Rows rows = AllRows();
  // Removes exactly TipSunday's row, so only that id loses its text.
  rows.erase(std::find(rows.begin(), rows.end(), std::make_pair(std::string("TipSunday"), std::string("TipSunday-Text"))));
  MakeStrings(rows);
  FakeConsole console;
  LoadMade();
  EXPECT_EQ(console.seen, std::vector<std::string>{"warning:String id 'TipSunday' not found in table."});
  // The missing id keeps number -1 and is still found by name. Its text falls back to its own
  // name, while its neighbours resolve normally.
  EXPECT_EQ(TipSunday.id, -1);
  EXPECT_EQ(StringId::FromName("TipSunday"), &TipSunday);
  EXPECT_EQ(Text(TipSunday), "TipSunday");
  EXPECT_EQ(Text(TipStaffNA), "TipStaffNA-Text");
}

TEST_F(LocaTest, EscapesAndAliasesAreResolved)
{
  Rows rows = AllRows();
  // Replaces the text of every row whose name matches.
  const auto set = [&rows](const char* name, const char* text) {
    for (auto& row : rows)
      if (row.first == name)
        row.second = text;
  };
  set("MsgGreeting", "Guten Tag,\\nwillkommen\\tdaheim");
  set("MsgPoliceOk", "C:\\Daten");
  set("EuroText", "ID$EuroSymbol");
  set("Late", "ID$Bogus");
  set("None", "ID$ButtonSellVehicleCombinationX");
  MakeStrings(rows);
  FakeConsole console;
  LoadMade();
  EXPECT_EQ(Text(MsgGreeting), "Guten Tag,\nwillkommen\tdaheim");
  EXPECT_EQ(Text(MsgPoliceOk), "C:\\Daten");
  EXPECT_EQ(Text(EuroText), "EuroSymbol-Text");
  EXPECT_EQ(Text(Late), "ID$Bogus");
  EXPECT_EQ(Text(None), "ButtonSellVehicleCombination-Text");
  std::vector<std::string> seen = console.seen;
  // Sorted so the check does not depend on the order in which the warnings are logged.
  std::sort(seen.begin(), seen.end());
  EXPECT_EQ(seen, (std::vector<std::string>{
                    "warning:Invalid string id: 'ButtonSellVehicleCombinationX'\n",
                    "warning:String id 'MsgPoliceOk' holds a backslash that is not \\n or \\t; it is shown as it is.",
                    "warning:Unresolved string alias 'Bogus'.",
                  }));
}

TEST_F(LocaTest, AnUnreadableStringsDatabaseIsAWarningAndShowsTheNames)
{
  const struct
  {
    const char* name;
    std::string bytes;
    const char* language;
    const char* warning;
  } cases[] = {
    {"missing file", "", "de", "warning:Failed opening strings db. Error: "},
    {"damaged file", std::string(4096, '\x5a'), "de", "warning:Failed opening strings db. Error: "},
    {"other language", "table", "fr", "warning:Language fr not supported."},
    {"no text column", "columns", "de", "warning:Failed opening strings db. Error: the table StringsDE lacks"},
    {"damaged page", "pages", "de", "warning:Failed opening strings db. Error: database disk image is malformed"},
  };
  for (const auto& c : cases)
  {
    // Each case starts from an empty db folder, so a file left by an earlier case cannot be read.
    std::filesystem::remove_all(folder / "db");
    // "table", "columns" and "pages" are markers that choose how the file is built. They are never
    // written as content.
    if (c.bytes == "table")
      MakeStrings(AllRows());
    else if (c.bytes == "columns")
      MakeFile("db/strings.db", "CREATE TABLE StringsDE (Id INTEGER PRIMARY KEY, Name TEXT);");
    else if (c.bytes == "pages")
    {
      // A sound first page, then a page of the table's rows overwritten.
      MakeStrings(AllRows());
      std::fstream file(folder / "db/strings.db", std::ios::in | std::ios::out | std::ios::binary);
      // Seeks to offset 2 * 4096 = 8192 and overwrites that 4096-byte page, keeping the first page
      // sound.
      file.seekp(2 * 4096);
      file << std::string(4096, '\x5a');
    }
    else if (!c.bytes.empty())
      folder.Write("db/strings.db", c.bytes);
    FakeConsole console;
    LoadMade(c.language);
    ASSERT_FALSE(console.seen.empty()) << c.name;
    // rfind with position 0 returns 0 only when the last line starts with the expected warning.
    EXPECT_EQ(console.seen.back().rfind(c.warning, 0), 0u) << c.name << ": " << ::testing::PrintToString(console.seen);
    // After a failed load nothing resolves: numbers stay -1, texts show the ids' names, month
    // names are empty, and currency shows the symbol id's name.
    EXPECT_EQ(MonthJanuary.id, -1) << c.name;
    EXPECT_EQ(Text(MonthJanuary), "MonthJanuary") << c.name;
    EXPECT_EQ(Loca::MonthName(1), "") << c.name;
    EXPECT_EQ(loca->FormatCurrency(5.0f), F::String::FromUtf8("5,--\u00a0EuroSymbol")) << c.name;
  }
}
