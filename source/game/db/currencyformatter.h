#pragma once
// F::Db::CurrencyFormatter: money amounts such as "1.234,50 €", whole amounts as "1.234,-- €"
// (a non-breaking space before the symbol).
#include "game/db/numberformatter.h"

namespace F::Db
{
class CurrencyFormatter : public NumberFormatter
{
public:
  CurrencyFormatter(int decimals, char16_t decimalSeparator, char16_t groupSeparator, const String& symbol);

  using NumberFormatter::Format;
  String Format(float value) const override;

private:
  String symbol;
};
} // namespace F::Db
