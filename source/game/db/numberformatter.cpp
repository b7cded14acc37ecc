/*
 * Keeps the decimal places and separators of number formatting; int values reach the float
 * overload through this class.
 */
#include "game/db/numberformatter.h"

namespace F::Db
{
NumberFormatter::NumberFormatter(int decimals, char16_t decimalSeparator, char16_t groupSeparator)
  : decimals(decimals), decimalSeparator(decimalSeparator), groupSeparator(groupSeparator)
{
}

String NumberFormatter::FormatNumber(float value) const
{
  return String::FormatNumber(value, this->decimals, this->decimalSeparator, this->groupSeparator, 0);
}

String NumberFormatter::Format(int value) const
{
  // A virtual call, so a subclass's float Format handles ints too.
  return this->Format(static_cast<float>(value));
}
} // namespace F::Db
