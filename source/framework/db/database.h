#pragma once
// F::Db::Database: an engine-neutral database connection with the tables of its attached databases.
#include "framework/core/ptr.h"
#include "framework/core/refcounted.h"
#include "framework/io/uri.h"
#include "framework/util/array.h"
#include "framework/util/string.h"

namespace F::Db
{
class Table;

class Database : public RefCounted
{
  F_DECLARE_CLASS(Database);

public:
  enum AccessMode
  {
    ReadOnly = 0,
    ReadWriteCreate = 1,
    ReadWrite = 2,
  };

  ~Database() override;

  /// Base: asserts that the database is closed and marks it open.
  virtual bool Open();
  /// Base: disconnects every registered table, forgets them, clears the error text.
  virtual void Close();
  /// Transactions nest; only the outermost level reaches the database.
  virtual void BeginTransaction() = 0;
  virtual void EndTransaction() = 0;
  virtual bool AttachDatabase(const Io::URI& uri, const String& dbName, AccessMode mode, bool inMemory) = 0;
  virtual void DetachDatabase(const String& dbName) = 0;
  virtual bool CopyInMemoryDatabaseToFile(const Io::URI& uri) = 0;
  virtual void SetError(const String& text);

  void SetURI(const Io::URI& value);
  void SetAccessMode(AccessMode mode);
  void SetInMemory(bool value);
  void SetExclusive(bool value);
  const Io::URI& GetURI() const { return this->uri; }
  AccessMode GetAccessMode() const { return this->accessMode; }
  bool IsInMemory() const { return this->inMemory; }
  bool IsExclusive() const { return this->exclusive; }
  bool IsOpen() const { return this->isOpen; }
  const String& GetError() const { return this->error; }
  /// Whether the main database was read from a file that carried a check of its whole content,
  /// which held (a file whose check fails does not open).
  bool IsSealed() const { return this->sealed; }

  /// The first table of that name; an empty database name searches every attached database
  /// in order, a given one only that database.
  Ptr<Table> FindTable(const String& tableName, const String& dbName = String()) const;
  bool HasTable(const String& tableName, const String& dbName = String()) const;
  /// Registers a table under a database name; empty means the first entry ("main" when none).
  void AddTable(const Ptr<Table>& table, const String& dbName);
  /// Disconnects and forgets the tables of one attached database.
  void RemoveDatabase(const String& dbName);

protected:
  Database();
  void SetSealed(bool value) { this->sealed = value; }

public:
  /// The tables of one attached database.
  struct Entry
  {
    String name;
    Array<Ptr<Table>> tables;
  };

private:

  Io::URI uri;
  bool isOpen = false;
  AccessMode accessMode = ReadWriteCreate;
  bool inMemory = false;
  bool exclusive = false;
  String error;
  bool sealed = false;
  Array<Entry> databases;
};
} // namespace F::Db

template<>
struct F::IsBitwiseRelocatable<F::Db::Database::Entry> : std::true_type
{
};
