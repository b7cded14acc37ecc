#pragma once
// A fixture for the game database's tests: the I/O device, the database factory with the game's
// encrypting VFS as default, and a TramixDb reading the constant database of the data build.
#include "framework/db/sqlite/sqlitecryptvfs.h"
#include "game/app/keys/gamekeys.h"
#include "game/app/keys/unmaskkey.h"
#include "game/db/gamecolumns.h"
#include "game/db/tramixdb.h"
#include "support/dbtestfixture.h"

#include <filesystem>
#include <memory>
#include <vector>

namespace TestSupport
{
class GameDbTest : public DbTest
{
protected:
  GameDbTest()
  {
    const F::String key = UnmaskKey(F::String(GameKeys::MaskedDatabaseKey), F::String(GameKeys::KeyMask));
    const char* bytes = key.AsCharPtr();
    vfs = std::make_unique<F::Db::SQLiteCryptVfs>("fcfs", bytes, static_cast<int>(std::strlen(bytes)));
    factory->SetDefaultVfs(vfs.get());
    db = TramixDb::Create();
    db->SetDataFolder(F::String::FromUtf8(BuiltData().c_str()));
  }
  ~GameDbTest() override
  {
    if (db->IsOpen())
      db->Close();
    db.Clear();
    factory.Clear();
    vfs.reset();
  }

  void SetUp() override
  {
    if (BuiltData().empty())
      GTEST_SKIP() << "the data build is switched off";
  }

  /// The folder of the data build, ending in "/"; empty without it.
  static std::string BuiltData()
  {
#ifdef TRAMIX_BUILT_DATA
    return TRAMIX_BUILT_DATA;
#else
    return std::string();
#endif
  }

  /// The URI of a copy of the built template database in the test folder, changed by the SQL.
  F::Io::URI TemplateCopy(const std::string& name, const char* sql = "") const
  {
    std::filesystem::copy_file(BuiltData() + "db/template.db", folder / name);
    MakeFile(name, sql);
    return Uri(name);
  }

  bool OpenTemplate() { return db->Open(TemplateCopy("game.db")); }

  /// The "Id" of every row of the dataset, in row order.
  static std::vector<int> RowIds(const F::Ptr<F::Db::Dataset>& dataset)
  {
    std::vector<int> ids;
    for (int row = 0; row < dataset->Values()->NumRows(); ++row)
      ids.push_back(dataset->Values()->GetInt(Attr::Id, row));
    return ids;
  }

  std::unique_ptr<F::Db::SQLiteCryptVfs> vfs;
  F::Ptr<TramixDb> db;
};
} // namespace TestSupport
