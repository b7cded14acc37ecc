/*
 * Gives every name in stringidlist.h a global StringId, copies the name into it and keeps all of
 * them in NameIndex, sorted by strcmp, so FromName can use a binary search. IdRegistry maps the
 * row numbers handed out by Resolve back to their objects for FromId, Offset and Difference. The
 * name index fills once, during static initialisation. The numbers can be dropped with ClearIds
 * and given again.
 */
#include "game/localization/stringid.h"

#include "framework/core/debug.h"
#include "framework/util/dictionary.h"

#include <algorithm>
#include <cstring>

const F::String StringId::Prefix("ID$");
F::Array<StringId*> StringId::NameIndex;

namespace
{
F::Dictionary<int, StringId*> IdRegistry;

bool NameLess(const StringId* a, const StringId* b)
{
  return std::strcmp(a->name, b->name) < 0;
}

void Declare(StringId* stringId, const char* name)
{
  // A name longer than MaxNameLength is cut to its first MaxNameLength characters; the explicit
  // NUL covers the case where strncpy writes none.
  std::strncpy(stringId->name, name, StringId::MaxNameLength);
  stringId->name[StringId::MaxNameLength] = '\0';
  StringId::Register(stringId);
}

/// Names and registers the declared string ids in declaration order, after the statics above.
struct Declarations
{
  Declarations()
  {
#define F_STRING_ID(n) Declare(&n, #n);
#include "game/localization/stringidlist.h"
#undef F_STRING_ID
  }
};
} // namespace

#define F_STRING_ID(n) StringId n;
#include "game/localization/stringidlist.h"
#undef F_STRING_ID

namespace
{
// This is defined after NameIndex and after the StringId globals of this file, so its constructor
// runs once they exist and registers them in list order.
const Declarations declarations;
}

void StringId::Register(StringId* stringId)
{
  F::Array<StringId*>& index = NameIndex;
  // Names that arrive in ascending order take the append path; only a name out of order needs the
  // search.
  if (index.IsEmpty() || NameLess(index.Back(), stringId))
  {
    index.Append(stringId);
    return;
  }
  if (NameLess(stringId, index.Front()))
  {
    index.Insert(index.begin(), stringId);
    return;
  }
  // lower_bound puts a name equal to one already present before it.
  index.Insert(std::lower_bound(index.begin(), index.end(), stringId, NameLess), stringId);
}

StringId* StringId::FromName(const char* name)
{
  if (name == nullptr)
    name = "";
  const size_t length = std::strlen(name);
  if (length == 0 || length > static_cast<size_t>(MaxNameLength))
    F::Warning("Invalid string id: '%s'\n", name);
  StringId key;
  // The key is cut to length the same way Declare cuts names, so a long name can match a stored
  // one by its first MaxNameLength characters.
  std::strncpy(key.name, name, MaxNameLength);
  key.name[MaxNameLength] = '\0';
  const auto found = std::lower_bound(NameIndex.begin(), NameIndex.end(), &key, NameLess);
  // lower_bound gives the first name not less than the key; it is a match only if the key is not
  // less than that name either.
  if (found == NameIndex.end() || NameLess(&key, *found))
    return nullptr;
  return *found;
}

StringId* StringId::FromId(int id)
{
  return IdRegistry.ValueOrDefault(id, nullptr);
}

StringId* StringId::Offset(int n, const StringId* base)
{
  const StringId* step = FromId(n);
  if (base == nullptr || step == nullptr)
    return nullptr;
  // Resolve stores the row as the id, so step->id equals n. A base at row 10 and n 3 give the
  // string id of row 13, when rows 3 and 13 are both resolved.
  return FromId(base->id + step->id);
}

StringId* StringId::Difference(const StringId* a, const StringId* b)
{
  if (a == nullptr || b == nullptr)
    return nullptr;
  return FromId(a->id - b->id);
}

void StringId::ClearIds()
{
  for (StringId* stringId : NameIndex)
    stringId->id = -1;
  IdRegistry.Clear();
}

void StringId::Resolve(int row)
{
  F_ASSERT(!IdRegistry.Contains(row));
  this->id = static_cast<int16_t>(row);
  IdRegistry.Set(row, this);
}
