// The SQLite database: opening, PRAGMAs, nested transactions, attaching and copying databases.
#include "framework/db/sqlite/sqlitedatabase.h"

#include "framework/attr/frameworkattrs.h"
#include "framework/db/sqlite/sqlitefactory.h"
#include "framework/db/table.h"
#include "framework/io/iodevice.h"
#include "framework/io/path.h"

#include <cstring>
#include <sqlite3.h>

F_IMPLEMENT_CLASS(F::Db::SQLiteDatabase, "SQLiteDatabase", "SLDB", F::Db::Database);

namespace F::Db
{
namespace
{
const char* const FileDbName = "fileDB";

int OpenFlags(Database::AccessMode mode)
{
  switch (mode)
  {
  case Database::ReadOnly:
    return SQLITE_OPEN_URI | SQLITE_OPEN_READONLY;
  case Database::ReadWriteCreate:
    return SQLITE_OPEN_URI | SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE;
  case Database::ReadWrite:
    return SQLITE_OPEN_URI | SQLITE_OPEN_READWRITE;
  default:
    return SQLITE_OPEN_URI;
  }
}

const char* AttachMode(Database::AccessMode mode)
{
  switch (mode)
  {
  case Database::ReadWriteCreate:
    return "rwc";
  case Database::ReadWrite:
    return "rw";
  default:
    return "ro";
  }
}

bool StartsWith(const String& text, const char* prefix)
{
  const int length = static_cast<int>(std::strlen(prefix));
  return text.Length() >= length && text.Substring(0, length) == prefix;
}

/// The CREATE text with the database prefix (and a dot) before the table's name, or before
/// the quote that opens it; empty when the name does not follow the CREATE TABLE keywords.
String PrefixCreateText(const String& sql, const String& tableName, const String& prefix)
{
  // The search starts after the keywords, so that a table named TABLE is not found in them; a
  // name that holds a quote stands in the text only in its quoted form.
  static const int keywordsLength = 12;
  int index = -1;
  for (const String& name : {tableName, SQLiteDatabase::QuoteIdentifier(tableName)})
  {
    for (int i = keywordsLength; i + name.Length() <= sql.Length() && index < 0; ++i)
    {
      if (sql.Substring(i, name.Length()) == name)
        index = i;
    }
    if (index >= 0)
      break;
  }
  if (index < 0)
    return String();
  const char16_t before = sql.CharAt(index - 1);
  if (before == u'"' || before == u'\'' || before == u'[' || before == u'`')
    --index;
  String result = sql;
  result.Insert(index, SQLiteDatabase::QuoteIdentifier(prefix) + String("."));
  return result;
}
} // namespace

SQLiteDatabase::SQLiteDatabase() = default;

SQLiteDatabase::~SQLiteDatabase()
{
  if (this->IsOpen())
    SQLiteDatabase::Close();
}

String SQLiteDatabase::QuoteIdentifier(const String& name)
{
  const char* utf8 = name.AsCharPtr();
  const int length = static_cast<int>(std::strlen(utf8));
  bool plain = length > 0 && !(utf8[0] >= '0' && utf8[0] <= '9');
  for (int i = 0; i < length && plain; ++i)
  {
    const char c = utf8[i];
    plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
  }
  if (plain && sqlite3_keyword_check(utf8, length) == 0)
    return name;
  String quoted("\"");
  quoted.Append(String(name).Replace(String("\""), String("\"\"")));
  quoted.Append("\"");
  return quoted;
}

bool SQLiteDatabase::FailOpen(const String& text)
{
  this->beginCommand.Clear();
  this->commitCommand.Clear();
  Database::Close();
  this->SetError(text);
  return false;
}

bool SQLiteDatabase::Open()
{
  F_ASSERT(DbFactory::HasInstance());
  Database::Open();

  Io::IoDevice* device = Io::IoDevice::Instance();
  const String localPath = this->GetURI().LocalPath();
  if (!device->FileExists(this->GetURI()))
  {
    if (this->GetAccessMode() == ReadOnly || this->GetAccessMode() == ReadWrite)
      return this->FailOpen(String::FromFormat("SQLiteDatabase::Open(): DB file '%s' doesn't exist!\n", localPath.AsCharPtr()));
    const String directory = Io::Path::GetDirectoryName(localPath);
    // The device creates the directory part of the URI it is given: the trailing separator
    // makes that the whole directory, not its parent.
    if (!directory.IsEmpty() && !device->DirectoryExists(Io::URI(directory)) &&
        !device->CreateDirectory(Io::URI(directory + String("/"))))
      return this->FailOpen(
        String::FromFormat("SQLiteDatabase::Open(): Failed to create path for DB file '%s'!\n", localPath.AsCharPtr()));
  }

  const String path = this->IsInMemory() ? String(":memory:") : localPath;
  if (!this->OpenConnection(path))
    return this->FailOpen(this->GetError());

  if (sqlite3_busy_timeout(this->sqliteHandle, this->busyTimeout) != SQLITE_OK)
  {
    const String message = String::FromUtf8(sqlite3_errmsg(this->sqliteHandle));
    this->CloseConnection();
    return this->FailOpen(message);
  }
  sqlite3_extended_result_codes(this->sqliteHandle, 1);

  Array<String> pragmas;
  if (this->IsExclusive())
    pragmas.Append(String("PRAGMA locking_mode=EXCLUSIVE"));
  pragmas.Append(String::FromFormat("PRAGMA cache_size=%d", this->cacheSize));
  pragmas.Append(String("PRAGMA synchronous=") + String(this->synchronous == 0 ? "OFF" : "ON"));
  pragmas.Append(String("PRAGMA temp_store=") + String(this->tempStore == 1 ? "MEMORY" : "FILE"));
  for (int i = 0; i < pragmas.Size(); ++i)
  {
    Ptr<Command> cmd = DbFactory::Instance()->CreateCommand();
    if (cmd->Compile(this, pragmas[i], Ptr<ValueTable>()))
      cmd->Execute();
  }

  this->beginCommand = DbFactory::Instance()->CreateCommand();
  this->commitCommand = DbFactory::Instance()->CreateCommand();

  if (!this->IsInMemory())
  {
    this->ReadTables(String());
    return true;
  }
  if (this->CopyFromFileDatabase(this->GetURI(), String()))
    return true;
  const String message = this->GetError();
  this->beginCommand.Clear();
  this->commitCommand.Clear();
  this->CloseConnection();
  return this->FailOpen(message);
}

bool SQLiteDatabase::OpenConnection(const String& path)
{
  F_ASSERT(this->sqliteHandle == nullptr);
  const String canonical = path == ":memory:" ? path : Io::Path::Canonicalize(path, u'/');
  const int rc = sqlite3_open_v2(canonical.AsCharPtr(), &this->sqliteHandle, OpenFlags(this->GetAccessMode()), nullptr);
  if (rc != SQLITE_OK)
  {
    const String text =
      String::FromFormat("Sqlite3Database::OpenConnection(): Failed opening database handle '%s' with error '%s'.",
                         canonical.AsCharPtr(),
                         this->sqliteHandle != nullptr ? sqlite3_errmsg(this->sqliteHandle) : sqlite3_errstr(rc));
    Warning("%s", text.AsCharPtr());
    sqlite3_close(this->sqliteHandle);
    this->sqliteHandle = nullptr;
    this->SetError(text);
    return false;
  }
  this->SetError(String());
  return true;
}

void SQLiteDatabase::CloseConnection()
{
  F_ASSERT(this->sqliteHandle != nullptr);
  if (sqlite3_close(this->sqliteHandle) != SQLITE_OK)
  {
    const String text = String::FromFormat("Sqlite3Database::CloseConnection(): Failed to close db '%s' with error '%s'.",
                                           this->GetURI().AsString().AsCharPtr(), sqlite3_errmsg(this->sqliteHandle));
    Warning("%s", text.AsCharPtr());
    this->SetError(text);
  }
  else
    this->SetError(String());
  this->sqliteHandle = nullptr;
}

void SQLiteDatabase::Close()
{
  Database::Close();
  F_ASSERT(this->beginTransactionCount == 0);
  this->beginCommand.Clear();
  this->commitCommand.Clear();
  this->CloseConnection();
}

void SQLiteDatabase::BeginTransaction()
{
  if (this->beginTransactionCount++ != 0)
    return;
  if (!this->beginCommand->IsValid())
    this->beginCommand->Compile(this, String("BEGIN DEFERRED"), Ptr<ValueTable>());
  const bool beginTransactionExecuted = this->beginCommand->Execute();
  F_ASSERT(beginTransactionExecuted);
}

void SQLiteDatabase::EndTransaction()
{
  F_ASSERT(this->beginTransactionCount > 0);
  if (--this->beginTransactionCount != 0)
    return;
  if (!this->commitCommand->IsValid())
    this->commitCommand->Compile(this, String("COMMIT"), Ptr<ValueTable>());
  const bool endTransactionExecuted = this->commitCommand->Execute();
  // After some errors, a damaged file read inside the transaction among them, SQLite has rolled
  // the transaction back itself and there is nothing left to commit.
  F_ASSERT(endTransactionExecuted || sqlite3_get_autocommit(this->sqliteHandle) != 0);
}

Ptr<Command> SQLiteDatabase::RunQuery(const String& sql, const Ptr<ValueTable>& values)
{
  Ptr<Command> cmd = DbFactory::Instance()->CreateCommand();
  if (!cmd->Compile(this, sql, values) || !cmd->Execute())
    return Ptr<Command>();
  return cmd;
}

void SQLiteDatabase::ReadTables(const String& dbName)
{
  F_ASSERT(this->IsOpen());
  // The schema table may come from a damaged file: its cells are read as text whatever they hold.
  String sql("SELECT CAST(name AS TEXT) AS name FROM ");
  if (!dbName.IsEmpty())
    sql.Append(QuoteIdentifier(dbName) + String("."));
  sql.Append("sqlite_master WHERE type='table'");
  Ptr<ValueTable> resultTable = DbFactory::Instance()->CreateValueTable();
  this->RunQuery(sql, resultTable);
  if (resultTable->NumColumns() > 0)
  {
    F_ASSERT(resultTable->NumColumns() == 1);
    F_ASSERT(resultTable->ColumnId(0) == Attr::name);
  }
  if (resultTable->NumColumns() == 0)
    return;
  for (int r = 0; r < resultTable->NumRows(); ++r)
  {
    const String& tableName = resultTable->GetString(0, r);
    if (StartsWith(tableName, "sqlite") || this->FindTable(tableName, dbName).IsValid())
      continue;
    Ptr<Table> table = DbFactory::Instance()->CreateTable();
    table->SetName(tableName);
    this->AddTable(table, dbName);
    table->Connect(this);
  }
}

bool SQLiteDatabase::RunWithTexts(const String& sql, const String& first, const String& second)
{
  Ptr<Command> cmd = DbFactory::Instance()->CreateCommand();
  if (!cmd->Compile(this, sql, Ptr<ValueTable>()))
    return false;
  cmd->BindString(0, first);
  if (!second.IsEmpty())
    cmd->BindString(1, second);
  return cmd->Execute();
}

bool SQLiteDatabase::AttachDatabase(const Io::URI& uri, const String& dbName, AccessMode mode, bool inMemory)
{
  F_ASSERT(this->IsOpen());
  F_ASSERT(!dbName.IsEmpty());
  if (!Io::IoDevice::Instance()->FileExists(uri))
  {
    // A warning, not a fatal error: the caller reports a missing file to the player.
    const String text = String::FromFormat("Sqlite3Database::AttachDatabase: file '%s' doesn't exist!",
                                           uri.LocalPath().AsCharPtr());
    Warning("%s", text.AsCharPtr());
    this->SetError(text);
    return false;
  }
  if (inMemory)
  {
    const bool dbAttached = this->RunWithTexts(String("ATTACH DATABASE ':memory:' AS ?"), dbName, String());
    F_ASSERT(dbAttached);
    return this->CopyFromFileDatabase(uri, dbName);
  }
  // Path and name travel as bound values; the path is percent-escaped for SQLite's URI form.
  const String path = Io::URI::Escape(Io::Path::Canonicalize(uri.LocalPath(), u'/'));
  const char* modeText = AttachMode(mode);
  const String fileUri = String("file:") + path + String("?mode=") + String(modeText);
  if (!this->RunWithTexts(String("ATTACH DATABASE ? AS ?"), fileUri, dbName))
  {
    const String text = String::FromFormat("SQLiteDatabase::AttachDatabase(%s, %s, %s) failed with sqlite error: %s",
                                           this->GetURI().LocalPath().AsCharPtr(), dbName.AsCharPtr(), modeText,
                                           this->GetError().AsCharPtr());
    Warning("%s", text.AsCharPtr());
    this->SetError(text);
    return false;
  }
  this->SetError(String());
  if (dbName != FileDbName)
    this->ReadTables(dbName);
  return true;
}

void SQLiteDatabase::DetachDatabase(const String& dbName)
{
  F_ASSERT(this->IsOpen());
  F_ASSERT(!dbName.IsEmpty());
  this->RemoveDatabase(dbName);
  if (!this->RunWithTexts(String("DETACH DATABASE ?"), dbName, String()))
    Error("SQLiteDatabase::DetachDatabase(%s, %s) failed with sqlite error: %s",
          this->GetURI().AsString().AsCharPtr(), dbName.AsCharPtr(), this->GetError().AsCharPtr());
}

bool SQLiteDatabase::ExecuteStatement(const String& sql, String& message)
{
  const char* utf8 = sql.AsCharPtr();
  sqlite3_stmt* statement = nullptr;
  const char* tail = nullptr;
  int rc = sqlite3_prepare_v2(this->sqliteHandle, utf8, -1, &statement, &tail);
  if (rc == SQLITE_OK && tail != nullptr)
  {
    while (*tail == ' ' || *tail == '\t' || *tail == '\r' || *tail == '\n')
      ++tail;
    if (*tail != '\0')
    {
      sqlite3_finalize(statement);
      message = String("only one statement allowed");
      return false;
    }
  }
  if (rc == SQLITE_OK && statement != nullptr)
  {
    rc = sqlite3_step(statement);
    if (rc == SQLITE_DONE || rc == SQLITE_ROW)
      rc = SQLITE_OK;
  }
  if (rc != SQLITE_OK)
    message = String::FromUtf8(sqlite3_errmsg(this->sqliteHandle));
  sqlite3_finalize(statement);
  return rc == SQLITE_OK;
}

bool SQLiteDatabase::CopyTables(const String& sourceDb, const String& targetDb, const char* title)
{
  Ptr<ValueTable> schema = DbFactory::Instance()->CreateValueTable();
  const String source = sourceDb.IsEmpty() ? String() : QuoteIdentifier(sourceDb) + String(".");
  const String target = targetDb.IsEmpty() ? String() : QuoteIdentifier(targetDb) + String(".");
  String message;
  bool ok = this->RunQuery(String("SELECT CAST(name AS TEXT) AS name,CAST(sql AS TEXT) AS sql FROM ") + source +
                             String("sqlite_master WHERE type='table'"),
                           schema)
              .IsValid();
  if (!ok)
    message = this->GetError();

  this->BeginTransaction();
  const int nameCol = schema->FindColumnIndex(Attr::name);
  const int sqlCol = schema->FindColumnIndex(Attr::sql);
  for (int r = 0; r < schema->NumRows() && ok; ++r)
  {
    const String& tableName = schema->GetString(nameCol, r);
    // SQLite makes its own tables (the autoincrement counters among them) itself.
    if (StartsWith(tableName, "sqlite"))
      continue;
    // The schema text may come from a file: only a single CREATE TABLE statement is run.
    String create = schema->GetString(sqlCol, r);
    if (!StartsWith(String(create).ToUpper(), "CREATE TABLE"))
    {
      message = String("not a table definition: ") + create;
      ok = false;
      break;
    }
    if (!targetDb.IsEmpty())
      create = PrefixCreateText(create, tableName, targetDb);
    if (create.IsEmpty())
    {
      message = String("table name not found in its definition: ") + schema->GetString(sqlCol, r);
      ok = false;
      break;
    }
    ok = this->ExecuteStatement(create, message) &&
         this->ExecuteStatement(String("INSERT INTO ") + target + QuoteIdentifier(tableName) + String(" SELECT * FROM ") +
                                  source + QuoteIdentifier(tableName),
                                message);
  }
  // There is no rollback: what was copied before an error stays.
  this->EndTransaction();

  const String text = ok ? String() : String::FromFormat("SQLiteDatabase::%s: sqlite3_exec failed with error: %s", title, message.AsCharPtr());
  if (!ok)
    Warning("%s", text.AsCharPtr());
  this->DetachDatabase(String(FileDbName));
  this->SetError(text);
  return ok;
}

bool SQLiteDatabase::CopyFromFileDatabase(const Io::URI& uri, const String& dbName)
{
  if (!this->AttachDatabase(uri, String(FileDbName), ReadOnly, false))
    return false;
  if (!this->CopyTables(String(FileDbName), dbName, "CopyFromFileDatabase"))
    return false;
  this->ReadTables(dbName);
  return true;
}

bool SQLiteDatabase::CopyInMemoryDatabaseToFile(const Io::URI& uri)
{
  if (!this->AttachDatabase(uri, String(FileDbName), ReadWriteCreate, false))
    return false;
  return this->CopyTables(String(), String(FileDbName), "CopyInMemoryDatabaseToFile");
}
} // namespace F::Db
