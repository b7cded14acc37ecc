// Interim string ids until the registry lands.
#include "game/localization/stringid.h"

#include <cstring>
#include <vector>

namespace
{
std::vector<StringId*>& Registry()
{
  static std::vector<StringId*> ids;
  return ids;
}
} // namespace

StringId::StringId(const char* name) : name(name)
{
  this->id = static_cast<int>(Registry().size());
  Registry().push_back(this);
}

const StringId* StringId::FromName(const char* name)
{
  for (StringId* id : Registry())
  {
    if (std::strcmp(id->name, name) == 0)
      return id;
  }
  return nullptr;
}

const StringId* StringId::FromId(int id)
{
  return (id >= 0 && id < static_cast<int>(Registry().size())) ? Registry()[static_cast<size_t>(id)] : nullptr;
}

#define F_STRING_ID(name) StringId name(#name);
#include "game/localization/stringidlist.h"
#undef F_STRING_ID
