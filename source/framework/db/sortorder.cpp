// The engine-neutral sort order: its entries and bound values.
#include "framework/db/sortorder.h"

F_IMPLEMENT_ABSTRACT_CLASS(F::Db::SortOrder, "Db::SortOrder", "S_SO", F::RefCounted);

namespace F::Db
{
SortOrder::SortOrder() = default;

SortOrder::~SortOrder() = default;

void SortOrder::AddOrder(const Attr::AttrId& id, bool descending)
{
  Entry entry;
  entry.attrId = id;
  // Stored as 1 or 0; kind stays Plain and valueCount -1, so this entry contributes no value to
  // bind.
  entry.descending = descending ? 1 : 0;
  this->entries.Append(entry);
  this->changed = true;
}

void SortOrder::AddEqualOrder(const Attr::Attribute& attr)
{
  Entry entry;
  entry.attrId = attr.GetAttrId();
  // One value is appended per such entry, keeping values in the same order as the entries that use
  // them.
  entry.kind = Entry::EqualsValue;
  this->entries.Append(entry);
  this->values.Append(attr);
  this->changed = true;
}

void SortOrder::AddValueListOrder(const Attr::AttrId& id, const Array<Variant>& list)
{
  Entry entry;
  entry.attrId = id;
  // An empty list leaves a Plain, ascending entry with no values. A list of three gives valueCount
  // 3 and three attributes, all with this id, appended in list order.
  if (!list.IsEmpty())
  {
    entry.valueCount = list.Size();
    entry.kind = Entry::ValueList;
    for (int i = 0; i < list.Size(); ++i)
      this->values.Append(Attr::Attribute(id, list[i]));
  }
  this->entries.Append(entry);
  this->changed = true;
}

void SortOrder::Clear()
{
  this->entries.Clear();
  this->values.Clear();
  this->changed = true;
}
} // namespace F::Db
