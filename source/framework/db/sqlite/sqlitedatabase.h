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
  /// Copies every table of the main database into the (existing) file.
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
  bool CopyFromFileDatabase(const Io::URI& uri, const String& dbName);
  /// Copies the tables of one database into another (empty names: the main database) inside
  /// a transaction, then detaches "fileDB"; the error text names the calling operation.
  bool CopyTables(const String& sourceDb, const String& targetDb, const char* title);
  /// Runs one statement built by the layer itself; false leaves SQLite's message in `message`.
  bool ExecuteStatement(const String& sql, String& message);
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
