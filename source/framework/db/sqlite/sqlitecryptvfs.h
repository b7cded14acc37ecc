#pragma once
// F::Db::SQLiteCryptVfs: the SQLite file layer that keeps database files in encrypted containers.
#include "framework/db/sqlite/sqlitevfs.h"

#include <cstdint>

namespace F::Db
{
/// Opens every file as an "fcfs" container (F::Io::CryptFileStream) with the owner's key,
/// except an existing, non-empty file that does not start with the container's magic: that
/// one is used as it is, so plain databases stay readable through this VFS. Journals are
/// containers like their databases.
class SQLiteCryptVfs : public SQLiteVfs
{
public:
  /// @param key the key bytes (not null)
  /// @param keyLength 1 to 32
  SQLiteCryptVfs(const char* name, const void* key, int keyLength);
  ~SQLiteCryptVfs() override;

  Ptr<Io::Stream> CreateStream(const Io::URI& uri, Io::Stream::AccessMode mode) override;
  /// A stored (uncompressed) container of the content.
  bool EncodeFile(std::vector<uint8_t>& bytes) override;
  /// A container is decoded straight into the memory given for its content; any other file is
  /// read as it is, as CreateStream would open it.
  bool ReadFile(const Io::URI& uri, const std::function<void*(int64_t size)>& place) override;

private:
  uint8_t key[32] = {};
  int keyLength = 8;
  bool compressed = true;
};
} // namespace F::Db
