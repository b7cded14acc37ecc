// The SQLite database: opening, PRAGMAs, nested transactions, attaching and copying databases.
#include "framework/db/sqlite/sqlitedatabase.h"

#include "framework/attr/frameworkattrs.h"
#include "framework/db/sqlite/imageseal.h"
#include "framework/db/sqlite/sqlitefactory.h"
#include "framework/db/sqlite/sqlitetable.h"
#include "framework/db/sqlite/sqlitevfs.h"
#include "framework/db/table.h"
#include "framework/io/iodevice.h"
#include "framework/io/path.h"
#include "framework/io/safefilewriter.h"

#include <cstring>
#include <string>
#include <vector>
#include <sqlite3.h>

F_IMPLEMENT_CLASS(F::Db::SQLiteDatabase, "SQLiteDatabase", "SLDB", F::Db::Database);

namespace F::Db
{
namespace
{
// Attaching under this name skips ReadTables, so none of that database's tables is registered with
// this one.
const char* const FileDbName = "fileDB";

// Every mode carries SQLITE_OPEN_URI, which makes the connection read "file:...?mode=" names as
// URIs, as the ATTACH in AttachDatabase needs; a mode not listed gets that flag alone.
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

// The value of the mode= parameter in the file URI of an ATTACH; any mode not listed here,
// ReadOnly among them, attaches read-only.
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

/// Whether the text is one complete statement with nothing but blanks after it.
bool IsSingleStatement(const String& sql)
{
  const std::string text = sql.AsCharPtr();
  // Each ';' in turn is tried as the end of the first statement; sqlite3_complete returns 0 for a
  // prefix ending inside a string literal or comment, so such a ';' is passed over. For "CREATE
  // TABLE t(a DEFAULT ';'); " the quoted ';' is skipped, the second closes the statement and only
  // a blank follows: true. For "CREATE TABLE t(a); DROP TABLE u" text follows the first complete
  // prefix: false. Text with no ';' or no complete prefix leaves the loop and counts as true.
  for (size_t end = text.find(';'); end != std::string::npos; end = text.find(';', end + 1))
  {
    if (sqlite3_complete(text.substr(0, end + 1).c_str()))
      return text.find_first_not_of(" \t\r\n;", end + 1) == std::string::npos;
  }
  return true;
}

// The match is exact, case included, which is why CheckImage upper-cases its text first; the
// prefix length comes from strlen and so counts bytes.
bool StartsWith(const String& text, const char* prefix)
{
  const int length = static_cast<int>(std::strlen(prefix));
  return text.Length() >= length && text.Substring(0, length) == prefix;
}

} // namespace

SQLiteDatabase::SQLiteDatabase() = default;

// Closes only an open database; the qualified call names this class's Close, which also drops the
// cached commands and the SQLite handle.
SQLiteDatabase::~SQLiteDatabase()
{
  if (this->IsOpen())
    SQLiteDatabase::Close();
}

// Plain means at least one byte, no leading digit, only ASCII letters, digits and '_', and no
// SQLite keyword by sqlite3_keyword_check. So items comes back as it is, while order (a keyword),
// 2nd and my table are wrapped in double quotes, and a"b becomes "a""b". A name with any non-ASCII
// byte in its UTF-8 form is always quoted, and an empty name becomes two quote marks.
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

// Undoes Open as far as the base class: the commands are dropped and Database::Close runs instead
// of this class's Close, so the SQLite handle is not closed here and callers that opened one close
// it first. It always returns false so callers can return the call directly.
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
  // The base Open comes first; every failure below goes through FailOpen, whose Database::Close
  // undoes it.
  Database::Open();

  Io::IoDevice* device = Io::IoDevice::Instance();
  const String localPath = this->GetURI().LocalPath();
  // A missing file fails only ReadOnly and ReadWrite; other modes make sure its directory exists.
  // An in-memory database whose file is missing gets past here and fails later in LoadImage.
  if (!device->FileExists(this->GetURI()))
  {
    if (this->GetAccessMode() == ReadOnly || this->GetAccessMode() == ReadWrite)
      return this->FailOpen(String::FromFormat("SQLiteDatabase::Open(): DB file '%s' doesn't exist!\n", localPath.AsCharPtr()));
    const String directory = Io::Path::GetDirectoryName(localPath, Io::Path::FileSystem);
    // The device creates the directory part of the URI it is given: the trailing separator
    // makes that the whole directory, not its parent.
    if (!directory.IsEmpty() && !device->DirectoryExists(Io::URI(directory)) &&
        !device->CreateDirectory(Io::URI(directory + String("/"))))
      return this->FailOpen(
        String::FromFormat("SQLiteDatabase::Open(): Failed to create path for DB file '%s'!\n", localPath.AsCharPtr()));
  }

  // An in-memory database opens SQLite's special ":memory:" name and is filled from the file
  // further down; otherwise the file itself is opened.
  const String path = this->IsInMemory() ? String(":memory:") : localPath;
  if (!this->OpenConnection(path))
    return this->FailOpen(this->GetError());

  // A statement that meets a lock retries for up to busyTimeout milliseconds, 100 by default,
  // before failing with SQLITE_BUSY. The connection is already open here and FailOpen does not
  // close it, so it is closed first.
  if (sqlite3_busy_timeout(this->sqliteHandle, this->busyTimeout) != SQLITE_OK)
  {
    const String message = String::FromUtf8(sqlite3_errmsg(this->sqliteHandle));
    this->CloseConnection();
    return this->FailOpen(message);
  }
  // From here on error codes carry SQLite's extended detail, such as SQLITE_IOERR_READ instead of
  // plain SQLITE_IOERR.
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

  // The transaction commands start uncompiled; BeginTransaction and EndTransaction compile them on
  // first use and reuse them afterwards.
  this->beginCommand = DbFactory::Instance()->CreateCommand();
  this->commitCommand = DbFactory::Instance()->CreateCommand();

  // A file database registers the tables of its "main" schema, which the empty name stands for.
  if (!this->IsInMemory())
  {
    this->ReadTables(String());
    return true;
  }
  // The image goes into "main". On failure the commands are dropped before the connection is
  // closed, since sqlite3_close fails while a statement of the connection is unfinalized, and
  // FailOpen does not close the handle itself.
  if (this->CopyFromFileDatabase(this->GetURI(), String()))
    return true;
  const String message = this->GetError();
  this->beginCommand.Clear();
  this->commitCommand.Clear();
  this->CloseConnection();
  return this->FailOpen(message);
}

// Requires that no handle is open. ":memory:" is passed unchanged because it is SQLite's special
// name, not a path; any other path gets '/' separators. sqlite3_open_v2 can return a handle even
// when it fails: its message is used if there is one, else the text for the result code, and the
// handle is closed and reset. Success clears the error.
bool SQLiteDatabase::OpenConnection(const String& path)
{
  F_ASSERT(this->sqliteHandle == nullptr);
  const String canonical = path == ":memory:" ? path : Io::Path::Canonicalize(path, u'/', Io::Path::FileSystem);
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

// The handle is reset even when sqlite3_close fails, so OpenConnection's precondition holds
// afterwards; sqlite3_close returns SQLITE_BUSY and closes nothing while any statement of the
// connection is unfinalized.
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

// Every BeginTransaction must have been matched by now. The cached commands are dropped before
// CloseConnection, which fails while statements of the connection are still open.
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
  // The depth rises before the test, so only the call that takes it from 0 to 1 issues BEGIN:
  // Begin, Begin, End, End runs BEGIN once and COMMIT at the second End. DEFERRED takes no lock
  // until the first read or write.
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
  // Only the call that brings the depth back to 0 commits; an unmatched call trips the assertion
  // above.
  if (--this->beginTransactionCount != 0)
    return;
  if (!this->commitCommand->IsValid())
    this->commitCommand->Compile(this, String("COMMIT"), Ptr<ValueTable>());
  const bool endTransactionExecuted = this->commitCommand->Execute();
  // After some errors, a damaged file read inside the transaction among them, SQLite has rolled
  // the transaction back itself and there is nothing left to commit.
  F_ASSERT(endTransactionExecuted || sqlite3_get_autocommit(this->sqliteHandle) != 0);
}

// Returns null when compiling or running fails; callers such as CheckImage then read the reason
// from GetError.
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
  // One statement reads every column of every table with what its schema declares, so that
  // neither the tables nor a check of their declarations read the schema again table by table.
  const char* const sql =
    "SELECT l.name, l.strict, c.name, c.pk = 1, upper(c.type), "
    "c.\"notnull\" AND c.dflt_value IS NULL AND NOT c.pk FROM pragma_table_list l "
    "JOIN pragma_table_info(l.name, l.schema) c WHERE l.schema = ?1 AND l.type = 'table'";
  // An empty name means "main", bound as ?1. In the query, column 3 is true only for the first
  // column of a primary key, and column 5 marks a column declared NOT NULL, without a default and
  // outside the primary key.
  const String schema = dbName.IsEmpty() ? String("main") : dbName;
  sqlite3_stmt* statement = nullptr;
  // A file that is no database fails here: callers tell it by the error.
  if (sqlite3_prepare_v2(this->sqliteHandle, sql, -1, &statement, nullptr) != SQLITE_OK)
  {
    this->SetError(String::FromUtf8(sqlite3_errmsg(this->sqliteHandle)));
    // Finalizing the null statement that a failed prepare leaves does nothing.
    sqlite3_finalize(statement);
    return;
  }
  // SQLITE_TRANSIENT makes SQLite copy the text when it is bound.
  sqlite3_bind_text(statement, 1, schema.AsCharPtr(), -1, SQLITE_TRANSIENT);
  // A NULL value reads as the empty string.
  const auto text = [statement](int column) {
    const unsigned char* value = sqlite3_column_text(statement, column);
    return String::FromUtf8(value != nullptr ? reinterpret_cast<const char*>(value) : "");
  };
  // The rows come table by table; a table is registered once all its columns are declared.
  Ptr<SQLiteTable> table;
  String warning;
  // Registers the table being built, if there is one, connects it and sets the error to its last
  // column warning. A table without warnings thus clears the one before it: table A with a warning
  // followed by table B without leaves the error empty.
  const auto connect = [&]() {
    if (!table.IsValid())
      return;
    this->AddTable(table.Get(), dbName);
    table->Connect(this);
    table.Clear();
    this->SetError(warning);
  };
  String tableName;
  bool first = true;
  bool skipped = false;
  int rc = SQLITE_ROW;
  while ((rc = sqlite3_step(statement)) == SQLITE_ROW)
  {
    const String name = text(0);
    // The first flag starts the first table even when its name equals the initial empty tableName.
    if (first || name != tableName)
    {
      connect();
      first = false;
      tableName = name;
      warning = String();
      // Names starting with "sqlite", such as SQLite's own sqlite_sequence, and tables already
      // registered under this database name are not built; all their rows are passed over. The
      // test is case-sensitive.
      skipped = StartsWith(tableName, "sqlite") || this->FindTable(tableName, dbName).IsValid();
      if (!skipped)
      {
        // The cast relies on the factory's CreateTable, which makes an SQLiteTable.
        table = static_cast<SQLiteTable*>(DbFactory::Instance()->CreateTable().Get());
        table->SetName(tableName);
        table->DeclareStrict(sqlite3_column_int(statement, 1) != 0);
      }
    }
    if (skipped)
      continue;
    // A later column warning replaces an earlier one, so each table keeps only its last.
    const String columnWarning = table->DeclareColumn(text(2), text(4), sqlite3_column_int(statement, 3) != 0,
                                                      sqlite3_column_int(statement, 5) != 0);
    if (!columnWarning.IsEmpty())
      warning = columnWarning;
  }
  // The last table has no following row to trigger its registration.
  connect();
  // A step error replaces any column warning left in the error.
  if (rc != SQLITE_DONE)
    this->SetError(String::FromUtf8(sqlite3_errmsg(this->sqliteHandle)));
  sqlite3_finalize(statement);
}

// The texts go to parameter indexes 0 and 1 as Command counts them; an empty second text is not
// bound, so single-parameter statements pass String() for it.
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

// Names and paths are bound as parameters. With inMemory an empty in-memory database is attached
// under dbName and the file's image deserialized into it, which also checks it and reads its
// tables; the mode is then not used.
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
  const String path = Io::URI::Escape(Io::Path::Canonicalize(uri.LocalPath(), u'/', Io::Path::FileSystem));
  const char* modeText = AttachMode(mode);
  // For ReadOnly this gives "file:" plus the escaped path plus "?mode=ro".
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
  // Success clears any earlier error.
  this->SetError(String());
  if (dbName != FileDbName)
    this->ReadTables(dbName);
  return true;
}

// The tables are removed from the registry before DETACH runs, and stay removed when DETACH fails;
// that failure is only reported through Error.
void SQLiteDatabase::DetachDatabase(const String& dbName)
{
  F_ASSERT(this->IsOpen());
  F_ASSERT(!dbName.IsEmpty());
  this->RemoveDatabase(dbName);
  if (!this->RunWithTexts(String("DETACH DATABASE ?"), dbName, String()))
    Error("SQLiteDatabase::DetachDatabase(%s, %s) failed with sqlite error: %s",
          this->GetURI().AsString().AsCharPtr(), dbName.AsCharPtr(), this->GetError().AsCharPtr());
}

// Text after the first statement other than whitespace, a trailing comment included, is refused.
// Empty text prepares no statement and returns true without running anything.
bool SQLiteDatabase::ExecuteStatement(const String& sql, String& message, const char* expected)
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
    // Only one step is taken, so only the first row is compared: "ok" from quick_check passes, and
    // any other first text is handed back in message.
    if (expected != nullptr && rc == SQLITE_ROW)
    {
      const char* first = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
      if (first == nullptr || std::strcmp(first, expected) != 0)
      {
        message = String::FromUtf8(first != nullptr ? first : "no result");
        sqlite3_finalize(statement);
        return false;
      }
    }
    if (rc == SQLITE_DONE || rc == SQLITE_ROW)
      rc = SQLITE_OK;
  }
  // Any other result code, a failed step included, leaves SQLite's own message.
  if (rc != SQLITE_OK)
    message = String::FromUtf8(sqlite3_errmsg(this->sqliteHandle));
  sqlite3_finalize(statement);
  return rc == SQLITE_OK;
}

// The check queries the schema the load filled, so the order is fixed; the error is set in every
// case, cleared on success, and tables are registered only when both steps succeed.
bool SQLiteDatabase::CopyFromFileDatabase(const Io::URI& uri, const String& dbName)
{
  String message;
  const bool ok = this->LoadImage(uri, dbName, message) && this->CheckImage(dbName, message);
  const String text =
    ok ? String()
       : String::FromFormat("SQLiteDatabase::CopyFromFileDatabase: sqlite3_exec failed with error: %s", message.AsCharPtr());
  if (!ok)
    Warning("%s", text.AsCharPtr());
  this->SetError(text);
  if (ok)
    this->ReadTables(dbName);
  return ok;
}

bool SQLiteDatabase::LoadImage(const Io::URI& uri, const String& dbName, String& message)
{
  if (!Io::IoDevice::Instance()->FileExists(uri))
  {
    message = String::FromFormat("file '%s' doesn't exist", uri.LocalPath().AsCharPtr());
    return false;
  }
  // The file is read through the default file layer, so a container is decoded on the way,
  // straight into the memory SQLite takes over.
  int64_t size = 0;
  unsigned char* image = nullptr;
  bool outOfMemory = false;
  // The file layer calls back with the decoded size and fills the block returned. At least one
  // byte is asked for, so an empty file does not yield a null block that would read as out of
  // memory; the block comes from sqlite3_malloc64 because SQLite frees it with sqlite3_free.
  const bool read = DbFactory::Instance()->GetDefaultVfs()->ReadFile(uri, [&](int64_t bytes) -> void* {
    size = bytes;
    image = static_cast<unsigned char*>(sqlite3_malloc64(static_cast<sqlite3_uint64>(bytes > 0 ? bytes : 1)));
    outOfMemory = image == nullptr;
    return image;
  });
  if (!read || image == nullptr)
  {
    // sqlite3_free does nothing with a null block, so both failures share this path.
    sqlite3_free(image);
    message = String(outOfMemory ? "out of memory" : "unable to read database file");
    return false;
  }
  // Only Broken refuses the image; every other state is accepted.
  const ImageSeal::State seal = ImageSeal::Check(image, size);
  if (seal == ImageSeal::Broken)
  {
    sqlite3_free(image);
    message = String("the file is damaged: its content does not match its checksum");
    return false;
  }
  // Only the main database records whether its seal is intact; an attached image leaves that flag
  // alone.
  if (dbName.IsEmpty())
    this->SetSealed(seal == ImageSeal::Intact);
  // The size is given as both the database size and the buffer size; RESIZEABLE lets SQLite grow
  // the block with its own allocator as the database grows.
  const String schema = dbName.IsEmpty() ? String("main") : dbName;
  // SQLite owns the image from here on, also when it refuses it.
  if (sqlite3_deserialize(this->sqliteHandle, schema.AsCharPtr(), image, size, size,
                          SQLITE_DESERIALIZE_FREEONCLOSE | SQLITE_DESERIALIZE_RESIZEABLE) != SQLITE_OK)
  {
    message = String::FromUtf8(sqlite3_errmsg(this->sqliteHandle));
    return false;
  }
  return true;
}

bool SQLiteDatabase::CheckImage(const String& dbName, String& message)
{
  // Quoted because dbName comes from the caller. quick_check(1) stops at the first problem it
  // finds, and ExecuteStatement wants its first row to read "ok".
  const String schema = QuoteIdentifier(dbName.IsEmpty() ? String("main") : dbName);
  // The file's schema may hold anything: only tables (and their indexes) are taken, each from a
  // single CREATE TABLE statement, as a copy of the tables would have made them. The type
  // travels under the framework's column "name", which the result table keeps.
  Ptr<ValueTable> objects = DbFactory::Instance()->CreateValueTable();
  String sql = String("SELECT CAST(type AS TEXT) AS name,CAST(sql AS TEXT) AS sql FROM ") + schema +
               String(".sqlite_master");
  if (!this->RunQuery(sql, objects).IsValid())
  {
    message = this->GetError();
    return false;
  }
  const int typeCol = objects->FindColumnIndex(Attr::name);
  const int sqlCol = objects->FindColumnIndex(Attr::sql);
  for (int r = 0; r < objects->NumRows(); ++r)
  {
    const String& type = objects->GetString(typeCol, r);
    const String& create = objects->GetString(sqlCol, r);
    // Indexes pass, automatic ones whose sql is NULL among them.
    if (type == "index")
      continue;
    // A view or trigger is refused, and so is a virtual table: its type is "table" but its text
    // starts "CREATE VIRTUAL TABLE".
    if (type != "table" || !StartsWith(String(create).ToUpper(), "CREATE TABLE") || !IsSingleStatement(create))
    {
      message = String("not a table definition: ") + create;
      return false;
    }
  }
  // Every page is read once, so that damage shows now and not in the middle of a game.
  return this->ExecuteStatement(String("PRAGMA ") + schema + String(".quick_check(1)"), message, "ok");
}

bool SQLiteDatabase::CopyInMemoryDatabaseToFile(const Io::URI& uri)
{
  // The whole database as the bytes of its file, in the default file layer's form, replaces the
  // file only once it is complete, synced and read back. The in-memory database lends its own
  // memory where it can (it is only read), so the image is copied once: into the file's bytes,
  // where it is sealed and encoded in place.
  sqlite3_int64 size = 0;
  // SQLITE_SERIALIZE_NOCOPY lends the database's own contiguous memory or returns null where there
  // is none; only then is a copy made, and only that copy is freed, the lent memory staying
  // SQLite's.
  const unsigned char* image = sqlite3_serialize(this->sqliteHandle, "main", &size, SQLITE_SERIALIZE_NOCOPY);
  unsigned char* copy = image == nullptr ? sqlite3_serialize(this->sqliteHandle, "main", &size, 0) : nullptr;
  if (copy != nullptr)
    image = copy;
  std::vector<uint8_t> bytes;
  String message;
  if (image == nullptr)
  {
    message = String("out of memory");
  }
  else
  {
    // The capacity covers the image plus SQLiteVfs::MaxFileHeader bytes, room the encoding step
    // has without the vector reallocating.
    bytes.reserve(static_cast<size_t>(size + SQLiteVfs::MaxFileHeader));
    bytes.assign(image, image + size);
    // The seal covers the raw image before encoding, the form LoadImage checks after decoding.
    ImageSeal::Seal(bytes.data(), size);
  }
  // Freed before writing, since bytes already holds the image.
  sqlite3_free(copy);
  if (message.IsEmpty() && !DbFactory::Instance()->GetDefaultVfs()->EncodeFile(bytes))
    message = String("the database could not be encoded");
  if (message.IsEmpty())
  {
    Io::SafeFileWriter file(uri);
    if (!file.Write(bytes.data(), static_cast<int64_t>(bytes.size())) || !file.Commit())
      message = String("disk I/O error");
  }
  const bool ok = message.IsEmpty();
  const String text = ok ? String()
                         : String::FromFormat("SQLiteDatabase::CopyInMemoryDatabaseToFile: sqlite3_exec failed with error: %s",
                                              message.AsCharPtr());
  if (!ok)
    Warning("%s", text.AsCharPtr());
  // Set or cleared on every path, so GetError reflects this call alone.
  this->SetError(text);
  return ok;
}
} // namespace F::Db
