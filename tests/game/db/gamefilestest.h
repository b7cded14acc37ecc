#pragma once
// A fixture for tests on the game's database files: the I/O device, the database factory with
// the game's encrypting VFS as default, and copies of the data build's template database.
#include "framework/db/sqlite/sqlitecryptvfs.h"
#include "game/keys/gamekeys.h"
#include "game/keys/unmaskkey.h"
#include "support/dbtestfixture.h"

#include <cstring>
#include <filesystem>
#include <memory>
#include <string>

namespace TestSupport
{
class GameFilesTest : public DbTest
{
protected:
  GameFilesTest()
  {
    const F::String key = UnmaskKey(F::String(GameKeys::MaskedDatabaseKey), F::String(GameKeys::KeyMask));
    const char* bytes = key.AsCharPtr();
    vfs = std::make_unique<F::Db::SQLiteCryptVfs>("fcfs", bytes, static_cast<int>(std::strlen(bytes)));
    factory->SetDefaultVfs(vfs.get());
  }
  ~GameFilesTest() override
  {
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

  std::unique_ptr<F::Db::SQLiteCryptVfs> vfs;
};
} // namespace TestSupport
