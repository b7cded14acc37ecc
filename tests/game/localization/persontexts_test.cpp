// The shipped German texts as a reader meets them: every text that names a person reads right
// for a woman's and a man's name, and the reward messages fill every placeholder.
#include "game/localization/locatest.h"

#include <gtest/gtest.h>

#include <regex>
#include <sqlite3.h>

using TestSupport::DeclaredIds;
using TestSupport::ShippedTexts;

namespace
{
struct Names
{
  const char* name;
  const char* name1;
  const char* name2;
};

std::string Render(std::string text, const std::vector<std::pair<std::string, std::string>>& replacements)
{
  for (const auto& [key, value] : replacements)
  {
    const std::string placeholder = "${" + key + "}";
    for (size_t at = text.find(placeholder); at != std::string::npos; at = text.find(placeholder, at + value.size()))
      text.replace(at, placeholder.size(), value);
  }
  return text;
}

/// Words that would give a person a gender: masculine nouns for staff and pronouns.
const std::regex Gendered(R"((^|[^\wäöüÄÖÜß])(Fahrer|Beifahrer|Mitarbeiter|Kollege|Bewerber|Angestellte[rn]?|er|ihn|ihm|sein|seine[mnrs]?|ihr|ihre[mnrs]?)(?![\wäöüÄÖÜß]))");

} // namespace

TEST_F(ShippedTexts, MessagesNamingAPersonFitAnyName)
{
  const Names women{"Anna Schmidt", "Petra Koch", "Leonie Brandt"};
  const Names men{"Jan Weber", "Karl Vogt", "Mehmet Yilmaz"};
  int rendered = 0;
  for (const StringId* id : DeclaredIds())
  {
    const std::string text = StringId::Text(id).AsCharPtr();
    if (text.find("${name") == std::string::npos && text.find("${staff_name}") == std::string::npos)
      continue;
    for (const Names& n : {women, men})
    {
      const std::string shown = Render(text, {{"name", n.name}, {"name1", n.name1}, {"name2", n.name2},
                                              {"staff_name", n.name}});
      EXPECT_EQ(shown.find("${name"), std::string::npos) << id->name << ": " << shown;
      std::smatch found;
      // "Ihr"/"Ihre" with a capital letter address the player and are fine.
      EXPECT_FALSE(std::regex_search(shown, found, Gendered)) << id->name << ": '" << found.str(2) << "' in " << shown;
      EXPECT_NE(shown.find(n.name1) != std::string::npos || shown.find(n.name) != std::string::npos, false) << shown;
    }
    ++rendered;
  }
  EXPECT_GE(rendered, 15);
}

TEST_F(ShippedTexts, RewardMessagesFillEveryPlaceholder)
{
  // Rendered as the reward code fills them: money in the currency format, the yield as "%g%%".
#ifdef TRAMIX_BUILT_DATA
  const std::string path = std::string(TRAMIX_BUILT_DATA) + "db/const.db";
#else
  const std::string path;
  GTEST_SKIP() << "the data build is switched off";
#endif
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, "unix"), SQLITE_OK) << path;
  sqlite3_stmt* rows = nullptr;
  ASSERT_EQ(sqlite3_prepare_v2(db, "SELECT Name, Value, Value * SellingFactor, abs(IncomeChange), Yield, Message FROM Rewards",
                               -1, &rows, nullptr),
            SQLITE_OK);
  int count = 0;
  while (sqlite3_step(rows) == SQLITE_ROW)
  {
    const std::string name = reinterpret_cast<const char*>(sqlite3_column_text(rows, 0));
    const std::string message = reinterpret_cast<const char*>(sqlite3_column_text(rows, 5));
    char yield[32];
    std::snprintf(yield, sizeof yield, "%g%%", sqlite3_column_double(rows, 4));
    const auto money = [this](int col, sqlite3_stmt* r) {
      return std::string(loca->FormatCurrency(static_cast<float>(sqlite3_column_double(r, col))).AsCharPtr());
    };
    const std::string shown = Render(message, {{"value", money(1, rows)}, {"sell_value", money(2, rows)},
                                               {"income", money(3, rows)}, {"yield", yield}});
    EXPECT_EQ(shown.find("${"), std::string::npos) << name << ": " << shown;
    if (message.find("${yield}") != std::string::npos)
    {
      EXPECT_NE(shown.find('%'), std::string::npos) << name << ": " << shown;
    }
    // A sale is offered, not reported: the price comes with a condition.
    if (message.find("${sell_value}") != std::string::npos)
    {
      EXPECT_EQ(message.find("Beim Verkauf erhielten"), std::string::npos) << name;
    }
    ++count;
  }
  sqlite3_finalize(rows);
  sqlite3_close(db);
  EXPECT_GE(count, 10);
}
