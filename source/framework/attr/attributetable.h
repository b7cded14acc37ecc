#pragma once
// F::Attr::AttributeTable: rows of typed cells in attribute columns, with per-row change marks.
#include "framework/attr/attribute.h"
#include "framework/attr/columnmap.h"
#include "framework/core/ptr.h"
#include "framework/core/refcounted.h"
#include "framework/util/array.h"

namespace F::Attr
{
/// All rows, the three row-flag arrays and the two cell bitsets (set, changed) live in one block. String and Blob
/// cells hold one pointer to an object the table owns, so on this 64-bit build they are 8
/// bytes wide and may sit at offsets that are only 4-aligned (they are read with memcpy).
class AttributeTable : public RefCounted
{
  F_DECLARE_CLASS(AttributeTable);

public:
  struct Column
  {
    AttrId id;
    int byteOffset = 0;
    /// Cached from the definition: every typed access checks it.
    AttributeType type = VoidType;
  };

  AttributeTable();
  ~AttributeTable() override;

  // Columns
  void AddColumn(const AttrId& id);
  void BeginAddColumns();
  void EndAddColumns();
  bool HasColumn(const AttrId& id) const { return this->indexMap.Contains(id); }
  int NumColumns() const { return this->columns.Size(); }
  /// The column of the id, or -1.
  int FindColumnIndex(const AttrId& id) const { return this->indexMap.Find(id); }
  const AttrId& ColumnId(int colIndex) const { return this->columns[colIndex].id; }
  AttributeType ColumnAttrType(int colIndex) const { return this->columns[colIndex].type; }
  /// The stride in bytes of one row.
  int RowStride() const { return this->rowStride; }
  /// The byte offset of a column's cell within a row.
  int ColumnByteOffset(int colIndex) const { return this->columns[colIndex].byteOffset; }

  // Rows
  int AddRow();
  void DeleteRow(int rowIndex);
  int NumRows() const { return this->numRows; }
  /// The number of rows the block has room for.
  int AllocatedRows() const { return this->allocRows; }
  /// Makes room for at least `rows` rows, so that a reader of many rows does not grow the
  /// block eight rows at a time.
  void ReserveRows(int rows);
  bool IsRowNew(int rowIndex) const;
  bool IsRowModified(int rowIndex) const;
  bool IsRowDeleted(int rowIndex) const;
  /// Whether the cell was set since the last reset of the change marks, so that a commit
  /// writes only the columns that changed. The cells of a new row carry no marks.
  bool IsCellModified(int colIndex, int rowIndex) const;

  // Typed access by column index
  int GetInt(int colIndex, int rowIndex) const;
  void SetInt(int colIndex, int rowIndex, int value);
  bool GetBool(int colIndex, int rowIndex) const;
  void SetBool(int colIndex, int rowIndex, bool value);
  float GetFloat(int colIndex, int rowIndex) const;
  void SetFloat(int colIndex, int rowIndex, float value);
  DateTime GetDateTime(int colIndex, int rowIndex) const;
  void SetDateTime(int colIndex, int rowIndex, DateTime value);
  Math::Vector3 GetVector3(int colIndex, int rowIndex) const;
  void SetVector3(int colIndex, int rowIndex, const Math::Vector3& value);
  Math::Vector4 GetVector4(int colIndex, int rowIndex) const;
  void SetVector4(int colIndex, int rowIndex, const Math::Vector4& value);
  Math::Matrix44 GetMatrix44(int colIndex, int rowIndex) const;
  void SetMatrix44(int colIndex, int rowIndex, const Math::Matrix44& value);
  const String& GetString(int colIndex, int rowIndex) const;
  void SetString(int colIndex, int rowIndex, const String& value);
  const Blob& GetBlob(int colIndex, int rowIndex) const;
  void SetBlob(int colIndex, int rowIndex, const Blob& value);

  // Typed access by attribute id (one array read finds the column)
  int GetInt(const AttrId& id, int rowIndex) const { return this->GetInt(this->ColumnOf(id), rowIndex); }
  void SetInt(const AttrId& id, int rowIndex, int value) { this->SetInt(this->ColumnOf(id), rowIndex, value); }
  bool GetBool(const AttrId& id, int rowIndex) const { return this->GetBool(this->ColumnOf(id), rowIndex); }
  void SetBool(const AttrId& id, int rowIndex, bool value) { this->SetBool(this->ColumnOf(id), rowIndex, value); }
  float GetFloat(const AttrId& id, int rowIndex) const { return this->GetFloat(this->ColumnOf(id), rowIndex); }
  void SetFloat(const AttrId& id, int rowIndex, float value) { this->SetFloat(this->ColumnOf(id), rowIndex, value); }
  DateTime GetDateTime(const AttrId& id, int rowIndex) const
  {
    return this->GetDateTime(this->ColumnOf(id), rowIndex);
  }
  void SetDateTime(const AttrId& id, int rowIndex, DateTime value)
  {
    this->SetDateTime(this->ColumnOf(id), rowIndex, value);
  }
  const String& GetString(const AttrId& id, int rowIndex) const
  {
    return this->GetString(this->ColumnOf(id), rowIndex);
  }
  void SetString(const AttrId& id, int rowIndex, const String& value)
  {
    this->SetString(this->ColumnOf(id), rowIndex, value);
  }
  const Blob& GetBlob(const AttrId& id, int rowIndex) const { return this->GetBlob(this->ColumnOf(id), rowIndex); }
  void SetBlob(const AttrId& id, int rowIndex, const Blob& value) { this->SetBlob(this->ColumnOf(id), rowIndex, value); }

  /// The cell as an attribute; vector and matrix columns are an error.
  Attribute GetAttribute(const AttrId& id, int rowIndex) const;

  // Change tracking
  void SetTrackModifications(bool track) { this->trackModifications = track; }
  bool IsModified() const { return this->isModified; }
  bool ValuesModified() const { return this->valuesModified; }
  const Array<int>& GetNewRowIndices() const { return this->newRowIndices; }
  const Array<int>& GetDeletedRowIndices() const { return this->deletedRowIndices; }
  /// Ascending indices of rows that are modified and neither new nor deleted.
  Array<int> GetModifiedRows() const;
  void ResetModifiedState();
  void ClearDeletedRows();
  /// Takes the rows marked deleted out of the table; the rows after them move up, keeping
  /// their order and change marks.
  void RemoveDeletedRows();

  /// Drops all rows, keeps the columns.
  void Clear();
  /// The debug text of the whole table.
  String ToString() const;

private:
  int ColumnOf(const AttrId& id) const;
  uint8_t* GetDataPtr(int colIndex, int rowIndex) const;
  uint8_t* CellOf(int colIndex, int rowIndex, AttributeType type, const char* typeCheck) const;
  template<class T>
  T LoadTyped(int colIndex, int rowIndex, AttributeType type) const;
  template<class T>
  void StoreTyped(int colIndex, int rowIndex, AttributeType type, const T& value);
  void MarkSet(int colIndex, int rowIndex);
  /// The change marks of a set cell, while changes are tracked.
  void MarkChanged(int colIndex, int rowIndex);
  void MarkRowChanged(int rowIndex);
  bool CellBit(int colIndex, int rowIndex) const;
  void MarkCellBit(int colIndex, int rowIndex);
  void ClearCellBit(int colIndex, int rowIndex);
  /// Deletes the String and Blob objects of the row at `row`.
  void FreeCellObjects(const uint8_t* row);
  int UpdateColumnOffsets();
  void Reallocate(int newStride, int newNumColumns, int newAllocRows);
  void InitRow(int rowIndex);
  void InitColumn(int colIndex);
  void WriteDefault(int colIndex, int rowIndex);
  void LayoutAddedColumns(int firstColumn);
  String CellText(int colIndex, int rowIndex) const;
  void CheckRowFlagIndex(int rowIndex) const;

  Array<Column> columns;
  Array<int> newRowIndices;
  Array<int> deletedRowIndices;
  ColumnMap indexMap;
  uint8_t* valueBuffer = nullptr;
  uint8_t* cellSetBits = nullptr;
  uint8_t* cellChangedBits = nullptr;
  int numColumns = 0;
  int numRows = 0;
  int rowStride = 0;
  int allocRows = 0;
  bool inAddColumns = false;
  int firstAddedColumn = 0;
  uint8_t* rowModifiedBuffer = nullptr;
  uint8_t* rowDeletedBuffer = nullptr;
  uint8_t* rowNewBuffer = nullptr;
  bool trackModifications = true;
  bool isModified = false;
  bool valuesModified = false;
};
} // namespace F::Attr
