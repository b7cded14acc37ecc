#pragma once
// F::Db::DataBinding: one column of a bound widget: the attribute whose type chooses the value
// read, the mapping that reads it for a row, and the formatter that writes its text.
#include "framework/attr/attrid.h"
#include "framework/core/ptr.h"
#include "framework/core/refcounted.h"
#include "game/db/datamapping.h"
#include "game/db/valueformatter.h"

namespace F::Db
{
class DataBinding : public RefCounted
{
public:
  /// The column `attr` of the dataset with the default formatter of its type.
  DataBinding(const Attr::AttrId& attr, Ptr<Dataset> dataSet);
  DataBinding(const Attr::AttrId& attr, Ptr<Dataset> dataSet, Ptr<ValueFormatter> formatter);
  DataBinding(const Attr::AttrId& attr, Ptr<DataMapping> mapping);
  DataBinding(const Attr::AttrId& attr, Ptr<DataMapping> mapping, Ptr<ValueFormatter> formatter);

  /// The cell text of the row.
  String GetText(int row) const;

  const Attr::AttrId& GetAttr() const { return this->attr; }
  const Ptr<DataMapping>& GetMapping() const { return this->mapping; }
  const Ptr<ValueFormatter>& GetFormatter() const { return this->formatter; }

private:
  /// Int "%d", Bool "true"/"false", Float "%.2f", DateTime "%Y-%m-%d", String "%s".
  void CreateDefaultFormatter();

  Attr::AttrId attr;
  Ptr<DataMapping> mapping;
  Ptr<ValueFormatter> formatter;
};
} // namespace F::Db
