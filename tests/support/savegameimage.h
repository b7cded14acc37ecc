#pragma once
// A savegame as the plain database image inside its container, for tests and fuzz targets that
// change a real savegame: read from the running game, edited with SQL or by flipping bits,
// sealed again and written as a file the game loads (the encrypting file layer reads a plain
// database as it is).
#include "framework/db/sqlite/imageseal.h"
#include "framework/db/sqlite/sqlitefactory.h"
#include "framework/db/sqlite/sqlitedatabase.h"
#include "game/db/tramixdb.h"

#include <sqlite3.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

namespace TestSupport
{
using Image = std::vector<uint8_t>;

/// The running game's database as a savegame holds it, sealed.
inline Image RunningGameImage()
{
  const auto* db = static_cast<const F::Db::SQLiteDatabase*>(TramixDb::Instance()->GetDatabase().Get());
  TramixDb::Instance()->CommitChanges();
  sqlite3_int64 size = 0;
  unsigned char* bytes = sqlite3_serialize(db->GetHandle(), "main", &size, 0);
  Image image(bytes, bytes + size);
  sqlite3_free(bytes);
  F::Db::ImageSeal::Seal(image.data(), static_cast<int64_t>(image.size()));
  return image;
}

/// An image open in a connection of its own while it is changed.
class ImageDb
{
public:
  explicit ImageDb(const Image& image)
  {
    sqlite3_open_v2(":memory:", &this->db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_MEMORY, "unix");
    auto* copy = static_cast<unsigned char*>(sqlite3_malloc64(image.size()));
    std::copy(image.begin(), image.end(), copy);
    sqlite3_deserialize(this->db, "main", copy, static_cast<sqlite3_int64>(image.size()),
                        static_cast<sqlite3_int64>(image.size()),
                        SQLITE_DESERIALIZE_FREEONCLOSE | SQLITE_DESERIALIZE_RESIZEABLE);
  }
  ~ImageDb()
  {
    sqlite3_close(this->db);
    // Opening the connection set SQLite up with its own allocator; without a game's database
    // factory it is shut down again, so that the next factory can set it up with the game's.
    if (!F::Db::DbFactory::HasInstance())
      sqlite3_shutdown();
  }
  ImageDb(const ImageDb&) = delete;
  ImageDb& operator=(const ImageDb&) = delete;

  /// The changed image, sealed.
  Image Sealed() const
  {
    sqlite3_int64 size = 0;
    unsigned char* bytes = sqlite3_serialize(this->db, "main", &size, 0);
    Image image(bytes, bytes + size);
    sqlite3_free(bytes);
    F::Db::ImageSeal::Seal(image.data(), static_cast<int64_t>(image.size()));
    return image;
  }

  /// Flips one bit of the value in the table's column at the rowid: integers and reals in their
  /// 64-bit form, texts in the byte `byte` modulo their length (bit modulo 8). False when the
  /// cell does not exist or SQLite refuses the new value (a column's type or check).
  bool FlipCell(const std::string& table, const std::string& column, int64_t rowid, int bit, uint64_t byte)
  {
    sqlite3_stmt* read = nullptr;
    const std::string select = "SELECT \"" + column + "\" FROM \"" + table + "\" WHERE rowid = ?";
    sqlite3_prepare_v2(this->db, select.c_str(), -1, &read, nullptr);
    sqlite3_bind_int64(read, 1, rowid);
    bool done = false;
    if (sqlite3_step(read) == SQLITE_ROW)
    {
      sqlite3_stmt* write = nullptr;
      const std::string update = "UPDATE \"" + table + "\" SET \"" + column + "\" = ? WHERE rowid = ?";
      sqlite3_prepare_v2(this->db, update.c_str(), -1, &write, nullptr);
      sqlite3_bind_int64(write, 2, rowid);
      switch (sqlite3_column_type(read, 0))
      {
      case SQLITE_INTEGER:
        sqlite3_bind_int64(write, 1, sqlite3_column_int64(read, 0) ^ (int64_t{1} << (bit % 64)));
        break;
      case SQLITE_FLOAT:
      {
        double value = sqlite3_column_double(read, 0);
        uint64_t bits = 0;
        std::memcpy(&bits, &value, sizeof bits);
        bits ^= uint64_t{1} << (bit % 64);
        std::memcpy(&value, &bits, sizeof bits);
        sqlite3_bind_double(write, 1, value);
        break;
      }
      default:
      {
        std::string text(reinterpret_cast<const char*>(sqlite3_column_blob(read, 0)),
                         static_cast<size_t>(sqlite3_column_bytes(read, 0)));
        if (!text.empty())
          text[byte % text.size()] ^= static_cast<char>(1 << (bit % 8));
        sqlite3_bind_text(write, 1, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
        break;
      }
      }
      done = sqlite3_step(write) == SQLITE_DONE;
      sqlite3_finalize(write);
    }
    sqlite3_finalize(read);
    return done;
  }

  /// Runs the SQL; false with SQLite's message when it fails.
  bool Run(const std::string& sql, std::string& message)
  {
    char* text = nullptr;
    const bool ok = sqlite3_exec(this->db, sql.c_str(), nullptr, nullptr, &text) == SQLITE_OK;
    if (!ok)
      message = text != nullptr ? text : sqlite3_errmsg(this->db);
    sqlite3_free(text);
    return ok;
  }

  /// The first value of the query's first row as text ("" when there is none).
  std::string Value(const std::string& sql) const
  {
    std::string value;
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(this->db, sql.c_str(), -1, &statement, nullptr) == SQLITE_OK &&
        sqlite3_step(statement) == SQLITE_ROW && sqlite3_column_text(statement, 0) != nullptr)
      value = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
    sqlite3_finalize(statement);
    return value;
  }

  /// The column names of a table.
  std::vector<std::string> Columns(const std::string& table) const
  {
    std::vector<std::string> names;
    sqlite3_stmt* statement = nullptr;
    const std::string sql = "SELECT name FROM pragma_table_info('" + table + "')";
    sqlite3_prepare_v2(this->db, sql.c_str(), -1, &statement, nullptr);
    while (sqlite3_step(statement) == SQLITE_ROW)
      names.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(statement, 0)));
    sqlite3_finalize(statement);
    return names;
  }

  /// The number of rows of a table.
  int64_t Count(const std::string& table) const
  {
    sqlite3_stmt* statement = nullptr;
    const std::string sql = "SELECT count(*) FROM \"" + table + "\"";
    sqlite3_prepare_v2(this->db, sql.c_str(), -1, &statement, nullptr);
    const int64_t count = sqlite3_step(statement) == SQLITE_ROW ? sqlite3_column_int64(statement, 0) : 0;
    sqlite3_finalize(statement);
    return count;
  }

  /// The rowid of a table's row at the offset.
  int64_t RowidAt(const std::string& table, int64_t offset) const
  {
    sqlite3_stmt* statement = nullptr;
    const std::string sql = "SELECT rowid FROM \"" + table + "\" LIMIT 1 OFFSET ?";
    sqlite3_prepare_v2(this->db, sql.c_str(), -1, &statement, nullptr);
    sqlite3_bind_int64(statement, 1, offset);
    const int64_t rowid = sqlite3_step(statement) == SQLITE_ROW ? sqlite3_column_int64(statement, 0) : -1;
    sqlite3_finalize(statement);
    return rowid;
  }

private:
  sqlite3* db = nullptr;
};

/// The image after the SQL ran on it, sealed again; empty when the SQL fails.
inline Image EditImage(const Image& image, const std::string& sql, std::string* error = nullptr)
{
  ImageDb db(image);
  std::string message;
  if (!db.Run(sql, message))
  {
    if (error != nullptr)
      *error = message;
    return Image();
  }
  return db.Sealed();
}

/// The first value of the query's first row as text ("" when there is none).
inline std::string QueryImage(const Image& image, const std::string& sql)
{
  return ImageDb(image).Value(sql);
}

/// Flips one bit of one value of the image's game tables, chosen by the random source, and
/// seals the image again; every value of the file has the same chance. `what` names the
/// change; the image is returned unchanged when SQLite refuses the new value.
template<class Random>
Image FlipValue(const Image& image, Random& random, std::string& what)
{
  ImageDb db(image);
  std::vector<std::pair<std::string, int64_t>> tables;
  int64_t cells = 0;
  for (int n = 0; n < TableId::Count; ++n)
  {
    const std::string name = TableId(n).Name().AsCharPtr();
    const int64_t count = db.Count(name) * static_cast<int64_t>(db.Columns(name).size());
    if (count > 0)
    {
      tables.emplace_back(name, count);
      cells += count;
    }
  }
  if (cells == 0)
    return image;
  int64_t pick = static_cast<int64_t>(random() % static_cast<uint64_t>(cells));
  const int bit = static_cast<int>(random() % 64);
  const uint64_t byte = random();
  for (const auto& [name, count] : tables)
  {
    if (pick >= count)
    {
      pick -= count;
      continue;
    }
    const std::vector<std::string> columns = db.Columns(name);
    const int64_t columnCount = static_cast<int64_t>(columns.size());
    const int64_t rowid = db.RowidAt(name, pick / columnCount);
    const std::string& column = columns[static_cast<size_t>(pick % columnCount)];
    what = name + "." + column + " of row " + std::to_string(rowid) + ", bit " + std::to_string(bit);
    return db.FlipCell(name, column, rowid, bit, byte) ? db.Sealed() : image;
  }
  return image;
}

inline void WriteImage(const Image& image, const std::string& path)
{
  std::ofstream(path, std::ios::binary | std::ios::trunc)
    .write(reinterpret_cast<const char*>(image.data()), static_cast<std::streamsize>(image.size()));
}
} // namespace TestSupport
