#pragma once
// F::Db::DbFactory: the singleton that sets SQLite up and makes every database object.
#include "framework/core/ptr.h"
#include "framework/core/refcounted.h"
#include "framework/core/singleton.h"
#include "framework/util/array.h"

namespace F::Db
{
class Command;
class Database;
class Dataset;
class FilterSet;
class SortOrder;
class SQLiteVfs;
class Table;
class ValueTable;

/// Created once by the application before any database and released after the last one is
/// closed. SQLite is used from the main thread only.
class DbFactory : public RefCounted, public Singleton<DbFactory>
{
  F_DECLARE_CLASS(DbFactory);

public:
  /// Installs SQLite's memory methods on the default heap, initialises SQLite and makes the
  /// framework's plain VFS "qvx" the default.
  DbFactory();
  /// Unregisters the VFSs it registered, shuts SQLite down and deletes "qvx".
  ~DbFactory() override;

  static DbFactory* Create();

  Ptr<Database> CreateDatabase();
  Ptr<Table> CreateTable();
  Ptr<Dataset> CreateDataset();
  Ptr<Command> CreateCommand();
  Ptr<FilterSet> CreateFilterSet();
  Ptr<SortOrder> CreateSortOrder();
  Ptr<ValueTable> CreateValueTable();

  /// Makes the VFS SQLite's default; the caller keeps it alive until the factory is gone.
  void SetDefaultVfs(SQLiteVfs* vfs);
  SQLiteVfs* GetDefaultVfs() const { return this->currentVfs; }

private:
  SQLiteVfs* defaultVfs = nullptr;
  SQLiteVfs* currentVfs = nullptr;
  Array<SQLiteVfs*> registeredVfs;
};
} // namespace F::Db
