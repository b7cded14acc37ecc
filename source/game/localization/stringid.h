#pragma once
// Interim string ids until the registry lands: every declared name, numbered in list order.
#include "framework/util/string.h"

class StringId
{
public:
  explicit StringId(const char* name);
  const char* Name() const { return this->name; }
  int Id() const { return this->id; }
  bool IsValid() const { return this->id >= 0; }
  static const StringId* FromName(const char* name);
  static const StringId* FromId(int id);

private:
  const char* name;
  int id = -1;
};

#define F_STRING_ID(name) extern StringId name;
#include "game/localization/stringidlist.h"
#undef F_STRING_ID
