#pragma once
// F::Db::SortOrder: the ordering entries of a dataset's query and the values they bind.
#include "framework/attr/attribute.h"
#include "framework/core/ptr.h"
#include "framework/core/refcounted.h"
#include "framework/util/array.h"

namespace F::Db
{
class Command;

class SortOrder : public RefCounted
{
  F_DECLARE_CLASS(SortOrder);

public:
  struct Entry
  {
    enum Kind
    {
      Plain = 0,
      EqualsValue = 1,
      ValueList = 2,
    };
    Attr::AttrId attrId;
    /// The number of values of a value-list entry; -1 otherwise.
    int valueCount = -1;
    int descending = 0;
    int kind = Plain;
  };

  ~SortOrder() override;

  void AddOrder(const Attr::AttrId& id, bool descending);
  /// Orders by whether the column equals the value.
  void AddEqualOrder(const Attr::Attribute& attr);
  /// Orders rows by the position of the column's value in the list; others last.
  void AddValueListOrder(const Attr::AttrId& id, const Array<Variant>& list);
  void Clear();
  bool IsEmpty() const { return this->entries.IsEmpty(); }
  bool IsChanged() const { return this->changed; }

  /// The ORDER BY text; the sort order must have entries.
  virtual String BuildOrderBy() = 0;
  /// Binds the entries' values at first, first + 1, ...; returns their number.
  virtual int BindValues(const Ptr<Command>& cmd, int first) = 0;

  const Array<Entry>& Entries() const { return this->entries; }
  const Array<Attr::Attribute>& Values() const { return this->values; }

protected:
  SortOrder();

private:
  Array<Entry> entries;
  Array<Attr::Attribute> values;
  bool changed = false;
};
} // namespace F::Db
