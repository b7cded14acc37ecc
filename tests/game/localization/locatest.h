#pragma once
// A fixture for the texts' tests: the I/O device, the database factory with the game's
// encrypting VFS, and strings databases either shipped by the data build or made by the test.
#include "framework/db/sqlite/sqlitecryptvfs.h"
#include "game/keys/gamekeys.h"
#include "game/keys/unmaskkey.h"
#include "game/localization/loca.h"
#include "support/dbtestfixture.h"

#include <cstring>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace TestSupport
{
/// Every declared string id in declaration order.
inline const std::vector<StringId*>& DeclaredIds()
{
  static const std::vector<StringId*> ids = {
#define F_STRING_ID(n) &n,
#include "game/localization/stringidlist.h"
#undef F_STRING_ID
  };
  return ids;
}

class LocaTest : public DbTest
{
protected:
  using Rows = std::vector<std::pair<std::string, std::string>>;

  LocaTest()
  {
    const F::String key = UnmaskKey(F::String(GameKeys::MaskedDatabaseKey), F::String(GameKeys::KeyMask));
    const char* bytes = key.AsCharPtr();
    vfs = std::make_unique<F::Db::SQLiteCryptVfs>("fcfs", bytes, static_cast<int>(std::strlen(bytes)));
    factory->SetDefaultVfs(vfs.get());
  }
  ~LocaTest() override
  {
    loca.reset();
    factory.Clear();
    vfs.reset();
  }

  /// The data folder of the data build (sealed files, as the game reads them), ending in "/";
  /// empty without a data build.
  static std::string SealedData()
  {
#ifdef TRAMIX_SEALED_DATA
    return TRAMIX_SEALED_DATA;
#else
    return std::string();
#endif
  }

  /// Loads the shipped strings database; false (and the test is skipped) without a data build.
  bool LoadShipped()
  {
    if (SealedData().empty())
      return false;
    loca = std::make_unique<Loca>(F::String("de"), F::String::FromUtf8(SealedData().c_str()));
    return true;
  }

  /// One row per declared string id in declaration order, the text "<name>-Text".
  static Rows AllRows()
  {
    Rows rows;
    for (const StringId* s : DeclaredIds())
      rows.emplace_back(s->name, std::string(s->name) + "-Text");
    return rows;
  }

  /// Writes db/strings.db in the test folder with the table and rows (Id = row position).
  void MakeStrings(const Rows& rows, const std::string& table = "StringsDE")
  {
    std::string sql = "BEGIN; CREATE TABLE " + table + " (Id INTEGER PRIMARY KEY, Name TEXT, Text TEXT);";
    for (size_t i = 0; i < rows.size(); ++i)
      sql += "INSERT INTO " + table + " VALUES (" + std::to_string(i) + "," + Quote(rows[i].first) + "," +
             Quote(rows[i].second) + ");";
    sql += "COMMIT;";
    MakeFile("db/strings.db", sql.c_str());
  }

  /// Loads the strings database of the test folder.
  void LoadMade(const char* language = "de")
  {
    loca.reset();
    loca = std::make_unique<Loca>(F::String(language), F::String::FromUtf8((folder / "").c_str()));
  }

  static std::string Text(const StringId& s) { return StringId::Text(&s).AsCharPtr(); }

  std::unique_ptr<F::Db::SQLiteCryptVfs> vfs;
  std::unique_ptr<Loca> loca;

private:
  static std::string Quote(const std::string& s)
  {
    std::string quoted = "'";
    for (char c : s)
      quoted += c == '\'' ? std::string("''") : std::string(1, c);
    return quoted + "'";
  }
};
/// The shipped strings database loaded; skipped without a data build.
class ShippedTexts : public LocaTest
{
protected:
  void SetUp() override
  {
    if (!LoadShipped())
      GTEST_SKIP() << "the data build is switched off";
  }
};
} // namespace TestSupport
