#pragma once
// TableRow and DatasetRow: value handles that name one row of a game table by its position.
#include "framework/attr/attributetable.h"
#include "framework/db/dataset.h"

/// A row of a values table: {table, row index}, {null, -1} for none. The handle holds a
/// position, not an id: when its dataset is queried again the same table is refilled and the
/// index reads whatever row now stands there; holders that must survive a re-read compare the
/// dataset's query count and look their row up again by id.
class TableRow
{
public:
  TableRow() = default;
  /// @param rowIndex a row of the table, or -1
  TableRow(const F::Ptr<F::Attr::AttributeTable>& values, int rowIndex);

  int GetInt(const F::Attr::AttrId& id) const;
  float GetFloat(const F::Attr::AttrId& id) const;
  bool GetBool(const F::Attr::AttrId& id) const;
  const F::String& GetString(const F::Attr::AttrId& id) const;
  F::DateTime GetDateTime(const F::Attr::AttrId& id) const;
  /// The DateTime cell of a column given by index.
  F::DateTime GetDateTime(int colIndex) const;

  void SetInt(const F::Attr::AttrId& id, int value) const;
  void SetFloat(const F::Attr::AttrId& id, float value) const;
  void SetBool(const F::Attr::AttrId& id, bool value) const;
  void SetString(const F::Attr::AttrId& id, const F::String& value) const;
  void SetDateTime(const F::Attr::AttrId& id, F::DateTime value) const;

  /// False for the null handle, an index outside the rows, or a deleted row.
  bool HasColumn(const F::Attr::AttrId& id) const;
  /// Marks the row deleted; does nothing where HasColumn would be false for every column.
  void DeleteRow() const;

  const F::Ptr<F::Attr::AttributeTable>& Values() const { return this->ptr; }
  int RowIndex() const { return this->rowIndex; }

private:
  friend class DatasetRow;
  bool IsLiveRow() const;

  F::Ptr<F::Attr::AttributeTable> ptr;
  int rowIndex = -1;
};

/// A row of a dataset's values table: {dataset, row index}.
class DatasetRow
{
public:
  DatasetRow() = default;
  DatasetRow(const F::Ptr<F::Db::Dataset>& dataset, int rowIndex) : ptr(dataset), rowIndex(rowIndex) {}

  /// {the dataset's values table, the same index}, without a range check.
  TableRow ToTableRow() const;

  const F::Ptr<F::Db::Dataset>& GetDataset() const { return this->ptr; }
  int RowIndex() const { return this->rowIndex; }

private:
  F::Ptr<F::Db::Dataset> ptr;
  int rowIndex = -1;
};
