#pragma once
// F::Db::NumberFormatter: the shared settings of the number and currency formatters.
#include "game/db/valueformatter.h"

namespace F::Db
{
class NumberFormatter : public ValueFormatter
{
public:
  /// The value rounded to `decimals` places, the decimal separator before the places and the
  /// group separator between each three digits of the integer part.
  String FormatNumber(float value) const;

  using ValueFormatter::Format;
  /// The value as a float, through the float overload of the class.
  String Format(int value) const override;

protected:
  NumberFormatter(int decimals, char16_t decimalSeparator, char16_t groupSeparator);

  int decimals;
  char16_t decimalSeparator;
  char16_t groupSeparator;
};
} // namespace F::Db
