#pragma once
// F::Db::Table: one table of a database, its columns and the value table bound for a commit.
#include "framework/attr/attrid.h"
#include "framework/attr/columnmap.h"
#include "framework/core/ptr.h"
#include "framework/core/refcounted.h"
#include "framework/db/valuetable.h"
#include "framework/util/array.h"
#include "framework/util/dictionary.h"

#include <cstdint>

namespace F::Db
{
class Database;
class Dataset;

class Table : public RefCounted
{
  F_DECLARE_CLASS(Table);

public:
  ~Table() override;

  virtual void SetName(const String& value);
  /// A new dataset of the backend on this table.
  virtual Ptr<Dataset> CreateDataset();
  /// Writes the rows the bound value table recorded as new, changed or deleted.
  virtual void CommitChanges(bool resetTracking, bool useTransaction) = 0;
  /// Writes only the recorded deletions.
  virtual void CommitDeletedRows() = 0;
  /// Whether the last commit wrote every recorded change and gave each new row the key the
  /// database assigned, so that the rows in memory equal what the database holds.
  virtual bool RowsMatchTheDatabase() const { return false; }
  /// The number of commits that wrote rows of this table, through any of its datasets.
  int64_t Writes() const { return this->writes; }
  virtual void Connect(const Ptr<Database>& db);
  virtual void Disconnect();
  virtual void SetValues(const Ptr<ValueTable>& values);
  virtual void ResetValues();

  /// Adds a column unless the table has it already.
  void AddColumn(const Attr::AttrId& id, const String& declaredType = String());
  int NumColumns() const { return this->columns.Size(); }
  const Attr::AttrId& ColumnId(int index) const { return this->columns[index]; }
  /// The column index of the attribute, or -1.
  int FindColumnIndex(const Attr::AttrId& id) const { return this->indexMap.Find(id); }
  /// The column index of the definition's class code, or -1.
  int FindColumnIndex(FourCC fourCC) const { return this->fourCCMap.ValueOrDefault(fourCC, -1); }
  bool HasPrimaryColumn() const { return this->primaryColumn != -1; }
  int GetPrimaryColumnIndex() const { return this->primaryColumn; }
  const Attr::AttrId& GetPrimaryColumnAttrId() const { return this->columns[this->primaryColumn]; }
  /// The column's type as the schema declares it, in upper case.
  const String& DeclaredType(int index) const { return this->declaredTypes[index]; }
  /// Whether the database keeps every cell in its column's declared type.
  bool KeepsDeclaredTypes() const { return this->keepsDeclaredTypes; }
  /// Whether a column, of any name, needs a value in every insert: NOT NULL without a default,
  /// the key aside.
  bool HasRequiredColumn() const { return this->hasRequiredColumn; }

  bool IsConnected() const { return this->isConnected; }
  const String& Name() const { return this->name; }
  const Ptr<Database>& GetDatabase() const { return this->database; }
  const Ptr<ValueTable>& GetValues() const { return this->values; }

protected:
  Table();
  void SetPrimaryColumn(int index) { this->primaryColumn = index; }
  void NoteWrite() { ++this->writes; }
  void SetKeepsDeclaredTypes(bool value) { this->keepsDeclaredTypes = value; }
  void SetHasRequiredColumn(bool value) { this->hasRequiredColumn = value; }

  bool isConnected = false;
  String name;
  Ptr<Database> database;
  Ptr<ValueTable> values;

private:
  Array<Attr::AttrId> columns;
  Array<String> declaredTypes;
  Attr::ColumnMap indexMap;
  Dictionary<FourCC, int> fourCCMap;
  int primaryColumn = -1;
  bool keepsDeclaredTypes = false;
  bool hasRequiredColumn = false;
  int64_t writes = 0;
};
} // namespace F::Db
