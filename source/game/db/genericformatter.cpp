/*
 * Formats every value type with one stored format text: dates through the date's own ToString,
 * strings and numbers as printf-style conversions, and bools by showing the format itself for true
 * and nothing for false.
 */
#include "game/db/genericformatter.h"

namespace F::Db
{
GenericFormatter::GenericFormatter(const String& format) : format(format) {}

String GenericFormatter::Format(const DateTime& value) const
{
  return value.ToString(this->format);
}

String GenericFormatter::Format(const String& value) const
{
  return String::FromFormatWide(this->format.AsWideCharPtr(), value.AsWideCharPtr());
}

String GenericFormatter::Format(bool value) const
{
  return value ? this->format : String();
}

String GenericFormatter::Format(float value) const
{
  return String::FromFloat(value, this->format);
}

String GenericFormatter::Format(int value) const
{
  return String::FromInt(value, this->format);
}
} // namespace F::Db
