// The database factory: SQLite's set-up on the framework's heap and the backend's object makers.
#include "framework/db/sqlite/sqlitefactory.h"

#include "framework/db/sqlite/sqlitecommand.h"
#include "framework/db/sqlite/sqlitedatabase.h"
#include "framework/db/sqlite/sqlitedataset.h"
#include "framework/db/sqlite/sqlitefilterset.h"
#include "framework/db/sqlite/sqlitesortorder.h"
#include "framework/db/sqlite/sqlitetable.h"
#include "framework/db/sqlite/sqlitevfs.h"
#include "framework/db/valuetable.h"
#include "framework/memory/heap.h"
#include "framework/memory/memory.h"

#include <cstddef>
#include <new>
#include <sqlite3.h>

F_IMPLEMENT_CLASS(F::Db::DbFactory, "Db::DbFactory", "SLTF", F::RefCounted);

namespace F::Db
{
namespace
{
// SQLite needs no more than 8-byte alignment; the C library's own lets SQLite's many small
// blocks come from malloc and grow in place, where a larger one takes the aligned allocator and
// a copy on every growth.
constexpr size_t SqliteAlignment = alignof(std::max_align_t);

// SQLite is C: an exhausted heap must come back as a null block, not as an exception.
void* SqliteMalloc(int size)
{
  try
  {
    return Memory::GetHeap(Memory::DefaultHeap)->Alloc(static_cast<size_t>(size), SqliteAlignment);
  }
  catch (const std::bad_alloc&)
  {
    return nullptr;
  }
}

void SqliteFree(void* block)
{
  Memory::GetHeap(Memory::DefaultHeap)->Free(block);
}

void* SqliteRealloc(void* block, int size)
{
  try
  {
    return Memory::GetHeap(Memory::DefaultHeap)->Realloc(block, static_cast<size_t>(size), SqliteAlignment);
  }
  catch (const std::bad_alloc&)
  {
    return nullptr;
  }
}

int SqliteSize(void* block)
{
  return static_cast<int>(Memory::GetHeap(Memory::DefaultHeap)->Size(block));
}

int SqliteRoundup(int size)
{
  return (size + 31) / 32 * 32;
}

int SqliteInit(void*)
{
  return SQLITE_OK;
}

void SqliteShutdown(void*)
{
}

const sqlite3_mem_methods MemMethods = {SqliteMalloc, SqliteFree,     SqliteRealloc, SqliteSize,
                                        SqliteRoundup, SqliteInit, SqliteShutdown, nullptr};
} // namespace

DbFactory::DbFactory()
{
  Register(this);
  int res = sqlite3_config(SQLITE_CONFIG_MALLOC, &MemMethods);
  F_ASSERT(res == SQLITE_OK);
  // Nothing reads SQLite's memory statistics, and keeping them takes a global lock and a size
  // query on every one of its many small allocations.
  res = sqlite3_config(SQLITE_CONFIG_MEMSTATUS, 0);
  F_ASSERT(res == SQLITE_OK);
  res = sqlite3_initialize();
  F_ASSERT(res == SQLITE_OK);
  F_ASSERT(defaultVfs == nullptr);
  this->defaultVfs = new SQLiteVfs("qvx");
  this->SetDefaultVfs(this->defaultVfs);
}

DbFactory::~DbFactory()
{
  // SQLite keeps registered VFS records in a static list across shutdowns; records that are
  // about to be deleted must leave it first.
  for (int i = 0; i < this->registeredVfs.Size(); ++i)
    sqlite3_vfs_unregister(this->registeredVfs[i]->GetVfsRecord());
  sqlite3_shutdown();
  F_ASSERT(this->defaultVfs != nullptr);
  delete this->defaultVfs;
  this->defaultVfs = nullptr;
  Unregister();
}

DbFactory* DbFactory::Create()
{
  return new DbFactory;
}

void DbFactory::SetDefaultVfs(SQLiteVfs* vfs)
{
  if (vfs == nullptr || vfs == this->currentVfs)
    return;
  const int res = sqlite3_vfs_register(vfs->GetVfsRecord(), 1);
  F_ASSERT(res == SQLITE_OK);
  this->currentVfs = vfs;
  bool known = false;
  for (int i = 0; i < this->registeredVfs.Size(); ++i)
    known = known || this->registeredVfs[i] == vfs;
  if (!known)
    this->registeredVfs.Append(vfs);
}

Ptr<Database> DbFactory::CreateDatabase()
{
  return Ptr<Database>(new SQLiteDatabase);
}

Ptr<Table> DbFactory::CreateTable()
{
  return Ptr<Table>(new SQLiteTable);
}

Ptr<Dataset> DbFactory::CreateDataset()
{
  return Ptr<Dataset>(new SQLiteDataset);
}

Ptr<Command> DbFactory::CreateCommand()
{
  return Ptr<Command>(new SQLiteCommand);
}

Ptr<FilterSet> DbFactory::CreateFilterSet()
{
  return Ptr<FilterSet>(new SQLiteFilterSet);
}

Ptr<SortOrder> DbFactory::CreateSortOrder()
{
  return Ptr<SortOrder>(new SQLiteSortOrder);
}

Ptr<ValueTable> DbFactory::CreateValueTable()
{
  return Ptr<ValueTable>(new ValueTable);
}
} // namespace F::Db
