// SQLite sort orders: plain, equality and value-list entries as ORDER BY text.
#include "framework/db/sqlite/sqlitesortorder.h"

#include "framework/db/sqlite/sqlitefilterset.h"

F_IMPLEMENT_CLASS(F::Db::SQLiteSortOrder, "Db::SQLiteSortOrder", "SLSO", F::Db::SortOrder);

namespace F::Db
{
SQLiteSortOrder::SQLiteSortOrder() = default;

SQLiteSortOrder::~SQLiteSortOrder() = default;

String SQLiteSortOrder::BuildOrderBy()
{
  String text;
  const Array<Entry>& entries = this->Entries();
  for (int e = 0; e < entries.Size(); ++e)
  {
    const Entry& entry = entries[e];
    if (e > 0)
      text.Append(",");
    // A value-list entry becomes a CASE expression that ranks each row by which bound value its
    // attribute equals. For example, with valueCount 2 on an attribute named Name, the text is
    // "CASE WHEN Name=? THEN 0 WHEN Name=? THEN 1 ELSE 2 END", and rows matching neither value
    // sort last. The `continue` means such an entry never gets " DESC".
    if (entry.kind == Entry::ValueList)
    {
      const int count = entry.valueCount;
      F_ASSERT(count > 0);
      text.Append("CASE");
      for (int i = 0; i < count; ++i)
        text.Append(String(" WHEN ") + entry.attrId.GetName() + String::FromFormat("=? THEN %d", i));
      text.Append(String::FromFormat(" ELSE %d END", count));
      continue;
    }
    F_ASSERT(entry.attrId.IsValid());
    text.Append(entry.attrId.GetName());
    // "attr=?" is a comparison, so SQLite yields 0 or 1 for each row. Rows unequal to the bound
    // value therefore sort first unless the entry is descending.
    if (entry.kind == Entry::EqualsValue)
      text.Append("=?");
    if (entry.descending == 1)
      text.Append(" DESC");
  }
  return text;
}

int SQLiteSortOrder::BindValues(const Ptr<Command>& cmd, int first)
{
  // Returns how many values were bound, so the caller knows where the next parameter starts.
  return BindAttributes(cmd, this->Values(), first);
}
} // namespace F::Db
