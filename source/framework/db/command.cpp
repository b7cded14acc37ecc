// The engine-neutral command: the statement text, its database and its result table.
#include "framework/db/command.h"

F_IMPLEMENT_ABSTRACT_CLASS(F::Db::Command, "Db::Command", "S_ST", F::RefCounted);

namespace F::Db
{
Command::Command() = default;

Command::~Command() = default;

bool Command::IsValid() const
{
  return this->database.IsValid() && this->database->IsOpen();
}

void Command::Clear()
{
  this->values.Clear();
}

bool Command::Compile(const Ptr<Database>& db, const String& text, const Ptr<ValueTable>& resultValues)
{
  F_ASSERT(db.IsValid());
  this->Clear();
  this->database = db;
  this->sql = text;
  this->values = resultValues;
  return true;
}
} // namespace F::Db
