// The engine-neutral database: open state, settings and the registry of attached tables.
#include "framework/db/database.h"

#include "framework/db/table.h"

F_IMPLEMENT_ABSTRACT_CLASS(F::Db::Database, "Db::Database", "S_DB", F::RefCounted);

namespace F::Db
{
Database::Database() = default;

Database::~Database() = default;

bool Database::Open()
{
  F_ASSERT(!this->IsOpen());
  this->isOpen = true;
  // Opening clears the seal, so a subclass must call SetSealed after this base Open for the seal
  // to stick.
  this->sealed = false;
  return true;
}

void Database::Close()
{
  F_ASSERT(this->IsOpen());
  for (int i = 0; i < this->databases.Size(); ++i)
  {
    // Walking a copy of the list keeps each table referenced and the loop stable, even if a
    // Disconnect changes this registry.
    const Array<Ptr<Table>> tables = this->databases[i].tables;
    for (int t = 0; t < tables.Size(); ++t)
    {
      if (tables[t]->IsConnected())
        tables[t]->Disconnect();
    }
  }
  this->databases.Clear();
  this->error = String();
  this->isOpen = false;
}

void Database::SetError(const String& text)
{
  this->error = text;
}

void Database::SetURI(const Io::URI& value)
{
  // Like the other setters, this is allowed only while the database is closed.
  F_ASSERT(!this->IsOpen());
  this->uri = value;
}

void Database::SetAccessMode(AccessMode mode)
{
  F_ASSERT(!this->IsOpen());
  this->accessMode = mode;
}

void Database::SetInMemory(bool value)
{
  F_ASSERT(!this->IsOpen());
  this->inMemory = value;
}

void Database::SetExclusive(bool value)
{
  F_ASSERT(!this->IsOpen());
  this->exclusive = value;
}

Ptr<Table> Database::FindTable(const String& tableName, const String& dbName) const
{
  for (int i = 0; i < this->databases.Size(); ++i)
  {
    const Entry& entry = this->databases[i];
    // For entries main and save, an empty name searches main and then save; the name save skips
    // main and, through the break below, stops after save.
    if (!dbName.IsEmpty() && entry.name != dbName)
      continue;
    for (int t = 0; t < entry.tables.Size(); ++t)
    {
      if (entry.tables[t]->Name() == tableName)
        return entry.tables[t];
    }
    if (!dbName.IsEmpty())
      break;
  }
  return Ptr<Table>();
}

bool Database::HasTable(const String& tableName, const String& dbName) const
{
  return this->FindTable(tableName, dbName).IsValid();
}

void Database::AddTable(const Ptr<Table>& table, const String& dbName)
{
  F_ASSERT(table.IsValid());
  // With an empty name the table joins entry 0, whatever its name; a name not yet listed appends a
  // new entry, and an empty registry gets one named main.
  int index = -1;
  if (dbName.IsEmpty())
  {
    if (!this->databases.IsEmpty())
      index = 0;
  }
  else
  {
    for (int i = 0; i < this->databases.Size() && index < 0; ++i)
    {
      if (this->databases[i].name == dbName)
        index = i;
    }
  }
  if (index < 0)
  {
    Entry entry;
    entry.name = dbName.IsEmpty() ? String("main") : dbName;
    this->databases.Append(entry);
    index = this->databases.Size() - 1;
  }
  // The same table added twice is listed twice; FindTable returns the first match.
  this->databases[index].tables.Append(table);
}

void Database::RemoveDatabase(const String& dbName)
{
  for (int i = 0; i < this->databases.Size(); ++i)
  {
    if (this->databases[i].name != dbName)
      continue;
    // Copied for the same reason as in Close.
    const Array<Ptr<Table>> tables = this->databases[i].tables;
    for (int t = 0; t < tables.Size(); ++t)
    {
      if (tables[t]->IsConnected())
        tables[t]->Disconnect();
    }
    // Removes the one entry of that name; an unknown name changes nothing.
    this->databases.EraseIndex(i);
    return;
  }
}
} // namespace F::Db
