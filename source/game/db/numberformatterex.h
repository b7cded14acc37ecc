#pragma once
// F::Db::NumberFormatterEx: a number set into a pattern, such as "${n} km".
#include "game/db/numberformatter.h"

namespace F::Db
{
class NumberFormatterEx : public NumberFormatter
{
public:
  NumberFormatterEx(int decimals, char16_t decimalSeparator, char16_t groupSeparator, const String& pattern);

  using NumberFormatter::Format;
  /// The pattern with every "${n}" replaced by the number.
  String Format(float value) const override;

private:
  String pattern;
};
} // namespace F::Db
