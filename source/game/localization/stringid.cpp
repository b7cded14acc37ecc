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

StringId::StringId(const char* text) : name{}
{
  std::strncpy(this->name, text, sizeof(this->name) - 1);
  this->id = static_cast<int16_t>(Registry().size());
  Registry().push_back(this);
}

StringId* StringId::FromName(const char* text)
{
  for (StringId* stringId : Registry())
  {
    if (std::strcmp(stringId->name, text) == 0)
      return stringId;
  }
  return nullptr;
}

StringId* StringId::FromId(int number)
{
  return (number >= 0 && number < static_cast<int>(Registry().size())) ? Registry()[static_cast<size_t>(number)] : nullptr;
}

#define F_STRING_ID(name) StringId name(#name);
#include "game/localization/stringidlist.h"
#undef F_STRING_ID
