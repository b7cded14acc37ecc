/*
 * Gives each cell type its default text. Dates use the framework's default string, strings stay
 * unchanged, booleans go through FromBool, floats get six decimals and ints print plainly. Every
 * method is virtual, so a subclass can replace single types.
 */
#include "game/db/valueformatter.h"

namespace F::Db
{
String ValueFormatter::Format(const DateTime& value) const
{
  return value.ToDefaultString();
}

String ValueFormatter::Format(const String& value) const
{
  return value;
}

String ValueFormatter::Format(bool value) const
{
  return String::FromBool(value);
}

String ValueFormatter::Format(float value) const
{
  return String::FromFloat(value, "%.6f");
}

String ValueFormatter::Format(int value) const
{
  return String::FromInt(value, "%d");
}
} // namespace F::Db
