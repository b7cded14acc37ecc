#pragma once
// F::Db::SQLiteDatabase: the database over one SQLite connection, file or in-memory copy.
#include "framework/db/command.h"
#include "framework/db/database.h"

struct sqlite3;

namespace F::Db
{
class SQLiteDatabase : public Database
{
  F_DECLARE_CLASS(SQLiteDatabase);

public:
  SQLiteDatabase();
  ~SQLiteDatabase() override;

  /// Opens the file, or an in-memory database holding a copy of it, sets the connection's
  /// PRAGMAs and registers the tables. On failure the database is closed and GetError says why.
  bool Open() override;
  void Close() override;
  /// The outermost level issues "BEGIN DEFERRED"; nested levels issue nothing.
  void BeginTransaction() override;
  /// The level that returns the depth to 0 issues "COMMIT". There is no rollback.
  void EndTransaction() override;
  bool AttachDatabase(const Io::URI& uri, const String& dbName, AccessMode mode, bool inMemory) override;
  void DetachDatabase(const String& dbName) override;
  /// Writes the main database as the file at the URI, in the default file layer's form, through
  /// F::Io::SafeFileWriter: the old file is replaced only by a complete new one. False when any
  /// write, sync or the read-back failed; the old file is then untouched.
  bool CopyInMemoryDatabaseToFile(const Io::URI& uri) override;

  sqlite3* GetHandle() const { return this->sqliteHandle; }
  int GetTransactionDepth() const { return this->beginTransactionCount; }

  /// The name as an SQL identifier: unchanged when it is a plain name, else double-quoted with
  /// inner quotes doubled, so that no name read from a file can become SQL.
  static String QuoteIdentifier(const String& name);

private:
  bool OpenConnection(const String& path);
  void CloseConnection();
  void ReadTables(const String& dbName);
  /// Fills the (in-memory) database with the file's image and checks it.
  bool CopyFromFileDatabase(const Io::URI& uri, const String& dbName);
  bool LoadImage(const Io::URI& uri, const String& dbName, String& message);
  /// Refuses an image whose schema holds more than plain tables and indexes, or whose pages
  /// do not read back.
  bool CheckImage(const String& dbName, String& message);
  /// Runs one statement built by the layer itself; false leaves SQLite's message in `message`.
  /// With `expected`, a first result row must hold that text in its first column.
  bool ExecuteStatement(const String& sql, String& message, const char* expected = nullptr);
  /// Compiles and runs a statement whose parameters are the given texts.
  bool RunWithTexts(const String& sql, const String& first, const String& second);
  Ptr<Command> RunQuery(const String& sql, const Ptr<ValueTable>& values);
  bool FailOpen(const String& text);

  int cacheSize = 2000;
  int tempStore = 1;
  int synchronous = 0;
  int busyTimeout = 100;
  sqlite3* sqliteHandle = nullptr;
  int beginTransactionCount = 0;
  Ptr<Command> beginCommand;
  Ptr<Command> commitCommand;
};
} // namespace F::Db
