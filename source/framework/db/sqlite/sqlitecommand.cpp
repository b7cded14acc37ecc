// SQLite commands: compiling, stepping, reading rows by storage class and binding parameters.
#include "framework/db/sqlite/sqlitecommand.h"

#include "framework/db/sqlite/sqlitedatabase.h"
#include "framework/memory/memory.h"

#include <chrono>
#include <cstring>
#include <sqlite3.h>
#include <thread>

F_IMPLEMENT_CLASS(F::Db::SQLiteCommand, "Db::SQLiteCommand", "SLST", F::Db::Command);

namespace F::Db
{
namespace
{
sqlite3* HandleOf(const Ptr<Database>& db)
{
  // The database must be a SQLiteDatabase: the static_cast does not check.
  return static_cast<SQLiteDatabase*>(db.Get())->GetHandle();
}

// Restores the value table's change tracking however the execution ends.
class TrackingOff
{
public:
  explicit TrackingOff(ValueTable* values) : values(values)
  {
    if (values != nullptr)
      values->SetTrackModifications(false);
  }
  // Switches tracking back on rather than restoring an earlier state; a null table is skipped both
  // ways.
  ~TrackingOff()
  {
    if (this->values != nullptr)
      this->values->SetTrackModifications(true);
  }
  TrackingOff(const TrackingOff&) = delete;
  TrackingOff& operator=(const TrackingOff&) = delete;

private:
  ValueTable* values;
};

// A database file that is damaged, not a database or cannot be read is outside input (a
// savegame from anywhere), not a program error: the statement fails and the caller reports it.
// A damaged record may also claim a size that no allocation can hold.
bool IsFileFailure(int rc)
{
  // Masking with 0xff reduces an extended result code to its primary one, e.g. SQLITE_IOERR_READ
  // (266) becomes SQLITE_IOERR (10).
  switch (rc & 0xff)
  {
  case SQLITE_CORRUPT:
  case SQLITE_NOTADB:
  case SQLITE_CANTOPEN:
  case SQLITE_IOERR:
  case SQLITE_NOMEM:
    return true;
  default:
    return false;
  }
}

// Dates from here on mean "open-ended".
DateTime OpenEnd()
{
  // Built once on the first call and shared by DateTimeFromText and StoredDateTime, so both agree
  // on where the open end starts.
  static const DateTime openEnd(9999, 12, 31);
  return openEnd;
}
} // namespace

SQLiteCommand::SQLiteCommand() = default;

SQLiteCommand::~SQLiteCommand()
{
  // Clear does the same and nulls the handle, so a cleared command finalizes nothing here.
  if (this->statementHandle != nullptr)
    sqlite3_finalize(this->statementHandle);
}

bool SQLiteCommand::IsValid() const
{
  return this->statementHandle != nullptr && !sqlite3_expired(this->statementHandle);
}

void SQLiteCommand::Clear()
{
  if (this->statementHandle != nullptr)
  {
    sqlite3_finalize(this->statementHandle);
    this->statementHandle = nullptr;
  }
  // The texts belong to the finalized statement only, so they go with it; indexMap is rebuilt by
  // the next Compile, which asserts it starts empty.
  this->boundTexts.clear();
  this->indexMap.Clear();
  Command::Clear();
}

bool SQLiteCommand::Compile(const Ptr<Database>& db, const String& text, const Ptr<ValueTable>& resultValues)
{
  // Clearing first releases any earlier statement, so a command can be compiled again with other
  // text.
  this->Clear();
  Command::Compile(db, text, resultValues);
  const char* utf8 = text.AsCharPtr();
  const int length = static_cast<int>(std::strlen(utf8));
  const char* tail = nullptr;
  // On failure, the connection's message becomes the database error and Clear leaves the command
  // without a statement.
  if (sqlite3_prepare_v2(HandleOf(db), utf8, length, &this->statementHandle, &tail) != SQLITE_OK)
  {
    db->SetError(String::FromUtf8(sqlite3_errmsg(HandleOf(db))));
    this->Clear();
    return false;
  }
  F_ASSERT(this->statementHandle != nullptr);
  F_ASSERT(tail != nullptr);
  if (this->statementHandle == nullptr)
    return false;
  // tail points just past the first statement; anything left there is a second statement, and the
  // compile is refused rather than letting that statement never run.
  if (tail != nullptr && *tail != '\0')
  {
    Error("SQLiteCommand::Compile(): Only one SQL statement allowed (cmd: %s)", utf8);
    this->Clear();
    return false;
  }

  // Sized once: a short text lives inside its string, so moving the strings would move texts
  // the statement points at.
  this->boundTexts.resize(static_cast<size_t>(sqlite3_bind_parameter_count(this->statementHandle)));

  // A statement without result columns, such as an insert, leaves indexMap empty, so Execute reads
  // nothing for it.
  const int n = sqlite3_column_count(this->statementHandle);
  if (this->values.IsValid() && n > 0)
  {
    // Columns are added only to an empty table; a table that already has columns keeps its layout,
    // and the result columns are matched against it below.
    if (this->values->NumColumns() == 0)
    {
      this->values->BeginAddColumns();
      for (int c = 0; c < n; ++c)
      {
        const String columnName = String::FromUtf8(sqlite3_column_name(this->statementHandle, c));
        if (!Attr::AttrId::IsValidAttrName(columnName))
          continue;
        const Attr::AttrId id(columnName);
        // Two result columns with the same name give one table column, and both map to its index
        // below.
        if (!this->values->HasColumn(id))
          this->values->AddColumn(id);
      }
      this->values->EndAddColumns();
    }
    F_ASSERT(this->indexMap.Size() == 0);
    // indexMap gets one entry per result column, in statement order, so ReadRow's column number c
    // matches the statement's; a name that is not a valid attribute name gets -1, which ReadRow
    // skips.
    for (int c = 0; c < n; ++c)
    {
      const String columnName = String::FromUtf8(sqlite3_column_name(this->statementHandle, c));
      int index = -1;
      if (Attr::AttrId::IsValidAttrName(columnName))
        index = this->values->FindColumnIndex(Attr::AttrId(columnName));
      this->indexMap.Append(index);
    }
  }
  // Clears an error a previous failure may have left.
  db->SetError(String());
  return true;
}

bool SQLiteCommand::Execute()
{
  F_ASSERT(this->IsValid());
  // Tracking is off while rows are read and back on at any return below.
  const TrackingOff trackingOff(this->values.Get());
  this->failedOnConstraint = false;
  while (true)
  {
    // Each SQLITE_ROW reads one row and loops; BUSY sleeps 1 ms and steps again, so the call waits
    // for as long as the lock is held.
    const int rc = sqlite3_step(this->statementHandle);
    switch (rc & 0xff)
    {
    case SQLITE_ROW:
      if (this->values.IsValid())
        this->ReadRow();
      break;
    case SQLITE_BUSY:
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
      break;
    case SQLITE_DONE:
    {
      // Reset rewinds the statement for the next Execute; bindings survive a reset, so parameters
      // not bound again keep their values.
      const int resetRc = sqlite3_reset(this->statementHandle);
      F_ASSERT(resetRc == SQLITE_OK);
      this->database->SetError(String());
      return true;
    }
    case SQLITE_CONSTRAINT:
      // Flagged for FailedOnConstraint, then handled like any other error.
      this->failedOnConstraint = true;
      [[fallthrough]];
    case SQLITE_ERROR:
      this->database->SetError(String::FromUtf8(sqlite3_errmsg(HandleOf(this->database))));
      // A statement left in its error state could not take new bindings.
      sqlite3_reset(this->statementHandle);
      return false;
    case SQLITE_MISUSE:
      // Misuse is only logged; the database error and the statement are left as they are.
      Error("SQLiteCommand::Execute(): sqlite3_step() returned SQLITE_MISUSE!");
      return false;
    default:
      this->database->SetError(String::FromUtf8(sqlite3_errmsg(HandleOf(this->database))));
      sqlite3_reset(this->statementHandle);
      // File failures return quietly with the message in the database error; any other code is
      // logged with its primary and extended parts, e.g. 266 logs err=10, extended=1.
      if (IsFileFailure(rc))
        return false;
      Error("SQLiteCommand::Execute(): unknown error code returned from sqlite3_step() (err=%d, extended=%d)",
            rc & 0xff, rc >> 8);
      return false;
    }
  }
}

void SQLiteCommand::ReadRow()
{
  F_ASSERT(this->statementHandle != nullptr);
  F_ASSERT(this->values.IsValid());
  ValueTable* table = this->values.Get();
  // More capacity is asked for only once every allocated row is in use.
  if (table->NumRows() == table->AllocatedRows())
    table->ReserveRows(Memory::GrowCapacity(table->NumRows() + 1));
  const int row = table->AddRow();
  const int n = this->indexMap.Size();
  for (int c = 0; c < n; ++c)
  {
    const int col = this->indexMap[c];
    if (col == -1)
      continue;
    // Each column call locks the connection, its value's calls do not: a cell is fetched once
    // and read through its value, on the thread that steps the statement.
    sqlite3_value* cell = sqlite3_column_value(this->statementHandle, c);
    const int sqliteColumnType = sqlite3_value_type(cell);
    // A NULL cell is skipped, so that column keeps whatever a new row holds there.
    if (sqliteColumnType == SQLITE_NULL)
      continue;
    switch (table->ColumnAttrType(col))
    {
    case Attr::IntType:
      F_ASSERT(SQLITE_INTEGER == sqliteColumnType);
      table->SetInt(col, row, sqlite3_value_int(cell));
      break;
    case Attr::BoolType:
      F_ASSERT(SQLITE_INTEGER == sqliteColumnType);
      // Only an integer 1 reads as true, matching the 1 and 0 that BindBool writes; a stored 2
      // reads false.
      table->SetBool(col, row, sqlite3_value_int(cell) == 1);
      break;
    case Attr::FloatType:
      F_ASSERT(SQLITE_FLOAT == sqliteColumnType);
      // SQLite stores floats as doubles; the value is narrowed to float here.
      table->SetFloat(col, row, static_cast<float>(sqlite3_value_double(cell)));
      break;
    case Attr::DateTimeType:
    {
      F_ASSERT(SQLITE_TEXT == sqliteColumnType);
      const char* text = reinterpret_cast<const char*>(sqlite3_value_text(cell));
      // Empty text reads as MinValue, and any date from the open end on reads as MaxValue.
      table->SetDateTime(col, row, DateTimeFromText(text));
      break;
    }
    case Attr::Vector3Type:
    case Attr::Vector4Type:
    case Attr::Matrix44Type:
    {
      F_ASSERT(SQLITE_BLOB == sqliteColumnType);
      const void* data = sqlite3_value_blob(cell);
      const int size = sqlite3_value_bytes(cell);
      const Attr::AttributeType type = table->ColumnAttrType(col);
      if (type == Attr::Vector3Type)
      {
        // A blob of another size is not copied; the default-constructed value is stored instead.
        F_ASSERT(size == sizeof(Math::Vector3));
        Math::Vector3 v;
        if (size == sizeof v)
          std::memcpy(&v, data, sizeof v);
        table->SetVector3(col, row, v);
      }
      else if (type == Attr::Vector4Type)
      {
        F_ASSERT(size == sizeof(Math::Vector4));
        Math::Vector4 v;
        if (size == sizeof v)
          std::memcpy(&v, data, sizeof v);
        table->SetVector4(col, row, v);
      }
      else
      {
        F_ASSERT(size == sizeof(Math::Matrix44));
        Math::Matrix44 m;
        if (size == sizeof m)
          std::memcpy(&m, data, sizeof m);
        table->SetMatrix44(col, row, m);
      }
      break;
    }
    case Attr::StringType:
    {
      F_ASSERT(SQLITE_TEXT == sqliteColumnType);
      const char* text = reinterpret_cast<const char*>(sqlite3_value_text(cell));
      const int bytes = sqlite3_value_bytes(cell);
      // The byte count is passed, so the text is taken by its length rather than up to a
      // terminator.
      table->SetString(col, row, String::FromUtf8Chars(text, bytes));
      break;
    }
    case Attr::BlobType:
    {
      F_ASSERT(SQLITE_BLOB == sqliteColumnType);
      Blob blob;
      const int bytes = sqlite3_value_bytes(cell);
      // A zero-length blob, which BindBlob writes for an empty Blob, reads back as an empty Blob.
      if (bytes > 0)
        blob.Set(static_cast<uint32_t>(bytes), sqlite3_value_blob(cell));
      table->SetBlob(col, row, blob);
      break;
    }
    default:
      Error("Unknown column type for attribute '%s'!", table->ColumnId(col).GetName().AsCharPtr());
      break;
    }
  }
}

int SQLiteCommand::ParameterIndex(const Attr::AttrId& id)
{
  return this->ParameterIndex(id.GetName());
}

int SQLiteCommand::ParameterIndex(const String& name)
{
  F_ASSERT(this->statementHandle != nullptr);
  const String wildcard = String(":") + name;
  const int index = sqlite3_bind_parameter_index(this->statementHandle, wildcard.AsCharPtr());
  F_ASSERT_MSG(index != 0, "Invalid wildcard name.");
  // SQLite numbers parameters from 1 and returns 0 for an unknown name, while this command's
  // indices start at 0: ":name" at position 1 gives 0, and an unknown name gives -1. The Bind
  // methods add the 1 back.
  return index - 1;
}

void SQLiteCommand::BindInt(int index, int value)
{
  F_ASSERT(this->statementHandle != nullptr);
  // Binding as 64-bit keeps every int value exactly.
  const int err = sqlite3_bind_int64(this->statementHandle, index + 1, static_cast<sqlite3_int64>(value));
  F_ASSERT(err == SQLITE_OK);
}

void SQLiteCommand::BindFloat(int index, float value)
{
  F_ASSERT(this->statementHandle != nullptr);
  const int err = sqlite3_bind_double(this->statementHandle, index + 1, static_cast<double>(value));
  F_ASSERT(err == SQLITE_OK);
}

void SQLiteCommand::BindBool(int index, bool value)
{
  F_ASSERT(this->statementHandle != nullptr);
  const int err = sqlite3_bind_int(this->statementHandle, index + 1, value ? 1 : 0);
  F_ASSERT(err == SQLITE_OK);
}

void SQLiteCommand::BindString(int index, const String& value)
{
  this->BindUtf8(index, value.AsCharPtr());
}

void SQLiteCommand::BindUtf8(int index, const char* value)
{
  F_ASSERT(this->statementHandle != nullptr);
  // The index must lie within the parameter count that Compile read.
  F_ASSERT(index >= 0 && static_cast<size_t>(index) < this->boundTexts.size());
  std::string& text = this->boundTexts[static_cast<size_t>(index)];
  // Reassigning the slot ends the previous text's life exactly when the parameter gets its new
  // pointer.
  text.assign(value);
  const int err =
    sqlite3_bind_text(this->statementHandle, index + 1, text.c_str(), static_cast<int>(text.size()), SQLITE_STATIC);
  F_ASSERT(err == SQLITE_OK);
}

void SQLiteCommand::BindBlob(int index, const Blob& value)
{
  // An empty blob is bound as a zero-length blob: binding nothing would leave the previous
  // row's value in place for the next execution.
  this->BindBytes(index, value.Data(), static_cast<int>(value.Size()));
}

void SQLiteCommand::BindBytes(int index, const void* data, int size)
{
  F_ASSERT(this->statementHandle != nullptr);
  // SQLITE_TRANSIENT makes SQLite copy the bytes before returning, so data need not outlive the
  // call; a size of zero or less binds a zero-length blob.
  const int err = size > 0 ? sqlite3_bind_blob(this->statementHandle, index + 1, data, size, SQLITE_TRANSIENT)
                           : sqlite3_bind_zeroblob(this->statementHandle, index + 1, 0);
  F_ASSERT(err == SQLITE_OK);
}

DateTime SQLiteCommand::DateTimeFromText(const char* text)
{
  if (text == nullptr || *text == '\0')
    return DateTime::MinValue;
  const DateTime value = DateTime::ParseUtf8(text);
  // Every date at or after the open end collapses to MaxValue, so a stored text beyond it does not
  // read back as written.
  return value >= OpenEnd() ? DateTime::MaxValue : value;
}

DateTime SQLiteCommand::StoredDateTime(DateTime value)
{
  // What DateTimeFromText makes of the written text: whole seconds, MaxValue from the open end on.
  if (value >= OpenEnd())
    return DateTime::MaxValue;
  // Truncates to whole seconds: a value 2.7 seconds past a minute reads back as 2 seconds past it.
  return DateTime(value.Ticks() - value.Ticks() % TimeSpan::TicksPerSecond);
}

void SQLiteCommand::BindDateTime(int index, DateTime value)
{
  // The text savegames hold, written straight into the bound buffer: a String made per bind
  // and converted back to UTF-8 cost more than the write of the row.
  char text[DateTime::DefaultTextLength + 1];
  // The stack buffer may end with this call, because BindUtf8 copies the text into the parameter's
  // slot.
  value.WriteDefaultText(text);
  this->BindUtf8(index, text);
}
} // namespace F::Db
