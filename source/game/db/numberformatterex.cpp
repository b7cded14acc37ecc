/*
 * Sets the formatted number into a stored pattern at every "${n}".
 */
#include "game/db/numberformatterex.h"

namespace F::Db
{
NumberFormatterEx::NumberFormatterEx(int decimals, char16_t decimalSeparator, char16_t groupSeparator,
                                     const String& pattern)
  : NumberFormatter(decimals, decimalSeparator, groupSeparator), pattern(pattern)
{
}

String NumberFormatterEx::Format(float value) const
{
  // Replace edits in place, so the pattern is copied first.
  String text = this->pattern;
  return text.Replace("${n}", this->FormatNumber(value));
}
} // namespace F::Db
