// dbseal: writes a plain SQLite database into an "fcfs" container with the game's database key,
// and checks sealed databases the way the game reads them.
//
//   dbseal seal <plain.db> <sealed.db>    copy the plain database into a new container, then check it
//   dbseal check <sealed.db> <plain.db>   the container opens through the encrypting VFS with the
//                                         game's key and holds every table with the plain file's rows
//
// The copy goes page by page through SQLite's backup interface into a connection on the
// encrypting VFS, so the container is exactly what the game's own VFS writes.
#include "framework/db/sqlite/sqlitecryptvfs.h"
#include "framework/io/iodevice.h"
#include "game/keys/gamekeys.h"
#include "game/keys/unmaskkey.h"

#include <sqlite3.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace
{
const char* const VfsName = "fcfs";

/// One connection, closed on every way out.
class Connection
{
public:
  Connection(const std::string& path, int flags, const char* vfs)
  {
    if (sqlite3_open_v2(path.c_str(), &this->handle, flags, vfs) != SQLITE_OK)
      std::fprintf(stderr, "dbseal: cannot open %s: %s\n", path.c_str(), sqlite3_errmsg(this->handle));
  }
  ~Connection() { sqlite3_close(this->handle); }
  Connection(const Connection&) = delete;
  Connection& operator=(const Connection&) = delete;

  bool IsOpen() const { return this->handle != nullptr && sqlite3_errcode(this->handle) == SQLITE_OK; }
  sqlite3* Handle() const { return this->handle; }

  /// The text cells of the first column of every row; false when the query fails.
  bool Column(const std::string& sql, std::vector<std::string>& cells) const
  {
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(this->handle, sql.c_str(), -1, &statement, nullptr) != SQLITE_OK)
      return false;
    int res = SQLITE_ROW;
    while ((res = sqlite3_step(statement)) == SQLITE_ROW)
    {
      const unsigned char* text = sqlite3_column_text(statement, 0);
      cells.emplace_back(text != nullptr ? reinterpret_cast<const char*>(text) : "");
    }
    sqlite3_finalize(statement);
    return res == SQLITE_DONE;
  }

private:
  sqlite3* handle = nullptr;
};

std::string Quoted(const std::string& name)
{
  std::string quoted = "\"";
  for (char c : name)
    quoted += c == '"' ? std::string("\"\"") : std::string(1, c);
  return quoted + "\"";
}

bool StartsWithMagic(const std::string& path)
{
  char magic[4] = {};
  std::ifstream file(path, std::ios::binary);
  return file.read(magic, sizeof magic) && std::memcmp(magic, "fcfs", sizeof magic) == 0;
}

bool Check(const std::string& sealedPath, const std::string& plainPath)
{
  if (!StartsWithMagic(sealedPath))
  {
    std::fprintf(stderr, "dbseal: %s is not an fcfs container\n", sealedPath.c_str());
    return false;
  }
  Connection sealed(sealedPath, SQLITE_OPEN_READONLY, VfsName);
  Connection plain(plainPath, SQLITE_OPEN_READONLY, nullptr);
  if (!sealed.IsOpen() || !plain.IsOpen())
    return false;
  std::vector<std::string> verdict;
  if (!sealed.Column("PRAGMA integrity_check", verdict) || verdict != std::vector<std::string>{"ok"})
  {
    std::fprintf(stderr, "dbseal: %s does not read back as a sound database\n", sealedPath.c_str());
    return false;
  }
  const std::string tablesSql = "SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY name";
  std::vector<std::string> tables;
  std::vector<std::string> sealedTables;
  if (!plain.Column(tablesSql, tables) || !sealed.Column(tablesSql, sealedTables) || tables != sealedTables ||
      tables.empty())
  {
    std::fprintf(stderr, "dbseal: %s does not hold the tables of %s\n", sealedPath.c_str(), plainPath.c_str());
    return false;
  }
  long total = 0;
  for (const std::string& table : tables)
  {
    const std::string countSql = "SELECT count(*) FROM " + Quoted(table);
    std::vector<std::string> plainCount;
    std::vector<std::string> sealedCount;
    if (!plain.Column(countSql, plainCount) || !sealed.Column(countSql, sealedCount) || plainCount != sealedCount)
    {
      std::fprintf(stderr, "dbseal: table %s of %s does not hold the rows of %s\n", table.c_str(),
                   sealedPath.c_str(), plainPath.c_str());
      return false;
    }
    total += std::stol(sealedCount.front());
  }
  std::printf("%s: %zu tables, %ld rows\n", sealedPath.c_str(), tables.size(), total);
  return true;
}

bool Seal(const std::string& plainPath, const std::string& sealedPath)
{
  // The container is new: the VFS would otherwise update an old one, or keep a plain file plain.
  std::error_code error;
  std::filesystem::remove(sealedPath, error);
  std::filesystem::remove(sealedPath + "-journal", error);
  {
    Connection plain(plainPath, SQLITE_OPEN_READONLY, nullptr);
    Connection sealed(sealedPath, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, VfsName);
    if (!plain.IsOpen() || !sealed.IsOpen())
      return false;
    sqlite3_backup* backup = sqlite3_backup_init(sealed.Handle(), "main", plain.Handle(), "main");
    if (backup == nullptr)
    {
      std::fprintf(stderr, "dbseal: cannot copy %s: %s\n", plainPath.c_str(), sqlite3_errmsg(sealed.Handle()));
      return false;
    }
    const int stepRes = sqlite3_backup_step(backup, -1);
    sqlite3_backup_finish(backup);
    if (stepRes != SQLITE_DONE)
    {
      std::fprintf(stderr, "dbseal: copying %s failed: %s\n", plainPath.c_str(), sqlite3_errstr(stepRes));
      return false;
    }
  }
  return Check(sealedPath, plainPath);
}
} // namespace

int main(int argc, char** argv)
{
  const bool seal = argc == 4 && std::strcmp(argv[1], "seal") == 0;
  const bool check = argc == 4 && std::strcmp(argv[1], "check") == 0;
  if (!seal && !check)
  {
    std::fprintf(stderr, "usage: dbseal seal <plain.db> <sealed.db> | dbseal check <sealed.db> <plain.db>\n");
    return 2;
  }
  F::Ptr<F::Io::IoDevice> device(new F::Io::IoDevice);
  device->Open();
  // The game keys its VFS with the key's UTF-8 bytes.
  const F::String key = UnmaskKey(GameKeys::MaskedDatabaseKey, GameKeys::KeyMask);
  const int keyLength = static_cast<int>(std::strlen(key.AsCharPtr()));
  if (keyLength < 1 || keyLength > 32)
  {
    std::fprintf(stderr, "dbseal: the database key has %d bytes, the VFS takes 1 to 32\n", keyLength);
    return 1;
  }
  bool ok = false;
  {
    F::Db::SQLiteCryptVfs vfs(VfsName, key.AsCharPtr(), keyLength);
    if (sqlite3_vfs_register(vfs.GetVfsRecord(), 0) == SQLITE_OK)
    {
      ok = seal ? Seal(argv[2], argv[3]) : Check(argv[2], argv[3]);
      sqlite3_vfs_unregister(vfs.GetVfsRecord());
    }
    else
    {
      std::fprintf(stderr, "dbseal: cannot register the encrypting VFS\n");
    }
  }
  if (seal && !ok)
  {
    std::error_code error;
    std::filesystem::remove(argv[3], error);
  }
  device->Close();
  return ok ? 0 : 1;
}
