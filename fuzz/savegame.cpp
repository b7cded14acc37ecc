// Fuzz target of savegame files: each input becomes a savegame in a scratch folder, which the
// savegame manager lists and the game database loads. A damaged or foreign file must be skipped
// by the listing and refused with a warning by the loading, never end the program; a listed file
// must load, a file that loads must save again, and a listed one keeps its header through
// loading and saving.
//
// The first byte chooses how the rest becomes the file (modulo 3): 0 seals it, as the bytes of a
// plain SQLite database, into a compressed "fcfs" container with the game's key, 1 into a stored
// container, 2 writes it as it is (damaged containers, plain databases). The seeds in
// fuzz/corpus/savegame are made by fuzz/savegameseeds.sh from the template's schema.
#include "framework/db/sqlite/sqlitecryptvfs.h"
#include "framework/db/sqlite/sqlitefactory.h"
#include "framework/io/cryptfilestream.h"
#include "fuzzconsole.h"
#include "fuzzfolder.h"
#include "game/db/tramixdb.h"
#include "game/keys/gamekeys.h"
#include "game/keys/unmaskkey.h"
#include "game/savegame/savegamemanager.h"

#include <sqlite3.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

namespace
{
void Check(bool condition)
{
  if (!condition)
    std::abort();
}

F::Io::URI UriOf(const std::string& path)
{
  return F::Io::URI(F::String::FromUtf8(path.c_str()));
}

/// What the game sets up before it reads a savegame: the database factory with the encrypting
/// VFS as default, the constant database in a data folder, and the game database object.
class Setting
{
public:
  Setting()
  {
    Fuzz::InstallConsole(nullptr);
    const std::string root = Fuzz::FuzzFolder::Get().Path();
    this->savegames = root + "/Savegames";
    this->factory = F::Db::DbFactory::Create();
    this->key = UnmaskKey(F::String(GameKeys::MaskedDatabaseKey), F::String(GameKeys::KeyMask));
    this->vfs = std::make_unique<F::Db::SQLiteCryptVfs>("fcfs", this->KeyBytes(), this->KeyLength());
    this->factory->SetDefaultVfs(this->vfs.get());
    std::filesystem::create_directories(root + "/data/db");
    MakeConstantDatabase(root + "/data/db/const.db");
    this->game = TramixDb::Create();
    this->game->SetDataFolder(F::String::FromUtf8((root + "/data/").c_str()));
  }

  ~Setting()
  {
    this->game.Clear();
    this->factory.Clear();
    this->vfs.reset();
  }

  /// Empties the savegame folder and writes the input into it as "Fuzz.sav"; returns its path.
  std::string WriteSavegame(int mode, const uint8_t* data, size_t size) const
  {
    std::filesystem::remove_all(this->savegames);
    std::filesystem::create_directories(this->savegames);
    const std::string path = this->savegames + "/Fuzz.sav";
    if (mode == 2)
    {
      std::ofstream file(path, std::ios::binary);
      file.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
      return path;
    }
    F::Ptr<F::Io::CryptFileStream> stream(new F::Io::CryptFileStream);
    stream->SetUri(UriOf(path));
    stream->SetAccessMode(F::Io::Stream::WriteAccess);
    stream->SetKey(this->KeyBytes(), this->KeyLength());
    stream->SetCompressed(mode == 0);
    Check(stream->Open());
    if (size > 0)
      Check(stream->Write(data, static_cast<int>(size)) == static_cast<int>(size));
    stream->Close();
    return path;
  }

  const std::string& Savegames() const { return this->savegames; }
  TramixDb& Game() const { return *this->game; }

private:
  /// The constant database with the shipped schema and no rows: all that opening a game checks.
  static void MakeConstantDatabase(const std::string& path)
  {
    std::ifstream source(TRAMIX_CONST_SCHEMA);
    std::stringstream schema;
    schema << source.rdbuf();
    Check(source.good() && !schema.str().empty());
    sqlite3* db = nullptr;
    Check(sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, "unix") == SQLITE_OK);
    Check(sqlite3_exec(db, schema.str().c_str(), nullptr, nullptr, nullptr) == SQLITE_OK);
    sqlite3_close(db);
  }

  const char* KeyBytes() const { return this->key.AsCharPtr(); }
  int KeyLength() const { return static_cast<int>(std::strlen(this->key.AsCharPtr())); }

  std::string savegames;
  F::Ptr<F::Db::DbFactory> factory;
  F::String key;
  std::unique_ptr<F::Db::SQLiteCryptVfs> vfs;
  F::Ptr<TramixDb> game;
};

struct Header
{
  int saveIndex;
  F::TimeSpan playingTime;
  F::String companyName;
  F::DateTime gameTime;
};

Header HeaderOf(const SaveHandle& handle)
{
  return {handle.SaveIndex(), handle.PlayingTime(), handle.CompanyName(), handle.GameTime()};
}

bool operator==(const Header& a, const Header& b)
{
  return a.saveIndex == b.saveIndex && a.playingTime == b.playingTime && a.companyName == b.companyName &&
         a.gameTime == b.gameTime;
}

/// Lists the folder twice; true when the savegame was listed, its header in `header`.
bool ListSavegame(SavegameManager& manager, Header& header)
{
  manager.Open();
  const int listed = manager.Handles().Size();
  Check(listed <= 1);
  if (listed == 1)
  {
    const F::Ptr<SaveHandle>& handle = manager.Handles()[0];
    Check(handle->IsValid() && handle->Name() == F::String("Fuzz"));
    handle->Label();
    header = HeaderOf(*handle);
  }
  // SQLite need not find the same damage in a file twice, so only a listed file has a
  // repeatable result: its digest confirms it.
  manager.Refresh();
  Check(listed == 0 || manager.Handles().Size() == 1);
  return listed == 1;
}

/// Loads the savegame as the game database; a loaded game is saved again and closed, and a
/// listed one must read back with the same header.
void LoadSavegame(const Setting& setting, const std::string& path, bool listed, const Header& header)
{
  TramixDb& game = setting.Game();
  const int warnings = Fuzz::WarningCount();
  if (!game.Open(UriOf(path)))
  {
    // The listing and the loading share one check: what is listed loads.
    Check(!listed);
    Check(Fuzz::WarningCount() > warnings);
    return;
  }
  const bool saved = game.SaveToFile(UriOf(setting.Savegames() + "/Resaved.sav"));
  game.Close();
  Check(saved);
  if (!listed)
    return;
  F::Ptr<SaveHandle> again(new SaveHandle);
  Check(again->Load(F::String("Resaved")) && HeaderOf(*again) == header);
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
  static const Setting setting;
  if (size == 0)
    return 0;
  const std::string path = setting.WriteSavegame(data[0] % 3, data + 1, size - 1);
  F::Ptr<SavegameManager> manager = SavegameManager::Create();
  manager->SetSavegameDir(F::String::FromUtf8(setting.Savegames().c_str()));
  Header header{};
  const bool listed = ListSavegame(*manager, header);
  LoadSavegame(setting, path, listed, header);
  manager->Close();
  return 0;
}
