#pragma once
// F::Db::Command: one compiled statement with 0-based typed parameters.
#include "framework/attr/attrid.h"
#include "framework/core/ptr.h"
#include "framework/core/refcounted.h"
#include "framework/db/database.h"
#include "framework/db/valuetable.h"

namespace F::Db
{
class Command : public RefCounted
{
  F_DECLARE_CLASS(Command);

public:
  ~Command() override;

  /// Base: a database is set and open.
  virtual bool IsValid() const;
  /// Base: releases the value table.
  virtual void Clear();
  /// Base: stores the database, the text and the table that receives result rows (may be null).
  virtual bool Compile(const Ptr<Database>& db, const String& sql, const Ptr<ValueTable>& values);
  virtual bool Execute() = 0;
  /// The index of the parameter named ":" + the attribute's name.
  virtual int ParameterIndex(const Attr::AttrId& id) = 0;
  /// The index of the parameter ":" + name.
  virtual int ParameterIndex(const String& name) = 0;
  virtual void BindInt(int index, int value) = 0;
  virtual void BindFloat(int index, float value) = 0;
  virtual void BindBool(int index, bool value) = 0;
  virtual void BindString(int index, const String& value) = 0;
  virtual void BindBlob(int index, const Blob& value) = 0;
  virtual void BindDateTime(int index, DateTime value) = 0;

  const String& SqlStatement() const { return this->sql; }
  const Ptr<Database>& GetDatabase() const { return this->database; }
  const Ptr<ValueTable>& GetValues() const { return this->values; }

protected:
  Command();

  String sql;
  Ptr<Database> database;
  Ptr<ValueTable> values;
};
} // namespace F::Db
