#pragma once
// F::Db::SQLiteVfs: the SQLite file layer over framework streams, addressed by "file" URIs.
#include "framework/core/ptr.h"
#include "framework/io/stream.h"
#include "framework/io/uri.h"

#include <sqlite3.h>

#include <cstdint>
#include <functional>
#include <vector>

namespace F::Db
{
/// SQLite reaches every file through a VFS. This one (record version 1) opens each file SQLite
/// asks for as a stream of the I/O device, so database files are framework URIs and may also
/// come from mounted archives. It takes no file locks: the game's connection runs in exclusive
/// locking mode on the main thread, and nothing else opens its files.
///
/// The object must outlive every connection that uses it; registering it with SQLite (through
/// DbFactory::SetDefaultVfs) does not hand it over.
class SQLiteVfs
{
public:
  static constexpr int MaxPathname = 256;

  /// @param name at most 15 characters are kept
  explicit SQLiteVfs(const char* name);
  virtual ~SQLiteVfs();
  SQLiteVfs(const SQLiteVfs&) = delete;
  SQLiteVfs& operator=(const SQLiteVfs&) = delete;

  /// The most bytes a layer puts in front of a file's content; bytes handed to EncodeFile with
  /// this much spare capacity are encoded without new memory.
  static constexpr int64_t MaxFileHeader = 64;

  /// An open stream for the URI in the access mode, or null.
  virtual Ptr<Io::Stream> CreateStream(const Io::URI& uri, Io::Stream::AccessMode mode);
  /// Turns bytes, a file's content, in place into the bytes of a file of this layer that holds
  /// it: the content itself here; false when it cannot be encoded.
  virtual bool EncodeFile(std::vector<uint8_t>& bytes);
  /// Reads the whole content of a file of this layer into the memory that place(size) gives for
  /// it; place is called once and may refuse with null unless the size is 0. False when the
  /// file cannot be opened, read or decoded.
  virtual bool ReadFile(const Io::URI& uri, const std::function<void*(int64_t size)>& place);

  const char* GetName() const { return this->name; }
  sqlite3_vfs* GetVfsRecord() { return &this->record; }

protected:
  /// Reads the rest of an open stream into the memory that place gives, as ReadFile does.
  static bool ReadRest(Io::Stream& stream, const std::function<void*(int64_t size)>& place);

private:
  char name[16];
  sqlite3_vfs record;
};
} // namespace F::Db
