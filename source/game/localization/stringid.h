#pragma once
// StringId: a text the game shows, named in the code by a global object and numbered by the row
// of the strings database that carries its name (Loca gives the numbers at start-up).
//
// The names are declared once in stringidlist.h; every one becomes a global StringId of that
// name, registered in a name index sorted byte by byte (as strcmp orders).
#include "framework/util/array.h"
#include "framework/util/string.h"

#include <cstdint>

class StringId
{
public:
  /// The longest name; the name buffer holds it and one NUL byte after it.
  static constexpr int MaxNameLength = 28;

  constexpr StringId() : name{}, id(-1) {}
  StringId(const StringId&) = delete;
  StringId& operator=(const StringId&) = delete;

  /// Enters a named string id at its sorted place in NameIndex (a name equal to one present goes
  /// before it).
  static void Register(StringId* stringId);
  /// The registered string id of that name, or null. An empty name or one longer than the
  /// limit draws a warning; a long name is looked up by its first MaxNameLength characters.
  static StringId* FromName(const char* name);
  /// The string id that resolved to this number, or null.
  static StringId* FromId(int id);
  /// The string id n rows after the base: n is first looked up as a number of its own, so a
  /// number that no string id resolved to gives null. Null for a null base.
  static StringId* Offset(int n, const StringId* base);
  /// The string id whose number is a's minus b's; null when either is null.
  static StringId* Difference(const StringId* a, const StringId* b);
  /// The localised text (Loca must exist); defined with the localisation.
  static const F::String& Text(const StringId* stringId);

  /// Gives the string id its row number and enters it in the id registry; asserts that no
  /// other string id holds that number.
  void Resolve(int row);
  /// Forgets every number given so far (a new load of the strings database gives them anew).
  static void ClearIds();

  /// "ID$": a text that begins with it names another string id.
  static const F::String Prefix;
  /// Every declared string id, ascending by name.
  static F::Array<StringId*> NameIndex;

  char name[MaxNameLength + 1];
  int16_t id;
};

#define F_STRING_ID(n) extern StringId n;
#include "game/localization/stringidlist.h"
#undef F_STRING_ID
