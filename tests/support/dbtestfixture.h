#pragma once
// A test fixture with an open I/O device, the database factory and a temporary folder, plus
// an SQL trace of the statements a connection runs.
#include "framework/db/database.h"
#include "framework/db/sqlite/sqlitedatabase.h"
#include "framework/db/sqlite/sqlitefactory.h"
#include "framework/io/iodevice.h"
#include "support/tempfolder.h"

#include <gtest/gtest.h>
#include <filesystem>
#include <sqlite3.h>
#include <string>
#include <vector>

namespace TestSupport
{
/// Records the text of every statement the connection starts.
class SqlTrace
{
public:
  explicit SqlTrace(sqlite3* handle) : handle(handle)
  {
    sqlite3_trace_v2(handle, SQLITE_TRACE_STMT, &SqlTrace::Record, this);
  }
  ~SqlTrace() { sqlite3_trace_v2(this->handle, 0, nullptr, nullptr); }
  SqlTrace(const SqlTrace&) = delete;
  SqlTrace& operator=(const SqlTrace&) = delete;

  /// The statements seen so far whose text starts with the prefix.
  std::vector<std::string> Starting(const std::string& prefix) const
  {
    std::vector<std::string> found;
    for (const std::string& s : this->statements)
    {
      if (s.compare(0, prefix.size(), prefix) == 0)
        found.push_back(s);
    }
    return found;
  }

  std::vector<std::string> statements;

private:
  static int Record(unsigned, void* context, void* statement, void*)
  {
    auto* self = static_cast<SqlTrace*>(context);
    const char* sql = sqlite3_sql(static_cast<sqlite3_stmt*>(statement));
    self->statements.push_back(sql != nullptr ? sql : "");
    return 0;
  }

  sqlite3* handle;
};

class DbTest : public ::testing::Test
{
protected:
  DbTest()
  {
    device->Open();
    factory = F::Db::DbFactory::Create();
  }
  ~DbTest() override
  {
    factory.Clear();
    device->Close();
  }

  F::Io::URI Uri(const std::string& name) const { return F::Io::URI(F::String::FromUtf8((folder / name).c_str())); }

  /// Runs SQL on a file with SQLite's own file layer, outside the framework.
  void MakeFile(const std::string& name, const char* sql) const
  {
    std::filesystem::create_directories(std::filesystem::path(folder / name).parent_path());
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open_v2((folder / name).c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, "unix"), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    sqlite3_close(db);
  }

  /// The rows of a query on a file as text, one line per row, cells separated by '|'.
  std::string Dump(const std::string& name, const char* sql) const
  {
    sqlite3* db = nullptr;
    std::string text;
    if (sqlite3_open_v2((folder / name).c_str(), &db, SQLITE_OPEN_READONLY, "unix") == SQLITE_OK)
      sqlite3_exec(db, sql, &DbTest::AppendRow, &text, nullptr);
    sqlite3_close(db);
    return text;
  }

  F::Ptr<F::Db::Database> OpenDb(const std::string& name, F::Db::Database::AccessMode mode = F::Db::Database::ReadWrite,
                                 bool inMemory = false)
  {
    F::Ptr<F::Db::Database> db = factory->CreateDatabase();
    db->SetURI(Uri(name));
    db->SetAccessMode(mode);
    db->SetInMemory(inMemory);
    db->Open();
    return db;
  }

  static sqlite3* HandleOf(const F::Ptr<F::Db::Database>& db)
  {
    return static_cast<F::Db::SQLiteDatabase*>(db.Get())->GetHandle();
  }

  TempFolder folder;
  F::Ptr<F::Io::IoDevice> device{new F::Io::IoDevice};
  F::Ptr<F::Db::DbFactory> factory;

private:
  static int AppendRow(void* context, int n, char** values, char**)
  {
    auto* text = static_cast<std::string*>(context);
    for (int i = 0; i < n; ++i)
    {
      *text += i > 0 ? "|" : "";
      *text += values[i] != nullptr ? values[i] : "NULL";
    }
    *text += "\n";
    return 0;
  }
};
} // namespace TestSupport
