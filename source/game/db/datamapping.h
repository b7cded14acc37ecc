#pragma once
// F::Db::DataMapping: reads one value for a row of a dataset (by its index in the value table).
// The one-to-one mapping reads a column of the row itself, the foreign-key mapping a column of
// the row that an int key refers to in another dataset.
#include "framework/attr/attrid.h"
#include "framework/core/ptr.h"
#include "framework/core/refcounted.h"
#include "framework/db/dataset.h"
#include "framework/time/datetime.h"
#include "framework/util/string.h"

namespace F::Db
{
class DataMapping : public RefCounted
{
public:
  /// Defaults: 0, 0.0, false, the empty text and DateTime::MinValue ("not set").
  virtual int GetInt(int row) const;
  virtual float GetFloat(int row) const;
  virtual bool GetBool(int row) const;
  virtual String GetString(int row) const;
  virtual DateTime GetDateTime(int row) const;

protected:
  DataMapping() = default;
};

class OneToOneDataMapping : public DataMapping
{
public:
  OneToOneDataMapping(const Attr::AttrId& id, Ptr<Dataset> dataSet);

  int GetInt(int row) const override;
  float GetFloat(int row) const override;
  bool GetBool(int row) const override;
  String GetString(int row) const override;
  DateTime GetDateTime(int row) const override;

private:
  Attr::AttrId id;
  Ptr<Dataset> dataSet;
};

class ForeignKeyDataMapping : public DataMapping
{
public:
  /// Reads column `id` of the row of otherDataSet whose int `primaryKey` equals the row's int
  /// `foreignKey`.
  ForeignKeyDataMapping(Ptr<Dataset> dataSet, const Attr::AttrId& foreignKey, Ptr<Dataset> otherDataSet,
                        const Attr::AttrId& primaryKey, const Attr::AttrId& id);

  /// The first row of otherDataSet that the row refers to, or -1 (a negative or unknown key).
  int FindForeignRow(int row) const;

  /// A row whose key resolves to no row gives the default value; the first such row of a
  /// mapping draws a warning.
  int GetInt(int row) const override;
  float GetFloat(int row) const override;
  bool GetBool(int row) const override;
  String GetString(int row) const override;
  DateTime GetDateTime(int row) const override;

private:
  /// The foreign row, warning once per mapping of one that is missing.
  int ForeignRow(int row) const;

  Attr::AttrId id;
  Ptr<Dataset> dataSet;
  Attr::AttrId foreignKey;
  Attr::AttrId primaryKey;
  Ptr<Dataset> otherDataSet;
  mutable bool warned = false;
};
} // namespace F::Db
