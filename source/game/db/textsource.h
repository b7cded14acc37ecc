#pragma once
// DataUtil::TextSource: what the data utilities' localised texts need of the localisation.
#include "framework/time/datetime.h"
#include "framework/util/string.h"

namespace DataUtil
{
/// The localisation implements this and registers itself with SetTextSource while it exists, so
/// that the date and duration texts of the game database need no link to the interface toolkit.
class TextSource
{
public:
  virtual ~TextSource() = default;
  /// The localised text of the string id named `key` (e.g. "TimeDays").
  virtual F::String GetString(const char* key) const = 0;
  /// The date's text in a numbered style: 0 "%d.%m.%y", 2 "%d.%m.".
  virtual F::String FormatDate(F::DateTime date, int style) const = 0;
};

/// Registers the localisation (null when it goes away).
void SetTextSource(const TextSource* source);
/// The registered localisation; asserts "singleton != nullptr" when there is none.
const TextSource& GetTextSource();
} // namespace DataUtil
