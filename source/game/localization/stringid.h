#pragma once
// Interim string ids until the registry lands: every declared name, numbered in list order.
#include "framework/util/string.h"

#include <cstdint>

class StringId
{
public:
  explicit StringId(const char* text);
  static StringId* FromName(const char* name);
  static StringId* FromId(int id);

  char name[29];
  int16_t id;
};

#define F_STRING_ID(name) extern StringId name;
#include "game/localization/stringidlist.h"
#undef F_STRING_ID
