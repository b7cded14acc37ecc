#pragma once
// F::Db::SQLiteCommand: one prepared SQLite statement that binds typed parameters and reads rows.
#include "framework/db/command.h"
#include "framework/util/array.h"

#include <string>
#include <vector>

struct sqlite3_stmt;

namespace F::Db
{
class SQLiteCommand : public Command
{
  F_DECLARE_CLASS(SQLiteCommand);

public:
  /// The date that a stored date text reads as: MinValue for none, MaxValue from 9999-12-31 on.
  static DateTime DateTimeFromText(const char* text);
  /// The date that a written date reads back as (dates are stored to the second).
  static DateTime StoredDateTime(DateTime value);

  SQLiteCommand();
  ~SQLiteCommand() override;

  /// Compiled and not expired by a schema change.
  bool IsValid() const override;
  void Clear() override;
  /// Exactly one statement; result columns map to the value table's columns by attribute name,
  /// and an empty value table first gets one column per result column with a registered name.
  bool Compile(const Ptr<Database>& db, const String& sql, const Ptr<ValueTable>& values) override;
  /// Steps to the end, reading each result row into the value table. A statement that breaks a
  /// constraint of the file's schema (a foreign savegame may declare any) fails with false.
  bool Execute() override;
  /// Whether the last Execute failed on a constraint.
  bool FailedOnConstraint() const { return this->failedOnConstraint; }
  int ParameterIndex(const Attr::AttrId& id) override;
  int ParameterIndex(const String& name) override;
  void BindInt(int index, int value) override;
  void BindFloat(int index, float value) override;
  void BindBool(int index, bool value) override;
  void BindString(int index, const String& value) override;
  void BindBlob(int index, const Blob& value) override;
  void BindDateTime(int index, DateTime value) override;
  /// Binds UTF-8 text, copied into the command's buffer for the parameter.
  void BindUtf8(int index, const char* value);
  /// Binds the bytes of a vector or matrix cell, which are read back as blobs of that size.
  void BindBytes(int index, const void* data, int size);

private:
  void ReadRow();

  sqlite3_stmt* statementHandle = nullptr;
  Array<int> indexMap;
  /// The texts bound, one per parameter: the statement reads them in place (a copy per bound
  /// text, through SQLite's allocator, would cost a game day dearly, as every row written binds
  /// its text and date cells). Each lives until its parameter is bound again or the statement
  /// is finalized, as SQLite asks of texts it does not copy.
  std::vector<std::string> boundTexts;
  bool failedOnConstraint = false;
};
} // namespace F::Db
